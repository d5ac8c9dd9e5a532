"""The playable characters: Pip (fox blob), Moss (frog), Bolt (robot), and the three the shop
sells: Dash (bunny), Peep (chick) and Nimbus (ghost cat).

Each is drawn on a 32x32 art canvas facing right, feet on the bottom row, from
a small pose description, so every animation frame is the same character.
Parts are drawn on their own layer and outlined before being stacked, which
gives the inner outlines (tail behind body, feet under body) for free.
"""

from pixelart import (Canvas, OUTLINE, BLACK, WHITE, ORANGE, CREAM, GREEN, BLUE, GREY, RED, GOLD,
                      CYAN, BLUSH, PINK, PURPLE, mix)

SIZE = 32

# name -> pose overrides; every character uses the same frame table.
FRAMES = [
    ("idle", 0, {}),
    ("idle", 1, {"bob": 1, "sy": -1, "sx": 0.5}),
    ("walk", 0, {"feet": ((-3, 0), (3, 0))}),
    ("walk", 1, {"feet": ((0, -2), (0, 0)), "bob": -1}),
    ("walk", 2, {"feet": ((3, 0), (-3, 0))}),
    ("walk", 3, {"feet": ((0, 0), (0, -2)), "bob": -1}),
    ("jump", 0, {"bob": -2, "sy": 1.5, "sx": -1, "feet": ((-1, -3), (2, -2)), "mouth": "open",
                 "arms": "up", "tail": -3}),
    ("fall", 0, {"bob": 0, "sy": -0.5, "sx": 1, "feet": ((-3, 0), (3, 0)), "eyes": "wide",
                 "mouth": "o", "arms": "out", "tail": 2}),
    ("die", 0, {"eyes": "x", "mouth": "o", "arms": "up", "sx": 0.5}),
    ("die", 1, {"eyes": "x", "mouth": "o", "arms": "up", "flip": True}),
]

DEFAULT_POSE = {"bob": 0, "sx": 0.0, "sy": 0.0, "feet": ((0, 0), (0, 0)), "eyes": "open",
                "mouth": "smile", "arms": "down", "tail": 0, "flip": False}


def _layer():
    return Canvas(SIZE, SIZE)


def _stack(layers):
    out = _layer()
    for layer in layers:
        out.blit(layer.outline(), 0, 0)
    return out


def _eyes(c, pts, kind, iris=BLACK, w=2, h=3):
    for (x, y) in pts:
        if kind == "open":
            c.rect(x, y, w, h, iris)
            c.set(x, y, WHITE)
        elif kind == "wide":
            c.rect(x - 1, y - 1, w + 1, h + 1, WHITE)
            c.rect(x, y, w, h - 1, iris)
        elif kind == "blink":
            c.hline(x, x + w - 1, y + h - 1, iris)
        elif kind == "x":
            for d in range(3):
                c.set(x - 1 + d, y + d, iris)
                c.set(x + 1 - d, y + d, iris)


# --- Pip: round orange fox-like blob ------------------------------------------------------
def draw_pip(p):
    b = p["bob"]
    tail = _layer()
    ty = 21 + b + p["tail"] * 0.5
    tail.poly([(10, ty + 3), (3, ty + 1 + p["tail"]), (1, ty - 4 + p["tail"]), (5, ty - 6 + p["tail"]),
               (11, ty - 2)], ORANGE[1])
    tail.ellipse(3, ty - 3 + p["tail"], 2.6, 2.6, CREAM[2])
    tail.line(9, int(ty + 2), 4, int(ty + p["tail"]), ORANGE[0])

    feet = _layer()
    for i, (fx, fy) in enumerate(p["feet"]):
        feet.shaded_ellipse(12 + 8 * i + fx, 29 + fy, 3.2, 2.2, (ORANGE[0], mix(ORANGE[0], BLACK, 0.25),
                                                                  ORANGE[1]))

    body = _layer()
    rx, ry = 10.5 + p["sx"], 9 + p["sy"]
    cy = 19.5 + b - p["sy"] * 0.5
    top = cy - ry
    for (x0, x1, xt) in ((8.5, 15.5, 9.5), (17, 24.5, 23.5)):
        body.poly([(x0, top + 5), (xt, top - 6), (x1, top + 2)], ORANGE[1])
        body.poly([(x0 + 2, top + 3), (xt + 0.5 * (1 if xt < 16 else -1), top - 3), (x1 - 2, top + 2)],
                  CREAM[0])
        body.poly([(xt - 1.6, top - 3), (xt, top - 6.5), (xt + 1.6, top - 3)], OUTLINE)
    body.shaded_ellipse(16, cy, rx, ry, ORANGE)
    body.ellipse(15.5, cy + 6, 6.5, 4, CREAM[1], clip=True)
    body.ellipse(24, cy + 1.5, 4.5, 3, CREAM[1], clip=True)
    body.rect(26, int(cy) - 1, 2, 2, BLACK)  # nose
    ey = int(cy) - 4
    _eyes(body, [(18, ey), (23, ey)], p["eyes"])
    body.rect(18, ey + 4, 2, 1, BLUSH, clip=True)
    mx, my = 23, int(cy) + 3
    if p["mouth"] == "smile":
        body.set(mx, my, OUTLINE)
        body.hline(mx + 1, mx + 2, my + 1, OUTLINE)
    elif p["mouth"] == "open":
        body.rect(mx, my, 3, 2, RED[0])
        body.hline(mx, mx + 2, my - 0, OUTLINE)
    else:
        body.rect(mx + 1, my, 2, 2, OUTLINE)
    return _stack([tail, feet, body])


