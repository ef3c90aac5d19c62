"""The skeletal character: body parts drawn in one SVG, a rig description in
JSON (bones placed on the drawing's canvas, slots with the parts' boxes, a
procedural idle animation) -> skeleton JSON, text atlas and atlas page.

The skeleton JSON follows the layout 2D skeletal animation editors export:
"skeleton", "bones" (name, parent, x, y), "slots" (name, bone, attachment),
"skins" (default skin: region attachments with x, y, width, height, or
mesh attachments where a part's box is mostly empty, see region_mesh.py) and
"animations" with rotate / translate / scale bone timelines and slot
attachment timelines. Skeleton space is y-up with the root at the feet.
A rig may name its skeleton ("hash"); a scale wave may move "x" as well as "y".
A part with a big enough opaque middle carries it as its "core" (x, y, w, h
in its bone's space): what the game need not draw under it. A mesh carries
the part's whole "box" (x, y, w, h in its bone's space) beside it.
"""
import copy
import json
import math
import os

import hidden_parts
import packer
import region_mesh
import render

CODE = ["skeleton.py", "hidden_parts.py", "packer.py", "region_mesh.py", "render.py", "svgtemplate.py", "shapes.py",
        "../../engine/render/fill_cost.h"]  # region_mesh reads the cost of a quad there


def _rig(job):
    with open(job.src_path(job.params["rig"]), encoding="utf-8") as f:
        return _scaled(json.load(f))


def _scaled(rig):
    """The rig in output pixels: a rig's "scale" draws the character that
    much smaller (or bigger) than its drawing, every part through the same
    map so that the parts still meet exactly; viewBoxes stay in the drawing's
    own units (see _page_svg). The skeleton's origin moves with her middle."""
    s = rig.get("scale", 1)
    if s == 1:
        return rig
    rig = copy.deepcopy(rig)
    # The root keeps its place under the middle of the canvas at the feet, so
    # that the character shrinks towards where she stands, not towards her root.
    (cw, _), (rx, ry) = rig["canvas"], rig["root"]
    rig["canvas"] = [round(v * s) for v in rig["canvas"]]
    rig["root"] = [rx * s + (1 - s) * (rx - cw / 2), ry * s]
    for bone in rig["bones"]:
        if "at" in bone:
            bone["at"] = [v * s for v in bone["at"]]
    for slot in rig["slots"]:
        slot["parts"] = {name: [round(v * s) for v in box] for name, box in slot["parts"].items()}
    for spec in rig["animation"].get("translate", {}).values():
        spec["y"] *= s
    return rig


def inputs(job):
    return [job.src_path(), job.src_path(job.params["rig"])]


def _parts(rig):
    parts = {}
    for slot in rig["slots"]:
        for name, box in slot["parts"].items():
            parts[name] = (slot, box)
    return parts


def _skel(rig, pt):
    rx, ry = rig["root"]
    return (pt[0] - rx, ry - pt[1])


def _page_svg(job, rig, places):
    pw, ph = rig["page"]
    with open(job.src_path(), encoding="utf-8") as f:
        drawing = f.read()
    uses = []
    for name, (x, y) in sorted(places.items()):
        _, box = _parts(rig)[name]
        bx, by, bw, bh = box
        s = rig.get("scale", 1)  # the box in the drawing's units
        vb = " ".join(f"{v / s:.4f}".rstrip("0").rstrip(".") for v in box)
        uses.append(f'<svg x="{x}" y="{y}" width="{bw}" height="{bh}" viewBox="{vb}" '
                    f'overflow="hidden"><use href="#part_{name}"/></svg>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" viewBox="0 0 {pw} {ph}">'
            f"<defs>{drawing}</defs>{''.join(uses)}</svg>")


def _atlas(page_name, rig, places):
    pw, ph = rig["page"]
    lines = [page_name, f"size: {pw},{ph}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
    for name, (x, y) in sorted(places.items()):
        _, (bx, by, bw, bh) = _parts(rig)[name]
        lines += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {bw}, {bh}",
                  f"  orig: {bw}, {bh}", "  offset: 0, 0", "  index: -1"]
    return "\n".join(lines) + "\n"


