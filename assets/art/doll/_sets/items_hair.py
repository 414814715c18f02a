"""The sets' hair styles, drawn light for the multiply tint: clumped, tapered locks of different lengths;
fringes end above the brow line so the eyebrows show.

  drill curls     fronthair_12 + backhair_10
  high ponytail   fronthair_13 + backhair_11
  space buns      fronthair_14 + backhair_12
  side braid      fronthair_15 + backhair_13
  half-up         fronthair_16 + backhair_14
  pixie cut       fronthair_17
  long side locks fronthair_18 + backhair_15
"""
from svglib import *
from pieces import *

H, HS, HH, HL, HST = HAIR, HAIR_SHADE, HAIR_HI, HAIR_LINE, HAIR_STRAND


def lock_pts(root_l, root_r, tip, bend=0.0, belly=0.18):
    """A tapered lock from a root (two points) to a pointed tip; bend curves it sideways (+: to the
    right of its direction), belly fattens it."""
    rx, ry = (root_l[0] + root_r[0]) / 2, (root_l[1] + root_r[1]) / 2
    dx, dy = tip[0] - rx, tip[1] - ry
    l = math.hypot(dx, dy) or 1
    nx, ny = -dy / l, dx / l  # to the left of the direction... flip so + bends to the right
    w = math.hypot(root_r[0] - root_l[0], root_r[1] - root_l[1])
    b = bend * l

    def at(t, side):
        # side -1: left edge, +1: right edge
        half = w * (0.5 * (1 - t) + belly * math.sin(math.pi * t) * (1 - t) * 1.6)
        cx = rx + dx * t - nx * b * math.sin(math.pi * t * 0.9)
        cy = ry + dy * t - ny * b * math.sin(math.pi * t * 0.9)
        # the edge points: across the lock, along the root's direction
        ux, uy = (root_r[0] - root_l[0]) / w, (root_r[1] - root_l[1]) / w
        return (cx + ux * half * side, cy + uy * half * side)

    left = [P(*root_l, True)] + [P(*at(t, -1)) for t in (0.3, 0.6, 0.85)] + [P(tip[0] - nx * b * 0.2, tip[1] - ny * b * 0.2, True)]
    right = [P(*at(t, 1)) for t in (0.85, 0.6, 0.3)] + [P(*root_r, True)]
    return left, right


def lock(s, root_l, root_r, tip, bend=0.0, belly=0.18, fill=H, shade=HS, strand=True, outline_root=False, off=(-5, -4)):
    left, right = lock_pts(root_l, root_r, tip, bend, belly)
    pts = left + right
    d = smooth(pts, True, 0.9)
    strand_d = ''
    if strand:
        mx_ = (root_l[0] + root_r[0]) / 2
        my_ = (root_l[1] + root_r[1]) / 2
        l2, r2 = lock_pts(((root_l[0] + mx_) / 2, (root_l[1] + my_) / 2), ((root_r[0] + mx_) / 2, (root_r[1] + my_) / 2),
                          (tip[0] * 0.8 + mx_ * 0.2, tip[1] * 0.8 + my_ * 0.2), bend, 0.0)
        strand_d = '<path d="%s" fill="none" stroke="%s" stroke-width="2.5" opacity="0.9"/>' % (smooth(l2, False, 0.9), HST)
    s.cel(d, fill, shade=shade, off=off, lw=0, inner=strand_d)
    # outline the sides and the tip only; the root hides under the hair above it
    side = smooth(left + right, False, 0.9)
    if outline_root:
        side = d
    s.stroke(side, HL, 4)
    return d


def ring(s, cx=300, cy=236, r=150, a0=200, a1=268, w=10, n=4):
    """The shine: a broken band of light around the crown."""
    step = (a1 - a0) / n
    for k in range(n):
        b0 = a0 + k * step + step * 0.12
        b1 = a0 + (k + 1) * step - step * 0.12
        pts = []
        for t in range(5):
            a = math.radians(b0 + (b1 - b0) * t / 4)
            pts.append(P(cx + (r + w * 0.5) * math.cos(a), cy + (r + w * 0.5) * math.sin(a)))
        for t in range(4, -1, -1):
            a = math.radians(b0 + (b1 - b0) * t / 4)
            ww = w * (0.5 - 0.9 * abs(t / 4 - 0.5))
            pts.append(P(cx + (r - ww) * math.cos(a), cy + (r - ww) * math.sin(a)))
        s.add('<path d="%s" fill="%s" opacity="0.85"/>' % (smooth(pts, True, 0.7), HH))


