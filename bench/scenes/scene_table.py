#!/usr/bin/env python3
"""Turns the frame records and callgrind dumps of scripts/bench_scenes.sh into
one table: per scene its first and a settled frame, in instructions (the
engine's own, the total, the fill limit of the same run, their ratio), draw
calls, quads and heap allocations; then the longest frames of the runs, the frames that take
a run's touches, and per scene the texture memory and the heap peak."""
import glob
import os
import re
import sys

# Objects whose instructions are the GL driver's (Mesa, llvmpipe and what
# they load), not the engine's.
DRIVER = re.compile(r"(libGLES|libEGL|libGLdispatch|libgallium|_dri\.so|libglapi|libLLVM|libgbm|libdrm|libexpat|libxcb|libX11|mesa)")


def read_frames(path):
    rows = []
    with open(path) as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            values = line.rstrip("\n").split("\t")
            row = dict(zip(header, values))
            for key in ("frame", "allocations", "drawCalls", "quads", "triangles", "inputFollows"):
                row[key] = int(row[key])
            for key in ("touched", "textureKB", "heapKB"):
                row[key] = int(row[key]) if key in row else None
            row["ms"] = float(row["ms"])
            rows.append(row)
    return rows


def visits(rows):
    """Runs of consecutive frames of one scene: (name, [rows])."""
    out = []
    for row in rows:
        if not out or out[-1][0] != row["scene"]:
            out.append((row["scene"], []))
        out[-1][1].append(row)
    return out


def settled_frame(frames):
    """The frame right before the first touch of the visit, else its last."""
    for row in frames:
        if row["inputFollows"]:
            return row
    return frames[-1]


def parse_dump(path):
    """(label, total, driver) of one callgrind dump. The driver's share is the
    inclusive cost of every call from outside the driver into it."""
    names = {"ob": {}, "cob": {}}
    label, total, driver, summary = None, 0, 0, None
    ob = cob = None
    in_call = False

    def name_of(kind, text):
        text = text.strip()
        m = re.match(r"\((\d+)\)\s*(.*)", text)
        if not m:
            return text
        key, value = m.group(1), m.group(2)
        table = names["ob"]  # ob and cob share one compression table
        if value:
            table[key] = value
        return table.get(key, key)

    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("desc: Trigger: Client Request:"):
                label = line.split(":", 2)[2].replace("Client Request:", "").strip()
            elif line.startswith("summary:") or line.startswith("totals:"):
                summary = int(line.split()[1])
            elif line.startswith("ob="):
                ob = name_of("ob", line[3:])
            elif line.startswith("cob="):
                cob = name_of("cob", line[4:])
            elif line.startswith("fn="):
                cob = None
            elif line.startswith("calls="):
                in_call = True
            elif line[:1] in "0123456789+-*":
                parts = line.split()
                cost = int(parts[1]) if len(parts) > 1 else 0
                if in_call:
                    callee = cob if cob is not None else ob
                    if not DRIVER.search(ob or "") and DRIVER.search(callee or ""):
                        driver += cost
                    in_call = False
                    cob = None
                else:
                    total += cost
    if summary is not None:
        total = summary
    return label, total, driver


def labels_of(run):
    path = os.path.join(run, "gestures")
    return open(path).read().splitlines() if os.path.exists(path) else []


AFTER = 3  # frames after a gesture that still show its work (sounds, particles, a fade)


def gestures(rows, labels):
    """The run's last len(labels) gestures, each a run of consecutive frames
    that handled input: (label, touch frames, the AFTER frames after, the
    frame before the next gesture or the run's end: what stays up)."""
    runs = []
    for i, row in enumerate(rows):
        if row["touched"]:
            if runs and runs[-1][-1] == i - 1:
                runs[-1].append(i)
            else:
                runs.append([i])
    runs = runs[len(runs) - len(labels):] if labels else []
    out = []
    for k, (label, idx) in enumerate(zip(labels, runs)):
        end = runs[k + 1][0] if k + 1 < len(runs) else len(rows)
        after = rows[idx[-1] + 1:min(idx[-1] + 1 + AFTER, end)]
        out.append((label, [rows[i] for i in idx], after, rows[end - 1]))
    return out


