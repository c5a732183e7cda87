#!/usr/bin/python3
"""Writes the manual's factory-preset list as a Markdown fragment, read off each plug-in by the host tool.

usage: preset_list.py --host HALVEK_HOST --out presets.md "PLUG-IN NAME=BUNDLE"...

The host prints one preset per line as 'NAME — DESCRIPTION' (an em dash between spaces).
"""

import argparse
import html
import pathlib
import re
import subprocess
import sys

SEPARATOR = " \u2014 "
# What Markdown (tables included) would otherwise read as markup.
MARKUP = re.compile(r"([\\`*_{}\[\]()#+\-.!|])")
OPTION_LINE = re.compile(r"^\s+--list-presets\b", re.MULTILINE)


class HostPredatesPresets(Exception):
    pass


def escaped(text: str) -> str:
    return MARKUP.sub(r"\\\1", html.escape(text, quote=False))


def parse(listing: str, plugin: str):
    presets = []
    for number, line in enumerate(listing.splitlines(), start=1):
        if not line.strip():
            continue
        name, separator, description = line.partition(SEPARATOR)
        if not separator or not name.strip():
            sys.exit(f"{plugin}: preset line {number} is not 'NAME \u2014 DESCRIPTION': {line!r}")
        presets.append((name.strip(), description.strip()))
    return presets


def presets_of(host: str, bundle: str, plugin: str):
    run = subprocess.run([host, bundle, "--list-presets"], capture_output=True, text=True, encoding="utf-8")
    if run.returncode != 0:
        # A host without the option says so only through its usage text.
        if not OPTION_LINE.search(run.stdout + run.stderr):
            raise HostPredatesPresets()
        sys.exit(f"{plugin}: '{host} --list-presets' failed with status {run.returncode}: {run.stderr.strip()}")
    return parse(run.stdout, plugin)


def section(plugin: str, presets) -> str:
    lines = [f"### {escaped(plugin)}", ""]
    if not presets:
        return "\n".join(lines + ["No factory presets.", ""])
    lines += ["| Preset | What it does |", "|---|---|"]
    lines += [f"| **{escaped(name)}** | {escaped(description)} |" for name, description in presets]
    return "\n".join(lines + [""])


def fragment(host: str, plugins) -> str:
    try:
        sections = [section(plugin, presets_of(host, bundle, plugin)) for plugin, bundle in plugins]
    except HostPredatesPresets:
        return "This build of the plug-ins carries no factory presets.\n"
    return "\n".join(sections)


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("plugins", nargs="+", help="PLUG-IN NAME=BUNDLE")
    args = parser.parse_args()

    plugins = [entry.split("=", 1) for entry in args.plugins]
    if any(len(entry) != 2 for entry in plugins):
        sys.exit("each plug-in is given as NAME=BUNDLE")
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(fragment(args.host, plugins), encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
