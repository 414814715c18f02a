"""Sweet frills set: lace head bow, tiered cake dress, tea-party shoes, shortcake bag, lace choker."""
from svglib import *
from pieces import *

BLUSH = '#FBD3E1'
STRAW = '#F2545B'
LEAF = '#6CCB8F'


def strawberry(s, cx, cy, r, rot=0):
    body = smooth([P(cx, cy - r * 0.75), P(cx + r * 0.95, cy - r * 0.55), P(cx + r * 0.7, cy + r * 0.35),
                   P(cx, cy + r * 1.05), P(cx - r * 0.7, cy + r * 0.35), P(cx - r * 0.95, cy - r * 0.55)], True, 0.9)
    seeds = ''.join('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFE9A8"/>' % (
        f(cx + dx * r), f(cy + dy * r), f(r * 0.09), f(r * 0.13)) for dx, dy in
        ((-0.4, -0.15), (0.05, -0.2), (0.45, -0.1), (-0.2, 0.25), (0.25, 0.3), (0.0, 0.65)))
    g0 = len(s.body)
    s.cel(body, STRAW, off=(-r * 0.25, -r * 0.2), lw=max(2, r * 0.14), inner=seeds,
          hl=ellipse_d(cx - r * 0.4, cy - r * 0.3, r * 0.22, r * 0.14, -30), hl_op=0.6)
    leaf = smooth([P(cx, cy - r * 0.55, True), P(cx - r * 0.6, cy - r * 0.95), P(cx - r * 0.2, cy - r * 0.7),
                   P(cx, cy - r * 1.05), P(cx + r * 0.2, cy - r * 0.7), P(cx + r * 0.6, cy - r * 0.95)], True, 0.8)
    s.cel(leaf, LEAF, off=(-1, -1), lw=max(1.5, r * 0.1))
    if rot:
        items = s.body[g0:]
        del s.body[g0:]
        s.add('<g transform="rotate(%s %s %s)">%s</g>' % (f(rot), f(cx), f(cy), '\n'.join(items)))


def lace_edge(s, x0, x1, y_of, n, depth, color=CREAM, line='#D9C3A0', holes=True):
    """A strip of lace scallops hanging below the line y_of(x) from x0 to x1."""
    top = [P(x0 + (x1 - x0) * k / 10.0, y_of(x0 + (x1 - x0) * k / 10.0) - 2) for k in range(11)]
    d = 'M %s,%s %s %s Z' % (f(x0), f(y_of(x0) - 2), cont(top), '')
    # build: top line left->right, then scallops back right->left
    back = scallop_path(x1, x0, lambda x: y_of(x) + depth * 0.2, n, depth, start=True)
    d = 'M %s,%s %s %s Z' % (f(x0), f(y_of(x0) - 2), cont(top), back)
    s.cel(d, color, shade=darken(color, 0.08), line=line, off=(-2, -3), lw=2.5)
    if holes:
        for k in range(n):
            x = x1 + (x0 - x1) * (k + 0.5) / n
            s.raw('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="1.6"/>' % (
                f(x), f(y_of(x) + depth * 0.55), f(depth * 0.22), line))


def ruffle_tier(s, top_y, hem_y, half_top, half_hem, fill, n, depth, bulge=10, inner='', lace=True, shade=None):
    lt = 300 - half_top
    x0, x1 = 300 - half_hem, 300 + half_hem
    side = [P(lt, top_y), P(lt - bulge - (half_hem - half_top) * 0.55, top_y + (hem_y - top_y) * 0.55), P(x0, hem_y)]
    hem = lambda x: hem_y + 4 * math.sin((x - x0) / (x1 - x0) * math.pi)
    d = 'M %s,%s %s %s %s Q 300,%s %s,%s Z' % (f(lt), f(top_y), cont(side, 0.9), scallop_path(x0, x1, hem, n, depth, start=False),
                                            cont([mx(p) for p in reversed(side)], 0.9), f(top_y + 8), f(lt), f(top_y))
    folds = ''.join('<path d="M %s,%s Q %s,%s %s,%s" fill="none" stroke="%s" stroke-width="2.5" opacity="0.45"/>' % (
        f(300 + dx * half_top / half_hem), f(top_y + 4), f(300 + dx * 0.9), f((top_y + hem_y) / 2), f(300 + dx), f(hem_y + depth),
        line_of(fill if fill.startswith('#') else PINK)) for dx in [half_hem * (k / n * 2 - 1) for k in range(1, n)])
    s.cel(d, fill, shade=shade, line=line_of(fill if fill.startswith('#') else PINK), off=(-9, -6), inner=inner + folds)
    if lace:
        s.stroke(smooth([P(x, hem(x) + depth * 0.35) for x in range(int(x0) + 8, int(x1) - 6, 10)], False), WHITE, 2.5, 0.8)
    return hem, x0, x1


