#!/usr/bin/env python3
"""draw_profile_art: writes the pictures of the profile board, the daily bonus and the medals.

    draw_profile_art.py        writes assets/sprites/<name>.svg for every picture below

The pictures are plain SVG in the game's interface style (see docs/ART.md): bevelled plates with a
dark outline and light steel edges, light from the top left, a soft shadow down and right. The
board and the player card are light steel, since their texts are dark; the tabs, buttons and medal
panels are slate. Gradients use user-space coordinates and there is no <text>, filter or mask, for
SDL2_image's rasterizer. Sizes and origins match assets/sprites/profile.txt and medals.txt.
"""

import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sprites")

OUTLINE = "#1b2421"
LABEL = "#b7c8c4"
SLATE = ("#46625a", "#2f443e", "#1e2d29")
LIGHT_STEEL = ("#e9efed", "#d5dedb", "#bcc8c4")


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join(fmt(x) + "," + fmt(y) for x, y in points)


def chamfer(x1, y1, x2, y2, c):
    return [(x1 + c, y1), (x2 - c, y1), (x2, y1 + c), (x2, y2 - c), (x2 - c, y2), (x1 + c, y2), (x1, y2 - c),
            (x1, y1 + c)]


def gradient(gid, y1, y2, stops, x1=0, x2=0):
    s = "".join('<stop offset="%d%%" stop-color="%s"/>' % (o, c) for o, c in stops)
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="userSpaceOnUse">%s'
            "</linearGradient>" % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))


def radial(gid, cx, cy, r, stops):
    s = "".join('<stop offset="%d%%" stop-color="%s"/>' % (o, c) for o, c in stops)
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s" gradientUnits="userSpaceOnUse">%s'
            "</radialGradient>" % (gid, fmt(cx), fmt(cy), fmt(r), s))


def svg(name, w, h, comment, defs, body):
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            "<!-- %s -->\n<defs>%s</defs>\n%s\n</svg>\n" % (w, h, w, h, comment, "".join(defs), "\n".join(body)))
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)


def bolt(x, y, r=4):
    return ('<circle cx="%s" cy="%s" r="%s" fill="#000000" fill-opacity="0.3"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#8c9b97" stroke="%s" stroke-width="1.2"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#eef3f1" fill-opacity="0.8"/>'
            % (fmt(x + 1), fmt(y + 1.2), fmt(r), fmt(x), fmt(y), fmt(r), OUTLINE, fmt(x - 1.2), fmt(y - 1.2),
               fmt(r * 0.4)))


def plate(x1, y1, x2, y2, c, face, edge=LABEL, edge_opacity=0.55, shadow=6, sheen=True):
    """A bevelled plate: shadow, face with outline, inner edge line, sheen on the upper half."""
    out = ['<polygon points="%s" fill="#000000" fill-opacity="0.3"/>'
           % pts(chamfer(x1 + shadow, y1 + shadow, x2 + shadow * 0.6, y2 + shadow * 0.6, c)),
           '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
           % (pts(chamfer(x1, y1, x2, y2, c)), face, OUTLINE),
           '<polygon points="%s" fill="none" stroke="%s" stroke-opacity="%s" stroke-width="2"/>'
           % (pts(chamfer(x1 + 5, y1 + 5, x2 - 5, y2 - 5, c - 2)), edge, fmt(edge_opacity))]
    if sheen:
        out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="6" fill="#ffffff" fill-opacity="0.07"/>'
                   % (fmt(x1 + 7), fmt(y1 + 7), fmt(x2 - x1 - 14), fmt((y2 - y1) * 0.42)))
    return out


def three_stops(colours):
    return [(0, colours[0]), (50, colours[1]), (100, colours[2])]


# ---- the board and the player card: light steel in a slate frame ----------------------------------


