"""Ball gown set: jewelled diadem, crinoline gown with draped overskirt, glass slippers, pearl reticule,
jewelled necklace."""
from svglib import *
from pieces import *

LIL = '#D9C2F5'
LIL2 = '#EBDDFB'
VIO = '#A98BDF'
GOLD = '#F5C84C'
GOLD_LINE = '#B8922E'
SILVER = '#E6E9F2'
SILVER_LINE = '#8F96AD'


def swirl(s, x, y, k, color=GOLD, sw=2.5, flip=1):
    s.stroke('M %s,%s c %s,%s %s,%s %s,%s c %s,%s %s,%s %s,%s' % (
        f(x), f(y), f(6 * k * flip), f(-8 * k), f(16 * k * flip), f(-2 * k), f(12 * k * flip), f(6 * k),
        f(-3 * k * flip), f(4 * k), f(-8 * k * flip), f(2 * k), f(-7 * k * flip), f(-2 * k)), color, sw)


def rose(s, cx, cy, r, color='#F4B6D2'):
    from items_gothic import rose as r0
    r0(s, cx, cy, r, color)


def dress_16():
    s = Svg()
    # underskirt with tiers of ruffles, seen where the overskirt opens
    side = [P(224, 620), P(188, 700), P(150, 820), P(126, 984)]
    hem = lambda x: 990 + 6 * math.sin((x - 126) / 348 * math.pi)
    d_u = 'M 224,620 %s %s %s Z' % (cont(side), scallop_path(126, 474, hem, 16, 8, start=False), cont([mx(p) for p in reversed(side)]))
    gu = s.lin([(0, LIL2), (1, '#FFFFFF')])
    ruffles = ''.join('<path d="M %s,%s Q 300,%s %s,%s" fill="none" stroke="%s" stroke-width="3" opacity="0.8"/>' % (
        f(300 - w), f(y), f(y + 16), f(300 + w), f(y), '#C7AEEA') for y, w in ((760, 120), (840, 140), (920, 156)))
    scal = ''.join('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="2.5" opacity="0.9"/>' % (
        'M %s,%s ' % (f(300 - w), f(y + 2)) + scallop_path(300 - w, 300 + w, lambda x, y=y: y + 2 + 8 * (1 - ((x - 300) / w) ** 2), 10, 6, start=False))
        for y, w in ((760, 120), (840, 140), (920, 156)))
    s.cel(d_u, gu, shade='#D4C0EE', line='#A58BCB', off=(-8, -6), inner=ruffles + scal)
    # the gold hem band
    s.stroke(smooth([P(x, hem(x) - 2) for x in range(132, 470, 12)], False), GOLD, 4)
    # the overskirt: two drapes falling from the waist, pulled back at the sides by roses
    g = s.lin([(0, VIO), (0.55, LIL), (1, LIL2)])

    def drape():
        pts = [P(296, 600), P(214, 596, True), P(176, 660), P(138, 780), P(112, 900), P(104, 986, True), P(140, 976), P(170, 950),
               P(196, 900), P(206, 830), P(232, 740), P(270, 660)]
        d = smooth(pts, True, 0.9)
        folds = ''.join('<path d="M %s,%s Q %s,%s %s,%s" fill="none" stroke="#8E6CCF" stroke-width="3" opacity="0.45"/>' % (
            f(a), 610, f(b), 800, f(c), f(e)) for a, b, c, e in ((230, 170, 130, 970), (252, 200, 160, 950), (272, 240, 190, 900)))
        s.cel(d, g, shade='#B79CE6', line='#7F63B8', off=(-10, -6), inner=folds,
              hl=smooth([P(206, 620), P(222, 618), P(178, 760), P(142, 900), P(136, 860), P(170, 740)], True), hl_op=0.35)
        s.stroke(smooth(pts[5:], False, 0.9), GOLD, 4)
        rose(s, 204, 832, 14)
        rose(s, 186, 850, 9, '#FFD3E6')
    mirror_group(s, drape)
    # bodice
    sh = [P(*p) for p in SHOULDER]
    yoke = sym([P(300, 440), P(284, 436), P(sh[0][0], sh[0][1], True)] + sh[1:] + [P(186, 476), P(300, 476)])
    s.add('<path d="%s" fill="#F6EEFF" opacity="0.8"/>' % yoke)
    s.stroke(yoke, '#B9A2E0', 2.5)
    left = [P(300, 478), P(284, 466), P(258, 464), P(226, 472), P(194, 478, True), P(190, 524), P(198, 566), P(210, 604, True), P(300, 626, True)]
    d_b = sym(left)
    s.cel(d_b, LIL, shade='#BFA4EA', line='#7F63B8', off=(-9, -6), hl=smooth([P(212, 486), P(240, 478), P(222, 530), P(206, 548)], True))
    for flip, x in ((1, 266), (-1, 334)):
        swirl(s, x, 520, 1.4, flip=flip)
        swirl(s, x + 4 * flip, 560, 1.1, flip=flip)
    s.stroke(smooth([P(194, 478), P(226, 472), P(258, 464), P(284, 466), P(300, 478), P(316, 466), P(342, 464), P(374, 472), P(406, 478)], False), GOLD, 3.5)
    for k in range(11):
        x = 204 + k * 19.2
        pearl(s, x, 604 + 22 * (1 - abs(x - 300) / 96.0) if abs(x - 300) < 96 else 604, 4)
    gem(s, 300, 490, 9, '#B58CFF', 'drop')
    for x, y, r in ((250, 700, 9), (360, 760, 8), (300, 880, 10), (180, 930, 6), (420, 920, 7), (330, 540, 6)):
        s.sparkle(x, y, r)
    return s


