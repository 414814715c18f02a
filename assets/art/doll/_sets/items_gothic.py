"""Gothic set: veiled mini top hat, corset dress with bell sleeves, buckled platform boots, coffin purse,
raven wings."""
from svglib import *
from pieces import *
from items_sweet import lace_edge

INK = '#3D3A4B'      # charcoal
INK2 = '#4D4960'
WINE = '#8C3257'
WINE2 = '#B04A74'
LACE = '#F4EEF7'
SILVER = '#D8DCE8'


def rose(s, cx, cy, r, color=WINE2):
    s.cel(circle_d(cx, cy, r), color, off=(-r * 0.3, -r * 0.3), lw=max(2, r * 0.16))
    line = line_of(color)
    s.stroke('M %s,%s q %s,%s %s,%s q %s,%s %s,%s' % (f(cx - r * 0.5), f(cy - r * 0.1), f(r * 0.4), f(-r * 0.6), f(r * 0.9),
                                                  f(-r * 0.1), f(r * 0.3), f(r * 0.5), f(-r * 0.3), f(r * 0.7)), line, max(1.5, r * 0.14))
    s.stroke('M %s,%s q %s,%s %s,%s' % (f(cx - r * 0.15), f(cy + r * 0.05), f(r * 0.2), f(-r * 0.3), f(r * 0.35), f(0)), line, max(1.2, r * 0.12))
    for side in (-1, 1):
        leaf = smooth([P(cx + side * r * 0.7, cy + r * 0.6, True), P(cx + side * r * 1.3, cy + r * 0.6),
                       P(cx + side * r * 1.6, cy + r * 1.1, True), P(cx + side * r * 1.0, cy + r * 1.1)], True, 0.8)
        s.cel(leaf, '#5E8F6E', off=(-1, -1), lw=max(1.5, r * 0.12))


def cross_d(cx, cy, r):
    t = r * 0.28
    return poly([(cx - t, cy - r), (cx + t, cy - r), (cx + t, cy - r * 0.45), (cx + r * 0.7, cy - r * 0.45),
                 (cx + r * 0.7, cy + r * 0.05), (cx + t, cy + r * 0.05), (cx + t, cy + r * 1.1), (cx - t, cy + r * 1.1),
                 (cx - t, cy + r * 0.05), (cx - r * 0.7, cy + r * 0.05), (cx - r * 0.7, cy - r * 0.45), (cx - t, cy - r * 0.45)])


