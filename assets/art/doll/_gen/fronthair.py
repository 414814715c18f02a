#!/usr/bin/env python3
"""The front hairs: each its own silhouette, tapered clumped locks of different lengths, fringes
ending above the brow line."""
import os, sys
from svglib import *
from hairlib import *

OUT = os.path.join(os.path.dirname(__file__), '..', 'fronthair')


def fh_00():
    """Soft natural bangs parted a little right of centre, clumps of different lengths; side locks to
    the jaw, tips turning in."""
    h = Hair('f0')
    h.add(cap())
    # fringe from the part at x 332: clumps sweeping left, a few shorter ones sweeping right
    for sp, w in [
        ([(318, 80), (306, 120), (294, 158), (287, 182), (283, 198)], [64, 60, 48, 28, 0]),
        ([(282, 84), (266, 124), (254, 156), (248, 172), (245, 184)], [60, 56, 44, 26, 0]),
        ([(250, 92), (232, 132), (220, 162), (214, 180), (211, 194)], [58, 54, 42, 24, 0]),
        ([(220, 102), (200, 140), (188, 164), (182, 178), (179, 188)], [56, 50, 38, 20, 0]),
        ([(190, 116), (170, 158), (160, 190), (157, 210), (157, 226)], [54, 48, 36, 20, 0]),
        ([(346, 82), (354, 120), (361, 154), (365, 176), (367, 194)], [58, 54, 42, 24, 0]),
        ([(378, 92), (391, 128), (400, 156), (404, 170), (406, 180)], [54, 50, 38, 20, 0]),
        ([(408, 106), (424, 146), (434, 174), (438, 188), (441, 200)], [52, 46, 34, 18, 0]),
    ]:
        h.add_lock(sp, w, strand=False, sides=True, frm=0.5)
        h.lines.append(spine_line(sp, 0.45, 0.85))
    # a thin wisp falling from the part
    h.add_lock([(334, 90), (333, 124), (330, 150), (327, 168)], [22, 18, 10, 0], strand=False)
    # side locks in front of the ears, to the jaw, tips turning in
    for flip in (False, True):
        for sp, w in [
            ([(150, 170), (134, 230), (131, 288), (139, 334), (155, 372)], [52, 48, 40, 24, 0]),
            ([(128, 196), (116, 258), (119, 312), (130, 352)], [34, 30, 20, 0]),
        ]:
            if flip:
                sp = [(600 - x, y - 6) for x, y in sp]
            h.add_lock(sp, w, strand=False, sides=True, frm=0.5)
            h.lines.append(spine_line(sp, 0.3, 0.8))
    h.highlights.append(highlight_band(110, 15, 160, 442, 7, 10))
    h.render(os.path.join(OUT, 'fronthair_00.svg'))


def _sides(h, specs, dy_right=-6, right=True, left=True, strands=(0.3, 0.8)):
    for flip in (False, True):
        if flip and not right or not flip and not left:
            continue
        for sp, w in specs:
            if flip:
                sp = [(600 - x, y + dy_right) for x, y in sp]
            h.add_lock(sp, w, strand=False, sides=True, frm=0.5)
            h.lines.append(spine_line(sp, *strands))


def fh_01():
    """Hime cut: a straight-cut fringe whose lock ends round off softly, long straight cheek locks cut
    bluntly at the chin."""
    h = Hair('f1')
    h.add(cap(top=42))
    # the fringe as one mass with a straight, softly scalloped lower edge
    edge = []
    x0, x1, n = 152, 448, 8
    for i in range(n):
        a = x0 + (x1 - x0) * i / n
        b = x0 + (x1 - x0) * (i + 1) / n
        yb = 190 + (6 if i in (0, n - 1) else 0)
        edge += [(a + 3, yb - 8), ((a + b) / 2, yb + 2), (b - 3, yb - 8)]
    top = [(x1 + 4, 150), (430, 104), (360, 80), (300, 76), (240, 80), (170, 104), (x0 - 4, 150)]
    h.add(smooth(edge + top, closed=True))
    for i in range(1, n):
        x = x0 + (x1 - x0) * i / n
        h.lines.append(smooth([(x + (x - 300) * 0.25, 118), (x + (x - 300) * 0.05, 160), (x, 184)]))
    # cheek locks: straight, cut bluntly
    for flip in (False, True):
        pts = [(150, 150), (160, 200), (158, 260), (158, 330), (150, 338), (138, 332), (127, 338), (115, 330),
               (110, 260), (112, 180), (124, 140)]
        if flip:
            pts = [(600 - x, y) for x, y in pts]
        h.add(smooth(pts, closed=True))
        for k in (0, 1):
            xs = (130 + 14 * k) if not flip else (470 - 14 * k)
            h.lines.append(smooth([(xs, 200), (xs + (-1 if not flip else 1), 270), (xs, 326)]))
    h.highlights.append(highlight_band(108, 15, 158, 442, 7, 8))
    h.render(os.path.join(OUT, 'fronthair_01.svg'))


