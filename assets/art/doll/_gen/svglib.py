"""Small helpers for drawing the doll's pictures as SVG in the house style (ART.md): a base fill, one
shadow shape on the side away from a top-left light (the lit part is the shape moved up and left,
clipped to the shape), a soft white highlight, and a 4-unit outline a darker tone of the fill.

Shapes are path strings in canvas units (viewBox 0 0 600 1100).  Several paths given together are
drawn as one union: the outline goes round the union only (an 8-unit stroke drawn outside the
fills, so half of it shows), and details are clipped to the union.
"""
import math
import re

W, H = 600, 1100

# --- colours ---------------------------------------------------------------------------------------


def rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return '#%02X%02X%02X' % tuple(max(0, min(255, int(round(v)))) for v in t)


def darken(c, f=0.35):
    return hexc(tuple(v * (1 - f) for v in rgb(c)))


def lighten(c, f=0.3):
    return hexc(tuple(v + (255 - v) * f for v in rgb(c)))


def mix(a, b, t):
    return hexc(tuple(x + (y - x) * t for x, y in zip(rgb(a), rgb(b))))


# --- path data -------------------------------------------------------------------------------------

_TOKEN = re.compile(r'[MLCQAZHVSTmlcqazhvst]|-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?')
_ARGS = {'M': 2, 'L': 2, 'C': 6, 'Q': 4, 'A': 7, 'Z': 0, 'H': 1, 'V': 1, 'S': 4, 'T': 2}


def parse(d):
    """Path data as a list of (command, [numbers]) in absolute coordinates (H and V become L)."""
    toks = _TOKEN.findall(d)
    out = []
    i = 0
    cmd = None
    cx = cy = sx = sy = 0.0
    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd in 'Zz':
                out.append(('Z', []))
                cx, cy = sx, sy
                continue
        up = cmd.upper()
        n = _ARGS[up]
        nums = [float(x) for x in toks[i:i + n]]
        i += n
        rel = cmd.islower()
        if up == 'H':
            x = nums[0] + (cx if rel else 0)
            out.append(('L', [x, cy]))
            cx = x
        elif up == 'V':
            y = nums[0] + (cy if rel else 0)
            out.append(('L', [cx, y]))
            cy = y
        elif up == 'A':
            rx, ry, rot, la, sw, x, y = nums
            if rel:
                x += cx
                y += cy
            out.append(('A', [rx, ry, rot, la, sw, x, y]))
            cx, cy = x, y
        else:
            pts = nums
            if rel:
                pts = [v + (cx if k % 2 == 0 else cy) for k, v in enumerate(nums)]
            out.append((up, pts))
            cx, cy = pts[-2], pts[-1]
            if up == 'M':
                sx, sy = cx, cy
                cmd = 'l' if rel else 'L'
    return out


def fmt(v):
    s = ('%.1f' % v).rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def unparse(segs):
    parts = []
    for c, n in segs:
        if c == 'Z':
            parts.append('Z')
        elif c == 'A':
            rx, ry, rot, la, sw, x, y = n
            parts.append('A %s %s %s %d %d %s,%s' % (fmt(rx), fmt(ry), fmt(rot), la, sw, fmt(x), fmt(y)))
        else:
            parts.append(c + ' ' + ' '.join('%s,%s' % (fmt(n[k]), fmt(n[k + 1])) for k in range(0, len(n), 2)))
    return ' '.join(parts)


def xform(d, fn):
    """Maps every point of a path through fn(x, y) -> (x, y)."""
    segs = []
    for c, n in parse(d):
        if c == 'A':
            rx, ry, rot, la, sw, x, y = n
            x, y = fn(x, y)
            segs.append((c, [rx, ry, rot, la, sw, x, y]))
        else:
            pts = []
            for k in range(0, len(n), 2):
                pts.extend(fn(n[k], n[k + 1]))
            segs.append((c, pts))
    return unparse(segs)


def mirror(d, cx=300.0):
    """The path reflected about the vertical line x = cx (arc sweeps flip)."""
    segs = []
    for c, n in parse(d):
        if c == 'A':
            rx, ry, rot, la, sw, x, y = n
            segs.append((c, [rx, ry, -rot, la, 1 - int(sw), 2 * cx - x, y]))
        else:
            segs.append((c, [2 * cx - v if k % 2 == 0 else v for k, v in enumerate(n)]))
    return unparse(segs)


