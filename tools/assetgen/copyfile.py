"""Copies a file: from an installed Debian package (an absolute path) or from assets/."""
import os
import shutil

CODE = ["copyfile.py"]


def _source(job):
    src = job.src
    if not os.path.isabs(src):
        src = job.src_path()
    if not os.path.exists(src):
        pkg = job.params.get("package", "?")
        raise FileNotFoundError(f"{src} missing; install the Debian package {pkg}")
    return src


def inputs(job):
    return [_source(job)]


def build(job, tmp):
    dst = os.path.join(tmp, "copy")
    shutil.copyfile(_source(job), dst)
    return {job.outs[0]: dst}
