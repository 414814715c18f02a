"""Idol stage set: star headset, sequin stage top, tulle pleated skirt, star knee boots, penlight,
star ribbon."""
from svglib import *
from pieces import *

SKY2 = '#C7E2FB'
GOLD = '#F5C84C'
GOLD_LINE = '#B8922E'


def sequins(s, w=26, h=24, color='#FFFFFF', op=0.55):
    return s.pattern(w, h, '<circle cx="6" cy="6" r="2.6" fill="%s" opacity="%s"/><circle cx="%s" cy="%s" r="2" fill="%s" opacity="%s"/>'
                     '<path d="%s" fill="#FFFFFF" opacity="0.9"/>' % (color, f(op), f(w * 0.6), f(h * 0.7), color, f(op * 0.8),
                                                                      sparkle_d(w * 0.85, h * 0.2, 2.6)))


def insideshirt_12():
    """Stage top: a sequinned sky bodice with gold double buttons, star epaulettes, puff sleeves and a
    frilled peplum."""
    s = Svg()
    # puff sleeves (drawn with the top: an inside shirt keeps the default arm)
    def sleeve():
        pts = [P(236, 430, True), P(*SHOULDER[2]), P(182, 441), P(162, 458), P(154, 484), P(158, 510)]
        c0, c1 = cuff_line(518, 9)
        pts += [P(c0[0], c0[1], True), P(c1[0], c1[1], True), P(222, 492), P(230, 458)]
        s.cel(smooth(pts, True, 0.9), WHITE, shade='#E3ECF7', line='#A6B8CF', off=(-8, -7),
              hl=smooth([P(182, 452), P(214, 440), P(188, 482), P(168, 492)], True), hl_op=0.6)
        for a, b in (((198, 442), (186, 478)), ((216, 438), (208, 468)), ((180, 452), (172, 488))):
            s.stroke('M %s,%s Q %s,%s %s,%s' % (f(a[0]), f(a[1]), f(a[0] - 8), f((a[1] + b[1]) / 2), f(b[0]), f(b[1])), '#B9C8DB', 2.5, 0.7)
        a0, a1 = cuff_line(514, 11)
        b0, b1 = cuff_line(528, 9)
        s.cel(smooth([P(*a0, True), P(*a1, True), P(*b1, True), P(*b0, True)], True), SKY, off=(-2, -3))
        s.stroke('M %s,%s L %s,%s' % (f((a0[0] + b0[0]) / 2), f((a0[1] + b0[1]) / 2), f((a1[0] + b1[0]) / 2), f((a1[1] + b1[1]) / 2)), GOLD, 2.5)
        # epaulette: a gold star on a fringe
        for k in range(6):
            x = 190 + k * 7
            s.stroke('M %s,%s l -3,14' % (f(x), f(440 - k * 1.5)), GOLD_LINE, 3)
            s.stroke('M %s,%s l -3,14' % (f(x), f(440 - k * 1.5)), GOLD, 1.6)
        s.cel(smooth([P(186, 442), P(206, 430), P(232, 430), P(228, 444), P(200, 450)], True), SKY, line=NAVY, off=(-2, -2), lw=3)
        gem(s, 208, 438, 8, GOLD, 'star', rim=False)

    # peplum frill under the bodice
    pep_side = [P(206, 588), P(196, 612), P(186, 636)]
    hem = lambda x: 640 + 3 * math.sin((x - 186) / 228 * math.pi)
    d_pep = 'M 206,588 %s %s %s Z' % (cont(pep_side), scallop_path(186, 414, hem, 8, 8, start=False), cont([mx(p) for p in reversed(pep_side)]))
    s.cel(d_pep, WHITE, shade='#E3ECF7', line='#A6B8CF', off=(-6, -5),
          inner=''.join('<path d="M %s,596 L %s,640" stroke="#C9D6E6" stroke-width="2.5"/>' % (f(300 + dx * 0.8), f(300 + dx)) for dx in range(-100, 101, 28)))
    # bodice
    sh = [P(*p) for p in SHOULDER]
    left = [P(300, 450), P(284, 446), P(sh[0][0], sh[0][1], True)] + sh[1:] + [P(183, 482), P(190, 524), P(198, 564),
                                                                              P(204, 598, True), P(300, 604)]
    d_b = sym(left)
    grad = s.lin([(0, SKY2), (1, SKY)])
    s.cel(d_b, grad, shade='#86B6E6', line=line_of(SKY), off=(-9, -6), inner='<path d="%s" fill="%s"/>' % (d_b, sequins(s)),
          hl=smooth([P(210, 452), P(244, 444), P(222, 510), P(202, 540)], True))
    # white placket with double gold buttons and cords
    plk = sym([P(300, 462), P(270, 462, True), P(274, 600, True), P(300, 602)])
    s.cel(plk, WHITE, shade='#E3ECF7', line='#A6B8CF', off=(-3, -3), lw=3)
    for y in (486, 520, 554, 586):
        for x in (284, 316):
            s.cel(circle_d(x, y, 5), GOLD, line=GOLD_LINE, off=(-1.5, -1.5), lw=2)
    for y in (486, 520, 554):
        s.stroke('M 284,%s Q 300,%s 316,%s' % (y, y + 12, y), GOLD, 2.5)
    # standing frilled collar
    col = smooth([P(300, 462, True), P(282, 452), P(264, 424, True), P(250, 436), P(254, 452), P(272, 464)], True, 0.9)

    def collar():
        s.cel(col, WHITE, shade='#E3ECF7', line='#A6B8CF', off=(-3, -3), lw=3)
    mirror_group(s, collar)
    # star belt
    d_belt = smooth([P(203, 588, True), P(300, 594), P(397, 588, True), P(398, 604, True), P(300, 610), P(202, 604, True)], True, 0.6)
    s.cel(d_belt, NAVY, off=(-3, -3), inner=''.join('<path d="%s" fill="%s"/>' % (rounded_star_d(x, 598 + 0.00015 * (x - 300) ** 2, 4.5, 2.4), GOLD) for x in range(214, 390, 22)))
    mirror_group(s, sleeve)
    for x, y, r in ((236, 500, 8), (356, 540, 7), (250, 570, 5), (344, 470, 5)):
        s.sparkle(x, y, r)
    return s


