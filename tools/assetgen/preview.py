#!/usr/bin/env python3
"""Composes the built images at their in-game positions into one 768 x 1024
PNG per screen, so the menus can be judged before (and beside) the engine.

  python3 tools/assetgen/preview.py --assets BUILD/assets --out DIR [main loading levels exit sheet]

Positions are the screens' design points (origin bottom-left, sprites placed
by their centre unless an anchor is given). The bride is drawn in her setup
pose from Mahedi_UI.json and its atlas. "sheet" lays every built PNG out on a
contact sheet with its name.
"""
import argparse
import json
import math
import os
import struct
import subprocess
import sys
from xml.sax.saxutils import escape

W, H = 768, 1024


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class Canvas:
    def __init__(self, assets):
        self.assets = assets
        self.items = []

    def sprite(self, name, x, y, scale=1.0, rot=0.0, anchor=(0.5, 0.5), opacity=1.0, parent=None):
        """Places an image; parent = (x, y, w, h) of the parent sprite's box for child positions."""
        path = os.path.join(self.assets, name)
        if not os.path.exists(path):
            print(f"preview: missing {name}", file=sys.stderr)
            return None
        w, h = png_size(path)
        if parent:
            px, py, pw, ph = parent
            x, y = px + x, py + y  # child positions are in the parent's box, origin bottom-left
        sx, sy = (scale, scale) if not isinstance(scale, tuple) else scale
        cy = H - y
        tl_x, tl_y = -anchor[0] * w, -(1 - anchor[1]) * h
        self.items.append(
            f'<g transform="translate({x:.2f},{cy:.2f}) rotate({rot}) scale({sx},{sy})" opacity="{opacity}">'
            f'<image href="{escape(path)}" x="{tl_x:.2f}" y="{tl_y:.2f}" width="{w}" height="{h}"/></g>')
        return (x - anchor[0] * w * sx, y - anchor[1] * h * sy, w * sx, h * sy)

    def text(self, s, x, y, size, color="#000", family="Leckerli One"):
        self.items.append(f'<text x="{x}" y="{H - y}" font-family="{family}" font-size="{size}" '
                          f'fill="{color}" text-anchor="middle" dominant-baseline="middle">{escape(s)}</text>')

    def raw(self, svg):
        self.items.append(svg)

    def skeleton(self, json_name, atlas_name, x, y):
        sk = load_skeleton(self.assets, json_name, atlas_name)
        if sk:
            self.items.append(sk(x, H - y))

    def save(self, out, width=W, height=H):
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
               + "".join(self.items) + "</svg>")
        # librsvg loads images only from the SVG's own folder, so the page is
        # written into the asset folder for the moment it is rendered.
        tmp = os.path.join(self.assets, f".preview-{os.getpid()}.svg")
        with open(tmp, "w") as f:
            f.write(svg.replace(escape(self.assets + os.sep), ""))
        try:
            subprocess.run(["rsvg-convert", "-o", os.path.abspath(out), tmp], check=True)
        finally:
            os.remove(tmp)


def parse_atlas(path):
    regions, page, cur = {}, None, None
    with open(path) as f:
        lines = [ln.rstrip("\n") for ln in f]
    for ln in lines:
        if not ln.strip():
            page = None
            continue
        if page is None and ":" not in ln:
            page = ln.strip()
            continue
        if ":" not in ln:
            cur = ln.strip()
            regions[cur] = {"page": page}
            continue
        k, v = [s.strip() for s in ln.split(":", 1)]
        if cur and ln.startswith((" ", "\t")):
            regions[cur][k] = v
    return regions


def load_skeleton(assets, json_name, atlas_name):
    jp, ap = os.path.join(assets, json_name), os.path.join(assets, atlas_name)
    if not (os.path.exists(jp) and os.path.exists(ap)):
        print("preview: skeleton missing", file=sys.stderr)
        return None
    data = json.load(open(jp))
    regions = parse_atlas(ap)
    bones = {}
    for b in data["bones"]:
        parent = bones.get(b.get("parent"))
        lx, ly, lr = b.get("x", 0), b.get("y", 0), b.get("rotation", 0)
        if parent:
            px, py, pr = parent
            a = math.radians(pr)
            wx = px + lx * math.cos(a) - ly * math.sin(a)
            wy = py + lx * math.sin(a) + ly * math.cos(a)
            bones[b["name"]] = (wx, wy, pr + lr)
        else:
            bones[b["name"]] = (lx, ly, lr)
    skins = data["skins"]
    default = skins[0]["attachments"] if isinstance(skins, list) else skins["default"]

    def draw(ox, oy):
        out = []
        for slot in data["slots"]:
            att = slot.get("attachment")
            if not att:
                continue
            a = default[slot["name"]][att]
            reg = regions[a.get("name", att)]
            rx, ry = [int(v) for v in reg["xy"].split(",")]
            rw, rh = [int(v) for v in reg["size"].split(",")]
            bx, by, br = bones[slot["bone"]]
            ang = math.radians(br)
            cx = bx + a.get("x", 0) * math.cos(ang) - a.get("y", 0) * math.sin(ang)
            cy = by + a.get("x", 0) * math.sin(ang) + a.get("y", 0) * math.cos(ang)
            rot = br + a.get("rotation", 0)
            page = os.path.join(assets, reg["page"])
            pw, ph = png_size(page)
            out.append(
                f'<g transform="translate({ox + cx:.2f},{oy - cy:.2f}) rotate({-rot:.2f})">'
                f'<svg x="{-a["width"] / 2:.2f}" y="{-a["height"] / 2:.2f}" width="{a["width"]}" '
                f'height="{a["height"]}" viewBox="{rx} {ry} {rw} {rh}" preserveAspectRatio="none">'
                f'<image href="{escape(page)}" width="{pw}" height="{ph}"/></svg></g>')
        return "".join(out)
    return draw


