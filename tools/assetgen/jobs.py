"""One unit of work of the asset build, its stamp and its dispatch by kind."""
import dataclasses
import hashlib
import importlib
import json
import os
import shutil
import tempfile

# Bump to rebuild everything after a change that the stamps cannot see.
GENERATOR_VERSION = "1"
STAMP_DIR = ".assetgen"
HERE = os.path.dirname(os.path.abspath(__file__))

# kind -> module that builds it
KINDS = {
    "svg": "render", "jpg": "render", "copy": "copyfile",
    "voice": "sound", "sfx": "sound", "music": "music",
    "particle": "particles", "skeleton": "skeleton",
}
COST = {"music": 100, "skeleton": 50, "voice": 10, "sfx": 5}


@dataclasses.dataclass
class Job:
    outs: list
    kind: str
    src: str
    size: list
    params: dict
    srcdir: str
    origin: str

    def src_path(self, name=None):
        return os.path.join(self.srcdir, name if name is not None else self.src)


def module(job):
    return importlib.import_module(KINDS[job.kind])


def cost(job):
    return COST.get(job.kind, 1)


def _stamp_path(out, name):
    return os.path.join(out, STAMP_DIR, name.replace("/", "_") + ".stamp")


def digest(job):
    mod = module(job)
    h = hashlib.sha256()
    h.update(GENERATOR_VERSION.encode())
    h.update(json.dumps([job.outs, job.kind, job.src, job.size, job.params],
                        sort_keys=True).encode())
    for code in sorted(set(["jobs.py"] + list(getattr(mod, "CODE", [])))):
        with open(os.path.join(HERE, code), "rb") as f:
            h.update(f.read())
    for path in sorted(set(mod.inputs(job))):
        h.update(path.encode())
        with open(path, "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def up_to_date(job, out):
    want = digest(job)
    for name in job.outs:
        if not os.path.exists(os.path.join(out, name)):
            return False
        try:
            with open(_stamp_path(out, name)) as f:
                if f.read().strip() != want:
                    return False
        except OSError:
            return False
    return True


def run(job, out):
    want = digest(job)
    mod = module(job)
    tmp = tempfile.mkdtemp(prefix="assetgen-")
    try:
        # Outputs are written beside their final names and moved in, so that an
        # interrupted build never leaves a half-written file with a valid stamp.
        results = mod.build(job, tmp)
        for name in job.outs:
            made = results[name]
            shutil.move(made, os.path.join(out, name))
            with open(_stamp_path(out, name), "w") as f:
                f.write(want + "\n")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
