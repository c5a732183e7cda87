"""What the DAW tests and the DAW bench share: a throwaway HOME with the bundles copied in,
Ardour's scanner, the session scripts run through ardour7-lua (or the command in $HALVEK_ARDOUR,
such as ardour8-lua), and the session plan as Lua."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import xml.etree.ElementTree as ET
from pathlib import Path

import plan
import session_file
import wavio

HERE = Path(__file__).resolve().parent
RATE = 48000
ARDOUR_LUA = os.environ.get("HALVEK_ARDOUR", "ardour7-lua")
# The series names Ardour's library, cache and configuration folders alike: ardour7, ardour8.
SERIES = ARDOUR_LUA.split("-")[0]
LIBRARY = Path("/usr/lib") / SERIES
SCANNER = LIBRARY / "ardour-vst3-scanner"
EXPORT_PRESET = "3c1a2e36-5d1c-4f55-9a57-57d6d8b2a001"
EXPORT_FORMAT = "3c1a2e36-5d1c-4f55-9a57-57d6d8b2a002"


def throwaway_home(lv2_path=()):
    """A new HOME, and the environment that keeps Ardour inside it."""
    home = Path(tempfile.mkdtemp(prefix="halvek-daw-"))
    (home / "work").mkdir()
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("XDG_", "LV2_", "VST", "LADSPA", "ARDOUR", "LD_PRELOAD"))}
    env.update(HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"), XDG_CACHE_HOME=str(home / ".cache"),
               XDG_DATA_HOME=str(home / ".local" / "share"),
               LV2_PATH=":".join([str(home / ".lv2"), *lv2_path]))
    return home, env


def scan_vst3(env, vst3_dir, home):
    """Runs Ardour's VST3 scanner on every bundle; returns its exit status, its complaint, and
    what its cache holds by plug-in name (the cache is what Ardour lists from)."""
    bundles = [str(p) for p in sorted(vst3_dir.iterdir()) if p.suffix == ".vst3"]  # not presets/
    done = subprocess.run([str(SCANNER), "--force", *bundles],
                          env=dict(env, LD_LIBRARY_PATH=str(LIBRARY)), stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=120)
    found = {}
    for cache in (home / ".cache" / SERIES / "vst").glob("*.v3i"):
        for info in ET.parse(cache).getroot().iter("VST3Info"):
            found[info.get("name")] = dict(info.attrib)
    return done.returncode, done.stderr.strip(), found


def lay_programme(folder, track_names, programme, frames):
    """The programme on every named track as two mono files, as Ardour's import leaves it."""
    audiofiles = folder / "interchange" / folder.name / "audiofiles"
    for side, samples in zip("LR", programme):
        wavio.write_float_wav(str(audiofiles / f"programme%{side}.wav"), [samples], RATE)
    session_file.lay_programme(str(folder / f"{folder.name}.ardour"), track_names,
                               ["programme%L.wav", "programme%R.wav"], frames, RATE)


def write_config(path, config):
    path.write_text("return " + lua_literal(config) + "\n")
    return path


def lua_literal(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, str):
        return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'
    if isinstance(value, (list, tuple)):
        return "{ " + ", ".join(lua_literal(v) for v in value) + " }"
    if isinstance(value, dict):
        return "{ " + ", ".join(f"{k} = {lua_literal(v)}" for k, v in value.items()) + " }"
    raise TypeError(value)


class Ardour:
    """Runs the session scripts with ardour7-lua and collects their report lines.

    Ardour 7.3 (Debian bookworm) corrupts its own heap now and then around a headless export and
    dies of SIGSEGV or SIGABRT, also with no plug-in in the session and with its own
    ardour7-export on a session it recorded itself. A script that dies of a signal before it has
    reported DONE is therefore run again from the session as it was before, up to `attempts` times;
    one that dies after DONE, in Ardour's teardown, keeps its results. Every such death is printed
    and counted in the summary; a script that never finishes fails."""

    def __init__(self, env, work, results, attempts, realtime=False):
        self.env, self.work, self.results, self.attempts = env, work, results, attempts
        # The dummy backend runs its process threads at normal priority, where anything else on the
        # machine can preempt them for milliseconds; a sound card's backend runs them real-time.
        self.launcher = ["chrt", "--fifo", "70"] if realtime else []
        self.crashes = []

    def run(self, script, config, *args, session=None, timeout=300):
        """Runs `script`; with `session` = (folder, saved copy) the folder is laid anew from the
        copy before every attempt, or only removed when the copy is None (a script that creates
        it). Returns the reports and whether it finished."""
        name = " ".join([Path(script).name, *args])
        for attempt in range(1, self.attempts + 1):
            if session:
                shutil.rmtree(session[0], ignore_errors=True)
                if session[1]:
                    shutil.copytree(session[1], session[0])
            log = self.work / f"{Path(script).stem}{'-' + args[0] if args else ''}-{attempt}.log"
            started = time.monotonic()
            path = script if Path(script).is_absolute() else HERE / "lua" / script
            try:
                done = subprocess.run([*self.launcher, ARDOUR_LUA, str(path), str(config), *args], env=self.env,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                      timeout=timeout, text=True, errors="replace")
                output, status = done.stdout, done.returncode
            except subprocess.TimeoutExpired as expired:
                partial = expired.stdout or b""
                output = partial.decode(errors="replace") if isinstance(partial, bytes) else partial
                status = None
            log.write_text(output)
            reports = [line.split("\t")[1:] for line in output.splitlines() if line.startswith("@@\t")]
            how = ("timed out" if status is None else
                   f"died of {signal.Signals(-status).name}" if status < 0 else f"exited with {status}")
            finished = any(r[0] == "DONE" for r in reports)
            if status == 0 or finished:
                print(f"      {name} ran in {time.monotonic() - started:.1f} s", flush=True)
                if status != 0:
                    self.crashes.append(f"{name}: {how} while closing, its work done")
                    print(f"NOTE  Ardour {how} while closing the session, after {name} had done its work; log {log}",
                          flush=True)
                return reports, True
            failure = next((r[1] for r in reports if r[0] == "FAIL"), None)
            last = " ".join(reports[-1]) if reports else "nothing"
            tail = " | ".join(line for line in output.splitlines()[-3:] if line.strip())
            detail = f"{how}{f' ({failure})' if failure else ''} after reporting {last[:160]}; last output: {tail[-300:]}; log {log}"
            if status is not None and status > 0:
                break  # the script itself gave up: running it again would say the same
            self.crashes.append(f"{name}: {how}")
            print(f"NOTE  Ardour {detail}", flush=True)
        self.results.check(f"Ardour runs {name}", False, detail)
        return reports, False


