"""Enemies, hazards and level tiles.

Tiles are 32x32 art (one world unit) and tile seamlessly: anything scattered
on them is drawn wrapped around the edges, and only ends/edges get outlines.
"""

import math
import random

from pixelart import (Canvas, OUTLINE, BLACK, WHITE, GREY, RED, PURPLE, DIRT, GRASS, STONE, GOLD,
                      CREAM, WOOD, with_alpha, mix)

BRICK = ((150, 58, 46, 255), (196, 92, 62, 255), (232, 140, 100, 255))
WATER = ((34, 96, 196, 170), (58, 148, 230, 150), (170, 226, 255, 230))
# Deep water to swim in: greener and denser than the shallow water that drowns.
DEEP = ((20, 84, 110, 200), (34, 128, 150, 185), (150, 236, 228, 235))
CLOUD = ((168, 196, 228, 255), (222, 236, 250, 255), (255, 255, 255, 255))


def _wrapped(c, fn, x, y):
    """Draw fn(x, y) and its copies one tile over, so a shape crossing an edge tiles."""
    for dx in (-c.w, 0, c.w):
        for dy in (-c.h, 0, c.h):
            fn(x + dx, y + dy)


# --- enemies -------------------------------------------------------------------------------
def walker(frame):
    legs = Canvas(32, 32)
    # frame 0: legs apart, frame 1: legs crossing under the body with the back one lifted
    for i, (x, lift) in enumerate(((6, 0), (21, 0)) if frame == 0 else ((11, 2), (16, 0))):
        legs.rect(x + 1, 22, 3, 7 - lift, PURPLE[0])
        legs.rect(x, 28 - lift, 5, 2, BLACK)
    body = Canvas(32, 32)
    bob = frame % 2
    for hx in (9, 14):
        body.poly([(hx - 2, 14 + bob), (hx - 1, 7 + bob), (hx + 2, 13 + bob)], GOLD[1])
    body.shaded_ellipse(16, 19 + bob, 12.5, 9.5, PURPLE)
    body.rect(0, 26 + bob, 32, 6, None)
    body.ellipse(21, 23 + bob, 8, 4.5, CREAM[0], clip=True)
    for (sx, sy) in ((7, 17), (10, 14), (6, 21)):
        body.rect(sx, sy + bob, 2, 2, PURPLE[0], clip=True)
    for ex in (17, 23):
        body.rect(ex, 15 + bob, 4, 5, WHITE)
        body.rect(ex + 2, 16 + bob, 2, 3, BLACK)
    body.line(16, 13 + bob, 20, 15 + bob, OUTLINE)
    body.line(27, 13 + bob, 23, 15 + bob, OUTLINE)
    body.hline(18, 27, 22 + bob, OUTLINE)
    body.rect(19, 23 + bob, 1, 2, WHITE)
    body.rect(25, 23 + bob, 1, 2, WHITE)
    out = Canvas(32, 32)
    out.blit(legs.outline(), 0, 0)
    out.blit(body.outline(), 0, 0)
    return out


def walker_squashed():
    c = Canvas(32, 32)
    c.shaded_ellipse(16, 27, 14, 5.5, PURPLE)
    c.rect(0, 31, 32, 1, None)
    c.ellipse(20, 29.5, 9, 2.5, CREAM[0], clip=True)
    for ex in (17, 24):
        for d in range(3):
            c.set(ex - 1 + d, 24 + d, WHITE)
            c.set(ex + 1 - d, 24 + d, WHITE)
    return c.outline()


