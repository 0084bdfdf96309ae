#!/usr/bin/env python3
"""design_maps: lays out the battle rooms and enemy paths, checks them and draws previews.

    design_maps.py generate        writes battle/maps/paths.txt, harita_NN.txt and sonsuzluk_N.txt
    design_maps.py check           reads the committed files back and checks every map rule
    design_maps.py preview DIR     draws one PNG per room into DIR (roads, base, pieces, starting view)

The map files are the game's data; this tool only helps to write and check them. Paths are walks on
a per-room lattice whose lines stand at least 300 px apart, so parallel roads never come closer than
that; each walk is picked by a seeded search for its length (walking time at the levels' speeds),
its number of bends and long straight runs, and kept only when every point of it can be dragged
clear of the HUD's fixed panels. Terrain pieces are then placed by a seeded search that keeps them
off the roads and the base.
"""

import math
import os
import random
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAPS = os.path.join(ROOT, "battle", "maps")
TERRAIN = os.path.join(ROOT, "assets", "sprites", "terrain.txt")

ROAD = 120  # road width; a square of this size covers every bend, end and join
HALF = ROAD // 2
BASE_BOX = 240  # the base picture
CORNER_LOSS = (2 - math.pi / 2) * 60  # a bend rounded with radius 60 is this much shorter
VIEW_W, VIEW_H = 1920, 1080
HUD_TOP, HUD_BOTTOM = 140, 200
# The fixed panels of the battle HUD, (x1, y1, x2, y2) in the view, as the map test reads them from
# the HUD the camera makes (the gold and wave indicators and the pads lie inside these): the pause
# button, the trash can, the base-health panel, the next-wave button, the pad panel and the button
# that hides it. An endless run adds its end button. Keep them in step with the HUD.
HUD_PANELS = [(25, 25, 135, 135), (147, 171, 277, 301), (1375, -3, 1955, 127), (1510, 140, 1810, 240),
              (230, 880, 1690, 1080), (1740, 830, 1920, 910)]
HUD_END_BUTTON = (150, 25, 260, 135)
ENEMY_HALF = (32, 28)  # half the enemy's mask: the body a player sees and touches
CORNER_RADIUS = 60
MIN_FRAMES, MAX_FRAMES = 1300, 2600  # aim; the game's test allows 1200 .. 2700
UNIT = 90  # a unit's size, for the free-ground check
TRAINING_ZONE = (150, 340, 500, 430)

# ---- the level table: (room, paths, difficulty) of every mission level -------------------------------
LEVELS = [
    # mission 0
    (17, [1], .01), (18, [2], .01), (19, [3], .01), (20, [4], .04), (21, [5, 6], .05),
    (22, [7], .05), (18, [2], .05), (20, [4], .08), (22, [7], .02), (18, [2], .05),
    # mission 1
    (23, [8], .1), (24, [9], .5), (25, [10], .8), (26, [11], 1), (23, [8], .7),
    (27, [12, 13], 1.2), (28, [14, 15], 1.4), (24, [9], 1.6), (29, [16], 1.8), (30, [17], 1.5),
    (25, [10], 1.7), (31, [18, 19], 2.1), (27, [12, 13], 2.5), (32, [20], 2.7), (33, [21], 2),
    (34, [22, 23], 2.7), (35, [24], 3), (36, [25], 3), (30, [17], 2), (29, [16], 2.9),
    (37, [26, 27], 3.1), (24, [9], 2.6), (38, [28, 29, 30], 2), (33, [21], 3), (39, [31], 2.2),
    (40, [32], 2.5), (36, [25], 1.5), (31, [18, 19], 3), (41, [33], 3), (42, [34], 3.4),
    (39, [31], 3.5), (40, [32], 3),
    # mission 2
    (43, [35], .1), (44, [36], .3), (45, [37], .4), (46, [38], .7), (47, [39], .5),
    (48, [40, 41], .8), (49, [42], .7), (50, [43], 2), (51, [44], 1.25), (52, [45], 1.3),
    (53, [46], 1.2), (54, [47], 1.3), (55, [48], 1.3), (56, [49], 2), (57, [50, 51], 2.3),
    (58, [52], 2), (59, [53], 1.7), (60, [54, 55], 2.3), (61, [56, 57], 1.6), (62, [58, 59, 60], 1.8),
    (43, [35], 2), (45, [37], 1), (47, [39], 2.4), (46, [38], 2.1), (49, [42], 2.2),
    (59, [53], 2), (57, [50, 51], 2.2), (60, [54, 55], 2.4), (54, [47], 2.5), (56, [49], 2.6),
    (62, [58, 59, 60], 2.5), (58, [52], 2.6),
    # mission 3
    (63, [61], .2), (64, [62], .4),
]
ENDLESS = {65: [32, 24], 66: [24], 67: [63]}  # endless runs: speed 3
ENDLESS_SPEED = 3.0


def mission_speed(z):
    """First wave's enemy speed in a mission level."""
    return 3 + z / 5 + 1 / 10


def room_file(room):
    if room >= 65:
        return "sonsuzluk_%d.txt" % (room - 64)
    return "harita_%02d.txt" % (room - 16)


def room_speeds():
    """room -> list of (label, speed) of every level played in it."""
    keys = {0: "G0_", 1: "As_", 2: "G2_", 3: "G3_"}
    out = {}
    counters = {}
    mission = 0
    for i, (room, _paths, z) in enumerate(LEVELS):
        mission = 0 if i < 10 else 1 if i < 42 else 2 if i < 74 else 3
        counters[mission] = counters.get(mission, 0) + 1
        out.setdefault(room, []).append((keys[mission] + str(counters[mission]), mission_speed(z)))
    for room in ENDLESS:
        out.setdefault(room, []).append(("endless", ENDLESS_SPEED))
    return out


def room_paths():
    """room -> its paths in slot order (the maps' table)."""
    out = {}
    for room, paths, _z in LEVELS:
        out[room] = paths
    out.update(ENDLESS)
    return out


# ---- room plans ------------------------------------------------------------------------------------------
# size preset: (W, H, lattice x lines, lattice y lines)
def lines(start, step, count):
    return [start + i * step for i in range(count)]


SIZES = {
    "S0": (2080, 1200, lines(320, 360, 5), [250, 550, 850]),
    "S1": (2280, 1260, lines(240, 360, 6), lines(240, 360, 3)),
    "S2": (2400, 1360, lines(300, 360, 6), lines(225, 300, 4)),
    "S3": (2640, 1485, lines(240, 360, 7), lines(240, 335, 4)),
    "S3d": (2640, 1485, lines(240, 300, 8), lines(240, 335, 4)),
    "S4": (2880, 1620, lines(240, 400, 7), lines(260, 360, 4)),
    "S4d": (2880, 1620, lines(240, 300, 9), lines(260, 360, 4)),
}

HOLES = {"S0": 1, "S1": 1, "S2": 2, "S3": 2, "S3d": 2, "S4": 3, "S4d": 3}
HOLE_ROUNDS = {1: 6, 2: 10, 3: 24}
ENTRY = {17: ("left",), 18: ("top",), 20: ("left",)}  # rooms whose first path comes in by a given edge, for variety

