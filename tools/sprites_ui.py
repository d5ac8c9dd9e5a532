"""Interface pictures: buttons, panels, icons, dial, on-screen joystick and jump button.

Icons are white glyphs with the common dark outline so they read on any button or backdrop.
Semi-transparent touch controls keep the play field visible underneath.
"""

import math

from pixelart import (Canvas, OUTLINE, WHITE, ORANGE, CREAM, GREY, GOLD, RED, GREEN, WOOD, PINK, with_alpha, mix)

PINK_DARK = PINK[0]
from sprites_items import coin


def button(state):
    c = Canvas(32, 16)
    tones = GREY if state == "disabled" else ORANGE
    if state == "pressed":
        c.round_rect(0, 3, 32, 13, 3, OUTLINE)
        c.round_rect(1, 4, 30, 11, 2, tones[1])
        c.hline(3, 28, 5, mix(tones[1], tones[2], 0.5))
        c.map(lambda p: mix(p, OUTLINE, 0.12) if p != OUTLINE else p)
    else:
        c.round_rect(0, 0, 32, 16, 3, OUTLINE)
        c.round_rect(1, 1, 30, 14, 2, tones[0])
        c.round_rect(1, 1, 30, 11, 2, tones[1])
        c.hline(3, 28, 2, tones[2])
        c.set(2, 3, tones[2])
        c.set(2, 4, tones[2])
    return c


def panel():
    c = Canvas(32, 32)
    c.round_rect(0, 0, 32, 32, 6, OUTLINE)
    c.round_rect(1, 1, 30, 30, 5, WOOD[1])
    c.round_rect(3, 3, 26, 26, 4, WOOD[0])
    c.round_rect(4, 4, 24, 24, 3, CREAM[1])
    c.hline(6, 25, 1, WOOD[2])
    for (x, y) in ((3, 3), (28, 3), (3, 28), (28, 28)):
        c.set(x, y, GOLD[1])
    return c


def dialog_box():
    c = Canvas(32, 24)
    c.round_rect(0, 0, 32, 24, 4, OUTLINE)
    c.round_rect(1, 1, 30, 22, 3, WHITE)
    c.round_rect(1, 19, 30, 4, 2, (214, 218, 236, 255))
    c.round_rect(1, 1, 30, 19, 3, WHITE)
    c.hline(4, 27, 2, (236, 240, 250, 255))
    return c


def bar(fill):
    c = Canvas(32, 8)
    c.round_rect(0, 0, 32, 8, 3, OUTLINE)
    if fill:
        c.round_rect(1, 1, 30, 6, 2, GREEN[1])
        c.hline(2, 29, 1, GREEN[2])
        c.hline(2, 29, 6, GREEN[0])
    else:
        c.round_rect(1, 1, 30, 6, 2, (54, 46, 70, 200))
        c.hline(2, 29, 1, (30, 24, 40, 220))
    return c


def _icon(draw):
    c = Canvas(16, 16)
    draw(c)
    return c.outline()


