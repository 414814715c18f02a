"""Winter festival set: holly earmuffs, caped coat with fur trim, pompom snow boots, fur muff, knitted scarf."""
from svglib import *
from pieces import *

BERRY = '#D94F5C'     # festive red
BERRY2 = '#EE7A84'
FUR = '#FFF8F0'
FUR_SHADE = '#EADFD3'
FUR_LINE = '#BFAF9E'
HOLLY = '#3FA66B'
GOLD = '#F5C84C'
GOLD_LINE = '#B8922E'
ICE = '#9CCBF5'


def fluff_d(points, r=7):
    """A furry outline: small bumps around a closed polygon."""
    out = []
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        l = math.hypot(b[0] - a[0], b[1] - a[1])
        k = max(1, int(l / (r * 1.6)))
        for j in range(k):
            t = j / k
            x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            nx, ny = (b[1] - a[1]) / l, -(b[0] - a[0]) / l
            out.append(P(x, y))
            t2 = (j + 0.5) / k
            out.append(P(a[0] + (b[0] - a[0]) * t2 + nx * r * 0.6, a[1] + (b[1] - a[1]) * t2 + ny * r * 0.6))
    return smooth(out, True, 0.9)


def fur(s, points, r=7):
    d = fluff_d(points, r)
    s.cel(d, FUR, shade=FUR_SHADE, line=FUR_LINE, off=(-3, -4), lw=3)
    return d


def snowflake(s, cx, cy, r, color='#FFFFFF', sw=2.5, op=1.0):
    parts = []
    for k in range(6):
        a = math.radians(90 + 60 * k)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        parts.append('M %s,%s L %s,%s' % (f(cx), f(cy), f(x), f(y)))
        for t, w in ((0.55, 0.3),):
            bx, by = cx + r * t * math.cos(a), cy + r * t * math.sin(a)
            for da in (-50, 50):
                a2 = a + math.radians(da)
                parts.append('M %s,%s L %s,%s' % (f(bx), f(by), f(bx + r * w * math.cos(a2)), f(by + r * w * math.sin(a2))))
    s.stroke(' '.join(parts), color, sw, op)


def holly(s, cx, cy, k=1.0, rot=0):
    g0 = len(s.body)
    for side in (-1, 1):
        leaf = smooth([P(cx, cy, True), P(cx + side * 10 * k, cy - 10 * k), P(cx + side * 18 * k, cy - 6 * k),
                       P(cx + side * 24 * k, cy - 16 * k), P(cx + side * 30 * k, cy - 8 * k), P(cx + side * 38 * k, cy - 10 * k, True),
                       P(cx + side * 30 * k, cy + 2 * k), P(cx + side * 24 * k, cy + 8 * k), P(cx + side * 14 * k, cy + 4 * k)], True, 0.8)
        s.cel(leaf, HOLLY, off=(-2, -2), lw=2.5)
        s.stroke('M %s,%s L %s,%s' % (f(cx), f(cy), f(cx + side * 30 * k), f(cy - 6 * k)), '#2D7A4E', 1.5)
    for dx, dy in ((-5, 4), (5, 4), (0, -4)):
        s.cel(circle_d(cx + dx * k, cy + dy * k, 5.5 * k), BERRY, off=(-1.5, -1.5), lw=2, hl=circle_d(cx + dx * k - 1.5 * k, cy + dy * k - 1.5 * k, 1.6 * k), hl_op=0.8)
    if rot:
        items = s.body[g0:]
        del s.body[g0:]
        s.add('<g transform="rotate(%s %s %s)">%s</g>' % (f(rot), f(cx), f(cy), '\n'.join(items)))


def hat_15():
    """Fluffy earmuffs on a red snowflake band, with a holly sprig and a bell."""
    s = Svg()
    cx, cy = 300, 240
    band = smooth([P(cx + 184 * math.cos(math.radians(a)), cy + 184 * math.sin(math.radians(a))) for a in range(176, 365, 8)], False)
    s.stroke(band, line_of(BERRY), 22)
    s.stroke(band, BERRY, 16)
    s.stroke(band, '#FFFFFF', 2.5, 0.8, dash='2 10')
    for a in (214, 250, 290, 326):
        x, y = cx + 184 * math.cos(math.radians(a)), cy + 184 * math.sin(math.radians(a))
        snowflake(s, x, y, 6, '#FFFFFF', 1.8)
    s.glow(circle_d(118, 262, 46), '#FFFFFF', 10, 0.8)
    s.glow(circle_d(482, 262, 46), '#FFFFFF', 10, 0.8)
    for x in (118, 482):
        pts = [(x + 42 * math.cos(a * math.pi / 8), 262 + 46 * math.sin(a * math.pi / 8)) for a in range(16)]
        fur(s, pts, 9)
        s.raw('<path d="%s" fill="#FFFFFF" opacity="0.55"/>' % ellipse_d(x - 12, 246, 14, 10, -30))
        snowflake(s, x, 266, 18, ICE, 3)
    holly(s, 470, 214, 0.9, rot=-20)
    s.sparkle(150, 220, 8)
    s.sparkle(510, 300, 7)
    s.sparkle(300, 44, 7)
    return s


