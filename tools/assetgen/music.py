"""The background music: a gentle loop composed here and rendered with sox.

The recipe gives the tempo, the bars, the chords and the melody as text; this
module turns them into note events for a tanpura-like drone, a harp-like
arpeggio, a plucked santoor melody with a soft flute answer, and a quiet
dholak-like pulse. Each event is one sox synth call (identical ones are made
once); events that may ring over each other go to separate voices, each voice
is one concatenation, and the voices are mixed in stereo. What rings past the
end is folded back onto the start, so the file loops without a seam.
"""
import concurrent.futures
import os
import subprocess

CODE = ["music.py", "sound.py"]
RATE = 44100

# instrument -> (sox synth arguments with % for the note, ring time in s, gain dB, pan -1..1)
INSTRUMENTS = {
    "tanpura": (["pluck", "%", "lowpass", "1800", "overdrive", "4", "30"], 3.4, -17, 0.0),
    "harp": (["pluck", "%", "lowpass", "3200"], 1.4, -17, -0.35),
    "santoor": (["pluck", "%", "pluck", "mix", "%+12", "highpass", "150", "equalizer", "2800", "1q", "3"], 1.2, -7, 0.25),
    "flute": (["sine", "%", "sine", "mix", "%+12", "tremolo", "5.5", "25", "lowpass", "2600"], 0.0, -12, -0.2),
    "dha": (["sine", "150:55", "brownnoise", "mix", "lowpass", "900"], 0.45, -11, 0.0),
    "na": (["pinknoise", "sine", "mix", "640", "bandpass", "1800", "1.2q"], 0.16, -21, 0.15),
    "bell": (["pluck", "%", "sine", "mix", "%+19", "highpass", "500"], 2.2, -19, 0.4),
}


def inputs(job):
    return []


def sox(*args):
    subprocess.run(["sox", "-V1", *map(str, args)], check=True, capture_output=True)


NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hz(note, up=0):
    """'C4', 'F#3', 'Bb5' (+ up semitones) to a frequency, A4 = 440 Hz."""
    k = NAMES[note[0]]
    rest = note[1:]
    if rest[:1] in ("#", "b"):
        k += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + k + up
    return 440.0 * 2 ** ((midi - 69) / 12)


def _note_args(spec, note):
    out = []
    for a in spec:
        if a == "%":
            out.append(f"{hz(note):.3f}")
        elif a.startswith("%+"):
            out.append(f"{hz(note, int(a[2:])):.3f}")
        else:
            out.append(a)
    return out


def events(p):
    beat = 60.0 / p["bpm"]
    bar = beat * p["beats_per_bar"]
    ev = []  # (onset s, instrument, note, held length s, velocity dB)
    chords = p["chords"].split()
    for b, ch in enumerate(chords):
        root, third, fifth = p["chord_notes"][ch]
        t0 = b * bar
        for i, n in enumerate(p["drone"].split()):
            ev.append((t0 + i * beat, "tanpura", n, 0, 0))
        for i, n in enumerate(p["arp"].split()):
            note = {"R": root, "T": third, "F": fifth}[n[0]] + n[1:]
            ev.append((t0 + i * beat / 2, "harp", note, 0, -2 if i % 2 else 0))
        for slot, hit in enumerate(p["dholak"].split()):
            if hit != "-":
                ev.append((t0 + slot * beat / 2, "dha" if hit in ("D", "d") else "na", "C4", 0,
                           0 if hit.isupper() else -5))
    for section in p["melody"]:
        t = section["bar"] * bar
        inst = section["instrument"]
        for tok in section["notes"].split():
            if tok == "|":
                continue
            note, beats = tok.split(":")
            length = float(beats) * beat
            if note != "-":
                ev.append((t, inst, note, length, section.get("gain", 0)))
            t += length
    for b in p.get("bells", []):
        ev.append((b["bar"] * bar, "bell", b["note"], 0, 0))
    return ev, len(chords) * bar


