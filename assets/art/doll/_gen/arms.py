#!/usr/bin/env python3
"""The bare arm (arm.svg of every arm template).  Drawn white, its shade and lines in neutral greys
chosen so that, multiplied by a skin tone of listSkinColors, they give that skin picture's own base,
shade and outline: the arm and the shoulder are one colour and join without a seam.  The top of the
arm lies inside the body's shoulder, unlined, so with sleeveless tops the shoulder reads as one.
A template whose sleeve covers the upper arm keeps its clip to the forearm."""
import os, re
from svglib import *

ARMS = os.path.join(os.path.dirname(__file__), '..', '..', 'arms')

BASE, SHADE, LINE, SOFT = '#FFFFFF', '#E4E4E4', '#B29F99', '#CCCCCC'

# left arm (viewer's left), from the shoulder line down the outer side, round the hand, up the inner side
OUTER = [(213, 445), (197, 450), (185, 460), (178, 476), (174, 496), (169, 524), (161, 557), (152, 593),
         (145, 623), (140, 645)]
HAND = [(134, 655), (128, 668), (125, 682), (126, 694), (130, 701), (135, 701.5), (139, 707), (144, 706.5),
        (148.5, 710.5), (153.5, 707.5), (157.5, 708), (161, 702.5), (163, 696), (167.5, 693.5), (171.5, 687),
        (172, 677), (169.5, 667), (167, 656)]
INNER = [(168, 640), (173, 622), (181, 596), (190, 566), (198, 538), (202.5, 522), (207, 504), (211, 486),
         (215, 468), (216.5, 453)]
ARMPIT = 5  # INNER index from which the inner side is inside the body (no line above it)


PALM = [(150, 622), (145.5, 632), (142, 643), (137.5, 655), (132, 667), (130, 681), (141, 689), (158, 688),
        (168, 680), (170, 667), (168.5, 653), (167, 642), (167, 632), (162, 622)]
FINGERS = [('M 133.5,677 Q 130.5,688 134,697', 8), ('M 140.5,681 Q 139,693 142.5,703', 8.5),
           ('M 148.5,683 Q 148,696 152,705', 8.5), ('M 156.5,681 Q 158,692 162,699', 8)]
THUMB = ('M 165,661 Q 173,672 171,687', 9)
ARM = [(213, 445), (197, 450), (185, 460), (178, 476), (174, 496), (169, 524), (161, 557), (152, 593),
       (145, 623), (140, 645), (139, 652), (167, 654), (168, 640), (173, 622), (181, 596), (190, 566),
       (198, 538), (202.5, 522), (207, 504), (211, 486), (215, 468), (216.5, 453)]


def arm_left(doc):
    # the hand: palm, four relaxed fingers curling a little toward the body, and the thumb in front;
    # drawn as one union (outline strokes under the fills), the arm over its top
    palm = smooth(PALM, closed=True)
    parts = [P(palm, stroke=LINE, sw=8)]
    for dd, w in FINGERS + [THUMB]:
        parts.append(P(dd, stroke=LINE, sw=w + 8))
    parts.append(P(palm, BASE))
    for dd, w in FINGERS + [THUMB]:
        parts.append(P(dd, stroke=BASE, sw=w))
    doc.add(''.join(parts))
    # soft shade on the palm side and under the thumb, a highlight on the knuckles
    doc.add(P('M 166,664 Q 171,676 168,688', stroke=SHADE, sw=4))
    doc.add(P('M 160,684 Q 161,692 163,697', stroke=SHADE, sw=3.5))
    doc.add(P(ellipse_d(137, 668, 4.5, 8), '#FFFFFF', op=0.55))
    for dd in ['M 137,690 L 137,684', 'M 144.5,694 L 144.5,686', 'M 152.5,695 L 152,687']:
        doc.add(P(dd, stroke=SOFT, sw=2.2))
    doc.add(P('M 163.5,684 Q 164,675 162,668', stroke=SOFT, sw=2.2))
    # the arm
    shape = smooth(ARM, closed=True)
    cid = doc.clip(shape)
    doc.add(P(shape, BASE))
    shade_band = smooth([(205, 525), (200, 540), (192, 566), (183, 596), (175, 622), (170, 646), (176, 646),
                         (182, 622), (190, 596), (199, 566), (207, 538), (209, 525)], closed=True)
    doc.add('<g clip-path="url(#%s)">' % cid + P(shade_band, SHADE) +
            P('M 183,478 C 180,500 175,526 168,552', stroke=BASE, sw=7, op=0.5) + '</g>')
    doc.add(P(smooth(ARM[:10]), stroke=LINE, sw=4))
    doc.add(P(smooth([(167.5, 646), (168, 640), (173, 622), (181, 596), (190, 566), (198, 538), (202, 526)]),
              stroke=LINE, sw=4))


def build(clip_def=None):
    d = Doc('a')
    start = len(d.body)
    arm_left(d)
    left = d.body[start:]
    # the right arm is the mirror image; mirror every path of the left arm
    right = []
    for el in left:
        el2 = re.sub(r' d="([^"]*)"', lambda m: ' d="%s"' % mirror(m.group(1)), el)
        right.append(el2)
    # mirrored clips for the right arm
    for k, defn in enumerate(list(d.defs)):
        m = re.match(r'<clipPath id="([^"]+)">(.*)</clipPath>', defn)
        if m:
            rid = m.group(1) + 'r'
            body = re.sub(r' d="([^"]*)"', lambda mm: ' d="%s"' % mirror(mm.group(1)), m.group(2))
            d.defs.append('<clipPath id="%s">%s</clipPath>' % (rid, body))
            right = [e.replace('url(#%s)' % m.group(1), 'url(#%s)' % rid) for e in right]
    d.body = left + right
    if clip_def:
        d.defs.insert(0, clip_def.replace('id="c1"', 'id="forearm"'))
        d.body = ['<g clip-path="url(#forearm)">'] + d.body + ['</g>']
    return d.svg()


def main():
    for name in sorted(os.listdir(ARMS)):
        path = os.path.join(ARMS, name, 'arm.svg')
        if not os.path.isfile(path):
            continue
        old = open(path).read()
        m = re.search(r'<clipPath id="(?:c1|forearm)">.*?</clipPath>', old)
        clip = m.group(0).replace('id="forearm"', 'id="c1"') if m else None
        with open(path, 'w') as f:
            f.write(build(clip))


if __name__ == '__main__':
    main()
