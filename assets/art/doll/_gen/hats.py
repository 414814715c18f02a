#!/usr/bin/env python3
"""Hats that sit on the head: the brim low on the crown of the head, wider than any hair, the crown
covering the hair above it."""
import math, os, sys
from svglib import *

OUT = os.path.join(os.path.dirname(__file__), '..', 'hat')


def hat_01():
    """The royal crown: a tall gold crown set on top of the head, five points tipped with pearls, a
    row of gems, a velvet cushion inside and sparkles; a reward, so the richest of the hats."""
    d = Doc('h1')
    gold, gold_sh, gold_ln = '#FCD56A', '#E8B23E', '#9C7424'
    # velvet inside the crown, seen between the points
    cel(d, smooth([(196, 118), (204, 64), (250, 40), (300, 34), (350, 40), (396, 64), (404, 118)], closed=True),
        '#E46FA1', outline='#944869', light=(-6, -6))
    # the crown: a band and five points
    top = [(182, 124), (180, 76), (206, 94), (226, 40), (256, 82), (300, 18), (344, 82), (374, 40), (394, 94),
           (420, 76), (418, 124)]
    body = poly(top + [(410, 140), (300, 150), (190, 140)])
    hl = [P('M 206,96 L 216,128 M 246,88 L 254,128 M 300,34 L 300,128', stroke='#FFFFFF', sw=5, op=0.45)]
    cel(d, body, gold, gold_sh, gold_ln, light=(-7, -5), highlight=hl)
    band = smooth([(184, 112), (300, 124), (416, 112), (414, 140), (300, 152), (186, 140)], closed=True)
    cel(d, band, '#FFE28A', gold_sh, gold_ln, light=(-4, -3))
    # gems on the band
    for x, c in [(214, '#9CCBF5'), (256, '#9FE3C9'), (300, '#E46FA1'), (344, '#9FE3C9'), (386, '#9CCBF5')]:
        y = 131 + (6 if x == 300 else 4) * (1 - abs(x - 300) / 120)
        if x == 300:
            gem = heart_d(x, y - 1, 24)
        else:
            gem = poly([(x, y - 9), (x + 8, y), (x, y + 9), (x - 8, y)])
        d.add(P(gem, c, darken(c, 0.4), 3))
        d.add(P(circle_d(x - 3, y - 3, 2.5), '#FFFFFF', op=0.9))
    # pearls on the points
    for x, y in [(180, 74), (226, 38), (300, 16), (374, 38), (420, 74)]:
        d.add(P(circle_d(x, y, 9), '#FFF8EC', '#B59A7A', 3))
        d.add(P(circle_d(x - 3, y - 3, 3), '#FFFFFF'))
    for x, y, r in [(150, 60, 10), (452, 100, 8), (330, 0 + 12, 0)]:
        if r:
            d.add(P(sparkle_d(x, y, r), '#FFF3B0', '#E8B23E', 1.5))
    d.body = ['<g transform="translate(0,-10) translate(0,140) scale(1,0.92) translate(0,-140)">'] + d.body + ['</g>']
    d.save(os.path.join(OUT, 'hat_01.svg'))


def hat_02():
    """Witch's hat: a wide brim low on the head, a tall crown that bends over at the tip, a star
    buckle on a gold band, a crescent moon charm and stars."""
    d = Doc('h2')
    vio, vio_sh, vio_ln = '#8E6CCF', '#7658B3', '#4F3A86'
    # the back half of the brim (behind the crown)
    brim = ellipse_d(300, 150, 262, 44)
    cel(d, brim, vio, vio_sh, vio_ln, light=(-8, -10),
        highlight=[P(ellipse_d(260, 136, 200, 18), '#FFFFFF', op=0.25)])
    crown = smooth([(136, 152), (168, 100), (214, 40), (270, 8), (330, 6), (392, 22), (446, 18), (470, 34),
                    (450, 44), (412, 50), (392, 80), (420, 130), (460, 156), (300, 170)], closed=True)
    cel(d, crown, '#9B7BDA', vio_sh, vio_ln, light=(-10, -6),
        highlight=[P('M 220,60 Q 200,96 186,138', stroke='#FFFFFF', sw=10, op=0.35)],
        inside=[P(smooth([(150, 150), (300, 166), (450, 150)]), stroke=vio_sh, sw=12, op=0.6)])
    band = smooth([(148, 122), (300, 138), (438, 118), (448, 148), (300, 166), (142, 150)], closed=True)
    cel(d, band, '#FCE38A', '#E8C35A', '#9C7D2A', light=(-4, -4))
    d.add(P(star_d(300, 150, 19, 0.45), '#FFFFFF', '#9C7D2A', 3))
    d.add(P(star_d(300, 150, 8, 0.45), '#FCE38A'))
    # a crescent moon charm hanging from the bent tip, and stars
    moon = 'M 468,40 A 16 16 0 1 0 486,70 A 12 12 0 1 1 468,40 Z'
    d.add(P('M 466,34 L 472,44', stroke='#9C7D2A', sw=2.5))
    d.add(P(moon, '#FCE38A', '#9C7D2A', 3))
    for x, y, r in [(236, 92, 9), (360, 70, 7), (196, 126, 0), (392, 104, 6)]:
        if r:
            d.add(P(star_d(x, y, r, 0.45), '#FFF3B0', op=0.95))
    d.body = ['<g transform="translate(0,-12) translate(0,150) scale(1,0.9) translate(0,-150)">'] + d.body + ['</g>']
    d.save(os.path.join(OUT, 'hat_02.svg'))


