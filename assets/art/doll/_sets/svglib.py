"""Drawing helpers for the themed sets: one SVG per doll layer on the shared 600 x 1100 canvas.

The style follows shared/ART.md: 4-unit outlines in the fill darkened by about 35 %, cel shading (one
shadow band on the side away from a light at the top left, one soft white highlight), pastel and
candy colours with a few deep accents, gradients only for large soft areas.
"""
import math

W, H = 600, 1100
CX = 300  # the doll's centre line

# ART.md's base palette
PINK, ROSE, LILAC, VIOLET = '#F7A8C4', '#E46FA1', '#C9A7F2', '#8E6CCF'
MINT, TEAL, SKY, NAVY = '#9FE3C9', '#3FB8A9', '#9CCBF5', '#3C4F8F'
BUTTER, PEACH, CORAL, CREAM = '#FCE38A', '#FFC8A2', '#FF8C7A', '#FFF4E0'
WHITE, CHARCOAL = '#FFFFFF', '#3D3A4B'

# hair is drawn light for the multiply tint
HAIR, HAIR_SHADE, HAIR_HI, HAIR_LINE, HAIR_STRAND = '#FFF1DC', '#EBD3B3', '#FFFFFF', '#B59C82', '#DCC09C'
# bare arm, light neutral greys for the skin tint
ARM, ARM_SHADE = '#F4F4F4', '#DADADA'


def _rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(r, g, b):
    return '#%02X%02X%02X' % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def darken(c, k):
    r, g, b = _rgb(c)
    return _hex(r * (1 - k), g * (1 - k), b * (1 - k))


def lighten(c, k):
    r, g, b = _rgb(c)
    return _hex(r + (255 - r) * k, g + (255 - g) * k, b + (255 - b) * k)


def mix(a, b, t):
    ra, ga, ba = _rgb(a)
    rb, gb, bb = _rgb(b)
    return _hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def line_of(c):
    """The outline of a fill: the fill darkened by about 35 %."""
    return darken(c, 0.35)


def shade_of(c):
    return darken(c, 0.15)


def f(v):
    s = ('%.1f' % v).rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def P(x, y, corner=False):
    return (x, y, corner)


def _pt(p):
    if len(p) == 2:
        return (p[0], p[1], False)
    return p


def smooth(points, closed=True, tension=1.0):
    """A smooth cubic path through the points (Catmull-Rom). A point given as (x, y, True) is a
    corner: the curve arrives and leaves it straight."""
    pts = [_pt(p) for p in points]
    n = len(pts)
    if n < 2:
        return ''
    out = ['M %s,%s' % (f(pts[0][0]), f(pts[0][1]))]
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        k = tension / 6.0
        if p1[2]:
            c1 = (p1[0], p1[1])
        else:
            c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        if p2[2]:
            c2 = (p2[0], p2[1])
        else:
            c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        out.append('C %s,%s %s,%s %s,%s' % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    if closed:
        out.append('Z')
    return ' '.join(out)


def mx(p, axis=CX):
    p = _pt(p)
    return (2 * axis - p[0], p[1], p[2])


def mirrored(left, axis=CX):
    """A closed outline symmetric about the centre line. `left` runs from a point on the axis (top),
    down the left side, to a point on the axis (bottom); the right side is its mirror image."""
    left = [_pt(p) for p in left]
    right = [mx(p, axis) for p in reversed(left[1:-1])]
    return left + right


def sym(left, tension=1.0):
    return smooth(mirrored(left), True, tension)


def poly(points, closed=True):
    pts = [_pt(p) for p in points]
    s = 'M ' + ' L '.join('%s,%s' % (f(p[0]), f(p[1])) for p in pts)
    return s + (' Z' if closed else '')


def circle_d(cx, cy, r):
    return 'M %s,%s A %s %s 0 1 0 %s,%s A %s %s 0 1 0 %s,%s Z' % (
        f(cx - r), f(cy), f(r), f(r), f(cx + r), f(cy), f(r), f(r), f(cx - r), f(cy))


def ellipse_d(cx, cy, rx, ry, rot=0):
    pts = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        x, y = rx * math.cos(a), ry * math.sin(a)
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    return smooth(pts)


def star_pts(cx, cy, r, r2=None, n=5, rot=-90):
    r2 = r * 0.45 if r2 is None else r2
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        rr = r if i % 2 == 0 else r2
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a), True))
    return pts


