"""Pick-ups and level objects: coins, flags, goal door, crates, switches, platforms, blocks."""

import math

from pixelart import (Canvas, OUTLINE, BLACK, WHITE, GREY, RED, GOLD, GREEN, WOOD, STONE, SAND, PINK,
                      TEAL, with_alpha, mix)


def coin(frame):
    c = Canvas(16, 16)
    rx = (6.5, 4.5, 1.6, 4.5)[frame]
    if rx < 2:
        c.rect(7, 1, 2, 14, GOLD[1])
        c.vline(7, 2, 13, GOLD[2])
    else:
        c.ellipse(8, 8, rx, 7, GOLD[0])
        c.ellipse(8, 8, rx - 1.2, 5.8, GOLD[1])
        lit_x = 8 - rx + 1.5 if frame != 3 else 8 + rx - 2.5
        c.rect(int(lit_x), 4, 1, 8, GOLD[2], clip=True)
        c.rect(7, 5, 2, 6, GOLD[0])  # the stamped slot in the middle
        c.set(7, 5, GOLD[2])
    return c.outline()


def checkpoint(raised):
    c = Canvas(32, 48)
    c.round_rect(2, 43, 16, 5, 1, STONE[1])
    c.hline(3, 16, 43, STONE[2])
    c.rect(8, 4, 3, 40, GREY[1])
    c.vline(8, 4, 43, GREY[2])
    c.vline(10, 4, 43, GREY[0])
    c.ellipse(9.5, 3.5, 2.5, 2.5, GOLD[1])
    c.set(8, 2, GOLD[2])
    flag = Canvas(32, 48)
    if raised:
        pts = []
        for i in range(9):  # waving top and bottom edges
            x = 11 + i * 2.2
            pts.append((x, 5 + 1.2 * math.sin(i * 0.9)))
        for i in reversed(range(9)):
            x = 11 + i * 2.2
            pts.append((x, 17 + 1.2 * math.sin(i * 0.9)))
        flag.poly(pts, GREEN[1])
        flag.poly(pts[:9] + [(p[0], p[1] + 3) for p in reversed(pts[:9])], GREEN[2], clip=True)
        flag.poly(pts[9:] + [(p[0], p[1] - 3) for p in reversed(pts[9:])], GREEN[0], clip=True)
        flag.ellipse(19, 11, 3, 3, WHITE, clip=True)
        flag.ellipse(19, 11, 1.5, 1.5, GOLD[1], clip=True)
    else:
        flag.poly([(11, 30), (19, 32), (18, 38), (15, 42), (11, 42)], RED[1])
        flag.poly([(11, 38), (18, 38), (15, 42), (11, 42)], RED[0], clip=True)
        flag.hline(12, 15, 31, RED[2], clip=True)
    c.blit(flag.outline(), 0, 0)
    return c.outline()


