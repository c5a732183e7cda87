#!/usr/bin/env python3
"""Ardour's own DSP statistics for the Glisk and the Tamsel Master, VST3 and LV2, beside two
limiters from Debian in the same session: LSP's Limiter (lsp-plugins-lv2) and x42's Digital Peak
Limiter (x42-plugins). Each plays the demo programme in real time on its own track, driven about
as hard as the Tamsel Master's first test setting; Ardour times every process cycle of every
plug-in (PluginInsert::get_stats). Measured, not asserted: it prints a table and fails only if it
cannot measure.

    bench/daw_dsp_stats.py [--build build] [--passes 3]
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
    parser.add_argument("--passes", type=int, default=3, help="times the programme plays (default 3)")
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

        frames = int(SECONDS * RATE)
        config = harness.write_config(work / "bench.lua", {
            "session_dir": str(work / "bench"), "session_name": "bench", "rate": RATE, "frames": frames,
            "passes": options.passes, "common": str(harness.HERE / "lua" / "common.lua"), "tracks": [{k: v for k, v in t.items() if k != "label"} for t in tracks]})
        ardour = harness.Ardour(env, work, Stop(), attempts=3)
        _, ok = ardour.run("create_session.lua", config)
        Stop().check("session", ok)
        harness.lay_programme(work / "bench", [t["name"] for t in tracks],
                              harness.demo_programme(Path(options.build).resolve() / "tools" / "halvek-host",
                                                     work / "demo.wav", SECONDS, RATE), frames)
        reports, ok = ardour.run(str(ROOT / "bench" / "daw" / "dsp_stats.lua"), config,
                                 timeout=60 + 2 * options.passes * SECONDS)
        Stop().check("playback", ok)
    finally:
        shutil.rmtree(home, ignore_errors=True)

    block, rate = next((int(r[1]), int(r[2])) for r in reports if r[0] == "CYCLE")
    cycle_us = 1e6 * block / rate
    stats = {r[1]: r[2:] for r in reports if r[0] == "STATS"}
    print(f"\nArdour {block}-sample cycles at {rate} Hz ({cycle_us:.0f} us), {options.passes} x {SECONDS:.0f} s of the "
          f"demo programme in real time; load average {os.getloadavg()[0]:.2f} on {os.cpu_count()} cores\n")
    print(f"{'plug-in':<30} {'format':<6} {'avg us/cycle':>12} {'max us/cycle':>12} {'min':>6} {'dev':>8} {'avg % of cycle':>15}")
    for t in tracks:
        low, high, avg, dev = stats[t["name"]]
        name, fmt = t["label"]
        print(f"{name:<30} {fmt:<6} {float(avg):>12.1f} {int(high):>12d} {int(low):>6d} {float(dev):>8.1f} "
              f"{100 * float(avg) / cycle_us:>14.2f}%")
    if ardour.crashes:
        print(f"\nNOTE  Ardour died {len(ardour.crashes)} times: {'; '.join(ardour.crashes)}")


if __name__ == "__main__":
    started = time.monotonic()
    main()
    print(f"\nrun time {time.monotonic() - started:.0f} s")
