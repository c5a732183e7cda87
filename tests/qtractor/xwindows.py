"""What the tests need of an X display: its top-level windows by name, a click, and a window's picture as PNG
(read with xwd, written with zlib), with a measure of whether anything is drawn in it."""

import re
import struct
import subprocess
import zlib
from dataclasses import dataclass

TREE_LINE = re.compile(r'^\s*(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)')


@dataclass(frozen=True)
class Window:
    id: str
    name: str
    width: int
    height: int
    x: int  # on the screen
    y: int


def top_level_windows(env):
    """The root window's children that are shown and have a name."""
    shown = subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""], env=env,
                           capture_output=True, text=True, timeout=30).stdout.split()
    done = subprocess.run(["xwininfo", "-root", "-children"], env=env, capture_output=True, text=True,
                          timeout=30, check=True)
    found = []
    for line in done.stdout.splitlines():
        match = TREE_LINE.match(line)
        if match and str(int(match.group(1), 16)) in shown:
            wid, name, width, height, _, _, x, y = match.groups()
            found.append(Window(wid, name, int(width), int(height), int(x), int(y)))
    return found


def windows_of_other_clients(env, window):
    """The windows inside `window` that another X connection made, as a plug-in's editor makes its own and the
    host embeds it. Each connection's window ids share their bits above the lowest 21 (the server's default)."""
    done = subprocess.run(["xwininfo", "-id", window.id, "-children"], env=env, capture_output=True, text=True,
                          timeout=30, check=True)
    inside = [line.split()[0] for line in done.stdout.splitlines() if line.strip().startswith("0x")]
    return [child for child in inside if int(child, 16) >> 21 != int(window.id, 16) >> 21]


def raise_to_top(env, window):
    """Stacks `window` above the others: with no window manager a window stays where it was mapped, and one
    mapped under another is neither painted nor clicked."""
    subprocess.run(["xdotool", "windowraise", window.id], env=env, capture_output=True, timeout=30, check=True)


def press_return(env, window):
    subprocess.run(["xdotool", "key", "--window", window.id, "Return"], env=env, capture_output=True, timeout=30)


def double_click(env, x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1"],
                   env=env, capture_output=True, timeout=30, check=True)


@dataclass
class Picture:
    width: int
    height: int
    rows: list  # bytes of R, G, B per pixel

    def distinct_colours(self, limit=4096):
        seen = set()
        for row in self.rows:
            for i in range(0, len(row), 3):
                seen.add(row[i:i + 3])
                if len(seen) >= limit:
                    return len(seen)
        return len(seen)

    def share_of_commonest_colour(self):
        counts = {}
        for row in self.rows:
            for i in range(0, len(row), 3):
                pixel = row[i:i + 3]
                counts[pixel] = counts.get(pixel, 0) + 1
        return max(counts.values()) / (self.width * self.height)

    def write_png(self, path):
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        pixels = zlib.compress(b"".join(b"\0" + row for row in self.rows), 6)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))


def capture(env, window=None):
    """What the screen shows of `window` (the whole screen without one), as xwd reads it back from the server."""
    target = ["-id", window.id] if window else ["-root"]
    dump = subprocess.run(["xwd", "-silent", *target], env=env, capture_output=True, timeout=60, check=True).stdout
    return parse_xwd(dump)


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
