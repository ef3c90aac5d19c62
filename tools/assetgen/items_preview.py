#!/usr/bin/env python3
"""Composes the hand, leg and hair phases from the built images, each image at
its in-game position, anchor, z-order and rotation, with any choice of items
and background hue, so the layers can be checked before the phases run.

  python3 tools/assetgen/items_preview.py --assets BUILD/assets --out DIR \
      [--hand N] [--bangles N] [--leg N] [--ornament N] [--deco N] [--pin N] [--veni N]
      [--hue RADIANS] [--set K] [--page P] [hand leg hair]
  python3 tools/assetgen/items_preview.py --assets BUILD/assets check

Positions are design points, origin bottom-left, sprites placed by their
centre. The background is hue-turned with the game's own colour matrix.
"""
import argparse
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hue import hue_matrix  # noqa: E402
from preview import Canvas, png_size  # noqa: E402

SLOTS = [((179, 84), 0.7, -15), ((384, 130), 1.0, 0), ((589, 84), 0.7, 15)]


def hue_turned(assets, name, angle):
    """The background as the game draws it: a hue-turned copy (ImageMagick)."""
    m = hue_matrix(angle)
    rows = " ".join(f"{m[i][out]:.6f}" for out in range(3) for i in range(3))
    out = f".preview-hue-{os.getpid()}.png"
    subprocess.run(["convert", os.path.join(assets, name), "-color-matrix", rows,
                    os.path.join(assets, out)], check=True)
    return out


def strip(c, thumbs, page, category_buttons):
    c.sprite("down_Panal.png", 383, 101)
    c.sprite("Next_btn.png", 717, 73, opacity=1.0 if page < 3 else 150 / 255)
    c.sprite("Back_btn.png", 51, 73, opacity=1.0 if page > 1 else 150 / 255)
    for name, x, y in category_buttons:
        c.sprite(name, x, y)
    for k in range(3):
        (x, y), s, rot = SLOTS[k]
        c.sprite(thumbs % (3 * (page - 1) + k + 1), x, y, scale=s, rot=rot)


def background(c, name, hue, pattern=None):
    turned = hue_turned(c.assets, name, hue)
    c.sprite(turned, 384, 512)
    c.temp.append(os.path.join(c.assets, turned))
    if pattern:
        c.sprite(pattern, 384, 512)


def slider(c, x, y, hue, vertical):
    # Track and bar are one image; the thumb sits at the value's place (0..9).
    rot = 90 if vertical else 0
    c.sprite("Colore_Panal.png", x, y, rot=rot)
    t = (hue / 9.0 - 0.5) * (400 - 60)
    c.sprite("Colore_Pannal_Selections.png", x + (0 if vertical else t), y - (t if vertical else 0))


def hand(c, a):
    background(c, "Phase_1_Background.png", a.hue, "phase_1_bg_pattern.png")
    slider(c, 368, 937, a.hue, False)
    c.sprite("phase1_Hand.png", 387, 490)
    if a.hand:
        c.sprite(f"Hand_{a.hand}.png", 387, 490)
    if a.bangles:
        c.sprite(f"braslet_{a.bangles}.png", 389.99, 490.03)
    strip(c, "phase_1_thumb_%d_%%d.png" % a.set, a.page,
          [("phase_1_Mahedi.png", 306, 317), ("phase_1_Braslet.png", 462, 317)])


def leg(c, a):
    background(c, "phase_3_Background.jpg", a.hue)
    c.sprite("bg_Pillow.png", 379, 555)
    slider(c, 737, 570, a.hue, True)
    c.sprite("phase3_leg.png", 394.98, 647.77)
    if a.leg:
        c.sprite(f"Leg_{a.leg}.png", 394.98, 647.77)
    if a.ornament:
        c.sprite(f"Leg_ornament_{a.ornament}.png", 405, 603)
    strip(c, "phase_3_thumb_%d_%%d.png" % a.set, a.page,
          [("phase_1_Mahedi.png", 79, 427), ("phase_1_Braslet.png", 79, 578)])


def hair(c, a):
    background(c, "phase_4_Background.png", a.hue, "phase_4_bg_pattern.png")
    slider(c, 737, 570, a.hue, True)
    c.sprite("Character.png", 384, 512)
    if a.deco:
        c.sprite(f"use_hairdecoration_{a.deco}.png", 392, 385)
    if a.pin:
        c.sprite(f"use_hairpin_{a.pin}.png", 408, 695)
    if a.veni:
        c.sprite(f"use_veni_{a.veni}.png", 432, 517)
    strip(c, "phase_4_thumb_%d_%%d.png" % a.set, a.page,
          [("Hair_Decorations_Buttone.png", 68, 266), ("Hair_Pin_Buttone.png", 68, 388),
           ("Veni_Buttone.png", 68, 518)])


# Overlays and the picture under them, with the overlay's corner in that
# picture's pixels (from the scenes' positions: same centre = same canvas), and
# the share of their paint that may hang off it (a ring round the bun, a veni's
# tassel beside the neck).
ON_PICTURE = (
    [(f"Hand_{n}.png", "phase1_Hand.png", 0, 0, 0.0) for n in range(1, 11)]
    + [(f"Leg_{n}.png", "phase3_leg.png", 0, 0, 0.0) for n in range(1, 11)]
    + [(f"use_hairpin_{n}.png", "Character.png", 244, 187, 0.0) for n in range(0, 10)]
    + [(f"use_hairdecoration_{n}.png", "Character.png", 158, 427, 0.25) for n in range(1, 11)]
    + [(f"use_veni_{n}.png", "Character.png", 248, 175, 0.25) for n in range(0, 10)])
