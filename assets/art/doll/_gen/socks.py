#!/usr/bin/env python3
"""Socks, facing front like the feet and shoes: each follows the leg and the foot a few units out,
from its own height down; patterns are clipped to it."""
import math, os, re, sys
from svglib import *

OUT = os.path.join(os.path.dirname(__file__), '..', 'sock')

# the left leg of the skin picture, from the outer thigh round the foot to the inner thigh
LEG = ('M 223,734 C 227,770 230,815 229,850 C 228,872 225,892 227,922 C 229,956 234,982 233,1004 '
       'C 220,1011 208,1020 210,1031 C 212,1042 240,1043 258,1042 C 272,1041 280,1036 280,1025 '
       'C 280,1015 277,1010 277,1002 C 278,970 284,940 283,910 C 282,885 280,868 281,850 '
       'C 282,810 284,770 287,735')


def _bez(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d for a, b, c, d in zip(p0, p1, p2, p3))


def leg_points(step=24):
    pts = []
    cur = None
    for c, n in parse(LEG):
        if c == 'M':
            cur = (n[0], n[1])
            pts.append(cur)
        elif c == 'C':
            p1, p2, p3 = (n[0], n[1]), (n[2], n[3]), (n[4], n[5])
            for k in range(1, step + 1):
                pts.append(_bez(cur, p1, p2, p3, k / step))
            cur = p3
    return pts


def offset(pts, d):
    """Each point moved d out from the leg (the leg's outline runs clockwise on screen here, so
    outward is to the left of the direction of travel)."""
    out = []
    n = len(pts)
    for i in range(n):
        a = pts[max(i - 1, 0)]
        b = pts[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1
        out.append((pts[i][0] + dy / L * d, pts[i][1] - dx / L * d))
    return out


def sock_shape(top, pad=3.0):
    """The sock outline from height `top` down, `pad` units out from the leg."""
    pts = offset(leg_points(), pad)
    # keep the part below `top`: find where the outer and inner sides cross it
    keep = [p for p in pts if p[1] >= top]
    # make the top edge a gentle curve
    first, last = keep[0], keep[-1]
    simplified = keep[::3]
    if simplified[-1] != last:
        simplified.append(last)
    top_mid = ((first[0] + last[0]) / 2, top + 3)
    return smooth(simplified, closed=False) + ' Q %s,%s %s,%s Z' % (fmt(top_mid[0]), fmt(top_mid[1] + 3), fmt(first[0]),
                                                                    fmt(first[1]))


def side_x(y, pad=4.0):
    """The sock's outer and inner x at height y."""
    if y > 996:
        o, i = side_x(996, pad)
        return o - 34, i + 10
    pts = offset(leg_points(), pad)
    xs = []
    for a, b in zip(pts, pts[1:]):
        if (a[1] - y) * (b[1] - y) <= 0 and a[1] != b[1] and a[1] < 1000 and b[1] < 1000:
            xs.append(a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]))
    return min(xs), max(xs)


def band(y0, y1, pad=4.5):
    """A band across the sock between two heights (a cuff), following its sides."""
    o0, i0 = side_x(y0, pad)
    o1, i1 = side_x(y1, pad)
    m0, m1 = (o0 + i0) / 2, (o1 + i1) / 2
    return 'M %s,%s Q %s,%s %s,%s L %s,%s Q %s,%s %s,%s Z' % tuple(fmt(v) for v in (
        o0, y0, m0, y0 + 5, i0, y0, i1, y1, m1, y1 + 5, o1, y1))


def save_pair(doc, name):
    """Mirror the left sock into the right one (clips too)."""
    import re
    left = list(doc.body)
    right = [re.sub(r' d="([^"]*)"', lambda m: ' d="%s"' % mirror(m.group(1)), e) for e in left]
    for defn in list(doc.defs):
        m = re.match(r'<clipPath id="([^"]+)">', defn)
        if m:
            cid = m.group(1)
            doc.defs.append(re.sub(r' d="([^"]*)"', lambda mm: ' d="%s"' % mirror(mm.group(1)),
                                   defn.replace('id="%s"' % cid, 'id="%sr"' % cid)))
            right = [e.replace('url(#%s)' % cid, 'url(#%sr)' % cid) for e in right]
    doc.body = left + right
    doc.save(os.path.join(OUT, name + '.svg'))


def toe_line(col):
    return P('M 216,1030 Q 244,1037 274,1030', stroke=col, sw=2.5, op=0.6)


