#!/usr/bin/env python3
"""Composes the leg-care images as the phase places them, one 768 x 1024 PNG
per moment of play, so the layers can be checked for alignment before (and
beside) the running game.

  python3 tools/assetgen/legcare_preview.py --assets BUILD/assets --out DIR [--boxes] [STATE ...]

States: start trimmer wax strip pull lotion soap shower towel done. Positions,
anchors and z-orders are the phase's (design points, origin bottom left); a
stroke of the finger is drawn as the scratch would cut it: one square stamp
of 1.3 x "CloseNormal.png" per point of travel, at the finger plus the tool's
offset. --boxes outlines the hit boxes (brush, stamps, marks, bubbles, drops).
"""
import argparse
import math
import os
import random
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import preview  # noqa: E402

H = 1024
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SLOT = (384, 80)

# z-order 3 layers on the leg, in the order the phase creates them
HAIR = ("leg_Hair.png", 466.86, 558.92)
STUBBLE = ("use_Cut_hair.png", 466.86, 558.92)
WAX = ("Wex_lap.png", 465.87, 568.91)
RED = ("leg_injury_lap.png", 452, 554)
LOTION = ("Losen_lap.png", 452, 554)
STRIP_ON_LEG = (420, 561)
WAX_STICK_REST = (444.9, 148.6)
# finger strokes used by the previews, in design points
STROKES = [[(520, 700), (470, 600), (430, 500), (400, 440)],
           [(590, 690), (560, 600), (520, 520)]]


def tables():
    """The hidden marks, bubble and drop positions, read from the phase's table."""
    src = open(os.path.join(REPO, "game/phases/phase_2_tables.cpp")).read()

    def arr(name):
        m = re.search(name + r".*?\{\{(.*?)\}\};", src, re.S)
        return [(float(a), float(b)) for a, b in re.findall(r"\{([\d.]+)f?,\s*([\d.]+)f?\}", m.group(1))]
    return arr("kHiddenPoints"), arr("kBubblePositions"), arr("kDropPositions")


def stamp_points(strokes, offset, step=1.0):
    out = []
    for s in strokes:
        for (x0, y0), (x1, y1) in zip(s, s[1:]):
            d = math.hypot(x1 - x0, y1 - y0)
            k = 0.0
            while k < d:
                out.append((x1 + (x0 - x1) * k / d + offset[0], y1 + (y0 - y1) * k / d + offset[1]))
                k += step
    return out


