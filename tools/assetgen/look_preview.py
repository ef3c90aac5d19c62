#!/usr/bin/env python3
"""Composites the dress-up and makeup brides from built PNGs, placed as the
scenes place them (centre anchors, design points with y up, z-order then
insertion order), so layered art can be checked without the game.

Usage: python3 tools/assetgen/look_preview.py --assets BUILD/assets --out DIR
           [--mix N] [--seed S] [--boxes]

Each mix picks random choices (the hair, necklace and earrings shared by
both brides, as the scenes share them) and writes dressup_N.png and
makeup_N.png (the brides on their backgrounds), dressup_scene_N.png and
makeup_scene_N.png (with the panels open, a category's or tool's thumbnails
in place) and pair_N.png (the makeup bride beside the dress-up bride zoomed
to the same head size). --boxes prints every sprite's top-left corner in
screen points (y down), the origin of the art's viewBoxes.
"""
import argparse
import os
import random
import subprocess
import tempfile

H = 1024


def dressup_sprites(ch):
    """(image, centre x, centre y, z) of the dress-up character layer for the
    choices ch, in insertion order; a None image is a hidden sprite."""
    def pick(pattern, v, default=None):
        return pattern % v if v else default
    return [
        ("dressup_char_body_indian.png", 384, 512, 2),
        ("dressup_char_eyeback_india.png", 395.98, 860.43, 0),
        (pick("dressup_use_eyeball_%d.png", ch["EyeBall"], "dressup_use_eyeball_10.png"), 395.98, 859.43, 0),
        ("dressup_char_eyebrow_indian.png", 394.98, 872.41, 3),
        (pick("dressup_use_indian_hair_%d.png", ch["Indian_Hair"], "dressup_char_hair_indian.png"), 393.98, 833.47, 7),
        (pick("dressup_use_lips_%d.png", ch["Lips"], "dressup_char_lips_indian.png"), 395.98, 820.49, 2),
        (pick("dressup_use_indian_dress_%d.png", ch["Indian_Dress"], "dressup_use_indian_dress_4.png"), 385, 513, 3),
        (pick("dressup_use_indian_braslet_%d.png", ch["Indian_breslet"]), 387.99, 568.91, 2),
        (pick("dressup_use_indian_bindi_%d.png", ch["Bindi"], "dressup_use_indian_bindi_1.png"), 356.05, 890.38, 6),
        (pick("dressup_use_indian_necklash_%d.png", ch["Indian_Necklash"]), 396.98, 760.59, 5),
        (pick("dressup_use_indian_earring_%d.png", ch["Indian_Earring"]), 393.98, 822.49, 7),
        (pick("dressupuse_blush%d.png", ch["Blush"]), 395.98, 833.47, 5),
        (pick("dressupeyeshadow_use_%d.png", ch["EyeShadow"]), 394.98, 864.42, 3),
        (pick("dressup_use_eyelash_%d.png", ch["EyeLash"], "dressup_use_eyelash_1.png"), 396.98, 863.42, 4),
    ]


def makeup_sprites(ch):
    """The makeup character layer's sprites (all z 0, drawn in this order);
    the scene moves the layer 50 points right."""
    def pick(pattern, v, default=None):
        return pattern % v if v else default
    return [
        ("makeup_eye_white.png", 404, 577, 0),
        (pick("Mackup_0_%d.png", ch["EyeBall"], "Mackup_0_10.png"), 406, 578, 0),
        ("makeup_character_1.png", 384, 512, 0),
        ("makeup_eyebrow_1.png", 407, 639, 0),
        (pick("Mackup_1_%d.png", ch["EyeShadow"]), 403, 595, 0),
        (pick("Mackup_2_%d.png", ch["EyeLash"], "Mackup_2_10.png"), 406, 591, 0),
        (pick("Mackup_3_%d.png", ch["Blush"]), 410, 487, 0),
        (pick("Mackup_4_%d.png", ch["Lips"], "Mackup_4_10.png"), 410, 428, 0),
        (pick("Mackup_6_%d.png", ch["Necklash"]), 419, 214, 0),
        (pick("Mackup_8_%d.png", ch["Nath"]), 497, 533, 0),
        (pick("Mackup_7_%d.png", ch["Hair"], "makeup_default_hair.png"), 384, 512, 0),
        (pick("Mackup_5_%d.png", ch["Earring"]), 402, 428, 0),
        (pick("Mackup_9_%d.png", ch["Bindi"]), 406, 619, 0),
    ]


def dressup_furniture(cat, open_doors=True):
    """Panels of the dress-up scene with both doors open and category cat's
    first five thumbnails dropped in: (image, x, y, z, sx, rot, clip)."""
    ld, la = ((810, 506), (751, 506)) if open_doors else ((660, 506), (591, 506))
    rd, ra = ((-40, 490), (16, 487)) if open_doors else ((109, 490), (165, 487))
    out = [("left_side_Back.png", 687, 489, 12), ("left_Door_open.png", *ld, 14),
           ("panel_setting_next.png", *la, 14, 1 if open_doors else -1),
           ("right_Panel_Back.png", 14, 479, 12), ("Door_Up.png", 16, 826, 14),
           ("Down_part.png", 41, 120, 14), ("right_Door.png", *rd, 14),
           ("panel_setting_next.png", *ra, 14, -1 if open_doors else 1)]
    for c, y in zip(range(1, 5), (712, 590, 447, 282)):
        out.append((f"panelimage_indian_{c}.png", 652, y, 13))
    kind = ["dress", "necklash", "hair", "braslet"][cat - 1]
    col = [70, 90, 80, 70][cat - 1]
    # the hair panel is twice a thumbnail wide, the others one and a half
    clip = (15, 150, 260 if cat == 3 else 195, 660)
    for k in range(1, 6):
        y = -490 + 1235 - 130 * (k - 1)
        if cat > 1:
            out.append(("stand.png", 15 + col + 70, y - 50, 12.9, 1, 0, clip))
        out.append((f"dressup_panel_indian_{kind}_{k}.png", 15 + col, y, 13, 1, 0, clip))
    return out