def cap(s, pts, strands=(), shine=True, ring_r=150):
    """The hair over the skull: one outlined shape, strands from the crown."""
    d = smooth(pts, True, 0.9)
    inner = ''.join('<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (sd, HST) for sd in strands)
    s.cel(d, H, shade=HS, line=HL, off=(-10, -8), inner=inner)
    return d


def strand(a, b, c):
    return 'M %s,%s Q %s,%s %s,%s' % (f(a[0]), f(a[1]), f(b[0]), f(b[1]), f(c[0]), f(c[1]))


# --- long side locks (hime) -------------------------------------------------------------------------

def fronthair_18():
    s = Svg()
    # long straight side locks in front of the shoulders, cut straight
    def sidelock():
        pts = [P(150, 170, True), P(116, 230), P(112, 320), P(120, 430), P(126, 540), P(128, 566, True), P(150, 572), P(172, 566, True),
               P(170, 470), P(164, 360), P(166, 270), P(178, 200, True)]
        d = smooth(pts, True, 0.9)
        s.cel(d, H, shade=HS, line=HL, off=(-7, -5),
              inner=strand((142, 220), (136, 400), (146, 560)) .join(['<path d="', '" fill="none" stroke="%s" stroke-width="2.5"/>' % HST]) +
              '<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (strand((158, 240), (152, 420), (162, 560)), HST),
              hl=smooth([P(128, 300), P(136, 300), P(138, 420), P(130, 420)], True), hl_op=0.5)
        # the straight cut, with a small step
        s.stroke('M 130,560 L 150,566 L 170,560', HL, 3)
    mirror_group(s, sidelock)
    # the skull
    cap(s, [P(116, 240), P(114, 190), P(130, 132), P(168, 86), P(230, 56), P(300, 48), P(370, 56), P(432, 86), P(470, 132),
            P(486, 190), P(484, 240), P(440, 170), P(380, 132), P(300, 122), P(220, 132), P(160, 170)],
        strands=[strand((280, 60), (256, 90), (232, 124)), strand((326, 62), (348, 92), (372, 124))])
    # the blunt fringe: one straight-cut sheet with a few small notches, strands suggesting its locks
    bottom = [P(162, 192, True)]
    for k, x in enumerate(range(186, 420, 26)):
        bottom.append(P(x, 196 + (2 if k % 2 else 0), True))
        if k % 3 == 1:
            bottom.append(P(x + 8, 186, True))
            bottom.append(P(x + 14, 196, True))
    bottom.append(P(438, 192, True))
    top = [P(444, 150), P(410, 126), P(360, 112), P(300, 108), P(240, 112), P(190, 126), P(156, 150)]
    pts = bottom + top
    d = smooth(pts, True, 0.5)
    lines = ''.join('<path d="M %s,%s Q %s,%s %s,%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (
        f(x), f(128 + abs(x - 300) * 0.12), f(x + (x - 300) * 0.02), 160, f(x + (x - 300) * 0.03), 188, HST) for x in range(176, 430, 22))
    s.cel(d, H, shade=HS, off=(-5, -5), lw=0, inner=lines)
    s.stroke(smooth([P(150, 140)] + bottom + [P(448, 140)], False, 0.5), HL, 4)
    ring(s, r=140, a0=205, a1=300, w=11, n=5)
    return s