def fh_02():
    """Deep side part: one long sweep across the forehead to the left temple; the right side tucked
    behind the ear with a single tendril in front of it."""
    h = Hair('f2')
    h.add(cap(temple=(150, 262), hairline=[(452, 236), (455, 180), (415, 128), (360, 112), (300, 126), (240, 146),
                                            (190, 166), (152, 196), (150, 262)]))
    for sp, w in [
        ([(392, 80), (344, 112), (290, 140), (236, 160), (192, 176), (160, 196), (146, 222)], [70, 70, 64, 52, 36, 20, 0]),
        ([(372, 88), (326, 128), (276, 156), (232, 176), (200, 190), (182, 200)], [56, 54, 46, 34, 18, 0]),
        ([(404, 92), (380, 128), (356, 158), (342, 178)], [48, 40, 24, 0]),
        ([(412, 88), (432, 124), (446, 156), (452, 186)], [46, 40, 26, 0]),
    ]:
        h.add_lock(sp, w, strand=False, sides=True, frm=0.35)
        h.lines.append(spine_line(sp, 0.3, 0.85))
    # the long left side
    _sides(h, [([(152, 176), (134, 236), (131, 300), (140, 348), (154, 380)], [54, 50, 40, 24, 0]),
               ([(128, 200), (116, 262), (119, 320), (130, 356)], [34, 30, 20, 0])], right=False)
    # right: tucked behind the ear, one tendril in front of it
    h.add_lock([(448, 150), (466, 192), (474, 228), (472, 250)], [44, 40, 26, 0], strand=False, sides=True, frm=0.5)
    h.add_lock([(458, 206), (464, 250), (462, 290), (456, 318)], [14, 12, 8, 0], strand=False)
    h.highlights.append(highlight_band(106, 15, 164, 446, 7, 10, sag=8))
    h.render(os.path.join(OUT, 'fronthair_02.svg'))


def fh_03():
    """Fluffy curls all round the face: a crown of round curls, a short curly fringe and curls over
    the ears."""
    h = Hair('f3')
    import math
    curls = []
    # the outer ring of curls
    for i in range(15):
        a = math.radians(165 + i * (210 / 14))
        cx, cy = 300 + 178 * math.cos(a), 210 + 158 * math.sin(a)
        r = 34 if 3 < i < 11 else 30
        curls.append((cx, cy, r))
    # lower curls over the ears and cheeks
    for cx, cy, r in [(128, 300, 28), (138, 346, 24), (472, 300, 28), (462, 346, 24), (120, 250, 28), (480, 250, 28)]:
        curls.append((cx, cy, r))
    # the fringe: small curls across the forehead, ending above the brows
    for k, (cx, cy, r) in enumerate([(178, 176, 24), (218, 164, 24), (258, 160, 24), (300, 162, 25), (342, 160, 24),
                                     (382, 164, 24), (422, 176, 24)]):
        curls.append((cx, cy, r))
    h.add(smooth(dome(top=60, side=122, side_y=236, bottom=300)[1:-1] + [(440, 190), (300, 150), (160, 190)],
                 closed=True))
    for cx, cy, r in curls:
        h.add(circle_d(cx, cy, r))
        # a curl's spiral
        h.lines.append('M %s,%s A %s %s 0 1 1 %s,%s' % (fmt(cx - r * 0.5), fmt(cy + r * 0.1), fmt(r * 0.5), fmt(r * 0.45),
                                                         fmt(cx + r * 0.1), fmt(cy + r * 0.45)))
    h.highlights.append(highlight_band(100, 14, 170, 430, 6, 8))
    h.light = (-6, -6)
    h.render(os.path.join(OUT, 'fronthair_03.svg'))


