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

# per size: width, seed, superellipse exponent, edge roughness,
# bump scale, cracks, lichen patches, pieces
SIZES = {
    'big': dict(w=32, seed=301, p=4.0, rough=0.10, bumps=5.0, cracks=2,
                lichen=3, pieces=6, tile=True),
    'med': dict(w=16, seed=517, p=3.0, rough=0.12, bumps=4.0, cracks=1,
                lichen=1, pieces=4, tile=False),
    'lit': dict(w=8, seed=733, p=2.6, rough=0.10, bumps=3.0, cracks=0,
                lichen=0, pieces=3, tile=False),
}


def _mask(cfg):
    w, seed = cfg['w'], cfg['seed']
    a, b = w / 2.0, H / 2.0
    cx, cy = (w - 1) / 2.0, (H - 1) / 2.0
    m = [[False] * w for _ in range(H)]
    for y in range(H):
        for x in range(w):
            dx, dy = (x - cx) / a, (y - cy) / b
            if cfg['tile']:
                # the slab's flanks are noise-free so slabs abut as ground
                n = 0.0
                wob = (fbm2(x / 3.0, y / 3.0, seed) - 0.5) * 2 * cfg['rough']
                n = wob if abs(dy) > 0.55 else 0.0
            else:
                n = (fbm2(x / 3.0, y / 3.0, seed) - 0.5) * 2 * cfg['rough']
            p = cfg['p']
            if dy > 0:  # a rock rests on a flatter underside
                p += 2.0
            d = abs(dx) ** p + abs(dy) ** p
            m[y][x] = d < 1.0 + n
    return m


def _inside(m, x, y):
    return 0 <= y < len(m) and 0 <= x < len(m[0]) and m[y][x]


def _edge_dist(m, x, y, limit=4):
    for r in range(1, limit + 1):
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                if max(abs(dx), abs(dy)) == r and not _inside(m, x + dx, y + dy):
                    return r
    return limit + 1


def _shade_rock(cfg, m):
    """Frame 0: a shaded, outlined, weathered stone."""
    w, seed = cfg['w'], cfg['seed']
    rng = random.Random(seed)
    # height field: a domed lump with bumps
    z = [[0.0] * w for _ in range(H)]
    for y in range(H):
        for x in range(w):
            if m[y][x]:
                e = min(_edge_dist(m, x, y), 4) / 4.0
                z[y][x] = math.sqrt(e) * 3.0 + fbm2(x / cfg['bumps'], y / cfg['bumps'], seed + 9) * 2.2

    def zat(x, y):
        if _inside(m, x, y):
            return z[y][x]
        return 0.0

    lx, ly, lz = LIGHT
    img = Image(w, H)
    for y in range(H):
        for x in range(w):
            if not m[y][x]:
                continue
            gx = (zat(x + 1, y) - zat(x - 1, y)) / 2.0
            gy = (zat(x, y + 1) - zat(x, y - 1)) / 2.0
            nx, ny, nz = -gx, -gy, 1.0
            nl = math.sqrt(nx * nx + ny * ny + nz * nz)
            lum = (nx * lx + ny * ly + nz * lz) / nl
            lum -= 0.25 * (y / (H - 1.0)) ** 2   # the underside is in shadow
            level = 1.0 + (lum + 0.05) * 3.4
            grain = (hash2(x, y, seed) - 0.5) * 0.5
            level = level + grain + (dither(x, y) - 0.5) * 0.6
            level = int(max(1, min(4, round(level))))
            img.px[y][x] = P.STONE[level]
    # cracks: short jagged dark lines, lit on their lower lip
    for _ in range(cfg['cracks']):
        x = rng.randrange(w // 5, w - w // 5)
        y = rng.randrange(1, 4)
        for _ in range(rng.randrange(5, 9)):
            if not (_inside(m, x, y) and _edge_dist(m, x, y) > 1):
                break
            img.px[y][x] = P.STONE[0]
            if _inside(m, x + 1, y + 1) and _edge_dist(m, x + 1, y + 1) > 1:
                img.px[y + 1][x + 1] = P.STONE[3]
            y += 1
            x += rng.choice((-1, 0, 1, 1))
    # lichen on the lit upper face
    for _ in range(cfg['lichen']):
        x = rng.randrange(2, w - 3)
        y = rng.randrange(2, 7)
        for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1), (2, 0)):
            if rng.random() < 0.75 and _inside(m, x + dx, y + dy) and _edge_dist(m, x + dx, y + dy) > 1:
                img.px[y + dy][x + dx] = P.LICHEN[(dx + dy) % 2]
    # outline, with a glint on the upper-left rim just inside it
    for y in range(H):
        for x in range(w):
            if not m[y][x]:
                continue
            if _edge_dist(m, x, y, 1) == 1:
                img.px[y][x] = P.INK
            elif not _inside(m, x - 1, y - 1) or not _inside(m, x, y - 1) or not _inside(m, x - 1, y):
                if not (_inside(m, x, y - 1) and _inside(m, x - 1, y) and _inside(m, x - 1, y - 1) and False):
                    img.px[y][x] = P.STONE[5] if y < H // 2 else P.STONE[4]
    # inner bottom/right rim falls into deep shadow
    for y in range(H):
        for x in range(w):
            if m[y][x] and img.px[y][x] != P.INK:
                if not _inside(m, x + 1, y + 1) and (not _inside(m, x, y + 2) or not _inside(m, x + 2, y)):
                    if img.px[y][x] not in (P.STONE[5],):
                        img.px[y][x] = P.STONE[0] if y > H // 3 else P.STONE[1]
    return img


