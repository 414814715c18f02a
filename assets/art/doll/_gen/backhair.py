#!/usr/bin/env python3
"""The back hairs, behind the head and body: each its own silhouette, the ends tapered clumped locks
of different lengths."""
import math, os, sys
from svglib import *
from hairlib import *
from fronthair import _braid, _ringlet

OUT = os.path.join(os.path.dirname(__file__), '..', 'backhair')


def back_mass(h, bottom=330, side=104, top=46, flare=0):
    """The hair behind the head, down to `bottom`, with the underside shown behind the neck."""
    pts = [(side + 6 - flare, bottom), (side - flare * 0.5, bottom - 90), (side, 236), (side + 8, 170), (side + 30, 118),
           (182, 76), (238, 54), (300, top), (362, 54), (418, 76), (600 - side - 30, 118), (600 - side - 8, 170),
           (600 - side, 236), (600 - side + flare * 0.5, bottom - 90), (600 - side - 6 + flare, bottom),
           (300, bottom + 20)]
    h.add(smooth(pts, closed=True))
    h.deep.append(smooth([(188, 300), (206, 360), (214, 420), (386, 420), (394, 360), (412, 300), (300, 280)],
                         closed=True))


def ends(h, specs, mirror_too=True, dy=0):
    for sp, w in specs:
        for flip in ((False, True) if mirror_too else (False,)):
            spp = sp if not flip else [(600 - x, y + dy) for x, y in sp]
            h.add_lock(spp, w, strand=False, sides=True, frm=0.5)
            h.lines.append(spine_line(spp, 0.25, 0.8))


def bh_00():
    """Long and straight to the waist, the ends in clumps of different lengths."""
    h = Hair('b0')
    pts = [(110, 560), (104, 420), (102, 300), (104, 236), (112, 170), (134, 118), (182, 76), (238, 54), (300, 46),
           (362, 54), (418, 76), (466, 118), (488, 170), (496, 236), (498, 300), (496, 420), (490, 560), (300, 600)]
    h.add(smooth(pts, closed=True))
    h.deep.append(smooth([(176, 300), (200, 400), (206, 540), (394, 540), (400, 400), (424, 300), (300, 280)],
                         closed=True))
    ends(h, [([(124, 500), (114, 580), (112, 640), (118, 690)], [56, 50, 34, 0]),
             ([(156, 500), (150, 600), (152, 660), (160, 700)], [50, 46, 30, 0]),
             ([(186, 520), (184, 600), (186, 650), (192, 676)], [44, 40, 26, 0]),
             ([(106, 460), (100, 540), (102, 590), (108, 628)], [30, 26, 16, 0])], dy=-8)
    for x in (122, 150, 174):
        h.lines.append(smooth([(x, 250), (x - 4, 400), (x - 2, 520)]))
        h.lines.append(smooth([(600 - x, 250), (604 - x, 400), (602 - x, 520)]))
    h.render(os.path.join(OUT, 'backhair_00.svg'))


def bh_01():
    """High twin tails tied with pink bobbles, falling outside the arms in a soft wave."""
    h = Hair('b1')
    back_mass(h, 330)
    for flip in (False, True):
        specs = [([(152, 124), (112, 170), (90, 260), (86, 380), (98, 490), (110, 580), (124, 646)],
                  [46, 66, 74, 66, 52, 30, 0]),
                 ([(150, 140), (126, 210), (116, 320), (126, 440), (140, 540), (150, 596)], [30, 40, 42, 36, 22, 0]),
                 ([(146, 130), (96, 190), (72, 290), (74, 400), (80, 470), (78, 520)], [30, 40, 40, 30, 18, 0])]
        for sp, w in specs:
            if flip:
                sp = [(600 - x, y + 6) for x, y in sp]
            h.add_lock(sp, w, strand=False, sides=True, frm=0.45)
            h.lines.append(spine_line(sp, 0.2, 0.85))
    for x in (152, 448):
        h.ornaments.append(P(circle_d(x, 120, 15), '#F7A8C4', '#B56C8A', 3.5))
        h.ornaments.append(P(circle_d(x - 5, 114, 5), '#FFFFFF', op=0.7))
    h.render(os.path.join(OUT, 'backhair_01.svg'))