def star_d(cx, cy, r, r2=None, n=5, rot=-90):
    return poly(star_pts(cx, cy, r, r2, n, rot))


def rounded_star_d(cx, cy, r, r2=None, n=5, rot=-90):
    """A chubby star with soft tips."""
    r2 = r * 0.5 if r2 is None else r2
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        rr = r if i % 2 == 0 else r2
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth(pts, True, 0.55)


def heart_d(cx, cy, s, rot=0):
    """A heart about 2s wide centred on (cx, cy)."""
    pts = [(0, -0.55), (0.45, -1.0), (1.0, -0.65), (0.95, 0.0), (0.0, 0.95, True), (-0.95, 0.0), (-1.0, -0.65),
           (-0.45, -1.0)]
    c, sn = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for p in pts:
        x, y = p[0] * s, p[1] * s
        out.append((cx + x * c - y * sn, cy + x * sn + y * c, len(p) > 2))
    out[0] = (out[0][0], out[0][1], True)
    return smooth(out, True, 1.0)


def sparkle_d(cx, cy, r, thin=0.22):
    """A four-point twinkle."""
    t = r * thin
    return ('M %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Q %s,%s %s,%s Z' % (
        f(cx), f(cy - r), f(cx + t), f(cy - t), f(cx + r), f(cy), f(cx + t), f(cy + t), f(cx), f(cy + r),
        f(cx - t), f(cy + t), f(cx - r), f(cy), f(cx - t), f(cy - t), f(cx), f(cy - r)))


