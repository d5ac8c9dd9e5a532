"""Controls tutorial pictures: the on-screen stick and jump button for touch editions, the arrow
keys, Space and Escape for keyboard editions. Four frames each, played in a loop above the first
level's controls dialog; the highlighted control is the one the frame asks for.
"""

from pixelart import Canvas, OUTLINE, WHITE, GREY, GOLD, with_alpha

W, H = 72, 40
BOARD = (24, 20, 40, 170)
HOT = GOLD[1]


def _board():
    c = Canvas(W, H)
    c.round_rect(0, 0, W, H, 5, OUTLINE)
    c.round_rect(1, 1, W - 2, H - 2, 4, BOARD)
    return c


def _arrow(c, cx, cy, dx, dy, size, colour):
    # a filled triangle pointing along (dx, dy)
    nx, ny = -dy, dx
    tip = (cx + dx * size, cy + dy * size)
    back = (cx - dx * size * 0.6, cy - dy * size * 0.6)
    c.poly([tip, (back[0] + nx * size, back[1] + ny * size), (back[0] - nx * size, back[1] - ny * size)], colour)


def touch(frame):
    """0 resting, 1 stick pushed right, 2 right and jump held, 3 stick pushed left."""
    c = _board()
    # the stick, bottom left as in the level
    c.ellipse(18, 20, 13.5, 13.5, (255, 255, 255, 40))
    c.ring(18, 20, 13.5, 12.3, with_alpha(WHITE, 170))
    knob_dx = {0: 0, 1: 6, 2: 6, 3: -6}[frame]
    knob = Canvas(W, H)
    knob.shaded_ellipse(18 + knob_dx, 20, 6.5, 6.5, GREY)
    knob.outline()
    c.blit(knob, 0, 0)
    if knob_dx:
        _arrow(c, 18 + knob_dx * 2.1, 20, 1 if knob_dx > 0 else -1, 0, 2.5, HOT)
    # the jump button, bottom right
    held = frame == 2
    c.ellipse(54, 20, 11.5, 11.5, (255, 220, 120, 150) if held else (255, 255, 255, 40))
    c.ring(54, 20, 11.5, 10.3, HOT if held else with_alpha(WHITE, 170))
    up = Canvas(W, H)
    up.poly([(54, 12), (60, 19), (56.5, 19), (56.5, 26), (51.5, 26), (51.5, 19), (48, 19)], HOT if held else WHITE)
    up.outline()
    c.blit(up, 0, 1 if held else 0)
    return c


def _key(c, x, y, w, h, hot):
    c.round_rect(x, y, w, h, 2, OUTLINE)
    c.round_rect(x + 1, y + 1, w - 2, h - 3, 1, HOT if hot else GREY[2])
    c.hline(x + 1, x + w - 2, y + h - 2, GOLD[0] if hot else GREY[0])


def keyboard(frame):
    """0 right arrow, 1 left arrow, 2 Space (jump), 3 Escape (pause)."""
    c = _board()
    k = 10
    # arrow cluster, right half: up on top, left/down/right below
    keys = {"up": (49, 6, 0, -1), "left": (38, 18, -1, 0), "down": (49, 18, 0, 1), "right": (60, 18, 1, 0)}
    hot = {0: "right", 1: "left", 2: "space", 3: "esc"}[frame]
    for name, (x, y, dx, dy) in keys.items():
        _key(c, x - 5, y - 1, k, k, hot == name)
        _arrow(c, x, y + 3, dx, dy, 2.4, OUTLINE)
    # Space, along the bottom left
    _key(c, 5, 29, 30, 8, hot == "space")
    c.hline(12, 27, 32, OUTLINE)
    # Escape, top left, marked with the pause sign it gives
    _key(c, 5, 5, 12, 10, hot == "esc")
    c.rect(9, 7, 2, 5, OUTLINE)
    c.rect(12, 7, 2, 5, OUTLINE)
    return c


def build(out):
    g = "Controls tutorial"
    what = ["resting", "stick pushed right", "stick right, jump held", "stick pushed left"]
    for f in range(4):
        out.add("ui/tutorial_touch_%d" % f, touch(f), "touch controls tutorial, frame %d: %s" % (f, what[f]), g)
    what = ["right arrow", "left arrow", "Space (jump)", "Escape (pause)"]
    for f in range(4):
        out.add("ui/tutorial_keys_%d" % f, keyboard(f), "keyboard controls tutorial, frame %d: %s" % (f, what[f]), g)
