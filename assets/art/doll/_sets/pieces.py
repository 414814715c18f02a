"""Shared pieces of the sets: the arm's axis (so sleeves follow the bare arm), sleeves, frills, bows,
gems, scallops and little ornaments."""
import math

from svglib import *

# The bare arm's centre line and half width by height (left arm; the right arm is its mirror).
_ARM = [(446, 199.5, 26), (468, 198.5, 24.5), (500, 192.5, 23), (528, 185.5, 21.5), (560, 176, 20.5),
        (596, 165, 19), (626, 157, 18), (652, 151, 16)]


def arm_at(y):
    """(centre x, half width) of the left bare arm at height y."""
    a = _ARM
    if y <= a[0][0]:
        return a[0][1], a[0][2]
    for (y0, x0, w0), (y1, x1, w1) in zip(a, a[1:]):
        if y <= y1:
            t = (y - y0) / (y1 - y0)
            return x0 + (x1 - x0) * t, w0 + (w1 - w0) * t
    return a[-1][1], a[-1][2]


def arm_dir(y):
    """Unit vector down the arm at height y, and its normal pointing outwards (to the left)."""
    x0, _ = arm_at(y - 5)
    x1, _ = arm_at(y + 5)
    dx, dy = x1 - x0, 10.0
    l = math.hypot(dx, dy)
    d = (dx / l, dy / l)
    n = (-d[1], d[0])  # rotate: pointing to -x for a down-left arm
    if n[0] > 0:
        n = (-n[0], -n[1])
    return d, n


def cuff_line(y, pad):
    """The two ends of a line across the left arm at height y, `pad` wider than the arm each side,
    square to the arm."""
    cx, hw = arm_at(y)
    d, n = arm_dir(y)
    r = hw + pad
    return (cx + n[0] * r, y + n[1] * r), (cx - n[0] * r, y - n[1] * r)


def long_sleeve(y_end, pad_top=8, pad_end=6, flare=0.0, cap=(240, 430), shoulder=(181, 446)):
    """Outline of a left sleeve from the shoulder seam down to y_end. The top follows the shoulder
    line of the garment (from `cap` near the neck out to `shoulder`), so the sleeve joins the
    shoulder instead of poking above it. `flare` widens the end (bell sleeves)."""
    outer, inner = [], []
    ys = [470, 500, 530, 560, 590, 620, y_end]
    ys = [y for y in ys if y < y_end] + [y_end]
    for k, y in enumerate(ys):
        t = k / max(1, len(ys) - 1)
        pad = pad_top + (pad_end - pad_top) * t + flare * t * t
        o, i = cuff_line(y, pad)
        outer.append(o)
        inner.append(i)
    pts = [P(*cap), P(212, 435), P(*shoulder), P(shoulder[0] - 11, shoulder[1] + 14)]
    pts += [P(*o) for o in outer[1:-1]]
    pts += [P(outer[-1][0], outer[-1][1], True), P(inner[-1][0], inner[-1][1], True)]
    pts += [P(*i) for i in reversed(inner[1:-1])]
    pts += [P(inner[0][0] + 4, inner[0][1] - 6), P(cap[0] - 4, cap[1] + 18)]
    return pts


# The garments' shoulder line (left): from the side of the neck out to the shoulder point. Drawn a
# little above the body so that the starter tee does not peek out.
SHOULDER = [(266, 425), (236, 430), (208, 436), (186, 448)]


def scallop_path(x0, x1, y_of, n, depth, start=True):
    """Path commands of a scalloped hem from x0 to x1 (round bumps hanging down by depth); with
    start, begins with a line to the first point."""
    out = []
    if start:
        out.append('L %s,%s' % (f(x0), f(y_of(x0))))
    for k in range(n):
        a = x0 + (x1 - x0) * k / n
        b = x0 + (x1 - x0) * (k + 1) / n
        ya, yb = y_of(a), y_of(b)
        out.append('C %s,%s %s,%s %s,%s' % (f(a + (b - a) * 0.05), f(ya + depth * 1.3), f(b - (b - a) * 0.05),
                                          f(yb + depth * 1.3), f(b), f(yb)))
    return ' '.join(out)


def scallop_edge(x0, x1, y, n, depth, upward=False):
    """Points of a scalloped edge from x0 to x1 at height y (bumps hang down, or up)."""
    pts = []
    for k in range(n):
        a = x0 + (x1 - x0) * k / n
        b = x0 + (x1 - x0) * (k + 1) / n
        m = (a + b) / 2
        pts.append(P(a, y, True))
        pts.append(P(m, y + (-depth if upward else depth)))
    pts.append(P(x1, y, True))
    return pts


def wave_hem(x0, x1, y_of, n, depth, phase=0.0):
    """A soft wavy hem from x0 to x1; y_of(x) gives the hem's height there."""
    pts = []
    steps = n * 2
    for k in range(steps + 1):
        x = x0 + (x1 - x0) * k / steps
        bump = depth if k % 2 == 1 else 0
        pts.append(P(x, y_of(x) + bump))
    return pts