def bh_02():
    """A high ponytail: tied at the crown with a blue scrunchie, it arcs over and falls behind the
    right shoulder."""
    h = Hair('b2')
    back_mass(h, 320)
    for sp, w in [
        ([(318, 62), (368, 30), (430, 42), (476, 100), (500, 200), (506, 320), (498, 440), (484, 540), (478, 600)],
         [46, 56, 70, 78, 78, 70, 56, 34, 0]),
        ([(340, 56), (404, 34), (458, 70), (486, 150), (514, 260), (520, 360), (512, 440)], [30, 40, 48, 48, 42, 30, 0]),
        ([(352, 70), (420, 66), (456, 130), (470, 240), (466, 360), (456, 470), (448, 520)], [26, 36, 44, 40, 32, 20, 0]),
    ]:
        h.add_lock(sp, w, strand=False, sides=True, frm=0.5)
        h.lines.append(spine_line(sp, 0.2, 0.85))
    h.ornaments.append(P(smooth([(300, 48), (312, 30), (334, 30), (346, 46), (340, 66), (318, 72), (302, 64)],
                                closed=True), '#9CCBF5', '#56799A', 3.5))
    h.ornaments.append(P('M 312,40 Q 322,34 334,40 M 308,54 Q 322,48 338,54', stroke='#6E93B8', sw=2.5))
    h.render(os.path.join(OUT, 'backhair_02.svg'))


def bh_03():
    """Twin buns high on the head, wound round, over short hair tucked behind."""
    h = Hair('b3')
    back_mass(h, 320)
    for cx in (162, 438):
        cy = 74
        h.add(circle_d(cx, cy, 44))
        # the wound strands of the bun
        for r, a0 in ((30, 200), (18, 20)):
            h.lines.append('M %s,%s A %s %s 0 1 1 %s,%s' % (fmt(cx + r * math.cos(math.radians(a0))), fmt(cy + r * math.sin(math.radians(a0))),
                                                             r, r * 0.9, fmt(cx + r * math.cos(math.radians(a0 + 250))),
                                                             fmt(cy + r * math.sin(math.radians(a0 + 250)))))
        h.highlights.append(P(ellipse_d(cx - 14, cy - 18, 14, 7), HL, op=0.6))
    h.render(os.path.join(OUT, 'backhair_03.svg'))


def bh_04():
    """Long soft waves to the hips, the ends in wavy clumps."""
    h = Hair('b4')
    pts = [(112, 620), (92, 540), (112, 460), (94, 380), (106, 300), (104, 236), (112, 170), (134, 118), (182, 76),
           (238, 54), (300, 46), (362, 54), (418, 76), (466, 118), (488, 170), (496, 236), (494, 300), (506, 380),
           (488, 460), (508, 540), (488, 620), (300, 660)]
    h.add(smooth(pts, closed=True))
    h.deep.append(smooth([(176, 300), (200, 400), (206, 540), (394, 540), (400, 400), (424, 300), (300, 280)],
                         closed=True))
    ends(h, [([(112, 580), (96, 640), (112, 700), (102, 748)], [54, 46, 30, 0]),
             ([(150, 590), (140, 650), (156, 710), (150, 752)], [48, 42, 28, 0]),
             ([(186, 600), (182, 660), (194, 712), (192, 736)], [42, 38, 24, 0])], dy=-10)
    for x in (118, 146, 172):
        h.lines.append(smooth([(x, 250), (x - 14, 330), (x + 4, 420), (x - 14, 500), (x + 2, 580)]))
        h.lines.append(smooth([(600 - x, 250), (614 - x, 330), (596 - x, 420), (614 - x, 500), (598 - x, 580)]))
    h.render(os.path.join(OUT, 'backhair_04.svg'))