def steel_panel(name, w, h, comment, rules, extra=()):
    defs = [gradient("frame", 0, h, three_stops(SLATE)), gradient("face", 20, h - 20, three_stops(LIGHT_STEEL))]
    body = plate(6, 6, w - 10, h - 10, 26, "url(#frame)")
    body.append('<polygon points="%s" fill="url(#face)" stroke="%s" stroke-width="2.5"/>'
                % (pts(chamfer(20, 20, w - 24, h - 24, 18)), OUTLINE))
    body.append('<polygon points="%s" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="1.5"/>'
                % pts(chamfer(24, 24, w - 28, h - 28, 16)))
    for y in rules:
        body.append('<line x1="48" y1="%s" x2="%s" y2="%s" stroke="#8e9b97" stroke-width="2"/>' % (y, w - 52, y))
        body.append('<line x1="48" y1="%s" x2="%s" y2="%s" stroke="#ffffff" stroke-opacity="0.8" stroke-width="1.2"/>'
                    % (y + 2, w - 52, y + 2))
    body += [bolt(16, 16), bolt(w - 20, 16), bolt(16, h - 20), bolt(w - 20, h - 20)]
    body += list(extra)
    svg(name, w, h, comment, defs, body)


def board():
    # 840 x 580, origin (440, 290): the title 200 px above it, a line of text 150 px above, a rule
    # under them.
    steel_panel("Sr_P_profil", 840, 580,
                "Profile board: a light steel face in a slate frame; the rule under the title and its line",
                [172])


def card():
    # 760 x 400, origin (380, 200): the nickname along the top, rank chevrons at the top right.
    chevrons = []
    for i in range(3):
        y = 30 + i * 20
        chevrons.append('<polyline points="652,%d 690,%d 728,%d" fill="none" stroke="%s" stroke-width="11" '
                        'stroke-linejoin="round" stroke-linecap="round"/>' % (y, y + 22, y, OUTLINE))
        chevrons.append('<polyline points="652,%d 690,%d 728,%d" fill="none" stroke="%s" stroke-width="6" '
                        'stroke-linejoin="round" stroke-linecap="round"/>' % (y, y + 22, y,
                                                                              ["#5fb8a6", "#4a9c8b", "#37806f"][i]))
    steel_panel("Sr_P_profil2", 760, 400, "Player card: light steel in a slate frame, rank chevrons at the top right",
                [88], chevrons)


# ---- the board's tabs: slate plates with an icon each -------------------------------------------


ICON = "#dfe8e5"


def tab(name, comment, icon, frames=1, mark_on=None):
    for frame in range(frames):
        defs = [gradient("face", 5, 105, three_stops(SLATE))]
        body = plate(5, 5, 113, 103, 14, "url(#face)")
        body += icon
        if mark_on is not None and frame == mark_on:
            body += ['<circle cx="95" cy="24" r="15" fill="#000000" fill-opacity="0.3"/>',
                     '<circle cx="93" cy="22" r="15" fill="#e8822a" stroke="%s" stroke-width="2.5"/>' % OUTLINE,
                     '<rect x="90.5" y="12" width="5" height="13" rx="2" fill="#ffffff"/>',
                     '<circle cx="93" cy="30" r="2.8" fill="#ffffff"/>']
        suffix = "_%d" % frame if frames > 1 else ""
        svg(name + suffix, 120, 110, comment + (" (frame %d)" % frame if frames > 1 else ""), defs, body)