def backhair_15():
    """Very long straight hair to the hips, cut straight."""
    s = Svg()
    pts = [P(300, 50), P(376, 58), P(440, 90), P(486, 150), P(500, 230), P(506, 340), P(508, 480), P(506, 620), P(500, 736, True),
           P(460, 744), P(420, 738, True), P(400, 744), P(380, 740, True), P(300, 744), P(220, 740, True), P(200, 744), P(180, 738, True),
           P(140, 744), P(100, 736, True), P(94, 620), P(92, 480), P(94, 340), P(100, 230), P(114, 150), P(160, 90), P(224, 58)]
    d = smooth(pts, True, 0.9)
    inner = ''.join('<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (strand(a, b, c), HST) for a, b, c in (
        ((130, 300), (116, 520), (126, 730)), ((160, 420), (150, 600), (160, 736)), ((470, 300), (484, 520), (474, 730)),
        ((440, 420), (450, 600), (440, 736))))
    s.cel(d, H, shade=HS, line=HL, off=(-12, -8), inner=inner,
          hl=smooth([P(108, 330), P(118, 330), P(120, 560), P(110, 560)], True), hl_op=0.45)
    return s


# --- drill curls ----------------------------------------------------------------------------------

def ringlet(s, x, y0, y1, w, turns, side):
    """A drill curl hanging from (x, y0) to y1: one tapering cone with a bulge per turn, crossed by
    diagonal spiral creases, the underside of each turn in shade."""
    n = turns
    h = (y1 - y0) / n
    left, right = [], []
    for k in range(n + 1):
        t = k / n
        ww = w * (1 - 0.55 * t)
        yk = y0 + k * h
        # the edges bulge out in the middle of each turn; the spiral climbs to the right
        left.append(P(x - ww * 0.92, yk + h * 0.1))
        right.append(P(x + ww * 0.92, yk - h * 0.15))
        if k < n:
            w2 = w * (1 - 0.55 * (t + 0.5 / n))
            left.append(P(x - w2 * 1.12, yk + h * 0.55))
            right.append(P(x + w2 * 1.12, yk + h * 0.35))
    tip = P(x + side * 4, y1 + 26, True)
    pts = left + [tip] + list(reversed(right))
    d = smooth(pts, True, 0.9)
    bands = ''
    creases = []
    for k in range(1, n + 1):
        t = k / n
        ww = w * (1 - 0.55 * t) * 1.05
        yk = y0 + k * h
        c = 'M %s,%s Q %s,%s %s,%s' % (f(x - ww), f(yk + h * 0.12), f(x), f(yk + h * 0.05), f(x + ww), f(yk - h * 0.45))
        creases.append(c)
        band = 'M %s,%s Q %s,%s %s,%s L %s,%s Q %s,%s %s,%s Z' % (
            f(x - ww), f(yk + h * 0.12), f(x), f(yk + h * 0.05), f(x + ww), f(yk - h * 0.45),
            f(x + ww), f(yk - h * 0.45 - h * 0.32), f(x), f(yk - h * 0.3), f(x - ww), f(yk - h * 0.2))
        bands += '<path d="%s" fill="%s"/>' % (band, HS)
        # a glint on the front of each turn
        bands += '<path d="%s" fill="%s" opacity="0.8"/>' % (ellipse_d(x - ww * 0.35, yk - h * 0.62, ww * 0.28, h * 0.1, -25), HH)
    s.cel(d, H, shade=HS, line=HL, off=(-6, -4), inner=bands + ''.join(
        '<path d="%s" fill="none" stroke="%s" stroke-width="3.5"/>' % (c, HL) for c in creases))


def backhair_10():
    """Twin drill curls from high pigtails, and a little volume behind the head."""
    s = Svg()
    # volume behind the head
    back = smooth([P(300, 52), P(400, 64), P(470, 120), P(496, 210), P(490, 300), P(466, 360), P(300, 380), P(134, 360), P(110, 300),
                   P(104, 210), P(130, 120), P(200, 64)], True)
    s.cel(back, H, shade=HS, line=HL, off=(-8, -8))

    def one():
        # the pigtail root springing out above the ear
        root = smooth([P(150, 120), P(100, 130), P(72, 180), P(70, 250), P(90, 290, True), P(130, 270), P(142, 200)], True, 0.9)
        s.cel(root, H, shade=HS, line=HL, off=(-6, -5), inner='<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (
            strand((140, 140), (96, 170), (88, 270)), HST))
        ringlet(s, 86, 276, 600, 42, 5, -1)
    mirror_group(s, one)
    return s


