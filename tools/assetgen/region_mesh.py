"""Meshes for skeleton regions: a few quads that cover a part's visible
pixels, so the empty parts of its box (the hole of a veil, the corners of a
skirt, the sides of a slanted arm) are not drawn.

Rows are cut into bands; each band's visible pixels (alpha > 0, grown by one
pixel so filtering keeps its edge) become one or more spans, split where an
empty gap is wider than it costs to draw another quad. A mesh is kept only
when it draws cheaper than the whole box, counting a quad as what
QUAD_PIXELS blended pixels cost on llvmpipe (the engine's figure, read from
engine/render/fill_cost.h, which says how it was measured).
"""
import os
import re
import subprocess

BANDS = (16, 24, 32, 48, 64)  # rows per band; each part takes the cheapest


def _engine_figure(name):
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "engine", "render", "fill_cost.h")
    with open(header) as f:
        found = re.search(r"\b" + name + r"\s*=\s*(\d+)\s*;", f.read())
    if not found:
        raise RuntimeError(f"{header}: no {name}")
    return int(found.group(1))


QUAD_PIXELS = _engine_figure("kQuadCostInPixels")


def alpha_of(png, w, h):
    """The page's alpha channel, one byte a pixel, rows from the top."""
    raw = subprocess.run(["convert", png, "-alpha", "extract", "-depth", "8", "gray:-"],
                         check=True, capture_output=True).stdout
    if len(raw) != w * h:
        raise RuntimeError(f"{png}: alpha has {len(raw)} bytes, expected {w * h}")
    return raw


def _rows(alpha, stride, x0, y0, w, h):
    """Per row of the part, the columns with a visible pixel."""
    rows = []
    for y in range(h):
        line = alpha[(y0 + y) * stride + x0:(y0 + y) * stride + x0 + w]
        rows.append([x for x, a in enumerate(line) if a])
    return rows


def _spans(rows, w, top, bottom):
    """Column spans [a, b) with a visible pixel in rows top-1..bottom (one
    pixel grown all round, so filtering keeps the edge), split only at gaps
    that cost more to draw than another quad."""
    seen = bytearray(w + 2)
    for y in range(max(top - 1, 0), min(bottom + 1, len(rows))):
        for x in rows[y]:
            seen[x] = seen[x + 1] = seen[x + 2] = 1  # x - 1 .. x + 1, shifted by one
    spans, x = [], 0
    while x < w + 2:
        if seen[x]:
            a = x
            while x < w + 2 and seen[x]:
                x += 1
            spans.append([max(a - 1, 0), min(x - 1, w)])
        x += 1
    merged = []
    for sp in spans:
        if merged and (sp[0] - merged[-1][1]) * (bottom - top) < QUAD_PIXELS:
            merged[-1][1] = sp[1]
        else:
            merged.append(sp)
    return merged


def _edges(rows, w, top, bottom, a, b, lim_a, lim_b):
    """A trapezoid's left and right edges at the band's top and bottom
    (x_left_top, x_left_bottom, x_right_top, x_right_bottom) holding every
    grown visible pixel of columns a..b-1 and staying within lim_a..lim_b
    (the part's sides, or halfway to the next span): each edge follows the
    slope from the band's first to its last row and is then moved out until
    nothing pokes through."""
    lo, hi = {}, {}  # per row of the band, the grown pixels' extent
    for y in range(max(top - 1, 0), min(bottom + 1, len(rows))):
        xs = [x for x in rows[y] if a - 1 <= x <= b]
        if not xs:
            continue
        for yy in range(max(y - 1, top), min(y + 2, bottom)):  # a pixel grows into the rows beside it
            lo[yy] = min(lo.get(yy, w), max(min(xs) - 1, a))
            hi[yy] = max(hi.get(yy, 0), min(max(xs) + 2, b))
    if not lo:
        return a, a, b, b
    ys = sorted(lo)
    n = bottom - top

    def fit(values, outward):
        y0, y1 = ys[0], ys[-1]
        slope = (values[y1] - values[y0]) / (y1 - y0) if y1 > y0 else 0.0
        # the edge at the top of the band; a row spans y .. y + 1, so both of its edges must be held
        off = [values[y] - slope * (y - top + d) for y in ys for d in (0, 1)]
        base = min(off) if outward < 0 else max(off)
        et, eb = base, base + slope * n
        # Held within its limits, so it neither overlaps a neighbour nor
        # samples outside the part; if that lets a pixel through, stand
        # upright at the outermost pixel instead.
        et, eb = min(max(et, lim_a), lim_b), min(max(eb, lim_a), lim_b)
        for y in ys:
            for d in (0, 1):
                x = et + (eb - et) * (y - top + d) / n
                if (x > values[y] + 1e-9) if outward < 0 else (x < values[y] - 1e-9):
                    edge = min(values.values()) if outward < 0 else max(values.values())
                    return edge, edge
        return et, eb

    lt, lb = fit(lo, -1)
    rt, rb = fit(hi, +1)
    if lt > rt or lb > rb:
        # Slopes fitted to a few rows can cross where the band has none
        # (its top rows empty): the shape would fold over itself.
        return min(lo.values()), min(lo.values()), max(hi.values()), max(hi.values())
    return lt, lb, rt, rb


