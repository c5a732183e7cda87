"""What the tests need of an X display: its top-level windows by name, the windows another client put inside
one, raising, a click and a key, and a window's picture as the server holds it (read with xwd)."""

import re
import subprocess
from dataclasses import dataclass

import pictures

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


def capture(env, window=None):
    """What the screen shows of `window` (the whole screen without one), as xwd reads it back from the server."""
    target = ["-id", window.id] if window else ["-root"]
    dump = subprocess.run(["xwd", "-silent", *target], env=env, capture_output=True, timeout=60, check=True).stdout
    return pictures.parse_xwd(dump)