def dress_13():
    s = Svg()
    # the bodice
    sh = [P(*p) for p in SHOULDER]
    left = [P(300, 446), P(284, 442), P(sh[0][0], sh[0][1], True)] + sh[1:] + [P(183, 482), P(190, 524), P(198, 566),
                                                                              P(204, 592, True), P(300, 596)]
    d_b = sym(left)
    front = sym([P(300, 452), P(258, 452, True), P(262, 520), P(272, 594, True), P(300, 594)])
    lacing = ''.join('<path d="M %s,%s L %s,%s M %s,%s L %s,%s" stroke="%s" stroke-width="4" fill="none"/>' % (
        f(286), f(y), f(314), f(y + 20), f(314), f(y), f(286), f(y + 20), ROSE) for y in (470, 500, 530, 560))
    s.cel(d_b, PINK, off=(-9, -6), hl=smooth([P(210, 452), P(244, 444), P(222, 510), P(202, 540)], True),
          inner='<path d="%s" fill="%s"/>' % (front, CREAM) + lacing +
          '<path d="%s" fill="none" stroke="#D9C3A0" stroke-width="2.5"/>' % front)
    # square neckline of lace
    lace_edge(s, 258, 342, lambda x: 452, 6, 10)
    # three ruffled tiers, each wider: a cake
    dots = s.pattern(34, 34, '<circle cx="8" cy="8" r="4" fill="#FFFFFF" opacity="0.9"/><circle cx="25" cy="25" r="4" fill="#FFFFFF" opacity="0.9"/>')
    berries = s.pattern(90, 70, '')
    hem3, a3, b3 = ruffle_tier(s, 700, 826, 118, 168, BLUSH, 9, 12, bulge=8, shade='#F0B9CD')
    lace_edge(s, a3 + 4, b3 - 4, lambda x: hem3(x) + 6, 18, 11)
    hem2, a2, b2 = ruffle_tier(s, 646, 752, 104, 146, PINK, 8, 12, bulge=10,
                               inner='<rect x="0" y="600" width="600" height="200" fill="%s"/>' % dots)
    lace_edge(s, a2 + 4, b2 - 4, lambda x: hem2(x) + 6, 15, 10)
    hem1, a1, b1 = ruffle_tier(s, 592, 680, 96, 124, BLUSH, 7, 11, bulge=6, shade='#F0B9CD')
    lace_edge(s, a1 + 4, b1 - 4, lambda x: hem1(x) + 6, 12, 10)
    # strawberries along the middle tier
    for x, y, r in ((236, 712, 11), (300, 724, 12), (364, 712, 11), (190, 720, 9), (410, 720, 9)):
        strawberry(s, x, y, r)
    # waist ribbon and bow
    d_sash = smooth([P(202, 584, True), P(300, 590), P(398, 584, True), P(399, 602, True), P(300, 608), P(201, 602, True)], True, 0.6)
    s.cel(d_sash, ROSE, off=(-4, -4), hl=smooth([P(212, 588), P(290, 593), P(290, 596), P(212, 591)]))
    bow(s, 300, 596, 30, ROSE, tail_len=1.3)
    strawberry(s, 300, 598, 8)
    # its own sparkle
    for x, y, r in ((246, 640, 7), (360, 790, 8), (214, 780, 6), (370, 660, 5)):
        s.sparkle(x, y, r)
    return s