# room: (size, set, bends aimed at, frames aimed at, trees, seed)
PLANS = {
    17: ("S0", "g1", 4, 1550, 0, 1), 18: ("S0", "g1", 4, 1550, 0, 2),
    19: ("S1", "g1", 3, 1500, 4, 3), 20: ("S1", "g1", 3, 1550, 0, 4),
    21: ("S2", "g1", 3, 1550, 0, 5), 22: ("S2", "g1", 4, 1600, 5, 6),
    23: ("S2", "g1", 5, 1550, 0, 7), 24: ("S2", "g1", 5, 1600, 0, 8),
    25: ("S2", "g1", 5, 1600, 4, 9), 26: ("S2", "g1", 6, 1650, 0, 10),
    27: ("S2", "g1", 5, 1650, 0, 11), 28: ("S2", "g1", 6, 1700, 5, 12),
    29: ("S2", "g1", 6, 1700, 0, 13), 30: ("S2", "g1", 6, 1700, 0, 14),
    31: ("S3", "g1", 6, 1750, 4, 15), 32: ("S3", "g1", 7, 1750, 0, 16),
    33: ("S3", "g1", 7, 1800, 0, 17), 34: ("S3", "g1", 7, 1800, 5, 18),
    35: ("S3", "g1", 7, 1800, 0, 19), 36: ("S3", "g1", 8, 1850, 0, 20),
    37: ("S3", "g1", 7, 1850, 4, 21), 38: ("S3d", "g1", 7, 1700, 0, 22),
    39: ("S3", "g1", 8, 1900, 0, 23), 40: ("S3", "g1", 8, 1900, 0, 24),
    41: ("S3", "g1", 8, 1950, 5, 25), 42: ("S3", "g1", 9, 1950, 0, 26),
    43: ("S3", "g2", 6, 1800, 0, 27), 44: ("S3", "g2", 7, 1850, 0, 28),
    45: ("S3", "g2", 7, 1850, 0, 29), 46: ("S3", "g2", 7, 1900, 0, 30),
    47: ("S3", "g2", 8, 1900, 0, 31), 48: ("S3", "g2", 7, 1900, 0, 32),
    49: ("S3", "g2", 8, 1950, 0, 33), 50: ("S3", "g2", 8, 1950, 0, 34),
    51: ("S4", "g2", 8, 2000, 0, 35), 52: ("S4", "g2", 9, 2000, 0, 36),
    53: ("S4", "g2", 9, 2000, 0, 37), 54: ("S4", "g2", 9, 2050, 0, 38),
    55: ("S4", "g2", 9, 2050, 0, 39), 56: ("S4", "g2", 10, 2100, 0, 40),
    57: ("S4", "g2", 9, 2100, 0, 41), 58: ("S4", "g2", 10, 2150, 0, 42),
    59: ("S4d", "g2", 11, 2150, 0, 43), 60: ("S4", "g2", 10, 2150, 0, 44),
    61: ("S4", "g2", 10, 2200, 0, 45), 62: ("S4d", "g2", 9, 2000, 0, 46),
    63: ("S4", "g3", 10, 2200, 0, 47), 64: ("S4d", "g3", 11, 2250, 5, 48),
    65: ("S3", "g1", 7, 1800, 0, 49), 66: ("S3", "g1", 7, 1800, 4, 50),
    67: ("S3", "g3", 8, 2000, 0, 51),
}


# ---- geometry ------------------------------------------------------------------------------------------
def seg_rect(a, b):
    """Road band of one segment: (x0, y0, x1, y1)."""
    return (min(a[0], b[0]) - HALF, min(a[1], b[1]) - HALF, max(a[0], b[0]) + HALF, max(a[1], b[1]) + HALF)


def road_rects(paths):
    rects = []
    for pts in paths:
        for a, b in zip(pts, pts[1:]):
            rects.append(seg_rect(a, b))
    return rects


def box(cx, cy, w, h):
    return (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)


def gap(r, s):
    """Distance between two boxes (0 when they touch or overlap; negative depth when they overlap)."""
    dx = max(s[0] - r[2], r[0] - s[2])
    dy = max(s[1] - r[3], r[1] - s[3])
    if dx < 0 and dy < 0:
        return max(dx, dy)
    return math.hypot(max(dx, 0), max(dy, 0))


FIGURE_OUT = 0.45  # a forest figure at the room's edge may stand this share of its size outside it


def within_room(r, W, H, out):
    mx, my = (r[2] - r[0]) * out, (r[3] - r[1]) * out
    return r[0] >= -mx and r[1] >= -my and r[2] <= W + mx and r[3] <= H + my


def point_box_dist(px, py, r):
    dx = max(r[0] - px, 0, px - r[2])
    dy = max(r[1] - py, 0, py - r[3])
    return math.hypot(dx, dy)


def polyline_length(pts):
    return sum(abs(a[0] - b[0]) + abs(a[1] - b[1]) for a, b in zip(pts, pts[1:]))


def bends(pts):
    return max(len(pts) - 2, 0)


def walk_length(pts):
    return polyline_length(pts) - CORNER_LOSS * bends(pts)


def direction(a, b):
    return ((b[0] > a[0]) - (b[0] < a[0]), (b[1] > a[1]) - (b[1] < a[1]))


def simplify(pts):
    """Drops points in the middle of straight runs."""
    out = [pts[0]]
    for i in range(1, len(pts) - 1):
        if direction(out[-1], pts[i]) != direction(pts[i], pts[i + 1]):
            out.append(pts[i])
    out.append(pts[-1])
    return out


def rounded(pts, radius=CORNER_RADIUS, arc_step=7.5):
    """The route the enemies walk: every corner turned into an arc (as the game rounds them)."""
    if len(pts) < 3:
        return [tuple(map(float, p)) for p in pts]
    out = [tuple(map(float, pts[0]))]
    for i in range(1, len(pts) - 1):
        a, b, c = pts[i - 1], pts[i], pts[i + 1]
        din, dout = direction(a, b), direction(b, c)
        before = polyline_length([a, b]) / (1 if i == 1 else 2)
        after = polyline_length([b, c]) / (1 if i + 2 == len(pts) else 2)
        r = min(radius, before, after)
        if din == dout or r <= 0.5:
            out.append(tuple(map(float, b)))
            continue
        sx, sy = b[0] - din[0] * r, b[1] - din[1] * r
        cx, cy = sx + dout[0] * r, sy + dout[1] * r
        a0 = math.atan2(sy - cy, sx - cx)
        a1 = math.atan2(b[1] + dout[1] * r - cy, b[0] + dout[0] * r - cx)
        sweep = (a1 - a0 + math.pi) % (2 * math.pi) - math.pi
        steps = max(1, math.ceil(abs(sweep) / math.radians(arc_step)))
        for k in range(steps + 1):
            t = a0 + sweep * k / steps
            out.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    out.append(tuple(map(float, pts[-1])))
    return out


def resample(pts, spacing):
    """Points every `spacing` px along a polyline, its end included."""
    out = [pts[0]]
    carry = 0.0
    for a, b in zip(pts, pts[1:]):
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        at = spacing - carry
        while at <= L:
            out.append((a[0] + (b[0] - a[0]) * at / L, a[1] + (b[1] - a[1]) * at / L))
            at += spacing
        carry = (carry + L) % spacing if L else carry
    if out[-1] != pts[-1]:
        out.append(pts[-1])
    return out


