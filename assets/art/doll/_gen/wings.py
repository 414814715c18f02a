#!/usr/bin/env python3
"""The wings: large (well over 1.7 shoulders across, rising above the shoulders), translucent, with
a soft glow, all inside the doll canvas.  The left wing is drawn and mirrored; the roots hide behind
the back."""
import math, os, re, sys
from svglib import *

OUT = os.path.join(os.path.dirname(__file__), '..', 'wing')


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def mirror_elements(els):
    return [re.sub(r' d="([^"]*)"', lambda m: ' d="%s"' % mirror(m.group(1)), e) for e in els]


def finish(doc, left, glow_shapes, glow_colour, opacity, path, glow_op=0.55):
    """Both wings in one translucent group over a soft glow of their silhouettes."""
    right = mirror_elements(left)
    # the right wing's clips are the mirror images of the left's
    for defn in list(doc.defs):
        m = re.match(r'<clipPath id="([^"]+)">', defn)
        if m:
            cid = m.group(1)
            doc.defs.append(re.sub(r' d="([^"]*)"', lambda mm: ' d="%s"' % mirror(mm.group(1)),
                                   defn.replace('id="%s"' % cid, 'id="%sr"' % cid)))
            right = [e.replace('url(#%s)' % cid, 'url(#%sr)' % cid) for e in right]
    blur = doc.blur(9)
    gl = ''.join('<path d="%s"/><path d="%s"/>' % (d, mirror(d)) for d in glow_shapes)
    # a little in from the canvas edges so the glow is never cut off
    doc.add('<g transform="translate(300,500) scale(0.95) translate(-300,-500)">')
    doc.add('<g fill="%s" stroke="%s" stroke-width="16" opacity="%s" filter="url(#%s)">%s</g>' % (
        glow_colour, glow_colour, glow_op, blur, gl))
    doc.add('<g opacity="%s">' % opacity + '\n'.join(left + right) + '</g>')
    doc.add('</g>')
    doc.save(path)


def feather(base, tip, w, fill, shade, line, sw=3):
    """A rounded lance-shaped feather from its base to its tip, shaded on one side."""
    bx, by = base
    tx, ty = tip
    dx, dy = tx - bx, ty - by
    L = math.hypot(dx, dy)
    nx, ny = -dy / L, dx / L
    pts = [(bx + nx * w * 0.35, by + ny * w * 0.35), (bx + dx * 0.45 + nx * w * 0.5, by + dy * 0.45 + ny * w * 0.5),
           (bx + dx * 0.85 + nx * w * 0.38, by + dy * 0.85 + ny * w * 0.38), (tx, ty),
           (bx + dx * 0.85 - nx * w * 0.38, by + dy * 0.85 - ny * w * 0.38),
           (bx + dx * 0.45 - nx * w * 0.5, by + dy * 0.45 - ny * w * 0.5), (bx - nx * w * 0.35, by - ny * w * 0.35)]
    d = smooth(pts, closed=True)
    sh = smooth([(bx + dx * 0.2, by + dy * 0.2), (bx + dx * 0.5 - nx * w * 0.3, by + dy * 0.5 - ny * w * 0.3),
                 (bx + dx * 0.88 - nx * w * 0.22, by + dy * 0.88 - ny * w * 0.22), (tx, ty),
                 (bx + dx * 0.85 - nx * w * 0.38, by + dy * 0.85 - ny * w * 0.38),
                 (bx + dx * 0.45 - nx * w * 0.5, by + dy * 0.45 - ny * w * 0.5)], closed=True)
    quill = 'M %s,%s Q %s,%s %s,%s' % tuple(fmt(v) for v in (bx, by, bx + dx * 0.5 + nx * 2, by + dy * 0.5 + ny * 2,
                                                              bx + dx * 0.9, by + dy * 0.9))
    return [P(d, fill, line, sw), P(sh, shade, op=0.8), P(quill, stroke=line, sw=1.6, op=0.5), P(d, stroke=line, sw=sw)], d