def arm_dress_16_notarm():
    """Off-the-shoulder puffs of sheer lilac with a gold band."""
    s = Svg()

    def one():
        pts = [P(236, 468, True), P(214, 452), P(188, 450), P(164, 462), P(150, 486), P(154, 512), P(172, 530, True)]
        c0, c1 = cuff_line(528, 10)
        pts += [P(c1[0], c1[1] + 2, True), P(224, 512), P(236, 490)]
        d = smooth(pts, True, 0.9)
        g = s.lin([(0, LIL2), (1, LIL)])
        s.cel(d, g, shade='#C7AEEA', line='#7F63B8', off=(-7, -6), opacity=0.95,
              hl=smooth([P(176, 466), P(204, 458), P(180, 490), P(164, 500)], True), hl_op=0.5)
        for a, b in (((196, 456), (184, 500)), ((214, 458), (206, 496)), ((178, 466), (170, 504))):
            s.stroke('M %s,%s Q %s,%s %s,%s' % (f(a[0]), f(a[1]), f(a[0] - 8), f((a[1] + b[1]) / 2), f(b[0]), f(b[1])), '#A58BCB', 2.5, 0.6)
        a0, a1 = cuff_line(526, 11)
        s.stroke('M %s,%s L %s,%s' % (f(a0[0]), f(a0[1]), f(a1[0]), f(a1[1])), GOLD_LINE, 7)
        s.stroke('M %s,%s L %s,%s' % (f(a0[0]), f(a0[1]), f(a1[0]), f(a1[1])), GOLD, 4)
        rose(s, 216, 470, 9)
    mirror_group(s, one)
    return s


