#!/usr/bin/env python3
"""Writes the recipes of the two brides (assets/look/bride.recipes.json) and of
their scenes' furniture and thumbnails (assets/look/scenes.recipes.json) from
the look tables below: edit a table here, run this, commit both.

Usage: python3 tools/assetgen/look_recipes.py

Every face feature is drawn once, in the makeup bride's screen points; the
dress-up images draw the same SVG through one transform (K below), so a look
is the same picture in both scenes. Each image's viewBox starts at its sprite's
top-left corner in screen points (y down), worked out from the scene's centre
position: (x - w / 2, 1024 - y - h / 2), plus 50 in x for the makeup layer.
A canvas grows about that centre when its drawing needs room (the eyes).
"""
import json
import os

LOOK = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets", "look")
# dress-up point = (396,163.57) + 0.268 (makeup point - (456,447))
K = "translate(396,163.57) scale(0.268) translate(-456,-447)"
ID = "translate(0,0)"
G, S, R = "#E9B422", "#C9D3DA", "#E8A090"  # gold, silver, rose gold
items = []


def fam(out, part, size, vx, vy, frame, variants, **params):
    p = dict(part=part, vx=vx, vy=vy, frame=frame); p.update(params)
    items.append({"out": out, "src": "wrap.svg", "size": size, "params": p, "variants": variants})


def one(out, part, size, vx, vy, frame, **params):
    p = dict(part=part, vx=vx, vy=vy, frame=frame); p.update(params)
    items.append({"out": out, "src": "wrap.svg", "size": size, "params": p})


# look: (iris, iris rim, pupil radius, highlight)
EYES = {1: ("#8B5A2B", "#4A2A12", 8, "dots"), 2: ("#B8862B", "#6B4A12", 8, "star"),
        3: ("#3FA34D", "#1E5E2A", 8, "dots"), 4: ("#3B8FE0", "#1C4F8C", 8, "heart"),
        5: ("#8D99A6", "#4B5561", 7, "big"), 6: ("#9B59D0", "#5B2A8C", 8, "star"),
        7: ("#E0568A", "#8C1E4A", 8, "heart"), 8: ("#1FB5A8", "#0B6B63", 7, "big"),
        9: ("#3A2418", "#150A05", 11, "heart"), 10: ("#6B4226", "#2E1A0E", 8, "dots")}
ev = [dict(n=n, iris=a, iris2=b, pupil_r=c + 1, spark=d) for n, (a, b, c, d) in EYES.items()]
# look: (colour at the lashes, colour at the brow, glitter colour, glitter shown)
SHADOW = {1: ("#E8B020", "#FFE58A", "#FFFFFF", 1), 2: ("#F06292", "#F8BBD0", "#FFFFFF", 0),
          3: ("#8E44AD", "#D7B4F0", "#FFFFFF", 0), 4: ("#2E86DE", "#A9D4FF", "#FFFFFF", 1),
          5: ("#27AE60", "#B8F0C8", "#FFFFFF", 0), 6: ("#C0392B", "#F5B7B1", "#FFFFFF", 0),
          7: ("#A0522D", "#E8B890", "#FFE082", 1), 8: ("#16A5A5", "#A8F0F0", "#FFFFFF", 0),
          9: ("#9AA5B1", "#FFFFFF", "#FFFFFF", 1), 10: ("#E8A088", "#F8D0C0", "#FFFFFF", 0)}
sv = [dict(n=n, sh=a, sh2=b, glitter=c, glitter_op=d) for n, (a, b, c, d) in SHADOW.items()]
# look: (liner colour, liner width, lash style, wing width; 0 = no wing)
LASH = {1: ("#1B0F08", 3.5, "natural", 0), 2: ("#E53935", 5, "long", 0), 3: ("#FF4FA3", 5, "dolly", 0),
        4: ("#1B0F08", 5, "wing", 5), 5: ("#1E5BD8", 5, "flutter", 0), 6: ("#138A4A", 5, "long", 4),
        7: ("#7D3CB5", 5.5, "dolly", 0), 8: ("#D4A017", 5, "wing", 5), 9: ("#0E8E9C", 7, "flutter", 7),
        10: ("#1B0F08", 3, "natural", 0)}
