"""The bride's eye transform, shared by every picture of her eyes.

Her eyes are drawn once at their natural size (left eye about (404,447),
makeup points; the right eye its mirror about x 456) and then grown about
each eye's centre by EYE_SCALE, taller than wide, so they come out big and
round like the title bride's. The face's eye openings, the eye whites, the
irises, the shadows, the liners and lashes all go through this one macro, so
every mix lines up; change the scale here and all of them follow.

  <!--@eyes left=ID-->              the left-eye group and its mirror
  <!--@eyes left=ID right=ID2-->    each eye its own group, not mirrored
                                    (an iris keeps its highlight on one side)
"""

EYE_L = (404, 447)
EYE_R = (912 - EYE_L[0], EYE_L[1])
EYE_SCALE = (1.15, 1.38)
# The brows sit higher, above the taller lids.
BROW_LIFT = 14


def _n(x):
    return f"{x:.3f}".rstrip("0").rstrip(".")


def eye_transform(side, mirrored=False):
    """The SVG transform that grows one eye's drawing about its centre; the
    mirrored right eye takes the left eye's drawing."""
    sx, sy = EYE_SCALE
    cx, cy = EYE_L if side == "left" else EYE_R
    ox = EYE_L[0] if (side == "left" or mirrored) else EYE_R[0]
    sx = -sx if mirrored else sx
    return f"translate({_n(cx)},{_n(cy)}) scale({_n(sx)},{_n(sy)}) translate({_n(-ox)},{_n(-cy)})"


def eyes(left, right=None, **_):
    return (f'<use href="#{left}" transform="{eye_transform("left")}"/>'
            f'<use href="#{right or left}" transform="{eye_transform("right", mirrored=right is None)}"/>')


def brows(**_):
    return f"translate(0,{-BROW_LIFT})"


MACROS = {"eyes": eyes, "brow_lift": brows}
