#!/usr/bin/env python3
"""Stages the asset folder the browser build packs into its download.

Copies the native build's asset folder without what the browser never reads:
the generator's stamps and the engine demo's files (demo_*, its atlas pages).
With --atlases (an engine that draws packed images from their pages) the
single images on a page stay out and atlases.json is rewritten to match: the
demo's pages, their frames and the preloads not shipped go, pages are
renumbered. Without it the pages and the index stay out instead.
Files are copied only when they changed, so the link reruns only then.

  web_assets.py --assets build/assets --out build-web/web_assets --stamp FILE [--atlases]
"""
import argparse
import json
import os
import shutil
import sys


def shipped(name):
    return not name.startswith(".") and not name.startswith("demo_") and not name.startswith("atlas_demo")


def web_index(index):
    keep = [i for i, p in enumerate(index["pages"]) if shipped(p["file"])]
    renumber = {old: new for new, old in enumerate(keep)}
    frames = {}
    for name, list_ in index["frames"].items():
        moved = [dict(f, page=renumber[f["page"]]) for f in list_ if f["page"] in renumber]
        if moved and shipped(name):
            frames[name] = moved
    return {
        "version": index["version"],
        "pages": [index["pages"][i] for i in keep],
        "frames": frames,
        "preload": [n for n in index["preload"] if shipped(n)],
    }


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp", required=True, help="touched when the staged folder changed")
    ap.add_argument("--atlases", action="store_true", help="ship the pages instead of the images on them")
    args = ap.parse_args(argv)

    index_path = os.path.join(args.assets, "atlases.json")
    index = None  # an asset folder made before the atlases has none
    if os.path.exists(index_path):
        with open(index_path, encoding="utf-8") as f:
            index = json.load(f)
    if not args.atlases:
        index = None
    packed = set(index["frames"]) if index else set()
    wanted = {}
    for name in sorted(os.listdir(args.assets)):
        path = os.path.join(args.assets, name)
        page = name.startswith("atlas_") and name.endswith(".png")
        if os.path.isfile(path) and shipped(name) and name not in packed and name != "atlases.json" and \
                (index or not page):
            wanted[name] = path

    os.makedirs(args.out, exist_ok=True)
    changed = False
    for name in sorted(set(os.listdir(args.out)) - set(wanted) - {"atlases.json"}):
        os.remove(os.path.join(args.out, name))
        changed = True
    for name, src in wanted.items():
        dst = os.path.join(args.out, name)
        if not os.path.exists(dst) or os.path.getsize(dst) != os.path.getsize(src) or \
                os.path.getmtime(dst) < os.path.getmtime(src):
            shutil.copy2(src, dst)
            changed = True
    text = json.dumps(web_index(index), sort_keys=True, indent=1) + "\n" if index else None
    dst = os.path.join(args.out, "atlases.json")
    if text is None:
        if os.path.exists(dst):
            os.remove(dst)
            changed = True
    elif not os.path.exists(dst) or open(dst, encoding="utf-8").read() != text:
        with open(dst, "w", encoding="utf-8") as f:
            f.write(text)
        changed = True
    if changed or not os.path.exists(args.stamp):
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("staged\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