def fronthair_12():
    """Rounded, side-swept fringe with short curled side locks."""
    s = Svg()
    cap(s, [P(114, 250), P(110, 190), P(126, 128), P(166, 80), P(230, 52), P(300, 44), P(370, 52), P(434, 80), P(474, 128), P(490, 190),
            P(486, 250), P(444, 170), P(380, 128), P(300, 118), P(220, 128), P(156, 170)],
        strands=[strand((260, 56), (230, 90), (206, 132)), strand((320, 54), (350, 86), (378, 126))])
    # side locks ending in a small ringlet at the cheek
    def side():
        lock(s, (118, 190), (162, 176), (128, 340), bend=-0.05, belly=0.25)
        ringlet(s, 134, 318, 380, 20, 2, -1)
    mirror_group(s, side)
    # fringe: rounded locks swept to the viewer's right, longest over the left eye
    locks = [((156, 140), (206, 124), (176, 196), 0.12), ((190, 124), (246, 112), (226, 198), 0.14), ((236, 110), (292, 104), (270, 194), 0.16),
             ((282, 102), (338, 104), (322, 192), 0.16), ((330, 104), (386, 116), (372, 186), 0.14), ((376, 118), (430, 140), (420, 180), 0.1),
             ((418, 140), (452, 170), (446, 196), 0.06)]
    for rl, rr, tip, b in locks:
        lock(s, rl, rr, tip, bend=b, belly=0.28)
    ring(s, r=146, a0=204, a1=290, w=12, n=4)
    return s


# --- high ponytail --------------------------------------------------------------------------------

def fronthair_13():
    """Swept-up fringe with a side part: most of the forehead shows; short locks by the ears."""
    s = Svg()
    cap(s, [P(118, 260), P(112, 200), P(124, 136), P(164, 86), P(226, 54), P(300, 44), P(374, 54), P(436, 86), P(476, 136), P(488, 200),
            P(482, 260), P(452, 190), P(420, 150), P(366, 126), P(330, 124), P(300, 132), P(260, 128), P(200, 142), P(150, 186)],
        strands=[strand((330, 50), (300, 80), (262, 126)), strand((330, 50), (372, 80), (420, 148)), strand((330, 50), (250, 70), (180, 150))])
    # the parted fringe: a big swoop to the viewer's left, a short one to the right
    lock(s, (196, 112), (330, 100), (176, 190), bend=-0.3, belly=0.35)
    lock(s, (236, 112), (318, 104), (232, 196), bend=-0.22, belly=0.3)
    lock(s, (336, 104), (404, 124), (386, 184), bend=0.18, belly=0.3)
    lock(s, (380, 120), (440, 160), (436, 200), bend=0.1, belly=0.25)
    def side():
        lock(s, (120, 190), (160, 172), (136, 330), bend=-0.04, belly=0.2)
        lock(s, (140, 200), (170, 190), (168, 290), bend=0.08, belly=0.15)
    mirror_group(s, side)
    ring(s, r=148, a0=206, a1=292, w=12, n=4)
    return s


def backhair_11():
    """A high ponytail: tied at the crown with a scrunchie, springing up and falling behind to the
    shoulder blades."""
    s = Svg()
    back = smooth([P(300, 54), P(400, 66), P(466, 120), P(492, 210), P(486, 300), P(460, 350), P(300, 372), P(140, 350), P(114, 300),
                   P(108, 210), P(134, 120), P(200, 66)], True)
    s.cel(back, H, shade=HS, line=HL, off=(-8, -8))
    # the tail: rises from the tie, arcs over to the viewer's right, falls in clumps
    tail = [P(330, 40), P(400, 10, True), P(470, 20), P(520, 80), P(538, 170), P(536, 280), P(526, 380), P(512, 470), P(498, 540, True),
            P(486, 500), P(470, 560, True), P(462, 480), P(440, 520, True), P(446, 400), P(458, 300), P(470, 200), P(462, 120), P(420, 70),
            P(362, 64)]
    d = smooth(tail, True, 0.9)
    s.cel(d, H, shade=HS, line=HL, off=(-10, -7),
          inner=''.join('<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (strand(a, b, c), HST) for a, b, c in (
              ((420, 40), (510, 120), (506, 420)), ((400, 60), (480, 140), (478, 460)), ((380, 40), (450, 60), (496, 200)))),
          hl=smooth([P(430, 26), P(480, 40), P(470, 48), P(424, 36)], True), hl_op=0.6)
    # scrunchie (a light, tintable band for now)
    sc = smooth([P(312, 46), P(326, 24), P(350, 18), P(372, 30), P(378, 54), P(360, 72), P(334, 72)], True, 0.9)
    s.cel(sc, H, shade=HS, line=HL, off=(-4, -4),
          inner='<path d="M 322,40 Q 344,34 366,48 M 326,58 Q 346,52 368,62" fill="none" stroke="%s" stroke-width="2.5"/>' % HST)
    return s


