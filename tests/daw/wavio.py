"""Float WAV files and the demo programme, in plain Python so the DAW tests need no build step."""

import math
import struct
from array import array

TWO_PI = 2.0 * math.pi


def write_float_wav(path, channels, rate):
    """Writes 32-bit float PCM; `channels` is a list of equal-length sequences."""
    frames = len(channels[0])
    data = array("f", [0.0]) * (frames * len(channels))
    for c, samples in enumerate(channels):
        data[c::len(channels)] = array("f", samples)
    if data.itemsize != 4:
        raise RuntimeError("this Python has no 32-bit float array")
    if struct.pack("=h", 1) != struct.pack("<h", 1):
        data.byteswap()
    payload = data.tobytes()
    block = 4 * len(channels)
    header = b"RIFF" + struct.pack("<I", 4 + 26 + 8 + len(payload)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHHH", 18, 3, len(channels), int(rate), int(rate) * block, block, 32, 0)
    header += b"data" + struct.pack("<I", len(payload))
    with open(path, "wb") as out:
        out.write(header + payload)


def read_wav(path):
    """Returns (rate, [channel arrays of float]) for 16/24/32-bit integer or 32-bit float PCM."""
    with open(path, "rb") as f:
        blob = f.read()
    if blob[:4] not in (b"RIFF", b"RF64") or blob[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a WAV file")
    pos, fmt, data, data64 = 12, None, None, None
    while pos + 8 <= len(blob):
        tag, size = blob[pos:pos + 4], struct.unpack_from("<I", blob, pos + 4)[0]
        if tag == b"ds64":
            data64 = struct.unpack_from("<Q", blob, pos + 16)[0]
        if tag == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", blob, pos + 8)
            if fmt[0] == 0xFFFE:  # WAVE_FORMAT_EXTENSIBLE: the real tag opens the subformat GUID
                fmt = (struct.unpack_from("<H", blob, pos + 32)[0],) + fmt[1:]
        if tag == b"data":
            if size == 0xFFFFFFFF and data64 is not None:
                size = data64
            data = blob[pos + 8:pos + 8 + size]
            break
        pos += 8 + size + (size & 1)
    if fmt is None or data is None:
        raise ValueError(f"{path}: no fmt or data chunk")
    tag, nch, rate, _, _, bits = fmt
    if tag == 3 and bits == 32:
        samples = array("f")
        samples.frombytes(data[:len(data) // 4 * 4])
        if struct.pack("=h", 1) != struct.pack("<h", 1):
            samples.byteswap()
    elif tag == 1 and bits in (16, 24, 32):
        width = bits // 8
        scale = float(1 << (bits - 1))
        count = len(data) // width
        if width == 3:
            ints = [int.from_bytes(data[i * 3:i * 3 + 3], "little", signed=True) for i in range(count)]
        else:
            ints = struct.unpack(f"<{count}{'h' if width == 2 else 'i'}", data[:count * width])
        samples = array("d", (v / scale for v in ints))
    else:
        raise ValueError(f"{path}: WAV encoding {tag} with {bits} bits is not read here")
    return rate, [samples[c::nch] for c in range(nch)]


class JuceRandom:
    """juce::Random, so the programme's noise is the same sample for sample."""

    def __init__(self, seed):
        self.seed = seed

    def next_double(self):
        self.seed = (self.seed * 0x5DEECE66D + 11) & 0xFFFFFFFFFFFF
        return ((self.seed >> 16) & 0xFFFFFFFF) / 4294967296.0


def demo_programme(rate, seconds):
    """halvek-host's --demo programme (tools/host/DemoProgramme.cpp), float for float.

    Python's math calls the same C library as the tool, and a float32 array rounds each stored sum
    as the tool's float buffer does, so the result is bit-identical; the driver proves that by
    rendering both through the same plug-in before it trusts this file."""
    frames = max(1, int(seconds * rate))
    left, right = array("f", bytes(4 * frames)), array("f", bytes(4 * frames))
    beat = 60.0 / 118.0
    noise = JuceRandom(0x5EED)
    exp, sin = math.exp, math.sin

    phase = 0.0
    notes = (55.0, 55.0, 65.41, 49.0)
    for i in range(frames):
        t = i / rate
        bar = int(t / (4.0 * beat)) % len(notes)
        in_eighth = math.fmod(t, beat * 0.5)
        phase += TWO_PI * notes[bar] / rate
        v = 0.28 * (math.tanh(1.8 * sin(phase)) * exp(-in_eighth * 5.0))
        left[i] += v
        right[i] += v

    def kick(t):
        return sin(TWO_PI * (48.0 * t + 90.0 * (1.0 - exp(-t * 30.0)) / 30.0)) * exp(-t * 7.0)

    def snare(t):
        body = sin(TWO_PI * 185.0 * t) * exp(-t * 22.0)
        rattle = (noise.next_double() * 2.0 - 1.0) * exp(-t * 16.0)
        return 0.5 * body + 0.6 * rattle

    def hat(t):
        return (noise.next_double() * 2.0 - 1.0) * exp(-t * 60.0)

    def cymbal(t):
        shimmer = sin(TWO_PI * 5300.0 * t) * sin(TWO_PI * 7100.0 * t)
        return ((noise.next_double() * 2.0 - 1.0) * 0.7 + 0.3 * shimmer) * exp(-t * 2.2)

    def add_hit(start_seconds, render, gain, pan):
        start = int(start_seconds * rate)
        length = min(frames - start, int(rate * 1.5))
        gl = gain * math.sqrt(0.5 * (1.0 - pan))
        gr = gain * math.sqrt(0.5 * (1.0 + pan))
        for i in range(length):
            v = render(i / rate)
            left[start + i] += float32(v * gl)
            right[start + i] += float32(v * gr)

    sixteenth = 0
    while sixteenth * beat / 4.0 < seconds:
        start = sixteenth * beat / 4.0
        step = sixteenth % 16
        if step in (0, 6, 8, 11):
            add_hit(start, kick, 0.55, 0.0)
        if step in (4, 12):
            add_hit(start, snare, 0.32, 0.1)
        if step % 2 == 0:
            add_hit(start, hat, 0.12, 0.45)
        if sixteenth % 32 == 0:
            add_hit(start, cymbal, 0.1, -0.5)
        sixteenth += 1
    return [left, right]


_f32 = array("f", [0.0])


def float32(value):
    _f32[0] = value
    return _f32[0]
