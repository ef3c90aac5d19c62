#!/usr/bin/env python3
"""Checks that a looping sound joins without a click, decoded the way the
game decodes it (libmpg123, which drops the encoder's delay and padding).

  python3 tools/assetgen/legcare_loopcheck.py FILE.mp3 [--wav OUT.wav]

Prints the decoded length, the step across the join against the steps
inside the sound, and the level just before and after the join. --wav writes
the sound played twice in a row, for a spectrogram of the join.
"""
import argparse
import array
import ctypes
import ctypes.util
import math
import sys
import wave

MPG123_ENC_SIGNED_16 = 0xD0
MPG123_DONE = -12
MPG123_OK = 0
MPG123_NEW_FORMAT = -11


def decode(path):
    lib = ctypes.CDLL(ctypes.util.find_library("mpg123") or "libmpg123.so.0")
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                ctypes.POINTER(ctypes.c_size_t)]
    lib.mpg123_getformat.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_long),
                                     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    lib.mpg123_close.argtypes = [ctypes.c_void_p]
    lib.mpg123_delete.argtypes = [ctypes.c_void_p]
    lib.mpg123_init()
    err = ctypes.c_int(0)
    h = lib.mpg123_new(None, ctypes.byref(err))
    if lib.mpg123_open(h, path.encode()) != MPG123_OK:
        raise SystemExit(f"cannot open {path}")
    rate, ch, enc = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
    lib.mpg123_getformat(h, ctypes.byref(rate), ctypes.byref(ch), ctypes.byref(enc))
    if enc.value != MPG123_ENC_SIGNED_16:
        raise SystemExit("unexpected sample format")
    out = array.array("h")
    buf = ctypes.create_string_buffer(65536)
    done = ctypes.c_size_t(0)
    while True:
        r = lib.mpg123_read(h, buf, len(buf), ctypes.byref(done))
        out.frombytes(buf.raw[:done.value])
        if r == MPG123_DONE:
            break
        if r not in (MPG123_OK, MPG123_NEW_FORMAT):
            raise SystemExit(f"decode error {r}")
    lib.mpg123_close(h)
    lib.mpg123_delete(h)
    mono = out[::ch.value] if ch.value > 1 else out
    return rate.value, mono


def rms(s):
    return math.sqrt(sum(v * v for v in s) / max(1, len(s)))


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("mp3")
    ap.add_argument("--wav")
    a = ap.parse_args(argv)
    rate, s = decode(a.mp3)
    steps = sorted(abs(s[i] - s[i - 1]) for i in range(1, len(s)))
    join = abs(s[0] - s[-1])
    win = rate // 20
    print(f"{a.mp3}: {len(s)} samples = {len(s) / rate:.4f} s at {rate} Hz")
    print(f"step across the join {join}; inside: median {steps[len(steps) // 2]}, "
          f"99.9% {steps[int(len(steps) * 0.999)]}, max {steps[-1]}")
    print(f"level 50 ms before the join {rms(s[-win:]):.0f}, after it {rms(s[:win]):.0f}, "
          f"whole {rms(s):.0f}")
    if a.wav:
        with wave.open(a.wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes((s + s).tobytes())
    return 0


if __name__ == "__main__":
    sys.exit(main())
