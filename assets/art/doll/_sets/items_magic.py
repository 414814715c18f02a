"""Magical girl set: winged heart tiara, star dress, winged boots, heart compact, crystal wings."""
from svglib import *
from pieces import *

PINK2 = '#FBC4D8'


def bodice_left(neck_y=452, waist_y=600):
    sh = [P(*p) for p in SHOULDER]
    return [P(300, neck_y), P(284, neck_y - 5), P(sh[0][0], sh[0][1], True)] + sh[1:] + [
        P(183, 480), P(190, 522), P(197, 562), P(204, waist_y - 2, True), P(300, waist_y + 2)]


def tutu_skirt(s, top_y, hem_y, half_top, half_hem, fill, line, n_scallops, depth, shade, pattern=None,
               extra='', hl=None):
    x0, x1 = 300 - half_hem, 300 + half_hem
    lt, rt = 300 - half_top, 300 + half_top
    side = [P(lt, top_y), P(lt - 14, top_y + (hem_y - top_y) * 0.3), P(x0 + 12, top_y + (hem_y - top_y) * 0.72), P(x0, hem_y)]
    hem = lambda x: hem_y + 5 * math.sin((x - x0) / (x1 - x0) * math.pi)
    d = 'M %s,%s %s %s %s %s Z' % (
        f(lt), f(top_y), cont(side, 0.9), scallop_path(x0, x1, hem, n_scallops, depth, start=False),
        cont([mx(p) for p in reversed(side)], 0.9), 'Q 300,%s %s,%s' % (f(top_y + 6), f(lt), f(top_y)))
    inner = ('<path d="%s" fill="%s"/>' % (d, pattern) if pattern else '') + extra
    s.cel(d, fill, shade=shade, line=line, off=(-10, -6), inner=inner, hl=hl)
    return d, hem, x0, x1


def dress_12():
    s = Svg()
    # petticoat frills peeking under the skirt
    pet_hem = lambda x: 812 + 4 * math.sin((x - 140) / 320 * math.pi)
    side = [P(226, 640), P(200, 690), P(168, 752), P(140, 806)]
    d_pet = 'M 226,640 %s %s %s Z' % (cont(side), scallop_path(140, 460, pet_hem, 16, 7, start=False),
                                      cont([mx(p) for p in reversed(side)]))
    s.cel(d_pet, WHITE, shade='#EDE3F2', line='#C4B3CF', off=(-6, -8),
          inner=''.join('<path d="M %s,%s Q %s,%s %s,%s" fill="none" stroke="#DCCDE6" stroke-width="2.5"/>' % (
              f(x), 770, f(x + 4), 796, f(x + 2), 816) for x in range(160, 450, 20)))
    # the star skirt
    grad = s.lin([(0, PINK), (0.75, PINK2), (1, '#FFE0EC')])
    stars = s.pattern(56, 52, (
        '<path d="%s" fill="%s" stroke="#D9B64E" stroke-width="1.2"/>' % (rounded_star_d(14, 14, 7, 3.6), BUTTER) +
        '<path d="%s" fill="#FFFFFF" opacity="0.9"/>' % sparkle_d(42, 38, 5)))
    pleats = ''.join('<path d="M %s,600 Q %s,700 %s,800" fill="none" stroke="%s" stroke-width="3" opacity="0.5"/>' % (
        f(300 + dx * 0.3), f(300 + dx * 0.68), f(300 + dx), ROSE) for dx in (-126, -80, -36, 36, 80, 126))
    d_sk, hem, x0, x1 = tutu_skirt(s, 592, 782, 92, 160, grad, line_of(PINK), 8, 12, '#E795B4', stars, pleats,
                                   hl=smooth([P(222, 610), P(262, 606), P(236, 700), P(196, 766), P(182, 744)], True))
    # a sky ribbon just above the scallops
    s.stroke(smooth([P(x, hem(x) - 4) for x in range(int(x0) + 6, int(x1) - 4, 12)], False), '#FFFFFF', 6, 0.95)
    s.stroke(smooth([P(x, hem(x) - 4) for x in range(int(x0) + 6, int(x1) - 4, 12)], False), SKY, 3, 1)

    # bodice with a white front panel
    d_b = sym(bodice_left())
    panel = sym([P(300, 462), P(276, 462), P(266, 520), P(274, 592), P(300, 592)])
    s.cel(d_b, PINK, off=(-9, -6), hl=smooth([P(210, 452), P(244, 444), P(222, 510), P(202, 540)], True),
          inner='<path d="%s" fill="#FFFFFF" opacity="0.92"/><path d="%s" fill="none" stroke="%s" stroke-width="2.5" opacity="0.7"/>' % (
              panel, panel, ROSE))
    for y in (530, 556):
        s.cel(heart_d(300, y, 6), ROSE, off=(-2, -2), lw=2)
    # sash with a star jewel
    d_sash = smooth([P(203, 582, True), P(300, 588), P(397, 582, True), P(398, 605, True), P(300, 611), P(202, 605, True)], True, 0.6)
    s.cel(d_sash, ROSE, off=(-4, -4), hl=smooth([P(212, 587), P(290, 592), P(290, 596), P(212, 591)]))
    gem(s, 300, 598, 8, SKY, 'star')
    # round collar
    col = [P(300, 452, True), P(284, 446), P(266, 425, True), P(240, 430), P(222, 440), P(220, 458), P(236, 472),
           P(264, 474), P(286, 464)]
    col_d = smooth(col, True, 0.9)

    def collar():
        s.cel(col_d, WHITE, shade='#E8E2F0', line='#B9AFC8', off=(-5, -5))
        s.stroke(smooth([P(228, 444), P(228, 458), P(242, 466), P(264, 467), P(282, 460)], False), SKY, 3.5)
        s.raw('<path d="%s" fill="%s" stroke="#D9B64E" stroke-width="1.5"/>' % (rounded_star_d(244, 452, 7, 3.5), BUTTER))
    mirror_group(s, collar)
    # the chest bow with its heart jewel
    bow(s, 300, 470, 36, ROSE, knot=ROSE, tail_len=1.25)
    gem(s, 300, 471, 10, '#FF7FB0', 'heart')
    # its own sparkle
    for x, y, r in ((248, 640, 9), (352, 700, 7), (226, 742, 6), (376, 630, 6), (318, 760, 8)):
        s.sparkle(x, y, r)
    return s