def clear_in_some_view(e, W, H, panels):
    """Whether a view the clamped drag reaches shows the room box e whole and clear of every panel.

    The view positions that put e under a panel form an open box each; what is left of the reachable
    positions, if anything, has a corner among their edges.
    """
    x1, x2 = max(0, e[2] - VIEW_W), min(W - VIEW_W, e[0])
    y1, y2 = max(0, e[3] - VIEW_H), min(H - VIEW_H, e[1])
    if x1 > x2 or y1 > y2:
        return False
    under, xs, ys = [], [x1, x2], [y1, y2]
    for p in panels:
        u = (e[0] - p[2], e[1] - p[3], e[2] - p[0], e[3] - p[1])
        if u[2] < x1 or u[0] > x2 or u[3] < y1 or u[1] > y2:
            continue
        under.append(u)
        xs += [v for v in (u[0], u[2]) if x1 <= v <= x2]
        ys += [v for v in (u[1], u[3]) if y1 <= v <= y2]
    for vx in xs:
        for vy in ys:
            if not any(u[0] < vx < u[2] and u[1] < vy < u[3] for u in under):
                return True
    return False


def hidden_under_hud(pts, W, H, panels, first_only=False, spacing=1):
    """Points of the rounded route (every `spacing` px, the enemy wholly inside the room) that no drag
    brings clear of the HUD panels. The search looks every 5 px, the check at every pixel."""
    hw, hh = ENEMY_HALF
    hidden = []
    for x, y in resample(rounded(pts), spacing):
        e = (x - hw, y - hh, x + hw, y + hh)
        if e[0] < 0 or e[1] < 0 or e[2] > W or e[3] > H or clear_in_some_view(e, W, H, panels):
            continue
        hidden.append((x, y))
        if first_only:
            break
    return hidden


# ---- sprites -------------------------------------------------------------------------------------------
def read_sprites():
    sprites = {}
    with open(TERRAIN) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split()
            fields = dict(p.split("=", 1) for p in parts[1:])
            w, h = (int(v) for v in fields["size"].split("x"))
            ox, oy = (int(v) for v in fields["origin"].split(","))
            shape, nums = fields["mask"].split(":")
            m = [int(v) for v in nums.split(",")]
            sprites[parts[0]] = dict(w=w, h=h, ox=ox, oy=oy, mask=(shape, m))
    return sprites


def piece_boxes(sprites, kind, x, y, sx=1.0, sy=1.0):
    """(sprite box, mask box) of a placed piece in room pixels (no turning)."""
    s = sprites["Sr_" + kind[4:]]

    def to_room(px, py):
        rx = (px - s["ox"]) * sx + x
        ry = (py - s["oy"]) * sy + y
        return rx, ry

    def span(x0, y0, x1, y1):
        a = to_room(x0, y0)
        b = to_room(x1, y1)
        return (min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1]))

    m = s["mask"][1]
    return span(0, 0, s["w"], s["h"]), span(m[0], m[1], m[2], m[3])


KINDS = {
    "g1": {"pool": ["Obj_g1_havuz"], "rock": ["Obj_g1_taslik"],
           "tree": ["Obj_g1_agac1", "Obj_g1_agac2", "Obj_g1_agac3", "Obj_g1_agac4"]},
    "g2": {"pool": ["Obj_g2_havuz"], "rock": ["Obj_g2_taslik"], "tree": []},
    "g3": {"pool": [], "rock": ["Obj_g3_taslik", "Obj_g3_taslik2"],
           "tree": ["Obj_g3_agac1", "Obj_g3_agac2", "Obj_g3_agac3", "Obj_g3_agac4"]},
}
FIGURES = ["Obj_Fig_orman_yatay", "Obj_Fig_orman_yatay_2", "Obj_Fig_orman_dikey", "Obj_Fig_orman_dikey_2"]


def allowed_kinds(tset):
    k = KINDS[tset]
    return set(k["pool"] + k["rock"] + k["tree"] + FIGURES)


def is_tree(kind):
    return "_agac" in kind


# ---- path search ---------------------------------------------------------------------------------------
class Lattice:
    def __init__(self, size):
        self.W, self.H, self.xs, self.ys = SIZES[size]

    def node(self, i, j):
        return (self.xs[i], self.ys[j])

    def inside(self, i, j):
        return 0 <= i < len(self.xs) and 0 <= j < len(self.ys)

    def exits(self, i, j):
        """Edges a walk can leave the room by from node (i, j), with the entry point beyond it."""
        out = []
        if i == 0:
            out.append(("left", (-60, self.ys[j])))
        if i == len(self.xs) - 1:
            out.append(("right", (self.W + 60, self.ys[j])))
        if j == 0:
            out.append(("top", (self.xs[i], -60)))
        if j == len(self.ys) - 1:
            out.append(("bottom", (self.xs[i], self.H + 60)))
        return out


def frames_of(pts, speeds):
    L = walk_length(pts)
    return [L / v for v in speeds]


def random_walk(lat, rng, start, blocked, max_len):
    """A self-avoiding lattice walk outward from start (i, j); yields candidate (nodes, edge, entry)."""
    nodes = [start]
    seen = set(blocked) | {start}
    d = None
    length = 0
    results = []
    for _ in range(60):
        i, j = nodes[-1]
        for edge, entry in lat.exits(i, j):
            if len(nodes) > 1:
                results.append((list(nodes), edge, entry))
        options = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if d is not None:
            options.remove((-d[0], -d[1]))
        free = [o for o in options if lat.inside(i + o[0], j + o[1]) and (i + o[0], j + o[1]) not in seen]
        if not free:
            break
        if d in free and rng.random() < 0.72:
            o = d
        else:
            o = rng.choice(free)
        n = (i + o[0], j + o[1])
        length += abs(lat.xs[n[0]] - lat.xs[i]) + abs(lat.ys[n[1]] - lat.ys[j])
        if length > max_len:
            break
        nodes.append(n)
        seen.add(n)
        d = o
    return results


def to_points(lat, nodes, entry, tail=None):
    """Room points from the entry to the base: nodes run base-outward, tail continues after the join."""
    pts = [entry] + [lat.node(i, j) for i, j in reversed(nodes)]
    if tail:
        pts += [lat.node(i, j) for i, j in tail[1:]]
    return simplify(pts)


def score_path(lat, pts, speeds, bends_aim, frames_aim):
    fr = frames_of(pts, speeds)
    if min(fr) < MIN_FRAMES + 40 or max(fr) > MAX_FRAMES - 40:
        return None
    mid = sum(fr) / len(fr)
    s = abs(mid - frames_aim) / 60.0
    s += abs(bends(pts) - bends_aim) * 1.5
    short = sum(1 for a, b in zip(pts[1:], pts[2:]) if abs(a[0] - b[0]) + abs(a[1] - b[1]) < 340)
    s += short * 0.8
    return s


def base_nodes(lat):
    """Lattice nodes where a base fits inside a starting view, clear of the HUD, with room around it."""
    out = []
    for i in range(len(lat.xs)):
        for j in range(len(lat.ys)):
            x, y = lat.node(i, j)
            if not (260 <= y <= lat.H - 320 and 240 <= x <= lat.W - 240):
                continue
            if lat.H > VIEW_H and (j == 0 or j == len(lat.ys) - 1):
                continue
            if lat.W > VIEW_W and (i == 0 or i == len(lat.xs) - 1):
                continue
            out.append((i, j))
    return out