def tabs():
    envelope = ['<rect x="30" y="33" width="60" height="42" rx="4" fill="%s" stroke="%s" stroke-width="3"/>' % (ICON, OUTLINE),
                '<polyline points="31,35 60,58 89,35" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % OUTLINE,
                '<line x1="31" y1="74" x2="51" y2="55" stroke="%s" stroke-width="2"/>' % OUTLINE,
                '<line x1="89" y1="74" x2="69" y2="55" stroke="%s" stroke-width="2"/>' % OUTLINE,
                '<circle cx="86" cy="32" r="7" fill="#66ffff" stroke="%s" stroke-width="2"/>' % OUTLINE]
    tab("Sr_B_mesajmerkezi", "Board tab of the message centre: an envelope with a new-message light", envelope)

    crate = ['<polygon points="60,24 92,38 60,52 28,38" fill="#f0f4f2" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % OUTLINE,
             '<polygon points="28,38 60,52 60,86 28,72" fill="#c3cfcb" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % OUTLINE,
             '<polygon points="92,38 60,52 60,86 92,72" fill="#9fb0ab" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % OUTLINE,
             '<line x1="44" y1="31" x2="76" y2="45" stroke="#5fb8a6" stroke-width="5"/>',
             '<line x1="76" y1="45" x2="76" y2="79" stroke="#5fb8a6" stroke-width="5"/>']
    tab("Sr_B_envanter", "Board tab of the inventory: a supply crate", crate)

    gift = ['<rect x="30" y="46" width="60" height="38" rx="3" fill="%s" stroke="%s" stroke-width="3"/>' % (ICON, OUTLINE),
            '<rect x="26" y="34" width="68" height="14" rx="3" fill="#f0f4f2" stroke="%s" stroke-width="3"/>' % OUTLINE,
            '<rect x="54" y="34" width="12" height="50" fill="#e8a93a" stroke="%s" stroke-width="2"/>' % OUTLINE,
            '<path d="M60 34 C50 18 36 22 44 33 Z" fill="#e8a93a" stroke="%s" stroke-width="2.5"/>' % OUTLINE,
            '<path d="M60 34 C70 18 84 22 76 33 Z" fill="#e8a93a" stroke="%s" stroke-width="2.5"/>' % OUTLINE]
    tab("Sr_B_gunlukbonus", "Board tab of the daily bonus: a gift; frame 1 adds the orange mark of a prize waiting",
        gift, frames=2, mark_on=1)

    bars = ['<line x1="28" y1="86" x2="92" y2="86" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % ICON]
    for i, (h, c) in enumerate([(20, "#5fb8a6"), (34, "#e8a93a"), (48, "#66ffff")]):
        x = 34 + i * 19
        bars.append('<rect x="%d" y="%d" width="14" height="%d" rx="2" fill="%s" stroke="%s" stroke-width="2.5"/>'
                    % (x, 82 - h, h, c, OUTLINE))
    bars.append('<polyline points="36,50 55,40 72,44 90,26" fill="none" stroke="%s" stroke-width="3.5" '
                'stroke-linecap="round" stroke-linejoin="round"/>' % ICON)
    tab("Sr_B_istatistikler", "Board tab of the statistics: a bar chart with its trend", bars)


# ---- the daily bonus: the claim button and the bar icon ---------------------------------------------


def claim_button():
    # 230 x 150, origin (115, 40): the face from y 40 to 150 (the prize's label in its middle, 55 px
    # below the origin); the taken look has a ribbon over the top edge (its label 5 px below the
    # origin) and a check mark under it.
    amber = [(0, "#f7d37a"), (50, "#e0a53a"), (100, "#a86d16")]
    defs = [gradient("face", 42, 148, amber)]
    body = plate(8, 42, 220, 144, 16, "url(#face)", edge="#fff1c9", edge_opacity=0.8)
    for x in (30, 200):
        body.append('<polygon points="%d,84 %d,95 %d,106 %d,95" fill="#66ffff" stroke="%s" stroke-width="2"/>'
                    % (x, x + 7, x, x - 7, OUTLINE))
    svg("Sr_B_bonusual_0", 230, 150, "Daily bonus claim button: an amber plate with two metal crystals", defs, body)

    grey = [(0, "#c9d1ce"), (50, "#aab5b1"), (100, "#7f8b87")]
    paper = [(0, "#fbfcfb"), (100, "#d9e1de")]
    defs = [gradient("face", 42, 148, grey), gradient("ribbon", 22, 70, paper)]
    body = plate(8, 42, 220, 144, 16, "url(#face)", edge="#eef3f1", edge_opacity=0.6)
    body += ['<polygon points="12,26 218,26 206,46 218,66 12,66 24,46" fill="#000000" fill-opacity="0.25" transform="translate(3 4)"/>',
             '<polygon points="12,24 218,24 206,45 218,66 12,66 24,45" fill="url(#ribbon)" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % OUTLINE,
             '<polyline points="88,104 108,124 146,84" fill="none" stroke="%s" stroke-width="15" stroke-linecap="round" stroke-linejoin="round"/>' % OUTLINE,
             '<polyline points="88,104 108,124 146,84" fill="none" stroke="#4fc25a" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>']
    svg("Sr_B_bonusual_1", 230, 150, "Daily bonus claim button, taken: a grey plate, a paper ribbon and a check mark",
        defs, body)


def bonus_bar():
    # 60 x 110, origin (30, 0): three rising bars, the cycle's three rewards, centred at y 55.
    body = ['<line x1="8" y1="82" x2="52" y2="82" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % OUTLINE]
    for i, (h, c) in enumerate([(16, "#9fd8cc"), (28, "#5fb8a6"), (42, "#e8a93a")]):
        x = 10 + i * 14
        body.append('<rect x="%d" y="%d" width="11" height="%d" rx="2" fill="%s" stroke="%s" stroke-width="2.5"/>'
                    % (x, 80 - h, h, c, OUTLINE))
    svg("Sr_icon_bonusbar", 60, 110, "Daily bonus bar icon: the cycle's three rising rewards", [], body)


# ---- the main menu's buttons: leaderboards and medals -----------------------------------------------


def medal_icon(cx, cy, r, face, rim, ribbon=("#4a9c8b", "#e8a93a")):
    out = ['<polygon points="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
           % (pts([(cx - r * 0.9, cy - r * 2.1), (cx - r * 0.15, cy - r * 2.1), (cx + r * 0.35, cy - r * 0.6),
                   (cx - r * 0.35, cy - r * 0.4)]), ribbon[0], OUTLINE),
           '<polygon points="%s" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
           % (pts([(cx + r * 0.9, cy - r * 2.1), (cx + r * 0.15, cy - r * 2.1), (cx - r * 0.35, cy - r * 0.6),
                   (cx + r * 0.35, cy - r * 0.4)]), ribbon[1], OUTLINE),
           '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (fmt(cx), fmt(cy), fmt(r), rim, OUTLINE),
           '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1.5"/>'
           % (fmt(cx), fmt(cy), fmt(r * 0.72), face, OUTLINE)]
    out.append(star(cx, cy, r * 0.5, "#fff4c2"))
    return out


def star(cx, cy, r, fill, stroke=OUTLINE, width=2):
    p = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return ('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
            % (pts(p), fill, stroke, fmt(width)))


def leaders_button():
    defs = [gradient("face", 5, 125, three_stops(SLATE))]
    body = plate(5, 5, 125, 125, 14, "url(#face)")
    for x, top, c in [(26, 70, "#b7c8c4"), (50, 52, "#e8c25a"), (80, 80, "#c98a4a")]:
        body.append('<rect x="%d" y="%d" width="26" height="%d" fill="%s" stroke="%s" stroke-width="2.5"/>'
                    % (x, top, 100 - top, c, OUTLINE))
    body.append('<line x1="20" y1="100" x2="110" y2="100" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % ICON)
    body.append(star(63, 33, 15, "#fff0a8"))
    svg("Sr_B_liderler", 130, 130, "Leaderboards button: a podium of three under a star, on a steel plate", defs, body)


def medals_button():
    defs = [gradient("face", 5, 105, [(0, "#3f6f7a"), (50, "#2b5159"), (100, "#1a353b")])]
    body = plate(5, 5, 335, 105, 14, "url(#face)", edge="#cfe8ec", edge_opacity=0.6)
    body += medal_icon(60, 68, 22, "#f0c65a", "#c9932e")
    svg("Sr_B_madalyalar", 340, 110, "Medals button: a deep teal plate with a gold medal; the label on the right",
        defs, body)


# ---- the medals: panels, the five medals, the locked picture and the marks -----------------------------


def slate_panel(name, comment, extra):
    w, h = 890, 270
    defs = [gradient("face", 6, h - 6, [(0, "#2e423c"), (40, "#24342f"), (100, "#14201d")])]
    body = plate(6, 6, w - 10, h - 10, 22, "url(#face)", edge=LABEL, edge_opacity=0.6)
    body += [bolt(20, 20), bolt(w - 24, 20), bolt(20, h - 24), bolt(w - 24, h - 24)]
    body += extra
    svg(name, w, h, comment, defs, body)


def medal_panels():
    # 890 x 270. The medal panel's origin is (360, 135): the picture's well at x 120, the marks'
    # groove at y 135 from x 270 to x 660, the title and description centred at x 460.
    well = ['<circle cx="120" cy="135" r="88" fill="#0d1412" stroke="%s" stroke-width="3"/>' % OUTLINE,
            '<circle cx="120" cy="135" r="82" fill="none" stroke="%s" stroke-opacity="0.35" stroke-width="2"/>' % LABEL,
            '<rect x="262" y="93" width="406" height="84" rx="42" fill="#0d1412" fill-opacity="0.7" stroke="%s" stroke-width="2"/>' % OUTLINE]
    slate_panel("Sr_madalya_panel", "Medal panel: a slate plate with a well for the medal and a groove for its marks",
                well)
    # The intro panel's origin is (445, 0); its text hangs from y 65. Laurels at the ends.
    laurels = []
    for side in (-1, 1):
        cx = 445 + side * 405
        for i in range(5):
            y = 80 + i * 26
            laurels.append('<ellipse cx="%s" cy="%d" rx="7" ry="13" fill="#4a9c8b" fill-opacity="0.55" '
                           'transform="rotate(%d %s %d)"/>' % (fmt(cx - side * i * 2), y, side * 30, fmt(cx - side * i * 2), y))
    slate_panel("Sr_Panel_Madalyalar", "Medals intro panel: a slate plate with laurels at both ends", laurels)


def medal(name, comment, face, rim, emblem, ribbon):
    # 150 x 150, origin (75, 75): the ribbon above, the disc centred at (75, 88).
    body = ['<ellipse cx="80" cy="140" rx="44" ry="7" fill="#000000" fill-opacity="0.25"/>']
    body += ['<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
             % (pts([(36, 6), (66, 6), (86, 52), (60, 58)]), ribbon[0], OUTLINE),
             '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
             % (pts([(114, 6), (84, 6), (64, 52), (90, 58)]), ribbon[1], OUTLINE)]
    defs = [radial("disc", 58, 70, 70, [(0, face[0]), (60, face[1]), (100, face[2])]),
            radial("rim", 58, 70, 80, [(0, rim[0]), (100, rim[1])])]
    body += ['<circle cx="75" cy="88" r="50" fill="url(#rim)" stroke="%s" stroke-width="3"/>' % OUTLINE,
             '<circle cx="75" cy="88" r="38" fill="url(#disc)" stroke="%s" stroke-width="2"/>' % OUTLINE]
    for i in range(24):
        a = i * math.pi / 12
        body.append('<circle cx="%s" cy="%s" r="1.6" fill="#ffffff" fill-opacity="0.45"/>'
                    % (fmt(75 + 44 * math.cos(a)), fmt(88 + 44 * math.sin(a))))
    body += emblem
    body.append('<path d="M46 70 A36 36 0 0 1 86 54" fill="none" stroke="#ffffff" stroke-opacity="0.45" '
                'stroke-width="4" stroke-linecap="round"/>')
    svg(name, 150, 150, comment, defs, body)


def medals():
    medal("Sr_madalya_bronz", "Bronze medal of mission 1: a bronze disc with one star",
          ("#f0b27a", "#c47a3e", "#8a4f22"), ("#d9965a", "#6e3d18"), [star(75, 88, 22, "#ffe2b8")],
          ("#8a2f2f", "#c94a3a"))
    medal("Sr_madalya_gumus", "Silver medal of mission 2: a silver disc with two stars",
          ("#ffffff", "#c9d3d6", "#8c989c"), ("#e4eaec", "#6b777b"),
          [star(62, 88, 15, "#f7fbfc"), star(88, 88, 15, "#f7fbfc")], ("#2f4f8a", "#3a6ac9"))
    burst = []
    p = []
    for i in range(16):
        a = -math.pi / 2 + i * math.pi / 8
        rr = 26 if i % 2 == 0 else 12
        p.append((75 + rr * math.cos(a), 88 + rr * math.sin(a)))
    burst.append('<polygon points="%s" fill="#ffcf4a" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                 % (pts(p), OUTLINE))
    burst.append('<circle cx="75" cy="88" r="8" fill="#ff6a2a" stroke="%s" stroke-width="1.5"/>' % OUTLINE)
    medal("Sr_madalya_yikim", "Demolition medal: a gunmetal disc with a blast",
          ("#9aa6a3", "#5d6a67", "#2f3836"), ("#c0c8c6", "#3c4644"), burst, ("#6b7875", "#c94a3a"))
    bolt_path = [(80, 58), (60, 92), (74, 92), (66, 118), (92, 80), (78, 80), (86, 58)]
    medal("Sr_madalya_ozelkuvvet", "Special force medal: a teal disc with a lightning bolt",
          ("#8fe3d4", "#3f9c8b", "#1f5a4f"), ("#b7e9e0", "#23524a"),
          ['<polygon points="%s" fill="#fff4a0" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>'
           % (pts(bolt_path), OUTLINE)], ("#2f5e2a", "#e8a93a"))
    magnet = ['<path d="M55 70 V92 A20 20 0 0 0 95 92 V70" fill="none" stroke="%s" stroke-width="17"/>' % OUTLINE,
              '<path d="M55 70 V92 A20 20 0 0 0 95 92 V70" fill="none" stroke="#d93a3a" stroke-width="11"/>',
              '<rect x="48" y="64" width="14" height="12" fill="#e6eeeb" stroke="%s" stroke-width="2"/>' % OUTLINE,
              '<rect x="88" y="64" width="14" height="12" fill="#e6eeeb" stroke="%s" stroke-width="2"/>' % OUTLINE]
    medal("Sr_madalya_manyetik", "Magnetic medal: a gold disc with a horseshoe magnet",
          ("#fff0a8", "#e0b43a", "#9a7316"), ("#f3d37a", "#7a5a12"), magnet, ("#8a2f2f", "#2f4f8a"))
    lock = ['<path d="M62 84 V74 A13 13 0 0 1 88 74 V84" fill="none" stroke="%s" stroke-width="9"/>' % OUTLINE,
            '<path d="M62 84 V74 A13 13 0 0 1 88 74 V84" fill="none" stroke="#9aa6a3" stroke-width="5"/>',
            '<rect x="55" y="84" width="40" height="30" rx="4" fill="#b7c0bd" stroke="%s" stroke-width="2.5"/>' % OUTLINE,
            '<circle cx="75" cy="96" r="4" fill="%s"/>' % OUTLINE,
            '<rect x="73" y="96" width="4" height="10" fill="%s"/>' % OUTLINE]
    medal("Sr_madalya_kilitli", "Locked medal: a dark disc with a padlock",
          ("#4a5553", "#2e3735", "#1a201f"), ("#5d6866", "#20282a"), lock, ("#3a4442", "#2b3331"))


def marks():
    # 80 x 80, origin (40, 40).
    defs = [radial("disc", 32, 30, 40, [(0, "#6fd6c2"), (100, "#1f6a5c")])]
    body = ['<circle cx="43" cy="43" r="33" fill="#000000" fill-opacity="0.3"/>',
            '<circle cx="40" cy="40" r="33" fill="url(#disc)" stroke="%s" stroke-width="3"/>' % OUTLINE,
            star(40, 41, 22, "#ffd54a", width=2.5)]
    svg("Sr_madalya_alinmis", 80, 80, "Earned mark: a gold star on a teal disc", defs, body)
    body = ['<circle cx="40" cy="40" r="33" fill="#0d1412" stroke="%s" stroke-width="3"/>' % OUTLINE,
            '<circle cx="40" cy="40" r="29" fill="none" stroke="%s" stroke-opacity="0.35" stroke-width="2"/>' % LABEL,
            star(40, 41, 20, "none", stroke="#5d6b67", width=3)]
    svg("Sr_madalya_bekleniyor", 80, 80, "Waiting mark: the outline of a star in a dark well", [], body)


def main():
    board()
    card()
    tabs()
    claim_button()
    bonus_bar()
    leaders_button()
    medals_button()
    medal_panels()
    medals()
    marks()


if __name__ == "__main__":
    main()
