"""Mermaid set: seashell tiara, scale dress with a fin hem, pearl jelly sandals, scallop clutch, fin
wings."""
from svglib import *
from pieces import *

AQUA = '#7FD8D0'
SEA = '#4FBFC0'
FOAM = '#D8F6F0'
SHELL = '#FFD3C8'
SHELL2 = '#FFB4A6'
PEARL = '#FFFFFF'


def scales(s, color='#FFFFFF', op=0.35, w=22, h=16):
    return s.pattern(w, h, '<path d="M 0,%s Q %s,%s %s,%s M %s,0 Q %s,%s %s,0" fill="none" stroke="%s" stroke-width="2" opacity="%s"/>' % (
        f(h), f(w / 2), f(h * 0.05), f(w), f(h), f(-w / 2), f(0), f(-h * 0.95 + h), f(w / 2), color, f(op)) +
        '<path d="M %s,%s Q %s,%s %s,%s" fill="none" stroke="%s" stroke-width="2" opacity="%s"/>' % (
            f(-w / 2), f(h / 2), f(0), f(-h / 2 + h / 2 - h * 0.45), f(w / 2), f(h / 2), color, f(op)))


def scale_pattern(s, color='#FFFFFF', op=0.4, w=24, h=18):
    # overlapping arcs: each row offset by half a scale
    arcs = []
    for row in range(3):
        y = row * h / 2
        off = (w / 2) if row % 2 else 0
        for k in range(-1, 3):
            x = k * w + off
            arcs.append('M %s,%s Q %s,%s %s,%s' % (f(x - w / 2), f(y), f(x), f(y + h * 0.9), f(x + w / 2), f(y)))
    return s.pattern(w, h, '<path d="%s" fill="none" stroke="%s" stroke-width="2" opacity="%s"/>' % (' '.join(arcs), color, f(op)))


def shell_d(cx, cy, r, ribs=True):
    """A scallop shell, hinge at the bottom."""
    pts = [P(cx - r * 0.28, cy + r * 0.55, True), P(cx - r * 1.0, cy - r * 0.05), P(cx - r * 0.78, cy - r * 0.7),
           P(cx, cy - r * 0.98), P(cx + r * 0.78, cy - r * 0.7), P(cx + r * 1.0, cy - r * 0.05), P(cx + r * 0.28, cy + r * 0.55, True)]
    return smooth(pts, True, 0.9)


def shell(s, cx, cy, r, color=SHELL):
    s.cel(shell_d(cx, cy, r), color, off=(-r * 0.2, -r * 0.15), lw=max(2, r * 0.12),
          hl=ellipse_d(cx - r * 0.35, cy - r * 0.45, r * 0.25, r * 0.14, -25), hl_op=0.6)
    for a in (-60, -30, 0, 30, 60):
        t = math.radians(a - 90)
        s.stroke('M %s,%s L %s,%s' % (f(cx), f(cy + r * 0.45), f(cx + r * 0.82 * math.cos(t)), f(cy + r * 0.45 + r * 1.25 * math.sin(t))),
                 line_of(color), max(1.5, r * 0.08), 0.7)
    hinge = smooth([P(cx - r * 0.42, cy + r * 0.5), P(cx + r * 0.42, cy + r * 0.5), P(cx + r * 0.25, cy + r * 0.72), P(cx - r * 0.25, cy + r * 0.72)], True)
    s.cel(hinge, color, off=(-1, -1), lw=max(1.5, r * 0.1))


def starfish(s, cx, cy, r, color=CORAL, rot=-90):
    s.cel(rounded_star_d(cx, cy, r, r * 0.5, rot=rot), color, off=(-r * 0.2, -r * 0.2), lw=max(2, r * 0.13),
          hl=ellipse_d(cx - r * 0.2, cy - r * 0.3, r * 0.2, r * 0.12, -30), hl_op=0.5)
    for k in range(5):
        a = math.radians(rot + 72 * k)
        for t in (0.35, 0.6):
            s.raw('<circle cx="%s" cy="%s" r="%s" fill="#FFE0C8"/>' % (f(cx + r * t * math.cos(a)), f(cy + r * t * math.sin(a)), f(max(1, r * 0.07))))