def patroller(awake):
    legs = Canvas(32, 32)
    for x in (9, 19):
        legs.rect(x, 26, 5, 4, STONE[0])
        legs.rect(x - 1, 28, 7, 2, mix(STONE[0], BLACK, 0.3))
    body = Canvas(32, 32)
    spike = RED[1] if awake else STONE[0]
    for i, sx in enumerate((8, 13, 18, 23)):
        h = (6 if awake else 3) + (i % 2)
        body.poly([(sx - 2, 11), (sx + 0.5, 10 - h), (sx + 3, 11)], spike)
    tones = STONE if awake else tuple(mix(t, (110, 120, 140, 255), 0.35) for t in STONE)
    body.round_rect(4, 9, 24, 19, 6, tones[1])
    body.shaded_ellipse(16, 18, 12.5, 10, tones, clip=True)
    body.line(7, 22, 10, 25, tones[0])
    body.line(10, 25, 9, 27, tones[0])
    if awake:
        body.ellipse(19, 17, 5, 4.5, WHITE)
        body.rect(19, 15, 3, 4, RED[1])
        body.rect(20, 16, 2, 2, BLACK)
        body.line(13, 11, 23, 13, OUTLINE)
        body.line(13, 12, 17, 13, OUTLINE)
        body.hline(16, 22, 23, OUTLINE)
        body.set(16, 22, OUTLINE)
        body.set(22, 22, OUTLINE)
        body.line(6, 14, 8, 18, mix(GOLD[1], RED[1], 0.4), clip=True)  # glowing crack
    else:
        body.hline(15, 23, 18, OUTLINE)
        body.set(14, 17, OUTLINE)
        body.set(24, 17, OUTLINE)
        body.hline(17, 21, 23, tones[0])
    out = Canvas(32, 32)
    out.blit(legs.outline(), 0, 0)
    out.blit(body.outline(), 0, 0)
    if not awake:
        zs = Canvas(32, 32)
        for (zx, zy, s) in ((23, 4, 3), (28, 1, 2)):  # sleeping "z"s
            zs.hline(zx, zx + s, zy, WHITE)
            zs.line(zx + s, zy, zx, zy + s, WHITE)
            zs.hline(zx, zx + s, zy + s, WHITE)
        out.blit(zs.outline(), 0, 0)
    return out


def saw(phase):
    c = Canvas(32, 32)
    pts = []
    teeth = 12
    for i in range(teeth):
        a = 2 * math.pi * i / teeth + phase
        for r, da in ((15.4, 0.0), (11.0, 0.30), (11.6, 2 * math.pi / teeth * 0.98)):
            pts.append((16 + r * math.cos(a + da), 16 + r * math.sin(a + da)))
    c.poly(pts, GREY[1])
    c.shaded_ellipse(16, 16, 11.5, 11.5, GREY)
    c.ring(16, 16, 8, 6.8, GREY[0])
    for i in range(3):
        a = phase + i * 2 * math.pi / 3
        c.ellipse(16 + 4.3 * math.cos(a), 16 + 4.3 * math.sin(a), 1.3, 1.3, GREY[0])
    c.ellipse(16, 16, 2.6, 2.6, RED[1])
    c.set(15, 15, RED[2])
    return c.outline()


def spikeball():
    c = Canvas(32, 32)
    for i in range(8):
        a = 2 * math.pi * i / 8 + math.pi / 8
        tip = (16 + 15.5 * math.cos(a), 16 + 15.5 * math.sin(a))
        l = (16 + 8 * math.cos(a - 0.45), 16 + 8 * math.sin(a - 0.45))
        r = (16 + 8 * math.cos(a + 0.45), 16 + 8 * math.sin(a + 0.45))
        c.poly([l, tip, r], GREY[2] if math.sin(a) < 0.2 else GREY[1])
    c.shaded_ellipse(16, 16, 9.5, 9.5, ((60, 60, 78, 255), (96, 96, 120, 255), (150, 150, 176, 255)))
    return c.outline()


