#!/usr/bin/env python3
"""Runs every CLAP plug-in inside Qtractor 0.9, headless, under a throwaway HOME: Qtractor's own scanner lists
each module under our name with its ports, parameter count and editor, and a saved session with the module on an
audio track opens in Qtractor (JACK's dummy backend, a virtual display) and shows the plug-in's editor when the
plug-in is double-clicked in the mixer, as a user opens it. Each editor is photographed into <build>/qtractor and
must show the panel halvek-host photographs of the module's VST3. Exits 1 on any failure.

Needs Qtractor, jackd, xdotool, xwd and xwininfo, an X display (scripts/test-qtractor.sh gives it one), a built
tree with halvek-host and the VST3 and CLAP modules, and
    tests/qtractor/qtractor_tests.py --build build
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "daw"))
sys.dont_write_bytecode = True  # nothing left behind in the source tree

import harness  # noqa: E402
import pictures  # noqa: E402
import plan  # noqa: E402
import qtractor_session  # noqa: E402
import xwindows  # noqa: E402
from daw_tests import Results  # noqa: E402

SCANNER = Path("/usr/lib/x86_64-linux-gnu/qtractor/qtractor_plugin_scan")
# Where a track's plug-in list starts in the mixer Qtractor opens for a session of one audio track: right of the
# two input strips, below the track's name.
PLUGIN_IN_MIXER = (205, 46)
SECONDS_TO_OPEN = 60
# A panel may differ from its reference by a few pixels of a meter's or clock's flicker, no more.
MOST_DIFFERING_PIXELS = 0.001


def scan(plugins):
    """Runs the scanner as Qtractor does: no arguments, one `CLAP:<file>` line a plug-in file on its standard
    input, one `CLAP|name|audio in:out|midi in:out|params in:out|flags|file|index|id` line a plug-in class back."""
    request = "".join(f"CLAP:{p}\n" for p in plugins)
    done = subprocess.run([str(SCANNER)], input=request, capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def check_scan(plugins, results):
    status, output, errors = scan(path for _, path in plugins)
    print("      the scanner said:\n" + "".join(f"        {line}\n" for line in output.splitlines()), flush=True)
    results.check("Qtractor's scanner runs through every plug-in file", status == 0,
                  f"exit status {status}; {errors.strip()[-300:]}")
    listed = {}
    for line in output.splitlines():
        fields = line.split("|")
        if fields[0] == "CLAP" and len(fields) >= 9:
            listed.setdefault(fields[6], []).append(fields)
    for module, path in plugins:
        found = listed.get(str(path), [])
        if not results.check(f"the scanner lists one plug-in in {path.name}", len(found) == 1,
                             f"{len(found)} listed"):
            continue
        _, name, audio, midi, controls, flags, _, index, _ = found[0][:9]
        flags = set(flags.split(","))
        # Our parameters, then the host bypass CLAP lists last; none is read-only.
        controls_expected = f"{len(module.parameters) + 1}:0"
        results.check(f"{module.name}: the scanner's name, ports, parameters and features",
                      (name, audio, midi, controls, index) == (module.name, "2:2", "0:0", controls_expected, "0")
                      and {"GUI", "EXT", "RT"} <= flags,
                      f"name {name!r}, audio {audio}, MIDI {midi}, parameters {controls} (want {controls_expected}), "
                      f"index {index}, flags {sorted(flags)} (want GUI for the editor, EXT for the state, RT)")


class Jack:
    """A JACK server of our own on the dummy backend, named so that no other server is touched."""

    def __init__(self, log):
        self.name = f"halvek-qtractor-{os.getpid()}"
        self.process = subprocess.Popen(["jackd", "--name", self.name, "-d", "dummy", "-r", str(qtractor_session.RATE),
                                         "-p", "1024"], env=dict(os.environ, JACK_NO_AUDIO_RESERVATION="1"),
                                        stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        for _ in range(50):
            if subprocess.run(["jack_lsp"], env=dict(os.environ, JACK_DEFAULT_SERVER=self.name),
                              capture_output=True).returncode == 0:
                return
            time.sleep(0.2)
        self.stop()
        raise RuntimeError(f"jackd did not start; see {log.name}")

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Qtractor:
    """Qtractor with one session, until closed. Without an ALSA sequencer (no sound card, as here) Qtractor reports
    that its engine could not start and starts it once the report is dismissed; its warnings are dismissed alike."""

    def __init__(self, session, env, log):
        self.env, self.session = env, session
        self.dismissed = []
        self.process = subprocess.Popen(["qtractor", str(session)], env=env, stdin=subprocess.DEVNULL,
                                        stdout=log, stderr=subprocess.STDOUT, start_new_session=True)

    def wait_for_window(self, wanted, seconds):
        """The first top-level window for which `wanted(window)` holds, dismissing Qtractor's reports meanwhile."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and self.process.poll() is None:
            windows = xwindows.top_level_windows(self.env)
            for window in windows:
                if window.name.startswith(("Error", "Warning")):
                    self.dismissed.append(window.name)
                    xwindows.press_return(self.env, window)
            found = [w for w in windows if wanted(w)]
            if found:
                return found[0]
            time.sleep(0.5)
        return None

    def close(self):
        """Closes as a desktop session does (an unchanged session closes without asking); how it ended."""
        self.process.send_signal(signal.SIGTERM)
        try:
            status = self.process.wait(timeout=15)
            return "exited with 0" if status == 0 else (
                f"died of {signal.Signals(-status).name}" if status < 0 else f"exited with {status}")
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return "was still running 15 s after SIGTERM, killed"