def bh_05():
    """A full bob behind the face: round, to just below the chin, the ends turning under."""
    h = Hair('b5')
    pts = [(126, 404), (104, 380), (96, 320), (100, 236), (112, 170), (134, 118), (182, 76), (238, 54), (300, 46),
           (362, 54), (418, 76), (466, 118), (488, 170), (500, 236), (504, 320), (496, 380), (474, 404), (300, 420)]
    h.add(smooth(pts, closed=True))
    h.deep.append(smooth([(190, 300), (204, 380), (212, 430), (388, 430), (396, 380), (410, 300), (300, 280)],
                         closed=True))
    ends(h, [([(116, 340), (112, 380), (126, 402), (146, 410)], [40, 36, 24, 0]),
             ([(150, 350), (150, 386), (164, 404), (180, 410)], [30, 26, 16, 0])], dy=-2)
    for x in (118, 142):
        h.lines.append(smooth([(x, 250), (x - 4, 320), (x + 6, 380)]))
        h.lines.append(smooth([(600 - x, 250), (604 - x, 320), (594 - x, 380)]))
    h.render(os.path.join(OUT, 'backhair_05.svg'))


def bh_06():
    """Two plaited braids from behind the ears to the waist, tied with pink bands and tufted."""
    h = Hair('b6')
    back_mass(h, 330)
    segs = []
    for flip in (False, True):
        m = (lambda p: p) if not flip else (lambda p: (600 - p[0], p[1]))
        path = [m(p) for p in [(136, 280), (128, 360), (124, 440), (126, 520), (130, 590)]]
        h.add_lock([m((150, 250)), m((136, 290)), m((132, 320))], [56, 44, 30], strand=False)
        segs += _braid(h, path, seg=34, w=44)
        tx, ty = m((130, 598))
        # the tuft below the band
        for sp, w in [([(tx, ty), (tx - 10, ty + 30), (tx - 6, ty + 52)], [26, 24, 0]),
                      ([(tx, ty), (tx + 8, ty + 28), (tx + 10, ty + 46)], [24, 20, 0])]:
            segs.append(P(lock(sp, w), BASE, LINE, 3))
        h.ornaments.append(P(ellipse_d(tx, ty, 16, 8), '#F7A8C4', '#B56C8A', 3))
    h.free.extend(segs)
    h.render(os.path.join(OUT, 'backhair_06.svg'))


def bh_07():
    """Low twin tails tied behind the ears with mint bands, curling out at the ends."""
    h = Hair('b7')
    back_mass(h, 340)
    for flip in (False, True):
        for sp, w in [([(150, 330), (124, 380), (110, 450), (114, 520), (100, 580), (82, 610), (74, 596)],
                       [50, 62, 64, 56, 42, 24, 0]),
                      ([(146, 344), (138, 420), (142, 500), (138, 560), (126, 600)], [34, 40, 38, 28, 0]),
                      ([(156, 344), (118, 400), (96, 470), (96, 530), (108, 560)], [30, 36, 34, 24, 0])]:
            if flip:
                sp = [(600 - x, y + 4) for x, y in sp]
            h.add_lock(sp, w, strand=False, sides=True, frm=0.45)
            h.lines.append(spine_line(sp, 0.2, 0.85))
        x = 150 if not flip else 450
        h.ornaments.append(P(smooth([(x - 18, 322), (x, 312), (x + 18, 322), (x + 14, 340), (x, 346), (x - 14, 340)],
                                    closed=True), '#9FE3C9', '#5E9C85', 3))
    h.render(os.path.join(OUT, 'backhair_07.svg'))


def bh_08():
    """A low side ponytail over the left shoulder in big ringlets, tied with a large satin bow."""
    h = Hair('b8')
    back_mass(h, 340)
    for sp, w in [([(140, 320), (114, 380), (106, 460), (112, 520), (100, 580), (110, 640)], [54, 66, 66, 58, 44, 30]),
                  ([(142, 350), (92, 410), (80, 480), (86, 530)], [36, 44, 40, 30]),
                  ([(160, 350), (150, 420), (152, 480), (142, 540)], [30, 36, 32, 24])]:
        h.add_lock(sp, w, strand=False, sides=True, frm=0.45)
        h.lines.append(spine_line(sp, 0.2, 0.85))
    curl_end(h, (108, 560), 150, 54, out=1)
    curl_end(h, (84, 500), 110, 40, out=-1, hook=0.8)
    curl_end(h, (146, 520), 120, 36, out=1, hook=0.7)
    # the bow
    bow = []
    bx, by = 114, 352   # the bow sits beside the cheek, where the tail is tied, in view
    for side in (-1, 1):
        loop = smooth([(bx, by), (bx + side * 26, by - 26), (bx + side * 44, by - 18), (bx + side * 42, by + 8),
                       (bx + side * 22, by + 14)], closed=True)
        bow.append(P(loop, '#E46FA1', '#944869', 3.5))
        bow.append(P(smooth([(bx + side * 10, by - 8), (bx + side * 24, by - 18), (bx + side * 34, by - 12)]),
                     stroke='#F7A8C4', sw=3))
        tail = smooth([(bx, by + 6), (bx + side * 16, by + 38), (bx + side * 24, by + 60), (bx + side * 12, by + 56),
                       (bx + side * 4, by + 36)], closed=True)
        bow.append(P(tail, '#E46FA1', '#944869', 3.5))
    bow.append(P(ellipse_d(bx, by, 11, 13), '#F7A8C4', '#944869', 3.5))
    h.ornaments.extend(bow)
    h.render(os.path.join(OUT, 'backhair_08.svg'))


