#!/usr/bin/env python3
"""Stages the asset folder that ships: only the files the game reads.

The game reads what assets/catalogue.json lists, except the engine demo's
files (wave "demo", and the demo's atlas page) and the single images that lie
on an atlas page, which it draws from the page. That set is copied from the
built asset folder; atlases.json is rewritten without the pages not shipped
(their frames go, pages are renumbered). PNGs are recompressed with advpng
(same pixels, a stronger deflate) and kept only when smaller. Most art is
also cut to a 256-colour palette by pngquant (dithered), which halves it and
does not show at the size it is drawn; the pages whose soft shading would
show it (faces, dresses, see LOSSLESS) stay full colour.
A file is redone only when its source or this staging's rules changed, so
the web link or the Android packing reruns only then.

  ship_assets.py --assets build/assets --catalogue assets/catalogue.json --out DIR --stamp FILE
  ship_assets.py --assets build/assets --catalogue assets/catalogue.json --list
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys

INDEX = "atlases.json"

# Full colour: a palette's dither shows as grain on the dresses' folds and the
# faces' blush and lips (judged in screenshots side by side at 1x and 2x).
LOSSLESS = {"atlas_phase_5.png", "atlas_phase_6.png", "atlas_stage.png"}
PALETTE_MIN_BYTES = 16 * 1024  # particles and stamps: soft alpha, a few bytes to win
PALETTE_QUALITY = "70-100"  # pngquant's scale; art it cannot hold that well stays full colour
PALETTE_MIN_SAVING = 0.15  # less than that is not worth any loss


def shipped_pages(index, catalogue_names):
    """Indices of the pages that ship: those the catalogue lists, the demo's aside."""
    return [i for i, p in enumerate(index["pages"]) if p.get("group") != "demo" and p["file"] in catalogue_names]


def shipped_index(index, keep):
    renumber = {old: new for new, old in enumerate(keep)}
    frames = {}
    for name, list_ in index["frames"].items():
        moved = [dict(f, page=renumber[f["page"]]) for f in list_ if f["page"] in renumber]
        if moved:
            frames[name] = moved
    return {
        "version": index["version"],
        "pages": [index["pages"][i] for i in keep],
        "frames": frames,
        "preload": list(index["preload"]),
        "single_groups": dict(index.get("single_groups", {})),
    }


def shipped_set(catalogue, index):
    """The names that ship and the index that goes with them."""
    listed = [e["name"] for e in catalogue["assets"] if e["wave"] != "demo"]
    keep = shipped_pages(index, set(listed))
    idx = shipped_index(index, keep)
    dropped_pages = {p["file"] for i, p in enumerate(index["pages"]) if i not in keep}
    names = sorted(n for n in listed if n not in idx["frames"] and n not in dropped_pages)
    idx["preload"] = [n for n in idx["preload"] if n in names]
    idx["single_groups"] = {n: g for n, g in idx["single_groups"].items() if n in names}
    return names, idx


def recompressed(path):
    """path recompressed by advpng in place, when that is smaller."""
    tmp = path + ".adv"
    shutil.copyfile(path, tmp)
    subprocess.run(["advpng", "--quiet", "--recompress", "-2", tmp], check=True)
    if os.path.getsize(tmp) < os.path.getsize(path):
        os.replace(tmp, path)
    else:
        os.remove(tmp)
    return path


def paletted(src, dst):
    """dst + ".pal": src in a 256-colour palette, or None when the art does not hold in one."""
    if os.path.basename(src) in LOSSLESS or os.path.getsize(src) < PALETTE_MIN_BYTES:
        return None
    out = dst + ".pal"
    r = subprocess.run(["pngquant", "--force", "--speed", "1", "--strip", "--quality", PALETTE_QUALITY,
                        "--output", out, "256", "--", src], stderr=subprocess.PIPE, text=True)
    if r.returncode == 99:  # below the quality floor
        return None
    if r.returncode != 0:
        raise RuntimeError(f"pngquant {src}: {r.stderr.strip()}")
    return recompressed(out)


def optimise_png(src, dst):
    """dst: the smallest of src recompressed and (where allowed) its palette form, if that saves enough."""
    full = dst + ".tmp"
    shutil.copyfile(src, full)
    recompressed(full)
    pal = paletted(src, dst)
    if pal and os.path.getsize(pal) <= (1 - PALETTE_MIN_SAVING) * os.path.getsize(full):
        os.replace(pal, full)
    elif pal:
        os.remove(pal)
    os.replace(full, dst)


def stage(src, dst):
    if dst.endswith(".png"):
        optimise_png(src, dst)
    else:
        shutil.copyfile(src, dst)
    st = os.stat(src)
    os.utime(dst, ns=(st.st_atime_ns, st.st_mtime_ns))  # marks it made from this source


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", required=True, help="the built asset folder")
    ap.add_argument("--catalogue", required=True)
    ap.add_argument("--out", help="the folder to stage")
    ap.add_argument("--stamp", help="touched when the staged folder changed")
    ap.add_argument("--list", action="store_true", help="print the shipped names and exit")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args(argv)

    with open(args.catalogue, encoding="utf-8") as f:
        catalogue = json.load(f)
    with open(os.path.join(args.assets, INDEX), encoding="utf-8") as f:
        index = json.load(f)
    names, idx = shipped_set(catalogue, index)
    if args.list:
        print("\n".join(names))
        return 0
    if not args.out or not args.stamp:
        ap.error("--out and --stamp are needed to stage")
    missing = [n for n in names if n != INDEX and not os.path.isfile(os.path.join(args.assets, n))]
    if missing:
        print(f"ship_assets: not in {args.assets}: {', '.join(missing)}", file=sys.stderr)
        return 1

    os.makedirs(args.out, exist_ok=True)
    # The stamp names the rules the folder was staged by: new rules redo every file.
    rules = "staged " + hashlib.sha256(open(__file__, "rb").read()).hexdigest()[:16] + "\n"
    restage = not os.path.exists(args.stamp) or open(args.stamp, encoding="utf-8").read() != rules
    changed = False
    for name in sorted(set(os.listdir(args.out)) - set(names)):
        os.remove(os.path.join(args.out, name))
        changed = True
    todo = []
    for name in names:
        if name == INDEX:
            continue
        src, dst = os.path.join(args.assets, name), os.path.join(args.out, name)
        if restage or not os.path.exists(dst) or os.stat(dst).st_mtime_ns != os.stat(src).st_mtime_ns:
            todo.append((src, dst))
    # The biggest first, so that a page does not finish last on few cores.
    todo.sort(key=lambda t: -os.path.getsize(t[0]))
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for fut in [pool.submit(stage, s, d) for s, d in todo]:
            fut.result()
    changed |= bool(todo)
    text = json.dumps(idx, sort_keys=True, separators=(",", ":")) + "\n"  # no indent: it ships
    dst = os.path.join(args.out, INDEX)
    if not os.path.exists(dst) or open(dst, encoding="utf-8").read() != text:
        with open(dst, "w", encoding="utf-8") as f:
            f.write(text)
        changed = True
    if changed or restage:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write(rules)
    return 0


if __name__ == "__main__":
    sys.exit(main())