def search_first(lat, rng, speeds, bends_aim, frames_aim, tries, holes, panels, edges=None):
    best = None
    bases = [b for b in base_nodes(lat) if b not in holes]
    max_len = 2600 * min(speeds) + 600
    for _ in range(tries):
        b = rng.choice(bases)
        for nodes, edge, entry in random_walk(lat, rng, b, holes, max_len):
            if edges and edge not in edges:
                continue
            pts = to_points(lat, nodes, entry)
            s = score_path(lat, pts, speeds, bends_aim, frames_aim)
            if s is None or (best is not None and s >= best[0]):
                continue
            if panels is None or not hidden_under_hud(pts, lat.W, lat.H, panels, True, 5):
                best = (s, pts, nodes, edge)
    return best


def search_joining(lat, rng, speeds, bends_aim, frames_aim, firsts, tries, holes, panels):
    """A path from another edge that joins one of the earlier paths and shares its last stretch."""
    best = None
    blocked = set(holes)
    for nodes, _edge in firsts:
        blocked |= set(nodes)
    used_edges = {edge for _n, edge in firsts}
    max_len = 2600 * min(speeds) + 600
    for _ in range(tries):
        nodes0, _e = rng.choice(firsts)
        # nodes0 runs base-outward; the join leaves at least two lattice steps to share before the base
        if len(nodes0) < 5:
            continue
        k = rng.randrange(2, len(nodes0) - 2)
        join = nodes0[k]
        tail = list(reversed(nodes0[: k + 1]))  # from the join to the base
        for nodes, edge, entry in random_walk(lat, rng, join, blocked - {join}, max_len):
            if edge in used_edges or len(nodes) < 3:
                continue
            pts = to_points(lat, nodes, entry, tail)
            s = score_path(lat, pts, speeds, bends_aim, frames_aim)
            if s is None:
                continue
            shared = polyline_length([lat.node(*n) for n in tail])
            own = polyline_length(pts) - shared
            s += abs(own - 0.6 * polyline_length(pts)) / 600.0
            if best is not None and s >= best[0]:
                continue
            if panels is None or not hidden_under_hud(pts, lat.W, lat.H, panels, True, 5):
                best = (s, pts, nodes, edge)
    return best


# ---- terrain placement ---------------------------------------------------------------------------------
class Placer:
    def __init__(self, sprites, W, H, paths, base, rng):
        self.sprites, self.W, self.H, self.rng = sprites, W, H, rng
        self.roads = road_rects(paths)
        self.base = box(base[0], base[1], BASE_BOX, BASE_BOX)
        self.paths = paths
        self.masks = []
        self.placed = []

    def road_gap(self, r):
        return min(gap(r, q) for q in self.roads)

    def road_centre_dist(self, x, y):
        return min(point_box_dist(x, y, q) for q in self.roads)

    def fits(self, spr, msk, road_min, base_min, piece_min, out=0.0):
        if not within_room(spr, self.W, self.H, out):
            return False
        if self.road_gap(spr) < road_min or gap(spr, self.base) < base_min:
            return False
        return all(gap(msk, m) >= piece_min for m in self.masks)

    def add(self, kind, x, y, sx, sy):
        spr, msk = piece_boxes(self.sprites, kind, x, y, sx, sy)
        self.masks.append(msk)
        self.placed.append((kind, int(round(x)), int(round(y)), sx, sy))

    def figures(self, count):
        done = 0
        for _ in range(4000):
            if done >= count:
                break
            kind = self.rng.choice(FIGURES)
            s = self.sprites["Sr_" + kind[4:]]
            sc = self.rng.choice([0.8, 0.9, 1.0, 1.1])
            w, h = s["w"] * sc, s["h"] * sc
            edge = self.rng.choice(["left", "right", "top", "bottom", "corner"])
            inset = self.rng.uniform(-0.4, 0.15) * min(w, h)
            if edge == "left" or (edge == "corner" and self.rng.random() < 0.5):
                x = w / 2 + inset
            elif edge == "right" or edge == "corner":
                x = self.W - w / 2 - inset
            else:
                x = self.rng.uniform(w / 2, self.W - w / 2)
            if edge == "top" or (edge == "corner" and self.rng.random() < 0.5):
                y = h / 2 + inset
            elif edge == "bottom" or edge == "corner":
                y = self.H - h / 2 - inset
            else:
                y = self.rng.uniform(h / 2, self.H - h / 2)
            x, y = round(x / 10) * 10, round(y / 10) * 10
            sx = sc * self.rng.choice([1, -1])
            spr, msk = piece_boxes(self.sprites, kind, x, y, sx, sc)
            if self.fits(spr, msk, 110, 150, 20, FIGURE_OUT):
                self.add(kind, x, y, sx, sc)
                done += 1
        return done

    def ground(self, kinds, count):
        done = 0
        for _ in range(6000):
            if done >= count:
                break
            kind = self.rng.choice(kinds)
            s = self.sprites["Sr_" + kind[4:]]
            sc = self.rng.choice([0.7, 0.8, 0.9, 1.0, 1.1])
            w, h = s["w"] * sc, s["h"] * sc
            x = round(self.rng.uniform(w / 2, self.W - w / 2) / 10) * 10
            y = round(self.rng.uniform(h / 2, self.H - h / 2) / 10) * 10
            sx = sc * self.rng.choice([1, -1])
            spr, msk = piece_boxes(self.sprites, kind, x, y, sx, sc)
            if self.fits(spr, msk, 110, 150, 30):
                self.add(kind, x, y, sx, sc)
                done += 1
        return done

    def trees(self, kinds, count):
        done = 0
        spots = []
        for pts in self.paths:
            L = polyline_length(pts)
            for k in range(count * 3):
                spots.append((pts, L * (0.15 + 0.75 * (k + 0.5) / (count * 3))))
        self.rng.shuffle(spots)
        for pts, at in spots:
            if done >= count:
                break
            px, py, nx, ny = point_at(pts, at)
            kind = self.rng.choice(kinds)
            side = self.rng.choice([1, -1])
            for _ in range(12):
                off = HALF + self.rng.uniform(85, 150)
                x = round((px + nx * side * off) / 10) * 10
                y = round((py + ny * side * off) / 10) * 10
                spr, msk = piece_boxes(self.sprites, kind, x, y)
                d = self.road_centre_dist(x, y)
                if 75 <= d <= 155 and self.fits(spr, msk, 8, 60, 40):
                    self.add(kind, x, y, 1, 1)
                    done += 1
                    break
        return done


def point_at(pts, at):
    """Point at a distance along a polyline, with the left normal of its segment."""
    for a, b in zip(pts, pts[1:]):
        L = abs(a[0] - b[0]) + abs(a[1] - b[1])
        if at <= L:
            dx, dy = direction(a, b)
            return a[0] + dx * at, a[1] + dy * at, -dy, dx
        at -= L
    a, b = pts[-2], pts[-1]
    dx, dy = direction(a, b)
    return b[0], b[1], -dy, dx


# ---- the whole design ----------------------------------------------------------------------------------
TRAINING_PATH = [(-60, 500), (1020, 500), (1020, 300), (1680, 300)]


def nodes_of(lat, pts):
    """(every lattice node from the base outward, entry edge) of a path already laid out."""
    nodes = expand(lat, [lattice_index(lat, p) for p in reversed(pts[1:])])
    d = direction(pts[1], pts[0])
    c = nodes[-1]
    while lat.inside(c[0] + d[0], c[1] + d[1]):  # the straight run out to the entry edge
        c = (c[0] + d[0], c[1] + d[1])
        nodes.append(c)
    return nodes, edge_of(lat, pts[0])


