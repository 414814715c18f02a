#!/usr/bin/env python3
"""Lays PNG files side by side (rows of N) into one PNG, through rsvg-convert.
  montage.py OUT.png COLUMNS a.png b.png ..."""
import os, struct, subprocess, sys


def size(png):
    with open(png, 'rb') as f:
        head = f.read(24)
    return struct.unpack('>II', head[16:24])


def main(argv):
    out, cols, files = argv[1], int(argv[2]), argv[3:]
    sizes = [size(f) for f in files]
    cw = max(w for w, h in sizes) + 8
    ch = max(h for w, h in sizes) + 8
    rows = (len(files) + cols - 1) // cols
    W, H = cw * min(cols, len(files)), ch * rows
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">'
             '<rect width="100%%" height="100%%" fill="#E8E0EE"/>' % (W, H)]
    for k, (f, (w, h)) in enumerate(zip(files, sizes)):
        x, y = (k % cols) * cw + 4, (k // cols) * ch + 4
        parts.append('<image x="%d" y="%d" width="%d" height="%d" xlink:href="%s"/>' % (x, y, w, h, os.path.abspath(f)))
    parts.append('</svg>')
    tmp = os.path.join(os.path.dirname(os.path.abspath(files[0])), '.montage.svgx')
    with open(tmp, 'w') as fh:
        fh.write('\n'.join(parts))
    subprocess.run(['rsvg-convert', '--unlimited', '-o', out, tmp], check=True)
    os.remove(tmp)


if __name__ == '__main__':
    main(sys.argv)