def dress_14():
    s = Svg()
    # wine underskirt with a black lace hem, peeking under the bell skirt
    side = [P(230, 640), P(196, 700), P(166, 770), P(148, 830)]
    hem = lambda x: 834 + 4 * math.sin((x - 148) / 304 * math.pi)
    d_under = 'M 230,640 %s %s %s Z' % (cont(side), scallop_path(148, 452, hem, 14, 9, start=False), cont([mx(p) for p in reversed(side)]))
    s.cel(d_under, WINE, off=(-7, -6))
    lace_edge(s, 150, 450, lambda x: hem(x) + 2, 18, 10, color=INK2, line='#22202C')
    # bell skirt
    side = [P(210, 592), P(192, 640), P(166, 720), P(158, 806)]
    hem = lambda x: 808 + 6 * math.sin((x - 158) / 284 * math.pi)
    # pointed panels along the hem, like a bat's wing edge but soft
    d_sk = 'M 210,592 %s %s %s Q 300,600 210,592 Z' % (cont(side), scallop_path(158, 442, hem, 6, 16, start=False),
                                                        cont([mx(p) for p in reversed(side)]))
    pat = s.pattern(60, 60, '<path d="%s" fill="#6B5B8C" opacity="0.8"/><circle cx="45" cy="45" r="2.5" fill="#6B5B8C"/>' % cross_d(15, 15, 7))
    folds = ''.join('<path d="M %s,600 Q %s,700 %s,810" fill="none" stroke="#25232F" stroke-width="3" opacity="0.7"/>' % (
        f(300 + dx * 0.3), f(300 + dx * 0.7), f(300 + dx)) for dx in (-95, -47, 0, 47, 95))
    s.cel(d_sk, INK, shade='#2E2C3A', line='#1F1D29', off=(-10, -6), inner='<path d="%s" fill="%s"/>' % (d_sk, pat) + folds,
          hl=smooth([P(222, 606), P(240, 604), P(214, 690), P(190, 760), P(186, 730)], True), hl_op=0.1)
    # a wine ribbon laced along the hem
    s.stroke(smooth([P(x, hem(x) - 2) for x in range(166, 436, 10)], False), WINE2, 4)
    for x in range(182, 430, 47):
        rose(s, x + 23, hem(x + 23) + 2, 7)
    # corset bodice
    sh = [P(*p) for p in SHOULDER]
    left = [P(300, 444), P(284, 440), P(sh[0][0], sh[0][1], True)] + sh[1:] + [P(183, 482), P(190, 524), P(198, 566),
                                                                              P(204, 596, True), P(300, 600)]
    d_b = sym(left)
    s.cel(d_b, INK, shade='#2E2C3A', line='#1F1D29', off=(-9, -6), hl=smooth([P(210, 452), P(244, 444), P(222, 510), P(202, 540)], True), hl_op=0.16)
    corset = sym([P(300, 488), P(256, 494, True), P(250, 548), P(256, 604, True), P(300, 612)])
    lacing = ''.join('<path d="M 288,%s L 312,%s M 312,%s L 288,%s" stroke="%s" stroke-width="3.5" fill="none"/>' % (
        f(y), f(y + 16), f(y), f(y + 16), LACE) for y in (504, 528, 552, 576))
    s.cel(corset, WINE, off=(-5, -5), inner=lacing + '<path d="M 288,500 L 288,600 M 312,500 L 312,600" stroke="#5E1E38" stroke-width="2"/>',
          hl=smooth([P(262, 500), P(280, 498), P(270, 560), P(262, 560)], True), hl_op=0.25)
    for y in (504, 528, 552, 576, 600):
        for x in (288, 312):
            s.raw('<circle cx="%s" cy="%s" r="2.6" fill="%s" stroke="#8F93A3" stroke-width="1"/>' % (x, y, SILVER))
    # white lace jabot collar
    col = [P(300, 470, True), P(282, 444), P(266, 425, True), P(244, 430), P(236, 446), P(248, 462), P(272, 470)]
    col_d = smooth(col, True, 0.9)

    def collar():
        s.cel(col_d, LACE, shade='#DCD3E3', line='#A89BB5', off=(-4, -4))
        for x, y in ((252, 448), (266, 458), (280, 462)):
            s.raw('<circle cx="%s" cy="%s" r="2.5" fill="none" stroke="#A89BB5" stroke-width="1.5"/>' % (x, y))
    mirror_group(s, collar)
    jabot = smooth([P(300, 452, True), P(318, 470), P(324, 498), P(312, 520), P(300, 512), P(288, 520), P(276, 498), P(282, 470)], True, 0.9)
    s.cel(jabot, LACE, shade='#DCD3E3', line='#A89BB5', off=(-3, -4),
          inner='<path d="M 284,482 Q 300,490 316,482 M 280,500 Q 300,508 320,500" fill="none" stroke="#C8BDD2" stroke-width="2"/>')
    rose(s, 300, 462, 11)
    s.cel(cross_d(300, 494, 9), SILVER, line='#7F8496', off=(-2, -2), lw=2)
    # its own glint
    for x, y, r in ((236, 660, 6), (366, 740, 7), (330, 630, 5)):
        s.sparkle(x, y, r, color='#E6DAFF', opacity=0.9)
    return s


