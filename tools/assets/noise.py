"""Deterministic value noise, seeded by integers only."""

import math


def hash2(x, y, seed):
    """A well mixed 32-bit hash of two integers and a seed, as 0..1."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return h / 4294967295.0


def smooth(t):
    return t * t * (3 - 2 * t)


def value2(x, y, seed):
    x0, y0 = math.floor(x), math.floor(y)
    tx, ty = smooth(x - x0), smooth(y - y0)
    a = hash2(x0, y0, seed)
    b = hash2(x0 + 1, y0, seed)
    c = hash2(x0, y0 + 1, seed)
    d = hash2(x0 + 1, y0 + 1, seed)
    top = a + (b - a) * tx
    bot = c + (d - c) * tx
    return top + (bot - top) * ty


def fbm2(x, y, seed, octaves=4):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * value2(x, y, seed + o * 101)
        norm += amp
        amp *= 0.5
        x *= 2.0
        y *= 2.0
    return total / norm


def value1(x, seed):
    return value2(x, 0.5, seed)


def fbm1(x, seed, octaves=5):
    return fbm2(x, 0.5, seed, octaves)


BAYER4 = [
    [0, 8, 2, 10],
    [12, 4, 14, 6],
    [3, 11, 1, 9],
    [15, 7, 13, 5],
]


def dither(x, y):
    """Ordered-dither threshold in (0, 1)."""
    return (BAYER4[y & 3][x & 3] + 0.5) / 16.0