def dress_15():
    s = Svg()
    # the fin hem below the knees: translucent ribs fanning out
    fin = smooth([P(226, 820), P(374, 820), P(396, 900), P(436, 960), P(450, 992, True), P(404, 982), P(370, 1000),
                  P(334, 986), P(300, 1002), P(266, 986), P(230, 1000), P(196, 982), P(150, 992, True), P(164, 960), P(204, 900)], True, 0.9)
    g = s.lin([(0, AQUA), (0.6, '#A8E8F0'), (1, '#D6E6FF')], user=(300, 820, 300, 1000))
    ribs = ''.join('<path d="M %s,830 Q %s,%s %s,%s" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.7"/>' % (
        f(300 + dx * 0.25), f(300 + dx * 0.7), 920, f(300 + dx), f(990 - abs(dx) * 0.05)) for dx in (-140, -100, -60, -20, 20, 60, 100, 140))
    s.glow(fin, '#BFF3F0', 8, 0.6)
    s.cel(fin, g, shade='#86D3D6', line='#4FA9B0', off=(-8, -6), opacity=0.88, inner=ribs)
    # the fitted scale skirt: hips to knees
    side = [P(208, 594), P(198, 640), P(204, 700), P(214, 770), P(222, 830)]
    d_sk = 'M 208,594 %s Q 300,846 378,830 %s Q 300,600 208,594 Z' % (cont(side), cont([mx(p) for p in reversed(side)]))
    g2 = s.lin([(0, SEA), (1, AQUA)])
    s.cel(d_sk, g2, shade='#3EA6A8', line=line_of(SEA), off=(-9, -5), inner='<path d="%s" fill="%s"/>' % (d_sk, scale_pattern(s)),
          hl=smooth([P(220, 610), P(236, 608), P(226, 720), P(222, 780), P(214, 720)], True), hl_op=0.35)
    # a pearl belt where the fin begins
    for k in range(13):
        x = 226 + k * 12.3
        pearl(s, x, 826 + 6 * math.sin(k / 12 * math.pi), 5.2)
    # bodice: shell-pink with a scalloped sweetheart neckline over a sheer foam yoke
    sh = [P(*p) for p in SHOULDER]
    yoke = sym([P(300, 440), P(284, 436), P(sh[0][0], sh[0][1], True)] + sh[1:] + [P(184, 470), P(300, 470)])
    s.add('<path d="%s" fill="%s" opacity="0.75"/>' % (yoke, FOAM))
    s.stroke(yoke, '#8CCFC8', 2.5)
    left = [P(300, 486), P(278, 468), P(250, 466), P(214, 470, True), P(190, 478, True), P(190, 524), P(198, 566), P(204, 598, True), P(300, 604)]
    d_b = sym(left)
    s.cel(d_b, SEA, shade='#3EA6A8', line=line_of(SEA), off=(-9, -6), inner='<path d="%s" fill="%s"/>' % (d_b, scale_pattern(s, op=0.35)),
          hl=smooth([P(210, 484), P(244, 476), P(222, 530), P(204, 548)], True))
    # a scalloped foam trim along the neckline, a shell brooch in the middle
    trim = [P(300, 486)]
    def y_of(x):
        return 466 + 20 * (1 - abs(x - 300) / 110.0) if abs(x - 300) < 110 else 466
    for k in range(10):
        pass
    d_trim = 'M 190,478 %s L 410,478 L 410,470 Q 300,500 190,470 Z' % scallop_path(190, 410, lambda x: 474 + 14 * math.cos((x - 300) / 220 * math.pi), 10, 5)
    s.cel(d_trim, FOAM, shade='#BDEBE4', line='#7CC7C0', off=(-2, -3), lw=2.5)
    for k in range(10):
        x = 201 + k * 22
        pearl(s, x, 482 + 14 * math.cos((x - 300) / 220 * math.pi), 3.4)
    shell(s, 300, 500, 22, SHELL)
    pearl(s, 300, 511, 5.5)
    for k in range(9):
        x = 214 + k * 21.5
        pearl(s, x, 598 + 0.0012 * (x - 300) ** 2 - 2, 4.6)
    starfish(s, 352, 606, 15)
    for x, y, r in ((236, 700, 7), (360, 760, 8), (300, 930, 9), (200, 960, 6), (408, 950, 6)):
        s.sparkle(x, y, r)
    for x, y, r in ((246, 900, 5), (352, 880, 4), (270, 960, 3.5)):
        s.raw('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#FFFFFF" stroke-width="2" opacity="0.85"/>' % (x, y, r))
    return s


def arm_dress_15_notarm():
    """Sheer fin caps over the shoulders."""
    s = Svg()

    def one():
        pts = [P(244, 432, True), P(*SHOULDER[2]), P(180, 444), P(160, 462), P(146, 492), P(150, 506, True), P(168, 498),
               P(180, 508), P(196, 498), P(210, 506), P(222, 490), P(236, 462)]
        d = smooth(pts, True, 0.9)
        g = s.lin([(0, FOAM), (1, AQUA)])
        s.cel(d, g, shade='#9CDCD8', line='#4FA9B0', off=(-5, -5), opacity=0.82,
              inner=''.join('<path d="M 232,440 L %s,%s" stroke="#FFFFFF" stroke-width="2.5" opacity="0.8"/>' % (f(x), f(y))
                            for x, y in ((156, 496), (176, 502), (198, 500), (216, 494))))
        pearl(s, 228, 440, 6)
    mirror_group(s, one)
    return s