def _wave(t, spec):
    if "until" in spec and t > spec["until"] + 1e-9:
        return 0.0
    ph = spec.get("phase", 0.0)
    return math.sin(2 * math.pi * (t / spec["period"] + ph))


def _times(anim):
    n = int(round(anim["length"] / anim["step"]))
    return [round(i * anim["step"], 4) for i in range(n + 1)]


def _animation(rig):
    anim = rig["animation"]
    times = _times(anim)
    bones = {}
    for bone, spec in anim.get("rotate", {}).items():
        keys = [{"time": t, "angle": round(spec["amp"] * _wave(t, spec), 3)} for t in times]
        if "until" in spec:
            # ease the wave out into rest instead of stopping mid-swing
            keys = [k for k in keys if k["time"] <= spec["until"]] + [{"time": anim["length"], "angle": 0}]
        bones.setdefault(bone, {})["rotate"] = keys
    for bone, spec in anim.get("translate", {}).items():
        bones.setdefault(bone, {})["translate"] = [
            {"time": t, "x": 0, "y": round(spec["y"] * (0.5 - 0.5 * math.cos(2 * math.pi * t / spec["period"])), 3)}
            for t in times]
    for bone, spec in anim.get("scale", {}).items():
        bones.setdefault(bone, {})["scale"] = [
            {"time": t, "x": round(1 + spec["x"] * _wave(t, spec), 4) if "x" in spec else 1,
             "y": round(1 + spec["y"] * _wave(t, spec), 4)} for t in times]
    eyes = [{"time": 0, "name": "eyes_open"}]
    for b in anim.get("blinks", []):
        eyes += [{"time": b["at"], "name": "eyes_closed"},
                 {"time": round(b["at"] + b["length"], 4), "name": "eyes_open"}]
    return {anim["name"]: {"bones": bones, "slots": {"eyes": {"attachment": eyes}}}}


def _drawn_alpha(rig, places, page):
    """The page's alpha as the parts are drawn: less what the parts over
    them hide in every pose, which their meshes leave out."""
    pw, ph = rig["page"]
    return hidden_parts.cut_hidden(region_mesh.alpha_of(page, pw, ph), rig, places, _parts(rig),
                                   skeleton_json(rig, ""))


def _meshes(rig, places, alpha):
    """Per part the mesh quads that draw it cheaper than its box, if any,
    leaving out what the parts over it hide in every pose (alpha 0 in `alpha`)."""
    pw, _ = rig["page"]
    parts = _parts(rig)
    meshes = {}
    for name, (x, y) in places.items():
        _, (_, _, bw, bh) = parts[name]
        quads = region_mesh.cover(alpha, pw, x, y, bw, bh)
        if region_mesh.cost(quads) < bw * bh + region_mesh.QUAD_PIXELS:
            meshes[name] = quads
    return meshes


# A hole under a core costs up to four more quads of what is drawn below; a
# quad costs what QUAD_PIXELS blended pixels do, so smaller cores are left out.
MIN_CORE_PIXELS = 4 * region_mesh.QUAD_PIXELS


def largest_opaque_rect(alpha, stride, x0, y0, w, h):
    """The largest rectangle (x, y, w, h) of alpha-255 pixels in the w x h
    part at (x0, y0) on the page, from the part's top-left: per row, the
    heights of the opaque columns ending there, and the largest rectangle
    under that histogram (a stack of rising heights)."""
    best = (0, 0, 0, 0)
    heights = [0] * w
    for y in range(h):
        row = alpha[(y0 + y) * stride + x0:(y0 + y) * stride + x0 + w]
        heights = [hh + 1 if a == 255 else 0 for hh, a in zip(heights, row)]
        stack = []  # (start column, height), heights rising
        for x, hh in enumerate(heights + [0]):
            start = x
            while stack and stack[-1][1] >= hh:
                start, top = stack.pop()
                if top * (x - start) > best[2] * best[3]:
                    best = (start, y - top + 1, x - start, top)
            stack.append((start, hh))
    return best


