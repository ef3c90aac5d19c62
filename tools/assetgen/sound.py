"""Voices and sound effects from text recipes, made with flite, sox and lame.

voice: {"text": "Well done!", "voice": "slt", "f0": [270, 80], "pitch": 100, "tempo": 0.9,
        "lead": s, "tail": s, "effects": [...sox effects...], "layers": [...sfx layers around it...]}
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
    # -R seeds sox's dither with a fixed number: the same recipe makes the same
    # bytes, so a check of the built voices judges the same sound every time.
    subprocess.run(["sox", "-V1", "-R", *map(str, args)], check=True, capture_output=True)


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


def speak(p, stretch, wav):
    """The plain words from flite, each phone `stretch` times its natural length.
    The voice's own intonation is raised and widened (f0 = [mean Hz, spread Hz]):
    that makes it sing without moving the formants, which is what keeps words
    clear; bending the finished wave moves them and smears the consonants."""
    cmd = ["flite", "-voice", p.get("voice", "slt"), "--setf", f"duration_stretch={stretch:.5f}"]
    if p.get("f0"):
        mean, spread = p["f0"]
        cmd += ["--setf", f"int_f0_target_mean={mean}", "--setf", f"int_f0_target_stddev={spread}"]
    subprocess.run(cmd + ["-t", p["text"], "-o", wav], check=True, capture_output=True)


def build_voice(job, tmp):
    """The "pitch" (cents) brightens the voice by resampling, which shifts the whole
    spectrum cleanly, like a smaller speaker; flite speaks slower by the same
    ratio, so the words keep the recipe's tempo. Layers play before and after
    the words ("from": "end" times a layer from the words' end), so the music
    frames the voice instead of masking it."""
    p = job.params
    speed = 2 ** (float(p.get("pitch", 0)) / 1200)
    raw = os.path.join(tmp, "raw.wav")
    speak(p, speed / float(p.get("tempo", 1)), raw)
    # Trim the synthesiser's silences but not the soft ends of the words (a
    # final "t", a breathy "h"); the fades keep the cut ends from clicking.
    trimmed = os.path.join(tmp, "trimmed.wav")
    sox(raw, "-c", "1", trimmed, "silence", "1", "0.01", "0.1%",
        "reverse", "silence", "1", "0.01", "0.1%", "fade", "0.03", "reverse", "fade", "0.005")
    lead = float(p.get("lead", 0.03))
    words_end = lead + duration(trimmed) / speed
    voice = os.path.join(tmp, "voice.wav")
    sox(trimmed, voice, "speed", f"{p.get('pitch', 0)}c", "rate", "-v", RATE,
        *p.get("effects", []), "pad", lead, p.get("tail", 0.25))
    parts = [voice]
    if p.get("layers"):
        layers = [dict(l, delay=float(l.get("delay", 0)) + (words_end if l.get("from") == "end" else 0))
                  for l in p["layers"]]
        bed = os.path.join(tmp, "bed.wav")
        mix(render_layers(layers, tmp), bed, ["gain", p.get("bed_gain", -10)])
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