def puff_sleeve(s, color=PINK, cuff=WHITE, trim=SKY, y_cuff=524):
    sh = SHOULDER
    pts = [P(232, 430, True), P(*sh[2]), P(184, 441), P(166, 456), P(156, 480), P(157, 504)]
    c0, c1 = cuff_line(y_cuff, 10)
    pts += [P(c0[0], c0[1], True), P(c1[0], c1[1], True), P(220, 494), P(228, 460)]
    d = smooth(pts, True, 0.9)
    s.cel(d, color, off=(-8, -7), hl=smooth([P(180, 452), P(214, 440), P(188, 482), P(168, 494)], True))
    for a, b in (((198, 442), (186, 478)), ((216, 438), (208, 468)), ((180, 452), (172, 488))):
        s.stroke('M %s,%s Q %s,%s %s,%s' % (f(a[0]), f(a[1]), f(a[0] - 8), f((a[1] + b[1]) / 2), f(b[0]), f(b[1])),
                 line_of(color), 2.5, 0.55)
    a0, a1 = cuff_line(y_cuff - 7, 12)
    b0, b1 = cuff_line(y_cuff + 9, 9)
    band = smooth([P(*a0, True), P(*a1, True), P(*b1, True), P(*b0, True)], True)
    s.cel(band, cuff, shade='#E8E2F0', line='#B9AFC8', off=(-2, -3))
    s.stroke('M %s,%s L %s,%s' % (f((a0[0] + b0[0]) / 2), f((a0[1] + b0[1]) / 2), f((a1[0] + b1[0]) / 2),
                                  f((a1[1] + b1[1]) / 2)), trim, 3)


def arm_dress_12_notarm():
    s = Svg()

    def one():
        puff_sleeve(s)
        s.sparkle(180, 478, 6)
    mirror_group(s, one)
    return s


def feather_wing(s, cx, cy, side, scale=1.0, color=WHITE):
    """A small white wing of three rounded feathers, for jewellery (side -1: points left)."""
    k = scale
    pts = [P(cx, cy - 6 * k, True), P(cx + side * 20 * k, cy - 20 * k), P(cx + side * 42 * k, cy - 24 * k),
           P(cx + side * 50 * k, cy - 14 * k), P(cx + side * 44 * k, cy - 6 * k), P(cx + side * 48 * k, cy + 2 * k),
           P(cx + side * 38 * k, cy + 8 * k), P(cx + side * 40 * k, cy + 15 * k), P(cx + side * 26 * k, cy + 18 * k),
           P(cx + side * 10 * k, cy + 12 * k), P(cx, cy + 6 * k, True)]
    s.cel(smooth(pts, True, 0.8), color, shade='#E6E0F2', line='#A99BC4', off=(-3, -3), lw=3)
    s.stroke('M %s,%s Q %s,%s %s,%s' % (f(cx + side * 8 * k), f(cy), f(cx + side * 24 * k), f(cy - 8 * k), f(cx + side * 42 * k), f(cy - 12 * k)), '#C4B8DA', 2)
    s.stroke('M %s,%s Q %s,%s %s,%s' % (f(cx + side * 8 * k), f(cy + 4 * k), f(cx + side * 22 * k), f(cy + 4 * k), f(cx + side * 36 * k), f(cy + 6 * k)), '#C4B8DA', 2)