lv = [dict(n=n, liner=a, lw=b, ls=c, wing_w=d, wing_x=362, wing_y=433) for n, (a, b, c, d) in LASH.items()]
# look: (colour, motif colour, shape)
BLUSH = {1: ("#FF7F9E", "#FF7F9E", "round"), 2: ("#FF8A3D", "#FF8A3D", "wide"), 3: ("#E8405A", "#FFFFFF", "dots"),
         4: ("#FF8FA8", "#E91E63", "heart"), 5: ("#FF9A76", "#FFB300", "star"), 6: ("#C39BD3", "#C39BD3", "round"),
         7: ("#FF9F43", "#FF9F43", "glitter"), 8: ("#F48FB1", "#E91E63", "dots"), 9: ("#C2185B", "#C2185B", "wide"),
         10: ("#FFA0B4", "#FFA0B4", "round")}
bv = [dict(n=n, bc=a, bc2=b, bs=c) for n, (a, b, c) in BLUSH.items()]
# look: (colour, shade, shape, gloss)
LIPS = {1: ("#E53935", "#B71C1C", "smile", 0.5), 2: ("#F06292", "#C2185B", "laugh", 0.6),
        3: ("#FF7043", "#D84315", "smile", 0.4), 4: ("#8E244D", "#5B0F2E", "smile", 0.3),
        5: ("#FF9800", "#E65100", "laugh", 0.5), 6: ("#D81B60", "#880E4F", "grin", 0.5),
        7: ("#D98C7A", "#B5654F", "laugh", 0.8), 8: ("#8E44AD", "#5B2A7A", "smile", 0.5),
        9: ("#FF1744", "#C4001D", "grin", 0.6), 10: ("#E8607E", "#B83A5C", "grin", 0.4)}
pv = [dict(n=n, lc=a, lc2=b, lsh=c, gloss=d) for n, (a, b, c, d) in LIPS.items()]
# look: (shape, colour, accent)
BINDI = {1: ("dot", "#D50032", "#A00025"), 2: ("ring", "#D50032", G), 3: ("drop", "#8B0A2A", G),
         4: ("crystals", "#D50032", "#26C6DA"), 5: ("star", G, "#B8860B"), 6: ("flower", "#FF4F8B", G),
         7: ("moon", "#D50032", G), 8: ("diamond", "#2E9E5A", G), 9: ("ring", "#1E5BD8", "#FFFFFF")}
dv = [dict(n=n, bd=a, b1=b, b2=c) for n, (a, b, c) in BINDI.items()]
# look: (shape, ring radius, metal, stone, pearls shown, chain shown)
# The hoop hangs from the right nostril (466,536), small enough to clear the
# upper lip; each ring is told apart by its stone's colour, size and chain.
NATH = {1: ("hoop", 14, G, "#D50032", 0, 0), 2: ("hoop", 15, G, "#FFFFFF", 1, 0), 3: ("hoop", 16, G, "#FF9800", 0, 1),
        4: ("stud", 14, G, "#D50032", 0, 0), 5: ("hoop", 14, S, "#1E5BD8", 1, 0), 6: ("hoop", 17, G, "#2E9E5A", 1, 1),
        7: ("stud", 14, S, "#26C6DA", 1, 0), 8: ("hoop", 16, R, "#FF4F8B", 0, 1), 9: ("hoop", 17, G, "#8E44AD", 1, 1)}
nv = [dict(n=n, nt=a, nr=b, metal=c, stone=d, pearl="#FFFFFF", pearl_op=e, chain_op=f, stone_y=550 + b)
      for n, (a, b, c, d, e, f) in NATH.items()]
# earrings and necklaces come in matching sets (dress-up item i puts on both)
SETS = {1: ("jhumka", "choker", G, "#D50032", "#FFFFFF"), 2: ("chandbali", "kundan", G, "#2E9E5A", "#FFFFFF"),
        3: ("hoop", "haar", G, "#D50032", G), 4: ("pearl", "pearls", G, "#F06292", "#FFFFFF"),
        5: ("drop", "layered", G, "#1E5BD8", "#FFFFFF"), 6: ("chandelier", "coins", G, "#C62828", "#FFE082"),
        7: ("flower", "flowers", G, "#FF4F8B", "#FFA41B"), 8: ("jhumka", "choker", S, "#1FB5A8", "#FFFFFF"),
        9: ("drop", "mangalsutra", G, "#2E9E5A", "#FFFFFF"), 10: ("chandbali", "kundan", R, "#8E44AD", "#FFFFFF")}
