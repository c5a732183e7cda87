"""Lays an audio file on tracks of a saved Ardour 7 or 8 session, the way Ardour's own import writes it.

Ardour's Lua API can create tracks and play, but it has no import; its session file says the same
thing plainly: two mono sources in the session's audiofiles folder, a region on each playlist and
the session range."""

import xml.etree.ElementTree as ET

# Ardour 7 and 8 count time in superclock ticks, 282240000 a second.
SUPERCLOCK_RATE = 282240000


def superclock(frames, rate):
    ticks, rest = divmod(frames * SUPERCLOCK_RATE, rate)
    if rest:
        raise ValueError(f"{frames} samples at {rate} Hz are no whole number of superclock ticks")
    return ticks


def _region(name, rid, sources, length):
    attributes = {
        "name": name, "muted": "0", "opaque": "1", "locked": "0", "video-locked": "0", "automatic": "0",
        "whole-file": "0", "import": "1", "external": "0", "sync-marked": "0", "left-of-split": "0",
        "right-of-split": "0", "hidden": "0", "position-locked": "0", "valid-transients": "0", "start": "a0",
        "length": f"a{length}@a0", "sync-position": "a0", "ancestral-start": "a0", "ancestral-length": "a0@a0",
        "stretch": "1", "shift": "1", "layering-index": "0", "tags": "", "contents": "0",
        "envelope-active": "0", "default-fade-in": "0", "default-fade-out": "0",
        "fade-in-active": "0", "fade-out-active": "0", "scale-amplitude": "1", "id": str(rid), "type": "audio",
        "first-edit": "nothing", "channels": str(len(sources)),
    }
    for i, sid in enumerate(sources):
        attributes[f"source-{i}"] = str(sid)
        attributes[f"master-source-{i}"] = str(sid)
    return ET.Element("Region", attributes)


def lay_programme(session_file, track_names, source_names, frames, rate):
    """Puts the programme (one mono file a channel, already in the audiofiles folder) at the start
    of every named track and makes the session range exactly its length."""
    tree = ET.parse(session_file)
    root = tree.getroot()
    next_id = int(root.get("id-counter"))

    def new_id():
        nonlocal next_id
        next_id += 1
        return next_id

    length = superclock(frames, rate)
    sources = root.find("Sources")
    source_ids = []
    for channel, name in enumerate(source_names):
        sid = new_id()
        source_ids.append(sid)
        sources.append(ET.Element("Source", {
            "name": name, "take-id": "", "type": "audio", "flags": "", "id": str(sid), "timestamp": "0",
            "natural-position": "a0", "captured-for": "", "channel": "0", "origin": "", "gain": "1"}))

    root.find("Regions").append(_region("programme", new_id(), source_ids, length))
    root.find("Regions")[-1].set("whole-file", "1")

    routes = {route.get("name"): route.get("id") for route in root.find("Routes").findall("Route")}
    playlists = {playlist.get("orig-track-id"): playlist for playlist in root.find("Playlists").findall("Playlist")}
    for name in track_names:
        playlist = playlists.get(routes.get(name))
        if playlist is None:
            raise ValueError(f"{session_file}: no playlist for track {name}")
        region = _region("programme.1", new_id(), source_ids, length)
        ET.SubElement(region, "Envelope", {"default": "yes"})
        playlist.append(region)

    locations = root.find("Locations")
    for location in list(locations):
        if "IsSessionRange" in location.get("flags", ""):
            locations.remove(location)
    locations.append(ET.Element("Location", {
        "id": str(new_id()), "name": "session", "start": "a0", "end": f"a{length}", "flags": "IsSessionRange",
        "locked": "0", "timestamp": "0", "cue": "0"}))

    root.set("id-counter", str(next_id + 1))
    tree.write(session_file, encoding="UTF-8", xml_declaration=True)


def master_inputs(session_file):
    """What feeds each master-bus input port, in port order, each source once."""
    root = ET.parse(session_file).getroot()
    for route in root.find("Routes").findall("Route"):
        if route.get("name") == "Master":
            inputs = next(io for io in route.findall("IO") if io.get("direction") == "Input")
            # Ardour 8 writes most connections twice over; a port's connections are a set.
            return [list(dict.fromkeys(c.get("other") for c in port.findall("Connection")))
                    for port in inputs.findall("Port")]
    raise ValueError(f"{session_file}: no master bus")