def fh_04():
    """Curtain bangs parted in the middle, sweeping out to the temples; a star clip and a cross clip."""
    h = Hair('f4')
    h.add(cap())
    for sp, w in [
        ([(300, 84), (276, 120), (244, 150), (208, 170), (178, 190), (160, 214)], [44, 48, 48, 40, 24, 0]),
        ([(286, 86), (252, 124), (214, 150), (180, 172), (158, 200), (150, 234)], [40, 50, 48, 40, 22, 0]),
        ([(300, 92), (290, 116), (274, 132), (262, 140)], [24, 20, 12, 0]),
    ]:
        for flip in (False, True):
            spp = sp if not flip else [(600 - x, y + (4 if len(sp) > 4 else 0)) for x, y in sp]
            h.add_lock(spp, w, strand=False, sides=True, frm=0.4)
            h.lines.append(spine_line(spp, 0.3, 0.85))
    _sides(h, [([(150, 176), (134, 234), (131, 290), (138, 328), (150, 352)], [50, 46, 36, 20, 0]),
               ([(128, 200), (117, 258), (120, 306), (128, 332)], [32, 28, 18, 0])], dy_right=4)
    h.highlights.append(highlight_band(108, 15, 160, 440, 7, 10))
    # clips (ornaments stay their own colours once drawn untinted)
    h.ornaments.append(P(star_d(206, 128, 20, 0.48, rot=-80), '#FCE38A', '#B59A45', 3.5))
    h.ornaments.append(P(star_d(206, 128, 9, 0.48, rot=-80), '#FFF7C8', op=0.9))
    for a, b, c in [((380, 118), (416, 106), '#9FE3C9'), ((384, 104), (414, 122), '#F7A8C4')]:
        h.ornaments.append(P('M %s,%s L %s,%s' % (a + b), stroke=darken(c, 0.35), sw=11))
        h.ornaments.append(P('M %s,%s L %s,%s' % (a + b), stroke=c, sw=6))
    h.render(os.path.join(OUT, 'fronthair_04.svg'))


def fh_05():
    """See-through wispy bangs (a few thin clumps with the forehead showing between), side locks that
    flip out at the jaw."""
    h = Hair('f5')
    h.add(cap(hairline=[(450, 262), (455, 190), (418, 136), (360, 112), (300, 106), (240, 112), (182, 136),
                        (145, 190), (150, 262)]))
    for sp, w in [
        ([(214, 102), (204, 140), (196, 168), (190, 186)], [34, 28, 16, 0]),
        ([(232, 102), (226, 140), (224, 162), (227, 176)], [22, 18, 10, 0]),
        ([(272, 96), (266, 140), (262, 170), (258, 192)], [34, 30, 16, 0]),
        ([(292, 96), (294, 134), (298, 158), (304, 170)], [20, 16, 8, 0]),
        ([(330, 96), (336, 138), (338, 168), (336, 190)], [34, 30, 16, 0]),
        ([(380, 100), (390, 140), (398, 166), (404, 182)], [32, 28, 14, 0]),
        ([(360, 100), (362, 134), (360, 154), (356, 166)], [18, 14, 8, 0]),
    ]:
        h.add_lock(sp, w, strand=False)
        h.lines.append(spine_line(sp, 0.35, 0.7))
    # temple locks and the flicks
    _sides(h, [([(156, 160), (138, 220), (132, 280), (128, 322), (116, 346), (96, 358)], [50, 48, 42, 34, 22, 0]),
               ([(130, 190), (118, 250), (118, 300), (108, 328), (92, 336)], [32, 30, 24, 14, 0]),
               ([(168, 150), (160, 200), (158, 238), (162, 262)], [26, 22, 14, 0])], dy_right=-4)
    h.highlights.append(highlight_band(110, 15, 162, 438, 7, 9))
    h.render(os.path.join(OUT, 'fronthair_05.svg'))


