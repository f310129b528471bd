#!/usr/bin/env python3
"""Write all of Talusfall's pictures, sounds and its font into OUTDIR, and
the desktop icons as PNGs into ICONDIR and the web page's into WEBICONDIR when
they are given.

    /usr/bin/python3 tools/assets/make_assets.py data packaging/desktop/icons packaging/web/icons

The output depends on nothing but this code: running it twice gives the
same bytes.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import background  # noqa: E402
import door  # noqa: E402
import font  # noqa: E402
import hero  # noqa: E402
import icon  # noqa: E402
import rocks  # noqa: E402
import sounds  # noqa: E402
from palette import KEY  # noqa: E402

PICTURES = {
    'back.bmp': background.make_background,
    'exit.bmp': door.make_door,
    'hero.bmp': hero.make_hero,
    'rock-big.bmp': lambda: rocks.make_rock('big'),
    'rock-med.bmp': lambda: rocks.make_rock('med'),
    'rock-lit.bmp': lambda: rocks.make_rock('lit'),
    'icon.bmp': icon.make_icon_32,  # the window's icon
}
FONT = 'pixelberry.ttf'

FILES = sorted(list(PICTURES) + list(sounds.SOUNDS) + [FONT])


def check_key(name, img):
    """The game keys out magenta after converting sprites to 16 bits, so no
    other colour may land on magenta's 16-bit value."""
    for row in img.px:
        for c in row:
            if c != KEY and c[0] >> 3 == 31 and c[1] >> 2 == 0 and c[2] >> 3 == 31:
                raise ValueError('%s: colour %r would turn transparent' % (name, c))


def main(argv):
    if len(argv) not in (2, 3, 4):
        sys.stderr.write('usage: make_assets.py OUTDIR [ICONDIR [WEBICONDIR]]\n')
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    for name, make in PICTURES.items():
        img = make()
        check_key(name, img)
        img.save_bmp(os.path.join(outdir, name))
    for name, make in sounds.SOUNDS.items():
        sounds.write_wav(os.path.join(outdir, name), make())
    font.build_font(os.path.join(outdir, FONT))
    for name in FILES:
        print('%-16s %7d bytes' % (name, os.path.getsize(os.path.join(outdir, name))))
    if len(argv) >= 3:
        os.makedirs(argv[2], exist_ok=True)
        for size in icon.SIZES:
            icon.save_png(icon.icon(size), os.path.join(argv[2], icon.png_name(size)))
    if len(argv) == 4:
        os.makedirs(argv[3], exist_ok=True)
        for size in icon.WEB_SIZES:
            icon.save_png(icon.icon(size), os.path.join(argv[3], icon.png_name(size)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