# --- tiles ---------------------------------------------------------------------------------
def _dirt(c, seed, top=0):
    c.rect(0, top, 32, 32 - top, DIRT[1])
    rnd = random.Random(seed)
    for _ in range(9):
        x, y = rnd.randrange(32), rnd.randrange(32)
        if y < top + 3:
            continue
        big = rnd.random() < 0.4

        def stone(sx, sy, big=big):
            if big:
                c.ellipse(sx + 0.5, sy + 1.5, 2.6, 1.7, DIRT[0])
                c.ellipse(sx + 0.5, sy + 0.5, 2.4, 1.5, DIRT[2])
            else:
                c.rect(sx, sy, 2, 1, DIRT[2])
                c.rect(sx, sy + 1, 2, 1, DIRT[0])
        _wrapped(c, stone, x, y)
    for _ in range(14):
        x, y = rnd.randrange(32), rnd.randrange(top + 2, 32)
        c.set(x, y, DIRT[0])


def ground(kind):
    c = Canvas(32, 32)
    top = kind.startswith("top")
    _dirt(c, 11 if top else 23, 6 if top else 0)
    if top:
        # grass cap with a wavy lower edge that repeats every 8 pixels
        for x in range(32):
            depth = 6 + (0, 1, 2, 2, 1, 0, 1, 0)[x % 8]
            c.vline(x, 0, depth, GRASS[1])
            c.set(x, depth + 1, GRASS[0])
            c.set(x, depth + 2, mix(DIRT[0], GRASS[0], 0.3))
        c.hline(0, 31, 0, mix(GRASS[0], OUTLINE, 0.5))
        c.hline(0, 31, 1, GRASS[2])
        for x in (3, 12, 21, 27):
            c.set(x, 2, GRASS[2])
            c.set(x + 1, 3, GRASS[0])
    if kind.endswith("left") or kind.endswith("right"):
        edge = 0 if kind.endswith("left") else 31
        step = 1 if edge == 0 else -1
        c.vline(edge, 0, 31, OUTLINE)
        c.vline(edge + step, 1, 31, DIRT[0])
        if top:
            c.vline(edge + step, 1, 6, GRASS[0])
            for i in range(2):  # round the top corner
                c.set(edge + i * step, 0, None)
            c.set(edge, 1, None)
            c.set(edge + step, 1, OUTLINE)
            c.set(edge + 2 * step, 0, OUTLINE)
    return c


def platform(kind):
    c = Canvas(32, 16)
    c.rect(0, 1, 32, 10, WOOD[1])
    c.hline(0, 31, 0, OUTLINE)
    c.hline(0, 31, 1, WOOD[2])
    c.hline(0, 31, 2, WOOD[2])
    c.hline(0, 31, 9, WOOD[0])
    c.hline(0, 31, 10, WOOD[0])
    c.hline(0, 31, 11, OUTLINE)
    for x in (15, 31):
        c.vline(x, 1, 10, WOOD[0])
    for x in (3, 19, 12, 28):
        c.set(x, 5, GREY[0])
        c.set(x, 4, GREY[2])
    for x in (7, 23):
        c.hline(x, x + 4, 6, WOOD[0])
    left = kind in ("single", "left")
    right = kind in ("single", "right")
    if left:
        c.vline(0, 0, 11, OUTLINE)
        c.set(0, 0, None)
        c.set(0, 11, None)
        c.poly([(2, 12), (6, 12), (4, 15)], WOOD[0])
    if right:
        c.vline(31, 0, 11, OUTLINE)
        c.set(31, 0, None)
        c.set(31, 11, None)
        c.poly([(26, 12), (30, 12), (28, 15)], WOOD[0])
    return c


def brick():
    c = Canvas(32, 32)
    mortar = (206, 186, 170, 255)
    c.rect(0, 0, 32, 32, mortar)
    for row in range(4):
        off = 0 if row % 2 == 0 else 8
        for col in range(-1, 3):
            x0, y0 = col * 16 + off, row * 8
            for yy in range(y0, y0 + 7):
                for xx in range(x0, x0 + 15):
                    edge_lit = yy == y0 or xx == x0
                    edge_dark = yy == y0 + 6 or xx == x0 + 14
                    tone = BRICK[2] if edge_lit else BRICK[0] if edge_dark else BRICK[1]
                    c.set(xx % 32, yy, tone)
    return c