erv = [dict(n=n, et=a, metal=c, stone=d, bead=e) for n, (a, b, c, d, e) in SETS.items()]
nkv = [dict(n=n, nk=b, metal=c, stone=d, bead=e) for n, (a, b, c, d, e) in SETS.items()]
HB, HS, HL = "#4A2C22", "#24140F", "#7B5246"
# style (0 = the default): (back, front, accessory, colour, shade, highlight, flower, flower shade)
HAIR = {0: ("bun", "middle", "gajra", HB, HS, HL, "#E53950", "#B71C3C"),
        1: ("long", "middle", "tikka", HB, HS, HL, G, "#E53950"),
        2: ("wavy", "side", "roses", "#6D3B22", "#3A1E10", "#A0643C", "#E53950", "#B71C3C"),
        3: ("braid", "middle", "braidjasmine", "#2A1C16", "#120A06", "#5A4338", "#FF4081", "#C2185B"),
        4: ("twobraids", "fringe", "ribbons", HB, HS, HL, "#E53935", "#B71C1C"),
        5: ("bun", "middle", "pins", "#2A1C16", "#120A06", "#5A4338", "#FF6F91", "#C2185B"),
        6: ("ponytail", "side", "clip", "#8B3A1A", "#4A1C0A", "#C0643C", "#26C6DA", "#00838F"),
        7: ("curly", "middle", "band", "#5A3420", "#2A160C", "#8A5A3C", "#FFFFFF", "#66BB6A"),
        8: ("bob", "fringe", "roses", "#2A1C16", "#120A06", "#5A4338", "#FFC107", "#FF8F00"),
        9: ("sidebun", "side", "sideroses", "#6D3B22", "#3A1E10", "#A0643C", "#E53950", "#B71C3C"),
        10: ("long", "middle", "crown", HB, HS, HL, "#FFA41B", "#F26B1D")}


def hp(n):
    a = HAIR[n]
    return dict(n=n, hb=a[0], hf=a[1], ha=a[2], hc=a[3], hc2=a[4], hl=a[5], flower=a[6], flower2=a[7])
hv = [hp(n) for n in range(1, 11)]
# dress: (skirt, skirt shade, blouse, blouse shade, trim, motif colour, motif, veil colour,
#         veil shown, dupatta shown, second band width)
DRESS = {1: ("#FFF3E0", "#E6C89A", "#F6C026", "#B8860B", G, "#D81B60", "flowers", "#FFE0B2", 1, 1, 5),
         2: ("#F06292", "#C2185B", "#AD1457", "#880E4F", G, "#FFFFFF", "flowers", "#F8BBD0", 1, 1, 0),
         3: ("#FF9800", "#E65100", "#D84315", "#A52A00", G, "#FFE082", "stripes", "#FFCC80", 0, 1, 5),
         4: ("#D81B60", "#B0123A", "#E0306E", "#B3124A", G, "#F6C026", "dots", "#FF8A65", 1, 1, 5),
         5: ("#8E44AD", "#5B2A7A", "#6C3483", "#4A235A", G, "#F6C026", "diamonds", "#D7B4F0", 1, 1, 0),
         6: ("#1FB5A8", "#0B6B63", "#0E8E9C", "#075E66", G, "#FFD54F", "flowers", "#80DEEA", 0, 1, 5),
         7: ("#43A047", "#1B5E20", "#E53935", "#A31515", G, "#F6C026", "dots", "#FF8A65", 1, 1, 0),
         8: ("#1E5BD8", "#0D3A8C", "#1E5BD8", "#0D3A8C", G, "#F6C026", "diamonds", "#90CAF9", 0, 1, 5),
         9: ("#FFD54F", "#F9A825", "#E65100", "#BF360C", "#C62828", "#C62828", "flowers", "#FF7043", 1, 1, 5),
         10: ("#FF8A65", "#E64A19", "#00897B", "#00574B", G, "#FFF3E0", "stripes", "#FFCCBC", 1, 1, 5)}
