#!/usr/bin/env python3
"""Appends the sets' entries to the catalogue files in assets/data/doll (and the artists' copy of the
arm list, assets/art/arms/arms.json). Only appends what is missing, after what is there, so the
catalogue's ids stay as they were; run it again after adding an item below.

An entry is listed only once its picture exists, so the catalogue test holds at every step.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, '..', '..'))
DATA = os.path.normpath(os.path.join(ART, '..', 'data', 'doll'))

# name: condition
ITEMS = {
    # magical girl
    'hat_08': 'AD', 'dress_12': 'BUY', 'shoe_10': 'AD', 'bag_06': 'AD', 'wing_06': 'BUY',
    # sweet frills
    'hat_09': 'AD', 'dress_13': 'AD', 'shoe_11': 'NONE', 'bag_07': 'BUY', 'neckbow_06': 'AD',
    # gothic
    'hat_10': 'BUY', 'dress_14': 'BUY', 'shoe_12': 'AD', 'bag_08': 'AD', 'wing_07': 'AD',
    # idol stage
    'hat_11': 'AD', 'insideshirt_12': 'BUY', 'skirt_10': 'AD', 'shoe_13': 'BUY', 'bag_09': 'NONE',
    'neckbow_07': 'BUY',
    # mermaid
    'hat_12': 'BUY', 'dress_15': 'AD', 'shoe_14': 'NONE', 'bag_10': 'AD', 'wing_08': 'BUY',
    # ball gown
    'hat_13': 'BUY', 'dress_16': 'BUY', 'shoe_15': 'BUY', 'bag_11': 'AD', 'neckbow_08': 'BUY',
    # cat
    'hat_14': 'NONE', 'outcoat_08': 'AD', 'shoe_16': 'AD', 'bag_12': 'BUY', 'wing_09': 'AD',
    # winter festival
    'hat_15': 'AD', 'outcoat_09': 'BUY', 'shoe_17': 'AD', 'bag_13': 'NONE', 'neckbow_09': 'AD',
    # hair styles
    'fronthair_12': 'BUY', 'backhair_10': 'BUY',   # drill curls
    'fronthair_13': 'NONE', 'backhair_11': 'NONE',  # high ponytail
    'fronthair_14': 'AD', 'backhair_12': 'AD',      # space buns
    'fronthair_15': 'AD', 'backhair_13': 'NONE',    # side braid
    'fronthair_16': 'NONE', 'backhair_14': 'AD',    # half-up
    'fronthair_17': 'NONE',                         # pixie cut
    'fronthair_18': 'BUY', 'backhair_15': 'BUY',    # long side locks
    # faces
    'eye_10': 'NONE', 'eye_11': 'AD', 'eye_12': 'BUY', 'eyebrow_06': 'NONE', 'eyebrow_07': 'AD',
}

# Arm templates: garment -> (list, parts). "top" templates are drawn above the garment (sleeves),
# "bottom" ones under it (sleeveless).
ARMS = {
    'dress_12': ('top', ['arm', 'NotArm']),
    'dress_13': ('top', ['arm', 'NotArm']),
    'dress_14': ('top', ['arm', 'NotArm']),
    'dress_15': ('top', ['arm', 'NotArm']),
    'dress_16': ('top', ['arm', 'NotArm']),
    'outcoat_08': ('top', ['arm', 'NotArm']),
    'outcoat_09': ('top', ['arm', 'NotArm']),
}

# Reward pools that grant the BUY items (and a few AD ones in the shop's tiers).
POOLS = {
    'questLockedItems': ['hat_10', 'bag_07', 'neckbow_07', 'shoe_15', 'fronthair_12'],
    'lockedWings': ['wing_06', 'wing_08'],
    'lockedPantShirts': ['insideshirt_12'],
    'lockedDress': ['dress_12', 'dress_14', 'dress_16', 'skirt_10'],
    'treasureLockedItemCharacter': ['hat_12', 'hat_13', 'bag_12', 'shoe_13', 'neckbow_08', 'backhair_15',
                                    'eye_12', 'outcoat_09'],
    'dailyDealRewardItems[0]': ['shoe_10', 'bag_06', 'bag_08', 'eye_11', 'eyebrow_07', 'shoe_16'],
    'dailyDealRewardItems[1]': ['hat_08', 'hat_09', 'dress_13', 'dress_15', 'skirt_10', 'wing_07', 'wing_09',
                                'fronthair_14', 'backhair_12'],
    'dailyDealRewardItems[2]': ['fronthair_12', 'backhair_10', 'fronthair_18', 'backhair_15', 'eye_12', 'bag_07',
                                'bag_12', 'shoe_13', 'neckbow_07', 'neckbow_08', 'hat_10'],
    'dailyDealRewardItems[3]': ['dress_12', 'dress_14', 'dress_16', 'outcoat_09', 'wing_06', 'wing_08', 'hat_12',
                                'hat_13', 'shoe_15', 'insideshirt_12'],
}

# Free items join the starter lists (what a random outfit may draw from the start).
FREE = True


def exists(name):
    cat, num = split(name)
    for k in range(num, -1, -1):  # listed only when every id before it is drawn too
        if not os.path.exists(os.path.join(ART, 'doll', cat, '%s_%02d.svg' % (cat, k))):
            return False
    return True


def arm_exists(name, parts):
    return all(os.path.exists(os.path.join(ART, 'arms', name, p + '.svg')) for p in parts)


def split(name):
    cat, num = name.rsplit('_', 1)
    return cat, int(num)


def read(path):
    with open(path) as fh:
        return fh.read()


def write(path, text):
    with open(path, 'w') as fh:
        fh.write(text)


def append_sprites(text):
    data = json.loads(text)
    by_cat = {c['category']: c for c in data['listDecoreSprites']}
    changed = False
    gap = set()
    for name in sorted(ITEMS, key=lambda n: (split(n)[0], split(n)[1])):
        cat, num = split(name)
        if cat in gap or not exists(name):
            gap.add(cat)  # ids are positions: nothing after a missing picture
            continue
        names = [s['name'] for s in by_cat[cat]['sprites']]
        if name in names:
            continue
        assert num == len(names), '%s would not be appended in place (the list holds %d)' % (name, len(names))
        # insert the line after the category's last sprite line
        block = re.search(r'(\{"category": "%s", "sprites": \[\n)(.*?)(\n    \]\})' % cat, text, re.S)
        body = block.group(2) + ',\n      {"name": "%s", "condition": "%s"}' % (name, ITEMS[name])
        text = text[:block.start(2)] + body + text[block.end(2):]
        by_cat[cat]['sprites'].append({'name': name})
        changed = True
    return text, changed


def append_arms(text, key_bottom, key_top, indent):
    data = json.loads(text)
    for name, (where, parts) in ARMS.items():
        if not arm_exists(name, parts) or not exists(name):
            continue
        key = key_top if where == 'top' else key_bottom
        if any(t['name'] == name for t in data[key]):
            continue
        pics = ['arm_' + name if p == 'arm' else 'arm_%s_%s' % (name, p) for p in parts]
        entry = '%s{"name": "%s", "parts": [%s]}' % (indent, name, ', '.join('"%s"' % p for p in pics))
        m = re.search(r'("%s": \[\n)(.*?)(\n\s*\])' % key, text, re.S)
        text = text[:m.end(2)] + ',\n' + entry + text[m.end(2):]
        data[key].append({'name': name})
    return text


def append_pools(text):
    data = json.loads(text)
    for pool, names in POOLS.items():
        names = [n for n in names if exists(n)]
        tier = None
        if pool.startswith('dailyDealRewardItems'):
            tier = int(pool[pool.index('[') + 1:-1])
            have = data['dailyDealRewardItems'][tier]
        else:
            have = data[pool]
        have_set = {(h['category'], h['itemId']) for h in have}
        for n in names:
            cat, num = split(n)
            if (cat, num) in have_set:
                continue
            if tier is None:
                m = re.search(r'("%s": \[\n)(.*?)(\n  \])' % pool, text, re.S)
                text = text[:m.end(2)] + ',\n    {"category": "%s", "itemId": %d}' % (cat, num) + text[m.end(2):]
            else:
                # the tier-th inner list of dailyDealRewardItems
                start = text.index('"dailyDealRewardItems"')
                pos = start
                for _ in range(tier + 1):
                    pos = text.index('    [\n', pos + 1)
                end = text.index('\n    ]', pos)
                text = text[:end] + ',\n      {"category": "%s", "itemId": %d}' % (cat, num) + text[end:]
            have_set.add((cat, num))
    return text


def append_free(text):
    for name, cond in ITEMS.items():
        if cond != 'NONE' or not exists(name):
            continue
        cat, num = split(name)
        m = re.search(r'(\{"category": "%s", "itemIds": \[)([^\]]*)(\]\})' % cat, text)
        ids = [int(v) for v in m.group(2).split(',') if v.strip()]
        if num in ids:
            continue
        ids.append(num)
        text = text[:m.start(2)] + ', '.join(str(i) for i in ids) + text[m.end(2):]
    return text


def main():
    p = os.path.join(DATA, 'doll_config.json')
    text, _ = append_sprites(read(p))
    write(p, text)
    p = os.path.join(DATA, 'arms_config.json')
    write(p, append_arms(read(p), 'listArmsBottom', 'listArmsTop', '    '))
    p = os.path.join(ART, 'arms', 'arms.json')
    write(p, append_arms(read(p), 'bottom', 'top', '    '))
    p = os.path.join(DATA, 'locked_items.json')
    write(p, append_pools(read(p)))
    if FREE:
        p = os.path.join(DATA, 'free_items.json')
        write(p, append_free(read(p)))
    for p in ('doll_config.json', 'arms_config.json', 'locked_items.json', 'free_items.json'):
        json.loads(read(os.path.join(DATA, p)))
    json.loads(read(os.path.join(ART, 'arms', 'arms.json')))


if __name__ == '__main__':
    main()
