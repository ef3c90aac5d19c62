"""Voices and sound effects from text recipes, made with flite, sox and lame.

voice: {"text": "Well done!", "voice": "slt", "pitch": 250, "tempo": 1.0,
        "effects": [...sox effects...], "layers": [...optional sfx layers under it...]}
sfx:   {"layers": [layer, ...], "effects": [...master sox effects...]}
  layer: {"synth": [sox synth arguments], "effects": [...], "delay": s, "gain": dB}
     or  {"notes": "C5 E5 G5", "step": 0.12, "synth": ["0.6", "pluck", "%"], ...}
         which expands to one layer per note, "%" standing for the note.
Every result is normalised, resampled to 44.1 kHz and encoded as MP3.
"""
import os
import subprocess

CODE = ["sound.py"]
RATE = "44100"


def inputs(job):
    return []


def sox(*args):
    subprocess.run(["sox", "-V1", *map(str, args)], check=True, capture_output=True)


def _expand_layers(layers):
    out = []
    for layer in layers:
        if "notes" in layer:
            t = float(layer.get("delay", 0))
            step = float(layer.get("step", 0.15))
            for note in layer["notes"].split():
                if note != "-":
                    l2 = {k: v for k, v in layer.items() if k not in ("notes", "step")}
                    l2["synth"] = [note if a == "%" else a for a in layer["synth"]]
                    l2["delay"] = t
                    out.append(l2)
                t += step
        else:
            out.append(layer)
    return out


def render_layers(layers, tmp, tag="l"):
    files = []
    for i, layer in enumerate(_expand_layers(layers)):
        path = os.path.join(tmp, f"{tag}{i}.wav")
        fx = list(layer.get("effects", []))
        if "gain" in layer:
            fx += ["gain", layer["gain"]]
        if layer.get("delay"):
            fx += ["pad", layer["delay"]]
        sox("-n", "-r", RATE, "-c", "1", "-b", "16", path, "synth", *layer["synth"], *fx)
        files.append(path)
    return files


def mix(files, out, effects=()):
    if len(files) == 1:
        sox(files[0], out, *effects)
    else:
        args = []
        for f in files:
            args += ["-v", "1", f]
        sox("-m", *args, out, *effects)


def encode(wav, mp3, kbps=64, stereo=False):
    subprocess.run(["lame", "--quiet", "-m", "j" if stereo else "m", "-b", str(kbps),
                    "--resample", "44.1", "-q", "2", wav, mp3], check=True, capture_output=True)


def duration(wav):
    out = subprocess.run(["sox", "--i", "-D", wav], check=True, capture_output=True, text=True)
    return float(out.stdout.strip())


def bends(contour, length):
    """[[from, to, cents], ...] with times as fractions of the word: sox bend
    triples (delay after the previous bend, cents, duration). The synthetic
    voice speaks exclamations almost flat; a rise and a fall make it sing."""
    out, t = [], 0.0
    for start, end, cents in contour:
        s, e = start * length, end * length
        out.append(f"{max(0.0, s - t):.3f},{cents},{max(0.01, e - s):.3f}")
        t = max(t, s) + max(0.01, e - s)
    return out


def build_voice(job, tmp):
    p = job.params
    raw = os.path.join(tmp, "raw.wav")
    subprocess.run(["flite", "-voice", p.get("voice", "slt"), "-t", p["text"], "-o", raw],
                   check=True, capture_output=True)
    trimmed = os.path.join(tmp, "trimmed.wav")
    sox(raw, "-c", "1", trimmed, "rate", "-v", RATE, "silence", "1", "0.02", "0.5%",
        "reverse", "silence", "1", "0.02", "0.5%", "reverse")
    voice = os.path.join(tmp, "voice.wav")
    fx = []
    if p.get("pitch"):
        fx += ["pitch", p["pitch"]]
    if p.get("contour"):
        fx += ["bend", *bends(p["contour"], duration(trimmed))]
    if p.get("tempo", 1) != 1:
        fx += ["tempo", "-s", p["tempo"]]
    fx += list(p.get("effects", []))
    fx += ["pad", p.get("lead", 0.03), p.get("tail", 0.25)]
    sox(trimmed, voice, *fx)
    parts = [voice]
    if p.get("layers"):
        bed = os.path.join(tmp, "bed.wav")
        mix(render_layers(p["layers"], tmp), bed, ["gain", p.get("bed_gain", -10)])
        parts.append(bed)
    final = os.path.join(tmp, "final.wav")
    mix(parts, final, ["norm", p.get("norm", -1)])
    return final


def build_sfx(job, tmp):
    p = job.params
    final = os.path.join(tmp, "final.wav")
    files = render_layers(p["layers"], tmp)
    mix(files, final, list(p.get("effects", [])) + ["norm", p.get("norm", -1)])
    return final


def build(job, tmp):
    wav = build_voice(job, tmp) if job.kind == "voice" else build_sfx(job, tmp)
    mp3 = os.path.join(tmp, "out.mp3")
    encode(wav, mp3, job.params.get("kbps", 64))
    return {job.outs[0]: mp3}