def capelet(s):
    """The capelet, fur collar and bow: drawn with the coat, and again above the sleeves (in the arm
    template) so that it lies over them in one piece."""
    sh = [P(*p) for p in SHOULDER]
    g = s.lin([(0, BERRY), (1, '#E46470')])
    # the capelet over the shoulders
    cape = [P(300, 440), P(276, 434), P(sh[0][0], sh[0][1] - 2, True), P(228, 430), P(196, 440), P(170, 462), P(156, 500), P(152, 536, True),
            P(300, 546)]
    d_c = sym(cape)
    s.cel(d_c, g, shade='#BF3F4C', line=line_of(BERRY), off=(-9, -7), hl=smooth([P(190, 462), P(226, 446), P(206, 490), P(176, 508)], True))
    snowflake(s, 212, 496, 14, '#FFFFFF', 2.5)
    snowflake(s, 388, 496, 14, '#FFFFFF', 2.5)
    fur(s, [(150, 530), (300, 540), (450, 530), (452, 556), (300, 566), (148, 556)], 8)
    # fur collar and a red bow
    fur(s, [(254, 410), (300, 418), (346, 410), (362, 436), (300, 452), (238, 436)], 8)
    bow(s, 300, 448, 22, BERRY2, knot=BERRY)
    holly(s, 338, 442, 0.7)


def outcoat_09():
    """Caped festival coat: berry red, fur trim, a capelet with gold toggles and snowflakes."""
    s = Svg()
    sh = [P(*p) for p in SHOULDER]
    # the coat body, A-line to mid-thigh
    left = [P(300, 436), P(282, 432), P(sh[0][0], sh[0][1], True)] + sh[1:] + [P(182, 484), P(180, 560), P(172, 650), P(160, 738, True),
                                                                              P(300, 746)]
    d_b = sym(left)
    g = s.lin([(0, BERRY), (1, '#E46470')])
    flakes = s.pattern(70, 80, '<g opacity="0.55">%s</g>' % '')
    s.cel(d_b, g, shade='#BF3F4C', line=line_of(BERRY), off=(-10, -6),
          inner=''.join('<path d="M 300,%s L 300,%s" stroke="#B23A47" stroke-width="3"/>' % (600, 736) for _ in range(1)),
          hl=smooth([P(206, 500), P(222, 496), P(200, 640), P(184, 700), P(186, 640)], True))
    for x, y, r in ((220, 640, 12), (380, 660, 10), (250, 700, 8), (350, 706, 9), (214, 580, 7), (386, 590, 8)):
        snowflake(s, x, y, r, '#FFFFFF', 2.2, 0.85)
    # fur hem and front edges
    fur(s, [(162, 728), (300, 736), (438, 728), (440, 756), (300, 766), (160, 756)], 8)
    fur(s, [(286, 460), (314, 460), (316, 736), (284, 736)], 7)
    # gold toggles on the front
    for y in (540, 600, 660):
        s.cel(smooth([P(276, y - 5, True), P(324, y - 5, True), P(324, y + 5, True), P(276, y + 5, True)], True), GOLD, line=GOLD_LINE, off=(-1, -1), lw=2.5)
    capelet(s)
    for x, y, r in ((230, 610, 6), (370, 560, 7), (320, 690, 5)):
        s.sparkle(x, y, r)
    return s


def arm_outcoat_09_notarm():
    """Red sleeves under the capelet, wide fur cuffs."""
    s = Svg()

    def one():
        pts = long_sleeve(636, pad_top=10, pad_end=9, flare=6)
        d = smooth(pts, True, 0.9)
        s.cel(d, BERRY, shade='#BF3F4C', line=line_of(BERRY), off=(-7, -6), hl=smooth([P(180, 520), P(196, 520), P(170, 600), P(160, 600)], True))
        a0, a1 = cuff_line(624, 14)
        b0, b1 = cuff_line(652, 15)
        fur(s, [a0, a1, b1, b0], 7)
        snowflake(s, arm_at(572)[0], 572, 9, '#FFFFFF', 2)
    mirror_group(s, one)
    capelet(s)
    return s


