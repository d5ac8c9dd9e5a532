"""Small pixel-art canvas used by make_sprites.py.

Everything is drawn at "art" resolution and written scaled up by an integer
factor with nearest-neighbour, so the art stays crisp when the game scales it.
Colours are (r, g, b, a) tuples; None is a transparent pixel.
"""

import math

# One palette for the whole game so every sprite shares the same look.
OUTLINE = (38, 26, 46, 255)
BLACK = (24, 16, 30, 255)
WHITE = (255, 255, 255, 255)
CLEAR = None

ORANGE = ((196, 84, 34, 255), (242, 132, 44, 255), (255, 186, 96, 255))
CREAM = ((232, 196, 160, 255), (255, 238, 206, 255), (255, 250, 236, 255))
GREEN = ((52, 132, 58, 255), (100, 190, 72, 255), (164, 226, 104, 255))
BLUE = ((40, 72, 164, 255), (70, 132, 230, 255), (130, 186, 255, 255))
GREY = ((92, 96, 118, 255), (152, 158, 174, 255), (210, 214, 224, 255))
GOLD = ((204, 128, 24, 255), (255, 204, 52, 255), (255, 242, 156, 255))
RED = ((150, 30, 52, 255), (222, 60, 62, 255), (255, 124, 112, 255))
PURPLE = ((90, 46, 122, 255), (142, 82, 182, 255), (194, 134, 224, 255))
WOOD = ((112, 66, 36, 255), (172, 112, 60, 255), (214, 154, 92, 255))
DIRT = ((110, 66, 46, 255), (150, 96, 62, 255), (184, 132, 92, 255))
GRASS = ((50, 140, 52, 255), (92, 190, 62, 255), (152, 230, 92, 255))
STONE = ((104, 98, 110, 255), (150, 142, 150, 255), (196, 190, 194, 255))
SAND = ((176, 132, 76, 255), (222, 180, 110, 255), (246, 218, 150, 255))
PINK = ((176, 52, 120, 255), (230, 96, 168, 255), (255, 160, 206, 255))
CYAN = ((30, 140, 170, 255), (70, 210, 230, 255), (190, 250, 255, 255))
TEAL = ((32, 110, 120, 255), (48, 160, 164, 255), (110, 214, 204, 255))
BLUSH = (255, 140, 150, 255)


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], alpha)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


class Canvas:
    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.px = [None] * (width * height)

    # -- pixels ---------------------------------------------------------
    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return None

    def set(self, x, y, c, clip=False):
        """Paint one pixel. With clip=True only paints over already opaque pixels."""
        if 0 <= x < self.w and 0 <= y < self.h:
            i = y * self.w + x
            if clip and self.px[i] is None:
                return
            self.px[i] = c

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        return c

    # -- shapes (pixel centres decide coverage) -----------------------------
    def rect(self, x, y, w, h, c, clip=False):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.set(xx, yy, c, clip)

    def hline(self, x0, x1, y, c, clip=False):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.set(x, y, c, clip)

    def vline(self, x, y0, y1, c, clip=False):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.set(x, y, c, clip)

    def line(self, x0, y0, x1, y1, c, clip=False):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c, clip)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, c, clip=False):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if nx * nx + ny * ny <= 1.0:
                    self.set(x, y, c, clip)

    def shaded_ellipse(self, cx, cy, rx, ry, tones, clip=False, light=(-0.55, -0.75)):
        """Ellipse lit from the upper left, quantised to (dark, mid, light) tones."""
        dark, mid, lit = tones
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                d2 = nx * nx + ny * ny
                if d2 > 1.0:
                    continue
                nz = math.sqrt(1.0 - d2)
                v = nx * light[0] + ny * light[1] + nz * 0.35
                col = lit if v > 0.62 else (dark if v < -0.05 and d2 > 0.45 else mid)
                self.set(x, y, col, clip)

    def ring(self, cx, cy, r_out, r_in, c):
        for y in range(int(cy - r_out) - 1, int(cy + r_out) + 2):
            for x in range(int(cx - r_out) - 1, int(cx + r_out) + 2):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r_in < d <= r_out:
                    self.set(x, y, c)

    def poly(self, pts, c, clip=False):
        """Even-odd scanline fill of a polygon given as [(x, y), ...] in art pixels."""
        ys = [p[1] for p in pts]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.set(x, y, c, clip)

    def round_rect(self, x, y, w, h, r, c, clip=False):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                # distance from the nearest inner corner point decides the rounded corners
                qx = min(max(xx + 0.5, x + r), x + w - r)
                qy = min(max(yy + 0.5, y + r), y + h - r)
                if (xx + 0.5 - qx) ** 2 + (yy + 0.5 - qy) ** 2 <= r * r + 0.01:
                    self.set(xx, yy, c, clip)

    # -- whole-canvas operations ------------------------------------------
    def outline(self, c=OUTLINE, diagonal=False):
        """Ring every opaque area with a 1-pixel outline on its transparent side."""
        src = list(self.px)
        nbrs = [(-1, 0), (1, 0), (0, -1), (0, 1)]
        if diagonal:
            nbrs += [(-1, -1), (1, -1), (-1, 1), (1, 1)]
        for y in range(self.h):
            for x in range(self.w):
                if src[y * self.w + x] is not None:
                    continue
                for dx, dy in nbrs:
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < self.w and 0 <= yy < self.h and src[yy * self.w + xx] is not None:
                        self.px[y * self.w + x] = c
                        break
        return self

    def blit(self, src, dx, dy):
        for y in range(src.h):
            for x in range(src.w):
                p = src.px[y * src.w + x]
                if p is not None:
                    self.set(x + dx, y + dy, p)
        return self

    def flip_h(self):
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            out.px[y * self.w:(y + 1) * self.w] = self.px[y * self.w:(y + 1) * self.w][::-1]
        return out

    def flip_v(self):
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            out.px[y * self.w:(y + 1) * self.w] = self.px[(self.h - 1 - y) * self.w:(self.h - y) * self.w]
        return out

    def shifted(self, dx, dy):
        out = Canvas(self.w, self.h)
        return out.blit(self, dx, dy)

    def crop(self, x, y, w, h):
        out = Canvas(w, h)
        for yy in range(h):
            for xx in range(w):
                out.px[yy * w + xx] = self.get(x + xx, y + yy)
        return out

    def map(self, fn):
        """Replace every opaque pixel p by fn(p) (None makes it transparent)."""
        self.px = [None if p is None else fn(p) for p in self.px]
        return self

    def rgba(self, scale=1):
        out = bytearray()
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                p = self.px[y * self.w + x]
                row += bytes(p if p is not None else (0, 0, 0, 0)) * scale
            out += row * scale
        return bytes(out)
