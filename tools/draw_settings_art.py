#!/usr/bin/env python3
"""draw_settings_art: writes the settings screen's pictures into assets/sprites/.

- the six panels (Sr_ayartablosu_*.svg): a dark slate plate with steel bevels, a title band whose
  middle is 200 px above the origin (the heading is written there), an icon of the panel's topic at
  the band's left end, and a sunken well for the controls;
- the language button (Sr_buton_dil.svg) and the feedback button (Sr_buton_geribildirim.svg, with
  a speech bubble): bevelled steel plates with a plain face for their labels;
- the start countdown's four frames (Sr_ayar_bzamani_0..3.svg): a stopwatch of 20 seconds whose lit
  sector and hand show 0, 5, 10 or 15 seconds.

Sizes and faces must agree with assets/sprites/settings.txt. Run it again after a change here.
"""

import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sprites")

OUTLINE = "#1b2421"
LABEL = "#b7c8c4"
PANEL_H = 436
BAND_H = 64  # the title band: the heading's middle at y 32, 200 px above the origin (y 232)


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def octagon(x1, y1, x2, y2, c):
    return [(x1 + c, y1), (x2 - c, y1), (x2, y1 + c), (x2, y2 - c), (x2 - c, y2), (x1 + c, y2), (x1, y2 - c),
            (x1, y1 + c)]


def gradient(name, y1, y2, stops):
    s = "".join('<stop offset="%d%%" stop-color="%s"/>' % (o, c) for o, c in stops)
    return ('<linearGradient id="%s" x1="0" y1="%s" x2="0" y2="%s" gradientUnits="userSpaceOnUse">%s'
            "</linearGradient>" % (name, f(y1), f(y2), s))


def bevel(outer, inner, light):
    """The eight strips between an octagon and the one inset in it, lit from the top left."""
    tones = ["#dae2df", "#a9b8b4", "#697773", "#4f5c58", "#697773", "#a9b8b4", "#dae2df", "#eef3f1"]
    if not light:  # a sunken well: dark where the plate is lit
        tones = ["#121a18", "#23302c", "#63716d", "#7d8c88", "#63716d", "#23302c", "#121a18", "#0b1110"]
    out = []
    for i in range(8):
        a, b = outer[i], outer[(i + 1) % 8]
        c, d = inner[(i + 1) % 8], inner[i]
        out.append('<polygon points="%s" fill="%s"/>' % (pts([a, b, c, d]), tones[i]))
    return "".join(out)


def bolt(x, y):
    return ('<circle cx="%s" cy="%s" r="3.4" fill="#000000" fill-opacity="0.35"/>'
            '<circle cx="%s" cy="%s" r="3.4" fill="#8c9b97" stroke="%s" stroke-width="1.2"/>'
            '<circle cx="%s" cy="%s" r="1.3" fill="#e6eeeb" fill-opacity="0.8"/>'
            % (f(x + 0.8), f(y + 1), f(x), f(y), OUTLINE, f(x - 1), f(y - 1)))


def framed(w, h, note, defs, outer, inner, shadow, stroke):
    """The start of a bevelled plate: its shadow, its outline, its bevel and its face (url(#face))."""
    return "".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h),
        "<!-- %s -->" % note,
        "<defs>%s</defs>" % defs,
        '<polygon points="%s" fill="#000000" fill-opacity="0.35"/>' % pts(shadow),
        '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
        % (pts(outer), OUTLINE, OUTLINE, stroke),
        bevel(outer, inner, True),
        '<polygon points="%s" fill="url(#face)"/>' % pts(inner),
    ])


# ---- the panels' icons: drawn about (0, 0), some 40 px across, in the label colour ----------------------

def icon_globe():
    return ('<circle r="17" fill="#2a3b36" stroke="%s" stroke-width="3"/>'
            '<ellipse rx="7" ry="17" fill="none" stroke="%s" stroke-width="2.2"/>'
            '<line x1="-17" y1="0" x2="17" y2="0" stroke="%s" stroke-width="2.2"/>'
            '<path d="M -14 -9 Q 0 -5 14 -9 M -14 9 Q 0 5 14 9" fill="none" stroke="%s" stroke-width="2"/>'
            % (LABEL, LABEL, LABEL, LABEL))


