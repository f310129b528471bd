"""A tiny RGB image type and an uncompressed 24-bit BMP writer."""

import struct

from palette import KEY


class Image:
    def __init__(self, w, h, fill=KEY):
        self.w = w
        self.h = h
        self.px = [[fill] * w for _ in range(h)]

    def get(self, x, y):
        return self.px[y][x]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def blit(self, src, dx, dy, transparent=True):
        for y in range(src.h):
            for x in range(src.w):
                c = src.px[y][x]
                if transparent and c == KEY:
                    continue
                self.set(dx + x, dy + y, c)

    def mirrored(self):
        out = Image(self.w, self.h)
        for y in range(self.h):
            out.px[y] = list(reversed(self.px[y]))
        return out

    def to_bmp_bytes(self):
        row_size = (self.w * 3 + 3) & ~3
        pad = b'\0' * (row_size - self.w * 3)
        body = bytearray()
        for y in range(self.h - 1, -1, -1):  # bottom-up rows
            for (r, g, b) in self.px[y]:
                body += bytes((b, g, r))
            body += pad
        header = struct.pack('<2sIHHI', b'BM', 54 + len(body), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0,
                           len(body), 2835, 2835, 0, 0)
        return header + info + bytes(body)

    def save_bmp(self, path):
        with open(path, 'wb') as f:
            f.write(self.to_bmp_bytes())


def strip(frames):
    """Lay equally sized frames side by side in one row."""
    w, h = frames[0].w, frames[0].h
    out = Image(w * len(frames), h)
    for i, fr in enumerate(frames):
        out.blit(fr, i * w, 0, transparent=False)
    return out


def from_rows(rows, colours):
    """Build an image from text rows; '.' is transparent."""
    h = len(rows)
    w = max(len(r) for r in rows)
    img = Image(w, h)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != '.':
                img.px[y][x] = colours[ch]
    return img