def arm_dress_14_notarm():
    """Long bell sleeves lined in wine, with a lace cuff."""
    s = Svg()

    def one():
        pts = long_sleeve(628, pad_top=8, pad_end=8, flare=26)
        d = smooth(pts, True, 0.9)
        s.cel(d, INK, shade='#2E2C3A', line='#1F1D29', off=(-7, -6), hl=smooth([P(186, 452), P(206, 448), P(178, 540), P(164, 560)], True), hl_op=0.16)
        # wine lining showing at the open end
        a0, a1 = cuff_line(612, 30)
        b0, b1 = cuff_line(628, 34)
        lin = smooth([P(*a0, True), P(*a1, True), P(*b1, True), P((b0[0] + b1[0]) / 2, (b0[1] + b1[1]) / 2 + 8), P(*b0, True)], True, 0.8)
        s.cel(lin, WINE, off=(-3, -3), lw=3)
        # lace cuff
        c0, c1 = cuff_line(630, 34)
        pts = []
        n = 7
        for k in range(n + 1):
            t = k / n
            x, y = c0[0] + (c1[0] - c0[0]) * t, c0[1] + (c1[1] - c0[1]) * t
            pts.append(P(x, y, True))
            if k < n:
                t2 = (k + 0.5) / n
                pts.append(P(c0[0] + (c1[0] - c0[0]) * t2, c0[1] + (c1[1] - c0[1]) * t2 + 11))
        top = [P(c1[0], c1[1] - 6, True), P(c0[0], c0[1] - 6, True)]
        s.cel(smooth(pts + top, True, 0.9), LACE, shade='#DCD3E3', line='#A89BB5', off=(-2, -3), lw=2.5)
        # a ribbon at the elbow
        e0, e1 = cuff_line(560, 10)
        s.stroke('M %s,%s L %s,%s' % (f(e0[0]), f(e0[1]), f(e1[0]), f(e1[1])), WINE, 5)
        bow(s, (e0[0] + e1[0]) / 2, (e0[1] + e1[1]) / 2, 12, WINE2, tails=True, tail_len=0.9)
    mirror_group(s, one)
    return s


def hat_10():
    """A mini top hat worn at a tilt, with a wine band, a rose and a lace veil."""
    s = Svg()
    g0 = len(s.body)
    cx, base = 330, 118
    s.glow(ellipse_d(cx, base - 34, 70, 42), '#C9B6F0', 9, 0.45)
    brim = ellipse_d(cx, base, 74, 16)
    crown = smooth([P(cx - 48, base - 4, True), P(cx - 51, base - 64), P(cx - 46, base - 82, True), P(cx + 46, base - 82, True),
                    P(cx + 51, base - 64), P(cx + 48, base - 4, True), P(cx, base + 4)], True, 0.8)
    s.cel(brim, INK, shade='#2E2C3A', line='#1F1D29', off=(-4, -5), hl=ellipse_d(cx - 30, base - 6, 26, 4), hl_op=0.25)
    s.cel(crown, INK, shade='#2E2C3A', line='#1F1D29', off=(-9, -5),
          hl=smooth([P(cx - 36, base - 70), P(cx - 24, base - 72), P(cx - 26, base - 20), P(cx - 36, base - 20)], True), hl_op=0.22)
    s.cel(ellipse_d(cx, base - 82, 46, 9), INK2, line='#1F1D29', off=(-3, -3), lw=3)
    band = smooth([P(cx - 50, base - 32, True), P(cx, base - 26), P(cx + 50, base - 32, True), P(cx + 49, base - 12, True),
                   P(cx, base - 6), P(cx - 49, base - 12, True)], True, 0.7)
    s.cel(band, WINE, off=(-3, -3), lw=3)
    # lace veil falling over the brim's front
    veil = smooth([P(cx - 70, base + 2), P(cx - 40, base + 12), P(cx, base + 16), P(cx + 40, base + 12), P(cx + 72, base + 2),
                   P(cx + 64, base + 34), P(cx + 30, base + 44), P(cx - 10, base + 46), P(cx - 50, base + 38), P(cx - 76, base + 20)], True)
    net = s.pattern(10, 10, '<path d="M 0,0 L 10,10 M 10,0 L 0,10" stroke="#3D3A4B" stroke-width="0.9" opacity="0.55"/>')
    s.add('<path d="%s" fill="%s"/>' % (veil, net))
    s.stroke(veil, '#3D3A4B', 1.5, 0.5)
    for k in range(9):
        x = cx - 70 + k * 17.5
        s.raw('<circle cx="%s" cy="%s" r="2.2" fill="#3D3A4B" opacity="0.7"/>' % (f(x), f(base + 30 + 12 * math.sin(k / 8 * math.pi))))
    rose(s, cx + 38, base - 24, 14)
    rose(s, cx + 56, base - 14, 9, color=WINE)
    # ribbon tails
    for dx, l in ((44, 60), (56, 48)):
        s.cel(smooth([P(cx + dx, base - 14, True), P(cx + dx + 12, base + l * 0.5), P(cx + dx + 6, base + l, True),
                      P(cx + dx - 2, base + l - 8), P(cx + dx - 8, base + l + 4, True), P(cx + dx - 6, base)], True, 0.8), WINE, off=(-2, -2), lw=2.5)
    items = s.body[g0:]
    del s.body[g0:]
    s.add('<g transform="rotate(14 %s %s)">%s</g>' % (f(cx), f(base), '\n'.join(items)))
    s.sparkle(cx - 70, base - 70, 7, color='#E6DAFF')
    return s


