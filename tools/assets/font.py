"""Pixelberry, the game's pixel font, built as a TrueType font.

It is drawn on an 8-pixel em (unitsPerEm 1024, so one pixel is 128 units)
and every outline coordinate is a whole pixel, so at 8 px per em (SDL_ttf at
8 points, 72 dpi) each font pixel falls on exactly one screen pixel.

Metrics, in pixels: ascent 7, descent 2, no line gap; capitals and digits
6 tall, x-height 4, descenders 2.  Glyphs have no left bearing and one
pixel of spacing on the right.

Each glyph below is: the character, the row its top pixel row sits on
(0 is the topmost row, 7 pixels above the baseline; 6 is the row resting
on the baseline; 7 and 8 hang below it), then its rows of pixels.
"""

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1024
PX = UNITS_PER_EM // 8
ASCENT = 7
DESCENT = 2
SPACE_ADVANCE = 3
FAMILY = "Pixelberry"

GLYPHS = r"""
A 1 .##. #..# #..# #### #..# #..#
B 1 ###. #..# ###. #..# #..# ###.
C 1 .### #... #... #... #... .###
D 1 ###. #..# #..# #..# #..# ###.
E 1 #### #... ###. #... #... ####
F 1 #### #... ###. #... #... #...
G 1 .### #... #... #.## #..# .###
H 1 #..# #..# #### #..# #..# #..#
I 1 ### .#. .#. .#. .#. ###
J 1 ...# ...# ...# ...# #..# .##.
K 1 #..# #.#. ##.. #.#. #..# #..#
L 1 #... #... #... #... #... ####
M 1 #...# ##.## #.#.# #...# #...# #...#
N 1 #..# ##.# #.## #..# #..# #..#
O 1 .##. #..# #..# #..# #..# .##.
P 1 ###. #..# #..# ###. #... #...
Q 1 .##. #..# #..# #..# #.#. .#.#
R 1 ###. #..# #..# ###. #.#. #..#
S 1 .### #... .##. ...# ...# ###.
T 1 ##### ..#.. ..#.. ..#.. ..#.. ..#..
U 1 #..# #..# #..# #..# #..# .##.
V 1 #...# #...# #...# .#.#. .#.#. ..#..
W 1 #...# #...# #...# #.#.# ##.## #...#
X 1 #..# #..# .##. .##. #..# #..#
Y 1 #...# #...# .#.#. ..#.. ..#.. ..#..
Z 1 #### ...# ..#. .#.. #... ####
a 3 .### #..# #..# .###
b 1 #... #... ###. #..# #..# ###.
c 3 .### #... #... .###
d 1 ...# ...# .### #..# #..# .###
e 3 .##. #### #... .###
f 1 .## #.. ### #.. #.. #..
g 3 .### #..# #..# .### ...# ###.
h 1 #... #... ###. #..# #..# #..#
i 1 # . # # # #
j 1 .# .. .# .# .# .# .# #.
k 1 #... #... #..# #.#. ###. #..#
l 1 #. #. #. #. #. .#
m 3 ####. #.#.# #.#.# #.#.#
n 3 ###. #..# #..# #..#
o 3 .##. #..# #..# .##.
p 3 ###. #..# #..# ###. #... #...
q 3 .### #..# #..# .### ...# ...#
r 3 #.## ##.. #... #...
s 3 .### ##.. ..## ###.
t 2 .#. ### .#. .#. ..#
u 3 #..# #..# #..# .###
v 3 #...# #...# .#.#. ..#..
w 3 #...# #.#.# #.#.# .#.#.
x 3 #..# .##. .##. #..#
y 3 #..# #..# #..# .### ...# .##.
z 3 #### ..#. .#.. ####
0 1 .##. #..# #.## ##.# #..# .##.
1 1 ..#. .##. ..#. ..#. ..#. .###
2 1 .##. #..# ...# ..#. .#.. ####
3 1 ###. ...# .##. ...# ...# ###.
4 1 ..## .#.# #..# #### ...# ...#
5 1 #### #... ###. ...# ...# ###.
6 1 .##. #... ###. #..# #..# .##.
7 1 #### ...# ..#. ..#. .#.. .#..
8 1 .##. #..# .##. #..# #..# .##.
9 1 .##. #..# #..# .### ...# .##.
! 1 # # # # . #
" 1 #.# #.#
# 2 .#.#. ##### .#.#. ##### .#.#.
$ 0 .#. ### #.. ### ..# ### .#.
% 1 #..# ...# ..#. .#.. #... #..#
& 1 .##.. #..#. .##.. #.#.# #..#. .##.#
' 1 # #
( 1 .# #. #. #. #. #. .#
) 1 #. .# .# .# .# .# #.
* 2 #.# .#. #.#
+ 3 .#. ### .#.
, 6 .# #.
- 4 ###
. 6 #
/ 1 ..# ..# .#. .#. #.. #..
: 2 # . . #
; 2 .# .. .. .# #.
< 2 ..# .#. #.. .#. ..#
= 3 ### ... ###
> 2 #.. .#. ..# .#. #..
? 1 .##. #..# ..#. .#.. .... .#..
@ 1 .##. #..# #.## #.## #... .###
[ 1 ## #. #. #. #. #. ##
\ 1 #.. #.. .#. .#. ..# ..#
] 1 ## .# .# .# .# .# ##
^ 1 .#. #.#
_ 7 ####
` 1 #. .#
{ 1 .## .#. .#. #.. .#. .#. .##
| 1 # # # # # # #
} 1 ##. .#. .#. ..# .#. .#. ##.
~ 3 .#.# #.#.
"""

NOTDEF = (1, ["####", "#..#", "#..#", "#..#", "#..#", "####"])