def layout_room(room, known):
    """New paths of one room: a seeded search; rooms with several paths try several first paths.

    The walks the search likes best are taken when no stretch of them stays under the HUD; where
    every such layout has one, the search runs again passing over the hidden walks themselves.
    """
    return layout_rounds(room, known, False) or layout_rounds(room, known, True)


def layout_rounds(room, known, skip_hidden_walks):
    size, _tset, bends_aim, frames_aim, _ntrees, seed = PLANS[room]
    speeds, rpaths = room_speeds(), room_paths()
    lat = Lattice(size)
    rng = random.Random(seed * 7919)
    nums = rpaths[room]
    pre = [nodes_of(lat, known[24])] if room == 40 else []
    pre += [nodes_of(lat, known[n]) for n in nums if n in known]
    new = [n for n in nums if n not in known]
    if not new:
        return {}
    several = len(new) + len(pre) > 1
    inner = [(i, j) for i in range(1, len(lat.xs) - 1) for j in range(1, len(lat.ys) - 1)]
    best = None
    for _round in range(HOLE_ROUNDS[len(nums)] * 4):
        if best is not None and _round >= HOLE_ROUNDS[len(nums)]:
            break
        # open ground that no road may cross: room for pools, rocks and building spots
        holes = set(rng.sample(inner, HOLES[size]))
        for nodes, _e in pre:
            holes -= set(nodes)
        firsts = list(pre)
        out, total = {}, 0.0
        for n in new:
            vv = path_speeds(n, speeds, rpaths)
            panels = path_hud(n, rpaths) if skip_hidden_walks else None
            if not firsts:
                aim = frames_aim * (0.9 if several else 1.0)
                found = search_first(lat, rng, vv, bends_aim, aim, 3000, holes, panels, ENTRY.get(room))
            else:
                found = search_joining(lat, rng, vv, bends_aim, frames_aim, firsts, 5000, holes, panels)
            if found is None:
                break
            sc, pts, _nodes, _edge = found
            out[n] = pts
            total += sc
            firsts.append(nodes_of(lat, pts))
        else:
            if any(hidden_under_hud(pts, lat.W, lat.H, path_hud(n, rpaths), True) for n, pts in out.items()):
                continue
            if best is None or total < best[0]:
                best = (total, out)
    if best is None and skip_hidden_walks:
        raise RuntimeError("room %d: no walk found" % room)
    return best[1] if best else None


def _layout(args):
    try:
        return args[0], layout_room(*args)
    except RuntimeError as e:
        return args[0], str(e)