# A box each overlay must paint in (overlay pixels, x y w h): the front of the
# wrist under every bangle set, the front of the ankle under every anklet.
MUST_COVER = ([(f"braslet_{n}.png", (212, 400, 40, 24)) for n in range(1, 11)]
              + [(f"Leg_ornament_{n}.png", (198, 306, 40, 30)) for n in range(1, 11)])


# Pictures whose drawing must end inside their canvas: paint on the outermost
# pixels means the item was cut (a veni's last flower, the braid's tassel).
CLEAR_OF_EDGES = ([f"use_veni_{n}.png" for n in range(0, 10)]
                  # the brides' eye pictures, grown about their centres
                  + ["makeup_eye_white.png", "makeup_eyebrow_1.png", "dressup_char_eyeback_india.png",
                     "dressup_char_eyebrow_indian.png"]
                  + [f"Mackup_{k}_{n}.png" for k in range(3) for n in range(1, 11)]
                  + [f"{f}{n}.png" for f in ("dressupeyeshadow_use_", "dressup_use_eyelash_")
                     for n in range(1, 10)])
# The brides' faces are cut open at the eyes and the eye whites are drawn
# under them: (face, eye whites, their offset in face pixels). A see-through
# pixel of the opening with no eye white under it means the openings and the
# eye pictures no longer grow alike.
HOLES_FILLED = [("makeup_character_1.png", "makeup_eye_white.png", 220, 345),
                ("dressup_char_body_indian.png", "dressup_char_eyeback_india.png", 172, 137)]


def magick_value(args):
    out = subprocess.run(["convert", *args, "info:"], check=True, capture_output=True, text=True)
    return float(out.stdout.strip())


def check(assets):
    """Paint that strays off the picture it sits on, or jewellery off its place."""
    bad = []
    for over, base, x, y, allowed in ON_PICTURE:
        path = os.path.join(assets, over)
        w, h = png_size(path)
        off = [path, "(", os.path.join(assets, base), "-crop", f"{w}x{h}+{x}+{y}", "+repage", ")",
               "-compose", "DstOut", "-composite"]
        if allowed == 0:
            stray = magick_value(off + ["-format", "%[fx:maxima.a]"])
            limit = 0.1
        else:
            # (the alpha's mean read from an extracted alpha channel: ImageMagick 6
            # gives fx's mean.a as the opacity's)
            stray = magick_value(off + ["-alpha", "extract", "-format", "%[fx:mean]"]) / max(
                magick_value([path, "-alpha", "extract", "-format", "%[fx:mean]"]), 1e-6)
            limit = allowed
        if stray > limit:
            bad.append(f"{over}: paint off {base} ({stray:.2f} > {limit})")
    for over, (x, y, w, h) in MUST_COVER:
        a = magick_value([os.path.join(assets, over), "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                          "-format", "%[fx:maxima.a]"])
        if a < 0.5:
            bad.append(f"{over}: nothing in {w}x{h}+{x}+{y}")
    for name in CLEAR_OF_EDGES:
        path = os.path.join(assets, name)
        w, h = png_size(path)
        for crop in (f"{w}x1+0+0", f"{w}x1+0+{h - 1}", f"1x{h}+0+0", f"1x{h}+{w - 1}+0"):
            if magick_value([path, "-crop", crop, "+repage", "-format", "%[fx:maxima.a]"]) > 0.1:
                bad.append(f"{name}: the drawing touches its canvas edge ({crop})")
                break
    for face, whites, x, y in HOLES_FILLED:
        w, h = png_size(os.path.join(assets, whites))
        # the face's holes (its alpha turned over) where the eye whites have no paint
        gap = magick_value(["(", os.path.join(assets, face), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-alpha",
                            "extract", "-negate", ")", "(", os.path.join(assets, whites), "-alpha", "extract",
                            "-negate", ")", "-compose", "multiply", "-composite", "-format", "%[fx:maxima]"])
        if gap > 0.25:
            bad.append(f"{face}: its eye openings show through where {whites} has no paint ({gap:.2f})")
    for b in bad:
        print(b)
    total = len(ON_PICTURE) + len(MUST_COVER) + len(CLEAR_OF_EDGES) + len(HOLES_FILLED)
    print(f"{total - len(bad)} passed, {len(bad)} failed")
    return 1 if bad else 0


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", default=".")
    for k in ("hand", "bangles", "leg", "ornament", "deco", "pin", "veni"):
        ap.add_argument(f"--{k}", type=int, default=0)
    ap.add_argument("--hue", type=float, default=0.0)
    ap.add_argument("--set", type=int, default=1)
    ap.add_argument("--page", type=int, default=1)
    ap.add_argument("phases", nargs="*", default=["hand", "leg", "hair"])
    a = ap.parse_args(argv)
    if a.phases == ["check"]:
        return check(os.path.abspath(a.assets))
    os.makedirs(a.out, exist_ok=True)
    for name in a.phases:
        c = Canvas(os.path.abspath(a.assets))
        c.temp = []
        try:
            {"hand": hand, "leg": leg, "hair": hair}[name](c, a)
            out = os.path.join(a.out, f"items_{name}.png")
            c.save(out)
        finally:
            for t in c.temp:
                os.remove(t)
        print(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