def wing_00():
    """Angel: a raised fan of white feathers shaded in pale sky and lilac, so it reads on white."""
    doc = Doc('w0')
    fill, shade, line = '#FFFFFF', '#D9E2FA', '#8E9BCB'
    R, Wr, T = (288, 520), (176, 330), (50, 284)
    els, shapes = [], []
    # primaries: from the hand, fanning from down-out to out
    for i in range(9):
        t = i / 8
        base = lerp(Wr, T, t)
        ang = math.radians(112 + 52 * t)
        ln = 250 - 80 * t
        tip = (base[0] + math.cos(ang) * ln, base[1] + math.sin(ang) * ln)
        tip = (max(tip[0], 44), min(tip[1], 760))
        e, d = feather(base, tip, 44 - 8 * t, fill, shade, line)
        els = e + els  # outer ones behind
        shapes.append(d)
    # secondaries: from the arm, hanging down
    sec = []
    for j in range(6):
        t = j / 5
        base = lerp(R, Wr, 0.15 + 0.85 * t)
        tip = (base[0] - 30 - 30 * t, base[1] + 220 - 40 * t)
        e, d = feather(base, tip, 46, fill, shade, line)
        sec = e + sec
        shapes.append(d)
    els += sec
    # coverts: two rows of short rounded feathers along the leading edge
    for row, (off, ln, w) in enumerate([(40, 90, 36), (12, 56, 30)]):
        for k in range(9):
            t = k / 8
            if t < 0.5:
                base = lerp(R, Wr, 0.25 + 0.75 * (t / 0.5))
            else:
                base = lerp(Wr, T, (t - 0.5) / 0.5 * 0.75)
            base = (base[0], base[1] + off * 0.3)
            tip = (base[0] - ln * 0.35, base[1] + ln)
            e, d = feather(base, tip, w, fill, shade, line)
            els += e
    # the leading edge
    edge = ribbon([(292, 540), (250, 440), (200, 352), (140, 300), (80, 280), (42, 282)], [44, 44, 40, 32, 22, 8])
    els += [P(edge, fill, line, 3.5), P(smooth([(262, 470), (214, 380), (160, 322), (100, 296)]), stroke='#FFFFFF', sw=6),
            P(smooth([(270, 500), (226, 410), (176, 346), (120, 312), (70, 298)]), stroke=shade, sw=5, op=0.8)]
    shapes.append(edge)
    finish(doc, els, shapes, '#FFF6C8', 0.9, os.path.join(OUT, 'wing_00.svg'), glow_op=0.7)


def wing_01():
    """Fairy: two rounded lobes each side, sky to lilac glass with white veins and sparkles."""
    doc = Doc('w1')
    up = smooth([(292, 470), (250, 380), (190, 296), (110, 246), (52, 252), (36, 300), (60, 380), (130, 450),
                 (220, 500), (292, 520)], closed=True)
    lo = smooth([(292, 520), (230, 560), (160, 620), (112, 690), (118, 740), (168, 740), (232, 680), (280, 600),
                 (296, 540)], closed=True)
    g1 = doc.lingrad([(0, '#E9F6FF', 0.95), (0.55, '#9CCBF5', 0.85), (1, '#C9A7F2', 0.85)], 1, 0, 0, 1)
    g2 = doc.lingrad([(0, '#E9F6FF', 0.95), (0.5, '#B7D8F8', 0.85), (1, '#F7A8C4', 0.85)], 1, 0, 0, 1)
    els = []
    for d, g in ((lo, g2), (up, g1)):
        cid = doc.clip(d)
        els.append(P(d, 'url(#%s)' % g))
        els.append('<g clip-path="url(#%s)">%s%s</g>' % (cid, P(move(d, -10, -8), stroke='#FFFFFF', sw=10, op=0.5),
                                                        ''))
        els.append(P(d, stroke='#6E8FC9', sw=3.5))
    for v in ['M 286,486 C 240,420 170,330 80,280', 'M 280,494 C 220,450 150,400 62,350', 'M 270,500 C 220,480 170,450 120,430',
              'M 288,540 C 250,600 200,660 140,720', 'M 284,550 C 260,610 230,670 200,720']:
        els.append(P(v, stroke='#FFFFFF', sw=3, op=0.85))
    for x, y, r in [(110, 300, 9), (170, 360, 6), (80, 340, 5), (180, 660, 7), (140, 700, 4), (230, 420, 4)]:
        els.append(P(sparkle_d(x, y, r), '#FFFFFF'))
    finish(doc, els, [up, lo], '#CFE8FF', 0.8, os.path.join(OUT, 'wing_01.svg'))


