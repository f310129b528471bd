"""Falling rocks in three sizes and the six steps of their burst.

Each size is painted at its own scale: a wide slab (which also tiles as the
ground row), a square boulder and a narrow standing stone.  Light comes from
the upper left.  Frames: 0 intact, 1 glowing cracks, 2-4 the pieces fly
apart inside a dust cloud, 5 the last of the dust, 6 a few wisps, 7 empty.
"""

import math
import random

import palette as P
from image import Image, strip
from noise import fbm2, dither, hash2

H = 16
LIGHT = (-0.55, -0.62, 0.56)

# Each size: its outline as a polygon (pixel-corner coordinates, clockwise
# from the top left), the facets it is chiselled into (centre x, y and the
# way the face turns: -1 towards the light, +1 away), where cracks start,
# how many lichen patches it carries and how many pieces it bursts into.
SIZES = {
    # a long slab; its flanks are straight so slabs abut as ground
    'big': dict(w=32, seed=301, pieces=6, lichen=3,
                outline=[(0, 4), (2, 1), (7, 0), (15, 1), (21, 0), (28, 1),
                         (32, 3), (32, 14), (31, 16), (1, 16), (0, 14)],
                facets=[(4, 3, -1.0, -1.0), (12, 2, -0.2, -1.0), (22, 2, 0.1, -1.0),
                        (29, 4, 0.9, -0.7), (3, 10, -1.0, 0.1), (10, 9, -0.4, -0.1),
                        (17, 8, 0.1, 0.0), (24, 10, 0.4, 0.2), (30, 11, 1.0, 0.3),
                        (7, 14, -0.3, 0.9), (19, 14, 0.2, 1.0), (28, 14, 0.7, 0.9)],
                cracks=[(18, 4, 1), (8, 7, -1)]),
    # a chunky boulder, a little lopsided
    'med': dict(w=16, seed=517, pieces=4, lichen=1,
                outline=[(0, 5), (2, 2), (5, 0), (11, 0), (14, 2), (16, 6),
                         (16, 14), (15, 16), (1, 16), (0, 14)],
                facets=[(4, 3, -0.9, -1.0), (10, 2, 0.1, -1.0), (14, 6, 1.0, -0.3),
                        (3, 9, -1.0, 0.1), (8, 9, -0.1, 0.0), (13, 11, 0.9, 0.4),
                        (7, 14, 0.0, 1.0)],
                cracks=[(9, 5, 1)]),
    # a narrow standing stone
    'lit': dict(w=8, seed=733, pieces=3, lichen=0,
                outline=[(0, 3), (2, 0), (6, 0), (8, 2), (8, 15), (7, 16),
                         (1, 16), (0, 15)],
                facets=[(2, 2, -0.8, -1.0), (6, 3, 0.6, -0.8), (2, 9, -1.0, 0.0),
                        (6, 10, 0.9, 0.2), (4, 14, 0.0, 1.0)],
                cracks=[]),
}


def _in_polygon(poly, x, y):
    inside = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            xc = x1 + (y - y1) * (x2 - x1) / float(y2 - y1)
            if x < xc:
                inside = not inside
    return inside


def _mask(cfg):
    w = cfg['w']
    return [[_in_polygon(cfg['outline'], x + 0.5, y + 0.5) for x in range(w)]
            for y in range(H)]


def _inside(m, x, y):
    return 0 <= y < len(m) and 0 <= x < len(m[0]) and m[y][x]


def _edge_dist(m, x, y, limit=4):
    for r in range(1, limit + 1):
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                if max(abs(dx), abs(dy)) == r and not _inside(m, x + dx, y + dy):
                    return r
    return limit + 1


def _facet_of(cfg, x, y):
    fs = cfg['facets']
    return min(range(len(fs)), key=lambda k: (x - fs[k][0]) ** 2 + ((y - fs[k][1]) * 1.3) ** 2)


