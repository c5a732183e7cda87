"""Pictures as rows of RGB bytes: read from an X server's xwd dump or a PNG file, written as PNG, compared, and
measured for whether anything is drawn in them. Plain Python (zlib) so the tests need no imaging library."""

import struct
import zlib
from dataclasses import dataclass


@dataclass
class Picture:
    width: int
    height: int
    rows: list  # bytes of R, G, B per pixel

    def pixels(self):
        for row in self.rows:
            for i in range(0, len(row), 3):
                yield row[i:i + 3]

    def distinct_colours(self, limit=4096):
        seen = set()
        for pixel in self.pixels():
            seen.add(pixel)
            if len(seen) >= limit:
                break
        return len(seen)

    def share_of_commonest_colour(self):
        counts = {}
        for pixel in self.pixels():
            counts[pixel] = counts.get(pixel, 0) + 1
        return max(counts.values()) / (self.width * self.height)

    def differing_pixels(self, other):
        """How many pixels differ from `other` of the same size (all of them when the sizes differ)."""
        if (self.width, self.height) != (other.width, other.height):
            return self.width * self.height
        return sum(a != b for a, b in zip(self.pixels(), other.pixels()))

    def write_png(self, path):
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        pixels = zlib.compress(b"".join(b"\0" + row for row in self.rows), 6)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))


def read_png(path):
    """An 8-bit RGB or RGBA PNG without interlacing, as JUCE and write_png write them; alpha is dropped."""
    data = open(path, "rb").read()
    width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", data[16:29])
    if depth != 8 or kind not in (2, 6) or interlace:
        raise ValueError(f"{path}: a PNG of depth {depth}, colour type {kind}, interlace {interlace}")
    step = 3 if kind == 2 else 4
    compressed, at = b"", 8
    while at < len(data):
        length, name = struct.unpack(">I4s", data[at:at + 8])
        if name == b"IDAT":
            compressed += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(compressed)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        _unfilter(kind_of_filter, line, previous, step)
        rows.append(bytes(line[i] for i in range(stride) if i % step < 3) if step == 4 else bytes(line))
        previous = line
    return Picture(width, height, rows)


def _unfilter(kind, line, previous, step):
    for i in range(len(line)):
        left = line[i - step] if i >= step else 0
        up = previous[i]
        up_left = previous[i - step] if i >= step else 0
        if kind == 1:
            line[i] = (line[i] + left) & 0xFF
        elif kind == 2:
            line[i] = (line[i] + up) & 0xFF
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            guess = left + up - up_left
            nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - up_left), 2, up_left))
            line[i] = (line[i] + nearest[2]) & 0xFF


def parse_xwd(dump):
    """A 24- or 32-bit TrueColor xwd dump, as Xvfb gives it."""
    fields = struct.unpack(">25I", dump[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, colour_entries = fields[7], fields[11], fields[12], fields[19]
    if bits_per_pixel not in (24, 32):
        raise ValueError(f"xwd dump of {bits_per_pixel} bits a pixel")
    step = bits_per_pixel // 8
    start = header_size + 12 * colour_entries
    # Least significant byte first holds B, G, R (then padding); most significant first (padding,) R, G, B.
    order = (2, 1, 0) if byte_order == 0 else tuple(range(step - 3, step))
    rows = []
    for y in range(height):
        line = dump[start + y * bytes_per_line:start + y * bytes_per_line + step * width]
        row = bytearray(3 * width)
        for channel, offset in enumerate(order):
            row[channel::3] = line[offset::step]
        rows.append(bytes(row))
    return Picture(width, height, rows)