def wing_02():
    """Butterfly: a broad coral forewing and a rounded hindwing with a tail, dark borders dotted with
    white, veins and eye spots."""
    doc = Doc('w2')
    fore = smooth([(292, 470), (240, 400), (170, 316), (96, 258), (40, 246), (26, 290), (44, 360), (96, 430),
                   (170, 480), (240, 510), (292, 520)], closed=True)
    hind = smooth([(292, 516), (222, 540), (150, 580), (100, 640), (96, 700), (124, 742), (150, 770), (170, 748),
                   (212, 710), (262, 640), (292, 560)], closed=True)
    gf = doc.radgrad([(0, '#FFE0B8', 1), (0.6, '#FF9F7A', 1), (1, '#E9607A', 1)], 0.9, 0.9, 1.0)
    gh = doc.radgrad([(0, '#FFE6C2', 1), (0.6, '#FFB08A', 1), (1, '#E46FA1', 1)], 0.9, 0.1, 1.0)
    border = '#5A3A58'
    els = []
    for d, g, veins, dots, eye in (
            (hind, gh, ['M 290,530 C 240,570 190,620 140,700', 'M 290,540 C 260,600 220,660 170,730',
                        'M 286,524 C 230,540 170,580 120,640'],
             [(112, 690), (130, 724), (160, 744), (104, 650), (196, 716)], (200, 640)),
            (fore, gf, ['M 290,486 C 230,420 150,330 60,270', 'M 288,494 C 220,460 140,400 44,320',
                        'M 286,500 C 220,490 150,460 80,410', 'M 284,506 C 230,505 180,495 130,470'],
             [(52, 262), (38, 296), (46, 334), (70, 370), (100, 250), (150, 276), (200, 320)], (150, 400))):
        cid = doc.clip(d)
        els.append(P(d, 'url(#%s)' % g))
        inner = [P(d, stroke=border, sw=26)]  # the dark border, inside the clip
        for v in veins:
            inner.append(P(v, stroke=border, sw=4, op=0.75))
        ex, ey = eye
        inner.append(P(ellipse_d(ex, ey, 20, 15), '#FCE38A', border, 4))
        inner.append(P(ellipse_d(ex, ey, 8, 6), border))
        inner.append(P(move(d, -10, -8), stroke='#FFFFFF', sw=10, op=0.35))
        els.append('<g clip-path="url(#%s)">%s</g>' % (cid, ''.join(inner)))
        for x, y in dots:
            els.append(P(circle_d(x, y, 4.5), '#FFFFFF'))
        els.append(P(d, stroke=darken(border, 0.2), sw=3.5))
    finish(doc, els, [fore, hind], '#FFD2B0', 0.85, os.path.join(OUT, 'wing_02.svg'))


def wing_03():
    """Bat: violet membranes stretched between slender bones, the edge scalloped between the finger
    tips; no blobs at the shoulders."""
    doc = Doc('w3')
    root, elbow = (292, 500), (196, 352)
    tips = [(36, 262), (22, 400), (56, 540), (150, 640), (250, 600)]
    pts = [root, elbow, tips[0]]
    # scallops between finger tips, bowing in towards the root
    for a, b in zip(tips, tips[1:]):
        m = lerp(a, b, 0.5)
        inward = lerp(m, root, 0.16)
        pts += [inward, b]
    pts += [(292, 540)]
    mem = smooth(pts, closed=False) + ' Z'
    g = doc.radgrad([(0, '#5B4391', 1), (0.7, '#8E6CCF', 1), (1, '#B49AE8', 1)], 1.0, 0.35, 1.1)
    els = [P(mem, 'url(#%s)' % g)]
    cid = doc.clip(mem)
    inner = [P(move(mem, -10, -8), stroke='#FFFFFF', sw=12, op=0.2)]
    for t in tips[:-1]:
        inner.append(P(smooth([elbow, lerp(elbow, t, 0.5), t]), stroke='#3D2C66', sw=6))
        inner.append(P(smooth([elbow, lerp(elbow, t, 0.5), t]), stroke='#A48BDC', sw=2, op=0.7))
    els.append('<g clip-path="url(#%s)">%s</g>' % (cid, ''.join(inner)))
    els.append(P(mem, stroke='#3D2C66', sw=4))
    els.append(P(smooth([root, lerp(root, elbow, 0.5), elbow]), stroke='#3D2C66', sw=9))
    els.append(P(smooth([root, lerp(root, elbow, 0.5), elbow]), stroke='#A48BDC', sw=3, op=0.7))
    els.append(P(smooth([elbow, (176, 324), (164, 300)]), stroke='#3D2C66', sw=7))  # the thumb claw
    els.append(P(circle_d(196, 352, 8), '#8E6CCF', '#3D2C66', 3.5))
    for x, y, r in [(120, 420, 6), (90, 330, 4), (190, 560, 5)]:
        els.append(P(sparkle_d(x, y, r), '#E9DDFF', op=0.9))
    finish(doc, els, [mem], '#C9A7F2', 0.82, os.path.join(OUT, 'wing_03.svg'))