def fh_06():
    """Pulled back off the forehead from a soft centre part: a smooth hairline, strands combed back
    to both sides, two thin tendrils curling at the temples."""
    h = Hair('f6')
    hairline = [(452, 262), (456, 212), (442, 166), (414, 130), (376, 110), (336, 102), (308, 104), (300, 110),
                (292, 104), (264, 102), (224, 110), (186, 130), (158, 166), (144, 212), (148, 262)]
    h.add(cap(hairline=hairline))
    # combed-back strands from the part and the hairline, sweeping up and back
    for k, (x, y) in enumerate(hairline[2:-2]):
        if abs(x - 300) < 4:
            continue
        side = -1 if x < 300 else 1
        h.lines.append(smooth([(x + side * 2, y - 4), (x + side * 10, y - 30), (x + side * 4 + (300 - x) * 0.2, y - 58)]))
    h.lines.append(smooth([(300, 108), (300, 80), (300, 54)]))
    for flip in (False, True):
        sp = [(160, 190), (148, 232), (154, 276), (146, 312), (134, 330)]
        if flip:
            sp = [(600 - x, y) for x, y in sp]
        h.add_lock(sp, [18, 16, 13, 9, 0], strand=False)
    # over the tops of the ears
    _sides(h, [([(142, 196), (126, 236), (119, 276), (122, 298)], [40, 34, 20, 0])], dy_right=0, strands=(0.2, 0.7))
    h.highlights.append(highlight_band(80, 13, 176, 424, 6, 7))
    h.light = (-6, -2)
    h.render(os.path.join(OUT, 'fronthair_06.svg'))


def fh_07():
    """Tousled short cut: a smooth crown with a cowlick, short choppy locks pointing every way, sides
    above the jaw."""
    h = Hair('f7')
    h.add(cap(top=46))
    h.add_lock([(290, 62), (296, 36), (312, 20), (330, 16)], [22, 16, 8, 0], strand=False)
    h.add_lock([(312, 60), (326, 42), (344, 38)], [16, 10, 0], strand=False)
    for sp, w in [
        ([(300, 80), (298, 126), (304, 168), (312, 186)], [48, 42, 24, 0]),
        ([(272, 84), (254, 128), (240, 160), (236, 178)], [46, 40, 22, 0]),
        ([(330, 84), (350, 124), (366, 152), (380, 164)], [44, 38, 20, 0]),
        ([(244, 96), (218, 134), (202, 158), (198, 176)], [42, 36, 20, 0]),
        ([(362, 94), (390, 132), (402, 158), (400, 180)], [42, 36, 20, 0]),
        ([(212, 108), (184, 148), (170, 170), (160, 178)], [40, 34, 18, 0]),
        ([(392, 106), (420, 146), (434, 170), (446, 186)], [40, 34, 18, 0]),
    ]:
        h.add_lock(sp, w, strand=False, sides=True, frm=0.45)
        h.lines.append(spine_line(sp, 0.35, 0.8))
    _sides(h, [([(146, 168), (128, 218), (126, 256), (134, 286)], [48, 44, 30, 0]),
               ([(124, 200), (114, 240), (118, 262)], [30, 24, 0])], dy_right=-2)
    h.highlights.append(highlight_band(110, 15, 162, 438, 6, 10))
    h.render(os.path.join(OUT, 'fronthair_07.svg'))


def fh_08():
    """Long face-framing layers: a fringe parted on the left sweeping right, and long locks falling in
    front of the shoulders."""
    h = Hair('f8')
    h.add(cap(hairline=[(450, 262), (448, 196), (410, 166), (360, 146), (300, 126), (240, 112), (185, 128), (145, 180), (148, 236)]))
    for sp, w in [
        ([(262, 82), (302, 116), (344, 146), (384, 166), (418, 186), (436, 210)], [64, 64, 56, 42, 24, 0]),
        ([(258, 94), (288, 136), (318, 164), (340, 180), (352, 192)], [50, 48, 38, 22, 0]),
        ([(246, 86), (222, 124), (206, 158), (196, 182), (192, 196)], [48, 44, 34, 18, 0]),
        ([(222, 100), (196, 136), (178, 170), (168, 196), (166, 218)], [44, 40, 30, 16, 0]),
    ]:
        h.add_lock(sp, w, strand=False, sides=True, frm=0.4)
        h.lines.append(spine_line(sp, 0.3, 0.85))
    _sides(h, [([(146, 172), (128, 248), (126, 330), (136, 410), (150, 476)], [52, 50, 44, 30, 0]),
               ([(124, 200), (112, 280), (114, 360), (126, 424)], [32, 30, 24, 0]),
               ([(150, 240), (158, 320), (164, 400), (174, 452)], [22, 22, 16, 0])], dy_right=10)
    h.highlights.append(highlight_band(108, 15, 160, 442, 7, 10, sag=6))
    h.render(os.path.join(OUT, 'fronthair_08.svg'))