def hat_12():
    """Seashell tiara: a pearl band, a scallop shell crown, a starfish and little shells."""
    s = Svg()
    cx, cy = 300, 236
    s.glow(shell_d(300, 84, 44), '#FFE4DC', 10, 0.8)
    for a in range(206, 335, 7):
        x, y = cx + 178 * math.cos(math.radians(a)), cy + 178 * math.sin(math.radians(a))
        pearl(s, x, y, 6.5)
    shell(s, 300, 84, 40, SHELL)
    pearl(s, 300, 106, 8)
    shell(s, 236, 88, 18, '#FFE3B8')
    shell(s, 364, 88, 18, '#FFE3B8')
    starfish(s, 410, 124, 20, CORAL, rot=-70)
    for x, y, r in ((262, 44, 8), (346, 40, 6), (196, 100, 5)):
        s.sparkle(x, y, r)
    return s


def shoe_14():
    """Pearl jelly sandals."""
    s = Svg()

    def one():
        sole = smooth([P(196, 1034), P(246, 1028), P(294, 1034), P(292, 1050), P(246, 1056), P(198, 1050)], True, 0.8)
        s.cel(sole, '#BFEDEA', shade='#9FDCD8', line='#5FB4B4', off=(-3, -3), opacity=0.9)
        # jelly straps, see-through
        for d in ('M 208,1034 Q 220,1010 246,1008 Q 272,1010 286,1032', 'M 232,1032 Q 240,1016 260,1016'):
            s.stroke(d, '#5FB4B4', 10, 0.9)
            s.stroke(d, '#C9F2EF', 6, 0.9)
        s.stroke('M 226,1006 Q 252,992 280,1002', '#5FB4B4', 8, 0.9)
        s.stroke('M 226,1006 Q 252,992 280,1002', '#C9F2EF', 4, 0.9)
        shell(s, 246, 1012, 10, SHELL)
        pearl(s, 232, 1006, 4)
        pearl(s, 262, 1006, 4)
    mirror_group(s, one)
    s.sparkle(300 - 48, 990, 5)
    return s


def bag_10():
    """Scallop shell clutch on a pearl strap."""
    s = Svg()
    for t in range(24):
        u = t / 23.0
        x = 254 + (452 - 254) * u
        y = 434 + (706 - 434) * u
        x += 10 * math.sin(u * math.pi)
        pearl(s, x, y, 4.2)
    s.glow(shell_d(470, 738, 48), '#FFE4DC', 10, 0.7)
    shell(s, 470, 738, 44, SHELL)
    pearl(s, 470, 756, 8)
    starfish(s, 498, 712, 11, CORAL)
    s.sparkle(440, 706, 7)
    s.sparkle(504, 770, 5)
    return s


def wing_08():
    """Fin wings: translucent aqua fins with white ribs, pearls and bubbles."""
    s = Svg()
    g = s.lin([(0, '#D8F6F0'), (0.5, '#9EE3E0'), (1, '#C6D8FF')], user=(270, 460, 40, 300))
    g2 = s.lin([(0, '#E8FBF7'), (1, '#B4E3F2')], user=(270, 480, 100, 640))

    def one():
        up = smooth([P(268, 456, True), P(210, 360), P(120, 250), P(60, 230, True), P(44, 262), P(60, 296), P(40, 330),
                     P(56, 366), P(36, 402), P(60, 430), P(52, 470), P(130, 480), P(230, 490)], True, 0.9)
        lo = smooth([P(262, 488, True), P(190, 520), P(120, 580), P(92, 640, True), P(120, 642), P(138, 664), P(170, 650),
                     P(196, 664), P(220, 620), P(262, 520)], True, 0.9)
        s.glow(up, '#BFF3F0', 14, 0.6)
        s.glow(lo, '#BFF3F0', 12, 0.5)
        for d, gr in ((lo, g2), (up, g)):
            s.cel(d, gr, shade='#8CD6D6', line='#4FA9B0', off=(-7, -6), opacity=0.75, lw=3.5,
                  hl=None)
        for tx, ty in ((62, 234), (48, 296), (42, 350), (44, 404), (56, 466)):
            s.stroke('M 262,468 Q %s,%s %s,%s' % (f((262 + tx) / 2 + 10), f((468 + ty) / 2 - 20), f(tx + 8), f(ty + 4)), '#FFFFFF', 3, 0.75)
        for tx, ty in ((96, 636), (132, 656), (190, 660)):
            s.stroke('M 258,500 Q %s,%s %s,%s' % (f((258 + tx) / 2), f((500 + ty) / 2 - 10), f(tx + 4), f(ty - 6)), '#FFFFFF', 3, 0.75)
        pearl(s, 246, 478, 10)
        for x, y, r in ((90, 200, 7), (30, 240, 5), (130, 700, 6), (20, 470, 4.5)):
            s.raw('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.25" stroke="#FFFFFF" stroke-width="2" opacity="0.9"/>' % (x, y, r))
        for x, y, r in ((70, 300, 10), (150, 380, 7), (110, 600, 8), (50, 420, 6)):
            s.sparkle(x, y, r)
    mirror_group(s, one)
    return s


PICTURES = {'hat_12': hat_12, 'dress_15': dress_15, 'shoe_14': shoe_14, 'bag_10': bag_10, 'wing_08': wing_08}
ARMS = {'dress_15': {'arm': None, 'NotArm': arm_dress_15_notarm}}