# --- Moss: green frog --------------------------------------------------------------------
def draw_moss(p):
    b = p["bob"]
    feet = _layer()
    for i, (fx, fy) in enumerate(p["feet"]):
        x = 9 + 14 * i + fx
        feet.shaded_ellipse(x, 29.2 + fy, 4.2, 1.9, GREEN)
        feet.set(int(x) - 2, int(29.2 + fy), GREEN[0])
        feet.set(int(x) + 1, int(29.2 + fy), GREEN[0])

    arms = _layer()
    if p["arms"] in ("up", "out"):
        ay = 15 if p["arms"] == "up" else 20
        arms.ellipse(3.5, ay + b, 2.2, 3.2, GREEN[1])
        arms.ellipse(28.5, ay + b, 2.2, 3.2, GREEN[1])

    body = _layer()
    rx, ry = 12.5 + p["sx"], 7.5 + p["sy"]
    cy = 22 + b - p["sy"] * 0.5
    for ex in (10.5, 21.5):
        body.shaded_ellipse(ex, cy - ry + 1, 5, 5, GREEN)
    body.shaded_ellipse(16, cy, rx, ry, GREEN)
    for (sx, sy) in ((6, -3), (9, -5), (5, 0)):
        body.rect(sx, int(cy) + sy, 2, 2, GREEN[0], clip=True)
    body.ellipse(17, cy + 6, 9, 4, mix(GREEN[2], CREAM[1], 0.55), clip=True)
    eyes = _layer()
    ey = cy - ry + 1
    for ex in (10.5, 21.5):
        if p["eyes"] == "blink":
            eyes.ellipse(ex, ey, 3.3, 3.3, GREEN[1])
            eyes.hline(int(ex) - 2, int(ex) + 2, int(ey), GREEN[0])
            continue
        eyes.ellipse(ex, ey, 3.3, 3.3, WHITE)
        if p["eyes"] == "x":
            _eyes(eyes, [(int(ex), int(ey) - 1)], "x")
        elif p["eyes"] == "wide":
            eyes.rect(int(ex), int(ey) - 1, 2, 2, BLACK)
        else:
            eyes.rect(int(ex), int(ey) - 1, 2, 3, BLACK)
            eyes.set(int(ex), int(ey) - 1, WHITE)
    mouth_y = int(cy) + 1
    if p["mouth"] == "smile":
        body.hline(15, 26, mouth_y, OUTLINE)
        body.set(14, mouth_y - 1, OUTLINE)
        body.set(27, mouth_y - 1, OUTLINE)
    elif p["mouth"] == "open":
        body.ellipse(21, mouth_y + 1, 5, 2.2, RED[0])
        body.hline(16, 26, mouth_y, OUTLINE)
        body.rect(20, mouth_y + 2, 3, 1, RED[2], clip=True)
    else:
        body.ellipse(22, mouth_y + 0.5, 2, 1.6, OUTLINE)
    body.rect(22, int(cy) - 2, 2, 1, BLUSH, clip=True)
    out = _stack([feet, arms, body])
    out.blit(eyes, 0, 0)
    return out


