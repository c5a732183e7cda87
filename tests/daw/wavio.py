"""Float WAV files, in plain Python so the DAW tests need no build step."""

import struct
from array import array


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