class Scene:
    def __init__(self, assets, boxes):
        self.c = preview.Canvas(assets)
        self.assets = assets
        self.boxes = boxes
        self.stamp = preview.png_size(os.path.join(assets, "CloseNormal.png"))[0] \
            if os.path.exists(os.path.join(assets, "CloseNormal.png")) else 40

    def img(self, name, x, y, opacity=1.0, scale=1.0, anchor=(0.5, 0.5), rot=0.0):
        if opacity > 0:
            return self.c.sprite(name, x, y, scale=scale, opacity=opacity, anchor=anchor, rot=rot)
        return None

    def scratched(self, layer, strokes, offset):
        """A layer as the render texture holds it after the strokes cut it."""
        name, x, y = layer
        w, h = preview.png_size(os.path.join(self.assets, name))
        size = self.stamp * 1.3
        mid = f"m{len(self.c.items)}"
        rects = "".join(f'<rect x="{px - size / 2:.1f}" y="{H - py - size / 2:.1f}" width="{size:.1f}" '
                        f'height="{size:.1f}"/>' for px, py in stamp_points(strokes, offset, 4))
        self.c.raw(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="768" height="1024">'
                   f'<rect width="768" height="1024" fill="#fff"/><g fill="#000">{rects}</g></mask>'
                   f'<g mask="url(#{mid})"><image href="{escape(os.path.join(self.assets, name))}" '
                   f'x="{x - w / 2:.2f}" y="{H - y - h / 2:.2f}" width="{w}" height="{h}"/></g>')

    def panel(self, tool, texture=None, at=SLOT):
        if os.path.exists(os.path.join(self.assets, "down_Panal.png")):
            self.img("down_Panal.png", 383, 92)
        else:
            self.c.raw(f'<rect x="-1" y="{H - 197}" width="770" height="210" rx="30" fill="#7B1F4B" opacity="0.85"/>')
        self.img(texture or f"panel_tool_{tool}.png", *at)

    def box(self, x, y, w, h, color):
        if self.boxes:
            self.c.raw(f'<rect x="{x - w / 2:.1f}" y="{H - y - h / 2:.1f}" width="{w:.1f}" height="{h:.1f}" '
                       f'fill="none" stroke="{color}" stroke-width="1.5"/>')

    def finger(self, p):
        self.c.raw(f'<circle cx="{p[0]}" cy="{H - p[1]}" r="16" fill="#000" fill-opacity="0.18" '
                   f'stroke="#000" stroke-opacity="0.4"/>')

    def hint(self, start, t=0.5):
        end = (454.88, 559.92)
        p = (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)
        self.img("Hand_Indication.png", *p, anchor=(0.3, 1.0), rot=45)

    def marks(self, marks):
        for x, y in marks:
            self.box(x, y, self.stamp * 0.8, self.stamp * 0.8, "#00C853")

    def spray(self, emitter_world, plist):
        """Particles of the shower spray, sampled over their lives, in the
        emitter's mirrored frame (x scale -1) as the phase adds it."""
        d = {}
        root = ET.parse(plist).getroot()[0]
        it = iter(root)
        for k in it:
            v = next(it)
            d[k.text] = v.text
        f = lambda k: float(d.get(k, 0))  # noqa: E731
        rnd = random.Random(5)
        out = []
        for _ in range(int(f("maxParticles"))):
            a = math.radians(f("angle") + f("angleVariance") * (rnd.random() * 2 - 1))
            sp = f("speed") + f("speedVariance") * (rnd.random() * 2 - 1)
            life = f("particleLifespan") + f("particleLifespanVariance") * (rnd.random() * 2 - 1)
            t = rnd.random() * life
            lx = sp * math.cos(a) * t + 0.5 * f("gravityx") * t * t
            ly = sp * math.sin(a) * t + 0.5 * f("gravityy") * t * t
            lx += f("sourcePositionVariancex") * (rnd.random() * 2 - 1)
            ly += f("sourcePositionVariancey") * (rnd.random() * 2 - 1)
            k = t / life
            size = f("startParticleSize") * (1 - k) + f("finishParticleSize") * k
            alpha = f("startColorAlpha") * (1 - k) + f("finishColorAlpha") * k
            rot = f("rotationStart") * (1 - k) + f("rotationEnd") * k
            x, y = emitter_world[0] - lx, emitter_world[1] + ly
            # the mirrored emitter turns its particles the other way round
            out.append(f'<image href="{escape(os.path.join(self.assets, d["textureFileName"]))}" '
                       f'x="{x - size / 2:.1f}" y="{H - y - size / 2:.1f}" width="{size:.1f}" '
                       f'height="{size:.1f}" opacity="{alpha:.2f}" '
                       f'transform="rotate({-rot:.1f} {x:.1f} {H - y:.1f})"/>')
        self.c.raw("".join(out))