def goal_door(opened):
    c = Canvas(32, 48)
    c.round_rect(1, 6, 30, 42, 13, STONE[1])
    for y in range(10, 48, 6):  # stone courses
        off = 0 if (y // 6) % 2 else 4
        c.hline(0, 31, y, STONE[0], clip=True)
        for x in range(off, 32, 8):
            c.vline(x, y + 1, y + 5, STONE[0], clip=True)
    c.ellipse(16, 6 + 13, 13, 13, STONE[2], clip=True)
    c.ellipse(16, 6 + 13, 11.5, 11.5, STONE[1], clip=True)
    door = Canvas(32, 48)
    door.round_rect(6, 11, 20, 37, 10, WOOD[1])
    if opened:
        door.round_rect(6, 11, 20, 37, 10, (250, 236, 160, 255), clip=True)
        door.round_rect(8, 13, 16, 35, 8, (255, 250, 214, 255), clip=True)
        for (x, y) in ((12, 24), (19, 30), (14, 38), (20, 20)):
            door.set(x, y, WHITE)
    else:
        for x in (11, 16, 21):
            door.vline(x, 11, 47, WOOD[0], clip=True)
        door.vline(7, 14, 47, WOOD[2], clip=True)
        door.rect(6, 20, 20, 2, GREY[0], clip=True)
        door.rect(6, 38, 20, 2, GREY[0], clip=True)
        door.ellipse(22, 30, 1.6, 1.6, GOLD[1])
    c.blit(door.outline(), 0, 0)
    star = Canvas(32, 48)
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 5.2 if i % 2 == 0 else 2.3
        pts.append((16 + r * math.cos(a), 6 + r * math.sin(a)))
    star.poly(pts, GOLD[1])
    star.set(15, 4, GOLD[2])
    c.blit(star.outline(), 0, 0)
    return c.outline()


def crate():
    c = Canvas(32, 32)
    c.rect(1, 1, 30, 30, WOOD[1])
    for y in (10, 20):
        c.hline(4, 27, y, WOOD[0])
    c.rect(1, 1, 30, 3, WOOD[0])
    c.rect(1, 28, 30, 3, WOOD[0])
    c.rect(1, 1, 3, 30, WOOD[0])
    c.rect(28, 1, 3, 30, WOOD[0])
    c.hline(1, 30, 1, WOOD[2])
    c.vline(1, 1, 30, WOOD[2])
    for d in range(-2, 3):  # diagonal brace
        c.line(4 + max(d, 0), 4 - min(d, 0), 27 + min(d, 0), 27 - max(d, 0), WOOD[2] if d < 2 else WOOD[0])
    for (x, y) in ((2, 2), (29, 2), (2, 29), (29, 29)):
        c.set(x, y, GREY[2])
    return c.outline()


def crate_pieces():
    whole = crate()
    pieces = []
    jag = (0, 1, 2, 1, 0, 2, 3, 1, 0, 1, 2, 0, 1, 3, 2, 1)
    for qy in range(2):
        for qx in range(2):
            p = whole.crop(qx * 16, qy * 16, 16, 16)
            for i in range(16):  # break the two inner edges raggedly
                d = jag[(i + 5 * qx + 3 * qy) % 16]
                for k in range(d + 1):
                    p.set(15 - k if qx == 0 else k, i, None)
                    p.set(i, 15 - k if qy == 0 else k, None)
            pieces.append(p.outline())
    return pieces


def breaker(pressed):
    c = Canvas(32, 16)
    top = Canvas(32, 16)
    if pressed:
        top.round_rect(7, 9, 18, 3, 1, RED[0])
        top.hline(8, 23, 9, RED[1])
    else:
        top.ellipse(16, 10, 9, 6.5, RED[1])
        top.rect(0, 11, 32, 5, None)
        top.ellipse(13, 7, 3, 1.6, RED[2], clip=True)
        top.rect(6, 10, 20, 1, RED[0], clip=True)
    c.blit(top.outline(), 0, 0)
    base = Canvas(32, 16)
    base.round_rect(2, 11, 28, 4, 1, GREY[1])
    base.hline(3, 28, 11, GREY[2])
    base.hline(3, 28, 14, GREY[0])
    for x in (5, 26):
        base.set(x, 12, GREY[0])
    c.blit(base.outline(), 0, 0)
    return c


def flying_platform(frame):
    c = Canvas(64, 24)
    wings = Canvas(64, 24)
    # each wing is a fan of three feathers; angles in degrees, y pointing down, for the left wing
    fan = ((242, 14), (220, 13.5), (198, 11)) if frame == 0 else ((142, 12), (160, 13.5), (180, 11))
    for side in (0, 1):
        rx, ry = (12, 14) if side == 0 else (52, 14)
        layer = Canvas(64, 24)
        for angle, length in fan:
            a = math.radians(angle if side == 0 else 180 - angle)
            d = (math.cos(a), math.sin(a))
            n = (-d[1], d[0])
            w = 3.0
            pts = [(rx + n[0] * w * 0.5, ry + n[1] * w * 0.5),
                   (rx + d[0] * length * 0.6 + n[0] * w, ry + d[1] * length * 0.6 + n[1] * w),
                   (rx + d[0] * length, ry + d[1] * length),
                   (rx + d[0] * length * 0.6 - n[0] * w, ry + d[1] * length * 0.6 - n[1] * w),
                   (rx - n[0] * w * 0.5, ry - n[1] * w * 0.5)]
            layer.poly(pts, WHITE)
            layer.line(int(rx), int(ry), int(rx + d[0] * length * 0.7), int(ry + d[1] * length * 0.7),
                       (200, 214, 238, 255), clip=True)
        wings.blit(layer, 0, 0)
    c.blit(wings.outline(), 0, 0)
    body = Canvas(64, 24)
    body.round_rect(10, 12, 44, 8, 2, WOOD[1])
    body.hline(11, 52, 12, WOOD[2])
    body.hline(11, 52, 13, WOOD[2])
    body.hline(11, 52, 19, WOOD[0])
    body.rect(10, 16, 44, 1, GOLD[1], clip=True)
    for x in (21, 32, 43):
        body.vline(x, 12, 19, WOOD[0], clip=True)
    c.blit(body.outline(), 0, 0)
    return c


def moving_platform():
    c = Canvas(64, 16)
    c.round_rect(1, 1, 62, 11, 2, GREY[1])
    c.hline(2, 61, 1, GREY[2])
    c.hline(2, 61, 11, GREY[0])
    for x in range(2, 62):  # hazard stripes along the middle
        c.vline(x, 5, 7, GOLD[1] if (x // 3) % 2 else BLACK, clip=True)
    for x in (4, 59):
        c.set(x, 3, GREY[0])
        c.set(x, 9, GREY[0])
    return c.outline()


def side_block(tones, solid):
    c = Canvas(32, 32)
    arrow = [(5, 16), (11, 10), (11, 13), (21, 13), (21, 10), (27, 16), (21, 22), (21, 19), (11, 19),
             (11, 22)]
    if solid:
        c.rect(0, 0, 32, 32, OUTLINE)
        c.rect(1, 1, 30, 30, tones[1])
        c.rect(1, 1, 30, 2, tones[2])
        c.rect(1, 1, 2, 30, tones[2])
        c.rect(1, 29, 30, 2, tones[0])
        c.rect(29, 1, 2, 30, tones[0])
        c.poly([(x, y + 1) for x, y in arrow], tones[0])
        c.poly(arrow, WHITE)
    else:
        faint = with_alpha(tones[1], 60)
        c.rect(1, 1, 30, 30, faint)
        for i in range(32):  # dashed border marks where the block will appear
            if (i // 3) % 2 == 0:
                for (x, y) in ((i, 0), (i, 31), (0, i), (31, i)):
                    c.set(x, y, tones[1])
        c.poly(arrow, with_alpha(WHITE, 110))
    return c


def rising_block():
    c = Canvas(32, 32)
    c.rect(0, 0, 32, 32, OUTLINE)
    c.rect(1, 1, 30, 30, SAND[1])
    c.rect(1, 1, 30, 2, SAND[2])
    c.rect(1, 1, 2, 30, SAND[2])
    c.rect(1, 29, 30, 2, SAND[0])
    c.rect(29, 1, 2, 30, SAND[0])
    for y in (6, 16):  # two chevrons pointing up
        for t in range(3):
            c.line(8, y + 8 + t, 16, y + t, mix(GOLD[0], RED[0], 0.3))
            c.line(16, y + t, 24, y + 8 + t, mix(GOLD[0], RED[0], 0.3))
        c.line(8, y + 7, 16, y - 1, GOLD[2])
    return c


def build(out):
    g = "Pick-ups and level objects"
    for i in range(4):
        out.add("items/coin_%d" % i, coin(i), "coin, spin frame %d" % i, g)
    out.add("items/checkpoint_down", checkpoint(False), "checkpoint flag, not reached (pole base at bottom)",
            g)
    out.add("items/checkpoint_up", checkpoint(True), "checkpoint flag, raised", g)
    out.add("items/goal_door_closed", goal_door(False), "level goal: stone arch door, closed", g)
    out.add("items/goal_door_open", goal_door(True), "level goal: door open (reached)", g)
    out.add("items/crate", crate(), "breakable wooden crate", g)
    for i, p in enumerate(crate_pieces()):
        out.add("items/crate_piece_%d" % i, p,
                "broken crate piece %d (%s quarter)" % (i, ("top-left", "top-right", "bottom-left",
                                                           "bottom-right")[i]), g)
    out.add("items/breaker_up", breaker(False), "stomp button (breaker), ready", g)
    out.add("items/breaker_down", breaker(True), "stomp button (breaker), pressed", g)
    out.add("items/flying_platform_0", flying_platform(0), "winged flying platform (44 px plank in the middle), wings up", g)
    out.add("items/flying_platform_1", flying_platform(1), "winged flying platform, wings down", g)
    out.add("items/moving_platform", moving_platform(), "steel moving platform, two tiles wide", g)
    for key, tones, colour in (("a", PINK, "pink"), ("b", TEAL, "teal")):
        out.add("items/sideblock_%s_on" % key, side_block(tones, True),
                "side-switch block, %s set, solid" % colour, g)
        out.add("items/sideblock_%s_off" % key, side_block(tones, False),
                "side-switch block, %s set, switched off (passable ghost)" % colour, g)
    out.add("items/rising_block", rising_block(), "rising block (moves up when triggered)", g)
