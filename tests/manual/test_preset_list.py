#!/usr/bin/python3
"""The manual's preset list, made from a stand-in for the host tool that prints what it is told to."""

import os
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

import markdown

SCRIPT = pathlib.Path(os.environ["HALVEK_MANUAL_SOURCE"]) / "preset_list.py"
USAGE_WITH_PRESETS = "usage: halvek-host PLUGIN.vst3 [options]\n  --list-presets  print the factory presets\n"
USAGE_WITHOUT = "--list-presets needs a value\nusage: halvek-host PLUGIN.vst3 [options]\n  --info  print identity\n"


class PresetList(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="halvek-preset-list-")
        self.addCleanup(folder.cleanup)
        self.folder = pathlib.Path(folder.name)

    def host(self, listings: dict, status=0, stderr="") -> pathlib.Path:
        """A host that prints the listing of the bundle it is given, and checks it was asked for presets."""
        stub = self.folder / "stub-host"
        stub.write_text(textwrap.dedent(f"""\
            #!{sys.executable}
            import sys
            listings = {listings!r}
            assert sys.argv[2:] == ["--list-presets"], sys.argv
            sys.stdout.write(listings.get(sys.argv[1], ""))
            sys.stderr.write({stderr!r})
            sys.exit({status})
            """), encoding="utf-8")
        stub.chmod(0o755)
        return stub

    def run_list(self, host, *plugins):
        out = self.folder / "presets.md"
        run = subprocess.run([sys.executable, str(SCRIPT), "--host", str(host), "--out", str(out), *plugins],
                             capture_output=True, text=True)
        return run, (out.read_text(encoding="utf-8") if out.exists() else None)

    def test_each_plugin_gets_its_presets_in_the_hosts_order(self):
        host = self.host({
            "glisk.vst3": "Gentle Air \u2014 a light lift of the top octave\nSparkle \u2014 strong highs\n",
            "master.vst3": "Loud \u2014 more level\n",
        })
        run, text = self.run_list(host, "Halvek Vantry Glisk=glisk.vst3", "Halvek Vantry Tamsel Master=master.vst3")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(text.splitlines(), [
            "### Halvek Vantry Glisk", "",
            "| Preset | What it does |", "|---|---|",
            "| **Gentle Air** | a light lift of the top octave |",
            "| **Sparkle** | strong highs |", "",
            "### Halvek Vantry Tamsel Master", "",
            "| Preset | What it does |", "|---|---|",
            "| **Loud** | more level |",
        ])

    def test_only_the_first_dash_separates_and_markup_stays_text(self):
        host = self.host({"a.vst3": "Hot | *Cold* <b> \u2014 lifts 3-5 kHz \u2014 gently & [cleanly]\n"})
        run, text = self.run_list(host, "A=a.vst3")
        self.assertEqual(run.returncode, 0, run.stderr)
        page = markdown.markdown(text, extensions=["tables"])
        self.assertIn("<td><strong>Hot | *Cold* &lt;b&gt;</strong></td>", page)
        self.assertIn("<td>lifts 3-5 kHz \u2014 gently &amp; [cleanly]</td>", page)

    def test_a_plugin_without_presets_says_so(self):
        run, text = self.run_list(self.host({}), "A=a.vst3")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("### A\n\nNo factory presets.", text)

    def test_a_line_in_another_format_fails_the_build(self):
        run, text = self.run_list(self.host({"a.vst3": "Good \u2014 fine\nBad - a hyphen, not the dash\n"}), "A=a.vst3")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("line 2", run.stderr)
        self.assertIsNone(text)

    def test_a_host_that_has_the_option_but_fails_fails_the_build(self):
        run, text = self.run_list(self.host({}, status=1, stderr=USAGE_WITH_PRESETS), "A=a.vst3")
        self.assertNotEqual(run.returncode, 0)
        self.assertIsNone(text)

    def test_a_host_from_before_presets_gives_a_note_instead_of_a_list(self):
        run, text = self.run_list(self.host({}, status=2, stderr=USAGE_WITHOUT), "A=a.vst3", "B=b.vst3")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(text, "This build of the plug-ins carries no factory presets.\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