def makeup_furniture(tool, page=1, open_door=True):
    rd, ra = ((-40, 590), (16, 587)) if open_door else ((109, 590), (165, 587))
    out = [("down_Panal.png", 383, 92, 0), ("right_Panel_Back.png", 14, 579, 12),
           ("Door_Up.png", 16, 926, 14), ("Down_part.png", 41, 220, 14), ("right_Door.png", *rd, 14),
           ("panel_setting_next.png", *ra, 14, 1 if open_door else -1),
           ("Next_btn.png", 716, 38, 16), ("Back_btn.png", 45, 38, 16)]
    clip = (15, 250, 195, 660)
    for k in range(1, 6):
        y = -390 + 1235 - 130 * (k - 1)
        out.append(("stand.png", 15 + 90 - 100, y - 50, 12.9, 1, 0, clip))
        out.append((f"Makeup_tool_{k}.png", 15 + 90, y, 13, 1, 0, clip))
    for n, (x, y, sc, rot) in enumerate([(169, 74, 0.7, -15), (384, 120, 1.0, 0), (599, 74, 0.7, 15)]):
        out.append((f"Mackup_thumb_{tool}_{3 * (page - 1) + n + 1}.png", x, y, 16, sc, rot))
    return out


def furniture_svg(assets, items):
    out = []
    for it in sorted(items, key=lambda t: t[3]):
        name, x, y = it[0], it[1], it[2]
        sx = it[4] if len(it) > 4 else 1
        rot = it[5] if len(it) > 5 else 0
        clip = it[6] if len(it) > 6 else None
        path = os.path.join(assets, name)
        if not os.path.exists(path):
            print(f"missing {name}")
            continue
        w, h = png_size(path)
        sc = abs(sx) if name.startswith("Mackup_thumb") else 1
        fx = -1 if sx < 0 else 1
        g = (f'<g transform="translate({x},{H - y}) rotate({rot}) scale({fx * sc},{sc})">'
             f'<image href="{name}" x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}"/></g>')
        if clip:
            cx, cy, cw, ch = clip
            g = (f'<svg x="{cx}" y="{H - cy - ch}" width="{cw}" height="{ch}" '
                 f'viewBox="{cx} {H - cy - ch} {cw} {ch}" overflow="hidden">{g}</svg>')
        out.append(g)
    return "\n".join(out)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def place(assets, sprites, dx=0, bg=None, extra=()):
    """SVG <image> elements for the sprites, sorted as the engine draws them."""
    items = []
    if bg:
        items.append((-1, -1, bg, 384, 512))
    for order, (name, x, y, z) in enumerate(sprites):
        if name:
            items.append((z, order, name, x + dx, y))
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
    ap.add_argument("--mix", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--boxes", action="store_true")
    args = ap.parse_args()
    assets = os.path.abspath(args.assets)
    os.makedirs(args.out, exist_ok=True)
    if args.boxes:
        for label, sprites, dx in (("dress-up", dressup_sprites(random_choices(random.Random(0), 0)), 0),
                                   ("makeup", makeup_sprites(random_choices(random.Random(0), 0)), 50)):
            for name, x, y, _ in sprites:
                if name and os.path.exists(os.path.join(assets, name)):
                    w, h = png_size(os.path.join(assets, name))
                    print(f"{label:9} {name:40} {x + dx - w / 2:8.2f} {H - y - h / 2:8.2f}")
        return
    rng = random.Random(args.seed)
    for n in range(1, args.mix + 1):
        ch = random_choices(rng)
        print(n, " ".join(f"{k}={v}" for k, v in ch.items()))
        d = place(assets, dressup_sprites(ch), bg="dressup_indian_bg.png")
        m = place(assets, makeup_sprites(ch), dx=50, bg="makeup_bg.png")
        render(d, os.path.join(args.out, f"dressup_{n}.png"), assets)
        render(m, os.path.join(args.out, f"makeup_{n}.png"), assets)
        cat, tool = (n - 1) % 4 + 1, (n - 1) % 10 + 1
        render(d + furniture_svg(assets, dressup_furniture(cat)),
               os.path.join(args.out, f"dressup_scene_{n}.png"), assets)
        render(m + furniture_svg(assets, makeup_furniture(tool)),
               os.path.join(args.out, f"makeup_scene_{n}.png"), assets)
        # the dress-up bride zoomed so that her head matches the makeup head
        k = 0.268
        pair = (f'<defs><clipPath id="half"><rect x="768" width="768" height="1024"/></clipPath></defs>{m}'
                f'<g clip-path="url(#half)"><g transform="translate(768,0) translate(456,447) '
                f'scale({1 / k:.4f}) translate(-396,-163.57)">{d}</g></g>')
        render(pair, os.path.join(args.out, f"pair_{n}.png"), assets, w=1536, h=1024)


if __name__ == "__main__":
    main()
