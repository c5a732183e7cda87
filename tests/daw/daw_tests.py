#!/usr/bin/env python3
"""Runs every plug-in inside Ardour 7, headless, under a throwaway HOME, and checks that Ardour
scans them, plays them as halvek-host renders them, follows automation, brings them back from a
saved session and bypasses them cleanly. Exits 1 on any failure.

Needs Ardour 7 (ardour7-lua, /usr/lib/ardour7/ardour-vst3-scanner) and a built tree:
    tests/daw/daw_tests.py --build build
or Ardour 8 the same way with HALVEK_ARDOUR=ardour8-lua (scripts/test-daw-ardour8.sh).
"""

import argparse
import math
import os
import shutil
import subprocess
import sys
import time
import xml.etree.ElementTree as ET
from array import array
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True  # nothing left behind in the source tree

import harness  # noqa: E402
import plan  # noqa: E402
import session_file  # noqa: E402
import wavio  # noqa: E402
from harness import RATE  # noqa: E402

DEMO_SECONDS = 6.0
# halvek-host sets its parameters after preparing the plug-in, which then glides to them over
# 25 ms; Ardour's plug-ins are settled long before playback. Silence first lets both start alike.
LEAD_IN = 4800
FRAMES = LEAD_IN + int(DEMO_SECONDS * RATE)
LANE_START = LEAD_IN + 2 * RATE
LANE_END = LEAD_IN + 4 * RATE
LIMIT_DB = -120.0


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = []
        self.figures = {}  # (track name, column) -> text for the closing table

    def check(self, name, ok, detail=""):
        print(f"{'PASS' if ok else 'FAIL'}  {name}{': ' + detail if detail else ''}", flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed.append(name)
        return ok


def db(value):
    return "identical" if value == 0 else f"{20 * math.log10(value):.1f} dBFS"


def largest_difference(a, b, start=0, end=None):
    """Largest |a - b| over both channels in [start, end), and the frame where it is."""
    worst, at = 0.0, -1
    for ca, cb in zip(a, b):
        stop = min(len(ca), len(cb)) if end is None else end
        if ca[start:stop].tobytes() == cb[start:stop].tobytes():
            continue
        for i in range(start, stop):
            d = abs(ca[i] - cb[i])
            if d > worst:
                worst, at = d, i
    return worst, at


def first_difference(a, b):
    firsts = [next((i for i in range(min(len(ca), len(cb))) if ca[i] != cb[i]), None) for ca, cb in zip(a, b)]
    found = [f for f in firsts if f is not None]
    return min(found) if found else None


def last_difference(a, b):
    lasts = [next((i for i in reversed(range(min(len(ca), len(cb)))) if ca[i] != cb[i]), None) for ca, cb in zip(a, b)]
    found = [f for f in lasts if f is not None]
    return max(found) if found else None


def best_lag(a, b, reach=64):
    """The shift s for which b[i + s] best matches a[i]: b runs -s samples early, or s late."""
    window = range(LEAD_IN + 100, LEAD_IN + 20000)
    scores = {s: max(abs(a[0][i] - b[0][i + s]) for i in window) for s in range(-reach, reach + 1)}
    return min(scores, key=scores.get)


class Host:
    """halvek-host on the copied VST3 bundles."""

    def __init__(self, tool, vst3_dir, work):
        self.tool, self.vst3_dir, self.work = tool, vst3_dir, work
        self.renders = {}

    def run(self, module, *args, home=None):
        env = None if home is None else {**os.environ, "HOME": str(home)}
        done = subprocess.run([str(self.tool), str(self.vst3_dir / f"{module.name}.vst3"), *args], env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=300)
        if done.returncode != 0:
            raise RuntimeError(f"halvek-host {' '.join(args)} failed: {done.stderr.strip()}")
        return done.stdout


    def latency(self, module):
        for line in self.run(module, "--info").splitlines():
            if line.startswith("latency:"):
                return int(line.split()[1])
        raise RuntimeError(f"halvek-host --info shows no latency for {module.name}")

    def render(self, module, arguments, source, block):
        """The render with these settings arguments (--set ... or --preset NAME)."""
        key = (module.name, tuple(arguments), str(source))
        if key not in self.renders:
            out = self.work / f"host-{len(self.renders)}.wav"
            self.run(module, "--input", str(source), "--block", str(block), *arguments, "--output", str(out))
            self.renders[key] = wavio.read_wav(str(out))[1]
        return self.renders[key]

    def save_user_preset(self, module, name, home):
        """Keeps the module's first factory preset as a preset of the user's own in that HOME, in both formats'
        folders, as the plug-in's menu saves one."""
        self.run(module, "--preset", self.presets(module)[0], "--save-user-preset", name, home=home)

    def presets(self, module):
        """The factory presets' names, in the table's order."""
        return [line.split(" \u2014 ")[0] for line in self.run(module, "--list-presets").splitlines() if line.strip()]

    def preset_values(self, module, name):
        """Every parameter's plain value after --preset NAME, from the state halvek-host saves."""
        path = self.work / "preset-state.bin"
        self.run(module, "--preset", name, "--save-state", str(path))
        state = path.read_bytes()
        xml = state[state.index(b"<?xml"):].split(b"\0")[0]
        component = ET.fromstring(xml).findtext("IComponent")
        inner = juce_base64(component.strip())
        values = {}
        for element in ET.fromstring(inner[inner.index(b"<?xml"):].split(b"\0")[0]).iter("PARAM"):
            values[element.get("id")] = float(element.get("value"))
        return values


def juce_base64(text):
    """Decodes juce::MemoryBlock::toBase64Encoding: "size." then six bits a character, lowest first."""
    digits = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
    size, _, body = text.partition(".")
    bits = 0
    for i, c in enumerate(body):
        bits |= digits.index(c) << (6 * i)
    return bits.to_bytes((6 * len(body) + 7) // 8, "little")[:int(size)]


def make_programme(work, host):
    """The demo programme, as halvek-host writes it, after a short silence."""
    demo = harness.demo_programme(host.tool, work / "demo.wav", DEMO_SECONDS, RATE)
    silence = array("f", bytes(4 * LEAD_IN))
    programme = [silence + c for c in demo]
    path = work / "programme.wav"
    wavio.write_float_wav(str(path), programme, RATE)
    return path, programme


def check_scanner(env, vst3_dir, home, results):
    """Ardour's VST3 scanner on each bundle; its cache says what Ardour will list."""
    status, complaint, found = harness.scan_vst3(env, vst3_dir, home)
    results.check("ardour-vst3-scanner scans the six bundles", status == 0, f"exit {status}: {complaint[-300:]}")
    for module in plan.MODULES:
        info = found.get(module.name)
        ok = (info is not None and info.get("vendor") == "Halvek" and info.get("category") == "Fx"
              and info.get("n_inputs") == "2" and info.get("n_outputs") == "2")
        results.check(f"scanner finds {module.name}", ok,
                      "not in Ardour's cache" if info is None else
                      f"vendor {info.get('vendor')}, category {info.get('category')}, "
                      f"{info.get('n_inputs')} in / {info.get('n_outputs')} out, class {info.get('uid')}")
    stray = sorted(set(found) - {m.name for m in plan.MODULES})
    results.check("scanner finds nothing else in our folder", not stray, ", ".join(stray))
    return {name: info.get("uid") for name, info in found.items()}


def pick_presets(host):
    """Each module's factory presets from halvek-host, and the one the DAW tests load: the second
    in the table, and for the Tamsel Master the first from there with the limiter on."""
    listed, picks = {}, {}
    for module in plan.MODULES:
        names = listed[module.title] = host.presets(module)
        if len(names) < 2:
            raise RuntimeError(f"halvek-host lists {len(names)} presets for {module.name}")
        for name in names[1:]:
            values = host.preset_values(module, name)
            if "limiter_enabled" not in values or values["limiter_enabled"] >= 0.5:
                picks[module.title] = (name, values)
                break
        else:
            raise RuntimeError(f"no preset of {module.name} with the limiter on")
    return listed, picks


# A preset saved as the plug-in's menu saves it, in the user's folders of both formats.
USER_PRESET = ("Glisk", "Saved By The Menu")


def check_preset_listing(reports, listed, results):
    """Ardour's preset list for each plug-in holds the module's factory presets under their names, and the
    Glisk's the user's own in both formats. JUCE adds a "Default" preset of its own to every LV2 manifest; Ardour
    lists it too."""
    presets = [r[1:] for r in reports if r[0] == "PRESET"]
    extras = set()
    for module in plan.MODULES:
        want = sorted(listed[module.title] + ([USER_PRESET[1]] if module.title == USER_PRESET[0] else []))
        for fmt in plan.FORMATS:
            shown = [r for r in presets if r[0] == fmt and r[1] == module.name]
            labels = sorted(r[2] for r in shown)
            allowed = {"Default"} if fmt == "LV2" else set()
            extra = sorted(set(labels) - set(want))
            ok = sorted(l for l in labels if l in want) == want and set(extra) <= allowed
            extras.update(f"{fmt} {r[2]} ({r[3]}{', as a user preset' if r[4] == 'true' else ''})"
                          for r in shown if r[2] in extra)
            results.check(f"Ardour lists the {len(want)} presets of the {fmt} {module.name}", ok,
                          f"listed {labels}" + ("" if ok else f", halvek-host lists {want}"))
    if any(r[0] == "VST3" and r[4] == "true" for r in presets):
        print("NOTE  Ardour files the VST3 presets from ~/.vst3/presets as user presets", flush=True)
    if extras:
        print(f"NOTE  Ardour also lists: {'; '.join(sorted(extras))[:600]}", flush=True)


def check_preset_loads(reports, tracks, results):
    loaded = {r[1]: r[2:] for r in reports if r[0] == "LOADED"}
    for t in (t for t in tracks if t.preset):
        got = loaded.get(t.name)
        ok = got is not None and got[0] == "true" and got[1] == t.preset
        results.check(f"{t.name}: Ardour loads {t.preset} and shows it as the plug-in's preset", ok,
                      "not loaded" if got is None else f"load_preset {got[0]}, last preset {got[1]!r}")


def check_preset_values(reports, tracks, picks, results):
    """After the preset, each VST3 control and the plug-in itself hold the table's value, as
    halvek-host's state at that preset has it."""
    values = {(r[1], r[2]): (float(r[3]), r[4]) for r in reports if r[0] == "VALUE"}
    for t in (t for t in tracks if t.preset and t.format == "VST3"):
        table = picks[t.module.title][1]
        wrong = []
        for parameter in t.module.parameters:
            if parameter.id not in table:
                wrong.append(f"{parameter.id} not in halvek-host's state")
                continue
            want = t.host_value(parameter, table[parameter.id])
            got = values.get((t.name, t.control_name(parameter)))
            if got is None or abs(got[0] - want) > 1e-6 or abs(float(got[1]) - want) > 1e-6:
                wrong.append(f"{parameter.id} wants {want:.6g}, holds {got}")
        results.check(f"{t.name}: {t.preset} sets all {len(t.module.parameters)} parameters to the table's values",
                      not wrong, "; ".join(wrong))
    if any(t.preset and t.format == "LV2" for t in tracks):
        print("NOT CHECKED  LV2 values as Ardour's controls show them after a preset: "
              + LV2_READBACK.format("values after a preset"), flush=True)


def check_listing(reports, uids, results):
    """Ardour's own plug-in list, as a user picks from it: six VST3 and six LV2 plug-ins."""
    listed = [r[1:] for r in reports if r[0] == "PLUGININFO"]
    for module in plan.MODULES:
        vst3 = [r for r in listed if r[0] == "VST3" and r[1] == module.name]
        lv2 = [r for r in listed if r[0] == "LV2" and r[2] == module.lv2_uri]
        results.check(f"Ardour lists the VST3 {module.name}",
                      len(vst3) == 1 and vst3[0][3] == "Halvek" and vst3[0][2] == uids.get(module.name),
                      " / ".join(" ".join(r) for r in vst3) or "absent")
        results.check(f"Ardour lists the LV2 {module.lv2_uri}",
                      len(lv2) == 1 and lv2[0][1] == module.name and lv2[0][3] == "Halvek",
                      " / ".join(" ".join(r) for r in lv2) or "absent")


def session_config(work, tracks, uids):
    config = {
        "session_dir": str(work / "halvek"), "session_name": "halvek", "rate": RATE, "frames": FRAMES,
        "export_dir": str(work / "export"), "export_preset": harness.EXPORT_PRESET, "tracks": [],
    }
    for t in tracks:
        entry = {"name": t.name}
        if t.preset:
            entry["preset"] = t.preset
        if t.module is not None:
            entry["plugin"] = uids.get(t.module.name, "?") if t.format == "VST3" else t.module.lv2_uri
            entry["format"] = t.format
            entry["settings"] = [{"control": t.control_name(t.module.parameter(pid)),
                                  "value": t.host_value(t.module.parameter(pid), v)} for pid, v in t.values.items()]
            if t.automation:
                pid, points = t.automation
                parameter = t.module.parameter(pid)
                entry["lane"] = {"control": t.control_name(parameter),
                                 "points": [[f, t.host_value(parameter, v)] for f, v in points]}
        config["tracks"].append(entry)
    return harness.write_config(work / "session.lua", config)


def channels_of(export, track):
    return export[2 * track.export_index:2 * track.export_index + 2]


def lane_value(points, frame):
    for (f0, v0), (f1, v1) in zip(points, points[1:]):
        if f0 <= frame <= f1:
            return v0 if f1 == f0 else v0 + (v1 - v0) * (frame - f0) / (f1 - f0)
    return points[-1][1]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=str(HERE.parent.parent / "build"), help="the built tree (default: build/)")
    parser.add_argument("--keep", action="store_true", help="keep the throwaway HOME with sessions and logs")
    parser.add_argument("--attempts", type=int, default=6,
                        help="times to run an Ardour step that dies of a signal (default 6)")
    options = parser.parse_args()
    build = Path(options.build).resolve()
    started = time.monotonic()
    results = Results()
    ardour_runs = None

    home, env = harness.throwaway_home()
    work = home / "work"
    (work / "export").mkdir()
    print(f"throwaway HOME {home}", flush=True)

    try:
        bundles = harness.snapshot_bundles(build, home, results)
        tool = home / "halvek-host"
        shutil.copy2(build / "tools" / "halvek-host", tool)
        harness.write_export_preset(home)
        host = Host(tool, bundles["VST3"], work)
        programme_file, programme = make_programme(work, host)

        # Scan
        uids = check_scanner(env, bundles["VST3"], home, results)
        ardour = ardour_runs = harness.Ardour(env, work, results, options.attempts)
        listed, picks = pick_presets(host)
        host.save_user_preset(next(m for m in plan.MODULES if m.title == USER_PRESET[0]), USER_PRESET[1], home)
        tracks = plan.tracks(LANE_START, LANE_END, FRAMES,
                             [(m, fmt, picks[m.title][0]) for m in plan.MODULES for fmt in plan.FORMATS])
        config = session_config(work, tracks, uids)
        folder = work / "halvek"
        reports, created = ardour.run("create_session.lua", config, session=(folder, None))
        check_listing(reports, uids, results)
        check_preset_listing(reports, listed, results)
        block = next((int(r[1]) for r in reports if r[0] == "BLOCK"), 1024)
        if not created:
            raise RuntimeError("no session to play")

        harness.lay_programme(folder, [t.name for t in tracks], programme, FRAMES)
        wiring = session_file.master_inputs(str(folder / "halvek.ardour"))
        expected = [[f"{t.name}/audio_out {c}"] for t in tracks for c in (1, 2)]
        results.check("every track reaches the master bus on its own two channels", wiring == expected,
                      "" if wiring == expected else f"master inputs wired {wiring}")
        laid = work / "session-laid"
        shutil.copytree(folder, laid)

        # Play, automate, export, save
        played, saved = ardour.run("play_export.lua", config, session=(folder, laid))
        first = read_export(work, "first", tracks, results) if saved else None
        check_latency(played, tracks, host, results)
        check_defaults(played, tracks, results)
        check_settings(played, tracks, results)
        check_preset_loads(played, tracks, results)
        check_preset_values(played, tracks, picks, results)
        if first:
            check_exports(first, tracks, programme, programme_file, host, block, results)
            check_lanes(first, tracks, programme_file, host, block, results)
        check_polls(played, tracks, results)
        if not saved:
            raise RuntimeError("no saved session to reopen")
        kept = work / "session-saved"
        shutil.copytree(folder, kept)

        # Reopen in a new process, export again
        reopened, ok = ardour.run("reopen.lua", config, session=(folder, kept))
        check_reopened(played, reopened, tracks, results)
        print("NOT CHECKED  LV2 values as Ardour's controls show them after reopening: "
              + LV2_READBACK.format("values after reopening"), flush=True)
        second = read_export(work, "second", tracks, results) if ok else None
        if first and second:
            for t in tracks:
                a, b = channels_of(first, t), channels_of(second, t)
                same = [c.tobytes() for c in a] == [c.tobytes() for c in b]
                diff = 0.0 if same else largest_difference(a, b)[0]
                results.figures[(t.name, "reopened")] = db(diff)
                results.check(f"reopened: {t.name} exports bit for bit as before", same, "" if same else db(diff))

        # Ardour takes each plug-in out of the signal
        for how, label in (("bypassed", "bypassed by Ardour"), ("deactivated", "deactivated in Ardour")):
            _, ok = ardour.run("bypass.lua", config, how, session=(folder, kept))
            export = read_export(work, how, tracks, results) if ok else None
            if export:
                check_bypass(export, tracks, programme, label, results)
    except Exception as error:  # anything unforeseen is a failure, reported, never a pass
        results.check("the DAW tests run to the end", False, f"{type(error).__name__}: {error}")

    print_table(results.figures)
    if ardour_runs is not None and ardour_runs.crashes:
        print(f"\nNOTE  Ardour died {len(ardour_runs.crashes)} times: {'; '.join(ardour_runs.crashes)}")
    print(f"\nrun time {time.monotonic() - started:.0f} s")
    if options.keep:
        print(f"HOME kept in {home}")
    elif results.failed:
        for copies in (home / ".vst3", home / ".lv2"):  # the build has them
            shutil.rmtree(copies, ignore_errors=True)
        print(f"sessions, exports and logs kept in {work}")
    else:
        shutil.rmtree(home, ignore_errors=True)
    print(f"daw: {results.passed} passed, {len(results.failed)} failed")
    return 1 if results.failed else 0


def print_table(figures):
    """Largest difference of each track's export from what it should be, one row a track."""
    if not figures:
        return
    columns = []
    for _, column in figures:
        if column not in columns:
            columns.append(column)
    rows = []
    for name, _ in figures:
        if name not in rows:
            rows.append(name)
    print("\nlargest difference per track (identical = bit for bit):")
    print(f"{'track':<26}" + "".join(f"{c:>24}" for c in columns))
    for name in rows:
        print(f"{name:<26}" + "".join(f"{figures.get((name, c), '-'):>24}" for c in columns))


def read_export(work, name, tracks, results):
    path = work / "export" / f"{name}.wav"
    if not path.exists():
        results.check(f"Ardour writes the {name} export", False, f"no {path}")
        return None
    rate, channels = wavio.read_wav(str(path))
    ok = rate == RATE and len(channels) == 2 * len(tracks) and all(len(c) == FRAMES for c in channels)
    results.check(f"Ardour writes the {name} export", ok,
                  f"{len(channels)} channels of {len(channels[0])} frames at {rate} Hz" if not ok else "")
    return channels if ok else None


def check_latency(reports, tracks, host, results):
    latencies = {r[1]: int(r[2]) for r in reports if r[0] == "LATENCY"}
    for r in reports:
        if r[0] == "NUDGE":
            print(f"NOTE  Ardour took {r[1]}'s latency only once the plug-in was switched off and on again")
    for module in plan.MODULES:
        own = host.latency(module)
        seen = sorted({latencies.get(t.name) for t in tracks if t.module is module})
        results.check(f"Ardour sees the {module.title}'s latency", seen == [own],
                      f"{own} samples in halvek-host, {seen} in Ardour")


LV2_READBACK = ("Ardour without its GUI (7.3 and 8.12 alike) never takes an LV2 parameter's value (patch:writable) "
                "from a plug-in and shows 0 until it sets one itself, as 7.3 does for LV2's own example eg-params too; "
                "so the LV2 plug-ins' {} are checked through their audio instead.")


def check_defaults(reports, tracks, results):
    """A VST3 plug-in just inserted shows its own defaults in Ardour's controls."""
    fresh = {(r[1], r[2]): (float(r[3]), r[4]) for r in reports if r[0] == "FRESH"}
    for t in tracks:
        if t.module is None or t.format != "VST3" or not t.name.endswith(" 1"):
            continue
        wrong = []
        for parameter in t.module.parameters:
            want = t.host_value(parameter, parameter.default)
            got = fresh.get((t.name, t.control_name(parameter)))
            if got is None or abs(got[0] - want) > 1e-6 or abs(float(got[1]) - want) > 1e-6:
                wrong.append(f"{parameter.id} shows {got}, default {want:.6g}")
        results.check(f"{t.name}: a new instance shows its defaults in Ardour", not wrong, "; ".join(wrong))
    print("NOT CHECKED  LV2 defaults as Ardour's controls show them: " + LV2_READBACK.format("defaults"), flush=True)


def check_settings(reports, tracks, results):
    """Each value set through Ardour's control is what the control and, for VST3, the plug-in hold."""
    values = {(r[1], r[2]): (float(r[3]), r[4]) for r in reports if r[0] == "VALUE"}
    for t in tracks:
        if t.module is None or t.preset:
            continue
        wrong = []
        for pid, v in t.values.items():
            parameter = t.module.parameter(pid)
            want = t.host_value(parameter, v)
            got = values.get((t.name, t.control_name(parameter)))
            if got is None or abs(got[0] - want) > 1e-6 or (got[1] != "-" and abs(float(got[1]) - want) > 1e-6):
                wrong.append(f"{pid} wants {want:.6g}, holds {got}")
        results.check(f"{t.name}: settings reach the plug-in", not wrong, "; ".join(wrong))


def check_exports(export, tracks, programme, programme_file, host, block, results):
    """The track without a plug-in is the programme itself; every other is halvek-host's render of
    the programme with the same settings (the VST3 render, for the LV2 too)."""
    reference = next(t for t in tracks if t.module is None)
    diff = largest_difference(programme, channels_of(export, reference))[0]
    results.check("Reference track exports the programme unchanged", diff == 0, db(diff))
    print("\n      largest difference, Ardour's export against halvek-host's render of the same input:")
    for t in tracks:
        if t.module is None or t.automation:
            continue
        render = host.render(t.module, t.host_arguments(), programme_file, block)
        diff, at = largest_difference(render, channels_of(export, t))
        ok = diff == 0 or 20 * math.log10(diff) < LIMIT_DB
        results.figures[(t.name, "vs halvek-host")] = db(diff)
        results.check(f"{t.name} in Ardour matches halvek-host", ok,
                      db(diff) + ("" if diff == 0 else f" at frame {at}"))


def check_lanes(export, tracks, programme_file, host, block, results):
    """The lane holds 0, ramps to 1, holds 1: the export must be the static render at 0 until the
    lane moves, differ while it moves, and be the static render at 1 once the plug-in's 25 ms
    glide after the lane's end is over."""
    glide = int(0.025 * RATE) + block
    for t in (t for t in tracks if t.automation):
        base = [s for s in t.host_settings() if not s.startswith(t.automation[0] + "=")]
        at0 = host.render(t.module, sets(base + [f"{t.automation[0]}=0"]), programme_file, block)
        at1 = host.render(t.module, sets(base + [f"{t.automation[0]}=1"]), programme_file, block)
        ours = channels_of(export, t)
        start = first_difference(at0, ours)
        # A VST3 plug-in from JUCE takes a block's last automated value from the block's start, and
        # Ardour sends an LV2 parameter with the next block: the change may show a block either side
        # of the lane's start, and the oversampler rings a few samples ahead of it.
        ok = start is not None and LANE_START - block - 16 <= start <= LANE_START + block
        results.check(f"{t.name}: the export leaves the static render at 0 where the lane starts to move", ok,
                      f"first differing frame {start}, lane moves at {LANE_START}")
        moving, _ = largest_difference(at0, ours, LANE_START + block, LANE_END)
        apart, _ = largest_difference(at1, ours, LANE_START + block, LANE_END - glide)
        results.check(f"{t.name}: while the lane moves the export is neither static render",
                      moving > 1e-3 and apart > 1e-3, f"{db(moving)} from the render at 0, {db(apart)} from 1")
        end = last_difference(at1, ours)
        settled, _ = largest_difference(at1, ours, LANE_END + glide)
        ok = end is not None and end <= LANE_END + glide and settled == 0
        results.check(f"{t.name}: after the lane stops the export is the static render at 1", ok,
                      f"last differing frame {end}, lane stops at {LANE_END}; after that {db(settled)}")


def sets(settings):
    return [a for s in settings for a in ("--set", s)]


def check_polls(reports, tracks, results):
    """While the transport rolls, the automated control and the plug-in follow the lane."""
    for t in (t for t in tracks if t.automation):
        points = t.automation[1]
        polls = [(int(r[2]), int(r[3]), float(r[4]), r[5]) for r in reports if r[0] == "POLL" and r[1] == t.name]
        moving = [p for p in polls if LANE_START < p[0] and p[1] < LANE_END]
        bad = []
        for before, after, value, own in polls:
            low, high = sorted((lane_value(points, before - 2048), lane_value(points, after + 2048)))
            if not low - 1e-6 <= value <= high + 1e-6:
                bad.append(f"{value:.4f} between frames {before} and {after}")
            if own != "-" and not low - 1e-6 <= float(own) <= high + 1e-6:
                bad.append(f"plug-in at {float(own):.4f} between frames {before} and {after}")
        results.check(f"{t.name}: control follows the lane in playback", len(moving) >= 10 and not bad,
                      f"{len(polls)} readings, {len(moving)} on the ramp" + (f"; off the lane: {bad[:3]}" if bad else ""))


def check_reopened(played, reopened, tracks, results):
    """After reopening, every control is there; a VST3 plug-in and Ardour hold the values they held
    when saved, and the lane is still played. LV2 values show in the reopened export."""
    before = {(r[1], r[2]): r[3:] for r in played if r[0] == "VALUE"}
    after = {(r[1], r[2]): r[3:] for r in reopened if r[0] == "REOPENED"}
    for t in tracks:
        if t.module is None:
            continue
        names = [t.control_name(p) for p in t.module.parameters]
        lane = t.control_name(t.module.parameter(t.automation[0])) if t.automation else None
        wrong = []
        for name in names:
            b, a = before.get((t.name, name)), after.get((t.name, name))
            if a is None or b is None:
                wrong.append(f"{name} missing")
            elif name == lane:
                if a[2] != "4":  # ARDOUR.AutoState.Play
                    wrong.append(f"{name}: automation state {a[2]}, not Play")
            elif t.format != "VST3":
                continue
            elif abs(float(a[1]) - float(b[1])) > 1e-6:
                wrong.append(f"{name}: the plug-in held {b[1]}, now {a[1]}")
            elif abs(float(a[0]) - float(b[0])) > 1e-6:
                wrong.append(f"{name}: Ardour held {b[0]}, now {a[0]}")
        what = "values" if t.format == "VST3" else "controls"
        results.check(f"reopened: {t.name} has all {len(names)} parameter {what} back", not wrong, "; ".join(wrong))


def check_bypass(export, tracks, programme, how, results):
    for t in tracks:
        if t.module is None:
            continue
        ours = channels_of(export, t)
        diff, at = largest_difference(programme, ours)
        detail = db(diff)
        if diff:
            lag = best_lag(programme, ours)
            detail += f" at frame {at}; " + (f"the output is {abs(lag)} samples {'early' if lag < 0 else 'late'}"
                                             if lag else "not a shift of the programme")
        results.figures[(t.name, how)] = (db(diff) if not diff or not lag
                                          else f"{abs(lag)} samples {'early' if lag < 0 else 'late'}")
        results.check(f"{t.name} {how} passes the programme unchanged", diff == 0, detail)


if __name__ == "__main__":
    sys.exit(main())