def skirt_10():
    """Tulle stage skirt: sky box pleats under a sheer white tulle layer dotted with stars."""
    s = Svg()
    side = [P(210, 590), P(192, 640), P(172, 700), P(160, 742)]
    n = 10
    x0, x1 = 160, 440
    hem_y = lambda x: 746 + 6 * math.sin((x - x0) / (x1 - x0) * math.pi)
    # zig of the pleats at the hem
    pts = []
    for k in range(n + 1):
        x = x0 + (x1 - x0) * k / n
        pts.append(P(x, hem_y(x) + (6 if k % 2 else 0), True))
    d = 'M 210,590 %s L %s Z' % (cont(side), ' L '.join('%s,%s' % (f(p[0]), f(p[1])) for p in pts[1:]) + ' ' + cont([mx(p) for p in reversed(side)]))
    d = 'M 210,590 %s %s %s Q 300,598 210,590 Z' % (cont(side), ' '.join('L %s,%s' % (f(p[0]), f(p[1])) for p in pts[1:]), cont([mx(p) for p in reversed(side)]))
    pleats = ''
    for k in range(1, n):
        xb = x0 + (x1 - x0) * k / n
        xt = 300 + (xb - 300) * 0.52
        pleats += '<path d="M %s,596 L %s,%s" stroke="%s" stroke-width="%s" opacity="0.8"/>' % (
            f(xt), f(xb), f(hem_y(xb) + (6 if k % 2 else 0)), '#6F9FD1' if k % 2 else '#FFFFFF', '3' if k % 2 else '2')
    grad = s.lin([(0, SKY), (1, '#B4D8FA')])
    s.cel(d, grad, shade='#86B6E6', line=line_of(SKY), off=(-9, -5), inner=pleats)
    # the tulle overlay, sheer and a little longer
    side2 = [P(206, 592), P(184, 648), P(160, 710), P(146, 760)]
    hem2 = lambda x: 764 + 6 * math.sin((x - 146) / 308 * math.pi)
    d2 = 'M 206,592 %s %s %s Q 300,600 206,592 Z' % (cont(side2), scallop_path(146, 454, hem2, 11, 8, start=False), cont([mx(p) for p in reversed(side2)]))
    stars = s.pattern(48, 44, '<path d="%s" fill="%s" stroke="%s" stroke-width="1"/><circle cx="36" cy="32" r="2" fill="#FFFFFF"/>' % (
        rounded_star_d(12, 12, 6, 3), GOLD, GOLD_LINE))
    s.add('<path d="%s" fill="#FFFFFF" opacity="0.42"/>' % d2)
    s.add('<path d="%s" fill="%s"/>' % (d2, stars))
    s.stroke(d2, '#B9C8DB', 2.5, 0.9)
    # waistband with a big side bow
    band = smooth([P(204, 584, True), P(300, 590), P(396, 584, True), P(397, 602, True), P(300, 608), P(203, 602, True)], True, 0.6)
    s.cel(band, WHITE, shade='#E3ECF7', line='#A6B8CF', off=(-3, -3))
    # the side bow sits on the hip, below where a top ends
    bow(s, 404, 694, 24, SKY, knot=GOLD, tail_len=1.4)
    for x, y, r in ((220, 700, 8), (340, 670, 6), (280, 740, 7), (410, 730, 5)):
        s.sparkle(x, y, r)
    return s