class Svg:
    def __init__(self):
        self.defs = []
        self.body = []
        self.n = 0
        self._glow = {}

    def uid(self, p='i'):
        self.n += 1
        return '%s%d' % (p, self.n)

    def add(self, s):
        self.body.append(s)

    def clip(self, d):
        i = self.uid('c')
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (i, d))
        return i

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=None):
        i = self.uid('g')
        units = ''
        if user:
            x1, y1, x2, y2 = user
            units = ' gradientUnits="userSpaceOnUse"'
        st = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else '') for o, c, a in
                     [(s[0], s[1], s[2] if len(s) > 2 else None) for s in stops])
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            i, f(x1), f(y1), f(x2), f(y2), units, st))
        return 'url(#%s)' % i

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=None):
        i = self.uid('r')
        units = ''
        if user:
            cx, cy, r = user
            units = ' gradientUnits="userSpaceOnUse"'
        st = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else '') for o, c, a in
                     [(s[0], s[1], s[2] if len(s) > 2 else None) for s in stops])
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
            i, f(cx), f(cy), f(r), units, st))
        return 'url(#%s)' % i

    def pattern(self, w, h, content):
        i = self.uid('p')
        self.defs.append('<pattern id="%s" patternUnits="userSpaceOnUse" width="%s" height="%s">%s</pattern>' % (
            i, f(w), f(h), content))
        return 'url(#%s)' % i

    def blur(self, std):
        key = std
        if key not in self._glow:
            i = self.uid('b')
            self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                             '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, f(std)))
            self._glow[key] = i
        return self._glow[key]

    # --- building blocks -------------------------------------------------------------------------

    def cel(self, d, fill, shade=None, line=None, off=(-8, -7), hl=None, inner='', lw=4, opacity=None,
            hl_op=0.42, line_op=None, after=''):
        """A cel-shaded shape: base fill, a shadow band on the lower right (the base moved up-left
        inside the shape's clip), optional inner details, a soft highlight, the outline."""
        base_fill = fill
        shade = shade or shade_of(fill if fill.startswith('#') else '#CCCCCC')
        line = line or line_of(fill if fill.startswith('#') else '#CCCCCC')
        g = []
        op = (' opacity="%s"' % f(opacity)) if opacity is not None else ''
        g.append('<g%s>' % op)
        g.append('<path d="%s" fill="%s"/>' % (d, base_fill))
        cid = self.clip(d)
        g.append('<g clip-path="url(#%s)">' % cid)
        if off:
            g.append('<rect x="0" y="0" width="600" height="1100" fill="%s"/>' % shade)
            g.append('<path d="%s" fill="%s" transform="translate(%s,%s)"/>' % (d, base_fill, f(off[0]), f(off[1])))
        g.append(inner)
        if hl:
            g.append('<path d="%s" fill="#FFFFFF" opacity="%s"/>' % (hl, f(hl_op)))
        g.append(after)
        g.append('</g>')
        if lw:
            lop = (' opacity="%s"' % f(line_op)) if line_op is not None else ''
            g.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"%s/>' % (d, line, f(lw), lop))
        g.append('</g>')
        s = '\n'.join(x for x in g if x)
        self.add(s)
        return cid

    def path(self, d, fill='none', stroke=None, sw=4, opacity=None, extra=''):
        a = ['<path d="%s" fill="%s"' % (d, fill)]
        if stroke:
            a.append(' stroke="%s" stroke-width="%s"' % (stroke, f(sw)))
        if opacity is not None:
            a.append(' opacity="%s"' % f(opacity))
        a.append(extra + '/>')
        self.add(''.join(a))

    def stroke(self, d, color, sw=3, opacity=None, dash=None):
        extra = (' stroke-dasharray="%s"' % dash) if dash else ''
        self.path(d, 'none', color, sw, opacity, extra)

    def glow(self, d, color, std=10, opacity=0.6):
        b = self.blur(std)
        self.add('<path d="%s" fill="%s" opacity="%s" filter="url(#%s)"/>' % (d, color, f(opacity), b))

    def sparkle(self, cx, cy, r, color='#FFFFFF', line=None, glow=True, opacity=1.0):
        if glow:
            b = self.blur(max(1.5, r * 0.35))
            self.add('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s" filter="url(#%s)"/>' % (
                f(cx), f(cy), f(r * 0.7), '#FFFFFF', f(0.8 * opacity), b))
        d = sparkle_d(cx, cy, r)
        if line:
            self.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" opacity="%s"/>' % (
                d, color, line, f(max(1.2, r * 0.12)), f(opacity)))
        else:
            self.add('<path d="%s" fill="%s" opacity="%s"/>' % (d, color, f(opacity)))

    def raw(self, s):
        self.add(s)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="1100" viewBox="0 0 600 1100">\n'
                '<defs>\n%s\n</defs>\n<g stroke-linejoin="round" stroke-linecap="round">\n%s\n</g>\n</svg>\n' % (
                    '\n'.join(self.defs), '\n'.join(self.body)))


def group(svg, inner_fn, transform=None, opacity=None):
    """Draw what inner_fn adds inside one <g> (optionally transformed)."""
    start = len(svg.body)
    inner_fn()
    items = svg.body[start:]
    del svg.body[start:]
    attrs = ''
    if transform:
        attrs += ' transform="%s"' % transform
    if opacity is not None:
        attrs += ' opacity="%s"' % f(opacity)
    svg.add('<g%s>\n%s\n</g>' % (attrs, '\n'.join(items)))


def mirror_group(svg, inner_fn, axis=CX):
    """Draw inner_fn, then the same mirrored about the centre line."""
    start = len(svg.body)
    inner_fn()
    items = svg.body[start:]
    svg.add('<g transform="translate(%s,0) scale(-1,1)">\n%s\n</g>' % (f(2 * axis), '\n'.join(items)))


def cont(points, tension=1.0):
    """An open smooth curve through the points, as path commands that continue from the first point
    (no M): to join curves and other pieces into one outline."""
    d = smooth(points, False, tension)
    return d[d.index('C'):] if 'C' in d else ''


def mirror_d_points(points):
    return [mx(p) for p in points]
