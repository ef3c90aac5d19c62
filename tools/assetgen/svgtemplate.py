"""Expands an SVG template: includes, ${param} substitution and macros.

  <!--#include common/flower.svg-->    pastes another file (path relative to
                                       the assets root), expanded with the
                                       same parameters
  ${name}                              a parameter of the recipe or variant
  <!--@mandala cx=384 cy=512 r=200-->  procedural shapes from shapes.py

Parameters may hold numbers or text; a parameter whose value is a list or a
dict is passed to macros as JSON (write ${name} inside a macro argument).
"""
import json
import os
import re
import string

import shapes

INCLUDE = re.compile(r"<!--#include\s+(\S+?)\s*-->")
MACRO = re.compile(r"<!--@(\w+)((?:\s+[\w-]+=(?:\"[^\"]*\"|'[^']*'|\S+?))*)\s*-->")
ARG = re.compile(r"([\w-]+)=(\"[^\"]*\"|'[^']*'|\S+)")


def _root(srcdir):
    # The assets root is the nearest parent holding catalogue.json.
    d = srcdir
    while d and d != os.path.dirname(d):
        if os.path.exists(os.path.join(d, "catalogue.json")):
            return d
        d = os.path.dirname(d)
    return srcdir


def includes(path, srcdir, params, seen=None):
    """All files a template reads (itself first), for the build stamp."""
    seen = seen if seen is not None else []
    if path in seen:
        return seen
    seen.append(path)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for m in INCLUDE.finditer(text):
        name = string.Template(m.group(1)).substitute(_values(params))
        includes(os.path.join(_root(srcdir), name), srcdir, params, seen)
    return seen


def _values(params):
    out = {}
    for k, v in params.items():
        out[k] = json.dumps(v) if isinstance(v, (list, dict)) else str(v)
    return out


def expand(path, srcdir, params, depth=0):
    if depth > 8:
        raise ValueError(f"includes nest too deeply at {path}")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    root = _root(srcdir)
    def paste(m):
        name = string.Template(m.group(1)).substitute(_values(params))
        return expand(os.path.join(root, name), srcdir, params, depth + 1)

    text = INCLUDE.sub(paste, text)
    if depth:
        return text  # substitution and macros run once, on the whole text
    try:
        text = string.Template(text).substitute(_values(params))
    except KeyError as e:
        raise ValueError(f"{os.path.basename(path)}: parameter {e} not given") from None
    return MACRO.sub(_macro, text)


def _macro(m):
    name = m.group(1)
    fn = shapes.MACROS.get(name)
    if fn is None:
        raise ValueError(f"unknown macro @{name}")
    kwargs = {}
    for k, v in ARG.findall(m.group(2)):
        if v[:1] in "\"'":
            v = v[1:-1]
        kwargs[k.replace("-", "_")] = v
    return fn(**kwargs)
