"""Cat set: tabby cat-ear beanie, cat hoodie with paw cuffs, paw boots, cat-face bag, a tail with a bell."""
from svglib import *
from pieces import *

TABBY = '#FFC8A2'     # peach
STRIPE = '#EFA77C'
BELLY = '#FFF4E0'     # cream
EAR_IN = '#F7A8C4'
BELL = '#F5C84C'
RIBBON = '#3FB8A9'    # teal
BEAN = '#F7A8C4'


def bell(s, cx, cy, r):
    s.cel(circle_d(cx, cy, r), BELL, line='#B8922E', off=(-r * 0.3, -r * 0.3), lw=max(2, r * 0.2),
          hl=circle_d(cx - r * 0.35, cy - r * 0.35, r * 0.3), hl_op=0.8)
    s.stroke('M %s,%s L %s,%s' % (f(cx - r * 0.8), f(cy - r * 0.1), f(cx + r * 0.8), f(cy - r * 0.1)), '#B8922E', max(1.5, r * 0.15))
    s.raw('<circle cx="%s" cy="%s" r="%s" fill="#8A6A1E"/>' % (f(cx), f(cy + r * 0.35), f(r * 0.18)))
    s.stroke('M %s,%s L %s,%s' % (f(cx), f(cy + r * 0.35), f(cx), f(cy + r * 0.85)), '#8A6A1E', max(1.2, r * 0.12))


def paw(s, cx, cy, r, color=BEAN, line=None):
    line = line or line_of(color)
    s.cel(ellipse_d(cx, cy + r * 0.25, r * 0.62, r * 0.5), color, line=line, off=(-1, -1), lw=max(1.2, r * 0.12))
    for dx, dy in ((-0.62, -0.45), (-0.22, -0.78), (0.22, -0.78), (0.62, -0.45)):
        s.cel(ellipse_d(cx + dx * r, cy + dy * r, r * 0.22, r * 0.27), color, line=line, off=(-0.5, -0.5), lw=max(1, r * 0.1))


def stripes(s, color=STRIPE, op=0.8, w=40, h=32):
    return s.pattern(w, h, '<path d="M 4,8 q 8,-6 16,0 M 22,24 q 8,-6 16,0" fill="none" stroke="%s" stroke-width="4" opacity="%s"/>' % (color, f(op)))


def hat_14():
    """A knitted cat-ear beanie in tabby peach, with a ribbed cuff and a paw badge."""
    s = Svg()
    cx, cy = 300, 236
    # ears first: they rise from the cap
    for side in (-1, 1):
        ear = smooth([P(cx + side * 92, 96), P(cx + side * 150, 24, True), P(cx + side * 170, 116)], True, 0.8)
        s.cel(ear, TABBY, off=(-5, -4), line=line_of(TABBY))
        inner = smooth([P(cx + side * 108, 96), P(cx + side * 146, 46, True), P(cx + side * 156, 108)], True, 0.8)
        s.cel(inner, EAR_IN, off=(-2, -2), lw=2.5)
        # tufts
        s.stroke('M %s,%s l %s,-10 M %s,%s l %s,-12' % (f(cx + side * 138), 80, f(side * 4), f(cx + side * 146), 84, f(side * 8)), '#FFFFFF', 2.5, 0.9)
    cap = smooth([P(cx - 186, 196, True), P(cx - 176, 130), P(cx - 120, 70), P(cx, 48), P(cx + 120, 70), P(cx + 176, 130),
                  P(cx + 186, 196, True), P(cx, 176)], True, 0.9)
    knit = s.pattern(14, 14, '<path d="M 2,2 l 5,8 l 5,-8" fill="none" stroke="%s" stroke-width="1.6" opacity="0.6"/>' % STRIPE)
    tabby = ''.join('<path d="M %s,%s q 14,-10 28,0" fill="none" stroke="%s" stroke-width="6" opacity="0.85"/>' % (f(x), f(y), STRIPE)
                    for x, y in ((286, 66), (240, 80), (332, 80), (196, 104), (376, 104)))
    s.cel(cap, TABBY, off=(-10, -7), line=line_of(TABBY), inner='<path d="%s" fill="%s"/>' % (cap, knit) + tabby,
          hl=smooth([P(172, 130), P(222, 84), P(260, 74), P(206, 110), P(176, 150)], True))
    # ribbed cuff
    cuff = smooth([P(cx - 190, 178, True), P(cx, 158), P(cx + 190, 178, True), P(cx + 192, 206, True), P(cx, 188), P(cx - 192, 206, True)], True, 0.7)
    ribs = ''.join('<path d="M %s,%s L %s,%s" stroke="%s" stroke-width="3" opacity="0.7"/>' % (
        f(x), f(170 + 0.0006 * (x - 300) ** 2 - 6), f(x), f(196 + 0.0006 * (x - 300) ** 2), line_of(BELLY)) for x in range(118, 486, 14))
    s.cel(cuff, BELLY, off=(-3, -4), line=line_of(BELLY), inner=ribs)
    # paw badge and a bell on a teal ribbon at the side
    s.cel(circle_d(372, 120, 18), BELLY, off=(-3, -3), line=line_of(BELLY), lw=3)
    paw(s, 372, 122, 12)
    s.stroke('M 206,172 Q 214,188 226,196', RIBBON, 6)
    bow(s, 214, 182, 18, RIBBON, tails=False, rot=-15)
    bell(s, 214, 204, 9)
    s.sparkle(250, 60, 7)
    s.sparkle(420, 80, 5)
    return s


