"""New faces: a closed-eye smile, a wink, sparkle eyes; worried and pouting brows."""
from svglib import *
from pieces import *

LASH = '#3A2624'
BROW, BROW_LINE = '#7A5038', '#62402D'

# eye centres (left, right) as the other eyes place them
EL, ER = (229, 277), (371, 277)


def happy_arc(s, cx, cy, side, w=30, h=20):
    """A closed, smiling eye: an upturned arc with two lashes at the outer corner."""
    d = 'M %s,%s Q %s,%s %s,%s' % (f(cx - w), f(cy + h * 0.35), f(cx), f(cy - h * 1.45), f(cx + w), f(cy + h * 0.35))
    s.stroke(d, LASH, 7)
    ox = cx - side * w
    s.stroke('M %s,%s l %s,%s' % (f(ox + side * 2), f(cy + h * 0.1), f(-side * 11), f(-7)), LASH, 4.5)
    s.stroke('M %s,%s l %s,%s' % (f(ox + side * 6), f(cy - h * 0.35), f(-side * 9), f(-10)), LASH, 4.5)


def eye_10():
    s = Svg()
    happy_arc(s, EL[0], EL[1] + 4, 1)
    happy_arc(s, ER[0], ER[1] + 4, -1)
    return s


def open_eye(s, cx, cy, side, iris, iris_lo, pupil, rim, star=False, scale=1.0):
    """A large glossy eye: sclera, dark iris with a lighter lower half, two highlights, upper lashes."""
    k = scale
    sc = smooth([P(cx - 32 * k, cy - 6 * k), P(cx - 20 * k, cy - 38 * k), P(cx + 4 * k, cy - 42 * k), P(cx + 26 * k, cy - 32 * k),
                 P(cx + 33 * k, cy - 4 * k), P(cx + 24 * k, cy + 28 * k), P(cx, cy + 36 * k), P(cx - 24 * k, cy + 28 * k)], True, 0.9)
    if side < 0:
        sc = smooth([mx(p, cx) for p in [P(cx - 32 * k, cy - 6 * k), P(cx - 20 * k, cy - 38 * k), P(cx + 4 * k, cy - 42 * k), P(cx + 26 * k, cy - 32 * k),
                                         P(cx + 33 * k, cy - 4 * k), P(cx + 24 * k, cy + 28 * k), P(cx, cy + 36 * k), P(cx - 24 * k, cy + 28 * k)]], True, 0.9)
    s.add('<path d="%s" fill="#FFFFFF"/>' % sc)
    cid = s.clip(sc)
    g = s.lin([(0, iris), (0.55, iris), (1, iris_lo)])
    parts = ['<g clip-path="url(#%s)">' % cid,
             '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx), f(cy + 2 * k), f(26 * k), f(33 * k), g),
             '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx), f(cy - 2 * k), f(12 * k), f(17 * k), pupil),
             '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="3"/>' % (f(cx), f(cy + 2 * k), f(26 * k), f(33 * k), rim),
             '<path d="M %s,%s C %s,%s %s,%s %s,%s" fill="none" stroke="#8C8FB8" stroke-width="12" opacity="0.28"/>' % (
                 f(cx - 36 * k), f(cy - 4 * k), f(cx - 30 * k), f(cy - 32 * k), f(cx + 30 * k), f(cy - 32 * k), f(cx + 36 * k), f(cy - 4 * k)),
             '</g>']
    s.add('\n'.join(parts))
    s.stroke(sc, LASH, 2, 0.35)
    # the upper lid and lashes
    lid = 'M %s,%s C %s,%s %s,%s %s,%s' % (f(cx - 36 * k * side), f(cy - 10 * k), f(cx - 26 * k * side), f(cy - 46 * k),
                                           f(cx + 22 * k * side), f(cy - 50 * k), f(cx + 36 * k * side), f(cy - 20 * k))
    s.stroke(lid, LASH, 7.5)
    ox = cx - 34 * k * side
    s.stroke('M %s,%s l %s,%s' % (f(ox), f(cy - 14 * k), f(-11 * side), f(-7)), LASH, 4.5)
    s.stroke('M %s,%s l %s,%s' % (f(ox + 4 * side), f(cy - 24 * k), f(-9 * side), f(-10)), LASH, 4.5)
    s.stroke('M %s,%s l %s,%s' % (f(ox + 10 * side), f(cy - 32 * k), f(-5 * side), f(-11)), LASH, 4)
    s.stroke('M %s,%s Q %s,%s %s,%s' % (f(cx - 16 * k), f(cy + 35 * k), f(cx), f(cy + 40 * k), f(cx + 16 * k), f(cy + 34 * k)), LASH, 2.5, 0.6)
    # highlights
    if star:
        s.add('<path d="%s" fill="#FFFFFF"/>' % rounded_star_d(cx - 9 * k * side, cy - 12 * k, 11 * k, 5 * k))
        s.add('<path d="%s" fill="#FFFFFF"/>' % sparkle_d(cx + 11 * k * side, cy + 12 * k, 7 * k))
        for dx, dy, r in ((-14, 16, 2.2), (4, 22, 1.8), (14, -6, 1.6)):
            s.add('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" opacity="0.9"/>' % (f(cx + dx * k * side), f(cy + dy * k), f(r * k)))
    else:
        s.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" transform="rotate(-20 %s %s)"/>' % (
            f(cx - 9 * k * side), f(cy - 11 * k), f(8.5 * k), f(10.5 * k), f(cx - 9 * k * side), f(cy - 11 * k)))
        s.add('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (f(cx + 10 * k * side), f(cy + 12 * k), f(4.2 * k)))
    s.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="0.35"/>' % (f(cx + 2 * k), f(cy + 21 * k), f(14 * k), f(6 * k)))


def eye_11():
    """A wink: the left eye open (rose-violet), the right one closed in a smile, with a little star."""
    s = Svg()
    open_eye(s, EL[0], EL[1], 1, '#B0528F', '#F29CC8', '#3B1530', '#5C2448')
    happy_arc(s, ER[0], ER[1] + 4, -1)
    s.add('<path d="%s" fill="%s" stroke="#D9B64E" stroke-width="1.5"/>' % (rounded_star_d(ER[0] + 44, ER[1] - 30, 9, 4.5), BUTTER))
    return s


def eye_12():
    """Sparkle eyes: violet-to-pink irises with star highlights and glints, and twinkles around."""
    s = Svg()
    for (cx, cy), side in ((EL, 1), (ER, -1)):
        open_eye(s, cx, cy, side, '#6B4FC0', '#F2A0D8', '#2A1850', '#3A2470', star=True, scale=1.04)
    for x, y, r in ((EL[0] - 46, EL[1] - 36, 7), (ER[0] + 46, ER[1] - 36, 7), (ER[0] + 40, ER[1] + 30, 4.5), (EL[0] - 42, EL[1] + 28, 4.5)):
        s.sparkle(x, y, r, color='#FFFFFF', line='#E6B0D8')
    return s


def brow(s, pts, width=6.5):
    """A thin soft brow along a centre line, thicker at the inner end, tapered at the outer end."""
    n = len(pts)
    top, bot = [], []
    for i, (x, y) in enumerate(pts):
        t = i / (n - 1)
        w = width * (0.35 + 0.65 * t) * (1 - 0.25 * (t > 0.9))
        j0, j1 = max(0, i - 1), min(n - 1, i + 1)
        dx, dy = pts[j1][0] - pts[j0][0], pts[j1][1] - pts[j0][1]
        l = math.hypot(dx, dy) or 1
        nx, ny = -dy / l, dx / l
        top.append(P(x + nx * w / 2, y + ny * w / 2))
        bot.append(P(x - nx * w / 2, y - ny * w / 2))
    d = smooth(top + list(reversed(bot)), True, 0.9)
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (d, BROW, BROW_LINE))
    s.add('<path d="%s" fill="#FFFFFF" opacity="0.3" transform="translate(0,-1)"/>' % smooth(
        top + [P(p[0], p[1] + 1.5) for p in reversed(top)], True, 0.9))


def eyebrow_06():
    """Worried: the inner ends lifted."""
    s = Svg()
    left = [(198, 216), (214, 213), (232, 208), (248, 202), (260, 197)]
    brow(s, left)
    brow(s, [(600 - x, y) for x, y in left])
    return s


def eyebrow_07():
    """Pouting: the inner ends drawn down, a little thicker."""
    s = Svg()
    left = [(198, 202), (216, 203), (234, 206), (250, 211), (262, 217)]
    brow(s, left, 7.5)
    brow(s, [(600 - x, y) for x, y in left], 7.5)
    return s


PICTURES = {'eye_10': eye_10, 'eye_11': eye_11, 'eye_12': eye_12, 'eyebrow_06': eyebrow_06, 'eyebrow_07': eyebrow_07}
