"""What of each skeleton part is hidden in every pose by the opaque parts
drawn over it (the veil behind the skirt, the hair behind the face), so that
its mesh can leave those pixels out.

The parts are cut from one drawing, so in the setup pose they lie on the
drawing's canvas as drawn. A later part hides a pixel of an earlier one in
every pose of the animation when its alpha-255 pixels reach further around
that pixel than the two parts ever move apart, plus what filtering and the
mesh's one-pixel growth read: its opaque mask eroded by that distance.
Only slots whose attachment never changes and whose colour is never keyed
can hide anything.
"""
import functools
import math

FILTER_MARGIN = 3  # pixels: the mesh's growth, bilinear reads, rounding
TILE = 16  # pixels: the parts are moved tile by tile


def _local(bone, rot, tr, sc):
    """2x3 affine (a, b, c, d, tx, ty) of a bone in its parent's space."""
    th = math.radians(rot)
    ca, sa = math.cos(th), math.sin(th)
    sx, sy = sc
    return (ca * sx, sa * sx, -sa * sy, ca * sy, bone.get("x", 0) + tr[0], bone.get("y", 0) + tr[1])


def _mul(m, n):
    a, b, c, d, tx, ty = m
    e, f, g, h, ux, uy = n
    return (a * e + c * f, b * e + d * f, a * g + c * h, b * g + d * h, a * ux + c * uy + tx, b * ux + d * uy + ty)


def _inv(m):
    a, b, c, d, tx, ty = m
    det = a * d - b * c
    ia, ib, ic, id_ = d / det, -b / det, -c / det, a / det
    return (ia, ib, ic, id_, -(ia * tx + ic * ty), -(ib * tx + id_ * ty))


def _apply(m, p):
    a, b, c, d, tx, ty = m
    return (a * p[0] + c * p[1] + tx, b * p[0] + d * p[1] + ty)


def _value(keys, t, fields, rest):
    """Linear between keys, held before the first and after the last."""
    if not keys:
        return rest
    if t <= keys[0]["time"]:
        return tuple(keys[0][f] for f in fields)
    for k0, k1 in zip(keys, keys[1:]):
        if t <= k1["time"]:
            u = (t - k0["time"]) / (k1["time"] - k0["time"]) if k1["time"] > k0["time"] else 1.0
            return tuple(k0[f] + (k1[f] - k0[f]) * u for f in fields)
    return tuple(keys[-1][f] for f in fields)


def _worlds(skeleton, anim, t):
    """Bone name -> skeleton-space transform at time t (None: the setup pose)."""
    worlds = {}
    for bone in skeleton["bones"]:
        tl = anim.get(bone["name"], {}) if t is not None else {}
        rot = _value(tl.get("rotate"), t, ("angle",), (0.0,))[0]
        tr = _value(tl.get("translate"), t, ("x", "y"), (0.0, 0.0))
        sc = _value(tl.get("scale"), t, ("x", "y"), (1.0, 1.0))
        local = _local(bone, rot, tr, sc)
        worlds[bone["name"]] = _mul(worlds[bone["parent"]], local) if bone.get("parent") else local
    return worlds


def _poses(skeleton, anim, length):
    """Bone world transforms twice per frame of a 60 Hz display over the loop."""
    steps = int(length * 120)
    return [_worlds(skeleton, anim, length * i / steps) for i in range(steps + 1)]


def _motions(setup, poses, bone_p, bone_q):
    """Per sampled pose, the map taking a point of a part on bone_p, as it
    lies in the setup pose, to the setup-pose place of what of bone_q's
    parts is under it then."""
    to_setup_p = _inv(setup[bone_p])
    return [_mul(setup[bone_q], _mul(_inv(w[bone_q]), _mul(w[bone_p], to_setup_p))) for w in poses]


def _apart(motions, points):
    """Per point, how far it ever moves."""
    most = [0.0] * len(points)
    for a, b, c, d, tx, ty in motions:
        for i, (x, y) in enumerate(points):
            dist = math.hypot(a * x + c * y + tx - x, b * x + d * y + ty - y)
            if dist > most[i]:
                most[i] = dist
    return most