def _ringlet(h, x, y, r, flip=False):
    """A lock end rolled into a round curl."""
    h.add(circle_d(x, y, r))
    sw = 1 if not flip else 0
    h.lines.append('M %s,%s A %s %s 0 1 %d %s,%s' % (fmt(x - r * 0.55 if not flip else x + r * 0.55), fmt(y - r * 0.1),
                                                      fmt(r * 0.55), fmt(r * 0.5), sw,
                                                      fmt(x + r * 0.1 if not flip else x - r * 0.1), fmt(y + r * 0.5)))


def fh_09():
    """Princess waves: a rounded side-swept wave over the forehead, ringlets by the cheeks and a pearl
    pin."""
    h = Hair('f9')
    h.add(cap(top=40, side=106, hairline=[(452, 236), (455, 180), (415, 128), (360, 112), (300, 126), (240, 146), (190, 166), (152, 196), (150, 262)]))
    for sp, w in [
        ([(372, 80), (330, 112), (286, 140), (244, 160), (210, 178), (188, 198), (180, 216)], [74, 72, 64, 50, 34, 20, 0]),
        ([(398, 88), (386, 126), (376, 156), (374, 178), (380, 194)], [50, 46, 36, 22, 0]),
        ([(418, 100), (432, 136), (440, 166), (444, 192)], [44, 38, 24, 0]),
        ([(206, 110), (182, 146), (168, 180), (166, 210)], [44, 40, 26, 0]),
    ]:
        h.add_lock(sp, w, strand=False, sides=True, frm=0.35)
        h.lines.append(spine_line(sp, 0.3, 0.85))
    # cheek locks that fall and roll softly inward at the ends
    for flip in (False, True):
        X = (lambda x: x) if not flip else (lambda x: 600 - x)
        for sp, w in [([(148, 176), (132, 236), (128, 296), (134, 344), (150, 376), (170, 380), (176, 364)],
                       [52, 48, 44, 40, 30, 16, 0]),
                      ([(124, 204), (112, 262), (112, 318), (122, 352), (138, 362), (144, 350)], [34, 32, 28, 20, 10, 0])]:
            sp = [(X(x), y) for x, y in sp]
            h.add_lock(sp, w, strand=False, sides=True, frm=0.4)
            h.lines.append(spine_line(sp, 0.25, 0.8))
    h.highlights.append(highlight_band(104, 15, 162, 440, 7, 10, sag=4))
    for k, (x, y, r) in enumerate([(408, 126, 8), (424, 140, 7), (398, 144, 6)]):
        h.ornaments.append(P(circle_d(x, y, r), '#FFF4E0', '#C9B08E', 2.5))
        h.ornaments.append(P(circle_d(x - r * 0.3, y - r * 0.35, r * 0.35), '#FFFFFF', op=0.9))
    h.render(os.path.join(OUT, 'fronthair_09.svg'))


def _braid(h, pts, seg=22, w=22):
    """A plait along a path through pts: strands crossing from alternate sides to the middle, each over
    the last, so the braid reads as a herringbone of slanted pieces, not stacked rings."""
    import math
    dense = []
    for i in range(len(pts) - 1):
        a, b = pts[i], pts[i + 1]
        for t in range(20):
            tt = t / 20
            dense.append((a[0] + (b[0] - a[0]) * tt, a[1] + (b[1] - a[1]) * tt))
    dense.append(pts[-1])
    samples = [dense[0]]
    acc = 0
    for i in range(1, len(dense)):
        acc += math.hypot(dense[i][0] - dense[i - 1][0], dense[i][1] - dense[i - 1][1])
        if acc >= seg / 2:
            samples.append(dense[i])
            acc = 0
    out = []
    for k in range(len(samples) - 1):
        (x0, y0), (x1, y1) = samples[k], samples[k + 1]
        ang = math.atan2(y1 - y0, x1 - x0)
        ux, uy = math.cos(ang), math.sin(ang)       # along the braid
        nx, ny = -uy, ux                            # across it
        side = 1 if k % 2 == 0 else -1
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2

        def at(a, c):
            # a along (in segment lengths), c across (in half widths, + is `side`)
            return (cx + ux * a * seg + nx * c * side * w / 2, cy + uy * a * seg + ny * c * side * w / 2)
        piece = smooth([at(-0.55, 1.0), at(-0.35, 0.2), at(0.25, -0.35), at(0.7, -0.2), at(0.55, 0.25),
                        at(0.1, 0.95)], closed=True)
        out.append(P(piece, BASE, LINE, 3))
        out.append(P(smooth([at(-0.3, 0.7), at(0.0, 0.3), at(0.3, 0.0)]), stroke='#FFFFFF', sw=3, op=0.6))
        out.append(P(smooth([at(-0.1, 0.85), at(0.3, 0.35), at(0.5, 0.1)]), stroke=STRAND, sw=2, op=0.8))
    return out


