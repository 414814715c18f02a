#!/usr/bin/env python3
"""The eyes: each its own shape (round, droopy, upturned, doll, soft-square, smiling, almond, royal,
starry), not a recolour.  Large and glossy (ART.md): a dark iris with a lighter lower half, a light
rim so the iris reads on every skin, two white highlights, lashes on the upper lid.  The left eye is
drawn and mirrored."""
import math, os, re, sys
from svglib import *

OUT = os.path.join(os.path.dirname(__file__), '..', 'eye')
LASH = '#3A2624'


def _edge(outer, inner, peak_x, peak_y, n=11, power=0.8):
    """Points from the outer to the inner corner, bulging to reach peak_y at x = peak_x."""
    (xo, yo), (xi, yi) = outer, inner
    s = (peak_x - xo) / (xi - xo)
    s = min(max(s, 0.15), 0.85)
    line_at_peak = yo + (yi - yo) * s
    h = line_at_peak - peak_y
    pts = []
    for k in range(n):
        t = k / (n - 1)
        g = 0.5 * t / s if t <= s else 0.5 + 0.5 * (t - s) / (1 - s)
        b = math.sin(math.pi * g) ** power
        pts.append((xo + (xi - xo) * t, yo + (yi - yo) * t - h * b))
    return pts


def sclera_path(inner, outer, top, bottom, squar=0.0):
    """The eye opening of the left eye (outer corner on the left), its upper edge and lower edge."""
    up = _edge(outer, inner, top[0], top[1], power=0.8 - 0.45 * squar)
    lo = _edge(outer, inner, bottom[0], bottom[1], power=0.9 - 0.45 * squar)
    shape = smooth(up) + ' ' + smooth(list(reversed(lo))[0:], start=False)[0:] + ' Z'
    # smooth(list(reversed(lo))) starts at the inner corner, which is where the upper edge ended
    return shape, up, lo


class Eye:
    def __init__(self, name, inner, outer, top, bottom, iris, dark, mid, light=None, pupil=None, squar=0.0):
        self.name = name
        self.inner, self.outer, self.top, self.bottom = inner, outer, top, bottom
        self.iris = iris  # (cx, cy, rx, ry)
        self.dark, self.mid = dark, mid
        self.light = light or lighten(mid, 0.35)
        self.pupil = pupil or darken(dark, 0.45)
        self.squar = squar
        self.lashes = []        # (from, to, width) lashes at the outer corner
        self.lower_lashes = []
        self.wing = None        # (dx, dy) of a flick past the outer corner
        self.lash_w = 7
        self.highlights = None  # list of element strings; default: a big oval and a small dot
        self.crease = None      # a soft lid crease path (kept close to the lid, well under the brow)
        self.lower_lid = None   # a drawn lower lid line (for the smiling eye)
        self.pupil_shape = None
        self.sparkle = []
        self.iris_style = 'round'
        self.lower_w = 2.5

    def draw(self, doc):
        sc, up_pts, lo_pts = sclera_path(self.inner, self.outer, self.top, self.bottom, squar=self.squar)
        ut_o, ut_i = up_pts[3], up_pts[7]
        lb_o, lb_i = lo_pts[3], lo_pts[7]
        cx, cy, rx, ry = self.iris
        out = [P(sc, '#FFFFFF')]
        cid = doc.clip(sc)
        iris = ellipse_d(cx, cy, rx, ry)
        icid = doc.clip(iris)
        g = ['<g clip-path="url(#%s)">' % cid]
        # the lid's shadow on the white
        g.append(P(smooth(up_pts), stroke='#8C8FB8', sw=14, op=0.28))
        g.append(P(iris, self.dark))
        g.append('<g clip-path="url(#%s)">' % icid)
        grad = doc.lingrad([(0, self.dark, 1), (0.45, self.dark, 1), (0.75, self.mid, 1), (1, self.light, 1)],
                           0, 0, 0, 1)
        g.append(P(iris, 'url(#%s)' % grad))
        if self.pupil_shape:
            g.append(self.pupil_shape)
        else:
            g.append(P(ellipse_d(cx, cy - ry * 0.06, rx * 0.46, ry * 0.5), self.pupil))
        # the light rim inside the iris edge: the iris reads against dark lashes and dark skin
        g.append(P(ellipse_d(cx, cy, rx - 2.5, ry - 2.5), stroke=lighten(self.mid, 0.45), sw=3, op=0.75))
        # a reflected glow low in the iris
        g.append(P(ellipse_d(cx + rx * 0.05, cy + ry * 0.62, rx * 0.6, ry * 0.2), '#FFFFFF', op=0.35))
        g.append('</g>')
        g.append(P(iris, stroke=darken(self.dark, 0.3), sw=3))
        g.append('</g>')
        out.append(''.join(g))
        out.append(P(sc, stroke=LASH, sw=2, op=0.35))
        # upper lash line: thicker to the outer corner
        up = smooth([(self.outer[0] - 3, self.outer[1] - 1)] + [(x, y - 1) for x, y in up_pts[1:]])
        out.append(P(up, stroke=LASH, sw=self.lash_w))
        # thicker towards the outer corner
        k = len(up_pts) // 2
        outer_thick = smooth([(self.outer[0] - 4, self.outer[1] - 2)] + [(x, y - 2.5) for x, y in up_pts[1:k]])
        out.append(P(outer_thick, stroke=LASH, sw=self.lash_w + 3))
        if self.wing:
            dx, dy = self.wing
            out.append(P('M %s,%s Q %s,%s %s,%s' % tuple(fmt(v) for v in (
                self.outer[0] + 2, self.outer[1] - 3, self.outer[0] - dx * 0.5, self.outer[1] - 4 + dy * 0.3,
                self.outer[0] - dx, self.outer[1] + dy)), stroke=LASH, sw=5))
        for a, b, w in self.lashes:
            out.append(P('M %s,%s L %s,%s' % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1])), stroke=LASH, sw=w))
        # lower lid
        if self.lower_lid:
            out.append(self.lower_lid)
        else:
            lo = smooth([(x, y + 1.5) for x, y in lo_pts[(2 if self.lower_w < 3 else 1):(-2 if self.lower_w < 3 else -1)]])
            out.append(P(lo, stroke=LASH, sw=self.lower_w, op=0.6 if self.lower_w < 3 else 0.8))
        for a, b, w in self.lower_lashes:
            out.append(P('M %s,%s L %s,%s' % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1])), stroke=LASH, sw=w, op=0.8))
        if self.crease:
            out.append(P(self.crease, stroke=LASH, sw=2, op=0.3))
        # highlights (over the lashes' shadow, inside the eye)
        hl = self.highlights
        if hl is None:
            hl = [P(rotate(ellipse_d(cx - rx * 0.36, cy - ry * 0.34, rx * 0.32, ry * 0.31), -20, cx - rx * 0.36,
                           cy - ry * 0.34), '#FFFFFF'),
                  P(circle_d(cx + rx * 0.4, cy + ry * 0.38, rx * 0.16), '#FFFFFF')]
        out.append('<g clip-path="url(#%s)">%s</g>' % (cid, ''.join(hl)))
        out.extend(self.sparkle)
        doc.add('\n'.join(out))


