#!/usr/bin/env python3
"""pant_00: the starter shorts.  Short and fitted, they end above the shortest skirt and dress, so
they sit under any of them."""
import os
from svglib import *

OUT = os.path.join(os.path.dirname(__file__), '..', 'pant')


def pant_00():
    d = Doc('p')
    lil = '#C9A7F2'
    body = ('M 300,590 L 222.7,590 C 224.7,620 203,640 200.3,668 C 199.5,690 205,712 211,731 '
            'Q 250,738 291,733 Q 293,716 300,712 Q 307,716 309,733 Q 350,738 389,731 '
            'C 395,712 400.5,690 399.7,668 C 397,640 375.3,620 377.3,590 Z')
    cuffL = 'M 207,715 Q 250,722 292,718 L 291,733 Q 250,738 211,731 Z'
    cuffR = mirror(cuffL)
    strands = [P('M 232,640 Q 240,690 236,716', stroke='#A98BD6', sw=2.5, op=0.8),
               P('M 368,640 Q 360,690 364,716', stroke='#A98BD6', sw=2.5, op=0.8),
               P('M 300,604 L 300,706', stroke='#9E83C9', sw=3)]
    hl = [P('M 222,660 C 218,680 222,700 226,712', stroke='#FFFFFF', sw=7, op=0.45),
          P('M 318,676 C 318,690 320,700 322,710', stroke='#FFFFFF', sw=5, op=0.35)]
    cel(d, body, lil, highlight=hl, inside=strands)
    cuff = lighten(lil, 0.45)
    for c in (cuffL, cuffR):
        cel(d, c, cuff, outline=darken(lil, 0.35), light=(-3, -3), inside=[
            P(move(c.split(' L ')[0].replace('M 207,715', 'M 209,723').replace('Q 250,722 292,718', 'Q 250,729 291,725'), 0, 0),
              stroke='#FFFFFF', sw=2, extra='stroke-dasharray="4 4"')])
    # a small white bow on the outer side of each cuff
    for sx in (1, -1):
        def m(x):
            return x if sx == 1 else 600 - x
        bow = ('M %s,724 C %s,714 %s,716 %s,724 C %s,732 %s,734 %s,724 Z' % (m(218), m(206), m(204), m(218), m(204), m(206), m(218)))
        bow2 = ('M %s,724 C %s,714 %s,716 %s,724 C %s,732 %s,734 %s,724 Z' % (m(218), m(230), m(232), m(218), m(232), m(230), m(218)))
        for b in (bow, bow2):
            d.add(P(b, '#FFFFFF', '#9E83C9', 2.5))
        d.add(P(circle_d(m(218), 724, 3.5), '#FFFFFF', '#9E83C9', 2.5))
    d.save(os.path.join(OUT, 'pant_00.svg'))


if __name__ == '__main__':
    pant_00()
