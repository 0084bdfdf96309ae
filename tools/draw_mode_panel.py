#!/usr/bin/env python3
"""draw_mode_panel: writes the endless panel's three frames (assets/sprites/Sr_Modpanel_sonsuzluk_N.svg).

Each frame is the same light steel panel with a small map of one endless room in its well: the
room's ground, its roads along every path of the room, its terrain pieces and its base, read from
battle/maps/. Run it again when an endless map changes.
"""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAPS = os.path.join(ROOT, "battle", "maps")
OUT = os.path.join(ROOT, "assets", "sprites")

W, H = 860, 680
WELL = (207, 148, 653, 400)  # the map's well; the band of 250 px above the origin (y 400)
FRAMES = ["sonsuzluk_1.txt", "sonsuzluk_2.txt", "sonsuzluk_3.txt"]

LOOK = {
    "g1": dict(ground=("#6a9a4c", "#5a8a40"), road="#b79e6c", edge="#7d6a45", tree="#2f5e2a", rock="#8f918a",
               water="#4d86a8"),
    "g3": dict(ground=("#dfe7ea", "#c9d3d8"), road="#8d949a", edge="#5f666c", tree="#2a4a3c", rock="#7b8288",
               water="#6f9fc0"),
}


def read_room(name):
    room = dict(places=[])
    for line in open(os.path.join(MAPS, name)):
        f = line.split()
        if not f or f[0].startswith("#"):
            continue
        if f[0] == "room":
            room["size"] = (float(f[1]), float(f[2]))
        elif f[0] == "set":
            room["set"] = f[1]
        elif f[0] == "paths":
            room["paths"] = [int(v) for v in f[1:]]
        elif f[0] == "base":
            room["base"] = (float(f[1]), float(f[2]))
        elif f[0] == "place":
            room["places"].append((f[1], float(f[2]), float(f[3])))
    return room


def read_path(number):
    for line in open(os.path.join(MAPS, "paths.txt")):
        if line.startswith("path %d:" % number):
            return [tuple(float(v) for v in p.split(",")) for p in line.split(":", 1)[1].split()]
    raise SystemExit("no path %d" % number)


def map_picture(room, paths):
    x1, y1, x2, y2 = WELL
    rw, rh = room["size"]
    s = min((x2 - x1) / rw, (y2 - y1) / rh)
    ox, oy = x1 + ((x2 - x1) - rw * s) / 2, y1 + ((y2 - y1) - rh * s) / 2
    # Paths begin off the room's edge; the picture keeps them on the map.
    at = lambda px, py: "%.1f,%.1f" % (ox + min(max(px, 0), rw) * s, oy + min(max(py, 0), rh) * s)
    look = LOOK[room["set"]]
    out = ['<defs><linearGradient id="ground" x1="0" y1="%d" x2="0" y2="%d" gradientUnits="userSpaceOnUse">'
           '<stop offset="0%%" stop-color="%s"/><stop offset="100%%" stop-color="%s"/></linearGradient></defs>'
           % (y1, y2, look["ground"][0], look["ground"][1])]
    out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#ground)"/>' % (x1, y1, x2 - x1, y2 - y1))
    for kind, px, py in room["places"]:
        c = at(px, py).split(",")
        if "havuz" in kind:
            out.append('<ellipse cx="%s" cy="%s" rx="16" ry="10" fill="%s"/>' % (c[0], c[1], look["water"]))
        elif "taslik" in kind:
            out.append('<ellipse cx="%s" cy="%s" rx="9" ry="7" fill="%s" stroke="#1b2421" stroke-width="1"/>'
                       % (c[0], c[1], look["rock"]))
        else:
            for dx, dy in ((-7, -3), (5, -6), (0, 5), (8, 4)):
                out.append('<circle cx="%.1f" cy="%.1f" r="6" fill="%s"/>'
                           % (float(c[0]) + dx, float(c[1]) + dy, look["tree"]))
    for layer in ("edge", "road"):
        for path in paths:
            points = " ".join(at(px, py) for px, py in path)
            out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linejoin="round" '
                       'stroke-linecap="square"/>' % (points, look[layer], 120 * s + (4 if layer == "edge" else 0)))
    for path in paths:
        sx, sy = at(*path[0]).split(",")
        out.append('<circle cx="%s" cy="%s" r="7" fill="#ff3333" stroke="#1b2421" stroke-width="2"/>' % (sx, sy))
    bx, by = (float(v) for v in at(*room["base"]).split(","))
    out.append('<rect x="%.1f" y="%.1f" width="30" height="30" rx="4" fill="#3d4f5c" stroke="#1b2421" '
               'stroke-width="2"/><rect x="%.1f" y="%.1f" width="14" height="14" rx="2" fill="#b7c8c4"/>'
               % (bx - 15, by - 15, bx - 7, by - 7))
    return "\n".join(out)


PANEL = """<svg xmlns="http://www.w3.org/2000/svg" width="860" height="680" viewBox="0 0 860 680">
<!-- Endless panel: a light steel face for the dark texts, a dark well with the map -->
<defs><linearGradient id="face" x1="0" y1="6" x2="0" y2="674" gradientUnits="userSpaceOnUse"><stop offset="0%" stop-color="#e3e9e7"/><stop offset="55%" stop-color="#cdd6d3"/><stop offset="100%" stop-color="#b3bfbb"/></linearGradient></defs>
<polygon points="40,12 832,12 858,38 858,676 40,676 14,650 14,38" fill="#000000" fill-opacity="0.3"/>
<polygon points="32,4 826,4 852,30 852,646 826,672 32,672 6,646 6,30" fill="url(#face)" stroke="#1b2421" stroke-width="3" stroke-linejoin="round"/>
<polygon points="35,10 823,10 846,33 846,643 823,666 35,666 12,643 12,33" fill="none" stroke="#2a3b36" stroke-opacity="0.35" stroke-width="2"/>
<polyline points="12,643 12,33 35,10 823,10" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="2"/>
<rect x="60" y="144" width="740" height="3" rx="1" fill="#2a3b36" fill-opacity="0.25"/>
<rect x="60" y="404" width="740" height="3" rx="1" fill="#2a3b36" fill-opacity="0.25"/>
<rect x="197" y="138" width="466" height="272" rx="8" fill="#14201d" stroke="#1b2421" stroke-width="3"/>
%MAP%
<rect x="207" y="148" width="446" height="252" fill="none" stroke="#b7c8c4" stroke-opacity="0.6" stroke-width="2"/>
<circle cx="30" cy="30" r="5" fill="#7f918c" stroke="#1b2421" stroke-width="1.5"/>
<circle cx="830" cy="30" r="5" fill="#7f918c" stroke="#1b2421" stroke-width="1.5"/>
<circle cx="30" cy="650" r="5" fill="#7f918c" stroke="#1b2421" stroke-width="1.5"/>
<circle cx="830" cy="650" r="5" fill="#7f918c" stroke="#1b2421" stroke-width="1.5"/>
</svg>
"""


def main():
    for i, room_file in enumerate(FRAMES):
        room = read_room(room_file)
        svg = PANEL.replace("%MAP%", map_picture(room, [read_path(p) for p in room["paths"]]))
        with open(os.path.join(OUT, "Sr_Modpanel_sonsuzluk_%d.svg" % i), "w") as f:
            f.write(svg)


if __name__ == "__main__":
    main()
