#!/usr/bin/env python3
"""crop.py IN.png OUT.png x y w h [scale]: a part of a PNG, through rsvg-convert."""
import os, struct, subprocess, sys
src, out, x, y, w, h = sys.argv[1], sys.argv[2], *map(float, sys.argv[3:7])
s = float(sys.argv[7]) if len(sys.argv) > 7 else 1.0
with open(src, 'rb') as f:
    W, H = struct.unpack('>II', f.read(24)[16:24])
tmp = os.path.join(os.path.dirname(os.path.abspath(src)), '.crop.svgx')
open(tmp, 'w').write('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
                     'viewBox="%g %g %g %g"><image width="%d" height="%d" xlink:href="%s"/></svg>' % (
                         w * s, h * s, x, y, w, h, W, H, os.path.abspath(src)))
subprocess.run(['rsvg-convert', '-o', out, tmp], check=True)
os.remove(tmp)
