#!/usr/bin/python3
"""Writes the manual's latency table as a Markdown fragment, from what each plug-in reports to the host tool.

usage: latency_table.py --host HALVEK_HOST --out latency.md "PLUG-IN NAME=BUNDLE"...
"""

import argparse
import pathlib
import re
import subprocess
import sys

RATES = (44100, 48000, 96000, 192000)
LATENCY = re.compile(r"^latency:\s+(\d+) samples?$", re.MULTILINE)


def latency(host: str, bundle: str, rate: int) -> int:
    run = subprocess.run([host, bundle, "--info", "--rate", str(rate)], capture_output=True, text=True)
    found = LATENCY.search(run.stdout)
    if run.returncode != 0 or not found:
        sys.exit(f"{bundle}: no latency in '--info --rate {rate}' (status {run.returncode}): {run.stderr.strip()}")
    return int(found.group(1))


def cell(samples: int, rate: int) -> str:
    return f"{samples} ({samples * 1000 / rate:.3f} ms)"


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("plugins", nargs="+", help="PLUG-IN NAME=BUNDLE")
    args = parser.parse_args()

    header = "| Plug-in | " + " | ".join(f"{rate / 1000:g} kHz" for rate in RATES) + " |"
    lines = [header, "|---" * (len(RATES) + 1) + "|"]
    for entry in args.plugins:
        name, _, bundle = entry.partition("=")
        cells = [cell(latency(args.host, bundle, rate), rate) for rate in RATES]
        lines.append(f"| {name} | " + " | ".join(cells) + " |")
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text("\n".join(lines) + "\n", encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
