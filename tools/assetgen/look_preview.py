#!/usr/bin/env python3
"""Composites the dress-up and makeup brides from built PNGs with random
looks, each sprite where the game itself puts it: the runner plays to both
phases and dumps their node trees, and every sprite of a bride's layer is
laid at its dumped place and z-order, its picture swapped for the look's
choice. Layered art can so be checked over many mixes in seconds; the
runner's shots (scripts/shots.sh) show the scenes around the brides.

Usage: python3 tools/assetgen/look_preview.py --assets BUILD/assets --out DIR
           [--runner BUILD/tamburel] [--mix N] [--seed S] [--boxes]

Each mix picks random choices (the hair, necklace and earrings shared by
both brides, as the scenes share them) and writes dressup_N.png and
makeup_N.png (the brides on their backgrounds) and pair_N.png (the makeup
bride beside the dress-up bride zoomed to the same head size). --boxes
prints every sprite's top-left corner in screen points (y down), the origin
of the art's viewBoxes. The runner defaults to the one beside the assets.
"""
import argparse
import json
import os
import random
import re
import subprocess
import tempfile

from cover_check import script

H = 1024
# What each choice swaps in a bride's layer: (choice, picture of a look,
# picture when there is no choice; None hides the sprite).
DRESSUP = [("EyeBall", "dressup_use_eyeball_%d.png", "dressup_use_eyeball_10.png"),
           ("Indian_Hair", "dressup_use_indian_hair_%d.png", "dressup_char_hair_indian.png"),
           ("Lips", "dressup_use_lips_%d.png", "dressup_char_lips_indian.png"),
           ("Indian_Dress", "dressup_use_indian_dress_%d.png", "dressup_use_indian_dress_4.png"),
           ("Indian_breslet", "dressup_use_indian_braslet_%d.png", None),
           ("Bindi", "dressup_use_indian_bindi_%d.png", "dressup_use_indian_bindi_1.png"),
           ("Indian_Necklash", "dressup_use_indian_necklash_%d.png", None),
           ("Indian_Earring", "dressup_use_indian_earring_%d.png", None),
           ("Blush", "dressupuse_blush%d.png", None),
           ("EyeShadow", "dressupeyeshadow_use_%d.png", None),
           ("EyeLash", "dressup_use_eyelash_%d.png", "dressup_use_eyelash_1.png")]
MAKEUP = [("EyeBall", "Mackup_0_%d.png", "Mackup_0_10.png"), ("EyeShadow", "Mackup_1_%d.png", None),
          ("EyeLash", "Mackup_2_%d.png", "Mackup_2_10.png"), ("Blush", "Mackup_3_%d.png", None),
          ("Lips", "Mackup_4_%d.png", "Mackup_4_10.png"), ("Earring", "Mackup_5_%d.png", None),
          ("Necklash", "Mackup_6_%d.png", None), ("Hair", "Mackup_7_%d.png", "makeup_default_hair.png"),
          ("Nath", "Mackup_8_%d.png", None), ("Bindi", "Mackup_9_%d.png", None)]
# level picture, the picture that tells the bride's layer, its choices
SCENES = {"dressup": (6, "dressup_char_body_indian.png", DRESSUP), "makeup": (4, "makeup_character_1.png", MAKEUP)}


def _layer(node, marker, px=0.0, py=0.0):
    """The layer holding the marker picture and its place in design points."""
    x, y = px + node["position"][0], py + node["position"][1]
    if any(c.get("image") == marker for c in node.get("children", [])):
        return node, x, y
    for c in node.get("children", []):
        found = _layer(c, marker, x, y)
        if found:
            return found
    return None


def _places(dump, marker, choices):
    """(choice or None, pattern, default, centre x, centre y, z) of every
    sprite of the bride's layer, in the order the engine draws them."""
    layer, lx, ly = _layer(dump, marker)
    out = []
    for c in sorted(layer["children"], key=lambda c: c["z"]):  # stable: insertion order within a z
        image = c.get("image")
        if not image:
            continue
        x, y = lx + c["position"][0], ly + c["position"][1]
        for key, pattern, default in choices:
            if image == default or re.fullmatch(re.escape(pattern).replace("%d", r"\d+"), image):
                out.append((key, pattern, default, x, y, c["z"]))
                break
        else:
            out.append((None, image, image, x, y, c["z"]))
    return out


