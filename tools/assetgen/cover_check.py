#!/usr/bin/env python3
"""Checks that no item is hidden under what the scene draws over it, with the
items where the game itself puts them: the runner plays to each phase and
dumps its node tree, and every picture of an item family is laid at the
dumped place of that family's sprite against the sprites drawn above it (a
pendant under the bottom panel, bangles under the category buttons).

  python3 tools/assetgen/cover_check.py --runner BUILD/tamburel --assets BUILD/assets

Prints one line per hidden item and exits 1 if there is any.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

H = 1024

# level picture -> (phase, [(item family, covers drawn above it)])
RULES = {
    1: ("hand", [(r"braslet_(\d+)\.png", ["phase_1_Mahedi.png", "phase_1_Braslet.png", "down_Panal.png"]),
                 (r"Hand_(\d+)\.png", ["down_Panal.png"])]),
    3: ("leg", [(r"Leg_ornament_(\d+)\.png", ["phase_1_Mahedi.png", "phase_1_Braslet.png", "down_Panal.png"])]),
    4: ("makeup", [(r"Mackup_6_(\d+)\.png", ["down_Panal.png"]), (r"Mackup_5_(\d+)\.png", ["down_Panal.png"])]),
    5: ("hair", [(r"use_veni_(\d+)\.png", ["down_Panal.png"]),
                 (r"use_hairdecoration_(\d+)\.png", ["down_Panal.png"])]),
}
# Share of an item's paint that may lie under a cover (soft shadow edges).
ALLOWED = 0.01


def script(level, dump):
    lines = ["wait 12", "tap 198 374", "wait 4.5"]
    lines += ["tap 700 408", "wait 1.2"] * (level - 1)
    lines += ["tap 384 400", "wait 6", f"dump {dump}"]
    return "\n".join(lines) + "\n"


def placed(node, parent=(0.0, 0.0, 1.0, 1.0), out=None):
    """Every sprite with an image: (image, left, top in screen pixels (y down),
    scale x, scale y, z path), in drawing order. Containers (no image) are
    placed by their origin, sprites by their anchor."""
    out = [] if out is None else out
    px, py, psx, psy = parent
    sx, sy = node["scale"]
    x, y = px + node["position"][0] * psx, py + node["position"][1] * psy
    sx, sy = sx * psx, sy * psy
    if node.get("rotation", 0) not in (0, 0.0):
        return out  # turned sprites are not laid flat here
    if node["image"]:
        w, h = node["size"]
        ax, ay = node["anchor"]
        x, y = x - ax * w * sx, y - ay * h * sy
        out.append((node["image"], x, H - (y + h * sy), sx, sy))
    for c in sorted(node.get("children", []), key=lambda c: c["z"]):
        placed(c, (x, y, sx, sy), out)
    return out


def magick(args):
    r = subprocess.run(["convert", *args, "info:"], check=True, capture_output=True, text=True)
    return float(r.stdout.strip())


def alpha(path, sx, sy, threshold=False):
    a = ["(", path, "-resize", f"{sx * 100:.3f}%x{sy * 100:.3f}%", "-alpha", "extract"]
    return a + (["-threshold", "50%", ")"] if threshold else [")"])


def hidden_share(assets, item, cover):
    """The share of the item's paint under the cover's opaque pixels."""
    (iname, ix, iy, isx, isy), (cname, cx, cy, csx, csy) = item, cover
    ipath, cpath = os.path.join(assets, iname), os.path.join(assets, cname)
    # Both alphas on one screen-sized canvas, multiplied.
    under = magick(["-size", f"768x{H}", "xc:black", *alpha(ipath, isx, isy), "-geometry", f"+{ix:.0f}+{iy:.0f}",
                    "-composite", "(", "-size", f"768x{H}", "xc:black", *alpha(cpath, csx, csy, True), "-geometry",
                    f"+{cx:.0f}+{cy:.0f}", "-composite", ")", "-geometry", "+0+0", "-compose", "multiply", "-composite",
                    "-format", "%[fx:mean]"])
    total = magick(["-size", f"768x{H}", "xc:black", *alpha(ipath, isx, isy), "-geometry", f"+{ix:.0f}+{iy:.0f}",
                    "-composite", "-format", "%[fx:mean]"])
    return under / total if total > 0 else 0.0


def check_phase(runner, assets, work, level):
    name, rules = RULES[level]
    dump = os.path.join(work, f"{name}.json")
    path = os.path.join(work, f"{name}.txt")
    with open(path, "w") as f:
        f.write(script(level, dump))
    subprocess.run([runner, "--headless", "--no-gl", "--assets", assets, "--script", path],
                   check=True, capture_output=True)
    with open(dump) as f:
        sprites = placed(json.load(f))
    bad = []
    for family, covers in rules:
        at = [i for i, s in enumerate(sprites) if re.fullmatch(family, s[0])]
        if not at:
            bad.append(f"{name}: no sprite of {family} in the scene")
            continue
        i = at[0]
        above = [s for s in sprites[i + 1:] if s[0] in covers]
        members = sorted(f for f in os.listdir(assets) if re.fullmatch(family, f))
        for m in members:
            item = (m,) + sprites[i][1:]
            for cover in above:
                share = hidden_share(assets, item, cover)
                if share > ALLOWED:
                    bad.append(f"{name}: {share:.0%} of {m} is under {cover[0]}")
    return bad


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runner", required=True)
    ap.add_argument("--assets", required=True)
    a = ap.parse_args(argv)
    with tempfile.TemporaryDirectory(prefix="cover-check-") as work:
        with ThreadPoolExecutor(4) as pool:
            found = list(pool.map(lambda lv: check_phase(os.path.abspath(a.runner), os.path.abspath(a.assets), work, lv),
                                  RULES))
    bad = [b for f in found for b in f]
    for b in bad:
        print(b)
    print(f"{len(RULES)} scenes checked, {len(bad)} items hidden")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
