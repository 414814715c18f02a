#!/usr/bin/env python3
"""Skirts of different lengths, and hems that are not the one zigzag: the tutu redrawn in soft
scalloped tulle, the tartan skirt's hem smoothed, and some skirts lengthened."""
import math, os, re, sys
from svglib import *

DOLL = os.path.join(os.path.dirname(__file__), '..')


def scallops(x0, x1, y, n, depth, amp=0.0, phase=0.0):
    """Points along a scalloped hem from x1 back to x0 (for closing a shape drawn left to right)."""
    pts = []
    for k in range(n, -1, -1):
        x = x0 + (x1 - x0) * k / n
        yy = y + amp * math.sin(phase + k * 1.7)
        pts.append((x, yy + (depth if k % 2 == 0 else 0)))
    return pts


def scallop_hem(x_right, x_left, y, n, rise=6):
    """A hem of n round scallops from right to left (cusps at y, bellies hanging below), as path
    commands to append; the ends rise a little to follow the skirt's flare."""
    out = []
    w = (x_right - x_left) / n
    for k in range(n):
        xa = x_right - k * w
        xb = xa - w
        ya = y - rise * abs((xa - (x_right + x_left) / 2) / ((x_right - x_left) / 2)) ** 2
        yb = y - rise * abs((xb - (x_right + x_left) / 2) / ((x_right - x_left) / 2)) ** 2
        out.append('A %s %s 0 0 1 %s,%s' % (fmt(w / 2), fmt(w * 0.42), fmt(xb), fmt(yb)))
    return ' '.join(out)


def skirt_01():
    """Tutu: three layers of tulle with round scalloped hems, lilac under pink under blush, sprinkled
    with gold stars; a mini, over an opaque lining."""
    d = Doc('t1')
    d.add(P(smooth([(222, 588), (378, 588), (410, 650), (430, 740), (300, 752), (170, 740), (190, 650)], closed=True),
            '#E9D8FA'))
    layers = [('#C9A7F2', 152, 448, 742, 9), ('#F7A8C4', 162, 438, 728, 9), ('#FCDCE8', 176, 424, 712, 8)]
    for k, (col, x0, x1, y, n) in enumerate(layers):
        shape = ('M 222,588 Q 300,594 378,588 C %s,620 %s,680 %s,%s ' % (fmt(x1 - 50), fmt(x1 - 10), fmt(x1), fmt(y - 6)) +
                 scallop_hem(x1, x0, y, n) + ' C %s,680 %s,620 222,588 Z' % (fmt(x0 + 10), fmt(x0 + 50)))
        folds = [P('M %s,604 Q %s,%s %s,%s' % (fmt(x), fmt(x + (x - 300) * 0.1), fmt(y - 60), fmt(x + (x - 300) * 0.35),
                                                  fmt(y - 6)), stroke='#FFFFFF', sw=2.5, op=0.55)
                 for x in range(236, 372, 22)]
        cel(d, shape, col, outline=darken(col, 0.3), light=(-6, -5), inside=folds, shade_op=0.8)
    for x, y in [(226, 680), (270, 694), (322, 684), (366, 696), (246, 702), (300, 706), (388, 674)]:
        d.add(P(star_d(x, y, 5.5, 0.45), '#FCE38A', '#C9A447', 1.5))
    d.save(os.path.join(DOLL, 'skirt', 'skirt_01.svg'))


def smooth_tartan_hem():
    p = os.path.join(DOLL, 'skirt', 'skirt_05.svg')
    s = open(p).read()
    pat = re.compile(r'422,778 L 401\.7,791\.4 L [-0-9., L]*?L 198\.3,791\.4 L 178,781\.4')
    n = len(pat.findall(s))
    s = pat.sub('422,778 Q 300,804 178,781.4', s)
    open(p, 'w').write(s)
    return n


def stretch(name, new_hem, waist=592.0):
    """Lengthens a skirt: every point below the waist moves down in proportion (stroke widths and
    round dots keep their size; pattern tiles are untouched)."""
    p = os.path.join(DOLL, 'skirt', name + '.svg')
    s = open(p).read()
    if '<!-- lengthened -->' in s:
        return None
    ys = [float(v) for v in re.findall(r'[ ,]([0-9.]+)(?=[ "ZLCQA])', ' '.join(re.findall(r' d="([^"]*)"', s)))]
    old = max(y for y in ys if y < 1100)
    k = (new_hem - waist) / (old - waist)

    def f(x, y):
        return (x, waist + (y - waist) * k if y > waist else y)
    parts = re.split(r'(<pattern\b.*?</pattern>)', s, flags=re.S)
    for i, part in enumerate(parts):
        if part.startswith('<pattern'):
            continue
        part = re.sub(r'\sd="([^"]*)"', lambda m: ' d="%s"' % xform(m.group(1), f), part)
        part = re.sub(r'\bcy="([-0-9.]+)"', lambda m: 'cy="%.1f"' % f(0, float(m.group(1)))[1], part)
        parts[i] = part
    open(p, 'w').write(''.join(parts).replace('</svg>', '<!-- lengthened -->\n</svg>'))
    return old, k


if __name__ == '__main__':
    skirt_01()
    print('tartan hems smoothed:', smooth_tartan_hem())
    for name, hem in [('skirt_02', 852), ('skirt_04', 930), ('skirt_06', 880), ('skirt_09', 860)]:
        print(name, stretch(name, hem))