def cover_in_bands(rows, w, h, band):
    """Trapezoids (x_left_top, x_left_bottom, x_right_top, x_right_bottom,
    top, bottom) in the part's pixels holding its visible pixels."""
    out = []
    # Bands start at the first row with pixels (less the row they grow into),
    # so a part whose top is left out does not stretch its first band over it.
    first = next((y for y, row in enumerate(rows) if row), h)
    for top in range(max(first - 1, 0), h, band):
        bottom = min(top + band, h)
        spans = _spans(rows, w, top, bottom)
        for i, (a, b) in enumerate(spans):
            lim_a = (spans[i - 1][1] + a) / 2 if i > 0 else 0
            lim_b = (b + spans[i + 1][0]) / 2 if i + 1 < len(spans) else w
            lt, lb, rt, rb = _edges(rows, w, top, bottom, a, b, lim_a, lim_b)
            out.append((lt, lb, rt, rb, top, bottom))
    return out


def cost(shapes):
    return sum((rt - lt + rb - lb) / 2 * (bottom - top) for lt, lb, rt, rb, top, bottom in shapes) + \
        QUAD_PIXELS * len(shapes)


def cover(alpha, stride, x0, y0, w, h):
    """The cheapest band height's trapezoids for the w x h part at (x0, y0) on the page."""
    rows = _rows(alpha, stride, x0, y0, w, h)
    return min((cover_in_bands(rows, w, h, band) for band in BANDS), key=cost)


def _zip(top, bottom):
    """Triangles (as pairs of chain indices) filling the band between a top
    chain and a bottom chain of points sorted by x, both spanning the shape."""
    tris, i, j = [], 0, 0
    while i + 1 < len(top) or j + 1 < len(bottom):
        if j + 1 >= len(bottom) or (i + 1 < len(top) and top[i + 1] <= bottom[j + 1]):
            tris.append((("t", i), ("b", j), ("t", i + 1)))
            i += 1
        else:
            tris.append((("t", i), ("b", j), ("b", j + 1)))
            j += 1
    return tris


def mesh_attachment(shapes, w, h, cx, cy):
    """A skeleton "mesh" attachment for the trapezoids of a w x h part whose
    box is centred on (cx, cy) in its bone's space (y up): unweighted
    vertices in bone space, uvs over the part's image from its top-left.

    Where bands meet, each edge also gets the corners of the shapes across
    it, so neighbours share whole segments: a bone's turn then moves both
    sides of the seam alike and no pixel falls through or is drawn twice."""
    corners = {}  # row -> x of every corner on it
    for lt, lb, rt, rb, top, bottom in shapes:
        corners.setdefault(top, set()).update((lt, rt))
        corners.setdefault(bottom, set()).update((lb, rb))
    uvs, vertices, triangles = [], [], []
    points = {}

    def point(px, py):
        key = (px, py)
        if key not in points:
            points[key] = len(uvs) // 2
            uvs.extend([round(px / w, 6), round(py / h, 6)])
            vertices.extend([round(cx - w / 2 + px, 3), round(cy + h / 2 - py, 3)])
        return points[key]

    for lt, lb, rt, rb, top, bottom in shapes:
        top_chain = [lt] + sorted(x for x in corners[top] if lt < x < rt) + [rt]
        bottom_chain = [lb] + sorted(x for x in corners[bottom] if lb < x < rb) + [rb]
        for tri in _zip(top_chain, bottom_chain):
            for side, k in tri:
                triangles.append(point(top_chain[k], top) if side == "t" else point(bottom_chain[k], bottom))
    return {"type": "mesh", "uvs": uvs, "vertices": vertices, "triangles": triangles, "width": w, "height": h}
