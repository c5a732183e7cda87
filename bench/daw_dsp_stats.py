#!/usr/bin/env python3
"""Ardour's own DSP statistics for the Glisk and the Tamsel Master, VST3 and LV2, beside two
limiters from Debian in the same session: LSP's Limiter (lsp-plugins-lv2) and x42's Digital Peak
Limiter (x42-plugins). Each plays the demo programme in real time on its own track, driven about
as hard as the Tamsel Master's first test setting; Ardour times every process cycle of every
plug-in (PluginInsert::get_stats). Measured, not asserted: it prints a table and fails only if it
cannot measure.

    bench/daw_dsp_stats.py [--build build] [--passes 2] [--rotations 6]
"""

import argparse
import os
import shutil
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "daw"))
sys.dont_write_bytecode = True

import harness  # noqa: E402
import plan  # noqa: E402
from harness import RATE  # noqa: E402

SECONDS = 6.0
PEERS = (
    # name, URI, settings: +6 dB in, -3 dB threshold, as the Tamsel Master's setting
    ("LSP Limiter Stereo", "http://lsp-plug.in/plugins/lv2/limiter_stereo",
     {"Input gain": 10 ** (6 / 20), "Threshold": 10 ** (-3 / 20)}),
    ("x42 Digital Peak Limiter", "http://gareus.org/oss/lv2/dpl#stereo",
     {"Input Gain": 6.0, "Threshold": -3.0, "Release Time": 0.08}),
)


class Stop:
    def check(self, name, ok, detail=""):
        if not ok:
            raise SystemExit(f"cannot measure: {name}: {detail}")
        return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--passes", type=int, default=2, help="times the programme plays in each order (default 2)")
    parser.add_argument("--rotations", type=int, default=6,
                        help="track orders, each plug-in one place further on (default 6: every place once)")
    options = parser.parse_args()

    home, env = harness.throwaway_home(lv2_path=["/usr/lib/lv2"])
    work = home / "work"
    try:
        bundles = harness.snapshot_bundles(Path(options.build).resolve(), home, Stop())
        status, complaint, found = harness.scan_vst3(env, bundles["VST3"], home)
        Stop().check("Ardour's VST3 scanner", status == 0, complaint)

        tracks = []
        for module in (plan.GLISK, plan.MASTER):
            values = module.settings[0]
            for fmt in plan.FORMATS:
                t = plan.Track(f"{module.title} {fmt}", len(tracks), module, fmt, dict(values))
                tracks.append({
                    "name": t.name, "format": fmt, "label": (module.name, fmt),
                    "plugin": found[module.name]["uid"] if fmt == "VST3" else module.lv2_uri,
                    "settings": [{"control": t.control_name(module.parameter(p)),
                                  "value": t.host_value(module.parameter(p), v)} for p, v in values.items()]})
        for name, uri, settings in PEERS:
            tracks.append({"name": name, "format": "LV2", "label": (name, "LV2"), "plugin": uri,
                           "settings": [{"control": c, "value": float(v)} for c, v in settings.items()]})

        # Ardour runs the tracks of a cycle one after another, and the first of them pays for a core that
        # has idled since the last cycle (about 15 us here, a third of a limiter). Each order of a
        # rotation puts every plug-in once in every place; the table averages over them.
        frames = int(SECONDS * RATE)
        programme = harness.demo_programme(Path(options.build).resolve() / "tools" / "halvek-host",
                                           work / "demo.wav", SECONDS, RATE)
        ardour = harness.Ardour(env, work, Stop(), attempts=3)
        player = harness.Ardour(env, work, Stop(), attempts=3, realtime=True)
        runs = []
        for turn in range(options.rotations):
            order = tracks[turn:] + tracks[:turn]
            session = work / f"bench-{turn}"
            config = harness.write_config(work / f"bench-{turn}.lua", {
                "session_dir": str(session), "session_name": session.name, "rate": RATE, "frames": frames,
                "passes": options.passes, "common": str(harness.HERE / "lua" / "common.lua"),
                "tracks": [{k: v for k, v in t.items() if k != "label"} for t in order]})
            _, ok = ardour.run("create_session.lua", config, session=(session, None))
            Stop().check("session", ok)
            harness.lay_programme(session, [t["name"] for t in order], programme, frames)
            reports, ok = player.run(str(ROOT / "bench" / "daw" / "dsp_stats.lua"), config,
                                     timeout=60 + 2 * options.passes * SECONDS)
            Stop().check("playback", ok)
            runs.append(reports)
    finally:
        shutil.rmtree(home, ignore_errors=True)

    block, rate = next((int(r[1]), int(r[2])) for r in runs[0] if r[0] == "CYCLE")
    cycle_us = 1e6 * block / rate
    stats = {}
    for reports in runs:
        for r in reports:
            if r[0] == "STATS":
                stats.setdefault(r[1], []).append([float(v) for v in r[2:]])
    print(f"\nArdour {block}-sample cycles at {rate} Hz ({cycle_us:.0f} us), {options.passes} x {SECONDS:.0f} s of the "
          f"demo programme in real time in each of {len(runs)} track orders; load average {os.getloadavg()[0]:.2f} "
          f"on {os.cpu_count()} cores\n")
    # A machine shared with others stalls now and then for milliseconds, whichever plug-in is running:
    # the median of the orders' maxima shows a plug-in's own longest cycle past such stalls.
    print(f"{'plug-in':<30} {'format':<6} {'avg us/cycle':>12} {'max us/cycle':>12} {'max, median':>12} {'min':>6} "
          f"{'dev':>8} {'avg % of cycle':>15} {'avg by place':>14}")
    for t in tracks:
        measured = stats[t["name"]]
        averages = [m[2] for m in measured]
        avg = sum(averages) / len(averages)
        # The deviation of all cycles together: each order's spread and how far its mean lies from the whole.
        dev = (sum(m[3] ** 2 + (m[2] - avg) ** 2 for m in measured) / len(measured)) ** 0.5
        name, fmt = t["label"]
        maxima = sorted(m[1] for m in measured)
        print(f"{name:<30} {fmt:<6} {avg:>12.1f} {int(maxima[-1]):>12d} {int(maxima[len(maxima) // 2]):>12d} "
              f"{int(min(m[0] for m in measured)):>6d} {dev:>8.1f} {100 * avg / cycle_us:>14.2f}%"
              f" {min(averages):>6.0f}-{max(averages):<7.0f}")
    # Stalls of the same few lengths on every plug-in, the peers included, are the machine's, not a plug-in's.
    print(f"\n{'plug-in':<30} {'format':<6} longest cycle in each order, ms")
    for t in tracks:
        name, fmt = t["label"]
        print(f"{name:<30} {fmt:<6} " + " ".join(f"{m[1] / 1000:5.1f}" for m in stats[t["name"]]))
    crashes = ardour.crashes + player.crashes
    if crashes:
        print(f"\nNOTE  Ardour died {len(crashes)} times: {'; '.join(crashes)}")


if __name__ == "__main__":
    started = time.monotonic()
    main()
    print(f"\nrun time {time.monotonic() - started:.0f} s")