def save_pair(eye, path):
    d = Doc(eye.name)
    n0 = len(d.body)
    eye.draw(d)
    left = d.body[n0:]
    # mirror: every d="" and the clip/gradient ids
    defs_before = list(d.defs)
    right = []
    ren = {}
    for defn in defs_before:
        m = re.match(r'<(clipPath|linearGradient) id="([^"]+)"', defn)
        if m:
            new_id = m.group(2) + 'r'
            ren[m.group(2)] = new_id
            nd = defn.replace('id="%s"' % m.group(2), 'id="%s"' % new_id)
            nd = re.sub(r' d="([^"]*)"', lambda mm: ' d="%s"' % mirror(mm.group(1)), nd)
            d.defs.append(nd)
    for el in left:
        e2 = re.sub(r' d="([^"]*)"', lambda mm: ' d="%s"' % mirror(mm.group(1)), el)
        for a, b in ren.items():
            e2 = e2.replace('url(#%s)' % a, 'url(#%s)' % b)
        right.append(e2)
    d.body = left + right
    d.save(path)


def eye_00():
    """Round and open: the default."""
    e = Eye('e0', (262, 266), (196, 268), (228, 236), (229, 311), (229, 277, 25, 32), '#5A3726', '#B87F50')
    e.lashes = [((196, 255), (184, 247), 4.5), ((200, 246), (191, 236), 4.5)]
    return e


def eye_01():
    """Droopy and gentle: the outer corners fall, short lashes under the lid."""
    e = Eye('e1', (262, 260), (195, 282), (234, 238), (226, 309), (230, 278, 25, 30), '#22407A', '#5C8FD6')
    e.lashes = [((194, 274), (181, 272), 4.5), ((197, 265), (185, 258), 4.5)]
    e.lower_lashes = [((206, 302), (200, 311), 2.5), ((216, 307), (212, 316), 2.5)]
    e.highlights = [P(circle_d(220, 266, 9.5), '#FFFFFF'), P(circle_d(242, 290, 4.5), '#FFFFFF'),
                    P(circle_d(236, 268, 3), '#FFFFFF', op=0.8)]
    return e


def eye_02():
    """Upturned almond: the outer corners lift into a small winged flick."""
    e = Eye('e2', (262, 278), (194, 254), (222, 240), (234, 306), (229, 276, 22, 28), '#1E5B45', '#4FB488')
    e.wing = (14, -10)
    e.lashes = [((198, 246), (190, 236), 4)]
    e.highlights = [P(rotate(ellipse_d(221, 265, 6, 9), -30, 221, 265), '#FFFFFF'), P(circle_d(238, 287, 3.5), '#FFFFFF')]
    return e


