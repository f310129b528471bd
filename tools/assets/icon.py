"""The game's icon: the climber on the talus, walking into the lit doorway,
under the dusk sky, on a rounded square.

Drawn at 32x32 (the window icon and the larger desktop sizes, enlarged by
whole factors) and at 16x16 for the smallest, where only the climber on his
rock still reads.
"""

import door
import hero
import palette as P
import rocks
from image import Image
from noise import dither

# Desktop icon sizes and the drawing each is enlarged from, by a whole factor
# so that every pixel stays sharp.
SIZES = {16: 16, 32: 32, 48: 16, 64: 32, 128: 32, 256: 32}

# The web page's: the tab's icon, and the installed page's (192 and 512 are
# the sizes browsers ask a web app for).
WEB_SIZES = {16: 16, 32: 32, 192: 32, 512: 32}


def _rounded(size, radius, x, y):
    """Whether the pixel lies on the rounded square."""
    cx = min(max(x, radius), size - 1 - radius)
    cy = min(max(y, radius), size - 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius + radius


def _sky(size, radius, top, bottom):
    """Dusk sky from palette.SKY[top] at the top to SKY[bottom] at the foot."""
    img = Image(size, size)
    for y in range(size):
        level = top + (bottom - top) * y / (size - 1)
        i = int(level)
        for x in range(size):
            if not _rounded(size, radius, x, y):
                continue
            frac = level - i
            img.px[y][x] = P.SKY[min(i + 1, bottom)] if frac > dither(x, y) else P.SKY[i]
    return img


def _frame(strip_img, index, width):
    out = Image(width, strip_img.h)
    for y in range(strip_img.h):
        out.px[y] = strip_img.px[y][index * width:(index + 1) * width]
    return out


def _clip(img, radius):
    for y in range(img.h):
        for x in range(img.w):
            if not _rounded(img.w, radius, x, y):
                img.px[y][x] = P.KEY
    return img


def make_icon_32():
    img = _sky(32, 4, 1, 9)
    for x, y, c in ((4, 4, 3), (9, 2, 2), (13, 7, 1), (6, 10, 1), (27, 20, 1)):
        img.set(x, y, P.STAR[c])
    rock = _frame(rocks.make_rock('med'), 0, 16)
    img.blit(rock, 0, 17)
    img.blit(rock, 16, 17)
    img.blit(door.make_door(), 16, 1)
    img.blit(_frame(hero.make_hero(), 1, 16), 3, 1)
    return _clip(img, 4)


def make_icon_16():
    img = _sky(16, 2, 2, 9)
    img.set(3, 3, P.STAR[2])
    img.set(12, 2, P.STAR[1])
    climber = _frame(hero.make_hero(), 0, 16)
    img.blit(climber, 0, 0)
    return _clip(img, 2)


def enlarged(img, factor):
    out = Image(img.w * factor, img.h * factor)
    for y in range(out.h):
        out.px[y] = [c for c in img.px[y // factor] for _ in range(factor)]
    return out


def icon(size):
    """The icon at one of SIZES or WEB_SIZES."""
    base = {**SIZES, **WEB_SIZES}[size]
    drawing = make_icon_32() if base == 32 else make_icon_16()
    return enlarged(drawing, size // base)


def png_name(size):
    return 'talusfall-%d.png' % size


def save_png(img, path):
    """As an RGBA PNG, the colour key transparent."""
    from PIL import Image as PilImage
    out = PilImage.new('RGBA', (img.w, img.h))
    out.putdata([(0, 0, 0, 0) if c == P.KEY else c + (255,) for row in img.px for c in row])
    out.save(path, optimize=False)