def outcoat_08():
    """Cat hoodie: tabby peach with a cream zip front, the hood down behind the neck, a paw pocket."""
    s = Svg()
    # the hood, lying behind the neck: a soft collar with little ears
    hood = smooth([P(300, 444), P(248, 436), P(226, 418), P(240, 398), P(272, 392), P(300, 398), P(328, 392), P(360, 398),
                   P(374, 418), P(352, 436)], True, 0.9)
    for side in (-1, 1):
        ear = smooth([P(300 + side * 40, 400), P(300 + side * 66, 366, True), P(300 + side * 76, 410)], True, 0.8)
        s.cel(ear, TABBY, off=(-3, -3), line=line_of(TABBY), lw=3)
        s.cel(smooth([P(300 + side * 48, 400), P(300 + side * 64, 378, True), P(300 + side * 70, 404)], True, 0.8), EAR_IN, off=(-1, -1), lw=2)
    s.cel(hood, TABBY, off=(-4, -6), line=line_of(TABBY),
          inner='<path d="%s" fill="%s" opacity="0.9"/>' % (smooth([P(300, 432), P(262, 426), P(250, 414), P(272, 406), P(300, 410), P(328, 406), P(350, 414), P(338, 426)], True), EAR_IN))
    # body: a boxy child's hoodie to the hip
    sh = [P(*p) for p in SHOULDER]
    left = [P(300, 430), P(282, 428), P(sh[0][0], sh[0][1], True)] + sh[1:] + [P(182, 482), P(186, 540), P(192, 600), P(196, 664, True),
                                                                              P(300, 670)]
    d_b = sym(left)
    tabby = ''.join('<path d="M %s,%s q 12,-8 26,0" fill="none" stroke="%s" stroke-width="6" opacity="0.8"/>' % (f(x), f(y), STRIPE)
                    for x, y in ((204, 500), (200, 560), (208, 620), (370, 500), (374, 560), (366, 620)))
    s.cel(d_b, TABBY, off=(-9, -6), line=line_of(TABBY), inner=tabby,
          hl=smooth([P(210, 452), P(244, 444), P(222, 510), P(202, 540)], True))
    # ribbed hem band
    band = smooth([P(194, 644, True), P(300, 650), P(406, 644, True), P(406, 670, True), P(300, 676), P(194, 670, True)], True, 0.6)
    s.cel(band, BELLY, off=(-3, -3), line=line_of(BELLY),
          inner=''.join('<path d="M %s,646 L %s,674" stroke="%s" stroke-width="2.5" opacity="0.7"/>' % (x, x, line_of(BELLY)) for x in range(204, 400, 12)))
    # cream belly panel with the zip
    belly = sym([P(300, 440), P(270, 444, True), P(262, 520), P(266, 644, True), P(300, 648)])
    s.cel(belly, BELLY, off=(-4, -3), line=line_of(BELLY))
    s.stroke('M 300,444 L 300,646', '#D9C3A0', 4)
    for y in range(452, 644, 8):
        s.stroke('M 296,%s L 304,%s' % (y, y), '#C8B088', 2)
    # the zip pull is a little fish
    fish = smooth([P(300, 470), P(312, 462), P(322, 470), P(312, 478)], True)
    s.cel(fish, RIBBON, off=(-1, -1), lw=2)
    s.cel(poly([(322, 470), (330, 463), (330, 477)]), RIBBON, off=(-1, -1), lw=2)
    # paw pocket
    pocket = smooth([P(246, 576), P(354, 576), P(362, 626, True), P(300, 634), P(238, 626, True)], True, 0.8)
    s.cel(pocket, TABBY, off=(-4, -3), line=line_of(TABBY))
    s.stroke('M 248,582 Q 300,588 352,582', '#FFFFFF', 2, 0.7, dash='5 5')
    paw(s, 300, 606, 14)
    # drawstrings ending in bells
    for x in (284, 316):
        s.stroke('M %s,438 Q %s,470 %s,494' % (x, x + (x - 300) * 0.3, x + (x - 300) * 0.2), BELLY, 4)
        bell(s, x + (x - 300) * 0.2, 500, 6)
    s.sparkle(230, 470, 6)
    s.sparkle(370, 600, 5)
    return s