def shoe_17():
    """Snow boots: red with a fur cuff, pompom ties and a snowflake."""
    s = Svg()

    def one():
        d = smooth([P(222, 940, True), P(290, 940, True), P(292, 1000), P(296, 1030), P(290, 1050), P(246, 1056), P(202, 1050),
                    P(196, 1032), P(208, 1016), P(224, 1002)], True, 0.9)
        s.cel(d, BERRY, shade='#BF3F4C', line=line_of(BERRY), off=(-8, -5), hl=smooth([P(232, 962), P(242, 962), P(238, 1000), P(228, 1000)], True))
        s.stroke('M 202,1050 Q 246,1060 290,1050', '#8C2F39', 6)
        snowflake(s, 256, 1000, 12, '#FFFFFF', 2.4)
        fur(s, [(216, 926), (290, 926), (291, 956), (214, 956)], 8)
        for dx in (-10, 10):
            s.stroke('M 280,950 L %s,976' % (280 + dx), '#FFFFFF', 3)
            s.cel(circle_d(280 + dx, 980, 7), FUR, shade=FUR_SHADE, line=FUR_LINE, off=(-2, -2), lw=2.5)
    mirror_group(s, one)
    s.sparkle(300 - 70, 930, 6)
    s.sparkle(300 + 72, 990, 5)
    return s


def bag_13():
    """A fluffy muff on a red cord, with a ribbon and holly."""
    s = Svg()
    cord = 'M 256,434 C 290,474 330,526 362,566 C 394,606 418,650 432,700'
    s.stroke(cord, line_of(BERRY), 7)
    s.stroke(cord, BERRY, 3.5)
    s.glow(ellipse_d(466, 736, 56, 40), '#FFFFFF', 10, 0.8)
    pts = [(466 + 52 * math.cos(a * math.pi / 10), 736 + 36 * math.sin(a * math.pi / 10)) for a in range(20)]
    fur(s, pts, 9)
    # the open ends, a little darker
    for x in (420, 512):
        s.cel(ellipse_d(x, 736, 12, 26), FUR_SHADE, shade='#DCCFC0', line=FUR_LINE, off=(-2, -2), lw=2.5)
    s.stroke('M 452,702 Q 446,736 452,770', BERRY, 10)
    bow(s, 452, 712, 18, BERRY, knot=BERRY2, tail_len=1.1)
    holly(s, 488, 710, 0.6)
    snowflake(s, 484, 748, 10, ICE, 2.2)
    s.sparkle(516, 700, 7)
    return s


def neckbow_09():
    """A chunky knitted scarf in cream and red stripes, one end hanging in front with a fringe."""
    s = Svg()
    knit = s.pattern(12, 12, '<path d="M 1,2 l 5,8 l 5,-8" fill="none" stroke="#000000" stroke-width="1.4" opacity="0.12"/>')
    wrap = smooth([P(250, 404), P(300, 414), P(350, 404), P(362, 420), P(356, 446), P(300, 458), P(244, 446), P(238, 420)], True, 0.9)
    tail = smooth([P(318, 440), P(342, 444), P(350, 500), P(356, 560, True), P(318, 562, True), P(318, 500)], True, 0.9)
    stripes = ''.join('<rect x="300" y="%s" width="80" height="14" fill="%s"/>' % (y, BERRY) for y in range(462, 560, 28))
    s.cel(tail, FUR, shade=FUR_SHADE, line=FUR_LINE, off=(-5, -3), inner=stripes + '<path d="%s" fill="%s"/>' % (tail, knit))
    # fringe
    for k in range(6):
        x = 320 + k * 7
        s.stroke('M %s,562 L %s,578' % (x, x + 1), FUR_LINE, 5)
        s.stroke('M %s,562 L %s,578' % (x, x + 1), FUR, 3)
    wrap_stripes = ''.join('<path d="M %s,400 L %s,462" stroke="%s" stroke-width="14"/>' % (x, x - 6, BERRY) for x in range(246, 366, 30))
    s.cel(wrap, FUR, shade=FUR_SHADE, line=FUR_LINE, off=(-6, -5), inner=wrap_stripes + '<path d="%s" fill="%s"/>' % (wrap, knit),
          hl=ellipse_d(268, 418, 16, 6, 10), hl_op=0.5)
    snowflake(s, 336, 520, 9, ICE, 2.2)
    s.sparkle(256, 400, 6)
    return s


PICTURES = {'hat_15': hat_15, 'outcoat_09': outcoat_09, 'shoe_17': shoe_17, 'bag_13': bag_13, 'neckbow_09': neckbow_09}
ARMS = {'outcoat_09': {'arm': None, 'NotArm': arm_outcoat_09_notarm}}