# --- space buns ----------------------------------------------------------------------------------

def fronthair_14():
    """A centre-parted fringe of airy locks with two wisps at the cheeks."""
    s = Svg()
    cap(s, [P(116, 250), P(112, 190), P(128, 130), P(168, 84), P(230, 54), P(300, 48), P(370, 54), P(432, 84), P(472, 130), P(488, 190),
            P(484, 250), P(446, 176), P(390, 134), P(312, 120), P(300, 128), P(288, 120), P(210, 134), P(154, 176)],
        strands=[strand((282, 62), (268, 92), (248, 120)), strand((318, 62), (332, 92), (352, 120))])
    locks = [((292, 112), (246, 116), (210, 188), -0.14), ((250, 116), (196, 134), (176, 192), -0.1), ((300, 118), (262, 118), (252, 180), -0.1),
             ((308, 112), (354, 116), (390, 188), 0.14), ((350, 116), (404, 134), (424, 192), 0.1), ((300, 118), (338, 118), (348, 180), 0.1)]
    for rl, rr, tip, b in locks:
        lock(s, rl, rr, tip, bend=b, belly=0.22)
    def side():
        lock(s, (118, 196), (156, 180), (124, 360), bend=-0.06, belly=0.18)
        lock(s, (150, 200), (172, 196), (160, 300), bend=0.1, belly=0.12)
    mirror_group(s, side)
    ring(s, r=146, a0=204, a1=292, w=12, n=4)
    return s


def backhair_12():
    """Space buns high on the head, wrapped in a braid, each letting a tail fall to the shoulders."""
    s = Svg()
    back = smooth([P(300, 56), P(400, 66), P(468, 120), P(494, 210), P(488, 300), P(462, 350), P(300, 370), P(138, 350), P(112, 300),
                   P(106, 210), P(132, 120), P(200, 66)], True)
    s.cel(back, H, shade=HS, line=HL, off=(-8, -8))

    def one():
        # the tail from the bun
        tail = smooth([P(118, 90), P(82, 150), P(70, 260), P(78, 380), P(90, 470, True), P(104, 420), P(116, 480, True), P(122, 380),
                       P(128, 270), P(140, 170)], True, 0.9)
        s.cel(tail, H, shade=HS, line=HL, off=(-6, -5), inner='<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (
            strand((112, 130), (90, 280), (100, 450)), HST))
        # the bun
        bun = circle_d(150, 70, 54)
        s.cel(bun, H, shade=HS, line=HL, off=(-9, -8), hl=ellipse_d(130, 46, 18, 10, -30), hl_op=0.7)
        # the coil: a spiral of strands wound round the bun
        for r0, a0 in ((44, 200), (32, 230), (20, 260)):
            pts = [P(150 + (r0 - 6 * t) * math.cos(math.radians(a0 + 300 * t)), 70 + (r0 - 6 * t) * 0.92 * math.sin(math.radians(a0 + 300 * t)))
                   for t in [i / 8 for i in range(9)]]
            s.stroke(smooth(pts, False, 0.9), HL, 3)
        # a band where it meets the head
        s.stroke('M 112,104 Q 146,122 186,104', HL, 8)
        s.stroke('M 112,104 Q 146,122 186,104', HS, 4)
    mirror_group(s, one)
    return s


# --- side braid ------------------------------------------------------------------------------------

