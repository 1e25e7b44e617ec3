"""Sound effects and the music loops, all synthesised with sox (44.1 kHz, 16-bit, mono)."""
import os
import shutil
import subprocess
import tempfile

SOX = shutil.which("sox") or "/usr/bin/sox"
RATE = "44100"
FMT = ["-r", RATE, "-b", "16", "-c", "1"]

NOTE_INDEX = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def hz(name):
    """Frequency of a note name such as "C5" or "F#3" (A4 = 440 Hz)."""
    pitch, octave = name[:-1], int(name[-1])
    semis = NOTE_INDEX[pitch] + 12 * (octave + 1) - 69
    return 440.0 * 2 ** (semis / 12)


def sox(*args):
    cmd = [SOX, "-R", *map(str, args)]
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError("sox failed: %s\n%s" % (" ".join(cmd), done.stderr))


class Mixer:
    """Places short synthesised notes on a timeline and mixes them into one file."""

    def __init__(self, workdir):
        self.workdir = workdir
        self.parts = []

    def _path(self):
        return os.path.join(self.workdir, "p%04d.wav" % len(self.parts))

    def tone(self, at, dur, freq, wave="sine", vol=0.5, attack=0.005, effects=()):
        path = self._path()
        synth = [wave, "%.3f" % freq if not isinstance(freq, str) else freq]
        sox("-n", *FMT, path, "synth", "%.4f" % dur, *synth,
            "fade", "l", "%.4f" % attack, "%.4f" % dur, "%.4f" % (dur - attack),
            *effects, "vol", vol, "pad", "%.4f" % at)
        self.parts.append(path)

    def bell(self, at, note, dur=0.45, vol=0.45):
        # A struck bell: a sine and a quieter octave partial, both decaying.
        f = hz(note) if isinstance(note, str) else note
        self.tone(at, dur, f, "sine", vol, 0.003)
        self.tone(at, dur * 0.6, f * 2, "sine", vol * 0.25, 0.003)
        self.tone(at, dur * 0.5, f * 3.01, "sine", vol * 0.08, 0.002)

    def pluck(self, at, note, dur=0.3, vol=0.5):
        path = self._path()
        sox("-n", *FMT, path, "synth", "%.4f" % dur, "pluck", "%.3f" % hz(note),
            "fade", "t", "0", "%.4f" % dur, "%.4f" % (dur * 0.3), "vol", vol, "pad", "%.4f" % at)
        self.parts.append(path)

    def noise(self, at, dur, vol=0.3, effects=(), colour="pinknoise"):
        path = self._path()
        sox("-n", *FMT, path, "synth", "%.4f" % dur, colour,
            "fade", "l", "0.002", "%.4f" % dur, "%.4f" % (dur - 0.002), *effects, "vol", vol, "pad", "%.4f" % at)
        self.parts.append(path)

    def mix(self, out, effects=("norm", "-3")):
        if len(self.parts) == 1:
            sox(self.parts[0], *FMT, out, *effects)
        else:
            args = []
            for p in self.parts:
                args += ["-v", "1", p]
            sox("-m", *args, *FMT, out, *effects)


def _effect(build, out):
    with tempfile.TemporaryDirectory() as tmp:
        m = Mixer(tmp)
        post = build(m)
        m.mix(out, post or ("norm", "-3"))
    return out


def boton_beep(m):
    m.tone(0, 0.12, "1500-900", "sine", 0.6, 0.002)
    m.tone(0, 0.05, 3000, "sine", 0.1, 0.001)
    return ("fade", "q", "0", "0.12", "0.06", "norm", "-4")


def carta_gira(m):
    m.noise(0, 0.17, 0.5, ("highpass", "1400", "lowpass", "6500", "fade", "h", "0", "0.17", "0.11"))
    m.tone(0.01, 0.07, "500-1100", "sine", 0.25, 0.004)
    return ("norm", "-6")


def pareja(m):
    m.bell(0.0, "C6", 0.35)
    m.bell(0.09, "G6", 0.45)
    return ("norm", "-3")