def shoe_13():
    """Star knee boots: white with a sky cuff, gold star and a laced ribbon."""
    s = Svg()

    def boot():
        d = smooth([P(222, 850, True), P(290, 850, True), P(290, 930), P(292, 1000), P(294, 1030), P(290, 1048), P(246, 1054),
                    P(200, 1050), P(196, 1034), P(212, 1018), P(228, 1004), P(226, 930)], True, 0.9)
        s.cel(d, WHITE, shade='#E3ECF7', line='#A6B8CF', off=(-8, -5), hl=smooth([P(234, 862), P(244, 862), P(242, 990), P(234, 990)], True), hl_op=0.7)
        s.stroke('M 200,1050 Q 246,1058 290,1048', NAVY, 5)
        # criss-cross ribbon up the front
        for y in range(880, 1000, 24):
            s.stroke('M 246,%s L 268,%s M 268,%s L 246,%s' % (y, y + 20, y, y + 20), SKY, 4)
        cuff = smooth([P(217, 838, True), P(291, 838, True), P(292, 864, True), P(254, 870), P(215, 864, True)], True, 0.7)
        s.cel(cuff, SKY, off=(-3, -4), inner='<path d="M 216,856 Q 254,862 292,856" stroke="%s" stroke-width="3" fill="none"/>' % GOLD)
        gem(s, 256, 1020, 10, GOLD, 'star', rim=False)
    mirror_group(s, boot)
    s.sparkle(300 - 44, 880, 6)
    s.sparkle(300 + 70, 940, 5)
    return s


def bag_09():
    """Penlight: a glowing star wand held in the hand, on a wrist strap."""
    s = Svg()
    # wrist loop
    s.stroke('M 452,668 Q 442,700 462,712 Q 480,700 470,668', NAVY, 3.5)
    # the stick rises from the fist
    stick = smooth([P(452, 606, True), P(466, 606, True), P(470, 700, True), P(448, 700, True)], True)
    g = s.lin([(0, '#FFFFFF'), (1, SKY2)])
    s.glow(stick, '#BDE0FF', 8, 0.9)
    s.cel(stick, g, shade='#A9D0F5', line='#7FA9D4', off=(-3, -2), lw=3)
    s.cel(smooth([P(446, 680, True), P(472, 680, True), P(474, 718, True), P(444, 718, True)], True), NAVY, off=(-3, -2), lw=3,
          inner='<path d="M 446,690 L 472,690 M 446,700 L 472,700" stroke="#5B6FB0" stroke-width="2"/>')
    s.glow(rounded_star_d(459, 584, 34, 18), '#FFE27A', 12, 0.9)
    s.cel(rounded_star_d(459, 584, 28, 15), GOLD, line=GOLD_LINE, off=(-5, -5),
          hl=ellipse_d(450, 574, 8, 5, -30), hl_op=0.7)
    s.raw('<path d="%s" fill="#FFF6C8" opacity="0.9"/>' % rounded_star_d(459, 586, 14, 8))
    s.sparkle(496, 560, 10)
    s.sparkle(424, 556, 7)
    s.sparkle(490, 620, 6)
    return s