def shoe_12():
    """Platform boots with three silver buckles."""
    s = Svg()

    def boot():
        sole = smooth([P(194, 1030), P(244, 1026), P(290, 1030), P(292, 1058), P(244, 1064), P(192, 1058)], True, 0.7)
        s.cel(sole, INK2, line='#1F1D29', off=(-3, -3),
              inner=''.join('<path d="M %s,1034 L %s,1060" stroke="#2A2835" stroke-width="2"/>' % (x, x) for x in range(200, 290, 12)))
        d = smooth([P(222, 920, True), P(288, 920, True), P(289, 990), P(290, 1022), P(288, 1034), P(244, 1036),
                    P(198, 1034), P(198, 1020), P(224, 1002), P(222, 960)], True, 0.9)
        s.cel(d, INK, shade='#2E2C3A', line='#1F1D29', off=(-8, -5), hl=smooth([P(232, 932), P(242, 932), P(240, 996), P(232, 996)], True), hl_op=0.22)
        for y in (944, 972, 1000):
            s.stroke('M 224,%s Q 256,%s 290,%s' % (y, y + 6, y), '#6B5B8C', 7)
            s.cel(smooth([P(270, y - 4, True), P(282, y - 3, True), P(282, y + 9, True), P(270, y + 8, True)], True), SILVER,
                  line='#7F8496', off=(-1, -1), lw=2)
        s.stroke('M 222,922 Q 256,928 290,922', WINE2, 5)
        rose(s, 236, 926, 7)
    mirror_group(s, boot)
    return s


def bag_08():
    """A little coffin purse on a chain, with a silver cross and a rose."""
    s = Svg()
    chain = 'M 256,434 C 290,474 330,526 362,566 C 394,606 422,650 444,694'
    s.stroke(chain, '#7F8496', 6, dash='7 3')
    s.stroke(chain, SILVER, 2.5, dash='7 3')
    cx = 470
    body = poly([(cx - 20, 694), (cx + 20, 694), (cx + 38, 730), (cx + 26, 800), (cx - 26, 800), (cx - 38, 730)])
    body = smooth([P(cx - 20, 694, True), P(cx + 20, 694, True), P(cx + 38, 730, True), P(cx + 26, 800, True),
                   P(cx - 26, 800, True), P(cx - 38, 730, True)], True)
    s.glow(body, '#C9B6F0', 9, 0.5)
    s.cel(body, INK, shade='#2E2C3A', line='#1F1D29', off=(-7, -5), hl=smooth([P(cx - 26, 724), P(cx - 16, 706), P(cx - 12, 712), P(cx - 20, 760)], True), hl_op=0.25)
    inner = smooth([P(cx - 14, 704, True), P(cx + 14, 704, True), P(cx + 28, 730, True), P(cx + 19, 790, True),
                    P(cx - 19, 790, True), P(cx - 28, 730, True)], True)
    s.stroke(inner, '#6B5B8C', 2.5, dash='5 4')
    s.cel(cross_d(cx, 746, 18), SILVER, line='#7F8496', off=(-3, -3), lw=2.5)
    rose(s, cx + 14, 722, 9)
    s.sparkle(cx - 30, 700, 6, color='#E6DAFF')
    return s