def move(d, dx, dy):
    return xform(d, lambda x, y: (x + dx, y + dy))


def scale(d, s, cx, cy, sy=None):
    sy = s if sy is None else sy
    return xform(d, lambda x, y: (cx + (x - cx) * s, cy + (y - cy) * sy))


def rotate(d, deg, cx, cy):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return xform(d, lambda x, y: (cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca))


# --- curves ----------------------------------------------------------------------------------------


def _cr(points, closed):
    """Catmull-Rom through points as cubic segments [(p1, c1, c2, p2)]."""
    n = len(points)
    segs = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if closed else points[max(i - 1, 0)]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed else points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        segs.append((p1, c1, c2, p2))
    return segs


def smooth(points, closed=False, start=True):
    """A smooth path through the points (Catmull-Rom)."""
    segs = _cr(points, closed)
    out = ['M %s,%s' % (fmt(points[0][0]), fmt(points[0][1]))] if start else []
    for p1, c1, c2, p2 in segs:
        out.append('C %s,%s %s,%s %s,%s' % tuple(fmt(v) for v in (c1 + c2 + p2)))
    if closed:
        out.append('Z')
    return ' '.join(out)


def poly(points, closed=True):
    d = 'M ' + ' L '.join('%s,%s' % (fmt(x), fmt(y)) for x, y in points)
    return d + (' Z' if closed else '')


def ribbon(spine, widths, tip_round=0.0):
    """A tapered lock or strap along a spine: widths per spine point (0 at a pointed tip).  The two
    sides are smooth curves; the root end is closed straight (it is meant to hide under something)."""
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
    if widths[-1] <= 0.01:
        pts = left[:-1] + [spine[-1]] + list(reversed(right[:-1]))
    else:
        pts = left + list(reversed(right))
    # smooth along each side, the root closed straight
    side = left[:-1] + [spine[-1]] if widths[-1] <= 0.01 else left
    back = list(reversed(right[:-1])) if widths[-1] <= 0.01 else list(reversed(right))
    d = smooth(side)
    d += ' ' + smooth([side[-1]] + back, start=False)
    return d + ' Z'


def circle_d(cx, cy, r):
    return 'M %s,%s A %s %s 0 1 0 %s,%s A %s %s 0 1 0 %s,%s Z' % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(cx + r), fmt(cy), fmt(r), fmt(r), fmt(cx - r), fmt(cy))


def ellipse_d(cx, cy, rx, ry):
    return 'M %s,%s A %s %s 0 1 0 %s,%s A %s %s 0 1 0 %s,%s Z' % (
        fmt(cx - rx), fmt(cy), fmt(rx), fmt(ry), fmt(cx + rx), fmt(cy), fmt(rx), fmt(ry), fmt(cx - rx), fmt(cy))


def heart_d(cx, cy, s):
    """A heart about s wide, centred at (cx, cy)."""
    k = s / 40.0
    pts = 'M 0,16 C -22,2 -22,-16 -10,-16 C -4,-16 0,-11 0,-7 C 0,-11 4,-16 10,-16 C 22,-16 22,2 0,16 Z'
    return xform(pts, lambda x, y: (cx + x * k, cy + y * k))


def star_d(cx, cy, r, inner=0.45, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot + i * 180.0 / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts)


def sparkle_d(cx, cy, r, thin=0.22):
    """A four-point twinkle."""
    t = r * thin
    return ('M %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Z' % tuple(fmt(v) for v in (
        cx, cy - r, cx + t, cy - t, cx + r, cy, cx + t, cy + t, cx, cy + r, cx - t, cy + t, cx - r, cy,
        cx - t, cy - t, cx, cy - r)))


# --- the document ----------------------------------------------------------------------------------