def _render(path, inst, note, length, seg, vel):
    spec, ring, gain, _ = INSTRUMENTS[inst]
    ring = ring or length + 0.25
    dur = max(ring, 0.05)
    fx = ["fade", "q", "0.004" if inst not in ("flute",) else "0.06", f"{dur:.4f}",
          f"{min(dur * 0.7, 0.4 if inst == 'flute' else dur * 0.7):.4f}", "gain", gain + vel]
    if seg >= dur:
        fx += ["pad", "0", f"{seg - dur:.4f}"]
    else:
        fx += ["trim", "0", f"{seg:.4f}", "fade", "t", "0", f"{seg:.4f}", "0.03"]
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth", f"{dur:.4f}",
        *_note_args(spec, note), *fx)


def _voices(evs, total):
    """Splits events into lists that do not overlap, so each is a plain concatenation."""
    voices = {}
    for ev in sorted(evs):
        onset, inst, note, length, vel = ev
        ring = INSTRUMENTS[inst][1] or length + 0.25
        for v in voices.setdefault(inst, []):
            if v[-1][0] + v[-1][1] <= onset + 1e-6:
                v.append((onset, ring, ev))
                break
        else:
            voices[inst].append([(onset, ring, ev)])
    return voices


def build(job, tmp):
    p = job.params
    evs, total = events(p)
    tail = 4.0
    voices = _voices(evs, total)
    cache, renders, tracks = {}, [], []
    for inst, vlist in voices.items():
        for vi, v in enumerate(vlist):
            parts = []
            first = v[0][0]
            if first > 0:
                sil = os.path.join(tmp, f"sil_{inst}_{vi}.wav")
                sox("-n", "-r", RATE, "-c", "1", "-b", "16", sil, "trim", "0", f"{first:.4f}")
                parts.append(sil)
            for k, (onset, ring, ev) in enumerate(v):
                nxt = v[k + 1][0] if k + 1 < len(v) else total + tail
                seg = round(nxt - onset, 4)
                key = (inst, ev[2], round(ev[3], 4), seg, ev[4])
                if key not in cache:
                    cache[key] = os.path.join(tmp, f"n{len(cache)}.wav")
                    renders.append((cache[key], inst, ev[2], ev[3], seg, ev[4]))
                parts.append(cache[key])
            tracks.append((inst, vi, parts))
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        list(pool.map(lambda r: _render(*r), renders))
    stereo = []
    for inst, vi, parts in tracks:
        mono = os.path.join(tmp, f"t_{inst}_{vi}.wav")
        sox(*parts, mono)
        pan = INSTRUMENTS[inst][3]
        st = os.path.join(tmp, f"s_{inst}_{vi}.wav")
        sox(mono, "-c", "2", st, "remix", f"1v{(1 - pan) / 2 + 0.25:.3f}", f"1v{(1 + pan) / 2 + 0.25:.3f}")
        stereo.append(st)
    full = os.path.join(tmp, "full.wav")
    args = []
    for s in stereo:
        args += ["-v", "1", s]
    # Reverb before the fold, so that its tail wraps round to the start too.
    sox("-m", *args, full, "reverb", "22", "50", "60", "100", "0", "0", "trim", "0", f"{total + tail:.4f}")
    body = os.path.join(tmp, "body.wav")
    rest = os.path.join(tmp, "rest.wav")
    sox(full, body, "trim", "0", f"{total:.4f}")
    sox(full, rest, "trim", f"{total:.4f}")
    looped = os.path.join(tmp, "loop.wav")
    sox("-m", "-v", "1", body, "-v", "1", rest, looped, "trim", "0", f"{total:.4f}",
        "norm", p.get("norm", -3))
    mp3 = os.path.join(tmp, "out.mp3")
    subprocess.run(["lame", "--quiet", "-m", "j", "-b", str(p.get("kbps", 80)), "--resample", "44.1",
                    "-q", "2", looped, mp3], check=True, capture_output=True)
    return {job.outs[0]: mp3}
