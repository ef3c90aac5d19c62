"""The backgrounds' hue turn, as the game's hue sprite computes it, for the
art that must show what the turn does (the colour slider's track) and for
the previews."""
import math


def hue_matrix(angle):
    """The background sprite's matrix: turn the grey axis onto z, rotate about
    z by the angle, turn back; colours are row vectors multiplied on the left."""
    def mult(a, b):  # a x b
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]

    def rx(s, c):
        return [[1, 0, 0], [0, c, s], [0, -s, c]]

    def ry(s, c):
        return [[c, 0, -s], [0, 1, 0], [s, 0, c]]

    def rz(s, c):
        return [[c, s, 0], [-s, c, 0], [0, 0, 1]]

    r2, r3, r23 = 1 / math.sqrt(2), 1 / math.sqrt(3), math.sqrt(2 / 3)
    m = rx(r2, r2)
    m = mult(m, ry(-r3, r23))
    m = mult(m, rz(math.sin(angle), math.cos(angle)))
    m = mult(m, ry(r3, r23))
    return mult(m, rx(-r2, r2))


def turned(hexcol, angle):
    """The colour "#RRGGBB" turned by the angle, clamped as the screen clamps it."""
    c = [int(hexcol[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    m = hue_matrix(angle)
    return [min(1.0, max(0.0, sum(c[i] * m[i][j] for i in range(3)))) for j in range(3)]


def hex_of(rgb):
    return "#%02X%02X%02X" % tuple(round(x * 255) for x in rgb)


def hue_stops(base, max="9", n="37", **_):
    """Gradient stops, left to right, of the colour `base` turned from 0 to
    `max` radians: the slider's track shows what each place of it gives."""
    top, count = float(max), int(n)
    return "".join(f'<stop offset="{k / (count - 1):.4f}" stop-color="{hex_of(turned(base, top * k / (count - 1)))}"/>'
                   for k in range(count))