def frames_to_measure(run):
    """The frames the callgrind pass counts: each wanted scene's first and
    settled frame, and the run's longest frames."""
    rows = read_frames(os.path.join(run, "frames.tsv"))
    wanted = open(os.path.join(run, "scenes")).read().split()
    picked, seen = set(), set()
    for name, frames in visits(rows):
        if name in wanted and name not in seen:
            seen.add(name)
            # The second frame too: where a still backdrop's picture is taken.
            picked.update(r["frame"] for r in (frames[:2] + [settled_frame(frames)]))
    # Scene changes (transitions included) are where scenes are built: count
    # each one's first frame, and the three longest by wall time, which is
    # noisy on a busy machine.
    picked.update(frames[0]["frame"] for _, frames in visits(rows))
    picked.update(r["frame"] for r in sorted(rows, key=lambda r: r["ms"])[-3:])
    for _, touch, after, standing in gestures(rows, labels_of(run)):
        picked.update(r["frame"] for r in touch + after + [standing])
    return ",".join(["fill"] + [str(f) for f in sorted(picked)])


def mi(n):
    return f"{n / 1e6:.2f} M"


def mib(kb):
    return "-" if kb is None else f"{kb / 1024:.1f} MiB"


def mb(kb):
    return "-" if kb is None else f"{kb * 1024 / 1e6:.1f} MB"


def shipped_size(assets):
    """Files and bytes of the asset folder the runs read."""
    files = [os.path.join(assets, n) for n in os.listdir(assets)] if assets and os.path.isdir(assets) else []
    files = [f for f in files if os.path.isfile(f)]
    return len(files), sum(os.path.getsize(f) for f in files)