def sock(doc, top, fill, line=None, pattern=(), cuff=None, cuff_fill=None, hl=True):
    line = line or darken(fill, 0.28)
    shape = sock_shape(top)
    inside = list(pattern)
    if hl:
        o, i = side_x(top + 30)
        inside.append(P('M %s,%s Q %s,%s %s,%s' % tuple(fmt(v) for v in (o + 10, top + 24, o + 12, (top + 990) / 2, o + 12, 990)),
                        stroke='#FFFFFF', sw=7, op=0.4))
    inside.append(toe_line(darken(fill, 0.2)))
    # a soft crease round the ankle and a little shade on the inner side: cloth, not a boot
    inside.append(P('M 236,1000 Q 256,1006 276,998', stroke=darken(fill, 0.12), sw=2.5, op=0.7))
    cid = cel(doc, shape, fill, outline=line, light=(-5, -2), inside=inside, sw=3.5)
    if cuff:
        y0, y1 = cuff
        cel(doc, band(y0, y1), cuff_fill or fill, outline=line, light=(-3, -3),
            inside=[P(band(y0 + 3, y1 - 3, 3), stroke=darken(cuff_fill or fill, 0.12), sw=1.5, op=0.8)])
    return cid


def ribs(y0, y1, col):
    out = []
    o, i = side_x(y0 + 2)
    x = o + 6
    while x < i - 3:
        out.append(P('M %s,%s L %s,%s' % (fmt(x), fmt(y0), fmt(x), fmt(y1)), stroke=col, sw=1.6, op=0.7))
        x += 7
    return out


def sock_00():
    """Frilly ankle socks: white, close round the foot, a small pink-edged frill just above the ankle."""
    d = Doc('s0')
    sock(d, 984, '#FFFFFF', '#B5B0BC', hl=False)
    o, i = side_x(986, 4)
    frill = []
    n = 8
    for k in range(n + 1):
        x = o - 3 + (i - o + 6) * k / n
        frill.append((x, 992 + (3 if k % 2 else 0)))
    ruff = smooth([(o - 3, 980), (i + 3, 980)] + list(reversed(frill)), closed=True)
    cel(d, ruff, '#FFFFFF', outline='#B5B0BC', light=(-2, -2), sw=3,
        inside=[P(smooth([(o - 2, 990), ((o + i) / 2, 994), (i + 2, 990)]), stroke='#F7A8C4', sw=2.5)])
    save_pair(d, 'sock_00')


def sock_01():
    """Pink and white striped knee socks with a pink cuff."""
    d = Doc('s1')
    stripes = [P(band(y, y + 12, 8), '#F7A8C4') for y in range(882, 1000, 24)]
    sock(d, 858, '#FFFFFF', '#B08C9A', stripes, cuff=(858, 876), cuff_fill='#E46FA1')
    save_pair(d, 'sock_01')


def sock_02():
    """Navy knee socks with a white line at the top and a small pink bow."""
    d = Doc('s2')
    sock(d, 850, '#3C4F8F', '#26335E', [P(band(872, 876, 8), '#FFFFFF')] + ribs(852, 870, '#2E3E74'),
         cuff=(850, 870), cuff_fill='#3C4F8F')
    o, i = side_x(866)
    bx = (o + i) / 2 + 10
    for side in (-1, 1):
        d.add(P(smooth([(bx, 866), (bx + side * 12, 858), (bx + side * 14, 872)], closed=True), '#E46FA1', '#944869', 2.5))
    d.add(P(circle_d(bx, 866, 3.5), '#F7A8C4', '#944869', 2))
    save_pair(d, 'sock_02')


def sock_03():
    """Mint crew socks dotted white, a ribbed teal cuff."""
    d = Doc('s3')
    dots = []
    for k, y in enumerate(range(970, 1040, 16)):
        o, i = side_x(min(y, 998))
        x = o + 9 + (8 if k % 2 else 0)
        while x < i - 5:
            dots.append(P(circle_d(x, y, 3.5), '#FFFFFF'))
            x += 16
    sock(d, 950, '#9FE3C9', '#4E9A82', dots, cuff=(950, 966), cuff_fill='#3FB8A9')
    save_pair(d, 'sock_03')


def sock_04():
    """Cream lace socks: a scalloped lace top with eyelets and a tiny pink bow."""
    d = Doc('s4')
    sock(d, 968, '#FFF4E0', '#B5A48A', hl=False)
    o, i = side_x(970, 5)
    sc = [(o - 4, 962), (i + 4, 962)]
    n = 7
    for k in range(n, -1, -1):
        x = o - 4 + (i - o + 8) * k / n
        sc.append((x, 982 if k % 2 == 0 else 988))
    lace = smooth(sc, closed=True)
    holes = [P(circle_d(o + (i - o) * k / 5, 973, 2.2), '#E8D8BE') for k in range(1, 5)]
    cel(d, lace, '#FFFFFF', outline='#B5A48A', light=(-3, -3), inside=holes)
    bx = i - 6
    for side in (-1, 1):
        d.add(P(smooth([(bx, 966), (bx + side * 10, 959), (bx + side * 11, 971)], closed=True), '#F7A8C4', '#B56C8A', 2.5))
    save_pair(d, 'sock_04')