def icon_music():
    return ('<polygon points="-18,-6 -10,-6 0,-15 0,15 -10,6 -18,6" fill="%s" stroke="%s" stroke-width="1.5"/>'
            '<path d="M 6 -8 Q 11 0 6 8 M 11 -13 Q 19 0 11 13" fill="none" stroke="%s" stroke-width="3" '
            'stroke-linecap="round"/>' % (LABEL, OUTLINE, LABEL))


def icon_game():
    return ('<circle r="15" fill="none" stroke="%s" stroke-width="3"/><circle r="5" fill="%s"/>'
            '<line x1="0" y1="-21" x2="0" y2="-9" stroke="%s" stroke-width="3"/>'
            '<line x1="0" y1="9" x2="0" y2="21" stroke="%s" stroke-width="3"/>'
            '<line x1="-21" y1="0" x2="-9" y2="0" stroke="%s" stroke-width="3"/>'
            '<line x1="9" y1="0" x2="21" y2="0" stroke="%s" stroke-width="3"/>' % ((LABEL,) * 6))


def icon_gauge():
    ticks = "".join('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2.2"/>'
                    % (f(13 * math.cos(a)), f(13 * math.sin(a)), f(18 * math.cos(a)), f(18 * math.sin(a)), LABEL)
                    for a in [math.radians(d) for d in (180, 225, 270, 315, 360)])
    return ('<path d="M -19 6 A 19 19 0 1 1 19 6 Z" fill="#2a3b36" stroke="%s" stroke-width="3"/>%s'
            '<line x1="0" y1="2" x2="11" y2="-10" stroke="#66ffff" stroke-width="3.2" stroke-linecap="round"/>'
            '<circle cy="2" r="4" fill="%s"/>' % (LABEL, ticks, LABEL))


def icon_bell():
    return ('<path d="M -14 10 Q -12 6 -12 -2 Q -12 -15 0 -16 Q 12 -15 12 -2 Q 12 6 14 10 Z" fill="%s" '
            'stroke="%s" stroke-width="1.5"/><circle cy="14" r="4" fill="%s"/><circle cy="-18" r="2.6" fill="%s"/>'
            % (LABEL, OUTLINE, LABEL, LABEL))


def icon_bubble(scale=1.0, fill=LABEL):
    return ('<g transform="scale(%s)"><path d="M -18 -14 L 18 -14 Q 21 -14 21 -11 L 21 7 Q 21 10 18 10 L -2 10 '
            'L -12 19 L -10 10 L -18 10 Q -21 10 -21 7 L -21 -11 Q -21 -14 -18 -14 Z" fill="%s" stroke="%s" '
            'stroke-width="1.6"/><circle cx="-9" cy="-2" r="2.6" fill="#2a3b36"/><circle cy="-2" r="2.6" '
            'fill="#2a3b36"/><circle cx="9" cy="-2" r="2.6" fill="#2a3b36"/></g>' % (f(scale), fill, OUTLINE))


# ---- the panels ----------------------------------------------------------------------------------------