def quill(bx, by, tx, ty, w0, w1, bend=0.12):
    """A feather with a pointed tip, slightly curved."""
    dx, dy = tx - bx, ty - by
    l = math.hypot(dx, dy)
    nx, ny = -dy / l, dx / l
    c = bend * l
    pts = [P(bx + nx * w0, by + ny * w0), P(bx + dx * 0.45 + nx * (w1 + c * 0.3), by + dy * 0.45 + ny * (w1 + c * 0.3)),
           P(bx + dx * 0.82 + nx * (w1 * 0.75 + c * 0.2), by + dy * 0.82 + ny * (w1 * 0.75 + c * 0.2)), P(tx, ty, True),
           P(bx + dx * 0.8 - nx * (w1 * 0.6 - c * 0.2), by + dy * 0.8 - ny * (w1 * 0.6 - c * 0.2)),
           P(bx + dx * 0.45 - nx * (w1 - c * 0.3), by + dy * 0.45 - ny * (w1 - c * 0.3)), P(bx - nx * w0, by - ny * w0)]
    return smooth(pts, True, 0.9)


def wing_07():
    """Raven wings: long dusky feathers, violet sheen, translucent, with a soft violet glow."""
    s = Svg()
    from items_magic import capsule
    g = s.lin([(0, '#5A4E78'), (0.6, '#3D3A4B'), (1, '#2A2738')], user=(270, 460, 40, 300))
    g2 = s.lin([(0, '#7A68A8'), (1, '#3D3A4B')], user=(270, 460, 80, 360))
    root = (266, 470)
    longs = [(124, 206), (78, 256), (46, 322), (34, 400), (40, 478), (62, 556), (102, 624)]
    mids = [(160, 270), (120, 320), (96, 380), (92, 440), (110, 510)]

    def one():
        outline = smooth([P(268, 452), P(160, 216), P(66, 270), P(44, 420), P(70, 570), P(120, 630), P(250, 520)], True)
        s.glow(outline, '#B9A2F0', 12, 0.45)
        for tx, ty in longs:
            d = quill(root[0], root[1], tx, ty, 14, 26)
            s.cel(d, g, shade='#2A2738', line='#1F1D29', off=(-6, -5), opacity=0.8, lw=3,
                  hl=capsule(root[0] - 3, root[1] - 3, tx + (root[0] - tx) * 0.2, ty + (root[1] - ty) * 0.2, 3, 7), hl_op=0.18)
            s.stroke('M %s,%s L %s,%s' % (f(root[0] + (tx - root[0]) * 0.2), f(root[1] + (ty - root[1]) * 0.2),
                                          f(root[0] + (tx - root[0]) * 0.9), f(root[1] + (ty - root[1]) * 0.9)), '#8E7CC0', 2, 0.7)
        for tx, ty in mids:
            d = quill(root[0], root[1], tx, ty, 12, 22)
            s.cel(d, g2, shade='#3D3A4B', line='#1F1D29', off=(-5, -5), opacity=0.85, lw=3)
        cov = smooth([P(272, 446), P(226, 380), P(180, 350), P(160, 376), P(166, 420), P(160, 456), P(184, 490), P(226, 500), P(266, 488)], True)
        s.cel(cov, '#4D4960', shade='#3D3A4B', line='#1F1D29', off=(-5, -5), opacity=0.92,
              hl=smooth([P(232, 392), P(192, 368), P(178, 392), P(214, 412)], True), hl_op=0.2)
        for x, y in ((184, 400), (186, 440), (208, 470), (232, 452), (218, 418)):
            s.stroke('M %s,%s q 10,12 22,6' % (f(x), f(y)), '#6B5B8C', 2.5, 0.9)
        for x, y, r in ((70, 300, 7), (52, 460, 6), (130, 600, 6)):
            s.sparkle(x, y, r, color='#E6DAFF', opacity=0.85)
    mirror_group(s, one)
    return s


PICTURES = {'dress_14': dress_14, 'hat_10': hat_10, 'shoe_12': shoe_12, 'bag_08': bag_08, 'wing_07': wing_07}
ARMS = {'dress_14': {'arm': None, 'NotArm': arm_dress_14_notarm}}