# --- Bolt: blue robot --------------------------------------------------------------------
def draw_bolt(p):
    b = p["bob"]
    dead = p["eyes"] == "x"
    top = max(8, int(9 + b - p["sy"] * 2))  # keep the antenna bulb inside the frame
    bottom = 26
    wide = int(p["sx"])

    antenna = _layer()
    antenna.vline(16, top - 5, top - 1, GREY[0])
    bulb = GREY[1] if dead else (GOLD[1] if p["mouth"] == "open" else RED[1])
    antenna.ellipse(16.5, top - 5.5, 2.3, 2.3, bulb)
    antenna.set(15, top - 7, WHITE)

    legs = _layer()
    for i, (fx, fy) in enumerate(p["feet"]):
        x = 10 + 9 * i + fx
        legs.rect(x, bottom, 3, 3 + fy, GREY[1])
        legs.rect(x - 1, bottom + 2 + fy, 5, 2, GREY[0])
        legs.set(x - 1, bottom + 2 + fy, GREY[2])

    arms = _layer()
    if p["arms"] == "up":
        arm_y, arm_h = top - 2, 8
    elif p["arms"] == "out":
        arm_y, arm_h = top + 6, 5
    else:
        arm_y, arm_h = top + 9, 7
    for x in (3 - wide, 26 + wide):
        arms.rect(x, arm_y, 3, arm_h, GREY[1])
        arms.rect(x, arm_y if p["arms"] == "up" else arm_y + arm_h - 2, 3, 2, GREY[0])

    body = _layer()
    bx, bw = 6 - wide, 21 + 2 * wide
    body.round_rect(bx, top, bw, bottom - top + 1, 3, BLUE[1])
    body.rect(bx, top, 3, bottom - top, BLUE[2], clip=True)
    body.rect(bx, top, bw, 2, BLUE[2], clip=True)
    body.rect(bx + bw - 3, top + 2, 3, bottom - top, BLUE[0], clip=True)
    body.rect(bx, bottom - 1, bw, 2, BLUE[0], clip=True)
    visor = (18, 26, 52, 255)
    body.round_rect(bx + 3, top + 3, bw - 5, 8, 2, visor)
    body.set(bx + 4, top + 4, mix(visor, WHITE, 0.4))
    ey = top + 5
    if dead:
        _eyes(body, [(bx + 11, ey), (bx + 16, ey)], "x", iris=RED[2])
    elif p["eyes"] == "blink":
        body.hline(bx + 10, bx + 12, ey + 2, CYAN[1])
        body.hline(bx + 15, bx + 17, ey + 2, CYAN[1])
    else:
        h = 4 if p["eyes"] == "wide" else 3
        for x in (bx + 10, bx + 15):
            body.rect(x, ey - (1 if h == 4 else 0), 3, h, CYAN[1])
            body.set(x, ey - (1 if h == 4 else 0), CYAN[2])
    # chest panel: a little speaker grille and three status lights
    cy = top + 13
    if cy + 3 <= bottom - 1:
        body.rect(bx + 3, cy, 7, 3, BLUE[0])
        for i, col in enumerate((RED[1], GOLD[1], (90, 220, 90, 255))):
            body.set(bx + 4 + 2 * i, cy + 1, GREY[0] if dead else col)
        body.hline(bx + 12, bx + 16, cy, BLUE[0])
        body.hline(bx + 12, bx + 16, cy + 2, BLUE[0])
    return _stack([antenna, legs, arms, body])


def _mouth(c, mx, my, kind):
    if kind == "smile":
        c.set(mx, my, OUTLINE)
        c.hline(mx + 1, mx + 2, my + 1, OUTLINE)
    elif kind == "open":
        c.rect(mx, my, 3, 2, RED[0])
        c.hline(mx, mx + 2, my, OUTLINE)
    else:
        c.rect(mx + 1, my, 2, 2, OUTLINE)


# --- Dash: pink bunny, quick on its feet -----------------------------------------------------
def draw_dash(p):
    b = p["bob"]
    feet = _layer()
    for i, (fx, fy) in enumerate(p["feet"]):
        feet.shaded_ellipse(11 + 9 * i + fx, 29 + fy, 4.0, 2.0, CREAM)
    tail = _layer()
    tail.ellipse(6, 22 + b, 3, 3, CREAM[2])
    ears = _layer()
    lean = -2 if p["arms"] == "up" else (2 if p["arms"] == "out" else 0)
    top = 13 + b - p["sy"]
    for (x, tilt) in ((14, -1), (20, 1)):
        ears.poly([(x - 2, top), (x - 2 + tilt + lean, top - 11), (x + 1 + tilt + lean, top - 12),
                   (x + 2, top)], PINK[1])
        ears.poly([(x - 0.5, top), (x + tilt + lean, top - 9), (x + 0.5 + tilt + lean, top - 9),
                   (x + 0.8, top)], PINK[2])
    body = _layer()
    rx, ry = 9.5 + p["sx"], 8.5 + p["sy"]
    cy = 20.5 + b - p["sy"] * 0.5
    body.shaded_ellipse(16, cy, rx, ry, PINK)
    body.ellipse(16, cy + 5, 6, 3.5, CREAM[1], clip=True)
    body.rect(24, int(cy), 2, 1, PINK[0])  # nose
    ey = int(cy) - 4
    _eyes(body, [(18, ey), (22, ey)], p["eyes"])
    body.rect(17, ey + 4, 2, 1, BLUSH, clip=True)
    _mouth(body, 21, int(cy) + 2, p["mouth"])
    return _stack([tail, ears, feet, body])