def game_places(assets, runner=None):
    """Both brides' sprite places, read from the runner's dumps of the two
    phases (the runner beside the assets unless given)."""
    runner = runner or os.path.join(os.path.dirname(os.path.abspath(assets)), "tamburel")
    out = {}
    with tempfile.TemporaryDirectory(prefix="look-preview-") as work:
        for name, (level, marker, choices) in SCENES.items():
            dump, path = os.path.join(work, f"{name}.json"), os.path.join(work, f"{name}.txt")
            with open(path, "w") as f:
                f.write(script(level, dump))
            subprocess.run([runner, "--headless", "--no-gl", "--assets", assets, "--script", path],
                           check=True, capture_output=True)
            with open(dump) as f:
                out[name] = _places(json.load(f), marker, choices)
    return out


def bride_sprites(ch, places):
    """(image, centre x, centre y, z) of a bride's layer for the choices ch;
    a None image is a hidden sprite."""
    out = []
    for key, pattern, default, x, y, z in places:
        image = pattern % ch[key] if key and ch.get(key) else default
        out.append((image, x, y, z))
    return out


def dressup_sprites(ch, places):
    return bride_sprites(ch, places["dressup"])


def makeup_sprites(ch, places):
    return bride_sprites(ch, places["makeup"])


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def place(assets, sprites, bg=None, extra=()):
    """SVG <image> elements for the sprites, sorted as the engine draws them."""
    items = []
    if bg:
        items.append((-1, -1, bg, 384, 512))
    for order, (name, x, y, z) in enumerate(sprites):
        if name:
            items.append((z, order, name, x, y))
    for order, (name, x, y, z) in enumerate(extra):
        items.append((z, 1000 + order, name, x, y))
    items.sort(key=lambda t: (t[0], t[1]))
    out = []
    for _, _, name, x, y in items:
        path = os.path.join(assets, name)
        if not os.path.exists(path):
            print(f"missing {name}")
            continue
        w, h = png_size(path)
        out.append(f'<image href="{name}" x="{x - w / 2:.2f}" y="{H - y - h / 2:.2f}" '
                   f'width="{w}" height="{h}"/>')
    return "\n".join(out)


def render(body, out, assets, w=768, h=1024):
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}">{body}</svg>')
    # librsvg loads images only from beside the document, so it goes there
    with tempfile.NamedTemporaryFile("w", suffix=".svg", dir=assets, delete=False) as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", "-o", out, f.name], check=True)
    finally:
        os.unlink(f.name)


def random_choices(rng, empty=0.2):
    def v(n):
        return 0 if rng.random() < empty else rng.randint(1, n)
    ch = {k: v(9) for k in ("EyeBall", "EyeShadow", "EyeLash", "Blush", "Lips", "Nath", "Bindi")}
    ch["Indian_Dress"] = v(10)
    ch["Indian_breslet"] = v(10)
    ch["Indian_Hair"] = ch["Hair"] = v(10)
    ch["Indian_Necklash"] = ch["Necklash"] = v(10)
    ch["Indian_Earring"] = ch["Earring"] = ch["Necklash"]
    return ch


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--runner")
    ap.add_argument("--mix", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--boxes", action="store_true")
    args = ap.parse_args()
    assets = os.path.abspath(args.assets)
    places = game_places(assets, args.runner)
    if args.boxes:
        for label in ("dressup", "makeup"):
            for name, x, y, _ in bride_sprites(random_choices(random.Random(0), 0), places[label]):
                if name and os.path.exists(os.path.join(assets, name)):
                    w, h = png_size(os.path.join(assets, name))
                    print(f"{label:9} {name:40} {x - w / 2:8.2f} {H - y - h / 2:8.2f}")
        return
    os.makedirs(args.out, exist_ok=True)
    rng = random.Random(args.seed)
    for n in range(1, args.mix + 1):
        ch = random_choices(rng)
        print(n, " ".join(f"{k}={v}" for k, v in ch.items()))
        d = place(assets, dressup_sprites(ch, places), bg="dressup_indian_bg.png")
        m = place(assets, makeup_sprites(ch, places), bg="makeup_bg.png")
        render(d, os.path.join(args.out, f"dressup_{n}.png"), assets)
        render(m, os.path.join(args.out, f"makeup_{n}.png"), assets)
        # the dress-up bride zoomed so that her head matches the makeup head
        k = 0.268
        pair = (f'<defs><clipPath id="half"><rect x="768" width="768" height="1024"/></clipPath></defs>{m}'
                f'<g clip-path="url(#half)"><g transform="translate(768,0) translate(456,447) '
                f'scale({1 / k:.4f}) translate(-396,-163.57)">{d}</g></g>')
        render(pair, os.path.join(args.out, f"pair_{n}.png"), assets, w=1536, h=1024)


if __name__ == "__main__":
    main()