def drawn(picture):
    """Whether a window shows a picture rather than a cleared background: many colours, none covering nearly all."""
    return picture.width >= 100 and picture.height >= 100 and picture.distinct_colours() >= 64 \
        and picture.share_of_commonest_colour() < 0.9


def open_editor(qtractor, mixer, name):
    """Double-clicks the track's plug-in in the mixer until a window named for the plug-in opens: the mixer lays
    out its strips again once the engine has started, and a click before that lands on nothing."""
    xwindows.raise_to_top(qtractor.env, mixer)
    for _ in range(4):
        xwindows.double_click(qtractor.env, mixer.x + PLUGIN_IN_MIXER[0], mixer.y + PLUGIN_IN_MIXER[1])
        editor = qtractor.wait_for_window(lambda w: w.name.startswith(name), 8)
        if editor:
            return editor
    return None


def reference_panel(build, module, folder, env):
    """halvek-host's photograph of the module's VST3 editor at its defaults with no audio, as Qtractor shows it."""
    path = folder / "vst3-editor.png"
    done = subprocess.run([str(build / "tools" / "halvek-host"), str(build / "modules" / "VST3" / f"{module.name}.vst3"),
                           "--screenshot", str(path)], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"halvek-host --screenshot failed: {done.stderr.strip()}")
    return pictures.read_png(path)


def check_editor(module, plugin, build, work, env, photos, results):
    """Opens a session of the module on a track, opens its editor from the mixer, photographs it and closes."""
    folder = work / module.slug
    folder.mkdir()
    reference = reference_panel(build, module, folder, env)
    session = folder / f"{module.slug}.qtr"
    qtractor_session.write_session(session, module.title, plugin)
    with open(folder / "qtractor.log", "w") as log:
        qtractor = Qtractor(session, env, log)
        try:
            photograph_editor(module, qtractor, reference, photos, results, log.name)
        finally:
            closed = qtractor.close()
    if qtractor.dismissed:
        print(f"NOTE  dismissed Qtractor's {', '.join(sorted(set(qtractor.dismissed)))}", flush=True)
    results.check(f"{module.name}: Qtractor closes the unchanged session when asked, unloading the plug-in",
                  closed == "exited with 0", closed)


