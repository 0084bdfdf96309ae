#!/usr/bin/env python3
"""Draws the training camp's pictures into assets/sprites/ (their manifest is assets/sprites/training.txt).

    python3 tools/draw_training_art.py

- Sr_egitim_1: the stage box, a slate panel with a dark title band and a light face for the body.
- Sr_egitim_2: the box of stage 2, with a dark screen on the right for the deploy animation.
- Anim_konuslandirma_0..59: a finger takes a tank from its pad up into the marked zone and lets go.
- Sr_tutorialucgeni_dikey_0..19 / _yatay_0..19: the pointers (down and right), bobbing along their axis.
- Sr_Egitim_Dusman: the training enemy, a practice car with a target on its roof; points east.

Everything is plain shapes and user-space gradients, which the SVG rasterizer of the desktop draws
as meant (see docs/ART.md).
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), '..', 'assets', 'sprites')
OUTLINE = '#1b2421'
BEVEL = ['#eef3f1', '#dae2df', '#a9b8b4', '#697773', '#4f5c58', '#697773', '#a9b8b4', '#dae2df']


def fmt(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


def pts(points):
    return ' '.join('%s,%s' % (fmt(x), fmt(y)) for x, y in points)


def octagon(x1, y1, x2, y2, c):
    return [(x1 + c, y1), (x2 - c, y1), (x2, y1 + c), (x2, y2 - c), (x2 - c, y2), (x1 + c, y2), (x1, y2 - c),
            (x1, y1 + c)]


def linear(gid, y1, y2, stops, x1=0, x2=0):
    s = ''.join('<stop offset="%d%%" stop-color="%s" stop-opacity="1"/>' % (o, c) for o, c in stops)
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="userSpaceOnUse">%s'
            '</linearGradient>' % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))


def svg(w, h, comment, defs, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<!-- %s -->\n<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, comment, ''.join(defs), ''.join(body)))


def beveled_plate(x1, y1, x2, y2, c, b, face, shadow=6):
    """A chamfered plate with a light top-left and dark bottom-right bevel, a shadow and its face."""
    out = ['<polygon points="%s" fill="#000000" fill-opacity="0.35"/>'
           % pts(octagon(x1 + shadow, y1 + shadow, x2 + shadow, y2 + shadow, c))]
    outer = octagon(x1, y1, x2, y2, c)
    out.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
               % (pts(outer), OUTLINE, OUTLINE))
    ci = c - b * (math.sqrt(2) - 1)
    inner = octagon(x1 + b, y1 + b, x2 - b, y2 - b, max(ci, 1))
    order = [0, 1, 2, 3, 4, 5, 6, 7]  # edges: top, top-right, right, bottom-right, bottom, ...
    tones = [BEVEL[1], BEVEL[2], BEVEL[3], BEVEL[4], BEVEL[3], BEVEL[2], BEVEL[1], BEVEL[0]]
    for i in order:
        a, bb = outer[i], outer[(i + 1) % 8]
        ia, ib = inner[i], inner[(i + 1) % 8]
        out.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="0.6"/>'
                   % (pts([a, bb, ib, ia]), tones[i], tones[i]))
    out.append('<polygon points="%s" fill="%s"/>' % (pts(inner), face))
    return out


def well(x1, y1, x2, y2, c, fill, rim_dark='#121a18', rim_light='#7d8c88'):
    """A sunken well: dark upper-left rim, light lower-right rim."""
    out = ['<polygon points="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
           % (pts(octagon(x1, y1, x2, y2, c)), OUTLINE, OUTLINE)]
    out.append('<polygon points="%s" fill="%s"/>' % (pts(octagon(x1 + 3, y1 + 3, x2 - 3, y2 - 3, c - 1)), fill))
    out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2"/>'
               % (pts([(x1 + 3, y2 - c), (x1 + 3, y1 + c), (x1 + c, y1 + 3), (x2 - c, y1 + 3)]), rim_dark))
    out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2"/>'
               % (pts([(x2 - 3, y1 + c), (x2 - 3, y2 - c), (x2 - c, y2 - 3), (x1 + c, y2 - 3)]), rim_light))
    return out


def bolt(x, y, r=4):
    return ['<circle cx="%s" cy="%s" r="%s" fill="#000000" fill-opacity="0.35"/>' % (fmt(x + 1), fmt(y + 1), r),
            '<circle cx="%s" cy="%s" r="%s" fill="#8c9b97" stroke="%s" stroke-width="1.2"/>'
            % (fmt(x), fmt(y), r, OUTLINE),
            '<circle cx="%s" cy="%s" r="%s" fill="#e6eeeb" fill-opacity="0.8"/>'
            % (fmt(x - r * 0.3), fmt(y - r * 0.3), fmt(r * 0.4))]


def hazard(x1, y1, x2, y2, step=18):
    """Yellow and black training stripes in a box."""
    out = ['<rect x="%s" y="%s" width="%s" height="%s" fill="#e8c547" stroke="%s" stroke-width="2"/>'
           % (fmt(x1), fmt(y1), fmt(x2 - x1), fmt(y2 - y1), OUTLINE)]
    h = y2 - y1
    x = x1 - h
    while x < x2:
        quad = [(max(x, x1), y2 - (max(x, x1) - x)), (min(x + step / 2, x2), y2 - (min(x + step / 2, x2) - x)),
                (min(x + step / 2 + h, x2), y1 + (x + step / 2 + h - min(x + step / 2 + h, x2))),
                (min(x + h, x2), y1 + (x + h - min(x + h, x2)))]
        out.append('<polygon points="%s" fill="#23262a"/>' % pts(quad))
        x += step
    return out


# ---- the stage boxes ----

def box_one():
    w, h = 1460, 540
    defs = [linear('face', 8, h - 8, [(0, '#2e423c'), (35, '#24342f'), (100, '#14201d')]),
            linear('band', 16, 132, [(0, '#4a665e'), (50, '#34493f'), (100, '#263732')]),
            linear('paper', 150, h - 22, [(0, '#eef2ef'), (60, '#dfe7e3'), (100, '#cbd6d1')])]
    body = beveled_plate(6, 6, w - 12, h - 12, 26, 6, 'url(#face)')
    body += well(16, 18, w - 22, 136, 14, 'url(#band)', '#20302b', '#6b817a')
    body += hazard(w - 250, 56, w - 48, 98)
    body.append('<rect x="%d" y="56" width="%d" height="42" fill="none" stroke="%s" stroke-width="3"/>'
                % (w - 250, 202, OUTLINE))
    body += well(16, 146, w - 22, h - 22, 14, 'url(#paper)', '#8e9e98', '#f6f8f7')
    body.append('<line x1="40" y1="%d" x2="%d" y2="%d" stroke="#b9c7c1" stroke-width="2"/>' % (h - 40, w - 46, h - 40))
    for x, y in [(30, 30), (w - 36, 30), (30, h - 36), (w - 36, h - 36)]:
        body += bolt(x, y)
    return svg(w, h, 'Training camp box: a slate panel, its title band with training stripes and a light face '
               'for the dark body text', defs, body)


def box_two():
    w, h = 1130, 370
    defs = [linear('face', 8, h - 8, [(0, '#2e423c'), (35, '#24342f'), (100, '#14201d')]),
            linear('band', 14, 88, [(0, '#4a665e'), (50, '#34493f'), (100, '#263732')]),
            linear('paper', 96, h - 16, [(0, '#eef2ef'), (60, '#dfe7e3'), (100, '#cbd6d1')]),
            linear('screen', 14, h - 16, [(0, '#0c1513'), (100, '#1a2925')])]
    body = beveled_plate(6, 6, w - 12, h - 12, 22, 6, 'url(#face)')
    body += well(14, 14, 786, 88, 12, 'url(#band)', '#20302b', '#6b817a')
    body += well(14, 96, 786, h - 16, 12, 'url(#paper)', '#8e9e98', '#f6f8f7')
    body += well(796, 14, w - 16, h - 16, 14, 'url(#screen)')
    # A faint grid on the screen, as on a tactical display.
    for x in range(826, w - 30, 40):
        body.append('<line x1="%d" y1="24" x2="%d" y2="%d" stroke="#3f8f80" stroke-opacity="0.18" stroke-width="1"/>'
                    % (x, x, h - 26))
    for y in range(44, h - 26, 40):
        body.append('<line x1="806" y1="%d" x2="%d" y2="%d" stroke="#3f8f80" stroke-opacity="0.18" stroke-width="1"/>'
                    % (y, w - 26, y))
    for x, y in [(26, h - 28), (w - 28, 26), (w - 28, h - 28)]:
        body += bolt(x, y)
    return svg(w, h, 'Training camp box of stage 2: title band, light face for the body, and a screen on the right '
               'where the deploy animation plays', defs, body)


# ---- the deploy animation ----

FRAMES = 60
PAD = (100, 178)
ZONE = (28, 14, 172, 82)
TANK_ABOVE = 58
TANK_SCALE = 1.45


def ease(t):
    return t * t * (3 - 2 * t)


def mini_tank(x, y, alpha=1.0, scale=TANK_SCALE):
    """The tank from above, pointing up, about 30 px at scale 1."""
    s = scale
    g = '<g transform="translate(%s,%s) scale(%s)" opacity="%s">' % (fmt(x), fmt(y), fmt(s), fmt(alpha))
    g += '<rect x="-11" y="-13" width="26" height="30" rx="4" fill="#000000" fill-opacity="0.25"/>'
    g += '<rect x="-14" y="-14" width="6" height="28" rx="2" fill="#2a2f2a" stroke="%s" stroke-width="1.4"/>' % OUTLINE
    g += '<rect x="8" y="-14" width="6" height="28" rx="2" fill="#2a2f2a" stroke="%s" stroke-width="1.4"/>' % OUTLINE
    g += '<rect x="-9" y="-12" width="18" height="25" rx="3" fill="#6f7a3a" stroke="%s" stroke-width="1.6"/>' % OUTLINE
    g += '<rect x="-7" y="-10" width="6" height="20" rx="2" fill="#8d9a4c"/>'
    g += '<rect x="-1.6" y="-24" width="3.2" height="18" fill="#4f5828" stroke="%s" stroke-width="1.2"/>' % OUTLINE
    g += '<circle cx="0" cy="1" r="6.5" fill="#5d6731" stroke="%s" stroke-width="1.5"/>' % OUTLINE
    g += '<circle cx="-2" cy="-1" r="2" fill="#a6b35e" fill-opacity="0.8"/>'
    return g + '</g>'


def mini_pad(x, y):
    w, h, c = 50, 34, 11
    out = ['<polygon points="%s" fill="#000000" fill-opacity="0.35"/>' % pts(octagon(x - w + 3, y - h + 3, x + w + 3, y + h + 3, c))]
    out.append('<polygon points="%s" fill="#253631" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
               % (pts(octagon(x - w, y - h, x + w, y + h, c)), OUTLINE))
    out.append('<polyline points="%s" fill="none" stroke="#dae2df" stroke-width="2.5"/>'
               % pts([(x - w + 2, y + h - c), (x - w + 2, y - h + c), (x - w + c, y - h + 2), (x + w - c, y - h + 2)]))
    out.append('<polyline points="%s" fill="none" stroke="#4f5c58" stroke-width="2.5"/>'
               % pts([(x + w - 2, y - h + c), (x + w - 2, y + h - c), (x + w - c, y + h - 2), (x - w + c, y + h - 2)]))
    return out


def zone(highlight):
    x1, y1, x2, y2 = ZONE
    fill = '#7dffb0' if highlight > 0 else '#ffffff'
    alpha = 0.25 + 0.35 * highlight
    return ['<rect x="%d" y="%d" width="%d" height="%d" fill="%s" fill-opacity="%s"/>'
            % (x1, y1, x2 - x1, y2 - y1, fill, fmt(alpha)),
            '<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#ffffff" stroke-width="2.5" '
            'stroke-dasharray="9 6" stroke-opacity="0.9"/>' % (x1, y1, x2 - x1, y2 - y1)]


def touch_ring(x, y, alpha, pressed):
    r = 15 if pressed else 19
    return ['<circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="%s"/>'
            % (fmt(x), fmt(y), r, fmt(0.35 * alpha)),
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-width="3" stroke-opacity="%s"/>'
            % (fmt(x), fmt(y), r + 5, fmt(0.9 * alpha))]


def deploy_frame(i):
    w, h = 200, 220
    body = []
    zx = (ZONE[0] + ZONE[2]) / 2
    zy = (ZONE[1] + ZONE[3]) / 2
    # Phases: the finger comes (0-9), presses (10-14), drags (15-39), lets go (40-44), the unit stands (45-59).
    placed = i >= 40
    flash = max(0.0, 1 - (i - 40) / 8) if 40 <= i < 48 else 0
    body += zone(flash)
    body += mini_pad(*PAD)
    if not placed:
        body.append(mini_tank(PAD[0], PAD[1] + 2, 0.9 if i < 10 else 0.35, 1.1))
    if i < 10:
        a = i / 9
        body += touch_ring(PAD[0] + 34 * (1 - a), PAD[1] + 26 * (1 - a), a, False)
    elif i < 15:
        body += touch_ring(PAD[0], PAD[1], 1, True)
        body.append(mini_tank(PAD[0], PAD[1] - TANK_ABOVE * ease((i - 10) / 4)))
    elif i < 40:
        t = ease((i - 15) / 24)
        fx = PAD[0] + (zx - PAD[0]) * t + 14 * math.sin(t * math.pi)
        fy = PAD[1] + (zy + TANK_ABOVE - PAD[1]) * t
        body.append('<circle cx="%s" cy="%s" r="40" fill="#ffffff" fill-opacity="0.16" stroke="#ffffff" '
                    'stroke-opacity="0.35" stroke-width="1.5"/>' % (fmt(fx), fmt(fy - TANK_ABOVE)))
        body.append(mini_tank(fx, fy - TANK_ABOVE))
        body += touch_ring(fx, fy, 1, True)
    else:
        body.append(mini_tank(zx, zy))
        if i < 48:
            k = (i - 40) / 8
            body.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#c8ffd9" stroke-width="3" '
                        'stroke-opacity="%s"/>' % (fmt(zx), fmt(zy), fmt(24 + 34 * k), fmt(0.9 * (1 - k))))
            fade = 1 - (i - 40) / 8
            body += touch_ring(zx, zy + TANK_ABOVE, fade, False)
    return svg(w, h, 'Deploy animation, frame %d of %d: a finger drags a tank from its pad into the zone'
               % (i, FRAMES), [], body)


# ---- the pointers ----

POINTER_FRAMES = 20


def pointer(i, down):
    bob = 7 * (1 - math.cos(2 * math.pi * i / POINTER_FRAMES)) / 2
    if down:
        w, h = 80, 90
        tip = (40, 78 + bob - 7)
        shape = [(10, 18 + bob - 7), (70, 18 + bob - 7), (40, 78 + bob - 7)]
        notch = [(26, 18 + bob - 7), (54, 18 + bob - 7), (54, 0 + bob + 4), (26, 0 + bob + 4)]
        grad = linear('pg', 0, 90, [(0, '#fff2a8'), (55, '#ffc93c'), (100, '#e08a14')])
    else:
        w, h = 90, 80
        tip = (78 + bob - 7, 40)
        shape = [(18 + bob - 7, 10), (18 + bob - 7, 70), (78 + bob - 7, 40)]
        notch = [(18 + bob - 7, 26), (18 + bob - 7, 54), (0 + bob + 4, 54), (0 + bob + 4, 26)]
        grad = linear('pg', 0, 80, [(0, '#fff2a8'), (55, '#ffc93c'), (100, '#e08a14')])
    body = []
    shadow = lambda p: [(x + 3, y + 4) for x, y in p]
    body.append('<polygon points="%s" fill="#000000" fill-opacity="0.3"/>' % pts(shadow(shape)))
    body.append('<polygon points="%s" fill="#000000" fill-opacity="0.3"/>' % pts(shadow(notch)))
    body.append('<polygon points="%s" fill="url(#pg)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (pts(notch), OUTLINE))
    body.append('<polygon points="%s" fill="url(#pg)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (pts(shape), OUTLINE))
    # A light edge on the upper-left side.
    a, b = shape[0], shape[2] if down else shape[1]
    body.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffffff" stroke-opacity="0.7" stroke-width="2"/>'
                % (fmt(a[0] + (3 if down else 3)), fmt(a[1] + 3), fmt((a[0] + tip[0]) / 2), fmt((a[1] + tip[1]) / 2))
                if down else
                '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffffff" stroke-opacity="0.7" stroke-width="2"/>'
                % (fmt(a[0] + 3), fmt(a[1] + 4), fmt((a[0] + tip[0]) / 2), fmt((a[1] + tip[1]) / 2)))
    del b
    name = 'down' if down else 'right'
    return svg(w, h, 'Training pointer (%s), frame %d of %d: a yellow arrow bobbing towards what it shows'
               % (name, i, POINTER_FRAMES), [grad], body)


# ---- the training enemy ----

def enemy():
    defs = [linear('hull', 38, 62, [(0, '#f4f1e6'), (55, '#d9d2bd'), (100, '#a39a80')]),
            linear('stripe', 38, 62, [(0, '#ff9a4a'), (100, '#d0561c')])]
    b = []
    b.append('<rect x="22" y="37" width="54" height="32" rx="6" fill="#000000" fill-opacity="0.25"/>')
    for wx, wy in [(26, 33), (26, 60), (55, 33), (55, 60)]:
        b.append('<rect x="%d" y="%d" width="12" height="7" rx="2.4" fill="#1f2325" stroke="%s" stroke-width="1.6"/>'
                 % (wx, wy, OUTLINE))
    hull = [(20, 42), (24, 38), (63, 38), (72, 47), (72, 53), (63, 62), (24, 62), (20, 58)]
    b.append('<polygon points="%s" fill="url(#hull)" stroke="%s" stroke-width="2.6" stroke-linejoin="round"/>'
             % (pts(hull), OUTLINE))
    # Orange training bands fore and aft.
    b.append('<polygon points="56,38 63,38 72,47 72,53 63,62 56,62" fill="url(#stripe)" stroke="%s" '
             'stroke-width="1.2"/>' % OUTLINE)
    b.append('<rect x="21" y="39" width="7" height="22" fill="url(#stripe)" stroke="%s" stroke-width="1.2"/>'
             % OUTLINE)
    # The target on the roof.
    for r, c in [(11, '#f4f1e6'), (8.5, '#d23a2c'), (6, '#f4f1e6'), (3.4, '#d23a2c')]:
        b.append('<circle cx="42" cy="50" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                 % (fmt(r), c, OUTLINE, '1.6' if r == 11 else '0.6'))
    b.append('<circle cx="39.5" cy="47.5" r="2.2" fill="#ffffff" fill-opacity="0.6"/>')
    b.append('<rect x="68.5" y="42" width="3.2" height="4" rx="1" fill="#f3efc9" stroke="%s" stroke-width="1"/>'
             % OUTLINE)
    b.append('<rect x="68.5" y="54" width="3.2" height="4" rx="1" fill="#f3efc9" stroke="%s" stroke-width="1"/>'
             % OUTLINE)
    return svg(100, 100, 'Training enemy: a practice car in sand and orange with a target on its roof; points east',
               defs, b)


def write(name, text):
    with open(os.path.join(OUT, name + '.svg'), 'w') as f:
        f.write(text)


def main():
    write('Sr_egitim_1', box_one())
    write('Sr_egitim_2', box_two())
    for i in range(FRAMES):
        write('Anim_konuslandirma_%d' % i, deploy_frame(i))
    for i in range(POINTER_FRAMES):
        write('Sr_tutorialucgeni_dikey_%d' % i, pointer(i, True))
        write('Sr_tutorialucgeni_yatay_%d' % i, pointer(i, False))
    write('Sr_Egitim_Dusman', enemy())


if __name__ == '__main__':
    main()
