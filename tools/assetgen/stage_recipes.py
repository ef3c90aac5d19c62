#!/usr/bin/env python3
"""Writes the recipes of the wedding stage (assets/stage/stage.recipes.json):
edit the tables here, run this, commit both.

Usage: python3 tools/assetgen/stage_recipes.py

The stage bride is the dress-up bride (its images, at its positions) plus the
pieces no dress-up image carries: the nose ring, the hand and leg phases'
henna and jewellery, the hair phase's pin (its decoration and veni sit at
the back of her head, out of sight from the front), bare feet and closed
eyes for a blink. Each piece is
drawn in dress-up screen points (y down) from the same source as its phase,
through one transform per body part: FACE (the makeup face, as the dress-up
images draw it), HAND (the hand phase's 460 x 620 picture laid on her left
hand, fingers down; the right hand mirrors it about x 396) and FOOT (the leg
phase's 560 x 520 picture laid on her right foot, toes towards us). A
piece's sprite sits at its viewBox's centre: (vx + w / 2, 1024 - vy - h / 2).
"""
import json
import os

from look_recipes import K as FACE, nv

STAGE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets", "stage")
# hand picture: wrist (242,400) on her wrist (271,446), fingertips (y 35) at y 498
HAND = "translate(271,446) scale(0.1425,-0.1425) translate(-242,-400)"
# leg picture (its foot drawn 1.18 about (300,300)): ankle (298,418) at (378,884), toes at y 904
FOOT = "translate(378,884) scale(-0.105,-0.065) translate(-298,-418)"
# the hair phase's pin picture (160 x 160, its jewel near (52,58)) in her hair above her right temple
PIN = "translate(360,114) scale(0.19)"
# (viewBox corner, size) of each piece, in dress-up screen points
BOXES = {
    "hands": ((246, 432), (300, 72)),
    "feet": ((356, 872), (80, 36)),
    "nath": ((393.59, 148.56), (54, 54)),
    "blink": ((366, 150), (60, 26)),
    "pin": ((356, 110), (40, 40)),
}
INKS = ["#8A3A12", "#D2550F", "#7A2E10", "#A0451A", "#6B2A0E", "#B5532A", "#8A3A12", "#9C3F12", "#7A2E10", "#B5532A"]
items = []


def piece(out, part, box, variants=None, **params):
    (vx, vy), size = BOXES[box]
    p = dict(part=part, vx=vx, vy=vy, hand=HAND, foot=FOOT, face=FACE, pin=PIN)
    p.update(params)
    item = {"out": out, "src": "wrap.svg", "size": list(size), "params": p}
    if variants:
        item["variants"] = variants
    items.append(item)


def leg_inks():
    # The leg phase's own inks, so a design is the same brown on the stage.
    with open(os.path.join(STAGE, "..", "items", "leg", "leg.recipes.json"), encoding="utf-8") as f:
        for item in json.load(f)["items"]:
            if item["out"] == "Leg_${n}.png":
                return item["variants"]
    raise ValueError("the leg designs' recipe is missing")


TEN = [dict(n=n) for n in range(1, 11)]
piece("stage_hands_henna_${n}.png", "hands_henna", "hands", TEN)
piece("stage_hands_bangles_${n}.png", "hands_bangles", "hands", TEN)
piece("stage_feet.png", "feet", "feet")
piece("stage_feet_henna_${n}.png", "feet_henna", "feet", leg_inks())
piece("stage_feet_ornaments_${n}.png", "feet_ornaments", "feet", TEN)
piece("stage_nath_${n}.png", "nath", "nath", nv)
piece("stage_blink.png", "blink", "blink")
piece("stage_hair_pin_${n}.png", "hair_pin", "pin", [dict(n=n) for n in range(1, 10)])

# the stage and its controls
items.append({"out": "stage_bg.png", "src": "bg.svg", "size": [768, 1024]})
BADGES = [("stage_camera.png", "camera", "#FFD54F", "#F26B1D", 150),
          ("stage_share.png", "share", "#7FD8F0", "#1C7FB8", 110),
          ("stage_button.png", "mandap", "#FF8FB8", "#B0124F", 110)]
for out, icon, light, dark, size in BADGES:
    items.append({"out": out, "src": "../look/ui/badge.svg", "size": [size, size],
                  "params": {"icon": f"../../../stage/icons/{icon}", "light": light, "dark": dark}})
items.append({"out": "stage_flash.png", "src": "flash.svg", "size": [64, 64]})
items.append({"out": "stage_gate_card.png", "src": "gate_card.svg", "size": [600, 520]})
items.append({"out": "stage_gate_${shape}.png", "src": "gate_shape.svg", "size": [140, 140],
              "variants": [dict(shape="star"), dict(shape="heart"), dict(shape="moon")]})
items.append({"out": "stage_ring.png", "src": "ring.svg", "size": [150, 150]})
items.append({"out": "stage_petals.plist", "params": {"effect": {
    "maxParticles": 60, "duration": -1, "emissionRate": 9, "particleLifespan": 9, "particleLifespanVariance": 2,
    "angle": 270, "angleVariance": 20, "speed": 70, "speedVariance": 25, "gravityy": -12,
    "sourcePositionVariancex": 420, "sourcePositionVariancey": 0, "tangentialAccelVariance": 10,
    "startParticleSize": 30, "startParticleSizeVariance": 10, "finishParticleSize": 26,
    "rotationStart": 0, "rotationStartVariance": 180, "rotationEnd": 360, "rotationEndVariance": 300,
    "startColorRed": 1, "startColorGreen": 0.55, "startColorBlue": 0.3, "startColorAlpha": 1,
    "startColorVarianceRed": 0, "startColorVarianceGreen": 0.3, "startColorVarianceBlue": 0.3,
    "finishColorRed": 1, "finishColorGreen": 0.4, "finishColorBlue": 0.6, "finishColorAlpha": 0.8,
    "blendFuncSource": 770, "blendFuncDestination": 771, "textureFileName": "particle_petal.png"}}})

if __name__ == "__main__":
    with open(os.path.join(STAGE, "stage.recipes.json"), "w", encoding="utf-8") as f:
        json.dump({"items": items}, f, indent=1)
        f.write("\n")
