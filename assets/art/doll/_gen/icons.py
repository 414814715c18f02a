#!/usr/bin/env python3
"""Tab and home icons that read as what they are (120 x 120, bold, two colours, 4-unit outline),
and one ground shadow under every home icon."""
import os, re, sys
import svglib
from svglib import *

ART = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
SHADOW = '<ellipse cx="60" cy="110" rx="%d" ry="5" fill="#4A2F4F" fill-opacity="0.12"/>'


class Icon(Doc):
    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">\n<defs>\n%s\n'
                '</defs>\n<g stroke-linejoin="round" stroke-linecap="round">\n%s\n</g>\n</svg>\n' % (
                    '\n'.join(self.defs), '\n'.join(self.body)))


def icel(doc, d, fill, light=(-3, -4), **kw):
    kw.setdefault('outline', darken(fill, 0.35))
    return cel(doc, d, fill, light=light, **kw)


def tab_backhair():
    """Back hair: long hair flowing down behind a small face to wavy, clumped ends, tied with a pink
    bow; the length is the point (the front hair tab is a short fringe)."""
    d = Icon('ib')
    lil = '#C9A7F2'
    hair = smooth([(30, 40), (40, 16), (60, 8), (80, 16), (90, 40), (96, 64), (104, 84), (100, 104), (108, 114), (92, 112),
                   (84, 102), (76, 112), (70, 96), (60, 90), (50, 96), (44, 112), (36, 102), (28, 112), (12, 114),
                   (20, 104), (16, 84), (24, 64)], closed=True)
    icel(d, hair, lil, inside=[P('M 26,70 Q 22,90 26,106 M 94,70 Q 98,90 94,106 M 36,64 Q 34,84 38,100 M 84,64 Q 86,84 82,100',
                                 stroke=darken(lil, 0.2), sw=2.5)],
         highlight=[P(ellipse_d(44, 22, 10, 5), '#FFFFFF', op=0.5)])
    icel(d, circle_d(60, 54, 24), '#FFE6D5', outline='#C9A28E', light=None)
    d.add(P(smooth([(36, 50), (40, 30), (60, 24), (80, 30), (84, 50), (72, 40), (60, 44), (48, 40)], closed=True), '#DCC8F7',
            darken(lil, 0.35), 3.5))
    for x in (51, 69):
        d.add(P('M %d,58 Q %d,62 %d,58' % (x - 4, x, x + 4), stroke='#4A2F4F', sw=3))
    d.add(P(ellipse_d(46, 66, 4, 2.5), '#F7A8C4'))
    d.add(P(ellipse_d(74, 66, 4, 2.5), '#F7A8C4'))
    for side in (-1, 1):
        d.add(P(smooth([(92, 42), (92 + side * 10, 34), (92 + side * 14, 40), (92 + side * 12, 50), (92 + side * 4, 46)],
                       closed=True), '#F7A8C4', '#B56C8A', 3))
    d.add(P(ellipse_d(92, 43, 4.5, 5), '#E46FA1', '#944869', 3))
    d.save(os.path.join(ART, 'icons', 'icon_tab_backhair.svg'))


def tab_eyebrow():
    """Eyebrows: two bold arched brows over a pair of small open eyes on a peach brow line."""
    d = Icon('ie')
    skin = '#FFE6D5'
    icel(d, smooth([(8, 80), (10, 40), (34, 22), (60, 18), (86, 22), (110, 40), (112, 80), (60, 92)], closed=True), skin,
         outline='#D9B7A4', light=None)
    for side in (-1, 1):
        cx = 60 + side * 26
        brow = smooth([(cx - side * 20, 48), (cx - side * 8, 34), (cx + side * 8, 32), (cx + side * 22, 42),
                       (cx + side * 20, 48), (cx + side * 6, 42), (cx - side * 8, 44)], closed=True)
        icel(d, brow, '#8E6CCF', light=(-2, -2))
        d.add(P(ellipse_d(cx, 66, 6, 8), '#3D3A4B'))
        d.add(P(circle_d(cx - 2, 63, 2.5), '#FFFFFF'))
    d.save(os.path.join(ART, 'icons', 'icon_tab_eyebrow.svg'))