def main_screen(c, with_bride=True, loading=False):
    c.sprite("bg_main.png", W / 2, H / 2)
    box = c.sprite("Main_Popup.png", 271, 808)
    if box:
        c.sprite("Main_Rays.png", 280, 215, parent=box)
        for i, (x, y) in enumerate([(266, 227), (371, 187), (287, 126), (286, 70)], 1):
            c.sprite(f"title_word_{i}.png", x, y, parent=box)
    if loading:
        c.sprite("Progress_back.png", 384, 234)
        bar = os.path.join(c.assets, "Progress_bar.png")
        if os.path.exists(bar):
            w, h = png_size(bar)
            # a 60 % filled bar, cut from the left edge as the progress timer does
            c.raw(f'<svg x="{384 - w / 2}" y="{H - 234 - h / 2}" width="{w * 0.6:.0f}" height="{h}" '
                  f'viewBox="0 0 {w * 0.6:.0f} {h}"><image href="{escape(bar)}" width="{w}" height="{h}"/></svg>')
        c.text("Loading...", 390, 137, 50)
        return
    if with_bride:
        c.skeleton("Mahedi_UI.json", "Mahedi_UI.atlas", 776, -2)
    c.sprite("Play_main_screen.png", 198, 374)
    c.sprite("Main_Star_Bt.png", 705, 844)
    c.sprite("Main_Speaker_ON.png", 705, 736)
    c.sprite("More_Game.png", 705, 951)


def level_screen(c, level=1):
    c.sprite("LS_Background.png", W / 2, H / 2)
    c.sprite("LS_Next.png", 700, 408)
    c.sprite("LS_Previous.png", 66, 408, opacity=0.59 if level == 1 else 1)
    c.sprite("LC_Home.png", 70, 924)
    c.sprite(f"Level_Text_{level}.png", 387, 840)
    c.sprite(f"Level_{level}.png", 384, 400)


def exit_popup(c):
    c.sprite("bg_main.png", W / 2, H / 2)
    c.sprite("setting.png", 61, 948)
    c.sprite("Menu.png", 61, 842)
    c.sprite("Main_Speaker_ON.png", 61, 736)
    c.sprite("More_Game.png", 61, 630)
    c.sprite("Tv_PopupBG.png", W / 2, H / 2, scale=1.2)
    c.sprite("UP_ExitYes.png", 684, 672)
    c.sprite("UP_ExitNo.png", 684, 512)
    c.sprite("UP_MoreGamesButon.png", 684, 352)
    c.sprite("Up_TextExitPopup.png", W / 2, 936, scale=0.7)


def sheet(c, names):
    x, y, rowh = 10, 10, 0
    width = 1400
    for n in names:
        w, h = png_size(os.path.join(c.assets, n))
        s = min(1.0, 300 / max(w, h))
        if x + w * s > width - 10:
            x, y, rowh = 10, y + rowh + 30, 0
        c.raw(f'<rect x="{x}" y="{y}" width="{w * s:.0f}" height="{h * s:.0f}" fill="#EDE3F0"/>')
        c.raw(f'<image href="{escape(os.path.join(c.assets, n))}" x="{x}" y="{y}" '
              f'width="{w * s:.0f}" height="{h * s:.0f}"/>')
        c.raw(f'<text x="{x}" y="{y + h * s + 14:.0f}" font-family="DejaVu Sans" font-size="11">'
              f'{escape(n)} {w}x{h}</text>')
        x += w * s + 14
        rowh = max(rowh, h * s + 4)
    return width, int(y + rowh + 40)


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--level", type=int, default=0, help="level picture to show (0: all six)")
    ap.add_argument("screens", nargs="*", default=["main", "loading", "levels", "exit"])
    a = ap.parse_args(argv)
    os.makedirs(a.out, exist_ok=True)
    a.assets = os.path.abspath(a.assets)
    for s in a.screens:
        if s == "levels":
            for lv in ([a.level] if a.level else range(1, 7)):
                c = Canvas(a.assets)
                level_screen(c, lv)
                c.save(os.path.join(a.out, f"preview_levels_{lv}.png"))
            continue
        c = Canvas(a.assets)
        if s == "main":
            main_screen(c)
        elif s == "loading":
            main_screen(c, loading=True)
        elif s == "exit":
            exit_popup(c)
        elif s == "sheet":
            names = sorted(n for n in os.listdir(a.assets) if n.endswith(".png"))
            w, h = sheet(c, names)
            c.save(os.path.join(a.out, "preview_sheet.png"), w, h)
            continue
        c.save(os.path.join(a.out, f"preview_{s}.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