def braid(s, pts, w0, w1):
    """A three-strand braid along a line: plump leaf-shaped segments slanting left and right in turn,
    each tucked under the one above; returns the end point."""
    # resample the centre line by arc length
    seg = [pts[0]]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        l = math.hypot(x1 - x0, y1 - y0)
        n = max(1, int(l / 2))
        for k in range(1, n + 1):
            seg.append((x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n))
    lengths = [0.0]
    for (x0, y0), (x1, y1) in zip(seg, seg[1:]):
        lengths.append(lengths[-1] + math.hypot(x1 - x0, y1 - y0))
    total = lengths[-1]

    def at(d):
        d = max(0.0, min(total, d))
        for i in range(1, len(lengths)):
            if lengths[i] >= d:
                t = (d - lengths[i - 1]) / max(1e-6, lengths[i] - lengths[i - 1])
                (x0, y0), (x1, y1) = seg[i - 1], seg[i]
                l = math.hypot(x1 - x0, y1 - y0) or 1
                return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, (x1 - x0) / l, (y1 - y0) / l
        x, y = seg[-1]
        return x, y, 0.0, 1.0

    d = 0.0
    k = 0
    pieces = []
    while d < total - 4:
        w = w0 + (w1 - w0) * (d / total)
        pieces.append((d, w, k))
        d += w * 0.62
        k += 1
    # draw from the bottom up, so each segment lies over the one below it
    for d, w, k in reversed(pieces):
        x, y, ux, uy = at(d + w * 0.45)
        nx, ny = -uy, ux
        side = -1 if k % 2 else 1
        # a leaf slanting from the centre line's upper side out to the other side
        a = (x - nx * side * w * 0.5 - ux * w * 0.45, y - ny * side * w * 0.5 - uy * w * 0.45)
        b = (x + nx * side * w * 0.55 + ux * w * 0.42, y + ny * side * w * 0.55 + uy * w * 0.42)
        mxp, myp = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        # the belly of the leaf, across its length
        lx, ly = b[0] - a[0], b[1] - a[1]
        ll = math.hypot(lx, ly) or 1
        px, py = -ly / ll, lx / ll
        bw = w * 0.34
        leaf = smooth([P(a[0], a[1], True), P(mxp + px * bw, myp + py * bw), P(b[0], b[1], True), P(mxp - px * bw, myp - py * bw)], True, 1.0)
        s.cel(leaf, H, shade=HS, line=HL, off=(-3, -3), lw=3.5,
              hl=ellipse_d(mxp - px * bw * 0.3 - lx * 0.1, myp - py * bw * 0.3 - ly * 0.1, ll * 0.18, bw * 0.22, math.degrees(math.atan2(ly, lx))), hl_op=0.6,
              inner='<path d="M %s,%s Q %s,%s %s,%s" fill="none" stroke="%s" stroke-width="2.2"/>' % (
                  f(a[0] + lx * 0.2), f(a[1] + ly * 0.2), f(mxp + px * bw * 0.3), f(myp + py * bw * 0.3), f(b[0] - lx * 0.2), f(b[1] - ly * 0.2), HST))
    x, y, _, _ = at(total)
    return (x, y)


