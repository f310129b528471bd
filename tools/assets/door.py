"""The exit: an arched stone doorway, its wooden door swung open on a warm
light beyond."""

import math

import palette as P
from image import Image

D = P.DOOR


def _outer(x, y):
    cx, cy = 7.5, 7.5
    if y >= cy:
        return 0 <= x <= 15
    return math.hypot(x - cx, y - cy) <= 8.05


def _inner(x, y):
    cx, cy = 7.5, 8.0
    if not (4 <= x <= 11) or y > 15:
        return False
    if y >= cy:
        return True
    return math.hypot(x - cx, y - cy) <= 4.1


def make_door():
    img = Image(16, 16)
    # stone frame
    for y in range(16):
        for x in range(16):
            if not _outer(x, y):
                continue
            if _inner(x, y):
                continue
            edge_out = any(not _outer(x + dx, y + dy) or not (0 <= x + dx <= 15)
                           for dx, dy in ((1, 0), (-1, 0), (0, -1)))
            edge_in = any(_inner(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, -1), (0, 1)))
            if edge_out:
                img.px[y][x] = D['o']
                continue
            # voussoirs around the arch, blocks down the jambs
            ang = math.degrees(math.atan2(7.8 - y, x - 7.5))
            if y < 8:
                mortar = any(abs(ang - a) < 7 for a in (40, 77, 103, 140))
            else:
                mortar = y in (10, 13) and (x <= 3 or x >= 12)
            light = (15 - x) * 0.5 + (15 - y) * 0.35 - 5.0
            if x == 15 or y == 15:
                light -= 2
            tone = 4 if light > 2.0 else 3 if light > -0.5 else 2 if light > -2.5 else 1
            if mortar:
                tone = max(1, tone - 2)
            elif edge_in:
                # the inner rim is lit by the warm light
                img.px[y][x] = D['F'] if x >= 12 or y >= 13 else D['f']
                continue
            img.px[y][x] = D[str(tone)]
    # the keystone
    img.px[0][7] = D['5']
    img.px[0][8] = D['4']
    for x in (7, 8):
        img.px[1][x] = D['5'] if x == 7 else D['4']
    img.px[0][6] = D['o']
    img.px[0][9] = D['o']
    # the light beyond the door
    for y in range(16):
        for x in range(16):
            if not _inner(x, y):
                continue
            d = math.hypot(x - 6.0, y - 10.5)
            c = D['G'] if d < 2.6 else D['g'] if d < 4.6 else D['f']
            img.px[y][x] = c
    # the door, swung open into the light, seen edge-on at the right
    for y in range(5, 16):
        for x in (9, 10, 11):
            if not _inner(x, y):
                continue
            if x == 9:
                img.px[y][x] = D['v']
            elif x == 10:
                img.px[y][x] = D['W'] if y % 4 else D['m']
            else:
                img.px[y][x] = D['w'] if y % 4 else D['m']
    img.px[10][10] = D['n']  # latch
    # warm light spills over the threshold
    for x in range(4, 9):
        img.px[15][x] = D['g']
    return img
