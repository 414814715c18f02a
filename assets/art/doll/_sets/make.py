#!/usr/bin/env python3
"""Writes the themed sets' pictures (new catalogue entries only) into assets/art/doll/<category>/ and
their arm templates into assets/art/arms/<garment>/.

  make.py            every picture
  make.py NAME ...   only those (dress_12, arm:dress_12, ...)

Existing pictures are never written: an id below FIRST_NEW[category] belongs to the catalogue before
the sets and is redrawn by hand, not here.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from svglib import *  # noqa
import items_magic, items_sweet, items_gothic, items_idol, items_mermaid, items_ball, items_cat, items_winter  # noqa
import items_hair, items_face  # noqa

ART = os.path.normpath(os.path.join(HERE, '..', '..'))

FIRST_NEW = {'fronthair': 12, 'backhair': 10, 'eye': 10, 'eyebrow': 6, 'lip': 10, 'subface': 10,
             'insideshirt': 12, 'outcoat': 8, 'pant': 10, 'skirt': 10, 'dress': 12, 'sock': 8, 'shoe': 10,
             'hat': 8, 'neckbow': 6, 'bag': 6, 'wing': 6}

MODULES = [items_magic, items_sweet, items_gothic, items_idol, items_mermaid, items_ball, items_cat, items_winter,
           items_hair, items_face]


def pictures():
    out = {}
    for m in MODULES:
        for name, fn in getattr(m, 'PICTURES', {}).items():
            assert name not in out, name
            out[name] = fn
    return out


def arms():
    out = {}
    for m in MODULES:
        for name, parts in getattr(m, 'ARMS', {}).items():
            assert name not in out, name
            out[name] = parts
    return out


def bare_arm():
    with open(os.path.join(ART, 'arms', 'arm_default', 'arm.svg')) as fh:
        return fh.read()


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as fh:
        fh.write(text)
    print(os.path.relpath(path, ART))


def main(argv):
    want = set(argv[1:])
    for name, fn in sorted(pictures().items()):
        if want and name not in want:
            continue
        cat, num = name.rsplit('_', 1)
        assert int(num) >= FIRST_NEW[cat], name + ' is an existing picture'
        write(os.path.join(ART, 'doll', cat, name + '.svg'), fn().text())
    for name, parts in sorted(arms().items()):
        if want and ('arm:' + name) not in want and name not in want:
            continue
        cat, num = name.rsplit('_', 1)
        assert int(num) >= FIRST_NEW[cat], name + ' is an existing template'
        d = os.path.join(ART, 'arms', name)
        for part, fn in parts.items():
            text = bare_arm() if fn is None else fn().text()
            write(os.path.join(d, part + '.svg'), text)


if __name__ == '__main__':
    main(sys.argv)