def spikes():
    c = Canvas(32, 16)
    for i in range(4):
        x0 = i * 8
        c.poly([(x0 + 0.5, 15), (x0 + 4, 2), (x0 + 4, 15)], GREY[2])
        c.poly([(x0 + 4, 15), (x0 + 4, 2), (x0 + 7.5, 15)], GREY[1])
        c.vline(x0 + 4, 3, 4, WHITE)
    c.rect(0, 13, 32, 3, GREY[0])
    c.hline(0, 31, 13, mix(GREY[0], WHITE, 0.3))
    return c.outline()


def water(frame, surface=True):
    c = Canvas(32, 32)
    c.rect(0, 0, 32, 32, WATER[1])
    rnd = random.Random(5)
    for _ in range(4):
        x, y = rnd.randrange(32), rnd.randrange(8 if surface else 0, 32)
        _wrapped(c, lambda sx, sy: c.hline(sx, sx + 3, sy, with_alpha(WATER[2], 90)), x, y)
    if surface:
        for x in range(32):
            s = 3 + int(round(1.6 * math.sin(2 * math.pi * (x + frame * 8) / 16)))
            c.vline(x, 0, s - 1, None)
            c.set(x, s, WATER[2])
            c.set(x, s + 1, with_alpha(WATER[2], 160))
            if (x + frame * 8) % 16 == 12:
                c.set(x, s - 1, with_alpha(WHITE, 230))
        c.hline(0, 31, 9, with_alpha(WATER[0], 150))
    return c


def cloud(kind):
    """A one-way cloud shelf, 32x16: you jump up through it and stand on its flat top."""
    c = Canvas(32, 16)
    c.rect(0, 2, 32, 7, CLOUD[1])
    c.hline(0, 31, 2, CLOUD[2])
    c.hline(0, 31, 3, CLOUD[2])
    # puffy underside that repeats every 8 pixels, so the middle tiles
    for x in range(32):
        depth = 9 + (0, 1, 2, 2, 2, 1, 0, 0)[x % 8]
        c.vline(x, 9, depth, CLOUD[1])
        c.set(x, depth, CLOUD[0])
    c.hline(0, 31, 1, OUTLINE)
    if kind in ("left", "single"):
        c.rect(0, 1, 3, 12, None)
        c.ellipse(4.5, 7, 4, 5.5, CLOUD[1])
        c.ellipse(4.5, 4, 2.5, 2, CLOUD[2])
    if kind in ("right", "single"):
        c.rect(29, 1, 3, 12, None)
        c.ellipse(27, 7, 4, 5.5, CLOUD[1])
        c.ellipse(27, 4, 2.5, 2, CLOUD[2])
    return c.outline() if kind != "mid" else c


def deep_water(frame, surface=True):
    c = Canvas(32, 32)
    c.rect(0, 0, 32, 32, DEEP[1])
    rnd = random.Random(9)
    for _ in range(5):
        x, y = rnd.randrange(32), rnd.randrange(8 if surface else 0, 32)
        _wrapped(c, lambda sx, sy: c.hline(sx, sx + 4, sy, with_alpha(DEEP[2], 70)), x, y)
    for _ in range(3):  # rising bubbles, one pixel further up each frame
        x, y = rnd.randrange(2, 30), rnd.randrange(10, 30)
        y = (y - frame * 3) % 32
        if not surface or y > 8:
            c.set(x, y, with_alpha(WHITE, 200))
            c.set(x + 1, y - 1, with_alpha(DEEP[2], 220))
    if surface:
        for x in range(32):
            s = 3 + int(round(1.2 * math.sin(2 * math.pi * (x + frame * 8) / 16)))
            c.vline(x, 0, s - 1, None)
            c.set(x, s, DEEP[2])
            c.set(x, s + 1, with_alpha(DEEP[2], 170))
        c.hline(0, 31, 9, with_alpha(DEEP[0], 160))
    return c


def bubble():
    c = Canvas(12, 12)
    c.ring(5.5, 5.5, 5.5, 4.2, with_alpha(DEEP[2], 230))
    c.set(3, 3, WHITE)
    c.set(4, 3, with_alpha(WHITE, 180))
    return c