def fronthair_15():
    """Side-swept fringe and a thick braid over the right shoulder (the viewer's right)."""
    s = Svg()
    # the braid first, so the side hair covers its start
    end = braid(s, [(436, 270), (452, 344), (448, 428), (432, 508), (420, 572)], 56, 36)
    # its tie and tuft
    s.cel(smooth([P(end[0] - 14, end[1] - 4), P(end[0] + 14, end[1] - 4), P(end[0] + 12, end[1] + 8), P(end[0] - 12, end[1] + 8)], True), H,
          shade=HS, line=HL, off=(-2, -2), lw=3)
    s.cel(smooth([P(end[0] - 12, end[1] + 6), P(end[0] + 12, end[1] + 6), P(end[0] + 18, end[1] + 40), P(end[0] + 4, end[1] + 30, True),
                  P(end[0] - 2, end[1] + 46, True), P(end[0] - 8, end[1] + 30, True), P(end[0] - 18, end[1] + 38)], True, 0.9), H,
          shade=HS, line=HL, off=(-3, -3), lw=3.5)
    cap(s, [P(116, 250), P(112, 190), P(128, 130), P(168, 84), P(230, 54), P(300, 46), P(370, 54), P(432, 84), P(472, 130), P(490, 200),
            P(486, 270), P(470, 300), P(440, 200), P(390, 140), P(300, 120), P(220, 130), P(156, 176)],
        strands=[strand((240, 52), (300, 80), (380, 136)), strand((240, 52), (220, 90), (190, 150))])
    # fringe swept to the viewer's right: long diagonal locks
    locks = [((150, 150), (210, 120), (200, 196), 0.2), ((196, 120), (262, 104), (262, 196), 0.22), ((248, 104), (318, 100), (326, 192), 0.22),
             ((304, 100), (372, 112), (388, 184), 0.2), ((360, 112), (430, 150), (446, 200), 0.16)]
    for rl, rr, tip, b in locks:
        lock(s, rl, rr, tip, bend=b, belly=0.25)
    lock(s, (118, 196), (152, 176), (128, 320), bend=-0.05, belly=0.2)
    lock(s, (448, 190), (482, 220), (452, 300), bend=0.1, belly=0.2)
    ring(s, r=146, a0=204, a1=292, w=12, n=4)
    return s


def backhair_13():
    """Hair swept round the back of the head to the viewer's right, where it is gathered into the
    side braid; a short taper on the other side."""
    s = Svg()
    back = smooth([P(300, 52), P(400, 62), P(470, 118), P(496, 210), P(498, 290), P(484, 336), P(456, 356, True), P(420, 330),
                   P(340, 318), P(240, 300), P(160, 290), P(126, 306, True), P(108, 270), P(104, 210), P(130, 118), P(200, 62)], True, 0.9)
    s.cel(back, H, shade=HS, line=HL, off=(-8, -8),
          inner='<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (strand((130, 270), (260, 290), (420, 320)), HST) +
          '<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (strand((470, 240), (480, 300), (458, 344)), HST))
    return s


# --- half-up -------------------------------------------------------------------------------------

def fronthair_16():
    """A soft curtain fringe parted in the middle, with long face-framing wisps."""
    s = Svg()
    cap(s, [P(116, 250), P(112, 190), P(128, 130), P(168, 84), P(230, 54), P(300, 48), P(370, 54), P(432, 84), P(472, 130), P(488, 190),
            P(484, 250), P(446, 180), P(380, 134), P(306, 128), P(300, 134), P(294, 128), P(220, 134), P(154, 180)],
        strands=[strand((282, 62), (262, 92), (234, 126)), strand((318, 62), (338, 92), (366, 126))])
    # curtain: two big locks curving outwards from the parting
    for sgn in (-1, 1):
        lock(s, (300, 120), (300 + sgn * 60, 118), (300 + sgn * 130, 196), bend=0.26 * -sgn, belly=0.32)
        lock(s, (300 + sgn * 46, 120), (300 + sgn * 110, 132), (300 + sgn * 160, 220), bend=0.2 * -sgn, belly=0.25)
    def side():
        lock(s, (118, 196), (160, 180), (142, 400), bend=-0.08, belly=0.2)
        lock(s, (146, 210), (176, 200), (176, 330), bend=0.1, belly=0.15)
    mirror_group(s, side)
    ring(s, r=146, a0=204, a1=292, w=12, n=4)
    return s


def backhair_14():
    """Long soft waves to the waist, the top half tied back in a little knot at the crown."""
    s = Svg()
    def wave_side(x_out, x_in, y0, y1, sgn):
        pts = []
        n = 6
        for k in range(n + 1):
            t = k / n
            y = y0 + (y1 - y0) * t
            pts.append(P(x_out + sgn * 10 * math.sin(t * math.pi * 2.2), y))
        return pts
    left = wave_side(96, 150, 200, 640, -1)
    right = [mx(p) for p in wave_side(96, 150, 200, 640, -1)]
    hem = [P(470, 660, True), P(452, 630), P(430, 668, True), P(404, 636), P(372, 664, True), P(340, 640), P(300, 660, True), P(260, 640),
           P(228, 664, True), P(196, 636), P(170, 668, True), P(148, 630), P(130, 660, True)]
    top = [P(300, 52), P(380, 60), P(446, 100), P(490, 170)]
    pts = top + right[1:] + [P(500, 640)] + hem + [P(100, 640)] + left[::-1][:-1] + [P(110, 170), P(154, 100), P(220, 60)]
    d = smooth(pts, True, 0.9)
    inner = ''.join('<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (sd, HST) for sd in (
        'M 120,300 C 100,380 140,460 116,560 S 140,630 148,650', 'M 480,300 C 500,380 460,460 484,560 S 460,630 452,650',
        'M 150,380 C 136,450 170,520 160,640', 'M 450,380 C 464,450 430,520 440,640'))
    s.cel(d, H, shade=HS, line=HL, off=(-12, -8), inner=inner, hl=smooth([P(110, 330), P(118, 330), P(124, 480), P(112, 480)], True), hl_op=0.45)
    # the knot at the crown, peeking above
    knot = smooth([P(352, 40), P(372, 14), P(404, 12), P(420, 36), P(410, 62), P(380, 70)], True, 0.9)
    s.cel(knot, H, shade=HS, line=HL, off=(-5, -5), inner='<path d="M 366,28 Q 390,22 410,40" fill="none" stroke="%s" stroke-width="2.5"/>' % HST,
          hl=ellipse_d(380, 26, 8, 4, -20), hl_op=0.7)
    # the tie: a ribbon loop either side (light, takes the tint for now)
    for side in (-1, 1):
        lp = smooth([P(386, 46), P(386 + side * 30, 26), P(386 + side * 38, 50), P(386 + side * 22, 62)], True, 0.9)
        s.cel(lp, H, shade=HS, line=HL, off=(-2, -2), lw=3)
    return s


