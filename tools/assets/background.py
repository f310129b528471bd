"""The dusk sky over the talus: gradient sky, stars, moon, three ranges."""

import math
import random

import palette as P
from image import Image
from noise import fbm1, fbm2, dither, hash2

W, H = 320, 240


def _sky_level(x, y):
    """Continuous index into palette.SKY for a sky pixel."""
    t = y / 205.0
    level = (t ** 1.7) * 10.5
    # the sun went down behind the western (left) peaks
    level += 1.4 * (1.0 - x / W) * (t ** 3)
    return max(0.0, min(len(P.SKY) - 1.0, level))


def _dithered(ramp, level, x, y):
    i = int(level)
    frac = level - i
    if i >= len(ramp) - 1:
        return ramp[-1]
    return ramp[i + 1] if frac > dither(x, y) else ramp[i]


def _ridge(peaks, x, seed, rough, scale):
    """Ridge line (screen y of the crest) and the index of the ruling peak."""
    best, who = 1e9, 0
    for i, (px, py, left, right, _) in enumerate(peaks):
        d = x - px
        y = py + (-d * left if d < 0 else d * right)
        if y < best:
            best, who = y, i
    best += (fbm1(x / scale, seed) - 0.5) * 2 * rough
    best += (fbm1(x / 2.5, seed + 3) - 0.5) * 2.2
    return best, who


def _range(img, peaks, colours, seed, rough, scale, snowline, haze=None,
           haze_top=0, haze_bottom=0):
    shadow, body, lit, snow = colours
    crests, rulers = [], []
    for x in range(W):
        c, who = _ridge(peaks, x, seed, rough, scale)
        crests.append(c)
        rulers.append(who)
    # where one peak's flank meets the next, a gully runs down the slope
    gullies = [(x, crests[x]) for x in range(1, W) if rulers[x] != rulers[x - 1]]
    for x in range(W):
        crest = crests[x]
        top = int(math.ceil(crest))
        for y in range(max(0, top), H):
            depth = y - crest
            who = rulers[0]
            for gx, gy in gullies:
                wob = (fbm2(gx / 7.0, y / 10.0, seed + 5) - 0.5) * 8
                if x >= gx + wob + (y - gy) * 0.35 * (1 if gx % 2 else -1):
                    who += 1
            who = min(who, len(peaks) - 1)
            px, py, _, _, slant = peaks[who]
            # the sunlit (west) face lies left of a wandering spur line
            wob = (fbm2(x / 14.0, y / 11.0, seed + 7) - 0.5) * 12
            lit_side = x < px + wob + (y - py) * slant
            # scree and gullies running down the fall line
            streak = fbm2((x - y * 0.5) / 4.0, y / 9.0, seed + 13)
            if lit_side:
                c = body if (streak > 0.66 and depth > 4) else lit
            else:
                c = body if streak > 0.74 and depth > 4 else shadow
            if crest < snowline:
                snow_depth = (snowline - crest) * 0.5 + streak * 6 - 2
                if depth < snow_depth:
                    if lit_side:
                        c = snow if streak < 0.64 else lit
                    elif (x + y) % 2 == 0 or depth < 1.5:
                        c = lit
            if haze is not None and y > haze_top:
                k = min(1.0, (y - haze_top) / float(haze_bottom - haze_top))
                if k * 0.8 > dither(x, y):
                    c = haze
            img.px[y][x] = c


def _stars(img, rng):
    for _ in range(70):
        x = rng.randrange(2, W - 2)
        y = int(11 + (rng.random() ** 1.8) * 115)
        fade = 1.0 - (y - 11) / 125.0
        b = rng.random() * fade
        in_text_area = 56 <= x <= 224 and 46 <= y <= 164
        if in_text_area:
            b *= 0.45
        level = 0 if b < 0.35 else 1 if b < 0.6 else 2 if b < 0.85 else 3
        img.px[y][x] = P.STAR[level]
        if level == 3 and not in_text_area:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                img.px[y + dy][x + dx] = P.STAR[0]


def _moon(img, cx, cy, r):
    dark, mid, bright = P.MOON
    for y in range(cy - r - 1, cy + r + 2):
        for x in range(cx - r - 1, cx + r + 2):
            d = math.hypot(x - cx, y - cy)
            # the lit crescent faces the set sun, down to the left
            d2 = math.hypot(x - cx - 3.2, y - cy + 2.4)
            if d <= r and d2 > r - 0.6:
                edge = d2 - (r - 0.6)
                img.px[y][x] = bright if edge > 2.2 else mid if edge > 0.9 else dark


def make_background():
    img = Image(W, H)
    for y in range(H):
        for x in range(W):
            img.px[y][x] = _dithered(P.SKY, _sky_level(x, y), x, y)
    rng = random.Random(1987)
    _stars(img, rng)
    _moon(img, 270, 34, 8)
    # tall snowy peaks stand at the sides, a low saddle behind the title
    far = [(12, 60, 0.9, 0.8, 0.35), (70, 92, 0.9, 0.7, -0.3),
           (122, 118, 0.6, 0.55, 0.4), (178, 122, 0.5, 0.7, -0.2),
           (224, 100, 0.8, 0.9, 0.3), (268, 76, 1.0, 0.8, -0.35),
           (306, 54, 1.1, 0.9, 0.25)]
    _range(img, far, P.FAR_RANGE, 11, 7.0, 22.0, 100,
           haze=P.HAZE, haze_top=140, haze_bottom=172)
    mid = [(-10, 138, 0.5, 0.45, 0.3), (52, 152, 0.5, 0.5, -0.2),
           (132, 158, 0.4, 0.45, 0.3), (206, 150, 0.5, 0.5, -0.3),
           (282, 140, 0.5, 0.4, 0.2)]
    _range(img, mid, P.MID_RANGE, 23, 5.0, 13.0, 0)
    near = [(-20, 180, 0.3, 0.3, 0.2), (70, 194, 0.25, 0.25, -0.2),
            (160, 200, 0.22, 0.25, 0.2), (240, 188, 0.3, 0.3, -0.2),
            (336, 174, 0.3, 0.3, 0.2)]
    _range(img, near, P.NEAR_RANGE, 37, 2.5, 5.0, 0)
    _talus_texture(img)
    return img


def _talus_texture(img):
    """Dark boulders strewn on the near slope, rim-lit from the upper left."""
    rng = random.Random(4242)
    shadow, body, lit, _ = P.NEAR_RANGE
    for _ in range(90):
        cx = rng.randrange(0, W)
        cy = rng.randrange(196, 238)
        rx = rng.choice((2, 2, 3, 3, 4, 5))
        ry = max(1, rx - rng.choice((0, 1, 1, 2)))
        # only on the near slope itself
        if img.px[max(0, cy - ry - 1)][cx] not in P.NEAR_RANGE:
            continue
        for y in range(cy - ry, cy + ry + 1):
            for x in range(cx - rx, cx + rx + 1):
                if not (0 <= x < W and 0 <= y < H):
                    continue
                u, v = (x - cx) / (rx + 0.5), (y - cy) / (ry + 0.5)
                if u * u + v * v > 1.0:
                    continue
                if u * 0.7 + v * 0.7 < -0.55:
                    c = lit
                elif u + v > 0.5:
                    c = shadow
                else:
                    c = body
                img.px[y][x] = c