class Doc:
    def __init__(self, prefix='g'):
        self.defs = []
        self.body = []
        self.n = 0
        self.prefix = prefix

    def uid(self, kind='c'):
        self.n += 1
        return '%s%s%d' % (self.prefix, kind, self.n)

    def add(self, s):
        self.body.append(s)

    def clip(self, ds):
        if isinstance(ds, str):
            ds = [ds]
        i = self.uid('c')
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (i, ''.join('<path d="%s"/>' % d for d in ds)))
        return i

    def outside(self, ds):
        """A mask that hides the union of the paths (for outlines drawn on top)."""
        if isinstance(ds, str):
            ds = [ds]
        i = self.uid('m')
        self.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                         '<rect x="0" y="0" width="%d" height="%d" fill="#FFFFFF"/>%s</mask>' % (
                             i, W, H, W, H, ''.join('<path d="%s" fill="#000000"/>' % d for d in ds)))
        return i

    def lingrad(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        i = self.uid('lg')
        u = ' gradientUnits="userSpaceOnUse"' if units else ''
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            i, x1, y1, x2, y2, u, ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % s for s in stops)))
        return i

    def radgrad(self, stops, cx=0.5, cy=0.5, r=0.5, units=None, fx=None, fy=None):
        i = self.uid('rg')
        u = ' gradientUnits="userSpaceOnUse"' if units else ''
        f = '' if fx is None else ' fx="%s" fy="%s"' % (fx, fy)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
            i, cx, cy, r, f, u, ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % s for s in stops)))
        return i

    def blur(self, sd):
        i = self.uid('f')
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, sd))
        return i

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n<defs>\n%s\n</defs>\n'
                '<g stroke-linejoin="round" stroke-linecap="round">\n%s\n</g>\n</svg>\n' % (
                    W, H, W, H, '\n'.join(self.defs), '\n'.join(self.body)))

    def save(self, path):
        with open(path, 'w') as f:
            f.write(self.svg())


def P(d, fill='none', stroke=None, sw=None, op=None, extra=''):
    a = ['d="%s"' % d, 'fill="%s"' % fill]
    if stroke:
        a.append('stroke="%s"' % stroke)
        a.append('stroke-width="%s"' % (sw if sw is not None else 4))
    if op is not None:
        a.append('opacity="%s"' % op)
    if extra:
        a.append(extra)
    return '<path %s/>' % ' '.join(a)


def cel(doc, ds, fill, shade=None, outline=None, light=(-8, -7), highlight=None, inside=(), over=(),
        sw=4, outline_on_top=False, shade_op=None):
    """One shape (or a union of several) in the house style.  `inside` are extra elements drawn in
    the shape's clip after the shading (patterns, strands), `over` after the outline.  Returns the
    clip id so callers can clip more to the same shape."""
    if isinstance(ds, str):
        ds = [ds]
    shade = shade or darken(fill, 0.15)
    outline = outline or darken(fill, 0.35)
    out = []
    if not outline_on_top and sw:
        out.append('<g fill="none" stroke="%s" stroke-width="%s">%s</g>' % (outline, sw * 2, ''.join(
            '<path d="%s"/>' % d for d in ds)))
    out.append('<g fill="%s">%s</g>' % (fill, ''.join('<path d="%s"/>' % d for d in ds)))
    cid = doc.clip(ds)
    g = ['<g clip-path="url(#%s)">' % cid]
    if light:
        g.append('<rect x="0" y="0" width="%d" height="%d" fill="%s"%s/>' % (
            W, H, shade, '' if shade_op is None else ' opacity="%s"' % shade_op))
        g.append('<g fill="%s" transform="translate(%s,%s)">%s</g>' % (fill, light[0], light[1], ''.join(
            '<path d="%s"/>' % d for d in ds)))
    if highlight:
        g.extend(highlight if isinstance(highlight, (list, tuple)) else [highlight])
    g.extend(inside)
    g.append('</g>')
    out.append(''.join(g))
    if outline_on_top and sw:
        mid = doc.outside(ds)
        out.append('<g fill="none" stroke="%s" stroke-width="%s" mask="url(#%s)">%s</g>' % (
            outline, sw * 2, mid, ''.join('<path d="%s"/>' % d for d in ds)))
    out.extend(over)
    doc.add('\n'.join(out))
    return cid


def simple(doc, d, fill, outline=None, sw=4, op=None, extra=''):
    """A small shape filled and outlined in one go (trims, buttons)."""
    outline = outline or darken(fill, 0.35)
    doc.add(P(d, fill, outline, sw, op, extra))