def _shade_rock(cfg, m):
    """Frame 0: a chiselled, outlined, weathered stone."""
    w, seed = cfg['w'], cfg['seed']
    rng = random.Random(seed)
    lx, ly, lz = LIGHT
    levels = []
    for (_, _, tx, ty) in cfg['facets']:
        nx, ny, nz = tx * 0.9, ty * 0.9, 1.0
        nl = math.sqrt(nx * nx + ny * ny + nz * nz)
        lum = (nx * lx + ny * ly + nz * lz) / nl
        levels.append(1.0 + (lum - 0.05) * 3.6)
    img = Image(w, H)
    facet = [[_facet_of(cfg, x, y) if m[y][x] else -1 for x in range(w)] for y in range(H)]
    for y in range(H):
        for x in range(w):
            if not m[y][x]:
                continue
            k = facet[y][x]
            level = levels[k] - 0.35 * (y / (H - 1.0)) ** 2
            level += (fbm2(x / 2.0, y / 2.0, seed + 9) - 0.5) * 0.9
            level += (dither(x, y) - 0.5) * 0.5
            level = int(max(1, min(4, round(level))))
            # facet creases: the edge of a brighter face catches the light
            for dx, dy in ((1, 0), (0, 1)):
                if _inside(m, x + dx, y + dy) and facet[y + dy][x + dx] != k:
                    other = levels[facet[y + dy][x + dx]]
                    if levels[k] > other + 0.6:
                        level = min(5, level + 1)
                    elif other > levels[k] + 0.6:
                        level = max(0, level - 1)
            img.px[y][x] = P.STONE[level]
    # cracks: short jagged dark lines, lit on their lower lip
    for (x, y, drift) in cfg['cracks']:
        for step in range(rng.randrange(5, 8)):
            if not (_inside(m, x, y) and _edge_dist(m, x, y) > 1):
                break
            img.px[y][x] = P.STONE[0]
            if _inside(m, x + 1, y) and _edge_dist(m, x + 1, y) > 1 and img.px[y][x + 1] != P.STONE[0]:
                img.px[y][x + 1] = P.STONE[4]
            y += 1
            if rng.random() < 0.6:
                x += drift
    # lichen on the lit upper face
    for _ in range(cfg['lichen']):
        x = rng.randrange(2, w - 4)
        y = rng.randrange(2, 6)
        for dx, dy in ((0, 0), (1, 0), (0, 1), (2, 0), (1, -1)):
            if rng.random() < 0.7 and _inside(m, x + dx, y + dy) and _edge_dist(m, x + dx, y + dy) > 1:
                img.px[y + dy][x + dx] = P.LICHEN[(dx + dy) % 2]
    # dark outline; a bright rim on the upper left, deep shadow lower right
    for y in range(H):
        for x in range(w):
            if not m[y][x]:
                continue
            if _edge_dist(m, x, y, 1) == 1:
                img.px[y][x] = P.INK
            elif not _inside(m, x, y - 2) or not _inside(m, x - 2, y) and y < H - 4:
                img.px[y][x] = P.STONE[5] if y < 5 else P.STONE[4]
            elif not _inside(m, x, y + 2) or not _inside(m, x + 2, y) and y > 3:
                img.px[y][x] = P.STONE[0] if y > 4 else P.STONE[1]
    return img