def wing_04():
    """Dragonfly: two pairs of long, broad glassy wings veined in white, iridescent mint to lilac."""
    doc = Doc('w4')
    up = smooth([(292, 472), (230, 430), (150, 380), (70, 330), (30, 318), (24, 346), (60, 392), (150, 450),
                 (230, 490), (292, 500)], closed=True)
    lo = smooth([(292, 508), (230, 520), (150, 548), (76, 586), (40, 618), (50, 648), (100, 640), (180, 600),
                 (250, 560), (292, 530)], closed=True)
    gu = doc.lingrad([(0, '#C9A7F2', 0.75), (0.5, '#9CCBF5', 0.7), (1, '#9FE3C9', 0.8)], 0, 0, 1, 0)
    gl = doc.lingrad([(0, '#F7A8C4', 0.7), (0.5, '#9CCBF5', 0.7), (1, '#9FE3C9', 0.8)], 0, 0, 1, 0)
    els = []
    for d, g, spine in ((lo, gl, [(290, 516), (200, 556), (110, 604), (50, 634)]),
                        (up, gu, [(290, 484), (200, 440), (110, 380), (36, 334)])):
        cid = doc.clip(d)
        els.append(P(d, 'url(#%s)' % g))
        inner = [P(smooth(spine), stroke='#FFFFFF', sw=3.5, op=0.9)]
        # cross veins: a net of short white lines
        for k in range(1, 9):
            a = lerp(spine[0], spine[-1], k / 9)
            inner.append(P('M %s,%s l %s,%s' % (fmt(a[0]), fmt(a[1] - 2), -14, -30), stroke='#FFFFFF', sw=1.8, op=0.7))
            inner.append(P('M %s,%s l %s,%s' % (fmt(a[0]), fmt(a[1] + 2), -10, 28), stroke='#FFFFFF', sw=1.8, op=0.7))
        inner.append(P(move(d, -8, -6), stroke='#FFFFFF', sw=8, op=0.45))
        els.append('<g clip-path="url(#%s)">%s</g>' % (cid, ''.join(inner)))
        els.append(P(d, stroke='#6A8CB8', sw=3))
        tip = spine[-1]
        els.append(P(ellipse_d(tip[0] + 14, tip[1] + 1, 10, 5), '#8E6CCF', op=0.7))  # the wing spot
    finish(doc, els, [up, lo], '#D8F4FF', 0.75, os.path.join(OUT, 'wing_04.svg'))


def wing_05():
    """Candy: heart-shaped upper wings striped like peppermint, mint lower lobes dotted with
    sprinkles, sparkling."""
    doc = Doc('w5')
    up = smooth([(292, 480), (240, 420), (180, 330), (120, 270), (60, 250), (28, 286), (34, 350), (80, 420),
                 (170, 480), (250, 510), (292, 520)], closed=True)
    lo = smooth([(292, 520), (230, 548), (160, 600), (110, 660), (112, 716), (160, 736), (220, 700), (268, 630),
                 (294, 556)], closed=True)
    els = []
    # stripes on the upper wing, as a pattern clipped to it
    cid = doc.clip(up)
    stripes = ''.join(P(rotate('M %d,180 L %d,180 L %d,560 L %d,560 Z' % (x, x + 18, x + 18, x), 35, 150, 380),
                        '#F7A8C4') for x in range(-200, 600, 40))
    els.append(P(up, '#FFF4FA'))
    els.append('<g clip-path="url(#%s)">%s%s%s</g>' % (cid, stripes,
                                                      P(move(up, -10, -8), stroke='#FFFFFF', sw=12, op=0.55),
                                                      P(up, stroke='#E46FA1', sw=14, op=0.35)))
    els.append(P(up, stroke='#B8507E', sw=3.5))
    cid2 = doc.clip(lo)
    g = doc.radgrad([(0, '#E8FFF6', 1), (1, '#9FE3C9', 1)], 0.3, 0.3, 0.9)
    els.append(P(lo, 'url(#%s)' % g))
    spr = ''.join(P('M %d,%d l 8,-5' % (x, y), stroke=c, sw=4) for x, y, c in
                  [(150, 640, '#F7A8C4'), (190, 610, '#FCE38A'), (170, 690, '#C9A7F2'), (230, 640, '#F7A8C4'),
                   (140, 700, '#FCE38A'), (210, 680, '#9CCBF5'), (250, 590, '#C9A7F2')])
    els.append('<g clip-path="url(#%s)">%s%s</g>' % (cid2, spr, P(move(lo, -8, -6), stroke='#FFFFFF', sw=10, op=0.5)))
    els.append(P(lo, stroke='#3FB8A9', sw=3.5))
    for x, y, r in [(90, 300, 10), (160, 380, 7), (60, 370, 5), (130, 650, 6), (260, 420, 5), (200, 250, 6)]:
        els.append(P(sparkle_d(x, y, r), '#FFFFFF'))
    finish(doc, els, [up, lo], '#FFD6EA', 0.88, os.path.join(OUT, 'wing_05.svg'), glow_op=0.7)


ALL = {k: v for k, v in globals().items() if k.startswith('wing_')}

if __name__ == '__main__':
    for n in (sys.argv[1:] or sorted(ALL)):
        ALL[n if n.startswith('wing_') else 'wing_' + n]()
