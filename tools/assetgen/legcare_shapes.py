"""Procedural shapes of the leg-care art: smooth outlines through points, and
hair, stubble and glints scattered inside a zone of the leg. Points are in
the leg's screen coordinates (768 x 1024, y down), the space every leg-care
layer is drawn in, so a zone fills the same spot on every layer."""
import math
import random


def _n(x):
    return f"{x:.2f}".rstrip("0").rstrip(".")


def _points(text):
    out = []
    for pair in text.split():
        x, y = pair.split(",")
        out.append((float(x), float(y)))
    return out


def smoothpath(pts, closed="1", join="0", **_):
    """Path data of a Catmull-Rom curve through the points "x,y x,y ...";
    join=1 leaves out the first move, to continue a path already begun."""
    p = _points(pts)
    closed = closed not in ("0", "")
    n = len(p)
    out = [] if join not in ("0", "") else [f"M{_n(p[0][0])},{_n(p[0][1])}"]
    last = n if closed else n - 1
    for i in range(last):
        p0 = p[(i - 1) % n] if (closed or i > 0) else p[0]
        p1, p2 = p[i], p[(i + 1) % n]
        p3 = p[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        out.append(f"C{_n(c1[0])},{_n(c1[1])} {_n(c2[0])},{_n(c2[1])} {_n(p2[0])},{_n(p2[1])}")
    if closed:
        out.append("Z")
    return " ".join(out)


def _inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def _edge_distance(poly, x, y):
    best = float("inf")
    for i in range(len(poly)):
        (ax, ay), (bx, by) = poly[i], poly[(i + 1) % len(poly)]
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ((dx * dx + dy * dy) or 1)))
        best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
    return best


def _scatter(zone, n, seed, feather, spacing=0.0):
    """n points inside the zone polygon, thinning out within `feather` of its
    edge so that a patch never ends in a hard line, and at least `spacing`
    apart so that they spread evenly instead of clumping."""
    poly = _points(zone)
    xs, ys = [q[0] for q in poly], [q[1] for q in poly]
    rnd = random.Random(seed)
    out, tries = [], 0
    while len(out) < n and tries < n * 60:
        tries += 1
        x = min(xs) + rnd.random() * (max(xs) - min(xs))
        y = min(ys) + rnd.random() * (max(ys) - min(ys))
        if not _inside(poly, x, y):
            continue
        if feather > 0 and rnd.random() > _edge_distance(poly, x, y) / feather:
            continue
        if spacing > 0 and any((x - a) ** 2 + (y - b) ** 2 < spacing * spacing for a, b in out):
            continue
        out.append((x, y))
    return out, rnd


def hair(zone, n="300", seed="1", length="26", angle="115", spread="25", color="#3E2723",
         color2="#6D4C41", width="2.4", feather="24", spacing="0", wave="0.2", **_):
    """Long hairs: soft S-shaped strokes that grow along `angle` (degrees,
    y down), in two shades so that the patch reads as hair, not as a smudge."""
    pts, rnd = _scatter(zone, int(n), int(seed), float(feather), float(spacing))
    L0, sw = float(length), float(width)
    groups = {color: [], color2: []}
    for i, (x, y) in enumerate(pts):
        a = math.radians(float(angle) + (rnd.random() * 2 - 1) * float(spread))
        L = L0 * (0.75 + rnd.random() * 0.5)
        dx, dy = math.cos(a), math.sin(a)
        w = L * float(wave) * (1 if rnd.random() < 0.5 else -1)
        c1 = (x + dx * L / 3 - dy * w, y + dy * L / 3 + dx * w)
        c2 = (x + dx * 2 * L / 3 + dy * w, y + dy * 2 * L / 3 - dx * w)
        e = (x + dx * L, y + dy * L)
        groups[color if i % 3 else color2].append(
            f"M{_n(x)},{_n(y)} C{_n(c1[0])},{_n(c1[1])} {_n(c2[0])},{_n(c2[1])} {_n(e[0])},{_n(e[1])}")
    out = []
    for col, ds in groups.items():
        out.append(f'<path d="{" ".join(ds)}" fill="none" stroke="{col}" stroke-width="{_n(sw)}" '
                   f'stroke-linecap="round" stroke-linejoin="round"/>')
    return "\n".join(out)


def stubble(zone, n="600", seed="2", length="3.2", angle="115", color="#4E342E",
            width="2", opacity="0.7", feather="20", spacing="0", **_):
    """Short cut hairs: tiny dashes along the hair's direction."""
    pts, rnd = _scatter(zone, int(n), int(seed), float(feather), float(spacing))
    ds = []
    for x, y in pts:
        a = math.radians(float(angle) + (rnd.random() * 2 - 1) * 30)
        L = float(length) * (0.6 + rnd.random() * 0.8)
        ds.append(f"M{_n(x)},{_n(y)} l{_n(L * math.cos(a))},{_n(L * math.sin(a))}")
    return (f'<path d="{" ".join(ds)}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" opacity="{opacity}"/>')


def spots(zone, n="40", seed="3", rmin="2", rmax="5", color="#E53950", opacity="0.5",
          feather="20", spacing="0", **_):
    """Round spots scattered in a zone (irritated skin, cream dabs, wax glints)."""
    pts, rnd = _scatter(zone, int(n), int(seed), float(feather), float(spacing))
    out = [f'<g fill="{color}" opacity="{opacity}">']
    for x, y in pts:
        r = float(rmin) + rnd.random() * (float(rmax) - float(rmin))
        out.append(f'<circle cx="{_n(x)}" cy="{_n(y)}" r="{_n(r)}"/>')
    out.append("</g>")
    return "\n".join(out)


MACROS = {"smoothpath": smoothpath, "hair": hair, "stubble": stubble, "spots": spots}
