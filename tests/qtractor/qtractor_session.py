"""The files Qtractor 0.9 reads at start: a session (.qtr) with one audio track carrying one CLAP plug-in, and
the settings that show the mixer, where a double click on a plug-in opens its editor."""

import xml.etree.ElementTree as ET

RATE = 48000
# The mixer 640 x 420 at 272, 224 on a 1920-wide screen, as Qtractor saves it: without a saved place the mixer
# stays hidden however it is asked to show.
MIXER_GEOMETRY = (r"qtractorMixer\geometry=@ByteArray(\x1\xd9\xd0\xcb\0\x3\0\0\0\0\x1\x10\0\0\0\xe0\0\0\x3\x8f\0\0\x2"
                  r"\x83\0\0\x1\x10\0\0\0\xe0\0\0\x3\x8f\0\0\x2\x83\0\0\0\0\0\0\0\0\a\x80\0\0\x1\x10\0\0\0\xe0\0\0"
                  r"\x3\x8f\0\0\x2\x83)")


def _text(parent, tag, value):
    ET.SubElement(parent, tag).text = str(value)


def _master_bus(parent, kind, **extra):
    bus = ET.SubElement(parent, f"{kind}-bus", name="Master", mode="duplex")
    _text(bus, "monitor", 0)
    for tag, value in extra.items():
        _text(bus, tag.replace("_", "-"), value)
    for side in ("input", "output"):
        _text(bus, f"{side}-gain", 1)
        _text(bus, f"{side}-panning", 0)
        for tag in ("controllers", "plugins", "connects"):
            ET.SubElement(bus, f"{side}-{tag}")


def write_session(path, track_name, plugin_file):
    """A session as Qtractor saves one, with the plug-in active on the track and its windows' positions given
    (Qtractor restores where an editor goes, not whether it is open)."""
    session = ET.Element("session", version="Qtractor 0.9.31", name=path.stem)
    properties = ET.SubElement(session, "properties")
    for tag, value in (("directory", path.parent), ("sample-rate", RATE), ("tempo", 120), ("ticks-per-beat", 960),
                       ("beats-per-bar", 4), ("beat-divisor", 2)):
        _text(properties, tag, value)
    devices = ET.SubElement(session, "devices")
    _master_bus(ET.SubElement(devices, "audio-engine"), "audio", channels=2, auto_connect=1)
    _master_bus(ET.SubElement(devices, "midi-engine"), "midi")
    track = ET.SubElement(ET.SubElement(session, "tracks"), "track", name=track_name, type="audio")
    track_properties = ET.SubElement(track, "properties")
    _text(track_properties, "input-bus", "Master")
    _text(track_properties, "output-bus", "Master")
    ET.SubElement(track, "clips")
    plugin = ET.SubElement(ET.SubElement(track, "plugins"), "plugin", type="CLAP")
    for tag, value in (("filename", plugin_file), ("index", 0), ("activated", 1), ("editor-pos", "40,40"),
                       ("form-pos", "40,40")):
        _text(plugin, tag, value)
    path.write_text("<!DOCTYPE qtractorSession>\n" + ET.tostring(session, encoding="unicode") + "\n")


def write_settings(home):
    """Qtractor's settings in a throwaway HOME: the mixer shown at start, and plug-in windows as plain
    top-level windows rather than tool windows over the main one."""
    folder = home / ".config" / "rncbc.org"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "Qtractor.conf").write_text("[Geometry]\n" + MIXER_GEOMETRY + "\nqtractorMixer\\visible=true\n\n"
                                          "[Options]\nDisplay\\KeepToolsOnTop=false\n")