# --- Peep: yellow chick that jumps high ---------------------------------------------------
def draw_peep(p):
    b = p["bob"]
    feet = _layer()
    for i, (fx, fy) in enumerate(p["feet"]):
        x = 12 + 7 * i + fx
        feet.rect(x, 26 + fy, 1, 3, ORANGE[0])
        feet.hline(x - 1, x + 2, 29 + fy, ORANGE[1])
    wings = _layer()
    wy = {"up": 13, "out": 17}.get(p["arms"], 20) + b
    for (x, d) in ((6, -1), (26, 1)):
        wings.ellipse(x, wy, 3, 4 if p["arms"] == "down" else 2.5, GOLD[0])
    body = _layer()
    rx, ry = 10 + p["sx"], 10 + p["sy"]
    cy = 17.5 + b - p["sy"] * 0.5
    body.shaded_ellipse(16, cy, rx, ry, GOLD)
    body.poly([(15, cy - ry + 1), (16, cy - ry - 3), (18, cy - ry - 2), (17.5, cy - ry + 1)], GOLD[1])
    body.ellipse(16, cy + 5, 6, 4, GOLD[2], clip=True)
    ey = int(cy) - 4
    _eyes(body, [(17, ey), (22, ey)], p["eyes"])
    body.rect(16, ey + 4, 2, 1, BLUSH, clip=True)
    beak = _layer()
    by = int(cy) - 0
    if p["mouth"] == "open":
        beak.poly([(23, by - 1), (28, by), (23, by + 1)], ORANGE[1])
        beak.poly([(23, by + 1), (27, by + 2.5), (23, by + 3)], ORANGE[0])
    else:
        beak.poly([(23, by - 1), (28, by + 1), (23, by + 2)], ORANGE[1])
    return _stack([feet, wings, body, beak])


# --- Nimbus: purple ghost cat that floats down slowly -------------------------------------
def draw_nimbus(p):
    b = p["bob"]
    tail = _layer()
    t = p["tail"]
    tail.poly([(9, 24 + b), (3, 20 + b + t), (2, 13 + b + t), (5, 12 + b + t), (6, 19 + b + t),
               (11, 21 + b)], PURPLE[1])
    feet = _layer()
    for i, (fx, fy) in enumerate(p["feet"]):
        feet.shaded_ellipse(12 + 8 * i + fx, 29 + fy, 3.0, 2.0, PURPLE)
    body = _layer()
    rx, ry = 10 + p["sx"], 8.5 + p["sy"]
    cy = 19.5 + b - p["sy"] * 0.5
    top = cy - ry
    for (x0, xt, x1) in ((9, 10, 15), (17, 22, 23)):
        body.poly([(x0, top + 4), (xt, top - 5), (x1, top + 2)], PURPLE[1])
        body.poly([(x0 + 2, top + 3), (xt + (0.5 if xt < 16 else -0.5), top - 2), (x1 - 2, top + 2)], PINK[2])
    body.shaded_ellipse(16, cy, rx, ry, PURPLE)
    body.ellipse(16, cy + 5, 6, 3, mix(PURPLE[2], WHITE, 0.4), clip=True)
    for (wx, wy) in ((20, int(cy) + 1), (25, int(cy) + 1)):
        body.hline(wx, wx + 3, wy, mix(PURPLE[2], WHITE, 0.6), clip=True)
    ey = int(cy) - 4
    _eyes(body, [(18, ey), (23, ey)], p["eyes"], iris=(250, 220, 90, 255))
    body.rect(17, ey + 4, 2, 1, BLUSH, clip=True)
    _mouth(body, 22, int(cy) + 2, p["mouth"])
    return _stack([tail, feet, body])


CHARACTERS = [
    ("char0", "Pip", "round orange fox-like blob", draw_pip),
    ("char1", "Moss", "green frog", draw_moss),
    ("char2", "Bolt", "blue robot", draw_bolt),
    ("char3", "Dash", "pink bunny", draw_dash),
    ("char4", "Peep", "yellow chick", draw_peep),
    ("char5", "Nimbus", "purple ghost cat", draw_nimbus),
]


def build(out):
    for key, name, what, draw in CHARACTERS:
        for anim, index, overrides in FRAMES:
            pose = dict(DEFAULT_POSE)
            pose.update(overrides)
            art = draw(pose)
            if pose["flip"]:
                art = art.flip_v()
            note = ", upside down (knocked out)" if pose["flip"] else ""
            out.add("chars/%s_%s_%d" % (key, anim, index), art,
                    "%s (%s), %s frame %d%s" % (name, what, anim, index, note), "Characters")
