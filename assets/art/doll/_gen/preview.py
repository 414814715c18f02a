#!/usr/bin/env python3
"""Quick look at a doll outfit without the game: stacks the layer SVGs in the game's default order,
tints the hair and the bare arm the way the doll view does (multiply), and rasterises with
rsvg-convert.  For the artists' own review; the contact sheets remain the reference.

  preview.py OUT.png [scale] key=value ...   e.g. skin=4 fronthair=2 backhair=0 dress=3 hair=#322A33
  crop=x,y,w,h  picks a part of the canvas (canvas units).
"""
import json, os, subprocess, sys

ART = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
DATA = os.path.normpath(os.path.join(ART, '..', 'data', 'doll'))
ORDER = ['backhair', 'wing', 'skin', 'eye', 'eyebrow', 'lip', 'sock', 'shoe', 'pant', 'skirt', '@armBottom',
         'insideshirt', 'outcoat', 'dress', '@armTop', 'bag', 'neckbow', 'fronthair', 'hat', 'subface']
DEFAULT = dict(skin=0, fronthair=0, eye=0, eyebrow=0, lip=0, insideshirt=0, pant=0)


def arms_config():
    with open(os.path.join(DATA, 'arms_config.json')) as f:
        return json.load(f)


def arm_files(name):
    d = os.path.join(ART, 'arms', name)
    out = [(os.path.join(d, 'arm.svg'), True)]
    for f in sorted(os.listdir(d)):
        if f != 'arm.svg' and f.endswith('.svg'):
            out.append((os.path.join(d, f), False))
    return out


def compose(sel, hair='#FFFFFF', crop=(0, 0, 600, 1100), scale=1.0):
    cfg = arms_config()
    bottom = {a['name'] for a in cfg['listArmsBottom']}
    skin_col = cfg['listSkinColors'][int(sel.get('skin', 0))]
    garment = None
    for c in ('outcoat', 'dress'):
        if sel.get(c, -1) >= 0:
            garment = '%s_%02d' % (c, sel[c])
    arm = garment or 'arm_default'
    filt = {}

    def tint(col):
        key = col.upper()
        if key not in filt:
            r, g, b = (int(key[i:i + 2], 16) / 255 for i in (1, 3, 5))
            filt[key] = 'f%d' % len(filt)
        return filt[key]

    items = []
    for layer in ORDER:
        if layer.startswith('@'):
            where = 'armBottom' if arm in bottom or arm == 'arm_default' else 'armTop'
            if layer[1:] == where:
                for path, bare in arm_files(arm):
                    items.append((path, tint(skin_col) if bare else None))
            continue
        i = sel.get(layer, -1)
        if i < 0:
            continue
        path = os.path.join(ART, 'doll', layer, '%s_%02d.svg' % (layer, i))
        t = tint(hair) if layer in ('fronthair', 'backhair') else None
        items.append((path, t))
    x, y, w, h = crop
    out = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d" viewBox="%g %g %g %g"><defs>' % (w * scale, h * scale, x, y, w, h)]
    for col, fid in filt.items():
        r, g, b = (int(col[i:i + 2], 16) / 255 for i in (1, 3, 5))
        out.append('<filter id="%s" x="0" y="0" width="600" height="1100" filterUnits="userSpaceOnUse" color-interpolation-filters="sRGB">'
                   '<feColorMatrix type="matrix" values="%g 0 0 0 0 0 %g 0 0 0 0 0 %g 0 0 0 0 0 1 0"/></filter>'
                   % (fid, r, g, b))
    out.append('</defs><rect x="%g" y="%g" width="%g" height="%g" fill="#FFFFFF"/>' % (x, y, w, h))
    for path, t in items:
        f = ' filter="url(#%s)"' % t if t else ''
        out.append('<image x="0" y="0" width="600" height="1100" xlink:href="%s"%s/>' % (os.path.relpath(path, ART), f))
    out.append('</svg>')
    return '\n'.join(out)


def main(argv):
    out = argv[1]
    scale = 1.0
    sel = dict(DEFAULT)
    hair = '#FFFFFF'
    crop = (0, 0, 600, 1100)
    for a in argv[2:]:
        if '=' not in a:
            scale = float(a)
            continue
        k, v = a.split('=', 1)
        if k == 'hair':
            hair = v
        elif k == 'crop':
            crop = tuple(float(t) for t in v.split(','))
        else:
            sel[k] = int(v)
    if sel.get('dress', -1) >= 0 and sel.get('outcoat', -1) >= 0:
        sel['dress'] = -1
    svg = compose(sel, hair, crop, scale)
    tmp = os.path.join(ART, '.preview-%d.svgx' % os.getpid())
    with open(tmp, 'w') as f:
        f.write(svg)
    subprocess.run(['rsvg-convert', '--unlimited', '-o', out, tmp], check=True)
    os.remove(tmp)


if __name__ == '__main__':
    main(sys.argv)