def _cores(rig, places, alpha):
    """Per part its largest opaque rectangle, less a pixel all round so that
    filtering reads only opaque pixels there, when big enough to pay."""
    pw, _ = rig["page"]
    parts = _parts(rig)
    cores = {}
    for name, (x, y) in places.items():
        _, (_, _, bw, bh) = parts[name]
        cx, cy, cw, ch = largest_opaque_rect(alpha, pw, x, y, bw, bh)
        if (cw - 2) * (ch - 2) >= MIN_CORE_PIXELS:
            cores[name] = (cx + 1, cy + 1, cw - 2, ch - 2)
    return cores


def skeleton_json(rig, page_name, meshes=None, cores=None):
    world = {}
    bones = []
    for b in rig["bones"]:
        at = _skel(rig, b["at"]) if "at" in b else (0.0, 0.0)
        world[b["name"]] = at
        entry = {"name": b["name"]}
        if b.get("parent"):
            px, py = world[b["parent"]]
            entry.update({"parent": b["parent"], "x": round(at[0] - px, 2), "y": round(at[1] - py, 2)})
        bones.append(entry)
    slots, skin = [], {}
    for s in rig["slots"]:
        first = s.get("attachment") or next(iter(s["parts"]))
        slots.append({"name": s["name"], "bone": s["bone"], "attachment": first})
        bx, by = world[s["bone"]]
        for name, (x, y, w, h) in s["parts"].items():
            cx, cy = _skel(rig, (x + w / 2, y + h / 2))
            if meshes and name in meshes:
                entry = region_mesh.mesh_attachment(meshes[name], w, h, cx - bx, cy - by)
                # The box it was cut from, which the game draws whole with its shortcuts off.
                entry["box"] = [round(cx - bx - w / 2, 3), round(cy - by - h / 2, 3), w, h]
            else:
                entry = {"x": round(cx - bx, 2), "y": round(cy - by, 2), "width": w, "height": h}
            if cores and name in cores:
                # From the part's pixels (y down) into its bone's space, where it is placed.
                qx, qy, qw, qh = cores[name]
                entry["core"] = [round(cx - bx - w / 2 + qx, 3), round(cy - by + h / 2 - qy - qh, 3), qw, qh]
            skin.setdefault(s["name"], {})[name] = entry
    cw, ch = rig["canvas"]
    rx, ry = rig["root"]
    return {
        "skeleton": {"hash": rig.get("hash", "tamburel-bride"), "x": -rx, "y": ry - ch, "width": cw, "height": ch,
                     "images": "", "fps": 30},
        "bones": bones,
        "slots": slots,
        "skins": [{"name": "default", "attachments": skin}],
        "animations": _animation(rig),
    }


def build(job, tmp):
    rig = _rig(job)
    json_name, atlas_name, page_name = job.outs
    sizes = {name: (box[2], box[3]) for name, (_, box) in _parts(rig).items()}
    places = packer.pack(sizes, rig["page"][0], rig["page"][1], rig.get("padding", 2))
    page = os.path.join(tmp, "page.png")
    render.rasterise(_page_svg(job, rig, places), rig["page"][0], rig["page"][1], page, tmp)
    atlas = os.path.join(tmp, "out.atlas")
    with open(atlas, "w") as f:
        f.write(_atlas(page_name, rig, places))
    # Cores too are taken from what is drawn: a core must lie on pixels its own part draws opaque.
    alpha = _drawn_alpha(rig, places, page)
    js = os.path.join(tmp, "out.json")
    with open(js, "w") as f:
        json.dump(skeleton_json(rig, page_name, _meshes(rig, places, alpha), _cores(rig, places, alpha)), f,
                  indent=1)
    return {json_name: js, atlas_name: atlas, page_name: page}
