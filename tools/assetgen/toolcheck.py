"""Fails early, with the Debian package to install, when a tool is missing."""
import shutil
import sys

NEEDS = {
    "svg": [("rsvg-convert", "librsvg2-bin"), ("fc-list", "fontconfig")],
    "jpg": [("rsvg-convert", "librsvg2-bin"), ("convert", "imagemagick")],
    "voice": [("flite", "flite"), ("sox", "sox"), ("lame", "lame")],
    "sfx": [("sox", "sox"), ("lame", "lame")],
    "music": [("sox", "sox"), ("lame", "lame")],
    "skeleton": [("rsvg-convert", "librsvg2-bin")],
}


def require(kinds):
    missing = set()
    for k in kinds:
        for tool, pkg in NEEDS.get(k, []):
            if shutil.which(tool) is None:
                missing.add((tool, pkg))
    if missing:
        for tool, pkg in sorted(missing):
            print(f"assetgen: '{tool}' not found; install the Debian package {pkg}",
                  file=sys.stderr)
        sys.exit(2)
