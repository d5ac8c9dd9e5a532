"""Tile sheets for levels drawn in the level editor: the world tiles on one picture.

The sheet's grid (8 columns of 64x64 image pixels, no margin, no spacing) is what
assets/maps/tilesets/ground.tsx declares; keep the two together.
"""

from pixelart import Canvas
import sprites_world as world

COLUMNS = 8
TILE = 32  # art pixels (64 image pixels)

# Tile index -> (drawing, where the drawing sits in its cell: "top", "bottom" or "fill").
LAYOUT = [
    (lambda: world.ground("top_left"), "fill"),
    (lambda: world.ground("top"), "fill"),
    (lambda: world.ground("top_right"), "fill"),
    (world.brick, "fill"),
    (lambda: world.platform("left"), "top"),
    (lambda: world.platform("mid"), "top"),
    (lambda: world.platform("right"), "top"),
    (world.spikes, "bottom"),
    (lambda: world.ground("fill_left"), "fill"),
    (lambda: world.ground("fill"), "fill"),
    (lambda: world.ground("fill_right"), "fill"),
    (lambda: world.water(0), "fill"),
    (lambda: world.water(1), "fill"),
    (lambda: world.water(0, surface=False), "fill"),
    (lambda: world.platform("single"), "top"),
]


def ground_sheet():
    rows = (len(LAYOUT) + COLUMNS - 1) // COLUMNS
    sheet = Canvas(COLUMNS * TILE, rows * TILE)
    for i, (draw, place) in enumerate(LAYOUT):
        tile = draw()
        x = (i % COLUMNS) * TILE
        y = (i // COLUMNS) * TILE + (TILE - tile.h if place == "bottom" else 0)
        sheet.blit(tile, x, y)
    return sheet


def build(out):
    g = "Tile sheets"
    out.add("tiles/sheet_ground", ground_sheet(),
            "the world tiles on one sheet for the level editor: 8 columns of 64x64 "
            "(ground top and fill with their ends, brick, platform ends and middle, spikes, "
            "water surface frames and fill, one-tile platform)", g)