def panel(name, width, icon, note):
    w, h = width, PANEL_H
    outer = octagon(6, 6, w - 8, h - 8, 20)
    inner = octagon(11, 11, w - 13, h - 13, 17.9)
    well_outer = octagon(22, BAND_H + 14, w - 24, h - 24, 12)
    well_inner = octagon(25, BAND_H + 17, w - 27, h - 27, 10.8)
    defs = (gradient("face", 8, h - 8, [(0, "#2e423c"), (35, "#24342f"), (100, "#14201d")]) +
            gradient("band", 10, BAND_H, [(0, "#4a665e"), (50, "#34493f"), (100, "#263732")]) +
            gradient("well", BAND_H + 14, h - 24, [(0, "#0d1412"), (100, "#18241f")]))
    parts = [
        framed(w, h, note, defs, outer, inner, octagon(11, 12, w - 3, h - 2, 20), 5),
        '<polygon points="%s" fill="url(#band)"/>'
        % pts([(11, 29), (29, 11), (w - 31, 11), (w - 13, 29), (w - 13, BAND_H - 3), (11, BAND_H - 3)]),
        '<line x1="11" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3"/>' % (BAND_H - 2, w - 13, BAND_H - 2,
                                                                                  OUTLINE),
        '<line x1="11" y1="%s" x2="%d" y2="%s" stroke="%s" stroke-opacity="0.6" stroke-width="1.5"/>'
        % (f(BAND_H + 0.5), w - 13, f(BAND_H + 0.5), LABEL),
        '<line x1="30" y1="13" x2="%d" y2="13" stroke="#ffffff" stroke-opacity="0.2" stroke-width="1.5"/>' % (w - 32),
        '<g transform="translate(46 %d)">%s</g>' % (BAND_H // 2, icon()),
    ]
    # Three short slants at the band's right end, the icon's counterweight.
    for i in range(3):
        x = w - 62 + i * 10
        parts.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-opacity="0.7" stroke-width="3"/>'
                     % (x, BAND_H // 2 + 9, x + 8, BAND_H // 2 - 9, LABEL))
    parts += [
        '<polygon points="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
        % (pts(well_outer), OUTLINE, OUTLINE),
        bevel(well_outer, well_inner, False),
        '<polygon points="%s" fill="url(#well)"/>' % pts(well_inner),
        bolt(16, h - 18), bolt(w - 18, h - 18),
        "</svg>",
    ]
    write(name, "".join(p for p in parts if p))


# ---- the buttons ---------------------------------------------------------------------------------------

def plate(w, h, top, mid, low, rim, extra, note):
    outer = octagon(6, 6, w - 12, h - 14, 14)
    inner = octagon(11, 11, w - 17, h - 19, 11.9)
    return "".join([
        framed(w, h, note, gradient("face", 11, h - 19, [(0, top), (48, mid), (100, low)]), outer, inner,
               octagon(11, 13, w - 5, h - 5, 14), 4),
        '<polygon points="%s" fill="#ffffff" fill-opacity="0.07"/>'
        % pts([(22, 12), (w - 28, 12), (w - 17, 22), (w - 17, (h - 8) // 2), (11, (h - 8) // 2), (11, 22)]),
        '<polygon points="%s" fill="none" stroke="%s" stroke-opacity="0.5" stroke-width="1.6"/>'
        % (pts(octagon(16, 16, w - 22, h - 24, 9)), rim),
        extra,
        "</svg>",
    ])


def language_button():
    w, h = 420, 104
    write("Sr_buton_dil", plate(w, h, "#46625a", "#334943", "#1e2d29", LABEL, "",
                                "Language button: a steel plate; the language's name on its face"))


def feedback_button():
    w, h = 360, 104
    bubble = '<g transform="translate(58 %s)">%s</g>' % (f((h - 8) / 2), icon_bubble(1.15, "#ffe2a8"))
    divider = ('<line x1="100" y1="24" x2="100" y2="%d" stroke="%s" stroke-width="2"/>'
               '<line x1="102" y1="24" x2="102" y2="%d" stroke="#ffe2a8" stroke-opacity="0.35" stroke-width="1.5"/>'
               % (h - 32, OUTLINE, h - 32))
    write("Sr_buton_geribildirim", plate(w, h, "#a8742a", "#87591c", "#5e3c10", "#ffe2a8", bubble + divider,
                                         "Feedback button: an amber plate with a speech bubble; the label on "
                                         "the face right of it"))


# ---- the countdown's stopwatch -------------------------------------------------------------------------

def stopwatch(frame):
    seconds = frame * 5
    cx, cy, r = 80, 80, 40
    turn = seconds / 20.0  # a dial of 20 seconds
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">',
        "<!-- Start countdown, %d seconds: a stopwatch of 20 seconds, the lit sector and the hand at %d -->"
        % (seconds, seconds),
        "<defs>%s<radialGradient id=\"dial\" cx=\"%d\" cy=\"%d\" r=\"%d\" gradientUnits=\"userSpaceOnUse\">"
        '<stop offset="0%%" stop-color="#24342f"/><stop offset="100%%" stop-color="#101815"/></radialGradient>'
        "</defs>" % (gradient("case", cy - r - 8, cy + r + 8, [(0, "#e9efed"), (50, "#9fb0ab"), (100, "#4b5855")]),
                     cx, cy - 10, r),
        '<circle cx="%d" cy="%d" r="%d" fill="#000000" fill-opacity="0.35"/>' % (cx + 4, cy + 5, r + 8),
        # The crown and the side button, turned right of the top so the label above stays clear.
        '<g transform="rotate(40 %d %d)"><rect x="%d" y="%d" width="12" height="10" rx="2" fill="#9fb0ab" '
        'stroke="%s" stroke-width="2.5"/></g>' % (cx, cy, cx - 6, cy - r - 16, OUTLINE),
        '<circle cx="%d" cy="%d" r="%d" fill="url(#case)" stroke="%s" stroke-width="3"/>' % (cx, cy, r + 7, OUTLINE),
        '<circle cx="%d" cy="%d" r="%d" fill="url(#dial)" stroke="%s" stroke-width="2"/>' % (cx, cy, r, OUTLINE),
    ]
    if seconds:
        a = 2 * math.pi * turn
        ex, ey = cx + (r - 5) * math.sin(a), cy - (r - 5) * math.cos(a)
        large = 1 if turn > 0.5 else 0
        parts.append('<path d="M %d %d L %d %d A %d %d 0 %d 1 %s %s Z" fill="#1fae5c" fill-opacity="0.75"/>'
                     % (cx, cy, cx, cy - (r - 5), r - 5, r - 5, large, f(ex), f(ey)))
    for i in range(20):
        a = 2 * math.pi * i / 20
        major = i % 5 == 0
        r1 = r - (11 if major else 6)
        lit = major and i / 20.0 <= turn
        parts.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                     % (f(cx + r1 * math.sin(a)), f(cy - r1 * math.cos(a)), f(cx + (r - 3) * math.sin(a)),
                        f(cy - (r - 3) * math.cos(a)), "#b8ffd6" if lit else LABEL, "3.4" if major else "1.6"))
    a = 2 * math.pi * turn
    parts += [
        '<line x1="%d" y1="%d" x2="%s" y2="%s" stroke="#66ffff" stroke-width="4" stroke-linecap="round"/>'
        % (cx, cy, f(cx + (r - 9) * math.sin(a)), f(cy - (r - 9) * math.cos(a))),
        '<circle cx="%d" cy="%d" r="6" fill="%s" stroke="%s" stroke-width="2"/>' % (cx, cy, LABEL, OUTLINE),
        '<path d="M %d %d A %d %d 0 0 1 %d %d" fill="none" stroke="#ffffff" stroke-opacity="0.18" '
        'stroke-width="4"/>' % (cx - r + 8, cy - 10, r - 6, r - 6, cx + 8, cy - r + 7),
        "</svg>",
    ]
    write("Sr_ayar_bzamani_%d" % frame, "".join(parts))


def write(name, svg):
    with open(os.path.join(OUT, name + ".svg"), "w") as out:
        out.write(svg + "\n")


def main():
    panel("Sr_ayartablosu_dil", 520, icon_globe, "Settings panel, language: a globe on the title band")
    panel("Sr_ayartablosu_oyun", 1340, icon_game, "Settings panel, game: a crosshair on the title band")
    panel("Sr_ayartablosu_muzikses", 400, icon_music, "Settings panel, music and sound: a speaker")
    panel("Sr_ayartablosu_performans", 600, icon_gauge, "Settings panel, performance: a gauge")
    panel("Sr_ayartablosu_bildirimler", 380, icon_bell, "Settings panel, notifications: a bell")
    panel("Sr_ayartablosu_geribildirim", 440, icon_bubble, "Settings panel, feedback: a speech bubble")
    language_button()
    feedback_button()
    for frame in range(4):
        stopwatch(frame)


if __name__ == "__main__":
    main()
