"""Reads the recipe files (assets/**/*.recipes.json) and expands families.

A recipe file holds {"defaults": {...}, "items": [...]}. An item names its
output ("out"), its kind (from the output's extension when not given), its
source and its parameters. An item with "variants" is a family: one output per
variant, the variant's values merged over the item's parameters and filled
into the output name, e.g. "Level_${n}.png" with [{"n": 1}, {"n": 2}].
"""
import json
import os
import string

from jobs import Job

KIND_BY_EXT = {".png": "svg", ".jpg": "jpg", ".plist": "particle", ".ttf": "copy", ".txt": "copy"}


def _fill(text, values):
    return string.Template(text).substitute(values)


def _expand(item, defaults, srcdir, origin):
    base = dict(defaults)
    base.update(item.get("params", {}))
    variants = item.get("variants") or [{}]
    jobs = []
    for v in variants:
        params = dict(base)
        params.update(v)
        outs = item.get("outs") or [item["out"]]
        outs = [_fill(o, params) for o in outs]
        kind = item.get("kind") or KIND_BY_EXT.get(os.path.splitext(outs[0])[1])
        if not kind:
            raise ValueError(f"{origin}: no kind for {outs[0]}")
        src = item.get("src")
        if src is not None:
            src = _fill(src, params)
        size = item.get("size")
        if "size" in v:
            size = v["size"]
        jobs.append(Job(outs=outs, kind=kind, src=src, size=size, params=params,
                        srcdir=srcdir, origin=origin))
    return jobs


def load_file(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    srcdir = os.path.dirname(os.path.abspath(path))
    jobs = []
    for item in data["items"]:
        jobs.extend(_expand(item, data.get("defaults", {}), srcdir, os.path.basename(path)))
    return jobs


def load_all(root):
    jobs = []
    for dirpath, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            if name.endswith(".recipes.json"):
                jobs.extend(load_file(os.path.join(dirpath, name)))
    seen = {}
    for j in jobs:
        for o in j.outs:
            if o in seen:
                raise ValueError(f"{o} is made by both {seen[o]} and {j.origin}")
            seen[o] = j.origin
    return jobs