def arm_outcoat_08_notarm():
    """Hoodie sleeves with cream cuffs and toe beans."""
    s = Svg()

    def one():
        pts = long_sleeve(640, pad_top=9, pad_end=8, flare=4)
        d = smooth(pts, True, 0.9)
        s.cel(d, TABBY, off=(-7, -6), line=line_of(TABBY),
              inner=''.join('<path d="M %s,%s q 10,-6 20,0" fill="none" stroke="%s" stroke-width="5" opacity="0.8"/>' % (
                  f(arm_at(y)[0] - 12), f(y), STRIPE) for y in (500, 550, 600)),
              hl=smooth([P(184, 452), P(204, 448), P(176, 540), P(162, 560)], True))
        a0, a1 = cuff_line(628, 13)
        b0, b1 = cuff_line(654, 13)
        cuff = smooth([P(*a0, True), P(*a1, True), P(*b1, True), P(*b0, True)], True)
        s.cel(cuff, BELLY, off=(-2, -3), line=line_of(BELLY))
        mx_, my_ = (a0[0] + a1[0] + b0[0] + b1[0]) / 4, (a0[1] + a1[1] + b0[1] + b1[1]) / 4
        paw(s, mx_, my_ + 1, 8)
    mirror_group(s, one)
    return s


def shoe_16():
    """Fluffy paw boots with toe beans."""
    s = Svg()

    def one():
        d = smooth([P(222, 972, True), P(288, 972, True), P(290, 1010), P(294, 1032), P(288, 1050), P(244, 1056), P(202, 1050),
                    P(194, 1032), P(206, 1012), P(224, 1000)], True, 0.9)
        s.cel(d, TABBY, off=(-8, -5), line=line_of(TABBY), hl=smooth([P(230, 982), P(242, 982), P(238, 1010), P(228, 1010)], True),
              inner='<path d="M 232,990 q 12,-8 26,0 M 246,1006 q 12,-8 24,0" fill="none" stroke="%s" stroke-width="5" opacity="0.8"/>' % STRIPE)
        # toes
        for x in (214, 236, 258, 280):
            s.stroke('M %s,1040 L %s,1052' % (x + 8, x + 8), line_of(TABBY), 3)
        fluff = smooth([P(216, 962), P(228, 954), P(240, 962), P(254, 952), P(268, 962), P(280, 954), P(292, 964), P(291, 982),
                        P(254, 988), P(214, 982)], True, 0.9)
        s.cel(fluff, BELLY, off=(-3, -3), line=line_of(BELLY))
        paw(s, 246, 1030, 11)
    mirror_group(s, one)
    return s