def bow(s, cx, cy, size, color, knot=None, tails=True, tail_len=1.0, rot=0, hl=True):
    """A ribbon bow: two loops, two tails, a knot."""
    k = size
    line = line_of(color)
    knot = knot or color
    parts = []

    def loop(side):
        sx = side
        pts = [P(cx + sx * 0.15 * k, cy - 0.08 * k, True), P(cx + sx * 0.55 * k, cy - 0.62 * k),
               P(cx + sx * 1.02 * k, cy - 0.5 * k), P(cx + sx * 1.08 * k, cy + 0.05 * k),
               P(cx + sx * 0.78 * k, cy + 0.5 * k), P(cx + sx * 0.15 * k, cy + 0.12 * k, True)]
        return smooth(pts)

    def tail(side):
        sx = side
        L = tail_len
        pts = [P(cx + sx * 0.1 * k, cy + 0.05 * k, True), P(cx + sx * 0.42 * k, cy + 0.55 * k * L),
               P(cx + sx * 0.62 * k, cy + 1.15 * k * L, True), P(cx + sx * 0.4 * k, cy + 1.02 * k * L),
               P(cx + sx * 0.22 * k, cy + 1.18 * k * L, True), P(cx + sx * 0.0 * k, cy + 0.6 * k * L),
               P(cx - sx * 0.05 * k, cy + 0.1 * k, True)]
        return smooth(pts, True, 0.8)

    g0 = len(s.body)
    if tails:
        for side in (-1, 1):
            s.cel(tail(side), color, off=(-5, -4) if side < 0 else (-5, -4))
    for side in (-1, 1):
        d = loop(side)
        s.cel(d, color, off=(-6, -6), hl=ellipse_d(cx + side * 0.55 * k, cy - 0.25 * k, 0.28 * k, 0.14 * k, -20 * side))
        # the fold inside each loop
        s.stroke('M %s,%s Q %s,%s %s,%s' % (f(cx + side * 0.25 * k), f(cy - 0.02 * k), f(cx + side * 0.6 * k),
                                             f(cy - 0.12 * k), f(cx + side * 0.82 * k), f(cy + 0.2 * k)), line, 2.5, 0.6)
    s.cel(ellipse_d(cx, cy, 0.22 * k, 0.26 * k), knot, off=(-3, -3), hl=ellipse_d(cx - 0.06 * k, cy - 0.1 * k, 0.08 * k, 0.06 * k))
    if rot:
        items = s.body[g0:]
        del s.body[g0:]
        s.add('<g transform="rotate(%s %s %s)">%s</g>' % (f(rot), f(cx), f(cy), '\n'.join(items)))


def gem(s, cx, cy, r, color, shape='heart', rim=None):
    """A faceted jewel with a gold rim and a twinkle."""
    if shape == 'heart':
        d_rim = heart_d(cx, cy, r * 1.25)
        d = heart_d(cx, cy + r * 0.02, r)
    elif shape == 'star':
        d_rim = rounded_star_d(cx, cy, r * 1.35, r * 0.75)
        d = rounded_star_d(cx, cy, r * 1.05, r * 0.55)
    elif shape == 'drop':
        d_rim = smooth([P(cx, cy - r * 1.45, True), P(cx + r * 1.1, cy + r * 0.2), P(cx, cy + r * 1.25), P(cx - r * 1.1, cy + r * 0.2)])
        d = smooth([P(cx, cy - r * 1.1, True), P(cx + r * 0.8, cy + r * 0.2), P(cx, cy + r * 0.95), P(cx - r * 0.8, cy + r * 0.2)])
    else:
        d_rim = ellipse_d(cx, cy, r * 1.3, r * 1.3)
        d = ellipse_d(cx, cy, r, r)
    if rim is not False:
        s.cel(d_rim, rim or BUTTER, line='#B8922E', off=(-3, -3), lw=3)
    s.cel(d, color, off=(-r * 0.35, -r * 0.35), lw=2.5,
          hl=ellipse_d(cx - r * 0.35, cy - r * 0.35, r * 0.35, r * 0.22, -30), hl_op=0.75)
    s.sparkle(cx + r * 0.3, cy - r * 0.45, r * 0.45, glow=False)


def pearl(s, cx, cy, r, color=WHITE):
    s.cel(circle_d(cx, cy, r), color, shade=mix(color, '#D9CCE8', 0.6), line=mix(line_of(color), '#9A8AA8', 0.5),
          off=(-r * 0.4, -r * 0.4), lw=2, hl=circle_d(cx - r * 0.35, cy - r * 0.35, r * 0.35), hl_op=0.9)


def frill_band(s, pts_top, pts_bottom_y, color, n, depth):
    pass