def icons():
    def pause(c):
        c.rect(4, 3, 3, 10, WHITE)
        c.rect(9, 3, 3, 10, WHITE)

    def play(c):
        c.poly([(4, 2.5), (13, 8), (4, 13.5)], WHITE)

    def restart(c):
        # an open ring with the gap at the top right and the arrow head turning clockwise into it
        for y in range(16):
            for x in range(16):
                dx, dy = x + 0.5 - 8, y + 0.5 - 8.5
                ang = math.degrees(math.atan2(dy, dx))
                if 3.4 < math.hypot(dx, dy) <= 6.2 and not (-85 < ang < -10):
                    c.set(x, y, WHITE)
        c.poly([(7, 0), (12.5, 3.6), (7, 7.2)], WHITE)

    def home(c):
        c.poly([(1.5, 8), (8, 1.5), (14.5, 8)], WHITE)
        c.rect(3, 8, 10, 6, WHITE)
        c.rect(7, 10, 2, 4, None)
        c.rect(11, 2, 2, 4, WHITE)

    def speaker(c):
        c.rect(1, 6, 2, 4, WHITE)
        c.poly([(2.5, 6), (7, 2), (7, 14), (2.5, 10)], WHITE)

    def sound_on(c):
        speaker(c)
        for r0, r1 in ((3.2, 2.1), (5.6, 4.5)):
            for y in range(16):
                for x in range(10, 16):
                    d = math.hypot(x + 0.5 - 8.5, y + 0.5 - 8)
                    if r1 < d <= r1 + 1.2 and abs(y + 0.5 - 8) < d * 0.75:
                        c.set(x, y, WHITE)

    def sound_off(c):
        speaker(c)
        cross = Canvas(16, 16)
        for d in range(6):
            cross.rect(8 + d, 5 + d, 2, 1, RED[1])
            cross.rect(13 - d, 5 + d, 2, 1, RED[1])
        c.outline()
        c.blit(cross.outline(), 0, 0)

    def star(c):
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            r = 7.2 if i % 2 == 0 else 3.2
            pts.append((8 + r * math.cos(a), 8.6 + r * math.sin(a)))
        c.poly(pts, GOLD[1])
        c.poly([(p[0], p[1]) for p in pts[:3]] + [(8, 8.6)], GOLD[2], clip=True)

    def heart(c):
        c.ellipse(5.2, 6, 3.4, 3.4, RED[1])
        c.ellipse(10.8, 6, 3.4, 3.4, RED[1])
        c.poly([(1.9, 7), (8, 14), (14.1, 7)], RED[1])
        c.rect(4, 4, 2, 2, RED[2])

    def clock(c):
        c.ellipse(8, 8.5, 6.5, 6.5, WHITE)
        c.ring(8, 8.5, 6.5, 5.4, GREY[0])
        c.vline(7, 4, 8, OUTLINE)
        c.hline(7, 10, 8, OUTLINE)
        c.rect(6, 0, 4, 2, WHITE)

    def close(c):
        for d in range(-1, 2):
            c.line(3 + max(d, 0), 3 - min(d, 0), 12 + min(d, 0), 12 - max(d, 0), WHITE)
            c.line(12 - max(d, 0), 3 - min(d, 0), 3 - min(d, 0), 12 - max(d, 0), WHITE)

    def lock(c):
        for y in range(16):
            for x in range(16):
                d = math.hypot(x + 0.5 - 8, y + 0.5 - 6.5)
                if 2.4 < d <= 4.4 and y < 8:
                    c.set(x, y, GREY[2])
        c.round_rect(3, 7, 10, 8, 1, GOLD[1])
        c.hline(4, 11, 8, GOLD[2])
        c.rect(7, 10, 2, 3, OUTLINE)

    def arrow_right(c):
        c.poly([(5, 1.5), (12.5, 8), (5, 14.5)], WHITE)
        c.rect(2, 6, 4, 4, WHITE)

    def arrow_left(c):
        arrow_right(c)
        flipped = c.flip_h()
        c.px = flipped.px

    def gear(c):
        for y in range(16):
            for x in range(16):
                dx, dy = x + 0.5 - 8, y + 0.5 - 8
                r = math.hypot(dx, dy)
                tooth = math.cos(8 * math.atan2(dy, dx)) > 0.3
                if 2.2 < r <= (7.2 if tooth else 5.6):
                    c.set(x, y, WHITE)

    def people(c):
        c.ellipse(5.5, 5, 2.4, 2.4, WHITE)
        c.ellipse(5.5, 12.5, 4, 3.2, WHITE)
        c.ellipse(11, 4.5, 2.4, 2.4, WHITE)
        c.ellipse(11, 12, 4, 3.2, WHITE)

    def camera(c):
        c.round_rect(1, 3, 14, 11, 3, WHITE)
        c.ellipse(8, 8.5, 3.4, 3.4, PINK_DARK)
        c.ellipse(8, 8.5, 2, 2, WHITE)
        c.rect(11, 5, 2, 1, PINK_DARK)

    def shield(c):
        c.poly([(2, 2), (8, 0.5), (14, 2), (13, 9), (8, 15), (3, 9)], WHITE)
        c.poly([(5, 8), (7, 10.5), (11.5, 5)], GREEN[0])
        c.line(5, 8, 7, 10, GREEN[0])
        c.line(7, 10, 11, 5, GREEN[0])

    def door(c):
        c.rect(3, 1, 8, 14, WHITE)
        c.rect(4, 2, 6, 13, None)
        c.poly([(4, 2), (10, 4), (10, 15), (4, 15)], WOOD[2])
        c.rect(8, 8, 1, 2, OUTLINE)
        c.poly([(11, 7), (14, 8.5), (11, 10)], WHITE)

    def gamepad(c):
        c.round_rect(0, 4, 16, 9, 4, WHITE)
        c.rect(3, 7, 3, 1, PINK_DARK)  # the d-pad
        c.rect(4, 6, 1, 3, PINK_DARK)
        c.ellipse(11, 7, 1, 1, PINK_DARK)  # two buttons
        c.ellipse(13, 9, 1, 1, PINK_DARK)

    return [("pause", pause, "pause"), ("play", play, "play / resume"), ("restart", restart, "restart level"),
            ("home", home, "menu / home"), ("sound_on", sound_on, "sound on"),
            ("sound_off", sound_off, "sound off (muted)"), ("star", star, "star (win rating)"),
            ("heart", heart, "heart (revive)"), ("clock", clock, "countdown timer"),
            ("close", close, "close"), ("lock", lock, "padlock (locked level or character)"),
            ("arrow_right", arrow_right, "arrow: next"), ("arrow_left", arrow_left, "arrow: previous"),
            ("gear", gear, "options"), ("people", people, "characters"),
            ("camera", camera, "social page link"), ("shield", shield, "privacy policy link"),
            ("door", door, "quit"), ("gamepad", gamepad, "controls")]