def build(state, s, marks, bubbles, drops):
    s.img("phase_2_Bg.png", 384, 512)
    s.img("phase_2_Leg.png", 499.81, 636.79)
    P = (470, 520)
    if state == "start":
        s.img(*HAIR)
        s.panel(1)
        s.hint(SLOT, 0.45)
        s.marks(marks)
    elif state == "trimmer":
        s.img(*STUBBLE, opacity=0.45)
        s.scratched(HAIR, STROKES, (-50, 50))
        s.panel(1, "Trimmer_use.png", (P[0], P[1] + 20))
        s.finger(P)
        s.box(P[0] - 51, P[1] + 40, s.stamp * 1.8, s.stamp * 1.8, "#FF1744")
        s.box(P[0] - 50, P[1] + 50, s.stamp * 1.3, s.stamp * 1.3, "#2979FF")
        s.marks(marks)
    elif state == "wax":
        s.img(*STUBBLE)
        s.img(*WAX)
        s.scratched(("phase_2_Leg.png", 499.81, 636.79), STROKES, (-50, -30))
        s.scratched(STUBBLE, STROKES, (-50, -30))
        s.panel(2)
        s.img("Wex_Stick.png", P[0], P[1] + 20)
        s.finger(P)
        s.box(P[0] - 51, P[1] + 40, s.stamp * 1.8, s.stamp * 1.8, "#FF1744")
        s.box(P[0] - 50, P[1] - 30, s.stamp * 1.3, s.stamp * 1.3, "#2979FF")
    elif state == "waxrest":
        s.img(*STUBBLE)
        s.panel(2)
        s.img("Wex_Stick.png", *WAX_STICK_REST)
    elif state == "strip":
        s.img(*WAX)
        s.panel(3)
        s.img("use_wax.png", 470, 450)
        s.finger((470, 430))
        s.box(*STRIP_ON_LEG, 20, 20, "#FF1744")
    elif state.startswith("pull"):
        frame = int(state[4:] or 1)
        if frame < 3:
            s.img(*WAX)
        s.img(*RED, opacity=[0, 0.3, 1][frame - 1])
        s.panel(3)
        s.img(f"Usepati_0{frame}.png", *STRIP_ON_LEG)
    elif state == "lotion":
        s.img(*RED, opacity=0.6)
        s.img(*LOTION, opacity=0.4)
        s.panel(4)
        s.img("tool_4_Hand.png", P[0], P[1] + 20)
        s.finger(P)
    elif state == "soap":
        s.img(*LOTION, opacity=0.6)
        for i, (x, y) in enumerate(bubbles):
            if i % 3 != 2:
                s.img("leg_soap_foam.png", x, y)
        s.panel(5, "panel_tool_5_empty.png")
        s.img("Soap_use.png", P[0], P[1] + 20)
        s.finger(P)
    elif state == "shower":
        P = (400, 560)
        for i, (x, y) in enumerate(bubbles):
            if i % 2:
                s.img("leg_soap_foam.png", x, y)
        s.panel(5, None, (-384, 80))
        box = s.img("Shower_Use.png", P[0] + 300, P[1] - 80)
        if box:
            s.spray((box[0] + 29, box[1] + 255), os.path.join(s.assets, "Shower_Particle.plist"))
        s.finger(P)
        s.box(P[0] - 110, P[1] + 10, s.stamp, s.stamp, "#FF1744")
    elif state == "towel":
        for i, (x, y) in enumerate(drops):
            if i % 3:
                s.img("Water_drops.png", x, y)
        s.panel(7, "Towel_Use.png", (P[0], P[1] + 20))
        s.finger(P)
    elif state == "done":
        s.panel(7)
    elif state == "tools":
        for i in range(1, 8):
            s.img(f"panel_tool_{i}.png", 90 + (i - 1) * 98, 80, scale=0.62)
        s.img("panel_tool_5_empty.png", 90 + 4 * 98, 180, scale=0.62)
    if state in ("start", "soap", "towel"):
        s.box(454.88, 559.92, 6, 6, "#FF1744")


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--boxes", action="store_true")
    ap.add_argument("states", nargs="*", default=["start", "trimmer", "waxrest", "wax", "strip", "pull1",
                                                 "pull2", "pull3", "lotion", "soap", "shower", "towel",
                                                 "done", "tools"])
    a = ap.parse_args(argv)
    os.makedirs(a.out, exist_ok=True)
    assets = os.path.abspath(a.assets)
    marks, bubbles, drops = tables()
    for st in a.states:
        s = Scene(assets, a.boxes)
        build(st, s, marks, bubbles, drops)
        s.c.save(os.path.join(a.out, f"legcare_{st}.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