# --- pixie cut -----------------------------------------------------------------------------------

def fronthair_17():
    """A short, tousled pixie: choppy layered locks, tapered round the ears and the nape."""
    s = Svg()
    # a few tufts flicking up over the crown (the cap covers their roots)
    for rl, rr, tip in (((250, 70), (296, 56), (246, 34)), ((300, 56), (348, 60), (334, 28)), ((356, 64), (404, 80), (414, 50))):
        lock(s, rl, rr, tip, bend=0.1, belly=0.3, strand=False, outline_root=True)
    # the nape and the sides, short, behind the face's sides
    cap(s, [P(124, 300), P(112, 240), P(114, 180), P(130, 124), P(168, 80), P(226, 50), P(300, 40), P(380, 50), P(438, 82), P(474, 130),
            P(488, 190), P(488, 250), P(476, 306), P(462, 270), P(454, 220), P(420, 160), P(340, 124), P(260, 128), P(190, 150), P(150, 214),
            P(140, 270)],
        strands=[strand((340, 48), (300, 80), (250, 124)), strand((340, 48), (390, 80), (430, 130))])
    # short, side-swept fringe locks, different lengths
    locks = [((150, 156), (200, 128), (166, 196), -0.1), ((186, 132), (246, 112), (220, 184), 0.1), ((238, 112), (300, 106), (282, 174), 0.16),
             ((290, 106), (352, 112), (352, 168), 0.2), ((340, 114), (410, 140), (412, 186), 0.18)]
    for rl, rr, tip, b in locks:
        lock(s, rl, rr, tip, bend=b, belly=0.28)
    # tapered sideburns in front of the ears
    lock(s, (118, 200), (150, 196), (134, 300), bend=-0.06, belly=0.2)
    lock(s, (450, 196), (482, 200), (466, 300), bend=0.06, belly=0.2)
    ring(s, r=154, a0=206, a1=290, w=12, n=4)
    return s


PICTURES = {'fronthair_12': fronthair_12, 'backhair_10': backhair_10, 'fronthair_13': fronthair_13, 'backhair_11': backhair_11,
            'fronthair_14': fronthair_14, 'backhair_12': backhair_12, 'fronthair_15': fronthair_15, 'backhair_13': backhair_13,
            'fronthair_16': fronthair_16, 'backhair_14': backhair_14, 'fronthair_17': fronthair_17, 'fronthair_18': fronthair_18,
            'backhair_15': backhair_15}