_TO_BITS = bytes.maketrans(bytes([0, 255]), b"01")
_TO_MASK = bytes.maketrans(b"01", bytes([0, 255]))


def _erode(mask, w, h, radius):
    """A 0/255 mask, w x h, less every pixel within `radius` (a square) of a
    0 or of the edge. Rows are one big integer of bits with a 0 column after
    each row, so a one-pixel step is four shifts and ands."""
    stride = w + 1
    rows = b"".join(mask[y * w:(y + 1) * w].translate(_TO_BITS) + b"0" for y in range(h))
    bits = int(rows, 2)
    for _ in range(radius):
        bits &= (bits << 1) & (bits >> 1) & (bits << stride) & (bits >> stride)
    text = format(bits, "b").zfill(stride * h)[-stride * h:].encode()
    return b"".join(text[y * stride:y * stride + w].translate(_TO_MASK) for y in range(h))


def cut_hidden(alpha, rig, places, parts, skeleton):
    """The page's alpha with every part's pixels that later opaque parts hide
    in every pose set to 0: what the parts' meshes need to draw.

    parts: name -> (slot, (x, y, w, h) on the canvas); skeleton: the skeleton
    JSON (bones in skeleton space, y up, and its one animation)."""
    pw, _ = rig["page"]
    cw, ch = rig["canvas"]
    rx, ry = rig["root"]
    (_, animation), = skeleton["animations"].items()
    anim = animation.get("bones", {})
    keyed_slots = set(animation.get("slots", {}))
    length = rig["animation"]["length"]
    order = [(slot, name) for slot in rig["slots"] for name in slot["parts"]]
    setup, poses = _worlds(skeleton, anim, None), _poses(skeleton, anim, length)

    @functools.lru_cache(maxsize=None)
    def opaque_on_canvas(name):
        _, (bx, by, bw, bh) = parts[name]
        px, py = places[name]
        mask = bytearray(cw * ch)
        for j in range(bh):
            row = alpha[(py + j) * pw + px:(py + j) * pw + px + bw]
            mask[(by + j) * cw + bx:(by + j) * cw + bx + bw] = bytes(255 if a == 255 else 0 for a in row)
        return bytes(mask)

    out = bytearray(alpha)
    for k, (slot_p, name_p) in enumerate(order):
        _, (bx, by, bw, bh) = parts[name_p]
        # A part far from its bone's pivot moves further than one near it:
        # each tile of the part is given its own distance.
        tiles = [(x, y, min(TILE, bx + bw - x), min(TILE, by + bh - y))
                 for y in range(by, by + bh, TILE) for x in range(bx, bx + bw, TILE)]
        hidden = bytearray(cw * ch)
        for slot_q, name_q in order[k + 1:]:
            if slot_q["name"] in keyed_slots or len(slot_q["parts"]) != 1 or slot_q is slot_p:
                continue
            motions = _motions(setup, poses, slot_p["bone"], slot_q["bone"])
            # A map's move is convex in the point: a tile moves at most as far as its corners.
            grid = sorted({(x, y) for tx, ty, tw, th in tiles for x in (tx, tx + tw) for y in (ty, ty + th)})
            moved = dict(zip(grid, _apart(motions, [(x - rx, ry - y) for x, y in grid])))
            radii = {}
            for tx, ty, tw, th in tiles:
                far = max(moved[(x, y)] for x in (tx, tx + tw) for y in (ty, ty + th))
                radii.setdefault(math.ceil(far) + FILTER_MARGIN, []).append((tx, ty, tw, th))
            for radius, group in radii.items():
                eroded = _erode(opaque_on_canvas(name_q), cw, ch, radius)
                for tx, ty, tw, th in group:
                    for y in range(ty, ty + th):
                        row = slice(y * cw + tx, y * cw + tx + tw)
                        hidden[row] = bytes(p | q for p, q in zip(hidden[row], eroded[row]))
        px, py = places[name_p]
        for j in range(bh):
            row = hidden[(by + j) * cw + bx:(by + j) * cw + bx + bw]
            at = (py + j) * pw + px
            for i, h in enumerate(row):
                if h:
                    out[at + i] = 0
    return bytes(out)