def curl_end(h, root, length, width, out=1, hook=1.0):
    """A lock that falls and curls up at its end (a soft ringlet seen from the front)."""
    x, y = root
    sp = [(x, y), (x - out * 10, y + length * 0.35), (x - out * 4, y + length * 0.7), (x + out * 14 * hook, y + length * 0.92),
          (x + out * 30 * hook, y + length * 0.86), (x + out * 30 * hook, y + length * 0.72)]
    h.add_lock(sp, [width, width * 0.95, width * 0.85, width * 0.6, width * 0.35, 0], strand=False, sides=True, frm=0.3)
    h.lines.append(spine_line(sp, 0.1, 0.75))


def wave_lock(h, root, length, width, amp=12, waves=1.5, flick=10, phase=0.0):
    """A long lock falling in soft S-waves, its tip flicking out by `flick`."""
    x, y = root
    n = 7
    sp = []
    for i in range(n):
        t = i / (n - 1)
        sp.append((x + amp * math.sin(phase + t * waves * 2 * math.pi) + flick * t ** 3, y + length * t))
    w = [width * (1 - 0.15 * t) if t < 0.7 else width * (1 - t) / 0.3 * 0.85 for t in (i / (n - 1) for i in range(n))]
    w[-1] = 0
    h.add_lock(sp, w, strand=False, sides=True, frm=0.45)
    h.lines.append(spine_line(sp, 0.1, 0.8))


def bh_09():
    """Princess length: full to the knees in big soft waves, the ends in flicked clumps of different
    lengths."""
    h = Hair('b9')
    pts = [(110, 700), (86, 600), (96, 500), (84, 400), (98, 300), (104, 236), (112, 170), (134, 118), (182, 76),
           (238, 54), (300, 46), (362, 54), (418, 76), (466, 118), (488, 170), (496, 236), (502, 300), (516, 400),
           (504, 500), (514, 600), (490, 700), (300, 740)]
    h.add(smooth(pts, closed=True))
    h.deep.append(smooth([(176, 300), (200, 400), (206, 540), (394, 540), (400, 400), (424, 300), (300, 280)],
                         closed=True))
    for flip in (False, True):
        X = (lambda x: x) if not flip else (lambda x: 600 - x)
        s = 1 if not flip else -1
        for root, length, width, amp, fl, ph in [((112, 440), 430, 66, 12, -18, 0.0), ((156, 480), 390, 60, 10, -8, 0.9),
                                                 ((196, 540), 290, 50, 8, 10, 1.8)]:
            wave_lock(h, (X(root[0]), root[1] - (0 if not flip else 6)), length, width, amp * s, 1.3, fl * s, ph)
    for x in (116, 142, 170):
        h.lines.append(smooth([(x, 260), (x - 10, 340), (x + 4, 420), (x - 8, 500)]))
        h.lines.append(smooth([(600 - x, 260), (610 - x, 340), (596 - x, 420), (608 - x, 500)]))
    h.render(os.path.join(OUT, 'backhair_09.svg'))


ALL = {k: v for k, v in globals().items() if k.startswith('bh_')}

if __name__ == '__main__':
    names = sys.argv[1:] or sorted(ALL)
    for n in names:
        ALL['bh_' + n if not n.startswith('bh_') else n]()
