"""The Talusfall colour palette.

Every picture is painted from these colours (the sky is dithered between
neighbouring sky tones), so the hero, the rocks, the door and the scenery
belong to one dusk scene.
"""

# The colour key: SDL treats it as transparent in every sprite.
KEY = (255, 0, 255)

# Ink used for outlines of everything that moves.
INK = (26, 20, 34)

# Dusk sky, from the zenith down to the glow behind the mountains.
SKY = [
    (12, 12, 30),
    (17, 16, 40),
    (23, 20, 50),
    (30, 24, 60),
    (38, 28, 68),
    (48, 32, 76),
    (60, 36, 82),
    (76, 42, 86),
    (96, 50, 88),
    (120, 60, 88),
    (146, 72, 84),
    (172, 88, 78),
]

STAR = [(70, 70, 110), (120, 118, 160), (190, 186, 220), (240, 236, 250)]
MOON = [(150, 140, 140), (214, 204, 180), (246, 238, 210)]

# Mountain ranges, far to near.  Each range: (shadow, body, lit, snow).
FAR_RANGE = [(42, 35, 74), (50, 42, 84), (66, 55, 100), (118, 106, 146)]
HAZE = (74, 48, 88)
MID_RANGE = [(30, 26, 54), (38, 32, 64), (50, 42, 78), (92, 80, 118)]
NEAR_RANGE = [(18, 16, 32), (24, 21, 40), (34, 30, 52), (52, 46, 72)]

# Weathered stone, darkest to lightest, plus accents.
STONE = [
    (46, 40, 50),     # deep shadow
    (70, 62, 70),     # shadow
    (98, 90, 94),     # body
    (128, 120, 118),  # lit
    (160, 152, 144),  # highlight
    (196, 190, 176),  # edge glint
]
LICHEN = [(110, 112, 70), (150, 146, 82)]
CRACK_FLASH = [(255, 236, 170), (255, 200, 110)]
DUST = [(108, 92, 94), (156, 136, 122), (206, 186, 156)]

# The hero.
HERO = {
    'o': INK,
    'R': (222, 58, 62),    # woolly hat
    'r': (150, 34, 56),
    'h': (70, 40, 34),     # hair
    'S': (248, 200, 156),  # skin
    's': (206, 146, 116),
    'J': (250, 140, 44),   # jacket
    'j': (196, 88, 38),
    'L': (255, 196, 100),  # jacket highlight
    'Y': (255, 226, 92),   # scarf
    'y': (214, 160, 50),
    'P': (72, 94, 168),    # trousers
    'p': (48, 60, 118),
    'B': (110, 66, 42),    # boots
    'b': (70, 42, 34),
    'K': (96, 104, 66),    # backpack
    'k': (64, 70, 46),
}

# The exit door.
DOOR = {
    'o': INK,
    '1': STONE[0],
    '2': STONE[1],
    '3': STONE[2],
    '4': STONE[3],
    '5': STONE[4],
    'W': (150, 92, 50),    # wood
    'w': (104, 60, 38),
    'v': (70, 40, 30),
    'G': (255, 244, 190),  # light from beyond the door
    'g': (255, 208, 100),
    'f': (236, 150, 60),
    'F': (190, 100, 48),
    'm': (60, 60, 66),     # iron
    'n': (130, 126, 130),
}


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))
