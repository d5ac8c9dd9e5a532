"""Parallax background layers. Each repeats seamlessly left to right."""

import math
import random

from pixelart import Canvas, mix

W, H = 256, 128  # art pixels; written at 512x256

SKY_TOP = (72, 136, 228, 255)
SKY_BOTTOM = (200, 236, 255, 255)
BAYER4 = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))


def sky():
    """Vertical gradient in a few flat bands with ordered dithering between them (pixel-art style)."""
    c = Canvas(W, H)
    levels = 7
    tones = [mix(SKY_TOP, SKY_BOTTOM, i / (levels - 1)) for i in range(levels)]
    for y in range(H):
        v = (y / (H - 1)) * (levels - 1)
        base = min(int(v), levels - 2)
        frac = v - base
        for x in range(W):
            up = frac * 16 > BAYER4[y % 4][x % 4] + 0.5
            c.px[y * W + x] = tones[base + 1] if up else tones[base]
    return c


def _ridge(x, base, terms):
    return base + sum(a * math.sin(2 * math.pi * x * k / W + ph) for a, k, ph in terms)


def _hills(c, base, terms, body, rim, shade):
    for x in range(W):
        top = int(round(_ridge(x, base, terms)))
        for y in range(max(top, 0), H):
            c.px[y * W + x] = body
        c.set(x, top, rim)
        c.set(x, top + 1, rim)
        # darker lower band reads as distance haze rising from the valley floor
        for y in range(top + 14, H):
            if y > H - 22 or (y > H - 26 and (x + y) % 2 == 0):
                c.set(x, y, shade)


def far_hills():
    c = Canvas(W, H)
    _hills(c, 60, ((9, 2, 0.3), (6, 5, 1.1), (2.5, 11, 2.0)),
           (128, 182, 206, 255), (166, 210, 226, 255), (112, 164, 194, 255))
    return c


def near_hills():
    c = Canvas(W, H)
    terms = ((7, 3, 2.1), (4, 7, 0.4), (1.5, 13, 1.3))
    body, rim, dark, outline = (86, 172, 86, 255), (140, 214, 110, 255), (64, 140, 72, 255), (40, 96, 60, 255)
    rnd = random.Random(7)
    trees = []
    for i in range(9):
        x = i * (W // 9) + rnd.randrange(-6, 7)
        trees.append((x % W, rnd.choice((6, 7, 8, 9)), rnd.random() < 0.35))
    layer = Canvas(W, H)
    for (tx, r, pine) in trees:
        for dx in (-W, 0, W):
            x = tx + dx
            ground = int(round(_ridge(tx, 88, terms)))
            trunk_top = ground - r - 4
            layer.rect(x - 1, trunk_top, 3, ground - trunk_top + 3, (120, 84, 60, 255))
            if pine:
                for k in range(3):
                    y0 = trunk_top - 4 - k * 5
                    w = r + 1 - k * 2
                    layer.poly([(x - w, y0 + 7), (x + 0.5, y0 - 3), (x + w + 1, y0 + 7)], (58, 150, 92, 255))
            else:
                layer.ellipse(x + 0.5, trunk_top - r + 3, r, r, (76, 166, 74, 255))
                layer.ellipse(x - r * 0.3, trunk_top - r * 1.35 + 3, r * 0.5, r * 0.45, (124, 204, 98, 255),
                              clip=True)
    hills = Canvas(W, H)
    _hills(hills, 88, terms, body, rim, dark)
    rnd = random.Random(3)
    for _ in range(40):  # grass tufts
        x = rnd.randrange(W)
        y = int(round(_ridge(x, 88, terms))) + rnd.randrange(4, 30)
        hills.set(x, y, rim)
        hills.set(x + 1, y - 1, rim)
    layer.blit(hills, 0, 0)
    # soft outline in a deep green instead of the sprites' near-black, so the layer stays behind
    src = list(layer.px)
    for y in range(H):
        for x in range(W):
            if src[y * W + x] is None:
                for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                    xx, yy = (x + dx) % W, y + dy
                    if 0 <= yy < H and src[yy * W + xx] is not None:
                        layer.px[y * W + x] = outline
                        break
    return layer


def clouds():
    c = Canvas(W, 64)
    rnd = random.Random(42)
    white, shade, edge = (255, 255, 255, 255), (214, 232, 250, 255), (168, 200, 238, 255)
    for i in range(4):
        cx = i * 64 + rnd.randrange(8, 40)
        cy = rnd.randrange(22, 40)
        puffs = [(cx + rnd.randrange(-14, 15), cy + rnd.randrange(-4, 3), rnd.randrange(6, 11))
                 for _ in range(5)]
        puffs.append((cx, cy, 10))
        cloud = Canvas(W, 64)
        for dx in (-W, 0, W):
            for (px, py, r) in puffs:
                cloud.ellipse(px + dx, py, r * 1.2, r * 0.8, shade)
            for (px, py, r) in puffs:
                cloud.ellipse(px + dx, py - 2, r * 1.1, r * 0.7, white)
        cloud.rect(0, cy + 5, W, 64, None)  # flat underside
        c.blit(cloud, 0, 0)
    src = list(c.px)
    for y in range(c.h):
        for x in range(W):
            if src[y * W + x] is None:
                for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                    xx, yy = (x + dx) % W, y + dy
                    if 0 <= yy < c.h and src[yy * W + xx] is not None:
                        c.px[y * W + x] = edge
                        break
    return c


def build(out):
    g = "Backgrounds (parallax layers, each repeats horizontally)"
    out.add("backgrounds/sky", sky(), "sky gradient, opaque, farthest layer", g)
    out.add("backgrounds/far_hills", far_hills(), "distant blue hills, transparent above the ridge", g)
    out.add("backgrounds/near_hills", near_hills(), "near green hills with trees, transparent above", g)
    out.add("backgrounds/clouds", clouds(), "cloud strip, transparent; scroll slowly over the sky", g)