def combo(m):
    for i, n in enumerate(["C6", "E6", "G6"]):
        m.bell(i * 0.07, n, 0.32)
    m.bell(0.21, "C7", 0.4, 0.35)
    return ("norm", "-3")


def combo2(m):
    for i, n in enumerate(["E6", "G6", "B6", "D7", "E7"]):
        m.bell(i * 0.055, n, 0.3)
        m.tone(i * 0.055, 0.12, hz(n) * 1.5, "triangle", 0.08, 0.002)
    m.noise(0.24, 0.35, 0.035, ("highpass", "9000", "fade", "h", "0", "0.35", "0.3"), "whitenoise")
    return ("norm", "-3")


def lucky(m):
    scale = ["C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7", "G7", "A7"]
    for i, n in enumerate(scale):
        m.bell(i * 0.045, n, 0.4, 0.3)
    m.tone(0, 0.9, "800-2400", "sine", 0.12, 0.05, ("tremolo", "14", "60"))
    m.bell(0.48, "C7", 0.5, 0.4)
    m.bell(0.48, "E7", 0.5, 0.3)
    return ("reverb", "30", "norm", "-3")


def gana(m):
    lead = [("G5", 0.0), ("C6", 0.12), ("E6", 0.24), ("G6", 0.36)]
    for n, t in lead:
        m.tone(t, 0.16, hz(n), "square", 0.18, 0.005, ("lowpass", "3000"))
        m.bell(t, n, 0.25, 0.3)
    for n in ["C6", "E6", "G6", "C7"]:
        m.tone(0.5, 1.0, hz(n), "square", 0.11, 0.01, ("lowpass", "2500", "fade", "t", "0", "1.0", "0.7"))
        m.bell(0.5, n, 1.0, 0.22)
    m.tone(0.5, 1.0, hz("C4"), "triangle", 0.35, 0.01, ("fade", "t", "0", "1.0", "0.7"))
    return ("reverb", "25", "norm", "-2")


def mejor_puntaje(m):
    pattern = [("C6", 0.0), ("C6", 0.1), ("C6", 0.2), ("A5", 0.3), ("C6", 0.45), ("D6", 0.6), ("E6", 0.75)]
    for n, t in pattern:
        m.tone(t, 0.12, hz(n), "square", 0.15, 0.004, ("lowpass", "3500"))
        m.bell(t, n, 0.2, 0.28)
    for n in ["E6", "G6", "C7"]:
        m.tone(0.9, 0.9, hz(n), "triangle", 0.18, 0.01, ("fade", "t", "0", "0.9", "0.6"))
        m.bell(0.9, n, 0.9, 0.25)
    for i, n in enumerate(["C7", "E7", "G7", "C8"]):
        m.bell(1.0 + i * 0.06, n, 0.3, 0.12)
    m.tone(0.9, 0.9, hz("C4"), "triangle", 0.3, 0.01, ("fade", "t", "0", "0.9", "0.6"))
    return ("reverb", "25", "norm", "-2")


def cambio_turno(m):
    m.bell(0.0, "E6", 0.4, 0.5)
    m.bell(0.16, "C6", 0.45, 0.5)
    return ("norm", "-4")


def error(m):
    m.tone(0.0, 0.14, 233, "square", 0.3, 0.004, ("lowpass", "1400", "fade", "t", "0", "0.14", "0.05"))
    m.tone(0.15, 0.2, 175, "square", 0.3, 0.004, ("lowpass", "1200", "fade", "t", "0", "0.2", "0.12"))
    return ("norm", "-5")


def cuenta_tick(m):
    m.tone(0, 0.09, hz("A5"), "sine", 0.5, 0.002, ("fade", "t", "0", "0.09", "0.07"))
    m.noise(0, 0.03, 0.15, ("highpass", "5000", "fade", "t", "0", "0.03", "0.025"), "whitenoise")
    return ("norm", "-5")


