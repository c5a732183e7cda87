"""What the DAW tests play: the plug-ins, their parameters as each format names them, the settings
each track gets, and the automation lane."""

from dataclasses import dataclass, field

LV2_URI_BASE = "https://halvek.audio/plugins/vantry-"


@dataclass(frozen=True)
class Parameter:
    id: str
    name: str  # the title a VST3 host shows
    low: float
    high: float
    default: float
    skew: float = 1.0
    switch: bool = False

    def normalised(self, value):
        """The 0..1 value a VST3 host sends for `value`, as JUCE's range maps it."""
        if self.switch:
            return 1.0 if value else 0.0
        return ((value - self.low) / (self.high - self.low)) ** self.skew

    def lv2_control(self, module):
        # Ardour names an LV2 parameter (patch:writable) after its URI.
        return f"property-{LV2_URI_BASE}{module.slug}:{self.id}"


def _amount(pid, name):
    return Parameter(pid, name, 0.0, 1.0, 0.0)


def _gain(pid, name):
    return Parameter(pid, name, -24.0, 24.0, 0.0)


def _switch(pid, name, default=True):
    return Parameter(pid, name, 0.0, 1.0, 1.0 if default else 0.0, switch=True)


@dataclass(frozen=True)
class Module:
    title: str  # "Glisk"
    slug: str  # LV2 URI suffix
    parameters: tuple
    # Two settings a track each; between them every parameter is off its default at least once.
    settings: tuple = field(default=())

    @property
    def name(self):
        return f"Halvek Vantry {self.title}"

    @property
    def lv2_uri(self):
        return LV2_URI_BASE + self.slug

    def parameter(self, pid):
        return next(p for p in self.parameters if p.id == pid)


def _section(title, slug, amount_id, values):
    enabled = f"{title.lower()}_enabled"
    return Module(title, slug, (_amount(amount_id, title), _switch(enabled, f"{title} Enabled")),
                  ({amount_id: values[0], enabled: True}, {amount_id: values[1], enabled: False}))


MASTER = Module(
    "Tamsel Master", "tamsel-master",
    (
        _gain("in", "Input (dB)"), _amount("weight", "Body"), _amount("ignite", "Density"), _amount("heat", "Tape"),
        _amount("air", "Glisk"), _amount("punch", "Attack"), _gain("out", "Output (dB)"),
        _switch("body_enabled", "Body Enabled"), _switch("density_enabled", "Density Enabled"),
        _switch("tape_enabled", "Tape Enabled"), _switch("glisk_enabled", "Glisk Enabled"),
        _switch("attack_enabled", "Attack Enabled"), _switch("limiter_enabled", "Limiter Enabled", default=False),
        Parameter("limiter_threshold", "Limiter Threshold", -30.0, 0.0, -2.0),
        Parameter("limiter_release", "Limiter Release", 1.0, 1000.0, 100.0, skew=0.35),
    ),
    (
        # Driven into the limiter with every section but Attack.
        {"in": 6.0, "weight": 0.3, "ignite": 0.4, "heat": 0.5, "air": 0.6, "punch": 0.35, "out": -1.5,
         "body_enabled": True, "density_enabled": True, "tape_enabled": True, "glisk_enabled": True,
         "attack_enabled": False, "limiter_enabled": True, "limiter_threshold": -3.0, "limiter_release": 80.0},
        # Attack alone, limiter off, the rest of the values elsewhere.
        {"in": -4.5, "weight": 0.7, "ignite": 0.15, "heat": 0.25, "air": 0.8, "punch": 0.6, "out": 2.25,
         "body_enabled": False, "density_enabled": False, "tape_enabled": False, "glisk_enabled": False,
         "attack_enabled": True, "limiter_enabled": False, "limiter_threshold": -12.5, "limiter_release": 250.0},
    ),
)

GLISK = _section("Glisk", "glisk", "air", (0.6, 0.35))

MODULES = (
    GLISK,
    _section("Body", "body", "weight", (0.7, 0.45)),
    _section("Tape", "tape", "heat", (0.5, 0.9)),
    _section("Attack", "attack", "punch", (0.8, 0.25)),
    _section("Density", "density", "ignite", (0.65, 0.3)),
    MASTER,
)

FORMATS = ("VST3", "LV2")


@dataclass
class Track:
    name: str
    export_index: int  # which pair of master channels carries it
    module: Module = None
    format: str = None
    values: dict = None  # parameter id -> plain value
    automation: tuple = None  # (parameter id, ((frame, value), ...))
    preset: str = None  # a factory preset loaded through Ardour's preset list instead of values

    def control_name(self, parameter):
        return parameter.name if self.format == "VST3" else parameter.lv2_control(self.module)

    def host_value(self, parameter, value):
        """What Ardour's control takes: VST3 controls run 0..1, LV2 ones in the parameter's units."""
        if self.format == "VST3":
            return parameter.normalised(value)
        return (1.0 if value else 0.0) if parameter.switch else float(value)

    def host_settings(self):
        """--set arguments for halvek-host."""
        return [f"{pid}={('on' if v else 'off') if self.module.parameter(pid).switch else repr(float(v))}"
                for pid, v in self.values.items()]

    def host_arguments(self):
        """What halvek-host needs to render this track as Ardour plays it."""
        if self.preset:
            return ["--preset", self.preset]
        return [a for s in self.host_settings() for a in ("--set", s)]


def tracks(lane_start, lane_end, frames, presets=()):
    """Reference first, then every module in both formats with both settings, then the Glisk lane,
    then a track for each (module, format, preset name) in `presets`."""
    out = [Track("Reference", 0)]
    for module in MODULES:
        for number, values in enumerate(module.settings, 1):
            for fmt in FORMATS:
                out.append(Track(f"{module.title} {fmt} {number}", len(out), module, fmt, dict(values)))
    for fmt in FORMATS:
        lane = ("air", ((0, 0.0), (lane_start, 0.0), (lane_end, 1.0), (frames, 1.0)))
        out.append(Track(f"Glisk {fmt} lane", len(out), GLISK, fmt, {"glisk_enabled": True}, lane))
    for module, fmt, name in presets:
        out.append(Track(f"{module.title} {fmt} preset", len(out), module, fmt, {}, preset=name))
    return out