def tab_backgrounds():
    """Background patterns: three wallpaper swatches fanned out, dots, stripes and stars (the
    single background tab keeps its framed landscape)."""
    d = Icon('ig')
    cards = [(-16, '#9CCBF5', 'dots'), (0, '#FCE38A', 'stripes'), (16, '#F7A8C4', 'stars')]
    for ang, col, pat in cards:
        card = rotate('M 36,20 L 84,20 Q 92,20 92,28 L 92,92 Q 92,100 84,100 L 36,100 Q 28,100 28,92 L 28,28 Q 28,20 36,20 Z',
                      ang, 60, 104)
        if pat == 'dots':
            inner = [P(circle_d(x, y, 4), '#FFFFFF') for x in (40, 56, 72) for y in (34, 50, 66, 82)]
        elif pat == 'stripes':
            inner = [P('M %d,10 L %d,110' % (x, x - 30), stroke='#FFFFFF', sw=6) for x in range(30, 130, 16)]
        else:
            inner = [P(star_d(x, y, 7, 0.45), '#FFFFFF') for x, y in [(44, 36), (74, 44), (52, 64), (80, 76), (46, 88)]]
        inner = [re.sub(r' d="([^"]*)"', lambda m: ' d="%s"' % rotate(m.group(1), ang, 60, 104), e) for e in inner]
        icel(d, card, col, inside=inner)
    d.save(os.path.join(ART, 'icons', 'icon_tab_backgrounds.svg'))


def home_flip():
    """Flip: a doll's dress and its mirror image either side of a dashed mirror line, a two-headed
    arrow over them."""
    d = Icon('if')
    d.add(SHADOW % 40)
    d.add(P('M 60,30 L 60,104', stroke='#987DCF', sw=3, extra='stroke-dasharray="6 6"'))
    dress = smooth([(44, 46), (50, 46), (52, 58), (56, 96), (48, 100), (26, 98), (20, 94), (32, 66), (38, 58), (40, 46)],
                   closed=True)
    icel(d, dress, '#F7A8C4', highlight=[P('M 38,62 Q 32,78 28,92', stroke='#FFFFFF', sw=4, op=0.5)])
    d.add(P(ellipse_d(45, 58, 7, 3), '#E46FA1'))
    d.add(P(mirror(dress, 60), 'none', '#987DCF', 4, extra='stroke-dasharray="7 5"'))
    arrow = 'M 30,22 Q 60,6 90,22'
    d.add(P(arrow, stroke='#5E4A8A', sw=10))
    d.add(P(arrow, stroke='#C9A7F2', sw=5))
    for tip, a, b in [((26, 24), (36, 14), (38, 28)), ((94, 24), (84, 14), (82, 28))]:
        d.add(P(poly([tip, a, b]), '#C9A7F2', '#5E4A8A', 3.5))
    d.save(os.path.join(ART, 'ui', 'icon_home_flip.svg'))


def home_layer():
    """Layers: three sheets stacked, the top one lifted in pink with an arrow to the front."""
    d = Icon('il')
    d.add(SHADOW % 40)
    sheet = 'M 60,56 L 100,74 L 60,92 L 20,74 Z'
    for dy, col in ((18, '#C9A7F2'), (6, '#DCC8F7')):
        icel(d, move(sheet, 0, dy), col, light=(-2, -3))
    icel(d, move(sheet, 0, -14), '#F7A8C4', highlight=[P('M 36,58 L 58,48', stroke='#FFFFFF', sw=4, op=0.6)])
    up = 'M 60,8 L 76,26 L 66,26 L 66,40 L 54,40 L 54,26 L 44,26 Z'
    icel(d, up, '#E46FA1', light=(-2, -2))
    d.save(os.path.join(ART, 'ui', 'icon_home_layer.svg'))


def add_shadow(name, rx=40):
    p = os.path.join(ART, 'ui', name + '.svg')
    s = open(p).read()
    s = re.sub(r'<ellipse cx="80" cy="146"[^>]*/>', '', s)
    if 'fill="#4A2F4F" fill-opacity="0.12"' in s:
        return
    i = s.index('</defs>') + len('</defs>') if '</defs>' in s else s.index('>', s.index('<svg')) + 1
    s = s[:i] + '\n' + SHADOW % rx + s[i:]
    open(p, 'w').write(s)


if __name__ == '__main__':
    tab_backhair()
    tab_eyebrow()
    tab_backgrounds()
    home_flip()
    home_layer()
    for n, rx in [('icon_home_reset', 40), ('icon_home_share', 38), ('icon_home_undo', 40), ('icon_home_gift', 42)]:
        add_shadow(n, rx)
