"""Procedural SVG shapes used by the templates (mandalas, paisleys, vines,
marigold garlands, rays, sparkles). Every macro takes text arguments, as they
come from the template, and returns SVG markup. Randomness is seeded, so a
build is reproducible."""
import math
import random


def _f(v, default=None):
    return float(default if v is None else v)


def _i(v, default=None):
    return int(float(default if v is None else v))


def _n(x):
    return f"{x:.2f}".rstrip("0").rstrip(".")


def petal_path(length, width):
    """A petal pointing up from the origin."""
    L, W = length, width
    return (f"M0,0 C{_n(W)},{_n(-L*0.25)} {_n(W*0.8)},{_n(-L*0.75)} 0,{_n(-L)} "
            f"C{_n(-W*0.8)},{_n(-L*0.75)} {_n(-W)},{_n(-L*0.25)} 0,0Z")


def mandala(cx, cy, r, petals="12", rings="3", color="#C2185B", color2=None,
            fill="none", width="3", opacity="1", dots="1", **_):
    """Concentric rings of petals and dots, like a henna mandala."""
    cx, cy, r = _f(cx), _f(cy), _f(r)
    n, k, sw = _i(petals), _i(rings), _f(width)
    c2 = color2 or color
    out = [f'<g transform="translate({_n(cx)},{_n(cy)})" opacity="{opacity}" '
           f'stroke-linecap="round" stroke-linejoin="round">']
    out.append(f'<circle r="{_n(r*0.16)}" fill="{c2}" stroke="{color}" stroke-width="{_n(sw)}"/>')
    out.append(f'<circle r="{_n(r*0.07)}" fill="{color}"/>')
    for ring in range(k):
        t0 = 0.2 + 0.8 * ring / k
        t1 = 0.2 + 0.8 * (ring + 1) / k
        inner, outer = r * t0, r * t1
        cnt = n * (ring + 1) if ring < 2 else n * 2
        L = (outer - inner) * 0.92
        Wd = min(L * 0.42, math.pi * inner / cnt * 0.9)
        p = petal_path(L, Wd)
        pf = fill if ring % 2 == 0 else "none"
        col = color if ring % 2 == 0 else c2
        for i in range(cnt):
            a = 360.0 * i / cnt + (180.0 / cnt if ring % 2 else 0)
            out.append(f'<path d="{p}" transform="rotate({_n(a)}) translate(0,{_n(-inner)})" '
                       f'fill="{pf}" stroke="{col}" stroke-width="{_n(sw)}"/>')
        out.append(f'<circle r="{_n(inner)}" fill="none" stroke="{col}" '
                   f'stroke-width="{_n(sw*0.8)}"/>')
        if dots != "0":
            for i in range(cnt):
                a = math.radians(360.0 * i / cnt + 180.0 / cnt)
                rr = outer - L * 0.15
                out.append(f'<circle cx="{_n(rr*math.sin(a))}" cy="{_n(-rr*math.cos(a))}" '
                           f'r="{_n(sw*0.9)}" fill="{col}"/>')
    out.append('</g>')
    return "\n".join(out)


def paisley(x, y, size, rot="0", color="#8D2B0B", fill="none", width="3",
            detail="1", flip="0", **_):
    """A boteh: a teardrop with a curled tip, outlined and filled with lines."""
    x, y, s = _f(x), _f(y), _f(size)
    sw = _f(width)
    sx = -1 if flip not in ("0", "", None) else 1
    body = ("M0,0.55 C-0.45,0.55 -0.5,0.05 -0.3,-0.2 C-0.12,-0.45 0.18,-0.5 0.3,-0.75 "
            "C0.34,-0.55 0.3,-0.4 0.38,-0.25 C0.55,0.05 0.45,0.55 0,0.55Z")
    inner = ("M0,0.38 C-0.28,0.38 -0.32,0.06 -0.18,-0.1 C-0.06,-0.25 0.12,-0.3 0.2,-0.42 "
             "C0.22,-0.3 0.22,-0.2 0.26,-0.12 C0.36,0.08 0.28,0.38 0,0.38Z")
    out = [f'<g transform="translate({_n(x)},{_n(y)}) rotate({rot}) scale({_n(sx*s)},{_n(s)})" '
           f'stroke-linecap="round" stroke-linejoin="round">']
    out.append(f'<path d="{body}" fill="{fill}" stroke="{color}" stroke-width="{_n(sw/s)}"/>')
    if detail != "0":
        out.append(f'<path d="{inner}" fill="none" stroke="{color}" stroke-width="{_n(sw*0.8/s)}"/>')
        out.append(f'<circle cx="0.02" cy="0.12" r="0.1" fill="{color}"/>')
        for i in range(7):
            a = math.radians(-100 + i * 33)
            out.append(f'<circle cx="{_n(0.02 + 0.62*math.cos(a)*0.75)}" '
                       f'cy="{_n(0.12 + 0.62*math.sin(a)*0.75)}" r="0.035" fill="{color}"/>')
        for i in range(5):
            yy = -0.05 + i * 0.08
            out.append(f'<path d="M-0.12,{_n(yy)} Q0.02,{_n(yy-0.05)} 0.16,{_n(yy)}" fill="none" '
                       f'stroke="{color}" stroke-width="{_n(sw*0.5/s)}"/>')
    out.append('</g>')
    return "\n".join(out)