def eye_03():
    """Big doll eyes: tall, fringed with long lashes above and below."""
    e = Eye('e3', (263, 268), (195, 268), (229, 230), (229, 314), (229, 276, 26, 34), '#44268A', '#9B78E8')
    e.lash_w = 8
    e.lashes = [((196, 258), (182, 252), 4.5), ((198, 248), (186, 238), 4.5), ((205, 240), (198, 228), 4),
                ((216, 235), (213, 224), 3.5)]
    e.lower_lashes = [((206, 306), (200, 316), 2.5), ((217, 311), (214, 321), 2.5), ((229, 313), (229, 322), 2.5)]
    return e


def eye_04():
    """Soft-square and wide with heart-shaped highlights."""
    e = Eye('e4', (265, 272), (193, 272), (229, 242), (229, 308), (229, 278, 24, 28), '#7A1E4E', '#E2609E', squar=1.0)
    e.lashes = [((194, 262), (183, 258), 4.5), ((197, 253), (188, 246), 4.5)]
    e.highlights = [P(rotate(heart_d(220, 268, 17), -12, 220, 268), '#FFFFFF'), P(heart_d(240, 290, 8), '#FFFFFF')]
    return e


def eye_05():
    """Smiling: the lower lid rises in a happy curve over the iris; no crease, so no second brow."""
    e = Eye('e5', (264, 280), (194, 280), (229, 234), (229, 278), (229, 270, 25, 31), '#7A4210', '#E59A2E', squar=0.7)
    e.lashes = [((196, 266), (184, 258), 4.5), ((201, 256), (193, 246), 4.5)]
    e.lower_w = 4
    e.sparkle = [P(smooth([(206, 304), (229, 309), (252, 302)]), stroke='#E0A090', sw=2.5, op=0.55)]
    return e


def eye_06():
    """Almond and bright, in silver-blue grey: three highlights and a cool glow keep it lively."""
    e = Eye('e6', (264, 274), (194, 262), (224, 242), (232, 304), (229, 276, 23, 29), '#3E4A66', '#8C9CC4',
            light='#D6E2F6')
    e.wing = (12, -7)
    e.lashes = [((197, 254), (186, 247), 4.5), ((202, 246), (195, 236), 4)]
    e.highlights = [P(rotate(ellipse_d(219, 264, 8.5, 10.5), -20, 219, 264), '#FFFFFF'),
                    P(circle_d(241, 288, 4.5), '#FFFFFF'), P(circle_d(236, 262, 3), '#FFFFFF', op=0.9),
                    P(ellipse_d(229, 296, 13, 4), '#BFE6FF', op=0.6)]
    return e


def eye_07():
    """Royal: large, with long sweeping lashes, a gem-coloured iris from rose to violet and sparkling
    highlights; for the princess."""
    e = Eye('e7', (263, 268), (194, 266), (228, 232), (229, 312), (229, 275, 26, 33), '#5A2270', '#D96BB8',
            light='#FFC8EC')
    e.lash_w = 8
    e.wing = (12, -8)
    e.lashes = [((195, 254), (179, 246), 5), ((198, 244), (184, 232), 4.5), ((206, 236), (198, 222), 4),
                ((218, 232), (215, 220), 3.5)]
    e.lower_lashes = [((204, 304), (197, 314), 2.5), ((214, 309), (210, 319), 2.5)]
    e.highlights = [P(sparkle_d(219, 264, 12, 0.25), '#FFFFFF'), P(circle_d(242, 289, 4.5), '#FFFFFF'),
                    P(circle_d(234, 257, 2.5), '#FFFFFF'), P(sparkle_d(224, 296, 5, 0.3), '#FFFFFF', op=0.85)]
    e.sparkle = [P(sparkle_d(184, 280, 6, 0.3), '#FFE6A0', op=0.9)]
    return e


def eye_08():
    """Starry: a tall glossy eye with star highlights and a long lower lash."""
    e = Eye('e8', (263, 270), (197, 270), (230, 232), (230, 314), (230, 274, 26, 34), '#1E2C6E', '#4F74D8',
            light='#A8D2FF')
    e.lashes = [((198, 258), (186, 254), 4.5), ((201, 249), (191, 242), 4.5), ((206, 241), (199, 232), 4)]
    e.lower_lashes = [((208, 306), (203, 316), 2.5)]
    e.highlights = [P(star_d(221, 263, 11, 0.45, rot=-90), '#FFFFFF'), P(star_d(241, 290, 5, 0.45), '#FFFFFF'),
                    P(circle_d(238, 259, 2.5), '#FFFFFF')]
    return e


ALL = {k: v for k, v in globals().items() if k.startswith('eye_')}

if __name__ == '__main__':
    names = sys.argv[1:] or sorted(ALL)
    for n in names:
        n = n if n.startswith('eye_') else 'eye_' + n
        save_pair(ALL[n](), os.path.join(OUT, n + '.svg'))
