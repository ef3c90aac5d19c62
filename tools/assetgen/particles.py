"""Particle definitions: a recipe's "effect" dict to an XML property list in
the layout particle editors write (maxParticles, particleLifespan, angle,
speed, gravityx/y, start/finish sizes and colours, blend factors,
textureFileName ...). Keys missing from the recipe get the defaults below."""
import os
from xml.sax.saxutils import escape

CODE = ["particles.py"]

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771

DEFAULTS = {
    "configName": "", "emitterType": 0, "maxParticles": 60, "duration": 0.6,
    "emissionRate": 0, "particleLifespan": 0.8, "particleLifespanVariance": 0.3,
    "angle": 90, "angleVariance": 180, "speed": 200, "speedVariance": 60,
    "gravityx": 0, "gravityy": 0, "radialAcceleration": 0, "radialAccelVariance": 0,
    "tangentialAcceleration": 0, "tangentialAccelVariance": 0,
    "sourcePositionx": 0, "sourcePositiony": 0,
    "sourcePositionVariancex": 0, "sourcePositionVariancey": 0,
    "maxRadius": 0, "maxRadiusVariance": 0, "minRadius": 0, "minRadiusVariance": 0,
    "rotatePerSecond": 0, "rotatePerSecondVariance": 0,
    "startParticleSize": 40, "startParticleSizeVariance": 16,
    "finishParticleSize": 8, "finishParticleSizeVariance": 4,
    "rotationStart": 0, "rotationStartVariance": 180, "rotationEnd": 0, "rotationEndVariance": 180,
    "startColorRed": 1, "startColorGreen": 0.85, "startColorBlue": 0.3, "startColorAlpha": 1,
    "startColorVarianceRed": 0, "startColorVarianceGreen": 0.1, "startColorVarianceBlue": 0.2,
    "startColorVarianceAlpha": 0,
    "finishColorRed": 1, "finishColorGreen": 0.4, "finishColorBlue": 0.7, "finishColorAlpha": 0,
    "finishColorVarianceRed": 0, "finishColorVarianceGreen": 0, "finishColorVarianceBlue": 0,
    "finishColorVarianceAlpha": 0,
    "blendFuncSource": GL_SRC_ALPHA, "blendFuncDestination": GL_ONE,
    "textureFileName": "particle_star.png",
}
INTEGER_KEYS = {"emitterType", "maxParticles", "blendFuncSource", "blendFuncDestination"}


def inputs(job):
    return []


def plist(effect):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for key in sorted(effect):
        v = effect[key]
        lines.append(f"\t<key>{escape(key)}</key>")
        if isinstance(v, str):
            lines.append(f"\t<string>{escape(v)}</string>")
        elif key in INTEGER_KEYS:
            lines.append(f"\t<integer>{int(v)}</integer>")
        else:
            lines.append(f"\t<real>{float(v):g}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def build(job, tmp):
    effect = dict(DEFAULTS)
    effect.update(job.params.get("effect", {}))
    unknown = set(job.params.get("effect", {})) - set(DEFAULTS)
    if unknown:
        raise ValueError(f"unknown particle keys {sorted(unknown)}")
    effect["configName"] = os.path.splitext(job.outs[0])[0]
    path = os.path.join(tmp, "out.plist")
    with open(path, "w", encoding="utf-8") as f:
        f.write(plist(effect))
    return {job.outs[0]: path}