def cuenta_go(m):
    for n in ("A5", "C#6", "E6"):
        m.tone(0, 0.45, hz(n), "triangle", 0.3, 0.004, ("fade", "t", "0", "0.45", "0.3"))
    m.bell(0, "A6", 0.45, 0.3)
    return ("norm", "-3")


def celebracion(m):
    # The board is complete: a quick run of high bells up to a bright chord, with a sparkle.
    for i, n in enumerate(["G6", "C7", "E7", "G7"]):
        m.bell(i * 0.06, n, 0.32, 0.32)
    for n in ("C7", "E7", "G7"):
        m.bell(0.24, n, 0.45, 0.22)
    m.noise(0.22, 0.3, 0.04, ("highpass", "8000", "fade", "h", "0", "0.3", "0.25"), "whitenoise")
    return ("reverb", "20", "norm", "-4")


EFFECTS = {
    "BotonBeep": boton_beep, "CartaGira": carta_gira, "Pareja": pareja, "Combo": combo, "Combo2": combo2,
    "Lucky": lucky, "Gana": gana, "MejorPuntaje": mejor_puntaje, "CambioTurno": cambio_turno, "Error": error,
    "CuentaTick": cuenta_tick, "CuentaGo": cuenta_go, "Celebracion": celebracion,
}