SLEEVES = {3: "short", 6: "short", 8: "short", 5: "long", 10: "long"}
drv = [dict(n=n, c1=a[0], c2=a[1], b1=a[2], b2=a[3], trim=a[4], dot=a[5], pat=a[6], veil=a[7], veil_op=a[8], dup_op=a[9],
            band2=a[10], sl=SLEEVES.get(n, "elbow"))
       for n, a in DRESS.items()]
# bangles: (style, three colours, kaleere shown)
BR = {1: ("stack", "#D32F2F", G, G, 0), 2: ("stack", "#2E9E5A", G, "#A5D6A7", 0), 3: ("kada", G, "#D50032", "#B8860B", 0),
      4: ("chooda", "#C62828", "#FFFFFF", G, 1), 5: ("beads", "#FFFFFF", "#F8BBD0", G, 0), 6: ("stack", "#1E5BD8", S, "#90CAF9", 0),
      7: ("kada", S, "#1E5BD8", "#8FA0AC", 0), 8: ("stack", "#F06292", G, "#FFFFFF", 0), 9: ("chooda", "#8E44AD", G, "#F06292", 0),
      10: ("beads", "#FF9800", "#FFEB3B", "#E53935", 0)}
brv = [dict(n=n, bt=a[0], g1=a[1], g2=a[2], g3=a[3], hang_op=a[4]) for n, a in BR.items()]

# --- makeup bride (makeup screen points) ---
one("makeup_character_1.png", "char_m", [600, 900], 134, 62, ID)
one("makeup_eye_white.png", "feat/eyewhite", [200, 80], 354, 407, ID)
one("makeup_eyebrow_1.png", "feat/eyebrow", [190, 70], 362, 350, ID, brow="#4A2C22")
one("makeup_default_hair.png", "feat/hair", [600, 900], 134, 62, ID, **{k: v for k, v in hp(0).items() if k != "n"})
fam("Mackup_0_${n}.png", "feat/eyeball", [180, 70], 366, 411, ID, ev)
fam("Mackup_1_${n}.png", "feat/eyeshadow", [220, 90], 343, 384, ID, sv)
fam("Mackup_2_${n}.png", "feat/eyelash", [230, 90], 341, 388, ID, lv)
fam("Mackup_3_${n}.png", "feat/blush", [260, 80], 330, 497, ID, bv)
fam("Mackup_4_${n}.png", "feat/lips", [90, 50], 415, 571, ID, pv)
fam("Mackup_5_${n}.png", "feat/earring", [380, 200], 262, 496, ID, erv)
fam("Mackup_6_${n}.png", "feat/necklace", [320, 260], 309, 680, ID, nkv)
fam("Mackup_7_${n}.png", "feat/hair", [600, 900], 134, 62, ID, hv)
fam("Mackup_8_${n}.png", "feat/nath", [200, 200], 447, 391, ID, nv)
fam("Mackup_9_${n}.png", "feat/bindi", [30, 36], 441, 387, ID, dv)
# --- dress-up bride (dress-up screen points; faces drawn in makeup points, scaled) ---
one("dressup_char_body_indian.png", "body_d", [400, 1000], 184, 12, ID)
one("dressup_char_eyeback_india.png", "feat/eyewhite", [80, 30], 355.98, 148.57, K)
fam("dressup_use_eyeball_${n}.png", "feat/eyeball", [80, 30], 355.98, 149.57, K, ev)
one("dressup_char_eyebrow_indian.png", "feat/eyebrow", [90, 30], 349.98, 136.59, K, brow="#4A2C22")
one("dressup_char_hair_indian.png", "feat/hair", [220, 260], 283.98, 60.53, K, **{k: v for k, v in hp(0).items() if k != "n"})
fam("dressup_use_indian_hair_${n}.png", "feat/hair", [220, 260], 283.98, 60.53, K, hv)
one("dressup_char_lips_indian.png", "feat/lips", [40, 20], 375.98, 193.51, K, **{k: v for k, v in pv[9].items() if k != "n"})
fam("dressup_use_lips_${n}.png", "feat/lips", [40, 20], 375.98, 193.51, K, pv[:9])
fam("dressup_use_indian_dress_${n}.png", "dress/dress", [400, 760], 185, 131, ID, drv)
fam("dressup_use_indian_braslet_${n}.png", "bracelet", [300, 80], 237.99, 415.09, ID, brv)
fam("dressup_use_indian_bindi_${n}.png", "feat/bindi", [100, 48], 306.05, 109.62, K, dv)
fam("dressup_use_indian_necklash_${n}.png", "feat/necklace", [140, 110], 326.98, 208.41, K, nkv)
fam("dressup_use_indian_earring_${n}.png", "feat/earring", [150, 70], 318.98, 166.51, K, erv)
fam("dressupuse_blush${n}.png", "feat/blush", [110, 40], 340.98, 170.53, K, bv[:9])
fam("dressupeyeshadow_use_${n}.png", "feat/eyeshadow", [90, 30], 349.98, 144.58, K, sv[:9])
fam("dressup_use_eyelash_${n}.png", "feat/eyelash", [90, 30], 351.98, 145.58, K, lv[:9])


