#!/usr/bin/env python3
"""A child's torso: takes the adult waist out of the body and of everything worn on it.

The body's side at the waist is moved out towards a straight line from the chest (y 530) to the
hips (y 668); every garment on the torso gets the same horizontal shift at the same height, so all
layers keep fitting one another.  Points near the middle (buttons, motifs) stay; only points out
towards the sides move.

  warp.py FILE.svg ...     (rewrites the files in place; run once)
"""
import math, re, sys
from svglib import parse, unparse, xform

BODY_LEFT = ('M 191,464 C 187,482 196,506 202,530 C 208,556 225,578 226,600 '
             'C 227,624 209,642 208,668 C 207,694 219,712 223,734')
Y0, Y1 = 530.0, 668.0
X0, X1 = 202.0, 206.0
KEEP = 0.12   # a hint of shape stays


def _bez(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d for a, b, c, d in zip(p0, p1, p2, p3))


def _samples():
    segs = parse(BODY_LEFT)
    pts = []
    cur = None
    for c, n in segs:
        if c == 'M':
            cur = (n[0], n[1])
        elif c == 'C':
            p1, p2, p3 = (n[0], n[1]), (n[2], n[3]), (n[4], n[5])
            for k in range(60):
                pts.append(_bez(cur, p1, p2, p3, k / 60))
            cur = p3
    pts.append(cur)
    return pts


_PTS = _samples()


def body_x(y):
    best = None
    for (xa, ya), (xb, yb) in zip(_PTS, _PTS[1:]):
        if (ya - y) * (yb - y) <= 0 and ya != yb:
            x = xa + (xb - xa) * (y - ya) / (yb - ya)
            best = x if best is None else max(best, x)
    return best


def delta(y):
    if y <= Y0 or y >= Y1:
        return 0.0
    target = X0 + (X1 - X0) * (y - Y0) / (Y1 - Y0)
    bx = body_x(y)
    if bx is None:
        return 0.0
    return max(0.0, (bx - target) * (1 - KEEP))


_CACHE = {}


def shift(x, y):
    key = round(y, 1)
    if key not in _CACHE:
        _CACHE[key] = delta(key)
    d = abs(x - 300)
    ramp = min(max((d - 40) / 30.0, 0.0), 1.0)
    s = _CACHE[key] * ramp
    return (x - s, y) if x < 300 else (x + s, y)


def warp_svg(text):
    # leave <pattern> tiles alone: they are in their own coordinates
    parts = re.split(r'(<pattern\b.*?</pattern>)', text, flags=re.S)
    out = []
    for part in parts:
        if part.startswith('<pattern'):
            out.append(part)
            continue
        part = re.sub(r'\sd="([^"]*)"', lambda m: ' d="%s"' % xform(m.group(1), shift), part)

        def centre(m):
            el = m.group(0)
            cx = re.search(r'\bcx="([-0-9.]+)"', el)
            cy = re.search(r'\bcy="([-0-9.]+)"', el)
            if not cx or not cy:
                return el
            x, y = float(cx.group(1)), float(cy.group(1))
            nx, _ = shift(x, y)
            if abs(nx - x) < 0.05:
                return el
            el = el.replace(cx.group(0), 'cx="%.1f"' % nx, 1)
            # a rotation about the old centre moves with it
            el = re.sub(r'rotate\(([-0-9.]+) %s %s\)' % (re.escape(cx.group(1)), re.escape(cy.group(1))),
                        lambda r: 'rotate(%s %.1f %s)' % (r.group(1), nx, cy.group(1)), el)
            return el
        part = re.sub(r'<(circle|ellipse)\b[^>]*>', centre, part)
        out.append(part)
    return ''.join(out)


if __name__ == '__main__':
    for f in sys.argv[1:]:
        with open(f) as fh:
            t = fh.read()
        with open(f, 'w') as fh:
            fh.write(warp_svg(t))