def bag_12():
    """A round cat-face bag with a bell, on a teal strap."""
    s = Svg()
    strap = 'M 256,434 C 290,474 330,526 362,566 C 394,606 420,646 440,690'
    s.stroke(strap, line_of(RIBBON), 9)
    s.stroke(strap, RIBBON, 5)
    cx, cy = 470, 740
    s.glow(circle_d(cx, cy, 46), '#FFE3CF', 9, 0.7)
    for side in (-1, 1):
        ear = smooth([P(cx + side * 18, cy - 34), P(cx + side * 36, cy - 66, True), P(cx + side * 44, cy - 20)], True, 0.8)
        s.cel(ear, TABBY, off=(-3, -3), line=line_of(TABBY), lw=3)
        s.cel(smooth([P(cx + side * 24, cy - 34), P(cx + side * 35, cy - 56, True), P(cx + side * 39, cy - 28)], True, 0.8), EAR_IN, off=(-1, -1), lw=2)
    face = smooth([P(cx, cy - 38), P(cx + 36, cy - 30), P(cx + 48, cy + 2), P(cx + 36, cy + 34), P(cx, cy + 42),
                   P(cx - 36, cy + 34), P(cx - 48, cy + 2), P(cx - 36, cy - 30)], True)
    s.cel(face, TABBY, off=(-6, -5), line=line_of(TABBY),
          inner='<path d="M %s,%s q 6,-6 12,0 M %s,%s q 4,-10 0,-18 M %s,%s q -4,-10 0,-18" fill="none" stroke="%s" stroke-width="4"/>' % (
              f(cx - 6), f(cy - 28), f(cx - 14), f(cy - 16), f(cx + 14), f(cy - 16), STRIPE),
          hl=ellipse_d(cx - 22, cy - 16, 10, 6, -30))
    s.cel(ellipse_d(cx, cy + 16, 24, 18), BELLY, off=(-2, -2), line=line_of(BELLY), lw=2.5)
    # closed happy eyes, nose, mouth, whiskers
    for side in (-1, 1):
        s.stroke('M %s,%s q %s,-8 %s,0' % (f(cx + side * 18 - 7), f(cy), f(7), f(14)), '#6B4A3A', 3.5)
        s.stroke('M %s,%s l %s,-3 M %s,%s l %s,3' % (f(cx + side * 26), f(cy + 14), f(side * 18), f(cx + side * 26), f(cy + 20), f(side * 18)), '#C08A66', 2)
        s.raw('<ellipse cx="%s" cy="%s" rx="6" ry="4" fill="#FF9FB8" opacity="0.7"/>' % (f(cx + side * 26), f(cy + 8)))
    s.cel(heart_d(cx, cy + 9, 4, 180), '#E46FA1', off=(-1, -1), lw=1.5)
    s.stroke('M %s,%s q 4,6 8,0 q 4,6 8,0' % (f(cx - 8), f(cy + 15)), '#6B4A3A', 2.5)
    bell(s, cx, cy + 40, 8)
    s.sparkle(cx + 44, cy - 40, 7)
    return s


def wing_09():
    """A tabby tail curling up from behind the hip, a teal bow and a bell near its tip."""
    s = Svg()
    spine = [(372, 650), (440, 640), (492, 590), (514, 520), (508, 462), (486, 428), (458, 414)]
    # the tail as a thick smooth stroke: outline, fill, stripes
    d = smooth([P(*p) for p in spine], False, 0.9)
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="42" stroke-linecap="round"/>' % (d, line_of(TABBY)))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="34" stroke-linecap="round"/>' % (d, TABBY))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round" opacity="0.35" transform="translate(4,5)"/>' % (d, darken(TABBY, 0.2)))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="34" stroke-linecap="butt" stroke-dasharray="9 30" opacity="0.85"/>' % (d, STRIPE))
    s.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.4" transform="translate(-7,-6)"/>' % d)
    # cream tip (drawn as the last stretch of the tail, with its outline)
    tip = smooth([P(500, 446), P(486, 428), P(458, 414)], False, 0.9)
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="42" stroke-linecap="round"/>' % (tip, line_of(TABBY)))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="34" stroke-linecap="round"/>' % (tip, BELLY))
    s.add('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.5" transform="translate(-7,-6)"/>' % tip)
    bow(s, 508, 546, 22, RIBBON, knot=RIBBON, tail_len=1.0, rot=20)
    bell(s, 514, 572, 10)
    s.sparkle(540, 510, 8)
    s.sparkle(450, 410, 6)
    return s


PICTURES = {'hat_14': hat_14, 'outcoat_08': outcoat_08, 'shoe_16': shoe_16, 'bag_12': bag_12, 'wing_09': wing_09}
ARMS = {'outcoat_08': {'arm': None, 'NotArm': arm_outcoat_08_notarm}}
