"""Hair in the house style: drawn in light cream so that the multiply tint colours it (ART.md).

A hair is a union of shapes (the skull cap and the locks).  Each picture has two groups:
  <g id="base">     the fills and the cel shade, which take the tint;
  <g id="overlay">  the highlight band, the strand lines, the outline and any ornament (ties, clips),
                    which could be exported alone as <name>_overlay.svg and drawn untinted above the
                    tinted base, so that dark hair keeps its shine and line art.
Fringes end above the brow line (y 200) so that the eyebrows, drawn under the front hair, show.
"""
import math
from svglib import *

BASE = '#FFF1DC'
SHADE = '#EBD3B3'
DEEP = '#DDBF9A'      # the underside of back hair, seen between the locks and behind the neck
LINE = '#B59C82'
STRAND = '#C9AE90'
HL = '#FFFFFF'

BROW_Y = 200


def lock(spine, widths):
    """A tapered lock along a spine (root first); widths per point, 0 at a pointed tip."""
    return ribbon(spine, widths)


def lock_sides(spine, widths, frm=0.3):
    """The two side curves of a lock, from part way down to the tip (for the lines that part the
    clumps inside the union)."""
    n = len(spine)
    left, right = [], []
    for i in range(n):
        p = spine[i]
        a = spine[max(i - 1, 0)]
        b = spine[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / L, dx / L
        w = widths[i] / 2.0
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w, p[1] - ny * w))
    k = max(1, int(round(frm * (n - 1))))
    return smooth(left[k:]), smooth(right[k:])


def spine_line(spine, a=0.15, b=0.75):
    """Part of a lock's spine, as a strand line."""
    n = len(spine)
    pts = spine[int(a * (n - 1)):max(int(b * (n - 1)) + 1, int(a * (n - 1)) + 2)]
    return smooth(pts)


def arc_points(cx, cy, rx, ry, a0, a1, n):
    """Points on an ellipse from angle a0 to a1 (degrees, 0 = right, 90 = down)."""
    out = []
    for i in range(n):
        a = math.radians(a0 + (a1 - a0) * i / (n - 1))
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


class Hair:
    def __init__(self, prefix):
        self.doc = Doc(prefix)
        self.shapes = []      # union members
        self.deep = []        # darker underside shapes (drawn in the base, clipped to the union)
        self.shade = []       # extra shade shapes inside the union
        self.lines = []       # strand lines (overlay)
        self.highlights = []  # white shapes (overlay)
        self.ornaments = []   # drawn last (overlay)
        self.free = []        # hair drawn over the shading, unclipped (braids), in the base
        self.light = (-9, -8)

    def add(self, d, strands=()):
        self.shapes.append(d)
        self.lines.extend(strands)

    def add_lock(self, spine, widths, strand=True, sides=False, frm=0.3):
        self.shapes.append(lock(spine, widths))
        if strand:
            self.lines.append(spine_line(spine))
        if sides:
            self.lines.extend(lock_sides(spine, widths, frm))

    def render(self, path):
        d = self.doc
        cid = d.clip(self.shapes)
        fills = ''.join('<path d="%s"/>' % s for s in self.shapes)
        base = ['<g id="base">', '<g fill="%s">%s</g>' % (BASE, fills), '<g clip-path="url(#%s)">' % cid]
        base.append('<rect x="0" y="0" width="600" height="1100" fill="%s"/>' % SHADE)
        base.append('<g fill="%s" transform="translate(%s,%s)">%s</g>' % (BASE, self.light[0], self.light[1], fills))
        for s in self.shade:
            base.append(s if s.startswith('<') else P(s, SHADE))
        for s in self.deep:
            base.append(s if s.startswith('<') else P(s, DEEP))
        base.append('</g>')
        base.extend(self.free)
        base.append('</g>')
        mid = d.outside(self.shapes)
        over = ['<g id="overlay">', '<g clip-path="url(#%s)">' % cid]
        for h in self.highlights:
            over.append(h if h.startswith('<') else P(h, HL, op=0.6))
        for l in self.lines:
            over.append(l if l.startswith('<') else P(l, stroke=STRAND, sw=2.5, op=0.8))
        over.append('</g>')
        over.append('<g fill="none" stroke="%s" stroke-width="8" mask="url(#%s)">%s</g>' % (
            LINE, mid, ''.join('<path d="%s"/>' % s for s in self.shapes)))
        over.extend(self.ornaments)
        over.append('</g>')
        d.add('\n'.join(base))
        d.add('\n'.join(over))
        d.save(path)


def mirror_spine(spine):
    return [(600 - x, y) for x, y in spine]


def dome(top=44, side=110, side_y=236, bottom=300, cx=300):
    """The skull cap's outer curve, from the left side at `bottom` over the top to the right."""
    pts = [(side + 4, bottom), (side, side_y), (side + 8, 170), (side + 30, 118), (cx - 118, 76), (cx - 62, top + 8),
           (cx, top), (cx + 62, top + 8), (cx + 118, 76), (600 - side - 30, 118), (600 - side - 8, 170),
           (600 - side, side_y), (600 - side - 4, bottom)]
    return pts


def cap(top=44, side=110, side_y=236, temple=(150, 262), hairline=None):
    """The cap as a closed shape: dome outside, the hairline inside (hidden under the fringe)."""
    outer = dome(top, side, side_y, temple[1] + 30)
    hl = hairline or [(600 - temple[0], temple[1]), (455, 180), (415, 128), (360, 104), (300, 98), (240, 104),
                      (185, 128), (145, 180), temple]
    return smooth(outer + hl, closed=True)


def highlight_band(y=112, thick=16, left=150, right=450, teeth=7, depth=10, sag=0.0):
    """The shine across the crown: a curved band with a soft toothed lower edge, following the dome."""
    top, bot = [], []
    n = teeth * 2 + 1
    for i in range(n):
        t = i / (n - 1)
        x = left + (right - left) * t
        # follow the head's curve: higher in the middle
        yy = y + 42 * (2 * t - 1) ** 2 + sag * t
        top.append((x, yy - thick * 0.4))
        dd = depth if i % 2 == 1 else 0
        bot.append((x, yy + thick * 0.6 + dd))
    top[0] = (top[0][0] + 6, top[0][1] + 10)
    top[-1] = (top[-1][0] - 6, top[-1][1] + 10)
    return smooth(top + list(reversed(bot)), closed=True)