def sock_05():
    """Rainbow over-knee socks: soft stripes in every pastel, a white cuff with a sparkle; a reward."""
    d = Doc('s5')
    cols = ['#F7A8C4', '#FFC8A2', '#FCE38A', '#9FE3C9', '#9CCBF5', '#C9A7F2']
    stripes = [P(band(y, y + 20, 8), cols[k % len(cols)]) for k, y in enumerate(range(802, 1060, 20))]
    sock(d, 780, '#FFFFFF', '#A597B0', stripes, cuff=(780, 800), cuff_fill='#FFFFFF')
    o, i = side_x(790)
    d.add(P(sparkle_d(i - 12, 790, 7), '#FCE38A', '#C9A447', 1.5))
    save_pair(d, 'sock_05')


def sock_06():
    """Cat socks: lilac crew socks whose cuff is a cat's face, with ears, whiskers and a pink nose;
    paw pads on the toes."""
    d = Doc('s6')
    pads = [P(ellipse_d(236 + k * 12, 1028 + (0 if k == 1 else 2), 4.5, 4), '#F7A8C4') for k in range(3)]
    sock(d, 930, '#C9A7F2', '#7D63A8', pads, cuff=(930, 948), cuff_fill='#B08FE6')
    o, i = side_x(932)
    for x0, sgn in ((o + 4, 1), (i - 4, -1)):
        ear = poly([(x0, 934), (x0 + sgn * 6, 914), (x0 + sgn * 20, 932)])
        d.add(P(ear, '#B08FE6', '#7D63A8', 3))
        d.add(P(poly([(x0 + sgn * 4, 932), (x0 + sgn * 7, 920), (x0 + sgn * 14, 932)]), '#F7A8C4'))
    cx = (o + i) / 2
    for ex in (cx - 10, cx + 10):
        d.add(P(circle_d(ex, 962, 3), '#3D3A4B'))
    d.add(P(heart_d(cx, 970, 9), '#E46FA1'))
    d.add(P('M %s,972 Q %s,978 %s,972 M %s,972 Q %s,978 %s,972' % tuple(fmt(v) for v in (
        cx - 8, cx - 4, cx, cx, cx + 4, cx + 8)), stroke='#3D3A4B', sw=2))
    for sgn in (-1, 1):
        d.add(P('M %s,966 l %s,-3 M %s,971 l %s,1' % (fmt(cx + sgn * 16), sgn * 12, fmt(cx + sgn * 16), sgn * 12),
                stroke='#7D63A8', sw=1.8))
    save_pair(d, 'sock_06')


def sock_07():
    """Coral knee socks in a diamond check with tiny hearts, a ribbed rose cuff and a bow; a reward."""
    d = Doc('s7')
    pat = []
    for r, y in enumerate(range(872, 1050, 22)):
        o, i = side_x(min(y, 996))
        x = o + (11 if r % 2 else 0)
        while x < i + 10:
            pat.append(P(poly([(x, y - 11), (x + 11, y), (x, y + 11), (x - 11, y)]), '#FFA897'))
            x += 22
    lines = []
    for k in range(-10, 14):
        x = 180 + k * 22
        lines.append(P('M %s,860 L %s,1060' % (fmt(x), fmt(x + 200)), stroke='#FCE38A', sw=1.8, op=0.8))
        lines.append(P('M %s,860 L %s,1060' % (fmt(x + 200), fmt(x)), stroke='#FCE38A', sw=1.8, op=0.8))
    hearts = [P(heart_d(x, y, 9), '#FFFFFF', op=0.9) for x, y in [(240, 900), (262, 944), (244, 986), (258, 880)]]
    sock(d, 850, '#FF8C7A', '#A8574C', pat + lines + hearts, cuff=(850, 870), cuff_fill='#E46FA1')
    o, i = side_x(860)
    bx = o + 8
    for side in (-1, 1):
        d.add(P(smooth([(bx, 860), (bx + side * 12, 852), (bx + side * 13, 866)], closed=True), '#FFFFFF', '#A8574C', 2.5))
    d.add(P(circle_d(bx, 860, 3.5), '#FCE38A', '#A8574C', 2))
    save_pair(d, 'sock_07')


ALL = {k: v for k, v in globals().items() if re.match(r'sock_\d\d$', k)}

if __name__ == '__main__':
    for n in (sys.argv[1:] or sorted(ALL)):
        ALL[n if n.startswith('sock_') else 'sock_' + n]()
