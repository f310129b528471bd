#!/usr/bin/env python3
"""Render the game's pictures and font into PNGs for a look by eye.

    /usr/bin/python3 tools/assets/preview.py OUTDIR [--data DATADIR]

Reads the generated files (by default from the project's data/ folder) and
writes into OUTDIR: every picture enlarged 4x (transparent pixels as a grey
checkerboard), the font at its real size and at 4x, and two mock screens
(a level in play and the title menu) at 2x, in the 16-bit colour the
game draws with.
"""

import os
import sys

sys.dont_write_bytecode = True

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
KEY = (255, 0, 255)
WHITE, YELLOW, RED = (255, 255, 255), (255, 255, 0), (255, 0, 0)

SAMPLES = [
    "Velmaroth presents",
    "TALUSFALL",
    "PLAY",
    "EXIT",
    "PAUSE",
    "START - resume game",
    "SELECT - return to menu",
    "LEVEL: 12   LIVES: 3   SCORE: 1234567",
    "0123456789",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz",
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    "The quick brown fox jumps over the lazy dog.",
]


def checkered(img, cell=4):
    """Replace the colour key by a dark checkerboard of neutral greys."""
    out = img.convert('RGB').copy()
    px = out.load()
    for y in range(out.height):
        for x in range(out.width):
            if px[x, y] == KEY:
                px[x, y] = (64, 64, 64) if ((x // cell + y // cell) % 2) else (82, 82, 82)
    return out


def rgb565(img):
    """What a 16-bit display shows: 5 bits of red and blue, 6 of green."""
    out = img.convert('RGB')
    out.putdata([((r >> 3) * 255 // 31, (g >> 2) * 255 // 63, (b >> 3) * 255 // 31)
                 for (r, g, b) in out.getdata()])
    return out


def enlarge(img, k):
    return img.resize((img.width * k, img.height * k), Image.NEAREST)


def sprite(img):
    """An RGBA copy with the colour key made transparent."""
    rgba = img.convert('RGBA')
    rgba.putdata([(0, 0, 0, 0) if p[:3] == KEY else p for p in rgba.getdata()])
    return rgba


def frame(strip, i, w):
    return strip.crop((i * w, 0, i * w + w, 16))


def text(draw, xy, s, font, colour):
    draw.text(xy, s, font=font, fill=colour)


def font_sheet(path):
    f = ImageFont.truetype(path, 8)
    line = f.getmetrics()[0] + f.getmetrics()[1] + 1
    w = max(int(f.getlength(s)) for s in SAMPLES) + 8
    sheet = Image.new('RGB', (w, line * len(SAMPLES) + 8), (24, 20, 40))
    d = ImageDraw.Draw(sheet)
    for i, s in enumerate(SAMPLES):
        text(d, (4, 4 + i * line), s, f, WHITE)
    # the same text alone, to see that every pixel is fully on or off
    mask = Image.new('L', sheet.size, 0)
    d = ImageDraw.Draw(mask)
    for i, s in enumerate(SAMPLES):
        text(d, (4, 4 + i * line), s, f, 255)
    values = sorted(set(mask.getdata()))
    return sheet, values


def scene(data, path):
    back = Image.open(os.path.join(data, 'back.bmp')).convert('RGB')
    big = sprite(Image.open(os.path.join(data, 'rock-big.bmp')))
    med = sprite(Image.open(os.path.join(data, 'rock-med.bmp')))
    lit = sprite(Image.open(os.path.join(data, 'rock-lit.bmp')))
    hero = sprite(Image.open(os.path.join(data, 'hero.bmp')))
    door = sprite(Image.open(os.path.join(data, 'exit.bmp')))
    f = ImageFont.truetype(path, 8)
    rock0 = {'big': frame(big, 0, 32), 'med': frame(med, 0, 16), 'lit': frame(lit, 0, 8)}

    play = back.copy()
    for i in range(10):
        play.paste(rock0['big'], (i * 32, 224), rock0['big'])
    # a pile of rocks climbing up towards the door
    pile = [('big', 96, 208), ('med', 128, 208), ('big', 144, 208), ('lit', 176, 208),
            ('big', 184, 208), ('med', 216, 208), ('big', 232, 208), ('big', 264, 208),
            ('med', 112, 192), ('big', 160, 192), ('big', 192, 192), ('lit', 224, 192),
            ('big', 240, 192), ('med', 288, 192), ('big', 176, 176), ('med', 208, 176),
            ('big', 248, 176), ('lit', 240, 160), ('big', 256, 160), ('med', 272, 144),
            ('big', 272, 128), ('big', 280, 112), ('med', 288, 96), ('big', 272, 80),
            ('med', 264, 64), ('big', 288, 64)]
    for kind, x, y in pile:
        play.paste(rock0[kind], (x, y), rock0[kind])
    play.paste(door, (296, 48), door)
    h = frame(hero, 3, 16)
    play.paste(h, (180, 160), h)
    h = frame(hero, 9, 16)
    play.paste(h, (40, 208), h)
    # a rock falling, one bursting, and the hero on the pile
    play.paste(rock0['med'], (60, 70), rock0['med'])
    for i, (kind, w) in enumerate((('big', 32), ('med', 16), ('lit', 8))):
        for j in range(6):
            fr = frame({'big': big, 'med': med, 'lit': lit}[kind], j, w)
            play.paste(fr, (4 + j * 34 if w == 32 else 4 + j * 18 if w == 16 else 4 + j * 10,
                            110 + i * 20), fr)
    d = ImageDraw.Draw(play)
    text(d, (5, 0), "LEVEL: 1", f, WHITE)
    text(d, (120, 0), "LIVES: 3", f, WHITE)
    text(d, (220, 0), "SCORE: 0", f, WHITE)

    title = back.copy()
    for x, y in ((20, 40), (250, 120), (150, 190), (70, 150)):
        title.paste(rock0['big'], (x, y), rock0['big'])
    for i in range(10):
        title.paste(rock0['big'], (i * 32, 224), rock0['big'])
    d = ImageDraw.Draw(title)

    def centred(y, s, colour):
        text(d, ((320 - int(f.getlength(s))) // 2, y), s, f, colour)
    centred(56, "Velmaroth presents", WHITE)
    centred(76, "TALUSFALL", YELLOW)
    centred(110, "PLAY", RED)
    centred(124, "EXIT", WHITE)
    centred(146, "START - resume game", WHITE)
    centred(156, "SELECT - return to menu", YELLOW)
    return play, title


def main(argv):
    args = argv[1:]
    data = os.path.join(HERE, '..', '..', 'data')
    if '--data' in args:
        i = args.index('--data')
        data = args[i + 1]
        del args[i:i + 2]
    if len(args) != 1:
        sys.stderr.write('usage: preview.py OUTDIR [--data DATADIR]\n')
        return 2
    out = args[0]
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(data)):
        if name.endswith('.bmp'):
            img = Image.open(os.path.join(data, name))
            enlarge(checkered(img), 4).save(
                os.path.join(out, name[:-4] + '.png'))
    ttf = os.path.join(data, 'pixelberry.ttf')
    sheet, values = font_sheet(ttf)
    sheet.save(os.path.join(out, 'font-1x.png'))
    enlarge(sheet, 4).save(os.path.join(out, 'font-4x.png'))
    play, title = scene(data, ttf)
    enlarge(rgb565(play), 2).save(os.path.join(out, 'screen-play.png'))
    enlarge(rgb565(title), 2).save(os.path.join(out, 'screen-title.png'))
    print('font coverage values on the sample sheet: %s%s' % (
        values, '' if values == [0, 255] else '  <- NOT CRISP'))
    print('previews written to %s' % out)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