def fh_10():
    """A braided crown from temple to temple over short feathery bangs, tendrils at the temples."""
    h = Hair('fa')
    h.add(cap())
    for sp, w in [
        ([(210, 118), (196, 150), (186, 170), (178, 180)], [50, 42, 24, 0]),
        ([(250, 108), (240, 146), (236, 170), (238, 192)], [54, 48, 28, 0]),
        ([(290, 104), (288, 136), (290, 156), (296, 168)], [40, 34, 18, 0]),
        ([(328, 106), (334, 144), (336, 172), (332, 194)], [54, 48, 28, 0]),
        ([(368, 110), (380, 146), (390, 168), (400, 178)], [48, 42, 24, 0]),
        ([(400, 122), (414, 156), (420, 180), (418, 196)], [38, 32, 18, 0]),
    ]:
        h.add_lock(sp, w, strand=False, sides=True, frm=0.5)
    _sides(h, [([(146, 180), (132, 240), (132, 296), (140, 332)], [48, 44, 32, 0]),
               ([(162, 210), (156, 260), (160, 300), (154, 330)], [16, 14, 10, 0])], dy_right=0)
    h.highlights.append(highlight_band(70, 12, 200, 400, 5, 6))
    h.ornaments_base = _braid(h, [(146, 236), (152, 176), (186, 126), (240, 98), (300, 90), (360, 98), (414, 126),
                                   (448, 176), (454, 236)])
    # the braid is hair: it takes the tint, so it goes in the base group after the shading
    h.shade.extend(h.ornaments_base)
    h.render(os.path.join(OUT, 'fronthair_10.svg'))


def fh_11():
    """Glamorous waves: S-waved bangs swept from a right part, long waving locks to the chest, a
    flower clip."""
    h = Hair('fb')
    h.add(cap(top=40, side=104, hairline=[(452, 236), (455, 180), (415, 128), (360, 112), (300, 126), (240, 146), (190, 166), (152, 196), (150, 262)]))
    for sp, w in [
        ([(362, 80), (318, 106), (290, 132), (262, 150), (230, 160), (204, 176), (188, 200)], [70, 70, 62, 52, 40, 24, 0]),
        ([(344, 92), (306, 130), (290, 156), (268, 176), (250, 190)], [52, 50, 40, 24, 0]),
        ([(384, 88), (392, 124), (384, 154), (394, 178), (406, 194)], [50, 46, 38, 22, 0]),
        ([(410, 100), (430, 134), (428, 164), (440, 190), (448, 206)], [44, 40, 32, 18, 0]),
    ]:
        h.add_lock(sp, w, strand=False, sides=True, frm=0.35)
        h.lines.append(spine_line(sp, 0.3, 0.85))
    _sides(h, [([(148, 172), (126, 232), (142, 290), (122, 348), (140, 404), (128, 452)], [54, 52, 48, 40, 28, 0]),
               ([(122, 204), (108, 262), (124, 316), (108, 366), (118, 406)], [34, 32, 28, 18, 0])], dy_right=8)
    h.highlights.append(highlight_band(104, 15, 160, 444, 7, 10, sag=6))
    # a flower clip at the right temple
    fx, fy = 430, 146
    for k in range(5):
        import math
        a = math.radians(-90 + k * 72)
        px, py = fx + 12 * math.cos(a), fy + 12 * math.sin(a)
        h.ornaments.append(P(circle_d(px, py, 10), '#F7A8C4', '#B56C8A', 3))
    h.ornaments.append(P(circle_d(fx, fy, 7), '#FCE38A', '#B59A45', 3))
    h.render(os.path.join(OUT, 'fronthair_11.svg'))


ALL = {k: v for k, v in globals().items() if k.startswith('fh_')}

if __name__ == '__main__':
    names = sys.argv[1:] or sorted(ALL)
    for n in names:
        ALL['fh_' + n if not n.startswith('fh_') else n]()