# ---------------- the scenes' furniture ----------------
ui = []
ui.append({"out": "dressup_indian_bg.png", "src": "ui/bg_dressup.svg", "size": [768, 1024]})
ui.append({"out": "makeup_bg.png", "src": "ui/bg_makeup.svg", "size": [768, 1024]})
ui.append({"out": "right_Panel_Back.png", "src": "ui/panel_back.svg", "size": [240, 720],
           "params": {"iw": 232, "ih": 712, "iw2": 216, "ih2": 696, "vx": 190, "vy2": 680}})
ui.append({"out": "left_side_Back.png", "src": "ui/panel_back.svg", "size": [180, 700],
           "params": {"iw": 172, "ih": 692, "iw2": 156, "ih2": 676, "vx": 60, "vy2": 660}})
ui.append({"out": "right_Door.png", "src": "ui/door.svg", "size": [130, 700], "params": {"knob": 100}})
ui.append({"out": "left_Door_open.png", "src": "ui/door.svg", "size": [130, 700], "params": {"knob": 30}})
# The top cap ends 24 points higher than the bottom one is deep: the first
# tool or item of the column starts right under it.
ui.append({"out": "Door_Up.png", "src": "ui/cap.svg", "size": [240, 80], "params": {
    "shape": "M6,50 L6,32 Q6,16 26,14 Q60,3 120,3 Q180,3 214,14 Q234,16 234,32 L234,50Z",
    "inner": "M16,43 L16,33 Q16,23 30,22 Q64,12 120,12 Q176,12 210,22 Q224,23 224,33 L224,43Z", "dy": 33}})
ui.append({"out": "Down_part.png", "src": "ui/cap.svg", "size": [240, 80], "params": {
    "shape": "M6,6 L234,6 L234,40 Q234,60 214,62 Q180,76 120,76 Q60,76 26,62 Q6,60 6,40Z",
    "inner": "M16,14 L224,14 L224,38 Q224,52 210,53 Q176,66 120,66 Q64,66 30,53 Q16,52 16,38Z", "dy": 32}})
ui.append({"out": "panel_setting_next.png", "src": "ui/arrow.svg", "size": [70, 100]})
ui.append({"out": "stand.png", "src": "ui/stand.svg", "size": [340, 60]})
TOOLS = [("eye", "#5EC8F0", "#1C7FB8"), ("palette", "#C071E0", "#7A2A9C"), ("mascara", "#FF8FB8", "#D81B60"),
         ("brush", "#FFB08A", "#E8603C"), ("lipstick", "#FF6F6F", "#C2183A"), ("earring", "#3FD8D0", "#0E8E9C"),
         ("necklace", "#7EDB6A", "#2E9E3A"), ("comb", "#C8A27A", "#7B4A26"), ("nath", "#7FA8FF", "#2F4FC0"),
         ("bindi", "#FF7FB0", "#B0124F")]
ui.append({"out": "Makeup_tool_${t}.png", "src": "ui/badge.svg", "size": [130, 130],
           "variants": [dict(t=i + 1, icon=a, light=b, dark=c) for i, (a, b, c) in enumerate(TOOLS)]})
CATS = [("dress", "#FF7FB0", "#B0124F"), ("jewels", "#3FD8D0", "#0E8E9C"), ("hair", "#C8A27A", "#7B4A26"), ("bangles", "#7EDB6A", "#2E9E3A")]
ui.append({"out": "panelimage_indian_${c}.png", "src": "ui/badge.svg", "size": [120, 120],
           "variants": [dict(c=i + 1, icon=a, light=b, dark=c) for i, (a, b, c) in enumerate(CATS)]})