def _pieces(cfg, m):
    """Split the rock into Voronoi pieces; returns seeds and owner per pixel."""
    w = cfg['w']
    rng = random.Random(cfg['seed'] + 1)
    n = cfg['pieces']
    cols = max(1, min(n // 2, w // 8)) if w > 8 else 1
    rows = (n + cols - 1) // cols
    seeds = []
    for i in range(n):
        c, r = i % cols, i // cols
        sx = (c + 0.5) * w / cols + rng.uniform(-0.25, 0.25) * w / cols
        sy = (r + 0.5) * H / rows + rng.uniform(-0.2, 0.2) * H / rows
        seeds.append((sx, sy))
    owner = [[-1] * w for _ in range(H)]
    for y in range(H):
        for x in range(w):
            if m[y][x]:
                owner[y][x] = min(range(n), key=lambda k: (x - seeds[k][0]) ** 2 + (y - seeds[k][1]) ** 2)
    return seeds, owner


def _crack_pixels(owner, w):
    out = set()
    for y in range(H):
        for x in range(w):
            k = owner[y][x]
            if k < 0:
                continue
            for dx, dy in ((1, 0), (0, 1)):
                xx, yy = x + dx, y + dy
                if xx < w and yy < H and owner[yy][xx] >= 0 and owner[yy][xx] != k:
                    out.add((x, y))
    return out


def _puffs(cfg):
    """Where the dust billows from: a few puffs spread over the rock."""
    w = cfg['w']
    rng = random.Random(cfg['seed'] + 3)
    n = max(2, w // 6)
    return [((i + 0.5) * w / n + rng.uniform(-1.5, 1.5), rng.uniform(6, 11),
             rng.uniform(0.8, 1.2)) for i in range(n)]


def _dust(img, cfg, frame):
    """A dithered cloud of dust; bigger and thinner as the frames pass."""
    w, seed = cfg['w'], cfg['seed']
    grow = {2: 2.5, 3: 4.0, 4: 5.0, 5: 5.8, 6: 6.4}[frame]
    density = {2: 1.0, 3: 1.0, 4: 0.75, 5: 0.45, 6: 0.22}[frame]
    rise = (frame - 2) * 0.8
    puffs = _puffs(cfg)
    for y in range(H):
        for x in range(w):
            d = 0.0
            for (px, py, size) in puffs:
                r = grow * size * (1.0 if w > 8 else 0.8)
                dist = math.hypot((x - px) * 0.9, y - (py - rise)) / r
                d = max(d, 1.0 - dist)
            if d <= 0:
                continue
            n = fbm2(x / 2.2 + frame * 1.7, y / 2.2 - frame * 0.9, seed + 40)
            d = d * density * (0.6 + n) * 1.6
            # an airy cloud: solid only in its heart, checkered outside
            if d < 0.7 and (x + y + frame) % 2:
                continue
            if d > 0.2 + dither(x, y) * 0.5:
                light = n > 0.55 and d > 0.45
                tone = 2 if light else 1 if d > 0.35 else 0
                if frame >= 5:
                    tone = min(tone, 1)
                img.px[y][x] = P.DUST[tone]


def _frames(cfg):
    w = cfg['w']
    m = _mask(cfg)
    rock = _shade_rock(cfg, m)
    seeds, owner = _pieces(cfg, m)
    cracks = _crack_pixels(owner, w)
    rng = random.Random(cfg['seed'] + 2)
    frames = [rock]

    # 1: the rock splits with glowing cracks
    f = Image(w, H)
    f.blit(rock, 0, 0)
    for (x, y) in cracks:
        if f.px[y][x] != P.INK:
            f.px[y][x] = P.CRACK_FLASH[0 if _edge_dist(m, x, y) > 2 else 1]
        else:
            f.px[y][x] = P.CRACK_FLASH[1]
    frames.append(f)

    cx, cy = (w - 1) / 2.0, H * 0.6
    for frame in (2, 3, 4, 5, 6):
        f = Image(w, H)
        _dust(f, cfg, frame)
        # pieces fly out, crumbling away as they go
        push = {2: 1.6, 3: 3.2, 4: 4.8, 5: 6.0, 6: 7.5}[frame]
        erode = {2: 0, 3: 1, 4: 3}.get(frame, 0)
        for k, (sx, sy) in enumerate(seeds):
            dx, dy = sx - cx, sy - cy - 2.0
            dl = math.hypot(dx, dy) or 1.0
            ox = int(round(dx / dl * push))
            oy = int(round(dy / dl * push * 0.6 + (frame - 2) * 0.7))
            px = {(x, y) for y in range(H) for x in range(w)
                  if owner[y][x] == k and (x, y) not in cracks}
            for _ in range(erode):
                px = {(x, y) for (x, y) in px
                      if sum(((x + a, y + b) in px) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))) >= 3
                      or hash2(x, y, frame + k) < 0.2}
            if frame == 4 or (frame == 5 and k % 2 == 0):
                # only a chip is left of this piece
                chip = sorted(px, key=lambda q: hash2(q[0], q[1], k + frame))[:3 if frame == 4 else 1]
                for (x, y) in chip:
                    f.set(x + ox, y + oy, P.STONE[3] if (x + y) % 2 else P.STONE[1])
                continue
            if frame >= 5:
                continue
            for (x, y) in sorted(px):
                edge = any((x + a, y + b) not in px for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                f.set(x + ox, y + oy, P.INK if edge else rock.px[y][x])
        frames.append(f)
    frames.append(Image(w, H))  # 7: gone
    return frames


def make_rock(name):
    return strip(_frames(SIZES[name]))