def snapshot_bundles(build, home, results):
    """Copies the bundles into the throwaway HOME, where users install them, so a rebuild during
    the run cannot change what Ardour and halvek-host load, and the VST3 factory presets to
    ~/.vst3/presets, as the per-user install puts them. Retries while the build writes them."""
    sources = {"VST3": build / "modules" / "VST3", "LV2": build / "modules" / "LV2",
               "presets": build / "presets" / "vst3"}
    targets = {"VST3": home / ".vst3", "LV2": home / ".lv2"}

    def stamps():
        return {str(p): (p.stat().st_size, p.stat().st_mtime_ns)
                for d in sources.values() if d.is_dir() for p in sorted(d.rglob("*")) if p.is_file()}

    for attempt in range(3):
        before = stamps()
        for fmt, target in targets.items():
            shutil.rmtree(target, ignore_errors=True)
            target.mkdir(parents=True)
            for module in plan.MODULES:
                bundle = sources[fmt] / f"{module.name}.{fmt.lower()}"
                if bundle.is_dir():
                    shutil.copytree(bundle, target / bundle.name)
        if sources["presets"].is_dir():
            shutil.copytree(sources["presets"], targets["VST3"] / "presets")
        if stamps() == before:
            break
        print("      the build rewrote the bundles while they were copied; waiting a minute", flush=True)
        time.sleep(60)
    else:
        results.check("bundles copied", False, "the build kept rewriting them")
    missing = [f"{m.name}.{fmt.lower()}" for m in plan.MODULES for fmt in plan.FORMATS
               if not (targets[fmt] / f"{m.name}.{fmt.lower()}").is_dir()]
    results.check("all twelve bundles are built", not missing, f"missing {', '.join(missing)}" if missing else "")
    return targets


def demo_programme(tool, path, seconds, rate):
    """halvek-host's demo programme, written by the tool itself: the channels as float arrays."""
    done = subprocess.run([str(tool), "--write-demo", repr(seconds), str(path), "--rate", str(rate)],
                          stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"halvek-host --write-demo failed: {done.stderr.strip()}")
    return wavio.read_wav(str(path))[1]


def write_export_preset(home):
    """A 32-bit float WAV export with no dither, normalising or silence trimming."""
    folder = home / ".config" / SERIES / "export"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "halvek-float.format").write_text(f"""<?xml version="1.0" encoding="UTF-8"?>
<ExportFormatSpecification name="Halvek float" id="{EXPORT_FORMAT}" with-cue="false" with-toc="false" with-mp4chaps="false" command="" analyse="false" soundcloud-upload="false">
  <Encoding id="F_WAV" type="T_Sndfile" extension="wav" name="WAV" has-sample-format="true" channel-limit="256"/>
  <SampleRate rate="SR_Session"/>
  <SRCQuality quality="SRC_SincBest"/>
  <EncodingOptions>
    <Option name="sample-format" value="SF_Float"/>
    <Option name="dithering" value="D_None"/>
    <Option name="tag-metadata" value="false"/>
    <Option name="tag-support" value="false"/>
    <Option name="broadcast-info" value="false"/>
  </EncodingOptions>
  <Processing>
    <Normalize enabled="false" loudness="no" dbfs="0" lufs="-23" dbtp="-1"/>
    <Silence>
      <Start><Trim enabled="false"/><Add enabled="false"><Duration format="Timecode" hours="0" minutes="0" seconds="0" frames="0"/></Add></Start>
      <End><Trim enabled="false"/><Add enabled="false"><Duration format="Timecode" hours="0" minutes="0" seconds="0" frames="0"/></Add></End>
    </Silence>
  </Processing>
</ExportFormatSpecification>
""")
    (folder / "halvek-float.preset").write_text(f"""<?xml version="1.0" encoding="UTF-8"?>
<ExportPreset id="{EXPORT_PRESET}" name="Halvek float">
  <ExportFormat id="{EXPORT_FORMAT}"/>
  <ExportFilename>
    <Folder relative="0" path="/tmp"/>
    <Field name="label" enabled="0"/>
    <Field name="session" enabled="0"/>
    <Field name="snapshot" enabled="0"/>
    <Field name="timespan" enabled="1"/>
    <Field name="revision" enabled="0"/>
    <Field name="time" enabled="0" value="T_None"/>
    <Field name="date" enabled="0" value="D_None"/>
  </ExportFilename>
</ExportPreset>
""")