def main(out_dir, assets=None):
    runs = sorted(d for d in glob.glob(os.path.join(out_dir, "run_*")) if os.path.isdir(d))
    lines = ["| run | scene | frame | # | engine | total | fill limit | total/fill | draw calls | quads | allocations "
             "| textures |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|"]
    longest = []
    touch_lines = []
    over = []  # frames after the first loading screen over 2x the fill limit (fades: 2.5x)
    settled_cost = {}  # scene -> total of its settled frame, from whichever run counted it
    judged_as = {}  # (run, frame) of a fade -> the scene it fades into
    later_frames = []  # (run, row, cost) of every counted frame after the first loading screen
    for run in runs:
        rows = read_frames(os.path.join(run, "frames.tsv"))
        costs = {}
        # The main thread's dumps only (valgrind numbers it 1).
        for dump in glob.glob(os.path.join(run, "callgrind.out*-01")):
            label, total, driver = parse_dump(dump)
            if label:
                costs[label] = (total, driver)
        fill = costs.get("fill", (0, 0))[0]
        wanted = open(os.path.join(run, "scenes")).read().split()
        seen = set()
        for name, frames in visits(rows):
            if name not in wanted or name in seen:
                continue
            seen.add(name)
            kinds = [("first", frames[0])] + ([("second", frames[1])] if len(frames) > 1 else [])
            for kind, row in kinds + [("settled", settled_frame(frames))]:
                total, driver = costs.get(f"frame {row['frame']}", (0, 0))
                if kind == "settled" and total:
                    settled_cost[name] = total
                ratio = f"{total / fill:.2f}" if fill and total else "-"
                lines.append(f"| {os.path.basename(run)[4:]} | {name} | {kind} | {row['frame']} | "
                             f"{mi(total - driver) if total else '-'} | {mi(total) if total else '-'} | "
                             f"{mi(fill) if fill else '-'} | {ratio} | {row['drawCalls']} | {row['quads']} | "
                             f"{row['allocations']} | {mib(row['textureKB'])} |")
        # A fade is judged against the scene it fades into.
        scene_visits = visits(rows)
        for i, (name, frames) in enumerate(scene_visits):
            if name == "TransitionCrossFade" and i + 1 < len(scene_visits):
                for r in frames:
                    judged_as[(run, r["frame"])] = scene_visits[i + 1][0]
        first_loading_end = scene_visits[0][1][-1]["frame"] if rows else 0
        counted = [r for r in rows if f"frame {r['frame']}" in costs]
        by_cost = lambda r: costs[f"frame {r['frame']}"][0]
        worst = max(counted, key=by_cost) if counted else max(rows, key=lambda r: r["ms"])
        later = [r for r in counted if r["frame"] > first_loading_end]
        worst_later = max(later, key=by_cost) if later else worst
        for kind, row in (("whole run", worst), ("after the first loading screen", worst_later)):
            longest.append((run, kind, row, costs.get(f"frame {row['frame']}", (0, 0))))
        later_frames.extend((run, r, costs[f"frame {r['frame']}"]) for r in later)
        for r in later:
            limit = 2.5 if r["scene"] == "TransitionCrossFade" else 2.0
            cost = by_cost(r)
            if fill and cost > limit * fill:
                over.append(f"{os.path.basename(run)[4:]} #{r['frame']} {r['scene']} {cost / fill:.2f}x")

        def worst(frames):
            counted_here = [r for r in frames if f"frame {r['frame']}" in costs]
            if not counted_here or not fill:
                return "-", None
            r = max(counted_here, key=by_cost)
            return f"{by_cost(r) / fill:.2f} (#{r['frame']})", r
        for label, touch, after, standing in gestures(rows, labels_of(run)):
            t, _ = worst(touch)
            a, _ = worst(after)
            st, srow = worst([standing])
            touch_lines.append(f"| {os.path.basename(run)[4:]} | {label} | {touch[0]['scene']} | {len(touch)} | {t} | "
                               f"{a} | {st} | {srow['drawCalls'] if srow else '-'} |")
    # The frame that costs the most against a settled frame of its scene, of all runs.
    def times_settled(item):
        run, row, (total, _) = item
        settled = settled_cost.get(judged_as.get((run, row["frame"]), row["scene"]))
        return total / settled if settled else 0
    if later_frames:
        run, row, cost = max(later_frames, key=times_settled)
        longest.append((run, "most times settled, after the first loading screen", row, cost))
    rows_out = []
    for run, kind, row, (total, driver) in longest:
        # The hitch measure: the frame against a settled frame of its own scene (of the scene a fade leads to).
        settled = settled_cost.get(judged_as.get((run, row["frame"]), row["scene"]))
        ratio = f"{total / settled:.2f}" if total and settled else "-"
        rows_out.append(f"| {os.path.basename(run)[4:]} | {kind} | {row['frame']} | {row['scene']} | "
                        f"{row['ms']:.1f} ms | {mi(total) if total else '-'} | "
                        f"{mi(total - driver) if total else '-'} | {ratio} |")
    lines += ["", "Longest frames of the counted ones (every scene change and the three longest by wall time):", "",
              "| run | where | # | scene | wall | total | engine | x settled |",
              "|---|---|---|---|---|---|---|---|"] + rows_out
    if touch_lines:
        lines += ["", "Frames that take touches (each counted with the touch handling before it), as times the fill "
                  f"limit: the worst frame of the gesture, of the {AFTER} frames after it, and the frame before the "
                  "next gesture (what stays up):", "",
                  "| run | gesture | scene | frames | touch | after | standing | draw calls |",
                  "|---|---|---|---|---|---|---|---|"] + touch_lines
    lines += ["", "Counted frames after the first loading screen over 2x the fill limit (cross-fades: 2.5x): "
              + (", ".join(over) if over else "none") + "."]
    peaks, heap = {}, {}
    for run in runs:
        for r in read_frames(os.path.join(run, "frames.tsv")):
            if r["textureKB"] is not None:
                peaks[r["scene"]] = max(peaks.get(r["scene"], 0), r["textureKB"])
            if r["heapKB"] is not None:
                heap[r["scene"]] = max(heap.get(r["scene"], 0), r["heapKB"])
    if peaks:
        lines += ["", "Per scene, the most in any frame of it: images in texture memory, and the heap in use at a "
                  "frame's end (malloc, every thread, the driver's texture storage included):", "",
                  "| scene | textures | heap peak |", "|---|---|---|"] + [
                      f"| {n} | {mib(kb)} | {mb(heap.get(n))} |" for n, kb in sorted(peaks.items())]
    count, size = shipped_size(assets)
    if count:
        lines += ["", f"Asset folder played: {count} files, {size / 1e6:.1f} MB."]
    print("\n".join(lines))


if __name__ == "__main__":
    if sys.argv[1] == "--pick":
        print(frames_to_measure(sys.argv[2]))
    else:
        main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
