"""Synthesises the game's sound cues and the story's sounds as 16-bit mono PCM WAV files."""
import math
import os
import wave

import numpy as np

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
DAT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "dat")
rng = np.random.default_rng(20261212)


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def env(n, attack, release, hold_shape="exp", decay=6.0):
    """Attack ramp, then an exponential (or flat) body, then a release ramp (all in seconds)."""
    e = np.ones(n)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    e[:a] = np.linspace(0, 1, a)
    if hold_shape == "exp":
        e[a:] = np.exp(-decay * np.arange(n - a) / RATE)
    e[-r:] *= np.linspace(1, 0, r)
    return e


def lowpass(x, cutoff, order=3):
    """Cascaded one-pole low-pass (6 dB per octave per stage); cutoff in Hz, number or array."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    alpha = 1 - np.exp(-2 * math.pi * c / RATE)
    y = np.asarray(x, dtype=float)
    for _ in range(order):
        out = np.empty_like(y)
        acc = 0.0
        for i in range(len(y)):
            acc += alpha[i] * (y[i] - acc)
            out[i] = acc
        y = out
    return y


def highpass(x, cutoff):
    return x - lowpass(x, cutoff, order=1)


def tone(freq, seconds, partials=((1, 1.0),), phase_freq=None):
    """A sum of harmonic partials; freq may be an array for glides."""
    t = t_axis(seconds)
    f = np.broadcast_to(np.asarray(freq, dtype=float), t.shape)
    phase = 2 * math.pi * np.cumsum(f) / RATE
    return sum(amp * np.sin(k * phase) for k, amp in partials)


def bell(freq, seconds, decay=5.0):
    t = t_axis(seconds)
    out = np.zeros_like(t)
    for ratio, amp, d in ((1, 1.0, 1.0), (2.0, 0.5, 1.6), (2.76, 0.35, 2.2), (5.4, 0.15, 3.5)):
        out += amp * np.sin(2 * math.pi * freq * ratio * t) * np.exp(-decay * d * t)
    return out * env(len(t), 0.003, 0.05, "flat")


def place(total, parts):
    """Mixes (start seconds, signal) parts into one buffer of `total` seconds."""
    out = np.zeros(int(total * RATE))
    for start, sig in parts:
        i = int(start * RATE)
        n = min(len(sig), len(out) - i)
        out[i:i + n] += sig[:n]
    return out


def noise(seconds):
    return rng.uniform(-1, 1, int(seconds * RATE))


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) - (1 if "b" in name[1:] else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def soft_voice(freq, seconds, bright=0.3):
    return tone(freq, seconds, ((1, 1.0), (2, bright), (3, bright * 0.5), (4, bright * 0.25)))


# --- the game's cues -------------------------------------------------------------------------

def popon():
    a = tone(np.linspace(900, 500, int(0.07 * RATE)), 0.07) * env(int(0.07 * RATE), 0.002, 0.01, decay=30)
    b = tone(np.linspace(1300, 900, int(0.09 * RATE)), 0.09) * env(int(0.09 * RATE), 0.002, 0.02, decay=25)
    return place(0.18, [(0, a), (0.07, b * 0.9)])


def confirm_click():
    n = int(0.12 * RATE)
    click = highpass(noise(0.12), 2000) * env(n, 0.001, 0.01, decay=90)
    body = tone(np.linspace(1500, 1100, n), 0.12, ((1, 1.0), (2, 0.3))) * env(n, 0.002, 0.02, decay=35)
    return click * 0.6 + body


def hit_chime():
    return place(0.7, [(0, bell(note("E6"), 0.7, 6)), (0.06, bell(note("B6"), 0.64, 5) * 0.8)])


def thud():
    n = int(0.45 * RATE)
    # Low enough to feel dull, with a knock around 200-400 Hz so small speakers carry it.
    body = tone(np.linspace(150, 60, n), 0.45, ((1, 1.0), (2, 0.35), (3, 0.1))) * env(n, 0.004, 0.05, decay=9)
    knock = lowpass(noise(0.45), 500) * env(n, 0.001, 0.05, decay=30) * 5
    return body + knock


def whoosh():
    n = int(0.42 * RATE)
    shape = np.sin(np.linspace(0, math.pi, n)) ** 2
    sweep = np.linspace(600, 3500, n)
    x = lowpass(noise(0.42), sweep) - lowpass(noise(0.42), sweep * 0.3) * 0.5
    return highpass(x, 250) * shape


def falling_phrase():
    parts, t = [], 0.0
    for name, dur in (("G4", 0.32), ("F#4", 0.32), ("F4", 0.32), ("E4", 0.9)):
        n = int(dur * RATE)
        f = np.full(n, note(name))
        if dur > 0.5:
            f = f * (1 + 0.012 * np.sin(2 * math.pi * 5.5 * np.arange(n) / RATE))
            f = f * np.linspace(1, 0.94, n)
        sig = tone(f, dur, ((1, 1.0), (2, 0.45), (3, 0.3), (5, 0.1)))
        parts.append((t, lowpass(sig, 1800) * env(n, 0.02, 0.08, "flat" if dur < 0.5 else "exp", 1.5)))
        t += dur
    return place(t + 0.1, parts)


def evening_motif():
    parts = []
    seq = (("A4", 0.0), ("C5", 0.28), ("E5", 0.56), ("D5", 0.84), ("A4", 1.12))
    for name, start in seq:
        length = 0.9 if start < 1.1 else 1.0
        n = int(length * RATE)
        parts.append((start, soft_voice(note(name), length, 0.15) * env(n, 0.04, 0.2, decay=2.5) * 0.7))
        parts.append((start, bell(note(name) * 2, length, 4) * 0.15))
    pad = soft_voice(note("A3"), 2.2, 0.1) * env(int(2.2 * RATE), 0.4, 0.6, "flat") * 0.25
    return place(2.2, parts + [(0, pad)])


def fanfare():
    parts = []
    seq = (("C5", 0.0, 0.14), ("E5", 0.15, 0.14), ("G5", 0.3, 0.14), ("C6", 0.45, 0.9))
    for name, start, length in seq:
        n = int(length * RATE)
        brass = tone(note(name), length, tuple((k, 1.0 / k) for k in range(1, 9)))
        brass = lowpass(brass, 2600) * env(n, 0.015, 0.06, "flat" if length < 0.5 else "exp", 2.0)
        parts.append((start, brass))
    chord = sum(soft_voice(note(x), 0.9, 0.25) for x in ("C4", "G4", "E5")) / 3
    parts.append((0.45, chord * env(len(chord), 0.02, 0.3, decay=2.2) * 0.6))
    return place(1.45, parts)


# --- the story's sounds ----------------------------------------------------------------------

def wind():
    n = int(2.4 * RATE)
    gust = 0.5 + 0.5 * np.sin(np.linspace(0, 2.2 * math.pi, n) - 1.2)
    cut = 300 + 900 * gust
    return lowpass(noise(2.4), cut) * gust * env(n, 0.3, 0.5, "flat")


def church_bell():
    return place(2.4, [(0, bell(note("G3"), 2.4, 1.4)), (0.0, bell(note("G4"), 2.4, 1.8) * 0.3)])


def seal_shimmer():
    parts = []
    for i, name in enumerate(("C6", "E6", "G6", "B6", "D7", "G7")):
        parts.append((i * 0.1, bell(note(name), 1.2, 4) * 0.5))
    n = int(1.8 * RATE)
    air = highpass(noise(1.8), 4000) * env(n, 0.4, 0.6, "flat") * 0.08
    return place(1.8, parts + [(0, air)])


def thunder():
    n = int(2.4 * RATE)
    crack = highpass(noise(2.4), 1500) * env(n, 0.002, 0.1, decay=18)
    rumble = lowpass(noise(2.4), 160) * env(n, 0.05, 0.5, decay=1.3) * 6
    return crack * 0.6 + rumble


def waves():
    n = int(2.4 * RATE)
    swell = np.sin(np.linspace(0, math.pi, n)) ** 1.5
    return lowpass(noise(2.4), 300 + 1800 * swell) * swell


def stone_door():
    n = int(1.8 * RATE)
    grind = lowpass(noise(1.8), 250) * (1 + 0.6 * np.sin(2 * math.pi * 11 * t_axis(1.8)))
    slam = thud()
    return place(1.8, [(0, grind * env(n, 0.1, 0.2, "flat") * 2.5), (1.3, slam)])


def growl():
    n = int(1.4 * RATE)
    f = 70 * (1 + 0.08 * np.sin(2 * math.pi * 7 * t_axis(1.4))) * np.linspace(1.1, 0.85, n)
    saw = tone(f, 1.4, tuple((k, 1.0 / k) for k in range(1, 12)))
    return lowpass(saw + lowpass(noise(1.4), 500) * 0.8, 900) * env(n, 0.08, 0.3, "flat")


def birds():
    parts = []
    for start in (0.0, 0.22, 0.5, 0.9, 1.05):
        n = int(0.12 * RATE)
        f = 3200 + 900 * np.sin(np.linspace(0, math.pi * 2, n))
        parts.append((start, tone(f, 0.12) * env(n, 0.005, 0.02, "flat") * 0.5))
    return place(1.5, parts)


def fire():
    n = int(2.2 * RATE)
    roar = lowpass(noise(2.2), 500) * 1.5
    crackle = np.zeros(n)
    for _ in range(40):
        i = rng.integers(0, n - 200)
        crackle[i:i + 200] += highpass(noise(200 / RATE), 2500) * np.exp(-np.arange(200) / 25)
    return (roar + crackle * 0.7) * env(n, 0.3, 0.5, "flat")


def drip():
    parts = []
    for start, f in ((0.0, 1400), (0.45, 1750), (1.0, 1200)):
        n = int(0.18 * RATE)
        parts.append((start, tone(np.linspace(f * 0.7, f * 1.4, n), 0.18) * env(n, 0.002, 0.02, decay=28)))
    return place(1.5, parts)


def chord_bloom():
    parts = [(i * 0.35, soft_voice(note(x), 2.0 - i * 0.35, 0.2) * env(int((2.0 - i * 0.35) * RATE), 0.05, 0.5, decay=1.2))
             for i, x in enumerate(("D4", "F#4", "A4", "D5"))]
    return place(2.2, parts)


CUES = {
    "popon.wav": popon,
    "ガソ.wav": confirm_click,
    "cap_tiron02-2.wav": hit_chime,
    "ドゥン.wav": thud,
    "suka.wav": whoosh,
    "残念.wav": falling_phrase,
    "cap_other03-2.wav": evening_motif,
    "cap_tiron03-2.wav": fanfare,
    "st_wind.wav": wind,
    "st_bell.wav": church_bell,
    "st_seal.wav": seal_shimmer,
    "st_thunder.wav": thunder,
    "st_waves.wav": waves,
    "st_door.wav": stone_door,
    "st_growl.wav": growl,
    "st_birds.wav": birds,
    "st_fire.wav": fire,
    "st_drip.wav": drip,
    "st_dawn.wav": chord_bloom,
}

# Peak level of each file after normalisation (quieter for the long background sounds).
PEAKS = {"st_wind.wav": 0.5, "st_waves.wav": 0.5, "st_fire.wav": 0.45, "st_growl.wav": 0.55,
         "st_birds.wav": 0.45, "残念.wav": 0.55}


def write_wav(name, signal):
    peak = np.max(np.abs(signal)) or 1.0
    fade = min(len(signal), int(0.01 * RATE))
    signal = signal.copy()
    signal[-fade:] *= np.linspace(1, 0, fade)
    data = np.round(signal / peak * PEAKS.get(name, 0.7) * 32767).astype("<i2")
    with wave.open(os.path.join(DAT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main():
    os.makedirs(DAT, exist_ok=True)
    for name, make in CUES.items():
        write_wav(name, make())
        print(os.path.join(DAT, name))


if __name__ == "__main__":
    main()