def arm_dress_13_notarm():
    """Puffed shoulder, then a lace ruffle at the elbow."""
    s = Svg()

    def one():
        # the slim part from the puff to the elbow
        pts = long_sleeve(560, pad_top=8, pad_end=6)
        s.cel(smooth(pts, True, 0.9), BLUSH, shade='#F0B9CD', off=(-6, -6))
        # the elbow ruffle
        a0, a1 = cuff_line(552, 8)
        b0, b1 = cuff_line(592, 20)
        rf = smooth([P(*a0, True), P(*a1, True), P(b1[0], b1[1], True), P((b0[0] + b1[0]) / 2, (b0[1] + b1[1]) / 2 + 12),
                     P(b0[0], b0[1], True)], True, 0.8)
        s.cel(rf, CREAM, shade='#EFDCC0', line='#D9C3A0', off=(-3, -4))
        for t in (0.25, 0.5, 0.75):
            xa, ya = a0[0] + (a1[0] - a0[0]) * t, a0[1] + (a1[1] - a0[1]) * t
            xb, yb = b0[0] + (b1[0] - b0[0]) * t, b0[1] + (b1[1] - b0[1]) * t + 8
            s.stroke('M %s,%s L %s,%s' % (f(xa), f(ya), f(xb), f(yb)), '#D9C3A0', 2)
        # the puff over the shoulder
        pts = [P(236, 430, True), P(*SHOULDER[2]), P(184, 441), P(164, 458), P(156, 482), P(160, 506)]
        c0, c1 = cuff_line(514, 8)
        pts += [P(c0[0], c0[1], True), P(c1[0], c1[1], True), P(222, 488), P(230, 458)]
        s.cel(smooth(pts, True, 0.9), PINK, off=(-8, -7), hl=smooth([P(182, 452), P(214, 440), P(188, 482), P(168, 492)], True))
        for a, b in (((198, 442), (186, 478)), ((216, 438), (208, 468)), ((180, 452), (172, 488))):
            s.stroke('M %s,%s Q %s,%s %s,%s' % (f(a[0]), f(a[1]), f(a[0] - 8), f((a[1] + b[1]) / 2), f(b[0]), f(b[1])), line_of(PINK), 2.5, 0.55)
        c0, c1 = cuff_line(512, 11)
        s.stroke('M %s,%s L %s,%s' % (f(c0[0]), f(c0[1]), f(c1[0]), f(c1[1])), CREAM, 7)
        bow(s, (c0[0] + c1[0]) / 2 - 2, (c0[1] + c1[1]) / 2, 14, ROSE, tails=False)
    mirror_group(s, one)
    return s


def hat_09():
    """Lace head frill with an oversized ribbon bow and strawberry charms."""
    s = Svg()
    cx, cy = 300, 236
    # the lace arch over the top of the head
    def arc(r, a0, a1, n=14):
        return [P(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in
                [a0 + (a1 - a0) * i / n for i in range(n + 1)]]
    outer = arc(190, 200, 340)
    inner = arc(172, 340, 200)
    # frill: a scalloped outer edge
    pts = []
    for i, a in enumerate([200 + 140 * k / 20 for k in range(21)]):
        r = 194 if i % 2 == 0 else 204
        pts.append(P(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)), i % 2 == 0))
    frill = smooth(pts + inner, True, 0.9)
    s.cel(frill, CREAM, shade='#EFDCC0', line='#CDB48E', off=(-3, -4))
    for a in [205 + 130 * k / 13 for k in range(14)]:
        x, y = cx + 186 * math.cos(math.radians(a)), cy + 186 * math.sin(math.radians(a))
        s.raw('<circle cx="%s" cy="%s" r="3.2" fill="none" stroke="#CDB48E" stroke-width="1.6"/>' % (f(x), f(y)))
    band = smooth([P(o[0], o[1], i in (0, len(outer) - 1)) for i, o in enumerate(arc(180, 200, 340))] +
                  [P(o[0], o[1], i in (0, 14)) for i, o in enumerate(arc(168, 340, 200))], True, 0.9)
    s.cel(band, PINK, off=(-2, -3), lw=3)
    # ribbon tails falling behind the ear on the right
    # the big bow, sitting to one side
    s.glow(ellipse_d(372, 78, 70, 40, 20), '#FFD6EA', 10, 0.6)
    bow(s, 372, 80, 58, PINK, knot=ROSE, tail_len=1.2, rot=18)
    # polka dots on the loops
    for x, y in ((340, 50), (318, 78), (402, 66), (418, 104), (354, 40)):
        s.raw('<circle cx="%s" cy="%s" r="4.5" fill="#FFFFFF" opacity="0.85"/>' % (f(x), f(y)))
    strawberry(s, 376, 82, 12)
    strawberry(s, 222, 78, 10, rot=-20)
    strawberry(s, 246, 66, 8, rot=10)
    s.sparkle(198, 60, 7)
    s.sparkle(440, 58, 8)
    return s


