"""SVG templates to PNG (rsvg-convert) and, for .jpg names, to JPEG."""
import os
import subprocess

import svgtemplate

CODE = ["render.py", "svgtemplate.py", "shapes.py", "legcare_shapes.py", "look_shapes.py", "hue.py"]


def inputs(job):
    return svgtemplate.includes(job.src_path(), job.srcdir, job.params)


def svg_text(job):
    params = dict(job.params)
    w, h = job.size
    params.setdefault("W", w)
    params.setdefault("H", h)
    return svgtemplate.expand(job.src_path(), job.srcdir, params)


def rasterise(svg, w, h, png, tmp):
    src = os.path.join(tmp, "in.svg")
    with open(src, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", png, src],
                   check=True, capture_output=True)


def build(job, tmp):
    name = job.outs[0]
    w, h = job.size
    png = os.path.join(tmp, "out.png")
    rasterise(svg_text(job), w, h, png, tmp)
    if job.kind == "jpg":
        jpg = os.path.join(tmp, "out.jpg")
        subprocess.run(["convert", png, "-background", "white", "-flatten",
                        "-quality", "88", jpg], check=True, capture_output=True)
        return {name: jpg}
    return {name: png}