def hat_03():
    """Straw sun hat: a broad woven brim low on the head, a round crown over the hair, a sky ribbon
    with a bow and a posy of daisies."""
    d = Doc('h3')
    straw, straw_sh, straw_ln = '#F6D58A', '#E2B962', '#A07E3A'
    brim = ellipse_d(300, 142, 270, 48)
    weave = [P(ellipse_d(300, 142, r, r * 48 / 270), stroke=straw_sh, sw=2.5, op=0.8) for r in (250, 226, 202)]
    cel(d, brim, straw, straw_sh, straw_ln, light=(-8, -10), inside=weave,
        highlight=[P(ellipse_d(250, 124, 190, 16), '#FFFFFF', op=0.3)])
    crown = smooth([(150, 146), (152, 96), (190, 52), (250, 30), (300, 26), (350, 30), (410, 52), (448, 96),
                    (450, 146), (300, 160)], closed=True)
    rows = [P(smooth([(150 + k, 60 + k * 0.9), (300, 34 + k * 1.1), (450 - k, 60 + k * 0.9)]), stroke=straw_sh, sw=2.5,
              op=0.7) for k in (16, 40, 64)]
    cel(d, crown, straw, straw_sh, straw_ln, light=(-10, -8), inside=rows,
        highlight=[P(ellipse_d(226, 66, 44, 18), '#FFFFFF', op=0.4)])
    band = smooth([(150, 116), (300, 130), (450, 116), (451, 146), (300, 160), (149, 146)], closed=True)
    cel(d, band, '#9CCBF5', '#7FB0E0', '#56799A', light=(-3, -3))
    # the bow at the side
    for side in (-1, 1):
        loop = smooth([(402, 134), (402 + side * 26, 112), (402 + side * 40, 122), (402 + side * 34, 146),
                       (402 + side * 14, 146)], closed=True)
        d.add(P(loop, '#9CCBF5', '#56799A', 3))
    for tail in ['M 398,140 Q 392,166 380,186 L 394,182 L 400,196 Q 406,168 404,140 Z',
                 'M 406,140 Q 418,164 430,180 L 416,180 L 414,194 Q 404,168 402,140 Z']:
        d.add(P(tail, '#9CCBF5', '#56799A', 3))
    d.add(P(ellipse_d(402, 136, 9, 11), '#B7D8F8', '#56799A', 3))
    # daisies on the band
    for cx, cy, s in [(196, 128, 1.0), (226, 136, 0.8), (176, 140, 0.7)]:
        for k in range(6):
            a = math.radians(k * 60)
            d.add(P(ellipse_d(cx + 9 * s * math.cos(a), cy + 9 * s * math.sin(a), 6 * s, 6 * s), '#FFFFFF', '#B0A68E', 2))
        d.add(P(circle_d(cx, cy, 5 * s), '#FCE38A', '#B59A45', 2))
    d.body = ['<g transform="translate(0,-18)">'] + d.body + ['</g>']
    d.save(os.path.join(OUT, 'hat_03.svg'))


ALL = {k: v for k, v in globals().items() if k.startswith('hat_')}

if __name__ == '__main__':
    for n in (sys.argv[1:] or sorted(ALL)):
        ALL[n if n.startswith('hat_') else 'hat_' + n]()
