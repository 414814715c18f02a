#!/usr/bin/env python3
"""Set-in sleeves for the out coats: the sleeve's round top no longer rises above the coat's
shoulder or spreads over its front; the sleeve starts at the shoulder point and its seam runs down
the armhole to the underarm, so the coat's shoulder line runs straight into the sleeve.

  sleeves.py ARM_DIR ...   (rewrites <dir>/NotArm.svg in place; run once)
"""
import os, re, sys
from svglib import mirror, smooth, poly, darken

SEAM = [(177, 446), (189, 461), (203, 479), (219, 495), (238, 507)]
KEEP_LEFT = [(0, 430), (172, 430)] + SEAM + [(262, 520), (300, 540), (300, 1100), (0, 1100)]


def main(dirs):
    for d in dirs:
        p = os.path.join(d, 'NotArm.svg')
        s = open(p).read()
        if 'id="setin"' in s:
            continue
        # the sleeve's own outline colour: the most used stroke colour
        strokes = re.findall(r'stroke="(#[0-9A-Fa-f]{6})" stroke-width="4"', s)
        line = max(set(strokes), key=strokes.count) if strokes else '#8A7A70'
        # the sleeve fill shapes (the first path of each sleeve), to clip the seam line to
        fills = re.findall(r"<path d=\"(M 1[0-9.]+,4[0-9.]+ [QC] [^\"]*)\" fill=\"#[0-9A-F]{6}\"/>", s)
        left = poly(KEEP_LEFT)
        right = mirror(left)
        defs = ('<clipPath id="setin"><path d="%s"/><path d="%s"/></clipPath>' % (left, right))
        if fills:
            sl = fills[0]
            defs += '<clipPath id="setinsleeve"><path d="%s"/><path d="%s"/></clipPath>' % (sl, mirror(sl))
        s = s.replace('<defs>', '<defs>\n' + defs, 1)
        head_end = s.index('</defs>') + len('</defs>')
        tail_start = s.rindex('</svg>')
        seam = smooth(SEAM)
        seam_el = ('<g clip-path="url(#setinsleeve)" fill="none" stroke="%s" stroke-width="4" '
                   'stroke-linecap="round"><path d="%s"/><path d="%s"/></g>\n' % (line, seam, mirror(seam)))
        body = s[head_end:tail_start]
        s = s[:head_end] + '\n<g clip-path="url(#setin)">' + body + '</g>\n' + seam_el + s[tail_start:]
        open(p, 'w').write(s)


if __name__ == '__main__':
    main(sys.argv[1:])