def design():
    """Returns (paths: n -> points, rooms: room -> dict)."""
    import multiprocessing

    rpaths = room_paths()
    paths = {0: TRAINING_PATH}
    later = (40, 65, 66)
    with multiprocessing.Pool() as pool:
        failed = []
        for room, found in pool.imap_unordered(_layout, [(r, {}) for r in PLANS if r not in later]):
            if isinstance(found, str):
                failed.append(found)
            else:
                paths.update(found)
        if failed:
            raise SystemExit("\n".join(sorted(failed)))
    for room in later:
        paths.update(layout_room(room, paths))
    rooms = {}
    for room in PLANS:
        _size, tset, _b, _f, ntrees, seed = PLANS[room]
        lat = Lattice(PLANS[room][0])
        nums = rpaths[room]
        rooms[room] = dict(size=(lat.W, lat.H), set=tset, paths=nums, base=paths[nums[0]][-1], ntrees=ntrees,
                           seed=seed)
    sprites = read_sprites()
    for room, r in rooms.items():
        W, H = r["size"]
        rng = random.Random(r["seed"] * 104729 + 17)
        pl = Placer(sprites, W, H, [paths[n] for n in r["paths"]], r["base"], rng)
        area = W * H / 1e6
        if r["ntrees"]:
            pl.trees(KINDS[r["set"]]["tree"], r["ntrees"])
        pl.figures(2 + int(area // 1.6))
        ground_kinds = KINDS[r["set"]]["pool"] + KINDS[r["set"]]["rock"]
        pl.ground(ground_kinds, 2 + int(area // 1.1))
        r["pieces"] = pl.placed
        r["view"] = start_view(W, H, r["base"])
    return paths, rooms


def hud_of(room):
    return HUD_PANELS + [HUD_END_BUTTON] if room in ENDLESS else HUD_PANELS


def path_hud(n, rpaths):
    """The panels over a path: with the end button when an endless room uses it."""
    return hud_of(65 if any(n in rpaths[r] for r in ENDLESS) else 17)


def path_speeds(n, speeds, rpaths):
    out = []
    for room, nums in rpaths.items():
        if n in nums:
            out += [s for _l, s in speeds[room]]
    return out


def lattice_index(lat, p):
    return (lat.xs.index(p[0]), lat.ys.index(p[1]))


def expand(lat, nodes):
    """Every lattice node along a walk given by its bend nodes."""
    out = [nodes[0]]
    for a, b in zip(nodes, nodes[1:]):
        d = direction(a, b)
        c = a
        while c != b:
            c = (c[0] + d[0], c[1] + d[1])
            out.append(c)
    return out


def edge_of(lat, p):
    if p[0] < 0:
        return "left"
    if p[0] > lat.W:
        return "right"
    if p[1] < 0:
        return "top"
    return "bottom"


def start_view(W, H, base):
    vx = min(max(base[0] - VIEW_W // 2, 0), W - VIEW_W)
    vy = min(max(base[1] - (HUD_TOP + (VIEW_H - HUD_BOTTOM)) // 2, 0), H - VIEW_H)
    return (int(vx), int(vy))


# ---- writing -------------------------------------------------------------------------------------------
SET_NAMES = {"g1": "green land", "g2": "arid land", "g3": "highland"}


def fmt_num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def write_all(paths, rooms):
    speeds = room_speeds()
    rpaths = room_paths()
    os.makedirs(MAPS, exist_ok=True)
    with open(os.path.join(MAPS, "paths.txt"), "w") as f:
        f.write("# Enemy paths in room pixels, from the entry (at or beyond a room edge) to the base's centre.\n")
        f.write("# Axis-aligned; corners are rounded when the room is built. Written by tools/design_maps.py.\n")
        f.write("# path N: X,Y X,Y ...\n\n")
        for n in sorted(paths):
            pts = paths[n]
            users = [r for r, nums in sorted(rpaths.items()) if n in nums]
            if n == 0:
                note = "training camp (room 8)"
            else:
                note = "room%s %s" % ("s" if len(users) > 1 else "", ", ".join(str(r) for r in users))
            f.write("# %s: %d px, %d bends\n" % (note, round(walk_length(pts)), bends(pts)))
            f.write("path %d: %s\n" % (n, " ".join("%d,%d" % p for p in pts)))
    for room, r in sorted(rooms.items()):
        W, H = r["size"]
        name = ("Rm_Sonsuzluk_%d" % (room - 64)) if room >= 65 else ("Rm_Harita_%d" % (room - 16))
        levels = ", ".join(l for l, _s in speeds[room])
        with open(os.path.join(MAPS, room_file(room)), "w") as f:
            f.write("# %s (room %d), %s: %s\n" % (name, room, SET_NAMES[r["set"]], levels))
            f.write("# Written by tools/design_maps.py; roads are laid along the paths when the room is built.\n")
            f.write("room %d %d\n" % (W, H))
            f.write("set %s\n" % r["set"])
            f.write("paths %s\n" % " ".join(str(n) for n in rpaths[room]))
            f.write("base %d %d\n" % r["base"])
            f.write("view %d %d\n" % r["view"])
            for kind, x, y, sx, sy in r["pieces"]:
                if sx == 1 and sy == 1:
                    f.write("place %s %d %d\n" % (kind, x, y))
                else:
                    f.write("place %s %d %d %s %s 0\n" % (kind, x, y, fmt_num(sx), fmt_num(sy)))


# ---- reading and checking ------------------------------------------------------------------------------
def read_paths():
    paths = {}
    with open(os.path.join(MAPS, "paths.txt")) as f:
        for no, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            head, rest = line.split(":", 1)
            n = int(head.split()[1])
            if n in paths:
                raise SystemExit("paths.txt:%d: path %d twice" % (no, n))
            paths[n] = [tuple(int(v) for v in p.split(",")) for p in rest.split()]
    return paths


def read_room(room):
    r = dict(pieces=[])
    name = room_file(room)
    with open(os.path.join(MAPS, name)) as f:
        for no, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            w = line.split()
            if w[0] == "place":
                sx, sy = (float(w[4]), float(w[5])) if len(w) > 4 else (1.0, 1.0)
                r["pieces"].append((w[1], int(w[2]), int(w[3]), sx, sy))
            elif w[0] in r:
                raise SystemExit("%s:%d: %s twice" % (name, no, w[0]))
            elif w[0] == "room":
                r["size"] = (int(w[1]), int(w[2]))
            elif w[0] == "set":
                r["set"] = w[1]
            elif w[0] == "paths":
                r["paths"] = [int(v) for v in w[1:]]
            elif w[0] == "base":
                r["base"] = (int(w[1]), int(w[2]))
            elif w[0] == "view":
                r["view"] = (int(w[1]), int(w[2]))
            else:
                raise SystemExit("%s:%d: unknown directive %s" % (name, no, w[0]))
    return r


def all_rooms():
    return sorted(room_paths())


class Report:
    def __init__(self):
        self.errors = []
        self.notes = []

    def err(self, where, msg):
        self.errors.append("%s: %s" % (where, msg))


def check_path_shape(rep, n, pts):
    where = "path %d" % n
    if len(pts) < 2:
        rep.err(where, "fewer than two points")
        return
    for a, b in zip(pts, pts[1:]):
        if a == b:
            rep.err(where, "zero-length segment at %s" % (a,))
        if a[0] != b[0] and a[1] != b[1]:
            rep.err(where, "diagonal segment %s -> %s" % (a, b))
    for a, b, c in zip(pts, pts[1:], pts[2:]):
        d1, d2 = direction(a, b), direction(b, c)
        if d1 == (-d2[0], -d2[1]):
            rep.err(where, "reverses at %s" % (b,))


def segments_of(paths):
    """Unique road segments of a room, cut at every point of its paths so shared stretches match."""
    cuts = set(p for pts in paths for p in pts)
    segs = {}
    for pi, pts in enumerate(paths):
        for a, b in zip(pts, pts[1:]):
            inner = sorted([c for c in cuts if on_segment(c, (a, b))] + [a, b])
            inner = sorted(set(inner))
            for p, q in zip(inner, inner[1:]):
                segs.setdefault((p, q), set()).add(pi)
    return segs


def seg_dist(s, t):
    return gap((min(s[0][0], s[1][0]), min(s[0][1], s[1][1]), max(s[0][0], s[1][0]), max(s[0][1], s[1][1])),
               (min(t[0][0], t[1][0]), min(t[0][1], t[1][1]), max(t[0][0], t[1][0]), max(t[0][1], t[1][1])))


def on_segment(p, s):
    (x0, y0), (x1, y1) = s
    return min(x0, x1) <= p[0] <= max(x0, x1) and min(y0, y1) <= p[1] <= max(y0, y1)


def check_room_roads(rep, room, r, paths):
    where = "room %d" % room
    W, H = r["size"]
    plist = [paths[n] for n in r["paths"]]
    for n, pts in zip(r["paths"], plist):
        e = pts[0]
        if not (e[0] <= 0 or e[0] >= W or e[1] <= 0 or e[1] >= H):
            rep.err(where, "path %d starts inside the room at %s" % (n, e))
        if pts[-1] != r["base"]:
            rep.err(where, "path %d ends at %s, not on the base %s" % (n, pts[-1], r["base"]))
        for p in pts[1:]:
            if not (HALF <= p[0] <= W - HALF and HALF <= p[1] <= H - HALF):
                rep.err(where, "path %d leaves the room at %s" % (n, p))
    edges = [edge_name(W, H, pts[0]) for pts in plist]
    if len(set(edges)) != len(edges):
        rep.err(where, "paths enter by the same edge (%s)" % ", ".join(edges))
    if len(plist) > 1:
        for n, pts in zip(r["paths"][1:], plist[1:]):
            shared = shared_tail(plist[0], pts)
            if shared < 500:
                rep.err(where, "path %d shares only %d px with path %d before the base" % (n, shared, r["paths"][0]))
    segs = list(segments_of(plist))
    for i in range(len(segs)):
        for j in range(i + 1, len(segs)):
            s, t = segs[i], segs[j]
            touching = any(on_segment(p, t) for p in s) or any(on_segment(p, s) for p in t)
            if touching:
                if collinear_overlap(s, t):
                    rep.err(where, "road segments %s and %s overlap" % (s, t))
                continue
            d = seg_dist(s, t)
            if d < 300:
                rep.err(where, "road segments %s and %s only %d px apart" % (s, t, d))
    # crossings: a road may only meet another at a shared point (a join)
    for i in range(len(segs)):
        for j in range(i + 1, len(segs)):
            s, t = segs[i], segs[j]
            if crosses(s, t):
                rep.err(where, "roads cross at %s / %s" % (s, t))


def collinear_overlap(s, t):
    if s[0][0] == s[1][0] == t[0][0] == t[1][0]:
        lo, hi = max(min(s[0][1], s[1][1]), min(t[0][1], t[1][1])), min(max(s[0][1], s[1][1]), max(t[0][1], t[1][1]))
        return hi > lo
    if s[0][1] == s[1][1] == t[0][1] == t[1][1]:
        lo, hi = max(min(s[0][0], s[1][0]), min(t[0][0], t[1][0])), min(max(s[0][0], s[1][0]), max(t[0][0], t[1][0]))
        return hi > lo
    return False


def crosses(s, t):
    sv, tv = s[0][0] == s[1][0], t[0][0] == t[1][0]
    if sv == tv:
        return False
    v, h = (s, t) if sv else (t, s)
    x = v[0][0]
    y = h[0][1]
    inside_h = min(h[0][0], h[1][0]) < x < max(h[0][0], h[1][0])
    inside_v = min(v[0][1], v[1][1]) < y < max(v[0][1], v[1][1])
    return inside_h and inside_v


def shared_tail(a, b):
    """Length that two paths share at their ends (both end on the base)."""
    total = 0
    ea = expand_points(a)
    eb = expand_points(b)
    i, j = len(ea) - 1, len(eb) - 1
    while i > 0 and j > 0 and ea[i] == eb[j] and ea[i - 1] == eb[j - 1]:
        total += abs(ea[i][0] - ea[i - 1][0]) + abs(ea[i][1] - ea[i - 1][1])
        i -= 1
        j -= 1
    return total


def expand_points(pts):
    """Polyline cut into 20 px steps, so that shared stretches compare point by point."""
    out = [pts[0]]
    for a, b in zip(pts, pts[1:]):
        d = direction(a, b)
        c = a
        L = abs(a[0] - b[0]) + abs(a[1] - b[1])
        step = 20
        k = 0
        while k + step <= L:
            k += step
            c = (a[0] + d[0] * k, a[1] + d[1] * k)
            out.append(c)
        if out[-1] != b:
            out.append(b)
    return out


def edge_name(W, H, p):
    if p[0] <= 0:
        return "left"
    if p[0] >= W:
        return "right"
    if p[1] <= 0:
        return "top"
    return "bottom"


def check_room_view(rep, room, r):
    where = "room %d" % room
    W, H = r["size"]
    vx, vy = r["view"]
    if not (0 <= vx <= W - VIEW_W and 0 <= vy <= H - VIEW_H):
        rep.err(where, "view %s outside the room" % (r["view"],))
    bx, by = r["base"]
    b = box(bx - vx, by - vy, BASE_BOX, BASE_BOX)
    if b[0] < 0 or b[2] > VIEW_W or b[1] < HUD_TOP or b[3] > VIEW_H - HUD_BOTTOM:
        rep.err(where, "base not clear of the HUD in the starting view (box %s in view)" % (b,))
    if not (1920 <= W <= 2880 and 1080 <= H <= 1620):
        rep.err(where, "room size %dx%d out of 1920x1080 .. 2880x1620" % (W, H))


def check_room_pieces(rep, room, r, paths, sprites):
    where = "room %d" % room
    W, H = r["size"]
    roads = road_rects([paths[n] for n in r["paths"]])
    base = box(r["base"][0], r["base"][1], BASE_BOX, BASE_BOX)
    kinds = allowed_kinds(r["set"])
    masks = []
    trees = 0
    for kind, x, y, sx, sy in r["pieces"]:
        if kind not in kinds:
            rep.err(where, "%s does not belong to set %s" % (kind, r["set"]))
            continue
        spr, msk = piece_boxes(sprites, kind, x, y, sx, sy)
        rg = min(gap(spr, q) for q in roads)
        if rg < 0:
            rep.err(where, "%s at %d,%d lies on a road" % (kind, x, y))
        if gap(spr, base) < 0:
            rep.err(where, "%s at %d,%d covers the base" % (kind, x, y))
        if not within_room(spr, W, H, FIGURE_OUT if "orman" in kind else 0.0):
            rep.err(where, "%s at %d,%d sticks out of the room" % (kind, x, y))
        for m in masks:
            if gap(msk, m) < -10:
                rep.err(where, "%s at %d,%d overlaps another piece" % (kind, x, y))
        masks.append(msk)
        if is_tree(kind):
            trees += 1
            d = min(point_box_dist(x, y, q) for q in roads)
            if not 75 <= d <= 160:
                rep.err(where, "tree at %d,%d is %d px from the road (75..160 wanted)" % (x, y, d))
        elif rg < 100:
            rep.err(where, "%s at %d,%d leaves only %d px to the road" % (kind, x, y, rg))
    if r["set"] == "g2" and trees:
        rep.err(where, "trees on arid land")
    if trees and not 3 <= trees <= 6:
        rep.err(where, "%d trees (3 to 6 wanted)" % trees)
    if len(r["pieces"]) - trees < 3:
        rep.err(where, "only %d terrain pieces" % (len(r["pieces"]) - trees))
    return trees


def free_ground(r, paths, sprites, n):
    """Share of the samples of a path with a free 90 x 90 building spot on its left and on its right.

    Every 50 px of the path inside the room (but for its first 150 px and its last 250 px), a spot
    whose near edge lies 75 to 160 px from the path, beside the sample or 60 px before or after it,
    touching no road, the base picture, a piece or a tree (pieces by the boxes of their masks).
    """
    W, H = r["size"]
    blocks = road_rects([paths[k] for k in r["paths"]])
    blocks.append(box(r["base"][0], r["base"][1], BASE_BOX - 20, BASE_BOX - 20))
    blocks += [piece_boxes(sprites, k, x, y, sx, sy)[1] for k, x, y, sx, sy in r["pieces"]]
    pts = paths[n]
    L = polyline_length(pts)
    ok = [0, 0]
    total = 0
    at = 150.0
    while at < L - 250:
        px, py, nx, ny = point_at(pts, at)
        tx, ty = ny, -nx
        if 0 <= px <= W and 0 <= py <= H:
            total += 1
            for si, side in enumerate((1, -1)):
                found = False
                for g in range(75, 161, 17):
                    off = g + UNIT / 2
                    for along in (0, -60, 60):
                        u = box(px + nx * side * off + tx * along, py + ny * side * off + ty * along, UNIT, UNIT)
                        if u[0] < 0 or u[1] < 0 or u[2] > W or u[3] > H:
                            continue
                        if all(gap(u, q) > 0 for q in blocks):
                            found = True
                            break
                    if found:
                        break
                ok[si] += found
        at += 50
    if total == 0:
        return 1.0, 1.0
    return ok[0] / total, ok[1] / total


def check_all(verbose=True):
    rep = Report()
    paths = read_paths()
    sprites = read_sprites()
    rpaths = room_paths()
    speeds = room_speeds()
    for n in range(64):
        if n not in paths:
            rep.err("paths.txt", "path %d missing" % n)
    for n, pts in paths.items():
        check_path_shape(rep, n, pts)
    routes = {}
    for n, pts in sorted(paths.items()):
        if tuple(pts) in routes:
            rep.err("path %d" % n, "the same route as path %d" % routes[tuple(pts)])
        routes.setdefault(tuple(pts), n)
    # training path
    t = paths.get(0)
    if t:
        zx0, zy0, zx1, zy1 = TRAINING_ZONE
        near = min(seg_point_gap(a, b, (zx0, zy0, zx1, zy1)) for a, b in zip(t, t[1:]))
        if near > 80:
            rep.err("path 0", "passes %d px from the placement zone" % near)
        for p in t[1:]:
            if not (0 <= p[0] <= VIEW_W and 0 <= p[1] <= VIEW_H):
                rep.err("path 0", "leaves the view at %s" % (p,))
        e = t[-1]
        if not (HUD_TOP + 60 <= e[1] <= VIEW_H - HUD_BOTTOM - 60 and e[0] >= 1400):
            rep.err("path 0", "does not end near the right edge clear of the HUD")
    rows = []
    tree_rooms = {"g1": [0, 0], "g3": [0, 0]}
    for room in all_rooms():
        try:
            r = read_room(room)
        except FileNotFoundError:
            rep.err("room %d" % room, "no file %s" % room_file(room))
            continue
        for key in ("size", "set", "paths", "base", "view"):
            if key not in r:
                rep.err("room %d" % room, "no %s line" % key)
        if len(r) < 6:
            continue
        if r["paths"] != rpaths[room]:
            rep.err("room %d" % room, "paths %s, the table says %s" % (r["paths"], rpaths[room]))
        if any(n not in paths for n in r["paths"]):
            continue
        check_room_roads(rep, room, r, paths)
        check_room_view(rep, room, r)
        trees = check_room_pieces(rep, room, r, paths, sprites)
        if r["set"] in tree_rooms:
            tree_rooms[r["set"]][0] += 1
            tree_rooms[r["set"]][1] += 1 if trees else 0
        for n in r["paths"]:
            hidden = hidden_under_hud(paths[n], r["size"][0], r["size"][1], hud_of(room))
            if hidden:
                rep.err("room %d" % room, "path %d stays under the HUD at %d points from %d,%d" % (
                    n, len(hidden), hidden[0][0], hidden[0][1]))
            a, b = free_ground(r, paths, sprites, n)
            if min(a, b) < 0.7:
                rep.err("room %d" % room, "path %d has free ground on only %d%% / %d%% of its sides" % (n, a * 100, b * 100))
            for label, v in speeds[room]:
                pts = paths[n]
                f = walk_length(pts) / v
                rows.append((room, n, label, v, f, bends(pts), a, b))
                if not MIN_FRAMES <= f <= MAX_FRAMES:
                    rep.err("room %d" % room, "path %d takes %d frames at %s (speed %.3f)" % (n, f, label, v))
    g13 = [tree_rooms["g1"][0] + tree_rooms["g3"][0], tree_rooms["g1"][1] + tree_rooms["g3"][1]]
    if not 0.25 <= g13[1] / max(g13[0], 1) <= 0.42:
        rep.err("trees", "%d of %d green and highland maps have trees" % (g13[1], g13[0]))
    if verbose:
        for room, n, label, v, f, b, fa, fb in rows:
            print("room %2d path %2d %-8s speed %.3f  %4d frames  %2d bends  free %3d%% %3d%%" % (
                room, n, label, v, f, b, fa * 100, fb * 100))
        print("trees on %d of %d green/highland maps" % (g13[1], g13[0]))
    for e in rep.errors:
        print("ERROR", e)
    print("%d errors" % len(rep.errors))
    return not rep.errors


def seg_point_gap(a, b, rect):
    s = (min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1]))
    return max(gap(s, rect), 0)


# ---- previews ------------------------------------------------------------------------------------------
COLOURS = {
    "g1": dict(ground=(112, 150, 78), road=(170, 140, 96), base=(70, 80, 90), pool=(70, 130, 170),
               rock=(140, 136, 122), tree=(40, 90, 40), forest=(52, 104, 52)),
    "g2": dict(ground=(214, 186, 128), road=(96, 96, 100), base=(90, 80, 60), pool=(80, 160, 150),
               rock=(160, 120, 80), tree=(40, 90, 40), forest=(90, 120, 60)),
    "g3": dict(ground=(226, 232, 236), road=(128, 122, 118), base=(60, 70, 80), pool=(120, 160, 200),
               rock=(120, 124, 130), tree=(30, 70, 60), forest=(40, 84, 70)),
}


class Image:
    def __init__(self, w, h, c):
        self.w, self.h = w, h
        self.px = bytearray(bytes(c) * (w * h))

    def rect(self, x0, y0, x1, y1, c):
        x0, y0 = max(int(x0), 0), max(int(y0), 0)
        x1, y1 = min(int(x1), self.w), min(int(y1), self.h)
        if x1 <= x0:
            return
        row = bytes(c) * (x1 - x0)
        for y in range(y0, y1):
            i = (y * self.w + x0) * 3
            self.px[i:i + len(row)] = row

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0, x0 + t, y1, c)
        self.rect(x1 - t, y0, x1, y1, c)

    def ellipse(self, x0, y0, x1, y1, c):
        cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
        for y in range(max(int(y0), 0), min(int(y1) + 1, self.h)):
            t = (y + 0.5 - cy) / ry if ry else 0
            if abs(t) > 1:
                continue
            half = rx * math.sqrt(1 - t * t)
            self.rect(cx - half, y, cx + half, y + 1, c)

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            f.write(chunk(b"IEND", b""))


def preview(out_dir, scale=0.25, rooms=None, sheet=None):
    os.makedirs(out_dir, exist_ok=True)
    paths = read_paths()
    sprites = read_sprites()
    pictures = []
    for room in rooms or all_rooms():
        r = read_room(room)
        W, H = r["size"]
        col = COLOURS[r["set"]]
        img = Image(int(W * scale), int(H * scale), col["ground"])
        S = lambda v: v * scale  # noqa: E731
        for q in road_rects([paths[n] for n in r["paths"]]):
            img.rect(S(q[0]), S(q[1]), S(q[2]), S(q[3]), col["road"])
        for n in r["paths"]:
            pts = paths[n]
            for a, b in zip(pts, pts[1:]):
                img.rect(S(min(a[0], b[0])) - 1, S(min(a[1], b[1])) - 1, S(max(a[0], b[0])) + 1,
                         S(max(a[1], b[1])) + 1, tuple(max(c - 40, 0) for c in col["road"]))
        bx, by = r["base"]
        img.rect(S(bx - 120), S(by - 120), S(bx + 120), S(by + 120), col["base"])
        for kind, x, y, sx, sy in r["pieces"]:
            spr, msk = piece_boxes(sprites, kind, x, y, sx, sy)
            c = col["tree"] if is_tree(kind) else col["forest"] if "orman" in kind else \
                col["pool"] if "havuz" in kind else col["rock"]
            img.ellipse(S(msk[0]), S(msk[1]), S(msk[2]), S(msk[3]), c)
        vx, vy = r["view"]
        img.frame(S(vx), S(vy), S(vx + VIEW_W), S(vy + VIEW_H), (255, 255, 255), 2)
        img.frame(S(vx), S(vy + HUD_TOP), S(vx + VIEW_W), S(vy + VIEW_H - HUD_BOTTOM), (255, 230, 0), 1)
        if sheet:
            pictures.append(img)
        else:
            img.save(os.path.join(out_dir, "room_%02d.png" % room))
    if sheet:
        cols = 4
        cw = max(p.w for p in pictures) + 8
        ch = max(p.h for p in pictures) + 8
        rows = (len(pictures) + cols - 1) // cols
        out = Image(cw * cols, ch * rows, (30, 30, 30))
        for k, p in enumerate(pictures):
            ox, oy = (k % cols) * cw, (k // cols) * ch
            for y in range(p.h):
                i = ((oy + y) * out.w + ox) * 3
                out.px[i:i + p.w * 3] = p.px[y * p.w * 3:(y + 1) * p.w * 3]
        out.save(os.path.join(out_dir, sheet))


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    if argv[1] == "generate":
        paths, rooms = design()
        write_all(paths, rooms)
        return 0 if check_all(verbose=False) else 1
    if argv[1] == "check":
        return 0 if check_all() else 1
    if argv[1] == "preview" and len(argv) > 2:
        preview(argv[2])
        return 0
    if argv[1] == "sheet" and len(argv) > 3:
        # design_maps.py sheet DIR FIRST-LAST: the rooms side by side, four a row, at an eighth of their size
        lo, hi = (int(v) for v in argv[3].split("-"))
        preview(argv[2], 0.125, [r for r in all_rooms() if lo <= r <= hi], "sheet_%d_%d.png" % (lo, hi))
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