def _pieces(cfg, m):
    """Split the rock into Voronoi pieces; returns piece index per pixel."""
    w = cfg['w']
    rng = random.Random(cfg['seed'] + 1)
    seeds = []
    n = cfg['pieces']
    for i in range(n):
        sx = (i + 0.5) * w / n + rng.uniform(-w / (3.0 * n), w / (3.0 * n))
        sy = rng.uniform(3, H - 4) if w > 8 else (i + 0.5) * H / n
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


def _dust(img, cfg, frame, rng):
    """A dithered cloud of dust; bigger and thinner as the frames pass."""
    w, seed = cfg['w'], cfg['seed']
    cx, cy = (w - 1) / 2.0, H * 0.55
    radius = {2: 0.45, 3: 0.7, 4: 0.9, 5: 1.0, 6: 1.05}[frame]
    density = {2: 0.9, 3: 0.8, 4: 0.55, 5: 0.3, 6: 0.12}[frame]
    rx, ry = max(w / 2.0, 5.0) * radius, H / 2.0 * radius
    for y in range(H):
        for x in range(w):
            u, v = (x - cx) / rx, (y - cy) / ry
            r = math.sqrt(u * u + v * v)
            if r > 1.15:
                continue
            n = fbm2(x / 2.5 + frame * 1.7, y / 2.5 - frame * 0.9, seed + 40)
            d = (1.15 - r) * density * 1.6 * (0.55 + n)
            if d > 0.18 + dither(x, y) * 0.75:
                light = (u + v) < -0.3
                tone = 2 if (light and d > 0.5) else 1 if d > 0.35 or light else 0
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
        if frame <= 6:
            _dust(f, cfg, frame, rng)
        # pieces fly out, shrinking as they crumble
        push = {2: 1.2, 3: 2.6, 4: 4.0, 5: 5.5, 6: 7.0}[frame]
        erode = {2: 0, 3: 1, 4: 2, 5: 3, 6: 9}[frame]
        for k, (sx, sy) in enumerate(seeds):
            dx, dy = sx - cx, sy - cy - 2.0
            dl = math.hypot(dx, dy) or 1.0
            ox = int(round(dx / dl * push))
            oy = int(round(dy / dl * push * 0.7 + (frame - 2) * 0.6))
            px = {(x, y) for y in range(H) for x in range(w)
                  if owner[y][x] == k and (x, y) not in cracks}
            for _ in range(erode):
                px = {(x, y) for (x, y) in px
                      if sum(((x + a, y + b) in px) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1))) >= 3}
            if frame >= 5 and px:
                # what is left is a chip or two
                px = set(sorted(px)[:2])
            for (x, y) in px:
                edge = any((x + a, y + b) not in px for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                c = P.INK if edge and len(px) > 3 else rock.px[y][x]
                if len(px) <= 3:
                    c = P.STONE[1] if (x + y) % 2 else P.STONE[3]
                f.set(x + ox, y + oy, c)
        frames.append(f)
    frames.append(Image(w, H))  # 7: gone
    return frames


def make_rock(name):
    return strip(_frames(SIZES[name]))
