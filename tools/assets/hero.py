"""The hero: a climber in an orange jacket, red woolly hat and yellow scarf.

Frame 0 stands facing right, 1-8 walk right, 9 stands facing left and
10-17 walk left (the mirror images).  Frames 1 and 5 are the two
foot-down (contact) poses, where the footstep sounds play.
"""

import palette as P
from image import Image, strip

# Upper body facing right, drawn without outline (that is added later).
# Rows 2..10 in the standing pose.
UPPER = [
    ".....RRRRR......",
    ".....RRRRRrrr...",
    ".....hSSSSS.....",
    ".....hSSSoSS....",
    "......sSSSs.....",
    "....yYYYYYY.....",
    "....KJJJJJJ.....",
    "....KJJJJJJ.....",
    "....KjjJJjj.....",
]
UPPER_TOP = 2

# One leg through the walk, as (row offset from hip row 11, fill) strings.
# '#' is trouser, 'b' is boot.  The leg that is forward in frame 1 follows
# LEG[0..7]; the other leg is half a cycle behind.
LEG = [
    # 0 contact, heel down in front
    ["......##........",
     ".......##.......",
     "........##......",
     ".........bbb...."],
    # 1 down: weight on the front foot
    ["......##........",
     "......###.......",
     ".......##.......",
     ".......bbb......"],
    # 2 passing: standing leg under the body
    ["......##........",
     "......##........",
     "......##........",
     "......bbb......."],
    # 3 up: pushing off behind
    ["......##........",
     "......##........",
     ".....##.........",
     "....bbb........."],
    # 4 contact, toe behind
    ["......##........",
     ".....##.........",
     "....##..........",
     "..bbb..........."],
    # 5 lifting the foot behind
    ["......##........",
     ".....##.........",
     "....bb#.........",
     "................"],
    # 6 passing: knee forward, foot off the ground
    ["......###.......",
     ".......##.......",
     "......bbb.......",
     "................"],
    # 7 swinging forward
    ["......###.......",
     "........##......",
     "........bbb.....",
     "................"],
]

STAND_LEGS = (
    ["......##........",
     "......##........",
     "......##........",
     "......bbb......."],
    ["........##......",
     ".......##.......",
     ".......##.......",
     ".......bbb......"],
)

# The near arm: list of (x, y) fill pixels relative to the shoulder at
# (7, 8) and the hand pixel.  Swings against the near leg.
ARMS = {
    'down': ([(0, 0), (0, 1)], (0, 2)),
    'fwd': ([(0, 0), (1, 1)], (2, 1)),
    'fwd2': ([(0, 0), (1, 0)], (2, 0)),
    'back': ([(0, 0), (-1, 1)], (-1, 2)),
    'back2': ([(0, 0), (-1, 1)], (-2, 1)),
}

# Per walk frame: near leg phase, body bob (+1 = lower), near arm pose,
# scarf tail lift.
WALK = [
    (0, 0, 'back2', 1),
    (1, 1, 'back', 0),
    (2, 0, 'down', 0),
    (3, -1, 'fwd', 1),
    (4, 0, 'fwd2', 1),
    (5, 1, 'fwd', 0),
    (6, 0, 'down', 0),
    (7, -1, 'back', 1),
]


def _paint_leg(img, rows, colours):
    trouser, boot = colours
    for dy, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == '#':
                img.set(x, 11 + dy, trouser)
            elif ch == 'b':
                img.set(x, 11 + dy, boot)


def _outline(img):
    filled = [[img.px[y][x] != P.KEY for x in range(img.w)] for y in range(img.h)]
    for y in range(img.h):
        for x in range(img.w):
            if filled[y][x]:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                xx, yy = x + dx, y + dy
                if 0 <= xx < img.w and 0 <= yy < img.h and filled[yy][xx]:
                    img.px[y][x] = P.INK
                    break


def _frame(far_leg, near_leg, bob, arm, scarf):
    H = P.HERO
    img = Image(16, 16)
    _paint_leg(img, far_leg, (H['p'], H['b']))
    # hips, so the legs stay joined to the body when it rises
    for x in (6, 7, 8):
        img.set(x, 10, H['P'])
    _paint_leg(img, near_leg, (H['P'], H['B']))
    for dy, row in enumerate(UPPER):
        for x, ch in enumerate(row):
            if ch != '.':
                img.set(x, UPPER_TOP + dy + bob, H[ch])
    # the scarf's loose end streams behind
    y = UPPER_TOP + 5 + bob
    img.set(3, y + (0 if scarf else 1), H['Y'])
    if scarf:
        img.set(2, y + 1, H['y'])
    # the near arm, a darker sleeve over the jacket, with a bare hand
    sleeve, hand = ARMS[arm]
    for (ax, ay) in sleeve:
        img.set(7 + ax, 8 + bob + ay, H['j'])
    img.set(7 + hand[0], 8 + bob + hand[1], H['S'])
    _outline(img)
    return img


def frames_right():
    stand = _frame(STAND_LEGS[1], STAND_LEGS[0], 0, 'down', 0)
    walk = [_frame(LEG[(ph + 4) % 8], LEG[ph], bob, arm, sc)
            for (ph, bob, arm, sc) in WALK]
    return [stand] + walk


def make_hero():
    right = frames_right()
    left = [f.mirrored() for f in right]
    return strip(right + left)
