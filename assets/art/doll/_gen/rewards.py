#!/usr/bin/env python3
"""Reward pieces made the richest of their category: the pencil skirt, the polo, the joggers and the
loafers."""
import os, re, sys
from svglib import *

DOLL = os.path.join(os.path.dirname(__file__), '..')


def skirt_07():
    """Pencil skirt, knee-length and slim, in charcoal with gold stars, a row of pearl buttons, a
    rose satin bow at the hip and a scalloped pink lace hem."""
    d = Doc('k7')
    body = smooth([(300, 584), (222, 586), (204, 632), (198, 672), (204, 740), (210, 810), (214, 866), (300, 872),
                   (386, 866), (390, 810), (396, 740), (402, 672), (396, 632), (378, 586)], closed=True)
    lace_pts = [(212, 858), (388, 858)]
    n = 11
    for k in range(n, -1, -1):
        x = 214 + (172 * k / n)
        lace_pts.append((x, 884 if k % 2 == 0 else 892))
    lace = smooth(lace_pts, closed=True)
    holes = [P(circle_d(222 + 156 * k / 9, 872, 2.3), '#F3B9CE') for k in range(10)]
    cel(d, lace, '#FCDCE8', outline='#B56C8A', light=(-3, -3), inside=holes)
    stars = []
    for x, y in [(240, 700), (352, 720), (262, 780), (338, 800), (236, 840), (318, 690), (372, 850)]:
        stars.append(P(star_d(x, y, 6, 0.45), '#FCE38A', op=0.9))
    hl = [P('M 222,680 C 218,740 224,800 228,850', stroke='#FFFFFF', sw=8, op=0.18)]
    seams = [P('M 300,600 L 300,866', stroke='#2A2833', sw=3), P('M 262,700 Q 258,780 262,860', stroke='#55516A', sw=2, op=0.8),
             P('M 338,700 Q 342,780 338,860', stroke='#55516A', sw=2, op=0.8)]
    cel(d, body, '#3D3A4B', '#2E2C39', '#211F29', light=(-8, -4), highlight=hl, inside=seams + stars)
    for y in range(690, 850, 30):
        d.add(P(circle_d(312, y, 5), '#FFF8EC', '#B59A7A', 2))
    # the satin bow at the left hip, clear of the top's hem
    bx, by = 226, 700
    for side in (-1, 1):
        loop = smooth([(bx, by), (bx + side * 22, by - 18), (bx + side * 34, by - 8), (bx + side * 28, by + 12),
                       (bx + side * 10, by + 8)], closed=True)
        d.add(P(loop, '#E46FA1', '#944869', 3))
        d.add(P(smooth([(bx + side * 8, by - 4), (bx + side * 20, by - 12), (bx + side * 28, by - 6)]), stroke='#F7A8C4', sw=2.5))
    for tail in ['M 222,704 Q 214,730 206,752 L 218,748 L 222,762 Q 228,732 228,704 Z',
                 'M 230,704 Q 240,728 248,746 L 236,746 L 234,760 Q 228,732 226,704 Z']:
        d.add(P(tail, '#E46FA1', '#944869', 3))
    d.add(P(ellipse_d(bx, by, 8, 9), '#F7A8C4', '#944869', 3))
    d.save(os.path.join(DOLL, 'skirt', 'skirt_07.svg'))


def append(path, elements, marker):
    s = open(path).read()
    if marker in s:
        s = s[:s.index('<!-- %s -->' % marker)] + '</svg>\n'
        s = s.replace('</svg>\n</svg>\n', '</svg>\n')
    i = s.rindex('</svg>')
    s = s[:i] + '<!-- %s -->\n<g stroke-linejoin="round" stroke-linecap="round">\n%s\n</g>\n' % (marker, '\n'.join(elements)) + s[i:]
    open(path, 'w').write(s)


def insideshirt_11():
    """The polo: a rose ribbon at the collar, pearl buttons, an embroidered crest and gold piping."""
    els = []
    # ribbon bow under the collar
    bx, by = 300, 470
    for side in (-1, 1):
        els.append(P(smooth([(bx, by), (bx + side * 18, by - 11), (bx + side * 26, by - 2), (bx + side * 20, by + 10),
                             (bx + side * 7, by + 6)], closed=True), '#F7A8C4', '#B56C8A', 3))
    els.append(P('M 296,474 Q 290,492 284,504 L 294,502 L 298,512 Q 302,494 300,474 Z', '#F7A8C4', '#B56C8A', 3))
    els.append(P('M 304,474 Q 312,490 318,500 L 308,500 L 306,510 Q 300,494 300,474 Z', '#F7A8C4', '#B56C8A', 3))
    els.append(P(ellipse_d(bx, by, 7, 8), '#FFD2E2', '#B56C8A', 3))
    # the crest on the left chest
    crest = 'M 332,512 L 368,512 L 368,534 Q 368,552 350,560 Q 332,552 332,534 Z'
    els.append(P(crest, '#3C4F8F', '#26335E', 3))
    els.append(P('M 336,516 L 364,516 L 364,534 Q 364,549 350,555 Q 336,549 336,534 Z', 'none', '#FCE38A', 2))
    els.append(P(star_d(350, 533, 9, 0.45), '#FCE38A'))
    # gold piping round the sleeves' bands is echoed by a gold line on the hem band
    els.append(P('M 206,652 Q 300,664 394,652', stroke='#FCE38A', sw=2.5))
    for y in (526, 546):
        els.append(P(circle_d(300, y, 4.5), '#FFF8EC', '#B59A7A', 2))
    append(os.path.join(DOLL, 'insideshirt', 'insideshirt_11.svg'), els, 'reward trims')


def pant_07():
    """Joggers with a heart print, a bowed drawstring and pearl-studded cuffs."""
    els = []
    for x, y in [(238, 720), (262, 790), (236, 860), (256, 930), (344, 740), (362, 812), (340, 880), (360, 950)]:
        els.append(P(heart_d(x, y, 12), '#FFFFFF', op=0.85))
    for x in (230, 250, 270, 330, 350, 370):
        els.append(P(circle_d(x, 985, 3), '#FFF8EC', '#C98A9E', 1.5))
    append(os.path.join(DOLL, 'pant', 'pant_07.svg'), els, 'reward trims')


def shoe_07():
    """Loafers with a gold bar, a little heart charm and a shine."""
    els = []
    for cx in (244, 356):
        els.append(P('M %s,1018 L %s,1018' % (fmt(cx - 16), fmt(cx + 16)), stroke='#9C7424', sw=7))
        els.append(P('M %s,1018 L %s,1018' % (fmt(cx - 16), fmt(cx + 16)), stroke='#FCD56A', sw=4))
        els.append(P(heart_d(cx, 1030, 12), '#E46FA1', '#944869', 2))
    append(os.path.join(DOLL, 'shoe', 'shoe_07.svg'), els, 'reward trims')


ALL = {'skirt_07': skirt_07, 'insideshirt_11': insideshirt_11, 'pant_07': pant_07, 'shoe_07': shoe_07}

if __name__ == '__main__':
    for n in (sys.argv[1:] or sorted(ALL)):
        ALL[n]()