def photograph_editor(module, qtractor, reference, photos, results, log):
    env = qtractor.env
    opened = qtractor.wait_for_window(lambda w: qtractor.session.stem in w.name, SECONDS_TO_OPEN)
    mixer = opened and qtractor.wait_for_window(lambda w: w.name.startswith("Mixer"), 10)
    if not results.check(f"{module.name}: Qtractor opens the session with its mixer", bool(mixer),
                         "" if mixer else f"no mixer within {SECONDS_TO_OPEN} s; log {log}"):
        return
    editor = open_editor(qtractor, mixer, module.name)
    if not results.check(f"{module.name}: a double click in the mixer opens the editor", editor is not None,
                         "" if editor else f"no window named {module.name!r}; windows: "
                         f"{[w.name for w in xwindows.top_level_windows(env)]}; log {log}"):
        xwindows.capture(env, mixer).write_png(photos / f"{module.slug}-mixer.png")
        return
    xwindows.raise_to_top(env, editor)
    time.sleep(2)  # the editor's first frames
    picture = xwindows.capture(env, editor)
    path = photos / f"{module.slug}.png"
    picture.write_png(path)
    embedded = xwindows.windows_of_other_clients(env, editor)
    results.check(f"{module.name}: the window holds the plug-in's own editor, not Qtractor's controls",
                  bool(embedded), f"{editor.width}x{editor.height}, the plug-in's windows {embedded}")
    results.check(f"{module.name}: the editor window shows the plug-in's panel", drawn(picture),
                  f"{picture.width}x{picture.height}, {picture.distinct_colours()} colours, the commonest on "
                  f"{100 * picture.share_of_commonest_colour():.0f} %; picture {path}")
    differing = picture.differing_pixels(reference)
    results.check(f"{module.name}: the panel is the one its VST3 editor shows in halvek-host",
                  differing <= MOST_DIFFERING_PIXELS * picture.width * picture.height,
                  f"{differing} of {picture.width}x{picture.height} pixels differ from the VST3's "
                  f"{reference.width}x{reference.height}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=Path("build"), help="the built tree (default build)")
    parser.add_argument("--keep", action="store_true", help="keep the throwaway HOME")
    options = parser.parse_args()
    started = time.monotonic()
    results = Results()
    photos = options.build / "qtractor"
    shutil.rmtree(photos, ignore_errors=True)
    photos.mkdir(parents=True)

    home, env = harness.throwaway_home()
    work = home / "work"
    # Where a user installs CLAP plug-ins; a rebuild meanwhile cannot change what Qtractor loads.
    installed = home / ".clap"
    installed.mkdir()
    plugins = []  # (module, its installed file)
    for module in plan.MODULES:
        built = options.build / "modules" / "CLAP" / f"{module.name}.clap"
        if results.check(f"{built.name} is built", built.is_file()):
            plugins.append((module, Path(shutil.copy2(built, installed / built.name))))

    jack = None
    try:
        check_scan(plugins, results)
        with open(work / "jackd.log", "w") as jack_log:
            jack = Jack(jack_log)
            env["JACK_DEFAULT_SERVER"] = jack.name
            qtractor_session.write_settings(home)
            for module, plugin in plugins:
                check_editor(module, plugin, options.build, work, env, photos, results)
    except Exception as error:  # anything unforeseen is a failure, reported, never a pass
        results.check("the Qtractor tests run to the end", False, f"{type(error).__name__}: {error}")
    finally:
        if jack:
            jack.stop()

    print(f"\nrun time {time.monotonic() - started:.0f} s; pictures in {photos}")
    if options.keep or results.failed:
        print(f"sessions and logs kept in {work}")
    else:
        shutil.rmtree(home, ignore_errors=True)
    print(f"qtractor: {results.passed} passed, {len(results.failed)} failed")
    return 1 if results.failed else 0


if __name__ == "__main__":
    sys.exit(main())