def hat_08():
    """Winged heart tiara."""
    s = Svg()
    s.glow(heart_d(300, 82, 34), '#FFD6EA', 10, 0.8)
    # the band follows the top of the hair
    cx, cy, r0, r1 = 300, 236, 184, 170
    def arcpts(r, a0, a1, n=12):
        return [P(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in
                [a0 + (a1 - a0) * i / n for i in range(n + 1)]]
    outer = arcpts(r0, 208, 332)
    inner = arcpts(r1, 332, 208)
    band = smooth([P(o[0], o[1], i == 0 or i == len(outer) - 1) for i, o in enumerate(outer)] +
                  [P(o[0], o[1], i == 0 or i == len(inner) - 1) for i, o in enumerate(inner)], True, 0.9)
    s.cel(band, BUTTER, line='#B8922E', off=(-3, -4), hl=smooth(arcpts(r0 - 3, 225, 270, 6) + arcpts(r0 - 7, 270, 225, 6), True), hl_op=0.6)
    # little star gems along the band
    for a in (222, 240, 300, 318):
        x, y = cx + 177 * math.cos(math.radians(a)), cy + 177 * math.sin(math.radians(a))
        gem(s, x, y, 5.5, '#BFA8F5' if a in (240, 300) else SKY, 'star', rim=False)
    for side in (-1, 1):
        feather_wing(s, 300 + side * 24, 80, side, 1.15)
    gem(s, 300, 82, 24, '#FF7FB0', 'heart')
    s.sparkle(262, 44, 9)
    s.sparkle(346, 52, 7)
    s.sparkle(392, 92, 5)
    return s


def shoe_10():
    """Winged magical boots."""
    s = Svg()

    def boot():
        d = smooth([P(224, 934, True), P(288, 934, True), P(290, 990), P(292, 1022), P(290, 1046), P(246, 1052),
                    P(202, 1049), P(195, 1034), P(206, 1020), P(225, 1008), P(222, 970)], True, 0.9)
        s.cel(d, PINK, off=(-8, -5), hl=smooth([P(232, 944), P(244, 944), P(240, 1000), P(230, 1000)], True))
        # rosy toe cap and sole
        toe = smooth([P(198, 1036), P(214, 1020), P(246, 1022), P(290, 1030), P(290, 1046), P(246, 1052), P(202, 1049)], True, 0.9)
        s.cel(toe, ROSE, off=(-4, -3), hl=ellipse_d(222, 1030, 10, 4, -10), lw=3)
        s.stroke('M 202,1049 Q 246,1056 290,1046', line_of(ROSE), 5)
        # folded cuff
        cuff = smooth([P(218, 922, True), P(294, 922, True), P(296, 946, True), P(256, 952), P(216, 946, True)], True, 0.7)
        s.cel(cuff, WHITE, shade='#E8E2F0', line='#B9AFC8', off=(-3, -4))
        s.stroke('M 220,940 Q 256,946 294,940', SKY, 3)
        gem(s, 256, 980, 9, '#FF7FB0', 'heart')
        feather_wing(s, 222, 948, -1, 0.7)
    mirror_group(s, boot)
    s.sparkle(300 - 62, 1000, 6)
    s.sparkle(300 + 66, 960, 5)
    return s


def bag_06():
    """Heart compact on a pearl chain."""
    s = Svg()
    chain = 'M 254,434 C 282,470 330,520 362,560 C 394,600 420,640 448,690'
    s.stroke(chain, '#B8922E', 7)
    s.stroke(chain, BUTTER, 3.5)
    for t in range(0, 13):
        x = 254 + (448 - 254) * t / 12.0
        # follow the chain roughly
        y = 434 + (690 - 434) * (t / 12.0) ** 1.02
        pearl(s, x + 6 * math.sin(t / 12.0 * math.pi), y, 3.8)
    s.glow(heart_d(470, 732, 40), '#FFD6EA', 9, 0.8)
    s.cel(heart_d(470, 734, 38), BUTTER, line='#B8922E', off=(-5, -5), lw=4)
    s.cel(heart_d(470, 734, 30), PINK, off=(-6, -6), hl=ellipse_d(452, 716, 10, 6, -30), hl_op=0.6,
          inner='<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.7"/>' % heart_d(470, 736, 22))
    gem(s, 470, 730, 10, '#C9A7F2', 'star')
    feather_wing(s, 446, 722, -1, 0.55)
    feather_wing(s, 494, 722, 1, 0.55)
    s.sparkle(500, 700, 7)
    s.sparkle(436, 768, 5)
    return s


def capsule(bx, by, tx, ty, w0, w1):
    """A long rounded feather from its root (bx, by) to its tip (tx, ty): w0 wide at the root, w1
    near the tip."""
    dx, dy = tx - bx, ty - by
    l = math.hypot(dx, dy)
    nx, ny = -dy / l, dx / l
    ux, uy = dx / l, dy / l
    pts = [P(bx + nx * w0, by + ny * w0), P(bx + dx * 0.6 + nx * w1, by + dy * 0.6 + ny * w1),
           P(tx - ux * w1 * 0.4 + nx * w1 * 0.8, ty - uy * w1 * 0.4 + ny * w1 * 0.8), P(tx + ux * w1 * 0.5, ty + uy * w1 * 0.5),
           P(tx - ux * w1 * 0.4 - nx * w1 * 0.8, ty - uy * w1 * 0.4 - ny * w1 * 0.8), P(bx + dx * 0.6 - nx * w1, by + dy * 0.6 - ny * w1),
           P(bx - nx * w0, by - ny * w0)]
    return smooth(pts, True, 0.9)


def wing_06():
    """Star-dust wings: layered pastel feathers in a pink-lilac-sky shimmer with golden star tips."""
    s = Svg()
    g_long = s.lin([(0, '#FFE3F0'), (0.5, '#E8D3FB'), (1, '#BFE0FF')], user=(260, 460, 60, 300))
    g_mid = s.lin([(0, '#FFFFFF'), (1, '#FFC9E0')], user=(260, 460, 100, 360))
    root = (262, 468)
    longs = [(100, 240), (60, 302), (44, 378), (48, 456), (72, 530), (116, 594)]
    mids = [(150, 300), (112, 350), (100, 410), (114, 470), (146, 520)]

    def one():
        outline = smooth([P(266, 452), P(200, 330), P(112, 228), P(62, 276), P(46, 400), P(64, 530), P(124, 624), P(250, 520)], True)
        s.glow(outline, '#F2D4FF', 12, 0.55)
        for tx, ty in longs:
            d = capsule(root[0], root[1], tx, ty, 18, 30)
            s.cel(d, g_long, shade='#D9C4F4', line='#B49AD8', off=(-7, -6), opacity=0.78, lw=3.5,
                  hl=capsule(root[0] - 4, root[1] - 4, tx + (root[0] - tx) * 0.15, ty + (root[1] - ty) * 0.15, 4, 10), hl_op=0.5)
            s.stroke('M %s,%s L %s,%s' % (f(root[0] + (tx - root[0]) * 0.2), f(root[1] + (ty - root[1]) * 0.2),
                                          f(root[0] + (tx - root[0]) * 0.85), f(root[1] + (ty - root[1]) * 0.85)), '#FFFFFF', 2.5, 0.8)
            s.raw('<path d="%s" fill="%s" stroke="#C9A23A" stroke-width="1.5"/>' % (rounded_star_d(tx, ty, 9, 4.5), BUTTER))
        for tx, ty in mids:
            d = capsule(root[0], root[1], tx, ty, 14, 26)
            s.cel(d, g_mid, shade='#F2C6DC', line='#D59AB8', off=(-5, -5), opacity=0.85, lw=3)
        # the shoulder coverts: a scalloped band with a heart at the root
        cov = smooth([P(270, 446), P(224, 392), P(176, 364), P(150, 384), P(156, 420), P(150, 452), P(172, 486), P(214, 500), P(262, 488)], True)
        s.cel(cov, '#FFE6F1', shade='#F5C8DD', line='#D59AB8', off=(-5, -5), opacity=0.92,
              hl=smooth([P(230, 400), P(186, 378), P(172, 400), P(210, 420)], True))
        for k, (x, y) in enumerate([(176, 410), (178, 448), (200, 476), (226, 460), (212, 426)]):
            s.stroke('M %s,%s q 10,12 22,6' % (f(x), f(y)), '#E2A9C6', 2.5, 0.8)
        gem(s, 236, 452, 9, '#FF7FB0', 'heart')
        for x, y, r in ((100, 222, 11), (36, 300, 8), (38, 470, 9), (96, 616, 8), (150, 330, 7), (66, 400, 6)):
            s.sparkle(x, y, r)
    mirror_group(s, one)
    return s


PICTURES = {'dress_12': dress_12, 'hat_08': hat_08, 'shoe_10': shoe_10, 'bag_06': bag_06, 'wing_06': wing_06}
ARMS = {'dress_12': {'arm': None, 'NotArm': arm_dress_12_notarm}}