def hat_13():
    """A jewelled silver diadem with a sapphire drop and pearl points."""
    s = Svg()
    cx, cy = 300, 236
    s.glow(smooth([P(200, 110), P(300, 30), P(400, 110), P(300, 120)], True), '#E6DCFF', 12, 0.8)
    # the base band
    def arc(r, a0, a1, n=12):
        return [P(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in
                [a0 + (a1 - a0) * i / n for i in range(n + 1)]]
    band = smooth([P(p[0], p[1], i in (0, 12)) for i, p in enumerate(arc(176, 214, 326))] +
                  [P(p[0], p[1], i in (0, 12)) for i, p in enumerate(arc(164, 326, 214))], True, 0.9)
    # filigree peaks
    peaks = [(-92, 20), (-56, 32), (0, 46), (56, 32), (92, 20)]
    for dx, hgt in peaks:
        a = math.degrees(math.atan2(-1, 0)) + dx / 180 * 57.3 * 0.56
        bx = cx + dx
        by = cy - math.sqrt(max(0, 170 ** 2 - dx ** 2))
        w = 22 if dx else 30
        d = smooth([P(bx - w, by + 4, True), P(bx - w * 0.45, by - hgt * 0.55), P(bx, by - hgt, True), P(bx + w * 0.45, by - hgt * 0.55),
                    P(bx + w, by + 4, True)], True, 0.9)
        s.cel(d, SILVER, line=SILVER_LINE, off=(-3, -3), lw=3,
              inner='<path d="%s" fill="none" stroke="#C9CEDD" stroke-width="2"/>' % smooth(
                  [P(bx - w * 0.55, by + 2), P(bx, by - hgt * 0.6), P(bx + w * 0.55, by + 2)], False))
        pearl(s, bx, by - hgt - 2, 5.5 if dx else 7)
    s.cel(band, SILVER, line=SILVER_LINE, off=(-2, -3), lw=3)
    for k, p in enumerate(arc(170, 222, 318, 8)):
        gem(s, p[0], p[1], 4.2, '#B58CFF' if k % 2 else '#9CCBF5', 'round', rim=False)
    gem(s, 300, 94, 15, '#6E8BEA', 'drop', rim=SILVER)
    for x, y, r in ((246, 56, 9), (358, 54, 8), (322, 24, 6), (198, 100, 5), (404, 96, 5)):
        s.sparkle(x, y, r)
    return s


def shoe_15():
    """Glass slippers: clear heels with a frosted bow and a glint."""
    s = Svg()

    def one():
        g = s.lin([(0, '#F4FAFF'), (1, '#B7D9FA')])
        heel = smooth([P(270, 1030, True), P(286, 1030, True), P(282, 1062, True), P(274, 1062, True)], True)
        s.cel(heel, g, shade='#B9D8F5', line='#7FA9D4', off=(-2, -2), opacity=0.85, lw=3)
        d = smooth([P(198, 1040), P(206, 1024), P(232, 1014), P(262, 1018), P(290, 1026), P(292, 1040), P(246, 1050)], True, 0.9)
        s.cel(d, g, shade='#A6CCF2', line='#6A96C8', off=(-5, -4), opacity=0.9,
              hl=smooth([P(212, 1026), P(240, 1018), P(236, 1024), P(214, 1032)], True), hl_op=0.9)
        s.stroke('M 200,1044 Q 246,1054 292,1042', '#6A96C8', 4.5, 1)
        bow(s, 236, 1020, 12, '#E3F0FF', tails=False)
    mirror_group(s, one)
    for x, y, r in ((230, 1008, 8), (364, 1012, 7), (278, 1030, 5)):
        s.sparkle(x, y, r)
    return s


def bag_11():
    """A lilac satin reticule with a pearl fringe, hanging from the wrist."""
    s = Svg()
    s.stroke('M 452,664 Q 458,690 464,706', '#B8922E', 5)
    s.stroke('M 452,664 Q 458,690 464,706', GOLD, 2.5)
    s.stroke('M 472,664 Q 468,690 468,706', '#B8922E', 5)
    s.stroke('M 472,664 Q 468,690 468,706', GOLD, 2.5)
    s.glow(ellipse_d(466, 746, 42, 40), '#E6DCFF', 10, 0.7)
    body = smooth([P(444, 706), P(466, 712), P(488, 706), P(500, 730), P(504, 760), P(490, 784), P(466, 790), P(442, 784), P(428, 760), P(432, 730)], True, 0.9)
    s.cel(body, LIL, shade='#BFA4EA', line='#7F63B8', off=(-7, -5), hl=ellipse_d(448, 734, 8, 14, 20), hl_op=0.5,
          inner=''.join('<path d="M %s,712 Q %s,750 %s,786" fill="none" stroke="#A58BCB" stroke-width="2.5"/>' % (f(x), f(x + (x - 466) * 0.2), f(x + (x - 466) * 0.1)) for x in (452, 466, 480)))
    # frilled gathered top
    top = smooth([P(440, 706), P(448, 696), P(456, 704), P(466, 694), P(476, 704), P(484, 696), P(492, 706), P(466, 716)], True, 0.9)
    s.cel(top, LIL2, shade='#D4C0EE', line='#7F63B8', off=(-2, -2), lw=3)
    s.stroke('M 440,712 Q 466,722 492,712', GOLD, 3.5)
    for k in range(9):
        x = 438 + k * 7
        y = 780 + 8 * math.sin(k / 8 * math.pi)
        s.stroke('M %s,%s L %s,%s' % (f(x), f(y), f(x), f(y + 14)), '#D4C0EE', 1.5)
        pearl(s, x, y + 16, 3.5)
    gem(s, 466, 750, 8, '#B58CFF', 'drop')
    s.sparkle(500, 716, 6)
    return s


def neckbow_08():
    """A jewelled necklace: gold chain, a bib of small gems and a violet drop."""
    s = Svg()
    y_of = lambda x: 418 + 0.004 * (x - 300) ** 2
    chain = smooth([P(x, y_of(x)) for x in range(262, 339, 6)], False)
    s.stroke(chain, GOLD_LINE, 5)
    s.stroke(chain, GOLD, 2.5)
    s.glow(ellipse_d(300, 446, 30, 26), '#E6DCFF', 8, 0.7)
    # bib: a second, lower swag
    sw = smooth([P(270, y_of(270)), P(284, 440), P(300, 448), P(316, 440), P(330, y_of(330))], False)
    s.stroke(sw, GOLD_LINE, 4)
    s.stroke(sw, GOLD, 2)
    for x, y, c in ((276, 428, '#9CCBF5'), (288, 438, '#B58CFF'), (312, 438, '#B58CFF'), (324, 428, '#9CCBF5')):
        gem(s, x, y, 4.5, c, 'drop', rim=False)
    gem(s, 300, 460, 11, '#8E6CCF', 'drop')
    s.sparkle(316, 446, 6)
    s.sparkle(270, 416, 4)
    return s


PICTURES = {'hat_13': hat_13, 'dress_16': dress_16, 'shoe_15': shoe_15, 'bag_11': bag_11, 'neckbow_08': neckbow_08}
ARMS = {'dress_16': {'arm': None, 'NotArm': arm_dress_16_notarm}}