def parse_glyphs(text=GLYPHS):
    """Return {character: (top_row, [rows])}."""
    out = {}
    for line in text.strip().splitlines():
        parts = line.split()
        ch, top, rows = parts[0], int(parts[1]), parts[2:]
        width = len(rows[0])
        assert all(len(r) == width for r in rows), ch
        assert top + len(rows) <= ASCENT + DESCENT, ch
        assert ch not in out, ch
        out[ch] = (top, rows)
    return out


def pixels(top, rows):
    """Filled pixels as (x, y) with y counted upwards from the baseline."""
    out = set()
    for i, row in enumerate(rows):
        y = ASCENT - 1 - (top + i)
        for x, c in enumerate(row):
            if c == '#':
                out.add((x, y))
    return out


def contours(filled):
    """Trace the outlines of a set of unit pixels.

    Edges run with the filled area on their right (clockwise outer contours
    and anticlockwise holes in y-up coordinates, as TrueType wants).  Where
    two pixels touch only at a corner the outline turns to keep each pixel
    group separate.  Straight runs are merged, so only corners remain.
    """
    edges = {}
    for (x, y) in filled:
        if (x - 1, y) not in filled:
            edges.setdefault((x, y), []).append((x, y + 1))
        if (x, y + 1) not in filled:
            edges.setdefault((x, y + 1), []).append((x + 1, y + 1))
        if (x + 1, y) not in filled:
            edges.setdefault((x + 1, y + 1), []).append((x + 1, y))
        if (x, y - 1) not in filled:
            edges.setdefault((x + 1, y), []).append((x, y))
    result = []
    while edges:
        start = min(edges)
        loop = [start]
        prev = None
        cur = start
        while True:
            outs = edges[cur]
            if len(outs) == 1 or prev is None:
                nxt = outs[0]
            else:
                # turn right (towards the filled side) at a corner touch
                dx, dy = cur[0] - prev[0], cur[1] - prev[1]
                right = (cur[0] + dy, cur[1] - dx)
                nxt = right if right in outs else outs[0]
            outs.remove(nxt)
            if not outs:
                del edges[cur]
            prev, cur = cur, nxt
            if cur == start and start not in edges:
                break
            if cur == start:
                break
            loop.append(cur)
        # drop points in the middle of straight runs
        pts = []
        n = len(loop)
        for i in range(n):
            a, b, c = loop[i - 1], loop[i], loop[(i + 1) % n]
            if (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) != 0:
                pts.append(b)
        result.append(pts)
    return result


def _glyph(filled):
    pen = TTGlyphPen(None)
    for pts in contours(filled):
        pen.moveTo((pts[0][0] * PX, pts[0][1] * PX))
        for p in pts[1:]:
            pen.lineTo((p[0] * PX, p[1] * PX))
        pen.closePath()
    return pen.glyph()


def glyph_name(ch):
    if ch == ' ':
        return 'space'
    if ch.isalnum():
        return ch if ch.isalpha() else 'digit' + ch
    return 'uni%04X' % ord(ch)


def build_font(path):
    table = parse_glyphs()
    order = ['.notdef', 'space']
    cmap = {32: 'space'}
    glyphs = {'.notdef': _glyph(pixels(*NOTDEF)), 'space': TTGlyphPen(None).glyph()}
    metrics = {'.notdef': (5 * PX, 0), 'space': (SPACE_ADVANCE * PX, 0)}
    for code in range(33, 127):
        ch = chr(code)
        top, rows = table[ch]
        name = glyph_name(ch)
        order.append(name)
        cmap[code] = name
        glyphs[name] = _glyph(pixels(top, rows))
        metrics[name] = ((len(rows[0]) + 1) * PX, 0)
    assert len(table) == 94

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    # a fixed date (2024-01-01) keeps the file the same on every build
    fb.updateHead(created=3786825600, modified=3786825600, fontRevision=1.0,
                  lowestRecPPEM=8, flags=0x000B)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT * PX, descent=-DESCENT * PX, lineGap=0)
    fb.setupNameTable({
        'copyright': 'Copyright (c) Velmaroth',
        'familyName': FAMILY,
        'styleName': 'Regular',
        'uniqueFontIdentifier': 'Velmaroth: Pixelberry Regular: 1.000',
        'fullName': 'Pixelberry Regular',
        'version': 'Version 1.000',
        'psName': 'Pixelberry-Regular',
        'designer': 'Velmaroth',
        'description': 'An 8 pixel per em font made for Talusfall.',
    })
    fb.setupOS2(
        version=4,
        usWeightClass=400, usWidthClass=5, fsType=0,
        sTypoAscender=ASCENT * PX, sTypoDescender=-DESCENT * PX, sTypoLineGap=0,
        usWinAscent=ASCENT * PX, usWinDescent=DESCENT * PX,
        sxHeight=4 * PX, sCapHeight=6 * PX,
        ySubscriptXSize=4 * PX, ySubscriptYSize=4 * PX, ySubscriptYOffset=PX,
        ySuperscriptXSize=4 * PX, ySuperscriptYSize=4 * PX, ySuperscriptYOffset=3 * PX,
        yStrikeoutSize=PX, yStrikeoutPosition=2 * PX,
        achVendID='VLMR', fsSelection=0x00C0,  # REGULAR, USE_TYPO_METRICS
        ulUnicodeRange1=1, usDefaultChar=0, usBreakChar=32, usMaxContext=1,
        ulCodePageRange1=1,
    )
    fb.setupPost(underlinePosition=-PX, underlineThickness=PX, isFixedPitch=0)
    fb.font.recalcBBoxes = True
    fb.font.recalcTimestamp = False
    fb.save(path)