def map_node(state):
    """A round level marker on the map: open (gold rim, green face) or locked (grey)."""
    c = Canvas(24, 24)
    rim, face, shine = ((GOLD[0], GREEN[1], GREEN[2]) if state == "open" else (GREY[0], GREY[1], GREY[2]))
    c.ellipse(12, 12.5, 11.5, 11, OUTLINE)
    c.ellipse(12, 12, 10.5, 10, rim)
    c.ellipse(12, 12.5, 8.5, 8, face)
    c.ellipse(9.5, 9, 3, 2, shine, clip=True)
    return c


def map_path():
    c = Canvas(8, 8)
    c.ellipse(4, 4, 3, 3, OUTLINE)
    c.ellipse(4, 4, 2.2, 2.2, CREAM[1])
    return c


def title_ribbon():
    """The banner under the game's title on the main menu."""
    c = Canvas(96, 24)
    c.poly([(0, 6), (12, 6), (12, 22), (0, 22), (5, 14)], RED[0])
    c.poly([(96, 6), (84, 6), (84, 22), (96, 22), (91, 14)], RED[0])
    c.round_rect(8, 1, 80, 19, 3, OUTLINE)
    c.round_rect(9, 2, 78, 17, 2, RED[1])
    c.hline(11, 84, 3, RED[2])
    c.hline(11, 84, 16, RED[0])
    c.outline()
    return c.outline()


def dial(back):
    c = Canvas(32, 32)
    if back:
        c.ellipse(16, 16, 15.5, 15.5, (30, 24, 40, 150))
        c.ring(16, 16, 15.5, 14.5, with_alpha(OUTLINE, 230))
        c.ring(16, 16, 10.6, 9.6, with_alpha(OUTLINE, 230))
    else:
        c.ring(16, 16, 14.5, 10.6, GOLD[1])
        c.ring(16, 16, 14.5, 13.5, GOLD[2])
        c.ring(16, 16, 11.6, 10.6, GOLD[0])
    return c