def shoe_11():
    """Tea-party shoes: round toes, a chunky cream sole, a heart-buckled strap and a toe bow."""
    s = Svg()

    def shoe():
        sole = smooth([P(194, 1036), P(200, 1028), P(246, 1030), P(292, 1028), P(296, 1040), P(292, 1056),
                       P(246, 1060), P(198, 1056)], True, 0.9)
        s.cel(sole, CREAM, shade='#EFDCC0', line='#CDB48E', off=(-4, -3),
              inner='<path d="M 196,1046 Q 246,1052 296,1046" fill="none" stroke="#E8D2B0" stroke-width="2.5"/>')
        up = smooth([P(200, 1036), P(204, 1018), P(226, 1008), P(246, 1016), P(270, 1008), P(290, 1016), P(292, 1034),
                     P(246, 1040)], True, 0.9)
        s.cel(up, PINK, off=(-6, -4), hl=ellipse_d(222, 1022, 12, 5, -10))
        # ankle strap with a heart buckle
        s.stroke('M 226,1008 Q 250,996 282,1004', line_of(PINK), 9)
        s.stroke('M 226,1008 Q 250,996 282,1004', PINK, 5)
        s.cel(heart_d(268, 1002, 6), BUTTER, line='#B8922E', off=(-2, -2), lw=2)
        bow(s, 240, 1026, 12, ROSE, tails=False)
        s.raw('<circle cx="240" cy="1026" r="2.5" fill="#FFFFFF"/>')
    mirror_group(s, shoe)
    return s


def bag_07():
    """A round shortcake bag on a ribbon strap: frosting drip, sponge layers, a strawberry on top."""
    s = Svg()
    strap = 'M 256,434 C 290,474 330,526 362,566 C 394,606 424,654 446,700'
    s.stroke(strap, line_of(PINK), 9)
    s.stroke(strap, PINK, 5)
    s.stroke(strap, '#FFFFFF', 1.5, 0.8, dash='6 8')
    cx, top, bot, hw = 470, 712, 786, 42
    body = smooth([P(cx - hw, top, True), P(cx + hw, top, True), P(cx + hw, bot - 8), P(cx, bot + 4), P(cx - hw, bot - 8)], True, 0.8)
    layers = ''.join('<path d="M %s,%s Q %s,%s %s,%s" fill="none" stroke="%s" stroke-width="6"/>' % (
        f(cx - hw), f(y), f(cx), f(y + 8), f(cx + hw), f(y), c) for y, c in ((744, '#FFFFFF'), (764, STRAW)))
    s.cel(body, '#FFE2B8', shade='#F2C996', line='#C79A63', off=(-6, -4), inner=layers)
    # top face and frosting drip
    topd = ellipse_d(cx, top, hw, 12)
    drip = smooth([P(cx - hw - 2, top), P(cx - hw, top + 16), P(cx - 30, top + 22), P(cx - 24, top + 12), P(cx - 10, top + 26),
                   P(cx + 4, top + 14), P(cx + 18, top + 24), P(cx + 30, top + 12), P(cx + hw, top + 18), P(cx + hw + 2, top),
                   P(cx, top - 13)], True, 0.9)
    s.cel(drip, '#FFFFFF', shade='#F2E4EE', line='#D6BFCF', off=(-3, -3))
    s.raw('<path d="%s" fill="#FFF6FA" opacity="0.7"/>' % topd)
    strawberry(s, cx, top - 12, 14)
    s.cel(heart_d(cx, 770, 8), ROSE, off=(-2, -2), lw=2)
    s.sparkle(cx + 40, top - 20, 7)
    s.sparkle(cx - 44, 790, 5)
    return s


def neckbow_06():
    """Lace choker with a ribbon bow and a cameo."""
    s = Svg()
    y_of = lambda x: 412 + 0.0025 * (x - 300) ** 2
    band_top = [P(x, y_of(x) - 7) for x in range(262, 339, 8)]
    band_bot = [P(x, y_of(x) + 7) for x in range(338, 261, -8)]
    d = smooth(band_top + band_bot, True, 0.6)
    lace_edge(s, 262, 338, lambda x: y_of(x) + 5, 8, 9)
    s.cel(d, PINK, off=(-2, -3), lw=3)
    s.stroke(smooth([P(x, y_of(x)) for x in range(266, 335, 8)], False), '#FFFFFF', 1.5, 0.8, dash='4 5')
    # cameo
    s.cel(ellipse_d(300, 440, 15, 18), BUTTER, line='#B8922E', off=(-3, -3), lw=3)
    s.cel(ellipse_d(300, 440, 11, 14), '#FBE3EC', shade='#F2CCD9', line='#C88CA3', off=(-2, -2), lw=2)
    s.raw('<path d="%s" fill="%s"/>' % (heart_d(300, 441, 6), ROSE))
    bow(s, 300, 414, 20, ROSE, tail_len=1.0)
    s.sparkle(318, 430, 6)
    return s


PICTURES = {'dress_13': dress_13, 'hat_09': hat_09, 'shoe_11': shoe_11, 'bag_07': bag_07, 'neckbow_06': neckbow_06}
ARMS = {'dress_13': {'arm': None, 'NotArm': arm_dress_13_notarm}}