def neckbow_07():
    """A big stage ribbon with a star jewel."""
    s = Svg()
    s.glow(ellipse_d(300, 444, 48, 22), '#CFE6FF', 8, 0.7)
    bow(s, 300, 444, 40, SKY, knot=WHITE, tail_len=1.3)
    for x, y in ((270, 430), (334, 432), (280, 456), (322, 458)):
        s.raw('<path d="%s" fill="#FFFFFF" opacity="0.85"/>' % sparkle_d(x, y, 4))
    gem(s, 300, 444, 11, GOLD, 'star')
    s.sparkle(346, 420, 7)
    return s


def hat_11():
    """Stage headset with a star clip: a slim band over the head, an ear cup, a mic by the cheek."""
    s = Svg()
    cx, cy = 300, 240
    band = []
    for a in range(180, 361, 6):
        band.append(P(cx + 186 * math.cos(math.radians(a)), cy + 186 * math.sin(math.radians(a))))
    d = smooth(band, False)
    s.stroke(d, '#7F8496', 12)
    s.stroke(d, '#F2F4FA', 7)
    # a small cup on the right ear, the mic's cup on the left
    s.cel(ellipse_d(480, 256, 18, 28), WHITE, shade='#E3ECF7', line='#8F9BB0', off=(-4, -4))
    s.cel(ellipse_d(480, 256, 9, 16), SKY, off=(-2, -2), lw=2.5)
    s.cel(ellipse_d(122, 262, 24, 36), WHITE, shade='#E3ECF7', line='#8F9BB0', off=(-5, -5))
    s.cel(ellipse_d(122, 262, 14, 22), SKY, off=(-3, -3), lw=3)
    gem(s, 122, 262, 7, GOLD, 'star', rim=False)
    # mic boom
    boom = 'M 130,290 C 150,340 196,362 236,356'
    s.stroke(boom, '#7F8496', 7)
    s.stroke(boom, '#F2F4FA', 3)
    s.cel(ellipse_d(242, 355, 12, 9, -10), '#4D4960', line='#2A2835', off=(-2, -2), lw=3,
          inner='<path d="M 234,352 L 250,352 M 234,358 L 250,358" stroke="#7F8496" stroke-width="1.5"/>')
    # a big star clip with ribbon tails on the right
    s.glow(rounded_star_d(402, 116, 40, 22), '#FFE27A', 10, 0.7)
    for dx, l in ((-8, 70), (10, 58)):
        s.cel(smooth([P(400 + dx, 120, True), P(412 + dx, 120 + l * 0.5), P(406 + dx, 120 + l, True), P(398 + dx, 120 + l - 8),
                      P(390 + dx, 120 + l + 4, True), P(392 + dx, 126)], True, 0.8), SKY, off=(-2, -2), lw=2.5)
    s.cel(rounded_star_d(402, 116, 32, 17), GOLD, line=GOLD_LINE, off=(-5, -5), hl=ellipse_d(392, 104, 9, 5, -30), hl_op=0.7)
    s.raw('<path d="%s" fill="#FFF6C8" opacity="0.9"/>' % rounded_star_d(402, 118, 15, 8))
    s.sparkle(440, 86, 9)
    s.sparkle(362, 84, 6)
    return s


PICTURES = {'hat_11': hat_11, 'insideshirt_12': insideshirt_12, 'skirt_10': skirt_10, 'shoe_13': shoe_13,
            'bag_09': bag_09, 'neckbow_07': neckbow_07}