def joystick_base():
    c = Canvas(48, 48)
    c.ellipse(24, 24, 23.5, 23.5, (24, 20, 40, 96))
    c.ring(24, 24, 23.5, 21.5, (255, 255, 255, 150))
    c.ring(24, 24, 12.5, 11.5, (255, 255, 255, 60))
    arrow = (255, 255, 255, 140)
    for a in range(4):
        ang = a * math.pi / 2
        d = (math.cos(ang), math.sin(ang))
        n = (-d[1], d[0])
        tip = (24 + d[0] * 19, 24 + d[1] * 19)
        base = (24 + d[0] * 15, 24 + d[1] * 15)
        c.poly([tip, (base[0] + n[0] * 3.5, base[1] + n[1] * 3.5), (base[0] - n[0] * 3.5, base[1] - n[1] * 3.5)],
               arrow)
    return c


def joystick_knob():
    c = Canvas(24, 24)
    c.shaded_ellipse(12, 12, 10.5, 10.5, GREY)
    c.ellipse(12, 12, 5, 5, GREY[0], clip=True)
    c.ellipse(12, 11.5, 4.3, 4.3, GREY[1], clip=True)
    c.outline()
    return c.map(lambda p: with_alpha(p, 225))


def jump_button(pressed):
    c = Canvas(32, 32)
    fill = (255, 255, 255, 90) if pressed else (24, 20, 40, 110)
    c.ellipse(16, 16, 15.5, 15.5, fill)
    c.ring(16, 16, 15.5, 13.8, (255, 255, 255, 200 if pressed else 150))
    arrow = Canvas(32, 32)
    dy = 1 if pressed else 0
    arrow.poly([(16, 6 + dy), (24.5, 15 + dy), (19, 15 + dy), (19, 24 + dy), (13, 24 + dy), (13, 15 + dy),
                (7.5, 15 + dy)], WHITE)
    arrow.outline()
    c.blit(arrow, 0, 0)
    return c


def build(out):
    g = "Interface"
    for state in ("normal", "pressed", "disabled"):
        out.add("ui/button_%s" % state, button(state),
                "button, %s; 9-slice borders 10 px (pressed: face drawn 6 px lower)" % state, g)
    out.add("ui/panel", panel(), "panel background (win/lose/pause); 9-slice borders 16 px", g)
    out.add("ui/dialog_box", dialog_box(), "dialog text box; 9-slice borders 12 px", g)
    out.add("ui/bar_back", bar(False), "progress bar trough; 9-slice borders 8 px", g)
    out.add("ui/bar_fill", bar(True), "progress bar fill; 9-slice borders 8 px (or fill amount)", g)
    for name, draw, what in icons():
        out.add("ui/icon_%s" % name, _icon(draw), "icon: %s" % what, g)
    out.add("ui/icon_coin", coin(0), "icon: coin / money counter", g)
    out.add("ui/dial_ring", dial(False), "revive dial ring, radial fill from the top", g)
    out.add("ui/dial_back", dial(True), "revive dial backdrop (behind dial_ring)", g)
    out.add("ui/joystick_base", joystick_base(), "on-screen joystick base (semi-transparent)", g)
    out.add("ui/joystick_knob", joystick_knob(), "on-screen joystick knob", g)
    out.add("ui/jump_button", jump_button(False), "on-screen jump button", g)
    out.add("ui/jump_button_pressed", jump_button(True), "on-screen jump button, held", g)
    out.add("ui/map_node_open", map_node("open"), "level map marker, open level", g)
    out.add("ui/map_node_locked", map_node("locked"), "level map marker, locked level", g)
    out.add("ui/map_path", map_path(), "level map path dot", g)
    out.add("ui/title_ribbon", title_ribbon(), "main menu title banner", g)