# ---------------- makeup thumbnails: the look on a crop of the bride ----------------
def strip(d):
    return {k: v for k, v in d.items() if k != "n"}


N = "thumb/none"
H0 = strip(hp(0))
TH = {  # tool: (looks, u0, u1, o1..o4, centre, zoom, ring)
    1: (ev, "feat/eyewhite", "feat/eyeball", "thumb/brow0", "thumb/lash0", N, N, (420, 440), 1.25, TOOLS[0]),
    2: (sv, "thumb/eyes0", N, "thumb/brow0", "feat/eyeshadow", "thumb/lash0", N, (410, 432), 1.2, TOOLS[1]),
    3: (lv, "thumb/eyes0", N, "thumb/brow0", "feat/eyelash", N, N, (410, 436), 1.2, TOOLS[2]),
    4: (bv, "thumb/eyes0", N, "thumb/brow0", "thumb/lash0", "thumb/lips0", "feat/blush", (384, 524), 0.86, TOOLS[3]),
    5: (pv, "thumb/eyes0", N, "feat/lips", N, N, N, (456, 598), 1.35, TOOLS[4]),
    6: (erv, "thumb/eyes0", N, "feat/earring", N, N, N, (300, 548), 0.9, TOOLS[5]),
    7: (nkv, "thumb/eyes0", N, "thumb/lips0", "feat/necklace", N, N, (456, 800), 0.56, TOOLS[6]),
    8: (hv, "thumb/eyes0", N, "thumb/brow0", "thumb/lash0", "thumb/lips0", "feat/hair", (456, 484), 0.17, TOOLS[7]),
    9: (nv, "thumb/eyes0", N, "thumb/lips0", "feat/nath", N, N, (490, 545), 0.95, TOOLS[8]),
    10: (dv, "thumb/eyes0", N, "thumb/brow0", "thumb/lash0", "feat/bindi", N, (456, 415), 1.3, TOOLS[9]),
}
for t, (looks, u0, u1, o1, o2, o3, o4, (cx, cy), z, tool) in TH.items():
    vs = []
    for look in looks[:9]:
        v = dict(look); v["i"] = v.pop("n")
        vs.append(v)
    ui.append({"out": f"Mackup_thumb_{t}_" + "${i}.png", "src": "thumb_m.svg", "size": [150, 150],
               "params": dict(u0=u0, u1=u1, o1=o1, o2=o2, o3=o3, o4=o4, ncx=-cx, ncy=-cy, z=z,
                              ring=tool[2], bg="#FFF3E8"), "variants": vs})

# ---------------- dress-up thumbnails ----------------
DTH = {
    "dress": (drv, "thumb/d_eyes", "body_d", "thumb/d_face", "dress/dress", "thumb/d_hair", N, (396, 505), 0.135, "#B0124F", H0),
    "necklash": (nkv, "thumb/eyes0", "char_m", "thumb/brow0", "thumb/lips0", "feat/necklace", "feat/earring", (456, 712), 0.40, "#0E8E9C", {}),
    "hair": (hv, "thumb/eyes0", "char_m", "thumb/brow0", "thumb/lash0", "thumb/lips0", "feat/hair", (456, 490), 0.155, "#7B4A26", {}),
    "braslet": (brv, "thumb/none", "body_d", "bracelet", N, N, N, (272, 458), 2.3, "#2E9E3A", {}),
}
for cat, (looks, u0, u1, o1, o2, o3, o4, (cx, cy), z, ring, extra) in DTH.items():
    vs = []
    for look in looks:
        v = dict(look); v["i"] = v.pop("n"); v.update(extra)
        if cat == "necklash":  # the set's earrings ride along
            v.update(strip(erv[v["i"] - 1]))
        vs.append(v)
    ui.append({"out": f"dressup_panel_indian_{cat}_" + "${i}.png", "src": "thumb_d.svg", "size": [130, 130],
               "params": dict(u0=u0, u1=u1, o1=o1, o2=o2, o3=o3, o4=o4, ncx=-cx, ncy=-cy, z=z, ring=ring, bg="#FCE4EC"),
               "variants": vs})


def write(name, data):
    with open(os.path.join(LOOK, name), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("bride.recipes.json", {"items": items})
    write("scenes.recipes.json", {"items": ui})