# The deep-water sheet of the level editor's maps (assets/maps/tilesets/deep.tsx declares its
# grid: 3 columns of 64x64 image pixels): the surface's two frames, then the water below it.
DEEP_SHEET = [lambda: deep_water(0), lambda: deep_water(1), lambda: deep_water(0, surface=False)]


def deep_sheet():
    sheet = Canvas(32 * len(DEEP_SHEET), 32)
    for i, draw in enumerate(DEEP_SHEET):
        sheet.blit(draw(), i * 32, 0)
    return sheet


def build(out):
    g = "Enemies and hazards"
    out.add("enemies/walker_walk_0", walker(0), "walker enemy (horned beetle), walk frame 0, faces right", g)
    out.add("enemies/walker_walk_1", walker(1), "walker enemy, walk frame 1", g)
    out.add("enemies/walker_squashed", walker_squashed(), "walker enemy after a stomp (dead)", g)
    out.add("enemies/patroller_dormant", patroller(False), "patroller (stone golem), asleep", g)
    out.add("enemies/patroller_awake", patroller(True), "patroller, awake and chasing, faces right", g)
    out.add("enemies/saw_0", saw(0.0), "rotating saw hazard, frame 0 (or rotate the image)", g)
    out.add("enemies/saw_1", saw(math.pi / 12), "rotating saw hazard, frame 1 (half a tooth on)", g)
    out.add("enemies/spikeball", spikeball(), "spiked ball hazard (rotate in game)", g)
    g = "Tiles"
    out.add("tiles/ground_top", ground("top"), "grass-topped ground, tiles horizontally", g)
    out.add("tiles/ground_top_left", ground("top_left"), "grass-topped ground, left end", g)
    out.add("tiles/ground_top_right", ground("top_right"), "grass-topped ground, right end", g)
    out.add("tiles/ground_fill", ground("fill"), "ground below the top row, tiles both ways", g)
    out.add("tiles/ground_fill_left", ground("fill_left"), "ground fill, left edge", g)
    out.add("tiles/ground_fill_right", ground("fill_right"), "ground fill, right edge", g)
    out.add("tiles/platform", platform("single"), "one-tile wooden platform (plank in top 24 px)", g)
    out.add("tiles/platform_left", platform("left"), "wooden platform, left end", g)
    out.add("tiles/platform_mid", platform("mid"), "wooden platform, middle (tiles horizontally)", g)
    out.add("tiles/platform_right", platform("right"), "wooden platform, right end", g)
    out.add("tiles/brick", brick(), "brick wall block, tiles both ways", g)
    out.add("tiles/spikes", spikes(), "row of spikes, one tile wide, half a tile high", g)
    out.add("tiles/water_0", water(0), "water surface, frame 0 (semi-transparent)", g)
    out.add("tiles/water_1", water(1), "water surface, frame 1", g)
    out.add("tiles/water_fill", water(0, surface=False), "water below the surface row", g)
    out.add("tiles/cloud_left", cloud("left"), "one-way cloud shelf, left end (stand on the top 4 px)", g)
    out.add("tiles/cloud_mid", cloud("mid"), "one-way cloud shelf, middle (tiles horizontally)", g)
    out.add("tiles/cloud_right", cloud("right"), "one-way cloud shelf, right end", g)
    out.add("tiles/deep_water_0", deep_water(0), "deep water to swim in, surface, frame 0", g)
    out.add("tiles/deep_water_1", deep_water(1), "deep water surface, frame 1", g)
    out.add("tiles/deep_water_fill", deep_water(0, surface=False), "deep water below the surface row", g)
    out.add("items/bubble", bubble(), "air bubble, shown by a swimming stroke", g)
    out.add("tiles/sheet_deep", deep_sheet(), "deep water on one sheet for the level editor: 3 columns "
            "of 64x64 (surface frames 0 and 1, the water below)", g)