def effect(name, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    return _effect(EFFECTS[name], os.path.join(out_dir, name + ".wav"))


# ---------------------------------------------------------------- music loops

class Tune:
    """A loop: chords and a melody in beats, (bar, beat, length in beats, note)."""

    def __init__(self, name, bpm, chords, melody, hats, gain):
        self.name, self.beat, self.chords, self.melody = name, 60.0 / bpm, chords, melody
        self.hats, self.gain = hats, gain


# The menu: 8 bars of 4/4 at 112 bpm, about 17 s.
MENU = Tune("menu", 112,
            [("C", ["C4", "E4", "G4"], "C3"), ("A", ["A3", "C4", "E4"], "A2"), ("F", ["F3", "A3", "C4"], "F2"),
             ("G", ["G3", "B3", "D4"], "G2"), ("C", ["C4", "E4", "G4"], "C3"), ("A", ["A3", "C4", "E4"], "A2"),
             ("D", ["D4", "F4", "A4"], "D3"), ("G", ["G3", "B3", "D4"], "G2")],
            [(0, 0, 1, "E5"), (0, 1, 1, "G5"), (0, 2, 1.5, "C6"), (0, 3.5, 0.5, "B5"),
             (1, 0, 1, "A5"), (1, 1, 1, "E5"), (1, 2, 2, "C5"),
             (2, 0, 1, "F5"), (2, 1, 1, "A5"), (2, 2, 1, "C6"), (2, 3, 1, "A5"),
             (3, 0, 1.5, "G5"), (3, 1.5, 0.5, "F5"), (3, 2, 1, "D5"), (3, 3, 1, "B4"),
             (4, 0, 1, "E5"), (4, 1, 1, "G5"), (4, 2, 1, "C6"), (4, 3, 1, "D6"),
             (5, 0, 1.5, "E6"), (5, 1.5, 0.5, "D6"), (5, 2, 2, "C6"),
             (6, 0, 1, "A5"), (6, 1, 1, "F5"), (6, 2, 1, "D5"), (6, 3, 1, "F5"),
             (7, 0, 1, "G5"), (7, 1, 1, "B5"), (7, 2, 1, "D6"), (7, 3, 1, "B5")],
            hats=True, gain="0.5")

# The games: slower, sparser and quieter, so it stays under the cards' effects and a player
# can think; 8 bars at 84 bpm, about 23 s.
GAME = Tune("game", 84,
            [("F", ["F3", "A3", "C4"], "F2"), ("Dm", ["D4", "F4", "A4"], "D3"), ("Bb", ["A#3", "D4", "F4"], "A#2"),
             ("C", ["C4", "E4", "G4"], "C3"), ("F", ["F3", "A3", "C4"], "F2"), ("Am", ["A3", "C4", "E4"], "A2"),
             ("Bb", ["A#3", "D4", "F4"], "A#2"), ("C", ["C4", "E4", "G4"], "C3")],
            [(0, 0, 2, "A5"), (0, 2, 2, "C6"),
             (1, 0, 3, "A5"), (1, 3, 1, "F5"),
             (2, 0, 2, "F5"), (2, 2, 1, "D5"), (2, 3, 1, "F5"),
             (3, 0, 4, "E5"),
             (4, 0, 2, "C6"), (4, 2, 2, "A5"),
             (5, 0, 2, "E5"), (5, 2, 2, "C5"),
             (6, 0, 2, "D5"), (6, 2, 2, "F5"),
             (7, 0, 4, "G5")],
            hats=False, gain="0.4")


def _bar(workdir, tune, bar):
    """One bar of the tune, exactly one bar long; notes are kept inside it so bars join cleanly."""
    beat_len = tune.beat
    length = 4 * beat_len
    m = Mixer(workdir)
    _, triad, root = tune.chords[bar]

    def fit(t, d):
        return min(d, length - t - 0.005)

    for half in range(2):
        t, d = half * 2 * beat_len, fit(half * 2 * beat_len, 2 * beat_len * 0.95)
        m.tone(t, d, hz(root), "triangle", 0.42, 0.01, ("fade", "t", "0", "%.3f" % d, "%.3f" % (beat_len * 0.8)))
    arp = [triad[0], triad[1], triad[2], triad[1]] * 2
    for i, n in enumerate(arp):
        t = i * beat_len / 2
        m.pluck(t, n[:-1] + str(int(n[-1]) + 1), fit(t, beat_len * 0.9), 0.22 if tune.hats else 0.16)
    if tune.hats:
        for beat in range(4):
            if beat in (0, 2):
                m.tone(beat * beat_len, 0.16, "90-40", "sine", 0.5, 0.002, ("fade", "t", "0", "0.16", "0.12"))
            m.noise(beat * beat_len + beat_len / 2, 0.05, 0.08,
                    ("highpass", "8000", "fade", "t", "0", "0.05", "0.045"), "whitenoise")
    for b, beat, beats, n in tune.melody:
        if b != bar:
            continue
        t = beat * beat_len
        d = fit(t, beats * beat_len * 0.92)
        m.tone(t, d, hz(n), "triangle", 0.3, 0.012, ("fade", "t", "0", "%.3f" % d, "%.3f" % (d * 0.5)))
        m.tone(t, d, hz(n) * 2, "sine", 0.06, 0.012, ("fade", "t", "0", "%.3f" % d, "%.3f" % (d * 0.6)))
    out = os.path.join(workdir, "bar.wav")
    samples = int(round(length * int(RATE)))
    m.mix(out, ("vol", tune.gain, "pad", "0", "1", "trim", "0s", "%ds" % samples))
    return out


def music(tune, out_dir):
    """A loopable tune: played twice through the reverb and the second pass kept, so the
    reverb tail of the end wraps round into the start."""
    os.makedirs(out_dir, exist_ok=True)
    bars_count = len(tune.chords)
    with tempfile.TemporaryDirectory() as tmp:
        bars = []
        for bar in range(bars_count):
            sub = os.path.join(tmp, "b%d" % bar)
            os.mkdir(sub)
            bars.append(_bar(sub, tune, bar))
        double = os.path.join(tmp, "double.wav")
        sox(*bars, *bars, *FMT, double, "reverb", "35", "50", "60", "norm", "-3" if tune.hats else "-6")
        # Plain PCM in the mixer's own format: streaming it is a copy per mix. FLAC, half the
        # size, made decoding the music nearly all of the mixing thread's work.
        out = os.path.join(out_dir, tune.name + ".wav")
        samples = int(round(bars_count * 4 * tune.beat * int(RATE)))
        sox(double, *FMT, out, "trim", "%ds" % samples, "%ds" % samples)
    return out


def menu_music(out_dir):
    return music(MENU, out_dir)


def game_music(out_dir):
    return music(GAME, out_dir)
