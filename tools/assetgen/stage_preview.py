#!/usr/bin/env python3
"""Composites the stage bride from built PNGs: the dress-up bride's sprites
with the stage's own pieces over them, in dress-up points, on the stage's
background, and a zoom of her hands, face and feet, to judge the layers
together without the game.

Usage: python3 tools/assetgen/stage_preview.py --assets BUILD/assets --out DIR [--mix N] [--seed S]
"""
import argparse
import os
import random

from look_preview import H, dressup_sprites, game_places, place, random_choices, render

# (image pattern, centre in dress-up points (y up), z) of the stage's pieces,
# as the stage places them; the centre is the recipe box's middle.
PIECES = [
    ("stage_feet.png", 396, 1024 - 890, 4),
    ("stage_feet_henna_%d.png", 396, 1024 - 890, 4),
    ("stage_feet_ornaments_%d.png", 396, 1024 - 890, 4),
    ("stage_hands_henna_%d.png", 396, 1024 - 468, 2),
    ("stage_hands_bangles_%d.png", 396, 1024 - 468, 2),
    ("stage_nath_%d.png", 420.59, 1024 - 175.56, 7),
    ("stage_hair_pin_%d.png", 376, 1024 - 130, 8),
]


def stage_sprites(ch):
    out = []
    for name, x, y, z in PIECES:
        key = {"stage_feet_henna_%d.png": "leg_mehndi", "stage_feet_ornaments_%d.png": "leg_braslet",
               "stage_hands_henna_%d.png": "hand", "stage_hands_bangles_%d.png": "braslet",
               "stage_nath_%d.png": "Nath", "stage_hair_pin_%d.png": "pin"}.get(name)
        if key is None:
            out.append((name, x, y, z))
        elif ch.get(key):
            out.append((name % ch[key], x, y, z))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--mix", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    assets = os.path.abspath(args.assets)
    os.makedirs(args.out, exist_ok=True)
    places = game_places(assets)
    rng = random.Random(args.seed)
    for n in range(1, args.mix + 1):
        ch = random_choices(rng, 0.1)
        for k in ("hand", "braslet", "leg_mehndi", "leg_braslet", "pin"):
            ch[k] = rng.randint(1, 9)
        print(n, " ".join(f"{k}={v}" for k, v in ch.items()))
        body = place(assets, dressup_sprites(ch, places), bg="stage_bg.png", extra=stage_sprites(ch))
        render(body, os.path.join(args.out, f"stage_{n}.png"), assets)
        zoom = (f'<g transform="scale(4) translate(-240,-130)">{body}</g>')
        render(zoom, os.path.join(args.out, f"stage_zoom_{n}.png"), assets, w=1280, h=1600)


if __name__ == "__main__":
    main()