def vine(x1, y1, x2, y2, leaves="8", color="#8D2B0B", width="3", wave="18", seed="1", **_):
    """A wavy stem from (x1,y1) to (x2,y2) with leaves and curls on both sides."""
    x1, y1, x2, y2 = _f(x1), _f(y1), _f(x2), _f(y2)
    n, sw, amp = _i(leaves), _f(width), _f(wave)
    dx, dy = x2 - x1, y2 - y1
    L = math.hypot(dx, dy) or 1
    nx, ny = -dy / L, dx / L
    pts = []
    steps = 40
    for i in range(steps + 1):
        t = i / steps
        off = amp * math.sin(t * math.pi * 3)
        pts.append((x1 + dx * t + nx * off, y1 + dy * t + ny * off))
    d = "M" + " L".join(f"{_n(px)},{_n(py)}" for px, py in pts)
    out = [f'<g stroke-linecap="round" stroke-linejoin="round">',
           f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{_n(sw)}"/>']
    leaf = petal_path(amp * 1.3, amp * 0.45)
    for i in range(n):
        t = (i + 0.5) / n
        k = int(t * steps)
        px, py = pts[k]
        ang = math.degrees(math.atan2(dy, dx))
        side = 1 if i % 2 else -1
        out.append(f'<path d="{leaf}" transform="translate({_n(px)},{_n(py)}) '
                   f'rotate({_n(ang + 90 + side*50)})" fill="{color}" fill-opacity="0.35" '
                   f'stroke="{color}" stroke-width="{_n(sw*0.7)}"/>')
        out.append(f'<circle cx="{_n(px + nx*side*amp*0.9)}" cy="{_n(py + ny*side*amp*0.9)}" '
                   f'r="{_n(sw*0.8)}" fill="{color}"/>')
    out.append('</g>')
    return "\n".join(out)


def marigold(cx, cy, r, color="#FFA41B", color2="#F26B1D", **_):
    """A round marigold head: three rings of short rounded petals."""
    cx, cy, r = _f(cx), _f(cy), _f(r)
    out = [f'<g transform="translate({_n(cx)},{_n(cy)})">']
    out.append(f'<circle r="{_n(r)}" fill="{color2}"/>')
    for ring, (rr, cnt, col) in enumerate([(r * 0.95, 14, color2), (r * 0.72, 11, color),
                                            (r * 0.45, 8, color)]):
        for i in range(cnt):
            a = 360.0 * i / cnt + ring * 13
            out.append(f'<ellipse cx="0" cy="{_n(-rr*0.62)}" rx="{_n(rr*0.3)}" '
                       f'ry="{_n(rr*0.42)}" fill="{col}" transform="rotate({_n(a)})"/>')
    out.append(f'<circle r="{_n(r*0.2)}" fill="#FFD54F"/>')
    out.append(f'<circle cx="{_n(-r*0.3)}" cy="{_n(-r*0.35)}" r="{_n(r*0.22)}" fill="#fff" opacity="0.25"/>')
    out.append('</g>')
    return "\n".join(out)


def garland(x1, y1, x2, y2, sag="60", r="14", colors="#FFA41B,#F26B1D,#D81B60",
            spacing="1.55", **_):
    """Marigold flowers strung along a hanging curve."""
    x1, y1, x2, y2, sag, r = _f(x1), _f(y1), _f(x2), _f(y2), _f(sag), _f(r)
    cols = colors.split(",")
    L = math.hypot(x2 - x1, y2 - y1)
    n = max(2, int(L / (r * _f(spacing))))
    out = [f'<path d="M{_n(x1)},{_n(y1)} Q{_n((x1+x2)/2)},{_n((y1+y2)/2 + 2*sag)} {_n(x2)},{_n(y2)}" '
           f'fill="none" stroke="#7A9A1E" stroke-width="3"/>']
    for i in range(n + 1):
        t = i / n
        px = (1 - t) ** 2 * x1 + 2 * (1 - t) * t * (x1 + x2) / 2 + t * t * x2
        py = (1 - t) ** 2 * y1 + 2 * (1 - t) * t * ((y1 + y2) / 2 + 2 * sag) + t * t * y2
        c = cols[i % len(cols)]
        out.append(marigold(px, py, r, color=c, color2=_darker(c)))
    return "\n".join(out)


def _darker(hexcol, k=0.8):
    h = hexcol.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02X%02X%02X" % (int(r * k), int(g * k), int(b * k))


def rays(cx, cy, r, n="16", color="#FFFFFF", opacity="0.5", spin="0", **_):
    """Sun rays: n wedges around a centre."""
    cx, cy, r, cnt = _f(cx), _f(cy), _f(r), _i(n)
    out = [f'<g transform="translate({_n(cx)},{_n(cy)}) rotate({spin})" fill="{color}" opacity="{opacity}">']
    half = 180.0 / cnt * 0.5
    for i in range(cnt):
        a = 360.0 * i / cnt
        a0, a1 = math.radians(a - half), math.radians(a + half)
        out.append(f'<path d="M0,0 L{_n(r*math.sin(a0))},{_n(-r*math.cos(a0))} '
                   f'A{_n(r)},{_n(r)} 0 0 1 {_n(r*math.sin(a1))},{_n(-r*math.cos(a1))}Z"/>')
    out.append('</g>')
    return "\n".join(out)


def star_path(r, inner=0.45, points=4):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.pi * i / points
        pts.append(f"{_n(rr*math.sin(a))},{_n(-rr*math.cos(a))}")
    return "M" + " L".join(pts) + "Z"


def sparkles(x, y, w, h, n="12", seed="1", color="#FFFFFF", rmin="4", rmax="10",
             opacity="0.9", **_):
    """Scattered four-point twinkles inside a box."""
    x, y, w, h = _f(x), _f(y), _f(w), _f(h)
    rnd = random.Random(int(seed))
    out = [f'<g fill="{color}" opacity="{opacity}">']
    for _i2 in range(_i(n)):
        px, py = x + rnd.random() * w, y + rnd.random() * h
        rr = _f(rmin) + rnd.random() * (_f(rmax) - _f(rmin))
        out.append(f'<path d="{star_path(rr, 0.3)}" transform="translate({_n(px)},{_n(py)})"/>')
    out.append('</g>')
    return "\n".join(out)


def dots_ring(cx, cy, r, n="24", dot="3", color="#F4C430", **_):
    cx, cy, r = _f(cx), _f(cy), _f(r)
    out = [f'<g fill="{color}">']
    for i in range(_i(n)):
        a = 2 * math.pi * i / _i(n)
        out.append(f'<circle cx="{_n(cx + r*math.cos(a))}" cy="{_n(cy + r*math.sin(a))}" r="{dot}"/>')
    out.append('</g>')
    return "\n".join(out)


def scallops(x, y, w, n="12", depth="14", color="#F4C430", **_):
    """A row of half circles hanging below a line (a festoon edge)."""
    x, y, w, d = _f(x), _f(y), _f(w), _f(depth)
    cnt = _i(n)
    step = w / cnt
    d_path = f"M{_n(x)},{_n(y)}"
    for i in range(cnt):
        d_path += f" a{_n(step/2)},{_n(d)} 0 0 0 {_n(step)},0"
    return f'<path d="{d_path}Z" fill="{color}"/>'


def confetti(x, y, w, h, n="30", seed="3", colors="#FFA41B,#D81B60,#26C6DA,#F4C430", **_):
    x, y, w, h = _f(x), _f(y), _f(w), _f(h)
    rnd = random.Random(int(seed))
    cols = colors.split(",")
    out = []
    for _k in range(_i(n)):
        px, py = x + rnd.random() * w, y + rnd.random() * h
        c = cols[rnd.randrange(len(cols))]
        if rnd.random() < 0.5:
            out.append(f'<circle cx="{_n(px)}" cy="{_n(py)}" r="{_n(3 + rnd.random()*4)}" fill="{c}"/>')
        else:
            out.append(f'<rect x="{_n(px)}" y="{_n(py)}" width="{_n(6 + rnd.random()*6)}" height="5" '
                       f'rx="2" fill="{c}" transform="rotate({_n(rnd.random()*180)} {_n(px)} {_n(py)})"/>')
    return "\n".join(out)


MACROS = {
    "mandala": mandala, "paisley": paisley, "vine": vine, "marigold": marigold,
    "garland": garland, "rays": rays, "sparkles": sparkles, "dots_ring": dots_ring,
    "scallops": scallops, "confetti": confetti,
}

# The leg-care art's own macros (hair, stubble, smooth outlines).
import legcare_shapes  # noqa: E402

MACROS.update(legcare_shapes.MACROS)

import hue  # noqa: E402

MACROS["hue_stops"] = hue.hue_stops

# The bride's eye transform (look/ art).
import look_shapes  # noqa: E402

MACROS.update(look_shapes.MACROS)
