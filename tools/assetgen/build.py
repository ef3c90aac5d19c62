#!/usr/bin/env python3
"""Builds the game's runtime assets from the text sources in assets/.

Usage: python3 tools/assetgen/build.py --out BUILD/assets [--jobs N] [--force] [--only GLOB]

Every output carries a stamp (a hash of its recipe, its source files and the
generator code that makes it), so a second run rebuilds only what changed.
Jobs run in parallel; the work is done by Debian's command-line tools
(rsvg-convert, sox, lame, flite), which release the interpreter while they run.
"""
import argparse
import concurrent.futures
import fnmatch
import json
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import jobs as jobmod  # noqa: E402
import recipes  # noqa: E402
import toolcheck  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def catalogue_problems(src, jobs):
    """Names made but not catalogued (a misspelling), and catalogued names of a
    produced wave that nothing makes."""
    with open(os.path.join(src, "catalogue.json"), encoding="utf-8") as f:
        cat = json.load(f)
    # ASSETGEN_WAVES (comma-separated) adds waves while their art is drawn,
    # before the catalogue lists them as produced.
    extra = os.environ.get("ASSETGEN_WAVES", "")
    waves = set(cat["produced_waves"]) | {w for w in extra.split(",") if w}
    listed = {e["name"]: e for e in cat["assets"]}
    made = {o for j in jobs for o in j.outs}
    out = [f"{n} is made but not in assets/catalogue.json" for n in sorted(made - set(listed))]
    out += [f"{n} is catalogued (wave {listed[n]['wave']}) but no recipe makes it"
            for n in sorted(set(listed) - made) if listed[n]["wave"] in waves]
    return out


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="runtime asset folder to fill")
    ap.add_argument("--src", default=os.path.join(REPO, "assets"), help="asset sources")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--force", action="store_true", help="rebuild everything")
    ap.add_argument("--only", default=None, help="glob of output names to build")
    ap.add_argument("--list", action="store_true", help="print the outputs and exit")
    args = ap.parse_args(argv)

    all_jobs = recipes.load_all(args.src)
    problems = catalogue_problems(args.src, all_jobs)
    for p in problems:
        print(f"assetgen: {p}", file=sys.stderr)
    if problems:
        return 1
    if args.only:
        all_jobs = [j for j in all_jobs if any(fnmatch.fnmatch(o, args.only) for o in j.outs)]
    if args.list:
        for j in all_jobs:
            print(" ".join(j.outs))
        return 0

    toolcheck.require(set(j.kind for j in all_jobs))
    out = os.path.abspath(args.out)
    os.makedirs(os.path.join(out, jobmod.STAMP_DIR), exist_ok=True)

    try:
        todo = [j for j in all_jobs if args.force or not jobmod.up_to_date(j, out)]
    except (OSError, ValueError) as e:
        print(f"assetgen: {e}", file=sys.stderr)
        return 1
    total = len(todo)
    print(f"assetgen: {len(all_jobs)} jobs, {len(all_jobs) - total} up to date, "
          f"{total} to build on {args.jobs} workers", flush=True)
    if not todo:
        return 0

    start = time.monotonic()
    failed = []
    done = 0
    # The slowest kinds go first so that they do not finish last on few cores.
    todo.sort(key=lambda j: -jobmod.cost(j))
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(jobmod.run, j, out): j for j in todo}
        for fut in concurrent.futures.as_completed(futures):
            j = futures[fut]
            done += 1
            try:
                fut.result()
                print(f"[{done}/{total}] {', '.join(j.outs)}", flush=True)
            except Exception as e:  # report all failures, not only the first
                failed.append(j)
                print(f"[{done}/{total}] FAILED {', '.join(j.outs)}: {e}", flush=True)
                if os.environ.get("ASSETGEN_TRACE"):
                    traceback.print_exc()
    secs = time.monotonic() - start
    print(f"assetgen: built {total - len(failed)} jobs in {secs:.1f} s", flush=True)
    if failed:
        print(f"assetgen: {len(failed)} jobs failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
