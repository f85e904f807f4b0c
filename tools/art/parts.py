"""The twelve-part character rig: standard frames and the drawers of every part.

Every look draws each part inside the same frame (a box in rig units: world units
relative to the rig root, which stands between the feet on the ground, y up, the
character facing +x). Because the frames never change, any part picture can replace
the same part of another look (sheep curse, cheats, enemy and boss looks copied onto
one template) and still sit in the right place.
"""
import math

from svg import INK, LW, Canvas, Shade, Grad, Radial, dark, light, rot_pts, star_pts, smooth_closed, tube

PARTS = ["Head", "HurtFace", "Helm", "Shoulder", "Body", "MainHand", "MainItem", "OffHand", "OffItem",
         "Legs", "MainFoot", "OffFoot"]
FILES = {"Head": "head", "HurtFace": "hurt_face", "Helm": "helm", "Shoulder": "shoulder", "Body": "body",
         "MainHand": "main_hand", "MainItem": "main_item", "OffHand": "off_hand", "OffItem": "off_item",
         "Legs": "legs", "MainFoot": "main_foot", "OffFoot": "off_foot"}

GRIP_MAIN = (0.26, 0.5)     # where the main hand closes on its weapon
GRIP_OFF = (-0.26, 0.52)    # where the off hand closes on its item

# part -> (box x0, y0, x1, y1), joint (the point the part turns about), draw order, parent
FRAMES = {
    "Head": ((-0.42, 0.78, 0.42, 1.62), (0.02, 0.9), 7, "Body"),
    "HurtFace": ((-0.42, 0.78, 0.42, 1.62), (0.02, 0.9), 8, "Head"),
    "Helm": ((-0.5, 0.8, 0.5, 1.95), (0.02, 0.9), 9, "Head"),
    "Shoulder": ((-0.42, 0.55, 0.42, 1.0), (0.0, 0.8), 6, "Body"),
    "Body": ((-0.6, 0.15, 0.6, 1.05), (0.0, 0.4), 5, None),
    "MainHand": ((0.0, 0.36, 0.42, 0.92), (0.14, 0.8), 11, "Body"),
    "MainItem": ((GRIP_MAIN[0] - 0.65, GRIP_MAIN[1] - 0.75, GRIP_MAIN[0] + 0.65, GRIP_MAIN[1] + 0.75), GRIP_MAIN, 10, "MainHand"),
    "OffHand": ((-0.42, 0.36, 0.0, 0.92), (-0.12, 0.8), 0, "Body"),
    "OffItem": ((GRIP_OFF[0] - 0.45, GRIP_OFF[1] - 0.45, GRIP_OFF[0] + 0.45, GRIP_OFF[1] + 0.45), GRIP_OFF, 1, "OffHand"),
    "Legs": ((-0.35, 0.12, 0.35, 0.5), (0.0, 0.4), 3, None),
    "MainFoot": ((-0.08, -0.04, 0.32, 0.34), (0.1, 0.3), 4, None),
    "OffFoot": ((-0.28, -0.04, 0.12, 0.34), (-0.08, 0.3), 2, None),
}

PPU = 160   # suggested raster pixels per world unit for rig parts

HC = (0.03, 1.16)   # head centre
HR = 0.30           # head radius
EYES = [(0.11, 1.15), (0.24, 1.15)]
MOUTH = (0.2, 1.0)
SH_MAIN, SH_OFF = (0.14, 0.8), (-0.12, 0.8)
HIP_MAIN, HIP_OFF = (0.1, 0.3), (-0.08, 0.3)

STEEL = "#c9d3de"
GOLD = "#f4c13d"
WOOD = "#9a6234"
LEATHER = "#8a5330"
BONE = "#efe6cf"
WHITE = "#ffffff"


def canvas(part):
    box = FRAMES[part][0]
    return Canvas(*box, ppu=PPU)


def G(look, key, default=None):
    v = look.get(key, default)
    return v


# ================================================================== faces and heads

def _eyes(c, look, pts=None, scale=1.0):
    style = look.get("eyes", "normal")
    pts = pts or look.get("eye_pts") or EYES
    ec = look.get("eye_color", "#1b1220")
    if style == "none":
        return
    for i, (x, y) in enumerate(pts):
        s = scale * (0.92 if i == 1 and len(pts) > 1 else 1.0)
        if style == "glow":
            c.ellipse(x, y, 0.045 * s, 0.045 * s, look.get("glow", "#ff3b2f"), stroke=INK, sw=2.2)
            c.ellipse(x + 0.008, y + 0.008, 0.018 * s, 0.018 * s, "#fff6c0", stroke=None)
        elif style == "closed":
            c.path("M %f %f Q %f %f %f %f" % (x - 0.04 * s, y, x, y - 0.035 * s, x + 0.04 * s, y), None, INK, 3.2, cap="round")
        elif style == "socket":
            c.ellipse(x, y, 0.055 * s, 0.06 * s, "#2a1b2e", stroke=INK, sw=2.2)
            c.circle(x + 0.006, y - 0.005, 0.02 * s, look.get("glow", "#ff4a3a"), stroke=None)
        elif style == "big":
            c.ellipse(x, y, 0.045 * s, 0.06 * s, WHITE, stroke=INK, sw=2.4)
            c.ellipse(x + 0.012, y - 0.005, 0.028 * s, 0.04 * s, ec, stroke=None)
            c.circle(x + 0.02, y + 0.015, 0.01 * s, WHITE, stroke=None)
        elif style == "narrow":
            c.ellipse(x, y, 0.035 * s, 0.022 * s, ec, stroke=None)
        else:
            c.ellipse(x, y, 0.032 * s, 0.047 * s, ec, stroke=None)
            c.circle(x + 0.01, y + 0.018, 0.012 * s, WHITE, stroke=None)
    brows = look.get("brows")
    if brows:
        bc = look.get("brow_color", look.get("hair_color", INK))
        for i, (x, y) in enumerate(pts):
            if brows == "angry":
                if i == 0:
                    c.line([(x - 0.045, y + 0.078), (x + 0.04, y + 0.05)], bc, 5)
                else:
                    c.line([(x - 0.035, y + 0.05), (x + 0.045, y + 0.078)], bc, 5)
            elif brows == "bushy":
                c.line([(x - 0.05, y + 0.07), (x + 0.05, y + 0.075)], bc, 8)
            else:
                c.line([(x - 0.035, y + 0.07), (x + 0.035, y + 0.075)], bc, 4)


def _mouth(c, look, pos=None):
    m = look.get("mouth", "smile")
    x, y = pos or look.get("mouth_pt") or MOUTH
    if m == "none":
        return
    if m == "smile":
        c.path("M %f %f Q %f %f %f %f" % (x - 0.05, y + 0.02, x, y - 0.03, x + 0.05, y + 0.025), None, INK, 3.4, cap="round")
    elif m == "grin":
        c.path("M %f %f Q %f %f %f %f Z" % (x - 0.07, y + 0.02, x, y - 0.07, x + 0.07, y + 0.03), WHITE, INK, 2.8)
        c.line([(x - 0.06, y + 0.015), (x + 0.065, y + 0.022)], INK, 1.8)
    elif m == "frown":
        c.path("M %f %f Q %f %f %f %f" % (x - 0.045, y - 0.01, x, y + 0.03, x + 0.045, y - 0.01), None, INK, 3.4, cap="round")
    elif m == "flat":
        c.line([(x - 0.04, y), (x + 0.045, y + 0.005)], INK, 3.4)
    elif m == "fangs":
        c.path("M %f %f Q %f %f %f %f" % (x - 0.06, y + 0.02, x, y - 0.02, x + 0.06, y + 0.025), None, INK, 3.4, cap="round")
        for dx in (-0.03, 0.03):
            c.poly([(x + dx - 0.015, y + 0.005), (x + dx + 0.015, y + 0.005), (x + dx, y - 0.04)], WHITE, INK, 1.8)
    elif m == "tusks":
        c.path("M %f %f Q %f %f %f %f" % (x - 0.07, y - 0.0, x, y - 0.03, x + 0.07, y + 0.0), None, INK, 3.6, cap="round")
        for dx in (-0.055, 0.055):
            c.poly([(x + dx - 0.02, y - 0.01), (x + dx + 0.02, y - 0.01), (x + dx + 0.005, y + 0.07)], "#fff4d6", INK, 2.2)
    elif m == "teeth":
        c.rect(x - 0.07, y - 0.03, x + 0.07, y + 0.03, "#fff4d6", INK, 2.4, r=0.01)
        for k in range(1, 4):
            xx = x - 0.07 + k * 0.035
            c.line([(xx, y - 0.03), (xx, y + 0.03)], INK, 1.6)
    elif m == "open":
        c.ellipse(x, y, 0.04, 0.05, "#5a1822", INK, 2.6)
    elif m == "stitch":
        c.line([(x - 0.06, y), (x + 0.06, y + 0.01)], INK, 3)
        for k in range(5):
            xx = x - 0.05 + k * 0.025
            c.line([(xx, y - 0.02), (xx, y + 0.03)], INK, 1.8)


def _blush(c, look):
    if look.get("blush", True) and look.get("head", "human") in ("human", "elf", "dwarf"):
        c.ellipse(0.26, 1.06, 0.035, 0.02, "#ff8f8f", stroke=None, opacity=0.55)


def _ear(c, skin, kind="round"):
    if kind == "round":
        c.ellipse(-0.1, 1.13, 0.05, 0.065, Shade(skin), INK, LW)
        c.path("M -0.11 1.1 Q -0.085 1.14 -0.11 1.17", None, dark(skin, 0.35), 2.4, cap="round")
    elif kind == "elf":
        c.path("M -0.07 1.09 L -0.3 1.33 L -0.06 1.2 Z", Shade(skin), INK, LW)
    elif kind == "goblin":
        c.path("M -0.06 1.08 Q -0.3 1.05 -0.41 1.3 Q -0.22 1.22 -0.05 1.22 Z", Shade(skin), INK, LW)
        c.path("M -0.1 1.14 Q -0.25 1.15 -0.33 1.25", None, dark(skin, 0.3), 2.4, cap="round")
    elif kind == "small_point":
        c.path("M -0.07 1.1 L -0.2 1.26 L -0.05 1.21 Z", Shade(skin), INK, LW)


def _hair_cap(c, look):
    hair = look.get("hair_color")
    style = look.get("hair", None)
    if not hair or not style or style == "bald":
        return
    if style == "tonsure":
        c.path("M -0.26 1.08 Q -0.3 1.28 -0.16 1.36 L -0.1 1.25 Q -0.18 1.2 -0.16 1.06 Z", Shade(hair), INK, LW)
        return
    # cap over the back and top of the skull with a fringe over the brow
    c.path("M -0.25 1.0 Q -0.33 1.36 -0.05 1.46 Q 0.22 1.52 0.33 1.28 Q 0.24 1.33 0.2 1.25 Q 0.16 1.33 0.06 1.3 "
           "Q 0.0 1.25 -0.05 1.26 Q -0.09 1.18 -0.14 1.02 Z", Shade(hair, split=0.55), INK, LW)
    c.path("M -0.16 1.38 Q 0.0 1.45 0.15 1.42", None, light(hair, 0.35), 3, cap="round")


def _beard(c, look):
    b = look.get("beard")
    if not b:
        return
    col = look.get("beard_color", look.get("hair_color", "#8a5a3a"))
    if b == "long":
        c.path("M -0.02 1.08 Q 0.0 0.8 0.14 0.64 Q 0.2 0.78 0.26 0.7 Q 0.34 0.86 0.33 1.06 Q 0.26 0.98 0.2 1.02 "
               "Q 0.1 0.98 0.04 1.06 Z", Shade(col), INK, LW)
        c.path("M 0.12 0.96 Q 0.14 0.84 0.18 0.76", None, dark(col, 0.3), 2.4, cap="round")
        c.path("M 0.1 1.03 Q 0.2 1.08 0.3 1.04", None, INK, 3, cap="round")
    elif b == "short":
        c.path("M -0.02 1.1 Q 0.02 0.86 0.2 0.86 Q 0.34 0.9 0.33 1.06 Q 0.26 1.0 0.2 1.02 Q 0.1 0.98 0.04 1.08 Z",
               Shade(col), INK, LW)
    elif b == "braided":
        c.path("M -0.02 1.08 Q 0.02 0.86 0.18 0.8 Q 0.32 0.86 0.33 1.06 Q 0.24 1.0 0.18 1.02 Q 0.1 0.98 0.04 1.06 Z",
               Shade(col), INK, LW)
        for y in (0.78, 0.7, 0.62):
            c.ellipse(0.17, y, 0.035, 0.045, Shade(col), INK, 2.4)
        c.circle(0.17, 0.58, 0.02, GOLD, INK, 2)
    elif b == "goatee":
        c.path("M 0.14 1.0 Q 0.18 0.86 0.24 0.88 Q 0.27 0.96 0.26 1.0 Z", Shade(col), INK, 2.6)
    elif b == "moustache":
        c.path("M 0.1 1.04 Q 0.2 1.09 0.3 1.04 Q 0.32 0.98 0.36 1.0 Q 0.3 1.1 0.2 1.06 Q 0.12 1.08 0.08 0.99 Q 0.06 1.02 0.1 1.04 Z",
               Shade(col), INK, 2.6)


def head_human(c, look):
    skin = look["skin"]
    ear = {"human": "round", "elf": "elf", "dwarf": "round", "orc": "small_point", "goblin": "goblin",
           "troll": "small_point", "ogre": "round", "vampire": "elf", "zombie": "round", "demon": "small_point",
           "imp": "goblin", "cyclops": "round"}.get(look.get("head", "human"), "round")
    kind = look.get("head", "human")
    r = HR * look.get("head_scale", 1.0)
    cx, cy = HC
    if kind in ("goblin", "imp"):
        _ear(c, skin, ear)
    if kind in ("orc", "troll", "ogre"):
        # heavy jaw
        c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Z" % (cx - 0.24, cy - 0.05, cx - 0.1, cy - 0.36, cx + 0.2, cy - 0.3,
                                                          cx + 0.36, cy - 0.16, cx + 0.2, cy + 0.1), Shade(skin), INK, LW)
    c.circle(cx, cy, r, Shade(skin, amount=0.14, split=0.68, angle="back"), INK, LW)
    if kind not in ("goblin", "imp"):
        _ear(c, skin, ear)
    if kind == "zombie":
        c.path("M -0.1 1.36 L 0.02 1.3 L 0.0 1.42", None, "#5b2a3a", 2.4)
        for k in range(3):
            c.line([(-0.08 + k * 0.05, 1.37 - k * 0.03), (-0.06 + k * 0.05, 1.31 - k * 0.03)], INK, 1.8)
        c.circle(-0.02, 1.0, 0.035, dark(skin, 0.25), stroke=None)
    _hair_cap(c, look)
    # nose
    nose = look.get("nose", "button")
    if kind == "goblin":
        c.path("M 0.24 1.12 Q 0.44 1.06 0.38 0.98 Q 0.3 0.98 0.24 1.04 Z", Shade(skin), INK, LW)
    elif kind in ("orc", "troll", "ogre"):
        c.ellipse(0.3, 1.09, 0.06, 0.045, Shade(skin), INK, LW)
        c.circle(0.31, 1.08, 0.012, INK, stroke=None)
    elif nose == "big":
        c.ellipse(0.32, 1.08, 0.05, 0.045, Shade(skin), INK, LW)
    elif nose == "button":
        c.path("M 0.3 1.13 Q 0.36 1.09 0.31 1.06", None, dark(skin, 0.35), 3, cap="round")
    elif nose == "skull":
        pass
    _eyes(c, look)
    _blush(c, look)
    mouth_default = {"orc": "tusks", "troll": "tusks", "ogre": "teeth", "vampire": "fangs", "goblin": "grin",
                     "imp": "grin", "demon": "fangs", "zombie": "stitch"}.get(kind, "smile")
    _mouth(c, dict(look, mouth=look.get("mouth", mouth_default)))
    _beard(c, look)
    if look.get("scar"):
        c.line([(0.2, 1.26), (0.28, 1.08)], "#b3474a", 3)
    if look.get("warpaint"):
        wp = look["warpaint"]
        c.line([(0.06, 1.06), (0.14, 1.1)], wp, 4)
        c.line([(0.2, 1.06), (0.3, 1.1)], wp, 4)
    if kind in ("demon",):
        _horns(c, look.get("horn_color", "#3a2a30"), big=look.get("big_horns", False))
    if kind == "imp":
        _horns(c, look.get("horn_color", "#f3e3c0"), big=False, small=True)


def _horns(c, col, big=False, small=False):
    s = 1.5 if big else (0.7 if small else 1.0)
    for base, tip, ctrl in (((-0.12, 1.36), (-0.3, 1.36 + 0.26 * s), (-0.3, 1.42)),
                            ((0.12, 1.4), (0.16, 1.4 + 0.3 * s), (0.26, 1.5))):
        bx, by = base
        c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Z" % (bx - 0.05, by - 0.02, ctrl[0] - 0.02, ctrl[1], tip[0], tip[1],
                                                          ctrl[0] + 0.06, ctrl[1] - 0.04, bx + 0.06, by + 0.0),
               Shade(col, split=0.5), INK, LW)


def head_skull(c, look):
    bone = look.get("skin", BONE)
    cx, cy = HC
    # cranium and jaw
    c.path("M -0.25 1.1 Q -0.3 1.46 0.04 1.47 Q 0.34 1.46 0.33 1.16 Q 0.33 1.04 0.28 1.0 L 0.28 0.93 Q 0.2 0.88 0.1 0.9 "
           "L 0.08 0.98 Q -0.08 0.96 -0.12 1.0 Q -0.24 1.02 -0.25 1.1 Z", Shade(bone, split=0.6), INK, LW)
    c.ellipse(0.12, 1.16, 0.06, 0.07, "#2a1b2e", INK, 2.4)
    c.ellipse(0.26, 1.16, 0.045, 0.065, "#2a1b2e", INK, 2.4)
    g = look.get("glow", "#7cf0ff")
    c.circle(0.125, 1.155, 0.022, g, stroke=None)
    c.circle(0.26, 1.155, 0.018, g, stroke=None)
    c.poly([(0.2, 1.08), (0.23, 1.03), (0.18, 1.03)], "#2a1b2e", INK, 1.6)
    for k in range(4):
        x = 0.12 + k * 0.045
        c.line([(x, 0.99), (x, 0.925)], INK, 2.0)
    c.line([(0.1, 0.96), (0.28, 0.965)], INK, 2.0)
    c.path("M -0.12 1.36 L -0.04 1.3 L -0.06 1.22", None, dark(bone, 0.35), 2.4)


def head_cyclops(c, look):
    skin = look["skin"]
    head_human(c, dict(look, eyes="none", head="cyclops", mouth=look.get("mouth", "teeth")))
    c.ellipse(0.17, 1.2, 0.09, 0.09, WHITE, INK, LW)
    c.circle(0.2, 1.19, 0.045, look.get("eye_color", "#c03a2b"), INK, 2)
    c.circle(0.205, 1.19, 0.02, INK, stroke=None)
    c.circle(0.22, 1.21, 0.01, WHITE, stroke=None)
    c.line([(0.07, 1.32), (0.27, 1.31)], dark(skin, 0.4), 6)
    c.path("M 0.0 1.42 Q 0.04 1.56 0.1 1.6 Q 0.1 1.5 0.12 1.44 Z", "#efe3c4", INK, 2.6)


def head_minotaur(c, look):
    skin = look["skin"]
    horn = look.get("horn_color", "#f1e6cf")
    # horns behind
    c.path("M -0.12 1.32 Q -0.4 1.36 -0.38 1.6 Q -0.3 1.44 -0.06 1.42 Z", Shade(horn), INK, LW)
    c.path("M 0.14 1.36 Q 0.38 1.42 0.38 1.62 Q 0.28 1.48 0.12 1.46 Z", Shade(horn), INK, LW)
    c.ellipse(0.0, 1.18, 0.27, 0.26, Shade(skin), INK, LW)
    # ear
    c.path("M -0.16 1.28 Q -0.36 1.3 -0.38 1.2 Q -0.26 1.18 -0.14 1.2 Z", Shade(skin), INK, LW)
    # snout
    c.ellipse(0.22, 1.02, 0.16, 0.12, Shade(look.get("snout", "#e4a887")), INK, LW)
    c.ellipse(0.28, 1.04, 0.022, 0.03, INK, stroke=None)
    c.ellipse(0.18, 1.04, 0.02, 0.028, INK, stroke=None)
    c.path("M 0.2 0.94 Q 0.23 0.88 0.27 0.94", None, GOLD, 4.5, cap="round")
    _eyes(c, dict(look, eyes=look.get("eyes", "angry_dot")), pts=[(0.06, 1.22), (0.2, 1.22)])
    c.line([(0.0, 1.3), (0.1, 1.27)], INK, 4)
    c.line([(0.16, 1.27), (0.26, 1.3)], INK, 4)
    c.path("M -0.06 1.38 Q 0.02 1.44 0.1 1.4 Q 0.04 1.46 -0.06 1.38 Z", dark(skin, 0.3), INK, 2)


def head_mummy(c, look):
    band = look.get("skin", "#e9dcc0")
    c.circle(HC[0], HC[1], HR, Shade(band), INK, LW)
    for k in range(6):
        y = 0.94 + k * 0.085
        c.path("M %f %f Q 0.05 %f %f %f" % (-0.26, y + 0.04, y - 0.03, 0.32, y + 0.05), None, dark(band, 0.3), 2.4, cap="round")
    c.rect(0.04, 1.11, 0.32, 1.2, "#2a1b2e", INK, 2.2, r=0.03)
    g = look.get("glow", "#8cff6a")
    c.circle(0.12, 1.155, 0.022, g, stroke=None)
    c.circle(0.25, 1.155, 0.02, g, stroke=None)
    c.path("M -0.2 1.0 Q -0.32 0.92 -0.34 0.82", None, band, 8, cap="round")
    c.path("M -0.2 1.0 Q -0.32 0.92 -0.34 0.82", None, INK, 2)


def head_ghost(c, look):
    col = look.get("skin", "#d8ecff")
    c.path("M -0.26 1.0 Q -0.34 1.46 0.03 1.47 Q 0.36 1.46 0.33 1.12 Q 0.32 0.96 0.2 0.9 Q 0.0 0.86 -0.26 1.0 Z",
           Grad([(0, light(col, 0.3)), (1, col)]), INK, LW, opacity=0.95)
    c.ellipse(0.11, 1.17, 0.05, 0.07, "#1a1a3a", stroke=None)
    c.ellipse(0.245, 1.17, 0.042, 0.065, "#1a1a3a", stroke=None)
    if look.get("glow"):
        c.circle(0.115, 1.17, 0.018, look["glow"], stroke=None)
        c.circle(0.245, 1.17, 0.016, look["glow"], stroke=None)
    c.ellipse(0.19, 0.99, 0.05, 0.075, "#1a1a3a", stroke=None)


def head_pumpkin(c, look):
    col = look.get("skin", "#f08a24")
    for dx, s in ((-0.12, 0.2), (0.16, 0.2), (0.02, 0.24)):
        c.ellipse(HC[0] + dx, HC[1] - 0.02, s, 0.27, Shade(col), INK, LW)
    c.path("M 0.0 1.4 Q 0.02 1.52 -0.04 1.56 L 0.04 1.58 Q 0.1 1.5 0.06 1.4 Z", "#5b7a2a", INK, 2.6)
    for x in (0.09, 0.22):
        c.poly([(x - 0.04, 1.14), (x + 0.04, 1.14), (x, 1.22)], "#ffe36b", INK, 2.2)
    c.path("M 0.02 1.02 L 0.08 0.98 L 0.12 1.02 L 0.17 0.97 L 0.22 1.02 L 0.28 0.98 L 0.3 1.04 Q 0.16 0.92 0.02 1.02 Z",
           "#ffe36b", INK, 2.2)


HEAD_DRAWERS = {"skull": head_skull, "cyclops": head_cyclops, "minotaur": head_minotaur, "mummy": head_mummy,
                "ghost": head_ghost, "pumpkin": head_pumpkin}


def draw_head(look):
    kind = look.get("head", "human")
    if kind == "none":
        return None
    c = canvas("Head")
    HEAD_DRAWERS.get(kind, head_human)(c, look)
    return c


def draw_hurt_face(look):
    """Squeezed eyes, an open mouth and a sweat drop, painted over the eyes of the head."""
    kind = look.get("head", "human")
    if kind == "none":
        return None
    c = canvas("HurtFace")
    skin = look.get("skin", "#f2c29b")
    pts = look.get("eye_pts") or EYES
    mouth = look.get("mouth_pt") or MOUTH
    if kind == "cyclops":
        pts, mouth = [(0.17, 1.2)], MOUTH
    elif kind == "minotaur":
        pts, mouth = [(0.06, 1.22), (0.2, 1.22)], (0.23, 0.96)
    elif kind in ("skull", "mummy", "ghost", "pumpkin"):
        pts = [(0.12, 1.16), (0.255, 1.16)]
    cover = {"skull": "#2a1b2e", "mummy": "#2a1b2e", "ghost": "#1a1a3a", "pumpkin": skin}.get(kind, skin)
    big = 1.6 if kind == "cyclops" else 1.0
    for x, y in pts:
        c.ellipse(x, y, 0.055 * big, 0.062 * big, cover, stroke=None)
        ink = "#ffe36b" if kind in ("skull", "mummy", "ghost") else INK
        c.line([(x - 0.035 * big, y + 0.03 * big), (x + 0.025 * big, y), (x - 0.035 * big, y - 0.03 * big)], ink, 4)
    if kind not in ("skull", "mummy"):
        mx, my = mouth
        c.ellipse(mx, my - 0.005, 0.045, 0.04, "#5a1822", INK, 2.6)
        c.ellipse(mx, my - 0.025, 0.025, 0.014, "#e0606a", stroke=None)
    c.path("M 0.36 1.42 Q 0.33 1.34 0.36 1.32 Q 0.4 1.34 0.36 1.42 Z", "#8fd3ff", INK, 2.2)
    c.path("M -0.2 1.5 L -0.16 1.44 M -0.26 1.42 L -0.2 1.4", None, INK, 3, cap="round")
    return c


# ================================================================== helms, hats and hair

def _plume(c, col, base=(0.0, 1.48)):
    bx, by = base
    c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Z" % (
        bx + 0.04, by, bx + 0.0, by + 0.3, bx - 0.38, by + 0.12, bx - 0.22, by + 0.16, bx - 0.28, by - 0.04,
        bx - 0.12, by + 0.04, bx - 0.04, by - 0.02), Shade(col), INK, LW)
    c.path("M %f %f Q %f %f %f %f" % (bx - 0.02, by + 0.06, bx - 0.12, by + 0.18, bx - 0.3, by + 0.1), None,
           light(col, 0.35), 3, cap="round")


def hat_greathelm(c, p):
    m = p.get("color", STEEL)
    if p.get("plume"):
        _plume(c, p["plume"], (0.0, 1.46))
    c.path("M -0.27 0.94 L -0.3 1.22 Q -0.28 1.5 0.03 1.51 Q 0.34 1.5 0.35 1.22 L 0.34 0.94 Q 0.04 0.88 -0.27 0.94 Z",
           Shade(m, split=0.55), INK, LW)
    c.rect(0.05, 1.12, 0.35, 1.2, "#1b1422", INK, 2.4, r=0.02)
    c.line([(0.2, 1.2), (0.2, 0.92)], dark(m, 0.3), 3)
    for y in (1.04, 0.99):
        for x in (0.24, 0.29):
            c.circle(x, y, 0.01, "#1b1422", stroke=None)
    c.gloss(-0.12, 1.36, 0.06, 0.1, rot=-30)
    if p.get("trim"):
        c.path("M -0.28 0.98 Q 0.04 0.92 0.34 0.98", None, p["trim"], 5)
        c.line([(0.03, 1.5), (0.03, 1.22)], p["trim"], 4)
    if p.get("glow"):
        c.rect(0.07, 1.135, 0.33, 1.185, p["glow"], stroke=None)


def hat_spiked(c, p):
    m = p.get("color", "#3a3346")
    for x, h in ((-0.18, 0.2), (-0.05, 0.3), (0.1, 0.32), (0.24, 0.22)):
        c.poly([(x - 0.06, 1.4), (x + 0.06, 1.42), (x - 0.02, 1.42 + h)], Shade(light(m, 0.15)), INK, LW)
    hat_greathelm(c, dict(p, color=m, plume=None, glow=p.get("glow", "#ff3b2f")))
    c.poly([(0.3, 1.05), (0.46, 1.0), (0.32, 0.96)], Shade(m), INK, 2.6)


def hat_kettle(c, p):
    m = p.get("color", STEEL)
    c.path("M -0.22 1.3 Q -0.22 1.52 0.04 1.52 Q 0.3 1.52 0.3 1.3 Z", Shade(m), INK, LW)
    c.path("M -0.36 1.28 Q 0.04 1.2 0.44 1.28 Q 0.46 1.34 0.4 1.34 Q 0.04 1.28 -0.32 1.35 Q -0.4 1.34 -0.36 1.28 Z",
           Shade(dark(m, 0.05)), INK, LW)
    c.line([(0.04, 1.51), (0.04, 1.33)], dark(m, 0.3), 3)
    c.gloss(-0.06, 1.44, 0.05, 0.04)


def hat_nasal(c, p):
    m = p.get("color", STEEL)
    c.path("M -0.28 1.2 Q -0.28 1.5 0.03 1.51 Q 0.33 1.5 0.34 1.22 Q 0.04 1.14 -0.28 1.2 Z", Shade(m, split=0.55), INK, LW)
    c.rect(0.23, 1.26, 0.29, 1.05, Shade(m), INK, 2.4, r=0.02)
    c.path("M -0.28 1.22 Q 0.04 1.15 0.34 1.24", None, p.get("trim", dark(m, 0.3)), 5)
    for x in (-0.18, -0.06, 0.08, 0.2):
        c.circle(x, 1.22 - 0.0, 0.012, dark(m, 0.4), stroke=None)
    if p.get("wings"):
        for sgn in (1,):
            c.path("M -0.22 1.3 Q -0.5 1.44 -0.46 1.72 Q -0.4 1.6 -0.34 1.62 Q -0.34 1.52 -0.26 1.52 Q -0.3 1.44 -0.2 1.4 Z",
                   Shade(p["wings"]), INK, LW)
        c.path("M 0.2 1.42 Q 0.3 1.62 0.22 1.74 Q 0.32 1.66 0.36 1.56 Q 0.38 1.46 0.3 1.38 Z", Shade(p["wings"]), INK, LW)
    if p.get("horns"):
        hc = p["horns"]
        c.path("M -0.22 1.34 Q -0.46 1.4 -0.44 1.7 Q -0.36 1.5 -0.18 1.44 Z", Shade(hc), INK, LW)
        c.path("M 0.26 1.38 Q 0.48 1.46 0.44 1.74 Q 0.38 1.54 0.2 1.46 Z", Shade(hc), INK, LW)
    if p.get("plume"):
        _plume(c, p["plume"], (0.02, 1.5))
    c.gloss(-0.1, 1.4, 0.07, 0.05, rot=20)


def hat_cone(c, p):
    """Wizard, witch and apprentice hats: a brim and a cone that bends back."""
    col = p.get("color", "#3a5bd8")
    tall = p.get("tall", 0.5)
    bend = p.get("bend", 0.18)
    tip = (-0.02 - bend, 1.36 + tall)
    c.path("M -0.24 1.32 Q -0.1 %f %f %f Q 0.1 %f 0.32 1.3 Z" % (1.36 + tall * 0.55, tip[0], tip[1], 1.36 + tall * 0.45),
           Shade(col, split=0.55), INK, LW)
    if p.get("band"):
        c.path("M -0.23 1.36 Q 0.05 1.42 0.31 1.34 L 0.3 1.29 Q 0.05 1.36 -0.24 1.31 Z", p["band"], INK, 2.6)
        if p.get("buckle"):
            c.rect(0.02, 1.31, 0.1, 1.39, None, p["buckle"], 3.2)
    brim = p.get("brim", 0.44)
    c.ellipse(0.04, 1.3, brim, 0.07, Shade(dark(col, 0.08), angle="down"), INK, LW, rot=-4)
    for kind, x, y, s in p.get("stars", []):
        if kind == "star":
            c.poly(star_pts(x, y, 0.05 * s, 0.022 * s), p.get("star_color", GOLD), INK, 1.8)
        else:
            c.path("M %f %f A %f %f 0 1 0 %f %f A %f %f 0 1 1 %f %f Z" % (
                x, y + 0.05 * s, 0.05 * s, 0.05 * s, x, y - 0.05 * s, 0.035 * s, 0.04 * s, x, y + 0.05 * s),
                p.get("star_color", GOLD), INK, 1.8)
    if p.get("bell"):
        c.circle(tip[0], tip[1], 0.035, GOLD, INK, 2)


def hat_hood(c, p):
    col = p.get("color", "#3f7d3a")
    face_open = p.get("open", True)
    tipx = p.get("tip", -0.34)
    outer = ("M -0.3 0.92 Q -0.38 1.2 -0.3 1.38 Q %f 1.62 %f 1.6 Q -0.1 1.56 0.06 1.52 Q 0.34 1.5 0.38 1.22 "
             "Q 0.38 1.02 0.3 0.92 Q 0.0 0.86 -0.3 0.92 Z" % (tipx + 0.08, tipx))
    if face_open:
        inner = " M 0.02 1.02 Q 0.0 1.36 0.2 1.38 Q 0.34 1.34 0.34 1.14 Q 0.34 1.0 0.26 0.95 Q 0.12 0.92 0.02 1.02 Z"
    else:
        inner = ""
    c.raw('<path d="%s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        c.convert(outer + inner), c.paint(Shade(col, split=0.55)), INK, LW))
    if p.get("shadow_face"):
        c.path(inner.replace(" M", "M", 1), "#140d1c", INK, 2.4)
        g = p.get("glow", "#ff3b2f")
        c.circle(0.12, 1.17, 0.025, g, stroke=None)
        c.circle(0.24, 1.17, 0.022, g, stroke=None)
    if p.get("trim"):
        c.path("M 0.02 1.02 Q 0.0 1.36 0.2 1.38 Q 0.34 1.34 0.34 1.14", None, p["trim"], 4)
    if p.get("mask"):
        c.path("M 0.04 1.1 Q 0.18 1.08 0.35 1.12 Q 0.36 0.98 0.28 0.93 Q 0.12 0.92 0.03 1.0 Z", p["mask"], INK, 2.6)
    if p.get("horns"):
        hc = p["horns"]
        c.path("M -0.16 1.48 Q -0.3 1.66 -0.2 1.82 Q -0.2 1.66 -0.08 1.54 Z", Shade(hc), INK, LW)
        c.path("M 0.16 1.5 Q 0.24 1.7 0.14 1.84 Q 0.3 1.72 0.26 1.5 Z", Shade(hc), INK, LW)
    if p.get("ears"):
        ec = p["ears"]
        c.path("M -0.2 1.42 L -0.26 1.66 L -0.06 1.52 Z", Shade(ec), INK, LW)
        c.path("M 0.12 1.5 L 0.22 1.72 L 0.28 1.44 Z", Shade(ec), INK, LW)


def hat_ninja(c, p):
    col = p.get("color", "#23202e")
    outer = "M -0.28 0.92 Q -0.36 1.2 -0.28 1.38 Q -0.1 1.54 0.06 1.52 Q 0.34 1.5 0.36 1.22 Q 0.37 1.0 0.3 0.92 Q 0.0 0.86 -0.28 0.92 Z"
    inner = " M 0.04 1.2 Q 0.18 1.24 0.37 1.2 L 0.37 1.1 Q 0.18 1.08 0.04 1.1 Z"
    c.raw('<path d="%s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        c.convert(outer + inner), c.paint(Shade(col, split=0.55)), INK, LW))
    band = p.get("band", "#d8312f")
    c.path("M -0.3 1.3 Q 0.04 1.38 0.36 1.3 L 0.36 1.24 Q 0.04 1.3 -0.31 1.23 Z", band, INK, 2.4)
    c.path("M -0.3 1.28 Q -0.46 1.3 -0.48 1.16 Q -0.4 1.22 -0.3 1.22 Z", band, INK, 2.4)
    c.path("M -0.3 1.26 Q -0.44 1.18 -0.42 1.04 Q -0.36 1.14 -0.29 1.2 Z", band, INK, 2.4)
    if p.get("plate"):
        c.rect(0.1, 1.25, 0.24, 1.33, STEEL, INK, 2)


def hat_crown(c, p):
    col = p.get("color", GOLD)
    y0 = p.get("y", 1.36)
    k = p.get("s", 1.0)
    cx = p.get("x", 0.04)
    if k != 1.0 or cx != 0.04:
        c.begin(scale=k, about=(0.04, y0), translate=(cx - 0.04, 0))
    pts = [(-0.22, y0), (-0.24, y0 + 0.18), (-0.13, y0 + 0.09), (-0.04, y0 + 0.24), (0.06, y0 + 0.1),
           (0.17, y0 + 0.22), (0.24, y0 + 0.08), (0.32, y0 + 0.18), (0.3, y0)]
    c.poly(pts, Shade(col), INK, LW)
    c.path("M -0.22 %f Q 0.04 %f 0.3 %f" % (y0 + 0.04, y0 + 0.0, y0 + 0.04), None, dark(col, 0.3), 3)
    for x, y in ((-0.24, y0 + 0.18), (-0.04, y0 + 0.24), (0.17, y0 + 0.22), (0.32, y0 + 0.18)):
        c.circle(x, y, 0.022, light(col, 0.4), INK, 2)
    for x, g in ((-0.09, "#e0304a"), (0.06, "#3a7bff"), (0.2, "#2fbf5a")):
        c.ellipse(x, y0 + 0.07, 0.025, 0.03, p.get("gem", g), INK, 1.8)
    c.gloss(-0.14, y0 + 0.1, 0.02, 0.04, opacity=0.5)
    if k != 1.0 or cx != 0.04:
        c.end()


def hat_tiara(c, p):
    col = p.get("color", GOLD)
    c.path("M -0.24 1.34 Q 0.04 1.46 0.32 1.32 L 0.3 1.38 Q 0.2 1.46 0.12 1.46 L 0.06 1.6 L 0.0 1.46 Q -0.1 1.46 -0.22 1.4 Z",
           Shade(col), INK, 2.8)
    c.poly(star_pts(0.06, 1.5, 0.05, 0.025, 4), p.get("gem", "#ff4fa0"), INK, 1.8)


def hat_circlet(c, p):
    col = p.get("color", GOLD)
    c.path("M -0.29 1.24 Q 0.04 1.38 0.34 1.26 L 0.34 1.31 Q 0.04 1.43 -0.29 1.3 Z", Shade(col), INK, 2.4)
    c.ellipse(0.26, 1.3, 0.035, 0.045, p.get("gem", "#39c6ff"), INK, 2)


def hat_halo(c, p):
    col = p.get("color", "#ffe680")
    c.ellipse(0.02, 1.62, 0.2, 0.06, None, INK, 9)
    c.ellipse(0.02, 1.62, 0.2, 0.06, None, col, 5)


def hat_turban(c, p):
    col = p.get("color", "#f0eadf")
    c.path("M -0.3 1.2 Q -0.36 1.54 0.04 1.56 Q 0.42 1.54 0.36 1.2 Q 0.04 1.12 -0.3 1.2 Z", Shade(col, split=0.55), INK, LW)
    for y in (1.28, 1.38, 1.47):
        c.path("M -0.3 %f Q 0.04 %f 0.36 %f" % (y - 0.04, y + 0.06, y), None, dark(col, 0.25), 2.6, cap="round")
    c.ellipse(0.24, 1.32, 0.05, 0.06, p.get("gem", "#d6284f"), INK, 2.2)
    c.path("M 0.24 1.37 Q 0.3 1.56 0.2 1.66 Q 0.3 1.64 0.34 1.54", None, p.get("feather", "#3aa0ff"), 5, cap="round")


def hat_jester(c, p):
    a, b = p.get("color", "#d8312f"), p.get("color2", "#f4c13d")
    c.path("M -0.26 1.3 Q -0.34 1.56 -0.44 1.62 Q -0.2 1.74 -0.02 1.42 Z", Shade(a), INK, LW)
    c.path("M 0.0 1.42 Q 0.2 1.8 0.46 1.6 Q 0.34 1.54 0.34 1.3 Z", Shade(b), INK, LW)
    c.path("M -0.3 1.3 Q 0.04 1.5 0.36 1.3 L 0.34 1.24 Q 0.04 1.38 -0.3 1.24 Z", "#ffffff", INK, 2.6)
    c.circle(-0.44, 1.62, 0.04, GOLD, INK, 2)
    c.circle(0.46, 1.6, 0.04, GOLD, INK, 2)


def hat_beret(c, p):
    col = p.get("color", "#2f8f5a")
    c.path("M -0.28 1.3 Q -0.36 1.52 0.0 1.54 Q 0.4 1.52 0.36 1.32 Q 0.04 1.22 -0.28 1.3 Z", Shade(col), INK, LW)
    c.path("M -0.26 1.28 Q 0.04 1.22 0.34 1.3", None, dark(col, 0.35), 5)
    fc = p.get("feather", "#e8402f")
    c.path("M -0.1 1.46 Q -0.42 1.56 -0.48 1.84 Q -0.26 1.66 -0.06 1.52 Z", Shade(fc), INK, 2.6)
    c.path("M -0.08 1.5 Q -0.3 1.62 -0.44 1.8", None, light(fc, 0.4), 2, cap="round")


def hat_feather_cap(c, p):
    col = p.get("color", "#3f8a3a")
    c.path("M -0.3 1.24 Q -0.1 1.62 0.12 1.54 Q 0.3 1.46 0.44 1.3 Q 0.04 1.2 -0.3 1.24 Z", Shade(col), INK, LW)
    fc = p.get("feather", "#e8402f")
    c.path("M -0.16 1.36 Q -0.4 1.5 -0.44 1.76 Q -0.22 1.56 -0.1 1.44 Z", Shade(fc), INK, 2.6)


def hat_tricorn(c, p):
    col = p.get("color", "#2c2236")
    c.path("M -0.36 1.28 Q -0.3 1.6 0.04 1.54 Q 0.38 1.6 0.44 1.3 Q 0.3 1.38 0.04 1.32 Q -0.2 1.38 -0.36 1.28 Z",
           Shade(col), INK, LW)
    c.path("M -0.3 1.36 Q 0.04 1.42 0.38 1.36", None, p.get("trim", GOLD), 3.4)


def hat_straw(c, p):
    col = p.get("color", "#ecc866")
    c.path("M -0.2 1.3 Q -0.2 1.54 0.04 1.54 Q 0.28 1.54 0.28 1.3 Z", Shade(col), INK, LW)
    c.ellipse(0.04, 1.3, 0.48, 0.08, Shade(col, angle="down"), INK, LW)
    c.path("M -0.2 1.34 Q 0.04 1.38 0.28 1.34", None, p.get("band", "#c8312f"), 6)
    for k in range(6):
        x = -0.36 + k * 0.15
        c.line([(x, 1.27), (x + 0.05, 1.33)], dark(col, 0.3), 2)


def hat_chef(c, p):
    c.path("M -0.22 1.3 L -0.2 1.44 Q -0.36 1.56 -0.22 1.7 Q -0.12 1.82 0.02 1.74 Q 0.14 1.84 0.26 1.72 Q 0.4 1.58 0.26 1.44 L 0.28 1.3 Z",
           Shade("#ffffff", amount=0.12), INK, LW)
    c.line([(-0.2, 1.42), (0.27, 1.42)], "#d4d4de", 2.4)


def hat_scarf(c, p):
    col = p.get("color", "#d8544a")
    c.path("M -0.3 1.06 Q -0.36 1.46 0.04 1.5 Q 0.3 1.5 0.36 1.3 Q 0.1 1.36 -0.02 1.2 Q -0.08 1.08 -0.3 1.06 Z",
           Shade(col), INK, LW)
    for x, y in ((-0.16, 1.34), (0.0, 1.42), (0.16, 1.44), (-0.2, 1.18)):
        c.circle(x, y, 0.022, WHITE, stroke=None, opacity=0.8)
    c.path("M -0.28 1.08 Q -0.4 0.96 -0.36 0.86 Q -0.26 0.94 -0.24 1.04 Z", Shade(col), INK, 2.6)


def hat_cap(c, p):
    col = p.get("color", "#7a6248")
    c.path("M -0.28 1.26 Q -0.3 1.54 0.04 1.54 Q 0.3 1.52 0.32 1.3 Q 0.04 1.22 -0.28 1.26 Z", Shade(col), INK, LW)
    c.path("M 0.2 1.3 Q 0.4 1.3 0.46 1.24 Q 0.36 1.2 0.2 1.24 Z", Shade(dark(col, 0.1)), INK, LW)


def hat_mitre(c, p):
    col = p.get("color", "#ffffff")
    c.path("M -0.2 1.32 Q -0.24 1.62 0.04 1.86 Q 0.3 1.62 0.28 1.32 Z", Shade(col, amount=0.16), INK, LW)
    c.line([(0.04, 1.84), (0.04, 1.34)], p.get("trim", GOLD), 5)
    c.line([(-0.06, 1.6), (0.14, 1.6)], p.get("trim", GOLD), 5)
    c.path("M -0.21 1.34 Q 0.04 1.4 0.29 1.34", None, p.get("trim", GOLD), 5)


def hat_leaves(c, p):
    col = p.get("color", "#59b04a")
    ant = p.get("antlers")
    if ant:
        c.path("M -0.12 1.4 Q -0.2 1.6 -0.16 1.8 M -0.17 1.62 Q -0.3 1.66 -0.36 1.76 M -0.16 1.7 Q -0.06 1.74 -0.02 1.84",
               None, INK, 9, cap="round")
        c.path("M -0.12 1.4 Q -0.2 1.6 -0.16 1.8 M -0.17 1.62 Q -0.3 1.66 -0.36 1.76 M -0.16 1.7 Q -0.06 1.74 -0.02 1.84",
               None, ant, 5, cap="round")
        c.path("M 0.16 1.42 Q 0.22 1.62 0.18 1.8 M 0.2 1.62 Q 0.32 1.66 0.38 1.74", None, INK, 9, cap="round")
        c.path("M 0.16 1.42 Q 0.22 1.62 0.18 1.8 M 0.2 1.62 Q 0.32 1.66 0.38 1.74", None, ant, 5, cap="round")
    for i, (x, y, r) in enumerate(((-0.26, 1.28, 30), (-0.16, 1.4, 10), (-0.02, 1.46, -10), (0.12, 1.46, -30),
                                   (0.26, 1.38, -55))):
        pts = rot_pts([(x, y - 0.04), (x + 0.06, y + 0.04), (x, y + 0.13), (x - 0.06, y + 0.04)], r, x, y)
        c.path(smooth_closed(pts), Shade(col if i % 2 else light(col, 0.15)), INK, 2.4)
    if p.get("flower"):
        c.poly(star_pts(0.2, 1.44, 0.05, 0.025, 5), p["flower"], INK, 1.8)
        c.circle(0.2, 1.44, 0.015, GOLD, stroke=None)


def hat_skull_helm(c, p):
    """A beast skull worn as a helmet, with optional feathers."""
    bone = p.get("color", BONE)
    for k, fc in enumerate(p.get("feathers", [])):
        a = -20 - k * 22
        pts = rot_pts([(-0.1, 1.44), (-0.06, 1.74), (-0.14, 1.76)], a, -0.1, 1.44)
        c.path(smooth_closed(pts + [(-0.14, 1.5)]), Shade(fc), INK, 2.6)
    c.path("M -0.3 1.2 Q -0.32 1.5 0.04 1.52 Q 0.34 1.5 0.38 1.28 L 0.42 1.2 Q 0.3 1.24 0.26 1.2 Q 0.04 1.14 -0.3 1.2 Z",
           Shade(bone), INK, LW)
    c.ellipse(0.12, 1.32, 0.045, 0.04, "#2a1b2e", INK, 2)
    c.ellipse(0.26, 1.32, 0.04, 0.035, "#2a1b2e", INK, 2)
    if p.get("horns", True):
        c.path("M -0.2 1.44 Q -0.44 1.5 -0.46 1.76 Q -0.34 1.6 -0.16 1.52 Z", Shade(bone), INK, LW)
        c.path("M 0.2 1.48 Q 0.44 1.56 0.42 1.8 Q 0.34 1.62 0.14 1.54 Z", Shade(bone), INK, LW)


def hat_headdress(c, p):
    cols = p.get("feathers", ["#e8402f", "#f4c13d", "#3aa0ff", "#2fbf5a", "#e8402f"])
    n = len(cols)
    for i, fc in enumerate(cols):
        a = 60 - i * (120.0 / max(1, n - 1))
        pts = rot_pts([(0.04, 1.36), (0.08, 1.56), (0.04, 1.82), (0.0, 1.56)], a, 0.04, 1.36)
        c.path(smooth_closed(pts), Shade(fc), INK, 2.6)
    c.path("M -0.28 1.24 Q 0.04 1.4 0.34 1.26 L 0.34 1.34 Q 0.04 1.48 -0.28 1.32 Z", p.get("band", "#8a5330"), INK, 2.6)
    for x in (-0.16, 0.04, 0.22):
        c.circle(x, 1.33, 0.022, p.get("bead", "#39c6ff"), INK, 1.6)


def hat_bucket(c, p):
    m = p.get("color", "#9aa3ad")
    c.poly([(-0.24, 1.26), (-0.2, 1.56), (0.28, 1.56), (0.32, 1.26)], Shade(m), INK, LW)
    c.path("M -0.24 1.3 L 0.32 1.3", None, dark(m, 0.3), 3)
    c.path("M -0.2 1.5 L 0.28 1.5", None, dark(m, 0.3), 3)
    c.path("M -0.22 1.36 Q -0.36 1.1 -0.2 1.0", None, INK, 3)


def hat_sou(c, p):
    col = p.get("color", "#f2cf2c")
    c.path("M -0.24 1.3 Q -0.24 1.54 0.04 1.54 Q 0.3 1.54 0.3 1.3 Z", Shade(col), INK, LW)
    c.path("M -0.44 1.2 Q -0.24 1.36 0.04 1.32 Q 0.3 1.34 0.44 1.28 Q 0.3 1.22 0.04 1.26 Q -0.2 1.28 -0.44 1.2 Z",
           Shade(col), INK, LW)


def hat_pot(c, p):
    m = p.get("color", "#8d96a0")
    c.path("M -0.26 1.24 Q -0.28 1.52 0.04 1.52 Q 0.34 1.52 0.34 1.24 Z", Shade(m), INK, LW)
    c.rect(-0.3, 1.2, 0.38, 1.27, Shade(dark(m, 0.1)), INK, 2.6, r=0.02)
    c.gloss(-0.08, 1.42, 0.05, 0.04)


def hat_bear_hood(c, p):
    col = p.get("color", "#6b4a2e")
    c.circle(-0.18, 1.5, 0.08, Shade(col), INK, LW)
    c.circle(0.22, 1.52, 0.08, Shade(col), INK, LW)
    hat_hood(c, dict(color=col, tip=-0.28))
    c.path("M 0.06 1.42 Q 0.2 1.5 0.42 1.4 Q 0.42 1.3 0.3 1.3 Q 0.14 1.32 0.06 1.42 Z", Shade(dark(col, 0.05)), INK, LW)
    c.circle(0.4, 1.38, 0.025, INK, stroke=None)
    for x in (0.14, 0.22, 0.3):
        c.poly([(x - 0.02, 1.31), (x + 0.02, 1.31), (x, 1.26)], WHITE, INK, 1.4)


def hat_flame(c, p):
    col = p.get("color", "#ff7a1a")
    core = p.get("core", "#ffe36b")
    c.path("M -0.16 0.9 Q -0.3 1.1 -0.2 1.3 Q -0.16 1.16 -0.08 1.2 Q -0.14 1.44 0.0 1.6 Q 0.0 1.4 0.08 1.36 "
           "Q 0.1 1.5 0.24 1.56 Q 0.16 1.36 0.26 1.24 Q 0.3 1.1 0.2 0.9 Z", Shade(col), INK, LW)
    c.path("M -0.08 0.92 Q -0.14 1.1 -0.04 1.22 Q 0.0 1.12 0.06 1.18 Q 0.1 1.06 0.14 1.14 Q 0.18 1.0 0.12 0.92 Z",
           core, stroke=None)


def hair_style(c, p):
    """Hair shown in place of a hat: spiky, long, ponytail, bun, mohawk, wild."""
    col = p.get("color", "#6b3e26")
    st = p.get("style", "spiky")
    if st == "spiky":
        pts = [(-0.3, 1.1), (-0.42, 1.26), (-0.28, 1.3), (-0.36, 1.48), (-0.16, 1.46), (-0.14, 1.64), (0.02, 1.5),
               (0.12, 1.66), (0.18, 1.48), (0.38, 1.52), (0.3, 1.36), (0.4, 1.26), (0.2, 1.28), (0.12, 1.22),
               (0.0, 1.28), (-0.1, 1.16)]
        c.poly(pts, Shade(col, split=0.55), INK, LW)
        c.path("M -0.2 1.42 L -0.06 1.5 M 0.06 1.46 L 0.16 1.52", None, light(col, 0.35), 3, cap="round")
    elif st == "long":
        c.path("M -0.26 0.76 Q -0.42 1.0 -0.34 1.3 Q -0.3 1.52 0.04 1.52 Q 0.34 1.5 0.36 1.24 Q 0.24 1.34 0.16 1.26 "
               "Q 0.08 1.34 -0.04 1.3 Q -0.14 1.24 -0.14 1.1 Q -0.16 0.9 -0.08 0.78 Q -0.18 0.82 -0.26 0.76 Z",
               Shade(col, split=0.55), INK, LW)
        c.path("M -0.22 1.3 Q -0.26 1.0 -0.2 0.84", None, dark(col, 0.3), 2.6, cap="round")
        c.path("M -0.14 1.42 Q 0.04 1.48 0.16 1.44", None, light(col, 0.35), 3, cap="round")
    elif st == "ponytail":
        c.path("M -0.24 1.36 Q -0.46 1.36 -0.46 1.1 Q -0.44 0.92 -0.36 0.84 Q -0.34 1.04 -0.22 1.18 Z",
               Shade(col), INK, LW)
        c.circle(-0.24, 1.34, 0.04, p.get("tie", "#e8402f"), INK, 2)
        hair_style(c, dict(p, style="short"))
    elif st == "bun":
        c.circle(-0.12, 1.5, 0.1, Shade(col), INK, LW)
        hair_style(c, dict(p, style="short"))
    elif st == "short":
        c.path("M -0.27 1.1 Q -0.34 1.4 -0.08 1.5 Q 0.2 1.56 0.34 1.3 Q 0.24 1.36 0.18 1.28 Q 0.12 1.36 0.02 1.32 "
               "Q -0.06 1.3 -0.1 1.22 Q -0.14 1.14 -0.16 1.04 Z", Shade(col, split=0.55), INK, LW)
    elif st == "mohawk":
        c.path("M -0.26 1.26 Q -0.3 1.6 -0.1 1.7 Q 0.0 1.62 0.08 1.7 Q 0.2 1.6 0.2 1.42 Q 0.0 1.5 -0.26 1.26 Z",
               Shade(col), INK, LW)
    elif st == "wild":
        pts = [(-0.3, 1.0), (-0.46, 1.14), (-0.38, 1.28), (-0.48, 1.42), (-0.3, 1.5), (-0.26, 1.66), (-0.08, 1.58),
               (0.04, 1.7), (0.14, 1.56), (0.32, 1.62), (0.3, 1.46), (0.42, 1.38), (0.22, 1.3), (0.04, 1.3), (-0.12, 1.2)]
        c.path(smooth_closed(pts), Shade(col, split=0.55), INK, LW)
    elif st == "ghost":
        c.path("M -0.28 1.3 Q -0.3 1.56 0.04 1.54 Q 0.36 1.52 0.36 1.26 Q 0.2 1.4 0.0 1.36 Q -0.16 1.2 -0.18 1.0 "
               "Q -0.24 0.8 -0.12 0.62 Q -0.3 0.7 -0.36 0.62 Q -0.28 0.76 -0.42 0.78 Q -0.34 1.0 -0.28 1.3 Z",
               Grad([(0, light(col, 0.3)), (1, col, 0.7)]), INK, LW)
    if p.get("band"):
        c.path("M -0.29 1.22 Q 0.04 1.36 0.34 1.24 L 0.34 1.3 Q 0.04 1.42 -0.29 1.28 Z", p["band"], INK, 2.2)


HATS = {"greathelm": hat_greathelm, "spiked": hat_spiked, "kettle": hat_kettle, "nasal": hat_nasal, "cone": hat_cone,
        "hood": hat_hood, "ninja": hat_ninja, "crown": hat_crown, "tiara": hat_tiara, "circlet": hat_circlet,
        "halo": hat_halo, "turban": hat_turban, "jester": hat_jester, "beret": hat_beret,
        "feather_cap": hat_feather_cap, "tricorn": hat_tricorn, "straw": hat_straw, "chef": hat_chef,
        "scarf": hat_scarf, "cap": hat_cap, "mitre": hat_mitre, "leaves": hat_leaves, "skull_helm": hat_skull_helm,
        "headdress": hat_headdress, "bucket": hat_bucket, "sou": hat_sou, "pot": hat_pot, "bear_hood": hat_bear_hood,
        "flame": hat_flame, "hair": hair_style}


def draw_helm(look):
    h = look.get("helm")
    if not h:
        return None
    c = canvas("Helm")
    layers = h if isinstance(h, list) else [h]
    for layer in layers:
        HATS[layer["kind"]](c, layer)
    return c


# ================================================================== torso

def torso_path(w=1.0, belly=0.0, top=0.88, bottom=0.36):
    """The torso outline, chest to the right. w widens it, belly pushes the front out."""
    def X(x):
        return x * w
    return ("M %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Z" % (
        X(-0.18), bottom + 0.02, X(-0.25), (bottom + top) / 2, X(-0.2), top - 0.04,
        X(-0.1), top + 0.03, X(0.02), top + 0.02,
        X(0.16), top + 0.02, X(0.21), top - 0.05,
        X(0.27) + belly, (bottom + top) / 2 - 0.04, X(0.2) + belly * 0.3, bottom + 0.02,
        X(0.0), bottom - 0.04, X(-0.18), bottom + 0.02))


def _emblem(c, kind, x, y, s, col):
    if not kind:
        return
    if kind == "star":
        c.poly(star_pts(x, y, 0.07 * s, 0.03 * s), col, INK, 2)
    elif kind == "cross":
        c.poly([(x - 0.02 * s, y + 0.08 * s), (x + 0.02 * s, y + 0.08 * s), (x + 0.02 * s, y + 0.02 * s),
                (x + 0.06 * s, y + 0.02 * s), (x + 0.06 * s, y - 0.02 * s), (x + 0.02 * s, y - 0.02 * s),
                (x + 0.02 * s, y - 0.08 * s), (x - 0.02 * s, y - 0.08 * s), (x - 0.02 * s, y - 0.02 * s),
                (x - 0.06 * s, y - 0.02 * s), (x - 0.06 * s, y + 0.02 * s), (x - 0.02 * s, y + 0.02 * s)], col, INK, 1.8)
    elif kind == "sun":
        c.poly(star_pts(x, y, 0.075 * s, 0.045 * s, 8), col, INK, 1.8)
        c.circle(x, y, 0.035 * s, light(col, 0.3), INK, 1.6)
    elif kind == "diamond":
        c.poly([(x, y + 0.07 * s), (x + 0.05 * s, y), (x, y - 0.07 * s), (x - 0.05 * s, y)], col, INK, 1.8)
    elif kind == "heart":
        c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Z" % (
            x, y - 0.06 * s, x - 0.08 * s, y + 0.0, x - 0.04 * s, y + 0.05 * s, x - 0.005 * s, y + 0.07 * s, x, y + 0.03 * s,
            x + 0.005 * s, y + 0.07 * s, x + 0.04 * s, y + 0.05 * s, x + 0.08 * s, y + 0.0, x, y - 0.06 * s), col, INK, 1.8)
    elif kind == "skull":
        c.ellipse(x, y + 0.01 * s, 0.05 * s, 0.045 * s, col, INK, 1.8)
        c.rect(x - 0.025 * s, y - 0.05 * s, x + 0.025 * s, y - 0.02 * s, col, INK, 1.6)
        c.circle(x - 0.018 * s, y + 0.01 * s, 0.012 * s, INK, stroke=None)
        c.circle(x + 0.018 * s, y + 0.01 * s, 0.012 * s, INK, stroke=None)
    elif kind == "moon":
        c.path("M %f %f A %f %f 0 1 0 %f %f A %f %f 0 1 1 %f %f Z" % (
            x, y + 0.07 * s, 0.07 * s, 0.07 * s, x, y - 0.07 * s, 0.05 * s, 0.055 * s, x, y + 0.07 * s), col, INK, 1.8)
    elif kind == "leaf":
        c.path(smooth_closed([(x, y - 0.07 * s), (x + 0.05 * s, y), (x, y + 0.08 * s), (x - 0.05 * s, y)]), col, INK, 1.8)
    elif kind == "eye":
        c.ellipse(x, y, 0.07 * s, 0.04 * s, col, INK, 1.8)
        c.circle(x, y, 0.022 * s, INK, stroke=None)
    elif kind == "coin":
        c.circle(x, y, 0.06 * s, col, INK, 1.8)
        c.circle(x, y, 0.035 * s, None, dark(col, 0.3), 1.6)
    elif kind == "flame":
        c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Z" % (
            x, y - 0.07 * s, x - 0.07 * s, y - 0.02 * s, x - 0.01 * s, y + 0.09 * s, x + 0.01 * s, y + 0.02 * s,
            x + 0.03 * s, y + 0.06 * s, x + 0.08 * s, y - 0.02 * s, x, y - 0.07 * s), col, INK, 1.8)
    elif kind == "badge":
        c.poly(star_pts(x, y, 0.07 * s, 0.04 * s, 6), col, INK, 1.8)


def _belt(c, col, buckle=GOLD, y=0.42, w=1.0):
    c.path("M %f %f Q 0.02 %f %f %f L %f %f Q 0.02 %f %f %f Z" % (
        -0.21 * w, y - 0.03, y - 0.06, 0.23 * w, y - 0.02, 0.24 * w, y + 0.04, y + 0.0, -0.22 * w, y + 0.04), col, INK, 2.6)
    if buckle:
        c.rect(0.1 * w, y - 0.045, 0.17 * w, y + 0.025, None, buckle, 3.4, r=0.01)


def _cape(c, col, lining=None, w=1.0, length=0.2, tattered=False):
    base = col
    if tattered:
        c.path("M %f 0.86 Q %f 0.6 %f %f L %f %f L %f %f L %f %f L %f %f L %f %f Q %f 0.6 %f 0.84 Z" % (
            -0.12 * w, -0.36 * w, -0.5 * w, length, -0.42 * w, length + 0.1, -0.36 * w, length - 0.02,
            -0.28 * w, length + 0.12, -0.2 * w, length + 0.02, -0.12 * w, length + 0.16, -0.1 * w, 0.08 * w),
            Shade(base), INK, LW)
    else:
        c.path("M %f 0.86 Q %f 0.6 %f %f Q %f %f %f %f Q %f 0.6 %f 0.84 Z" % (
            -0.12 * w, -0.38 * w, -0.5 * w, length, -0.3 * w, length - 0.06, -0.1 * w, length + 0.08, -0.14 * w, 0.08 * w),
            Shade(base), INK, LW)
    if lining:
        c.path("M %f 0.84 Q %f 0.6 %f %f" % (-0.14 * w, -0.34 * w, -0.44 * w, length + 0.04), None, lining, 5, cap="round")


def _wings(c, col, kind="bat", span=1.0):
    if kind == "bat":
        pts = "M -0.06 0.8 Q -0.3 1.04 -0.58 1.0 Q -0.5 0.9 -0.52 0.78 Q -0.44 0.8 -0.4 0.7 Q -0.32 0.74 -0.28 0.62 Q -0.18 0.7 -0.06 0.62 Z"
        c.path(pts, Shade(col), INK, LW)
        c.path("M -0.08 0.78 L -0.5 0.96 M -0.1 0.74 L -0.42 0.74 M -0.1 0.7 L -0.3 0.64", None, dark(col, 0.35), 2.4)
    elif kind == "feather":
        c.path("M -0.06 0.82 Q -0.3 1.04 -0.58 1.02 Q -0.56 0.92 -0.48 0.9 Q -0.56 0.84 -0.54 0.76 Q -0.46 0.78 -0.42 0.74 "
               "Q -0.48 0.64 -0.44 0.58 Q -0.3 0.62 -0.26 0.56 Q -0.16 0.64 -0.06 0.6 Z", Shade(col, amount=0.15), INK, LW)
        c.path("M -0.12 0.8 Q -0.3 0.9 -0.5 0.94 M -0.12 0.72 Q -0.3 0.78 -0.48 0.8 M -0.12 0.66 Q -0.26 0.66 -0.4 0.64",
               None, dark(col, 0.2), 2.2, cap="round")
    elif kind == "stone":
        c.path("M -0.06 0.82 L -0.32 1.02 L -0.56 0.98 L -0.5 0.84 L -0.54 0.74 L -0.4 0.72 L -0.36 0.6 L -0.22 0.66 L -0.06 0.6 Z",
               Shade(col), INK, LW)


BODY_KINDS = {}


def body_kind(name):
    def deco(f):
        BODY_KINDS[name] = f
        return f
    return deco


def _torso(c, b, w, belly, fill=None):
    c.path(torso_path(w, belly), fill or Shade(b.get("color", "#3b6fd8"), split=0.6), INK, LW)


@body_kind("tunic")
def body_tunic(c, b, w, belly):
    col = b.get("color", "#3b6fd8")
    _torso(c, b, w, belly)
    if b.get("trim"):
        c.path("M 0.0 0.9 L 0.08 0.74 L 0.16 0.9", None, b["trim"], 5)
    _emblem(c, b.get("emblem"), 0.07 * w, 0.62, 1.0, b.get("emblem_color", GOLD))
    _belt(c, b.get("belt", LEATHER), b.get("buckle", GOLD), w=w)


@body_kind("plate")
def body_plate(c, b, w, belly):
    m = b.get("color", STEEL)
    _torso(c, b, w, belly, Shade(m, split=0.58))
    c.path("M %f 0.86 Q %f 0.64 %f 0.5" % (0.06 * w, 0.1 * w + belly * 0.5, 0.06 * w), None, dark(m, 0.3), 3)
    c.path("M %f 0.52 Q 0.02 0.48 %f 0.52" % (-0.2 * w, 0.24 * w + belly * 0.4), None, dark(m, 0.3), 3)
    c.gloss(-0.06 * w, 0.74, 0.05, 0.08, rot=-15)
    if b.get("tabard"):
        t = b["tabard"]
        c.path("M %f 0.8 L %f 0.8 L %f 0.36 L %f 0.3 L %f 0.36 Z" % (-0.04 * w, 0.18 * w + belly * 0.5, 0.18 * w + belly * 0.5,
                                                                 0.07 * w, -0.04 * w), Shade(t), INK, 2.6)
        _emblem(c, b.get("emblem"), 0.07 * w, 0.6, 1.0, b.get("emblem_color", GOLD))
    else:
        _emblem(c, b.get("emblem"), 0.08 * w, 0.68, 0.9, b.get("emblem_color", GOLD))
    if b.get("trim"):
        c.path(torso_path(w * 0.92, belly, top=0.84, bottom=0.4), None, b["trim"], 2.6)
    _belt(c, b.get("belt", LEATHER), b.get("buckle", GOLD), w=w)
    if b.get("spikes"):
        for x, y in ((-0.2 * w, 0.7), (-0.22 * w, 0.56)):
            c.poly([(x, y + 0.04), (x - 0.1, y), (x, y - 0.04)], Shade(b.get("spike_color", STEEL)), INK, 2.2)


@body_kind("robe")
def body_robe(c, b, w, belly):
    col = b.get("color", "#4a57c8")
    hem = b.get("hem", 0.19)
    c.path("M %f 0.86 Q %f 0.6 %f %f Q %f %f 0.06 %f Q %f %f %f %f Q %f 0.62 %f 0.86 Q 0.02 0.92 %f 0.86 Z" % (
        -0.2 * w, -0.26 * w, -0.32 * w, hem, -0.14 * w, hem - 0.04, hem - 0.02, 0.22 * w, hem - 0.04, 0.34 * w + belly * 0.3,
        hem, 0.26 * w + belly, 0.21 * w, -0.2 * w), Shade(col, split=0.58), INK, LW)
    if b.get("trim"):
        c.path("M %f %f Q %f %f 0.06 %f Q %f %f %f %f" % (-0.31 * w, hem + 0.04, -0.14 * w, hem, hem + 0.02, 0.22 * w, hem,
                                                      0.33 * w + belly * 0.3, hem + 0.04), None, b["trim"], 6)
        c.path("M %f 0.88 L %f %f" % (0.08 * w, 0.1 * w + belly * 0.5, hem + 0.0), None, b["trim"], 5)
    _emblem(c, b.get("emblem"), 0.12 * w + belly * 0.4, 0.64, 1.0, b.get("emblem_color", GOLD))
    if b.get("sash"):
        _belt(c, b["sash"], None, y=0.5, w=w)
    if b.get("pattern") == "stars":
        for x, y in ((-0.12, 0.34), (0.2, 0.28), (-0.04, 0.6)):
            c.poly(star_pts(x * w, y, 0.035, 0.015), b.get("emblem_color", GOLD), stroke=None)
    if b.get("patches"):
        c.rect(-0.16 * w, 0.3, -0.06 * w, 0.4, b["patches"], INK, 2, r=0.01)
        c.line([(-0.15 * w, 0.37), (-0.07 * w, 0.33)], INK, 1.6)


@body_kind("dress")
def body_dress(c, b, w, belly):
    col = b.get("color", "#d0457a")
    c.path("M %f 0.5 Q %f 0.3 %f 0.2 Q 0.04 0.14 %f 0.2 Q %f 0.34 %f 0.5 Z" % (-0.2 * w, -0.34 * w, -0.4 * w, 0.44 * w,
                                                                           0.36 * w, 0.22 * w), Shade(b.get("skirt", col)), INK, LW)
    c.path("M %f 0.24 Q 0.04 0.19 %f 0.24" % (-0.36 * w, 0.4 * w), None, b.get("trim", light(col, 0.4)), 5)
    _torso(c, b, w * 0.92, belly, Shade(col))
    c.path("M 0.0 0.88 Q 0.08 0.78 0.16 0.88", None, b.get("trim", light(col, 0.4)), 4)
    _emblem(c, b.get("emblem"), 0.07, 0.64, 0.9, b.get("emblem_color", GOLD))
    if b.get("apron"):
        c.path("M -0.02 0.5 L 0.24 0.5 L 0.3 0.22 L -0.06 0.22 Z", Shade(b["apron"], amount=0.12), INK, 2.6)
    _belt(c, b.get("belt", dark(col, 0.2)), None, y=0.5, w=w * 0.95)


@body_kind("leather")
def body_leather(c, b, w, belly):
    col = b.get("color", "#7d4f2c")
    _torso(c, b, w, belly)
    shirt = b.get("shirt")
    if shirt:
        c.path("M -0.02 0.88 L 0.06 0.6 L 0.16 0.88 Z", shirt, INK, 2.4)
    c.path("M %f 0.84 L %f 0.44" % (-0.14 * w, 0.2 * w + belly * 0.5), None, b.get("strap", dark(col, 0.35)), 7)
    for k in range(3):
        x = -0.1 * w + k * 0.1 * w
        c.circle(x, 0.8 - k * 0.125, 0.012, GOLD, stroke=None)
    _belt(c, b.get("belt", dark(col, 0.3)), b.get("buckle", STEEL), w=w)
    _emblem(c, b.get("emblem"), 0.1 * w, 0.66, 0.8, b.get("emblem_color", GOLD))


@body_kind("vest")
def body_vest(c, b, w, belly):
    shirt = b.get("shirt", "#efe3c8")
    _torso(c, b, w, belly, Shade(shirt, amount=0.15))
    col = b.get("color", "#5a7a3a")
    c.path("M %f 0.86 Q %f 0.6 %f 0.38 L 0.0 0.36 L 0.02 0.88 Z" % (-0.2 * w, -0.25 * w, -0.18 * w), Shade(col), INK, 2.6)
    c.path("M 0.15 0.88 Q 0.12 0.6 0.16 0.38 L %f 0.4 Q %f 0.6 %f 0.84 Z" % (0.2 * w + belly * 0.3, 0.27 * w + belly,
                                                                           0.21 * w), Shade(col), INK, 2.6)
    for y in (0.74, 0.64, 0.54):
        c.circle(0.08, y, 0.012, INK, stroke=None)
    _belt(c, b.get("belt", LEATHER), b.get("buckle", GOLD), w=w)


@body_kind("ribs")
def body_ribs(c, b, w, belly):
    bone = b.get("color", BONE)
    c.line([(-0.04, 0.9), (-0.05, 0.42)], INK, 10)
    c.line([(-0.04, 0.9), (-0.05, 0.42)], bone, 5)
    for k in range(4):
        y = 0.8 - k * 0.095
        wd = 0.22 - k * 0.02
        c.path("M -0.05 %f Q 0.1 %f %f %f Q 0.12 %f -0.05 %f" % (y, y + 0.05, wd, y - 0.02, y - 0.06, y - 0.05),
               bone, INK, 2.6)
    c.path("M -0.16 0.4 Q 0.02 0.32 0.2 0.4 L 0.18 0.46 Q 0.02 0.4 -0.14 0.46 Z", bone, INK, 2.6)
    if b.get("rags"):
        c.path("M -0.2 0.88 L 0.2 0.88 L 0.16 0.72 L 0.1 0.78 L 0.04 0.68 L -0.04 0.76 L -0.12 0.66 L -0.2 0.74 Z",
               Shade(b["rags"]), INK, 2.6)
    if b.get("belt"):
        _belt(c, b["belt"], None, y=0.44)


@body_kind("bandage")
def body_bandage(c, b, w, belly):
    col = b.get("color", "#e9dcc0")
    _torso(c, b, w, belly, Shade(col))
    for k in range(6):
        y = 0.4 + k * 0.085
        c.path("M %f %f Q 0.02 %f %f %f" % (-0.22 * w, y - 0.02, y + 0.04, 0.24 * w, y + 0.03), None, dark(col, 0.28), 2.4,
               cap="round")
    c.path("M 0.16 0.5 Q 0.28 0.4 0.3 0.28", None, col, 8, cap="round")
    c.path("M 0.16 0.5 Q 0.28 0.4 0.3 0.28", None, INK, 2)


@body_kind("fur")
def body_fur(c, b, w, belly):
    skin = b.get("skin", "#e0a57a")
    _torso(c, b, w, belly, Shade(skin, split=0.6))
    c.path("M %f 0.62 Q 0.1 0.6 %f 0.66" % (-0.06 * w, 0.16 * w), None, dark(skin, 0.3), 2.6, cap="round")
    c.path("M 0.02 0.54 L 0.02 0.44 M 0.12 0.54 L 0.12 0.44", None, dark(skin, 0.25), 2.4, cap="round")
    c.path("M %f 0.86 L %f 0.42" % (0.16 * w, -0.14 * w), None, b.get("strap", LEATHER), 8)
    fur = b.get("color", "#8a6a4a")
    c.path("M %f 0.46 L %f 0.32 L %f 0.36 L %f 0.3 L 0.02 0.34 L %f 0.3 L %f 0.34 L %f 0.3 L %f 0.46 Z" % (
        -0.2 * w, -0.22 * w, -0.14 * w, -0.08 * w, 0.1 * w, 0.16 * w, 0.24 * w, 0.23 * w), Shade(fur), INK, 2.6)
    if b.get("belt"):
        _belt(c, b["belt"], b.get("buckle", GOLD), y=0.46, w=w)


@body_kind("gi")
def body_gi(c, b, w, belly):
    col = b.get("color", "#272333")
    _torso(c, b, w, belly)
    c.path("M -0.06 0.88 L 0.16 0.52 M 0.16 0.88 L 0.02 0.7", None, light(col, 0.2), 4)
    _belt(c, b.get("sash", "#d8312f"), None, w=w)
    c.path("M -0.2 0.42 Q -0.3 0.34 -0.3 0.26 Q -0.22 0.32 -0.18 0.38 Z", b.get("sash", "#d8312f"), INK, 2.2)


@body_kind("harlequin")
def body_harlequin(c, b, w, belly):
    a, bb = b.get("color", "#d8312f"), b.get("color2", "#f4c13d")
    _torso(c, b, w, belly, Shade(a))
    for x, y in ((-0.1, 0.72), (0.1, 0.72), (0.0, 0.54), (-0.14, 0.46), (0.16, 0.46)):
        c.poly([(x, y + 0.08), (x + 0.06, y), (x, y - 0.08), (x - 0.06, y)], bb, INK, 1.8)
    _belt(c, b.get("belt", "#3a2a4a"), GOLD, w=w)


@body_kind("coat")
def body_coat(c, b, w, belly):
    col = b.get("color", "#6a2f8a")
    c.path("M %f 0.5 L %f 0.22 L %f 0.22 L %f 0.5 Z" % (-0.22 * w, -0.28 * w, 0.3 * w + belly * 0.5, 0.24 * w + belly * 0.5),
           Shade(col), INK, LW)
    _torso(c, b, w, belly)
    c.path("M 0.02 0.88 L 0.1 0.4 L 0.12 0.22", None, dark(col, 0.35), 3)
    c.path("M -0.02 0.88 L 0.06 0.72 L -0.04 0.7 Z", b.get("trim", GOLD), INK, 2.2)
    c.path("M 0.16 0.88 L 0.1 0.72 L 0.2 0.7 Z", b.get("trim", GOLD), INK, 2.2)
    for y in (0.62, 0.52, 0.42):
        c.circle(0.15 + belly * 0.3, y, 0.016, b.get("trim", GOLD), INK, 1.4)
    if b.get("belt"):
        _belt(c, b["belt"], GOLD, w=w)


@body_kind("overalls")
def body_overalls(c, b, w, belly):
    shirt = b.get("shirt", "#d8544a")
    _torso(c, b, w, belly, Shade(shirt))
    for x in (0.04, 0.16):
        c.line([(x - 0.06, 0.88), (x, 0.62)], INK, 2)
    c.path("M -0.18 0.66 L 0.22 0.66 L 0.24 0.36 L -0.18 0.38 Z", Shade(b.get("color", "#4a6fb0")), INK, 2.6)
    c.path("M -0.16 0.86 L -0.12 0.66 M 0.18 0.86 L 0.18 0.66", None, b.get("color", "#4a6fb0"), 6)
    c.rect(0.0, 0.5, 0.12, 0.6, None, dark(b.get("color", "#4a6fb0"), 0.3), 2)
    for x in (-0.12, 0.18):
        c.circle(x, 0.64, 0.015, GOLD, stroke=None)


@body_kind("chain")
def body_chain(c, b, w, belly):
    m = b.get("color", "#a8b0b8")
    _torso(c, b, w, belly, Shade(m))
    for r in range(4):
        for k in range(4):
            x = (-0.15 + k * 0.1 + (0.05 if r % 2 else 0)) * w
            y = 0.8 - r * 0.09
            c.path("M %f %f Q %f %f %f %f" % (x - 0.03, y, x, y - 0.04, x + 0.03, y), None, dark(m, 0.35), 1.8)
    if b.get("tabard"):
        c.path("M %f 0.74 L %f 0.74 L %f 0.3 L 0.07 0.26 L %f 0.3 Z" % (-0.03 * w, 0.17 * w, 0.17 * w, -0.03 * w),
               Shade(b["tabard"]), INK, 2.4)
        _emblem(c, b.get("emblem"), 0.07 * w, 0.56, 0.9, b.get("emblem_color", GOLD))
    _belt(c, b.get("belt", LEATHER), b.get("buckle", STEEL), w=w)


@body_kind("ghost")
def body_ghost(c, b, w, belly):
    col = b.get("color", "#d8ecff")
    c.path("M -0.2 0.88 Q -0.26 0.6 -0.34 0.34 L -0.24 0.38 L -0.22 0.22 L -0.12 0.34 L -0.04 0.18 L 0.04 0.34 "
           "L 0.14 0.22 L 0.18 0.38 L 0.28 0.3 Q 0.28 0.6 0.22 0.86 Q 0.02 0.94 -0.2 0.88 Z",
           Grad([(0, light(col, 0.2)), (1, col, 0.55)]), INK, LW)
    if b.get("chains"):
        for k in range(5):
            c.ellipse(-0.14 + k * 0.08, 0.5 - k * 0.01, 0.03, 0.02, None, "#8a8f9a", 3)


@body_kind("apron")
def body_apron(c, b, w, belly):
    shirt = b.get("shirt", "#efe3c8")
    _torso(c, b, w, belly, Shade(shirt, amount=0.15))
    col = b.get("color", "#6b4a2e")
    c.path("M -0.02 0.8 L 0.2 0.8 L %f 0.24 L -0.08 0.24 Z" % (0.28 + belly * 0.5), Shade(col), INK, 2.6)
    c.line([(-0.02, 0.8), (-0.12, 0.9)], INK, 2)
    _belt(c, dark(col, 0.25), None, y=0.5, w=w)


@body_kind("slime")
def body_slime(c, b, w, belly):
    col = b.get("color", "#5fd35a")
    c.path("M -0.5 0.2 Q -0.56 0.6 -0.3 0.9 Q -0.1 1.06 0.0 1.05 Q 0.12 1.06 0.3 0.9 Q 0.56 0.6 0.5 0.2 "
           "Q 0.4 0.15 0.26 0.2 Q 0.14 0.16 0.0 0.2 Q -0.14 0.16 -0.26 0.2 Q -0.4 0.15 -0.5 0.2 Z",
           Shade(col, split=0.62), INK, LW, opacity=b.get("opacity", 1.0))
    c.gloss(-0.24, 0.76, 0.07, 0.12, rot=-25, opacity=0.5)
    c.circle(-0.3, 0.56, 0.03, WHITE, stroke=None, opacity=0.5)
    for x, y, r in b.get("bubbles", []):
        c.circle(x, y, r, light(col, 0.3), dark(col, 0.2), 2)


BUILD = {"slim": 0.88, "normal": 1.0, "broad": 1.22, "bulky": 1.42, "huge": 1.62}


def draw_body(look):
    b = look.get("body")
    if not b:
        return None
    c = canvas("Body")
    w = BUILD[look.get("build", "normal")] * b.get("w", 1.0)
    belly = look.get("belly", 0.0)
    if look.get("wings"):
        wk, wc = look["wings"]
        _wings(c, wc, wk)
    if look.get("cape"):
        cp = look["cape"]
        _cape(c, cp["color"], cp.get("lining"), w, cp.get("length", 0.2), cp.get("tattered", False))
    if look.get("tail"):
        tc = look["tail"]
        c.path("M -0.16 0.42 Q -0.44 0.4 -0.5 0.6 Q -0.52 0.7 -0.46 0.74", None, INK, 9, cap="round")
        c.path("M -0.16 0.42 Q -0.44 0.4 -0.5 0.6 Q -0.52 0.7 -0.46 0.74", None, tc, 5, cap="round")
        c.poly([(-0.5, 0.72), (-0.4, 0.8), (-0.5, 0.84)], tc, INK, 2.2)
    kind = b.get("kind", "tunic")
    if kind not in ("ghost", "slime", "ribs"):
        neck = look.get("neck", look.get("skin"))
        if neck:
            c.rect(-0.05, 0.8, 0.09, 0.98, Shade(neck), INK, LW, r=0.03)
    BODY_KINDS[kind](c, b, w, belly)
    if b.get("necklace"):
        for k in range(5):
            c.circle(-0.04 + k * 0.05, 0.8 - abs(k - 2) * 0.015 - 0.04, 0.018, b["necklace"], INK, 1.4)
    return c


# ================================================================== shoulders

def draw_shoulder(look):
    s = look.get("shoulder")
    if not s:
        return None
    c = canvas("Shoulder")
    kind = s["kind"]
    col = s.get("color", STEEL)
    w = BUILD[look.get("build", "normal")]
    if kind in ("pauldrons", "spiked"):
        for (x, y), sc in (((-0.13 * w, 0.82), 0.85), ((0.14 * w, 0.8), 1.0)):
            c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Z" % (
                x - 0.12 * sc, y - 0.06 * sc, x - 0.12 * sc, y + 0.1 * sc, x, y + 0.1 * sc, x + 0.13 * sc, y + 0.1 * sc,
                x + 0.13 * sc, y - 0.05 * sc, x, y - 0.02 * sc, x - 0.12 * sc, y - 0.06 * sc), Shade(col, split=0.55), INK, LW)
            c.path("M %f %f Q %f %f %f %f" % (x - 0.1 * sc, y - 0.0, x, y + 0.05 * sc, x + 0.11 * sc, y), None,
                   s.get("trim", dark(col, 0.3)), 3)
            if kind == "spiked":
                for dx in (-0.05, 0.05):
                    c.poly([(x + dx * sc - 0.025, y + 0.08 * sc), (x + dx * sc + 0.025, y + 0.08 * sc),
                            (x + dx * sc, y + 0.2 * sc)], Shade(s.get("spike", STEEL)), INK, 2.2)
            c.gloss(x - 0.04 * sc, y + 0.05 * sc, 0.03, 0.02)
    elif kind == "fur":
        pts = []
        for k in range(13):
            a = math.radians(180 - k * 15)
            r = 0.26 * w if k % 2 == 0 else 0.2 * w
            pts.append((0.01 + r * math.cos(a), 0.8 + 0.12 * math.sin(a) * (1.0 if k % 2 == 0 else 0.8)))
        pts += [(0.2 * w, 0.74), (0.0, 0.7), (-0.2 * w, 0.74)]
        c.path(smooth_closed(pts), Shade(col, split=0.55), INK, LW)
    elif kind == "collar":
        c.path("M -0.2 0.8 Q -0.34 0.98 -0.26 0.98 Q -0.1 0.9 0.0 0.86 Q 0.12 0.9 0.26 0.98 Q 0.3 0.92 0.22 0.8 Q 0.02 0.76 -0.2 0.8 Z",
               Shade(col), INK, LW)
        if s.get("clasp"):
            c.circle(0.08, 0.82, 0.035, s["clasp"], INK, 2)
    elif kind == "scarf":
        c.path("M -0.16 0.88 Q 0.04 0.8 0.22 0.88 L 0.2 0.78 Q 0.02 0.72 -0.16 0.78 Z", Shade(col), INK, LW)
        c.path("M -0.14 0.82 Q -0.34 0.8 -0.4 0.66 Q -0.3 0.7 -0.2 0.66 Q -0.26 0.74 -0.12 0.76 Z", Shade(col), INK, LW)
    elif kind == "ruff":
        pts = []
        for k in range(9):
            x = -0.2 + k * 0.05
            pts += [(x, 0.84), (x + 0.025, 0.76 if k % 2 else 0.74)]
        pts += [(0.25, 0.84), (0.2, 0.92), (-0.16, 0.92)]
        c.poly(pts, Shade(col, amount=0.15), INK, 2.6)
    elif kind == "egypt":
        c.path("M -0.2 0.86 Q 0.02 0.6 0.24 0.86 Q 0.02 0.76 -0.2 0.86 Z", Shade(col), INK, LW)
        for k, cc in enumerate((s.get("c2", "#2a6fd8"), col, s.get("c2", "#2a6fd8"))):
            c.path("M %f 0.84 Q 0.02 %f %f 0.84" % (-0.17 + k * 0.02, 0.7 - k * 0.02, 0.21 - k * 0.02), None, cc, 4)
    elif kind == "mantle":
        c.path("M -0.24 0.86 Q -0.3 0.66 -0.22 0.6 Q 0.02 0.54 0.26 0.62 Q 0.32 0.7 0.24 0.86 Q 0.02 0.94 -0.24 0.86 Z",
               Shade(col), INK, LW)
        c.path("M -0.22 0.64 Q 0.02 0.58 0.25 0.65", None, s.get("trim", GOLD), 4)
        _emblem(c, s.get("emblem"), 0.08, 0.72, 0.7, s.get("trim", GOLD))
    elif kind == "necklace":
        col = s.get("color", BONE)
        for k in range(7):
            x = -0.12 + k * 0.045
            y = 0.86 - math.sin(k / 6 * math.pi) * 0.1
            if s.get("teeth"):
                c.poly([(x - 0.016, y), (x + 0.016, y), (x, y - 0.06)], col, INK, 1.6)
            else:
                c.circle(x, y, 0.022, col, INK, 1.6)
    elif kind == "chains":
        for k in range(7):
            c.ellipse(-0.16 + k * 0.06, 0.8 - math.sin(k / 6 * math.pi) * 0.1, 0.035, 0.022, None, INK, 5)
            c.ellipse(-0.16 + k * 0.06, 0.8 - math.sin(k / 6 * math.pi) * 0.1, 0.035, 0.022, None, col, 2.6)
    return c


# ================================================================== arms

def _hand(c, pos, col, kind="fist", r=0.062):
    x, y = pos
    if kind == "claw":
        for dx in (-0.04, 0.0, 0.04):
            c.poly([(x + dx - 0.02, y - 0.02), (x + dx + 0.02, y - 0.02), (x + dx + 0.01, y - 0.1)], "#f3ecd9", INK, 1.8)
    if kind == "bone":
        c.circle(x, y, r * 0.8, Shade(col), INK, LW)
        for dx in (-0.03, 0.0, 0.03):
            c.line([(x + dx, y - 0.03), (x + dx + 0.01, y - 0.08)], INK, 6)
            c.line([(x + dx, y - 0.03), (x + dx + 0.01, y - 0.08)], col, 3)
        return
    c.circle(x, y, r, Shade(col, split=0.55), INK, LW)
    c.path("M %f %f Q %f %f %f %f" % (x + 0.01, y + 0.03, x + 0.045, y + 0.01, x + 0.03, y - 0.03), None, dark(col, 0.3),
           2.2, cap="round")


def draw_arm(look, main=True):
    a = look.get("arm")
    if not a:
        return None
    c = canvas("MainHand" if main else "OffHand")
    w = BUILD[look.get("build", "normal")]
    sh = (SH_MAIN[0] * w, SH_MAIN[1]) if main else (SH_OFF[0] * w, SH_OFF[1])
    hand = GRIP_MAIN if main else GRIP_OFF
    f = 1.0 if main else 0.85  # the far arm is a little darker
    kind = a.get("kind", "sleeve")
    col = a.get("color", "#3b6fd8")
    hc = a.get("hand", look.get("skin", "#f2c29b"))
    if not main:
        col, hc = dark(col, 0.12), dark(hc, 0.12)
    thick = a.get("thick", 1.0) * (1.0 + (w - 1.0) * 0.6)
    if kind == "wing":
        # a bat or gargoyle wing in place of an arm
        x0, y0 = sh
        s = 1 if main else -1
        c.path("M %f %f Q %f %f %f %f L %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Z" % (
            x0, y0, x0 + s * 0.12, y0 + 0.1, x0 + s * 0.27, y0 + 0.08, x0 + s * 0.26, y0 - 0.06, x0 + s * 0.2, y0 - 0.06,
            x0 + s * 0.18, y0 - 0.18, x0 + s * 0.1, y0 - 0.16, x0 + s * 0.06, y0 - 0.3, x0, y0 - 0.12), Shade(col), INK, LW)
        return c
    if kind == "ghost":
        tube(c, sh, hand, 0.12, 0.06, Grad([(0, light(col, 0.2)), (1, col, 0.6)]), INK, LW)
        return c
    if kind == "bone":
        mid = ((sh[0] + hand[0]) / 2 + 0.02, (sh[1] + hand[1]) / 2)
        for p0, p1 in ((sh, mid), (mid, hand)):
            c.line([p0, p1], INK, 10)
            c.line([p0, p1], hc, 5.5)
        c.circle(mid[0], mid[1], 0.03, hc, INK, 2)
        _hand(c, hand, hc, "bone")
        return c
    if kind == "bare":
        tube(c, sh, hand, 0.13 * thick, 0.1 * thick, Shade(hc, split=0.55), INK, LW)
        if a.get("band"):
            mx, my = hand[0] - 0.02, hand[1] + 0.08
            c.ellipse(mx, my, 0.06 * thick, 0.025, a["band"], INK, 2.2, rot=-20 if main else 20)
        _hand(c, hand, hc, a.get("hand_kind", "fist"), r=0.062 * min(thick, 1.4))
        return c
    # sleeved arm: upper sleeve, optional cuff and glove
    tube(c, sh, hand, 0.14 * thick, 0.11 * thick, Shade(col, split=0.55), INK, LW)
    if kind == "armour":
        mid = ((sh[0] + hand[0]) / 2, (sh[1] + hand[1]) / 2)
        c.circle(mid[0], mid[1], 0.045 * thick, Shade(light(col, 0.1)), INK, 2.4)
    if kind == "puff":
        c.ellipse(sh[0] + (0.02 if main else -0.02), sh[1] - 0.06, 0.09, 0.08, Shade(a.get("puff", light(col, 0.2))), INK, LW)
    if kind == "bandage":
        for k in range(3):
            t = 0.25 + k * 0.25
            x = sh[0] + (hand[0] - sh[0]) * t
            y = sh[1] + (hand[1] - sh[1]) * t
            c.line([(x - 0.05, y - 0.01), (x + 0.05, y + 0.02)], dark(col, 0.3), 2.2)
    cuff = a.get("cuff")
    if cuff:
        t = 0.78
        x = sh[0] + (hand[0] - sh[0]) * t
        y = sh[1] + (hand[1] - sh[1]) * t
        c.ellipse(x, y, 0.075 * thick, 0.035, Shade(cuff), INK, 2.4, rot=-25 if main else 25)
    _hand(c, hand, hc, a.get("hand_kind", "fist"))
    return c


# ================================================================== legs and feet

def draw_legs(look):
    lg = look.get("legs")
    if not lg:
        return None
    c = canvas("Legs")
    col = lg.get("color", "#5a4a3a")
    kind = lg.get("kind", "pants")
    w = BUILD[look.get("build", "normal")] * 0.95
    if kind == "quadruped":
        # the far pair of legs of an animal, darker
        lc = dark(col, 0.2)
        for x in (0.22, -0.22):
            tube(c, (x, 0.44), (x + 0.02, 0.16), 0.1, 0.08, Shade(lc), INK, LW)
        return c
    base = "M %f 0.46 L %f 0.46 L %f 0.27 Q 0.13 0.22 0.03 0.29 Q -0.08 0.22 %f 0.27 Z" % (-0.2 * w, 0.22 * w, 0.23 * w,
                                                                                        -0.2 * w)
    if kind == "pants":
        c.path(base, Shade(col), INK, LW)
        c.line([(0.03, 0.4), (0.03, 0.3)], dark(col, 0.3), 2)
    elif kind == "skirt":
        c.path("M %f 0.46 L %f 0.46 L %f 0.2 Q 0.03 0.16 %f 0.2 Z" % (-0.2 * w, 0.22 * w, 0.3 * w, -0.28 * w), Shade(col), INK, LW)
        if lg.get("trim"):
            c.path("M %f 0.23 Q 0.03 0.19 %f 0.23" % (-0.27 * w, 0.29 * w), None, lg["trim"], 4)
    elif kind == "tassets":
        c.path(base, Shade(lg.get("under", "#5a4a3a")), INK, LW)
        for x0, x1 in ((-0.2, -0.03), (0.0, 0.13), (0.12, 0.24)):
            c.path("M %f 0.46 L %f 0.46 L %f 0.28 Q %f 0.24 %f 0.28 Z" % (x0 * w, x1 * w, x1 * w, (x0 + x1) / 2 * w, x0 * w),
                   Shade(col), INK, 2.6)
    elif kind == "loincloth":
        c.path(base, Shade(lg.get("under", "#8a6a4a")), INK, LW)
        c.path("M -0.02 0.46 L 0.16 0.46 L 0.18 0.2 L 0.07 0.24 L -0.02 0.2 Z", Shade(col), INK, 2.6)
    elif kind == "bones":
        c.path("M -0.16 0.44 Q 0.03 0.36 0.2 0.44 L 0.16 0.32 Q 0.03 0.3 -0.12 0.32 Z", Shade(col), INK, LW)
    elif kind == "shorts_heart":
        c.path(base, Shade(col), INK, LW)
    else:
        c.path(base, Shade(col), INK, LW)
    if lg.get("belt"):
        c.rect(-0.21 * w, 0.42, 0.23 * w, 0.47, lg["belt"], INK, 2.2)
    return c


def draw_foot(look, main=True):
    ft = look.get("feet")
    if not ft:
        return None
    c = canvas("MainFoot" if main else "OffFoot")
    dx = 0.0 if main else -0.18
    kind = ft.get("kind", "boot")
    col = ft.get("color", "#5a3a24")
    leg = ft.get("leg", look.get("legs", {}).get("color", "#5a4a3a"))
    if not main:
        col, leg = dark(col, 0.14), dark(leg, 0.14)
    hip = (0.1 + dx, 0.3)
    ankle = (0.11 + dx, 0.1)
    if kind == "paw":
        tube(c, (hip[0], 0.3), (ankle[0] + 0.02, 0.08), 0.11, 0.09, Shade(leg), INK, LW)
        c.ellipse(ankle[0] + 0.05, 0.05, 0.08, 0.05, Shade(col), INK, LW)
        for k in range(3):
            c.line([(ankle[0] + 0.07 + k * 0.02, 0.06), (ankle[0] + 0.08 + k * 0.02, 0.01)], INK, 1.6)
        return c
    if kind == "hoof":
        tube(c, hip, (ankle[0], 0.1), 0.12, 0.08, Shade(leg), INK, LW)
        c.poly([(ankle[0] - 0.06, 0.12), (ankle[0] + 0.07, 0.12), (ankle[0] + 0.08, 0.0), (ankle[0] - 0.07, 0.0)],
               Shade(col), INK, LW)
        c.line([(ankle[0] + 0.01, 0.1), (ankle[0] + 0.01, 0.0)], INK, 2)
        return c
    if kind == "bone":
        c.line([hip, ankle], INK, 10)
        c.line([hip, ankle], col, 5)
        c.path("M %f 0.1 L %f 0.06 L %f 0.0 L %f 0.0 Z" % (ankle[0] - 0.04, ankle[0] + 0.14, ankle[0] + 0.15, ankle[0] - 0.05),
               Shade(col), INK, 2.6)
        return c
    if kind == "ghost":
        return None
    shin_w = ft.get("shin", 0.11) * (1.0 + (BUILD[look.get("build", "normal")] - 1.0) * 0.6)
    tube(c, hip, (ankle[0], 0.12), shin_w, shin_w * 0.9, Shade(leg), INK, LW)
    x = ankle[0]
    if kind == "bare":
        c.path("M %f 0.12 L %f 0.08 Q %f 0.06 %f 0.02 L %f 0.0 L %f 0.0 Z" % (x - 0.05, x + 0.1, x + 0.15, x + 0.14, x + 0.12,
                                                                          x - 0.06), Shade(ft.get("skin", look.get("skin", "#f2c29b"))),
               INK, LW)
        return c
    top = {"boot": 0.19, "shoe": 0.1, "sandal": 0.07, "sabaton": 0.18, "pointy": 0.1, "slipper": 0.09,
           "wrap": 0.14, "clog": 0.1}.get(kind, 0.16)
    toe = {"pointy": 0.2, "slipper": 0.18}.get(kind, 0.16)
    if kind == "pointy":
        c.path("M %f %f L %f 0.1 Q %f 0.08 %f 0.12 Q %f 0.0 %f 0.0 L %f 0.0 Z" % (
            x - 0.06, top, x + 0.06, x + 0.16, x + 0.21, x + 0.2, x + 0.1, x - 0.06), Shade(col), INK, LW)
        c.circle(x + 0.21, 0.12, 0.02, GOLD, INK, 1.6)
        return c
    c.path("M %f %f L %f %f Q %f 0.1 %f 0.08 Q %f 0.06 %f 0.03 L %f 0.0 L %f 0.0 Z" % (
        x - 0.065, top, x + 0.06, top, x + 0.06, x + 0.1, x + toe, x + toe, x + toe - 0.01, x - 0.065),
        Shade(col, split=0.55), INK, LW)
    if kind in ("boot", "sabaton"):
        c.path("M %f %f L %f %f" % (x - 0.07, top - 0.02, x + 0.07, top - 0.02), None, ft.get("cuff", dark(col, 0.3)), 5)
    if kind == "sabaton":
        c.line([(x + 0.04, 0.1), (x + 0.1, 0.06)], dark(col, 0.3), 2)
        c.gloss(x - 0.01, 0.12, 0.02, 0.03)
    if kind == "sandal":
        c.line([(x - 0.04, 0.12), (x + 0.06, 0.04)], LEATHER, 3)
    c.rect(x - 0.068, 0.0, x + toe, 0.025, dark(col, 0.35), INK, 2)
    return c


# ================================================================== weapons (MainItem) and off items
# Each item is drawn upright around its grip (gx, gy) and then leaned; local offsets
# (dx, dy) are measured from the grip.

class L:
    """Local coordinates around a grip."""

    def __init__(self, c, gx, gy):
        self.c, self.gx, self.gy = c, gx, gy

    def p(self, dx, dy):
        return (self.gx + dx, self.gy + dy)

    def pts(self, seq):
        return [self.p(x, y) for x, y in seq]

    def d(self, s):
        """A path in local coordinates: numbers are read in pairs (arcs not allowed)."""
        import re
        out = []
        toks = re.findall(r"[MLQCZ]|-?\d*\.?\d+", s)
        i = 0
        while i < len(toks):
            t = toks[i]
            if t in "MLQCZ":
                out.append(t)
                i += 1
                continue
            out.append("%f %f" % (self.gx + float(toks[i]), self.gy + float(toks[i + 1])))
            i += 2
        return " ".join(out)


def _grip(l, length=0.2, col=LEATHER, below=0.1):
    l.c.rect(*l.p(-0.03, -below), *l.p(0.03, length - below), Shade(col), INK, 2.6, r=0.015)


def w_sword(l, p):
    blade = p.get("blade", STEEL)
    ln = p.get("length", 0.62)
    bw = p.get("width", 0.075)
    guard = p.get("guard", GOLD)
    c = l.c
    c.poly(l.pts([(-bw, 0.1), (-bw, ln), (0, ln + 0.09), (bw, ln), (bw, 0.1)]), Shade(blade, split=0.5, angle="side"), INK, LW)
    c.line([l.p(0, 0.14), l.p(0, ln - 0.02)], dark(blade, 0.25), 2.4)
    if p.get("runes"):
        for k in range(3):
            y = 0.22 + k * 0.14
            c.poly(l.pts([(-0.02, y), (0.02, y + 0.04), (-0.02, y + 0.07)]), p["runes"], stroke=None)
    if p.get("glow"):
        c.poly(l.pts([(-bw * 0.5, 0.14), (-bw * 0.5, ln - 0.02), (0, ln + 0.04), (bw * 0.5, ln - 0.02), (bw * 0.5, 0.14)]),
               p["glow"], stroke=None, opacity=0.7)
    gw = p.get("guard_w", 0.15)
    c.rect(*l.p(-gw, 0.05), *l.p(gw, 0.11), Shade(guard), INK, 2.6, r=0.02)
    _grip(l, 0.16, p.get("grip", LEATHER), 0.11)
    c.circle(*l.p(0, -0.13), 0.04, Shade(guard), INK, 2.4)


def w_katana(l, p):
    c = l.c
    blade = p.get("blade", "#e8eef5")
    c.path(l.d("M -0.035 0.08 Q -0.06 0.5 0.02 0.8 Q 0.06 0.5 0.035 0.08 Z"), Shade(blade, angle="side"), INK, LW)
    c.path(l.d("M 0.0 0.1 Q -0.02 0.5 0.02 0.74"), None, "#aab4c2", 2)
    c.ellipse(*l.p(0, 0.07), 0.07, 0.025, p.get("guard", "#2b2b2b"), INK, 2.4)
    c.rect(*l.p(-0.03, -0.2), *l.p(0.03, 0.05), Shade(p.get("grip", "#d8312f")), INK, 2.4, r=0.015)
    for y in (-0.14, -0.07, 0.0):
        c.line([l.p(-0.03, y), l.p(0.03, y + 0.03)], INK, 1.6)


def w_dagger(l, p):
    w_sword(l, dict(p, length=p.get("length", 0.3), width=0.055, guard_w=0.09))


def w_sabre(l, p):
    c = l.c
    blade = p.get("blade", STEEL)
    c.path(l.d("M -0.04 0.1 Q -0.06 0.46 0.12 0.7 Q 0.06 0.44 0.04 0.1 Z"), Shade(blade, angle="side"), INK, LW)
    c.path(l.d("M -0.08 0.12 Q -0.12 -0.04 -0.04 -0.14 L 0.06 -0.14"), None, INK, 6)
    c.path(l.d("M -0.08 0.12 Q -0.12 -0.04 -0.04 -0.14 L 0.06 -0.14"), None, p.get("guard", GOLD), 3)
    c.rect(*l.p(-0.1, 0.06), *l.p(0.1, 0.11), Shade(p.get("guard", GOLD)), INK, 2.4, r=0.02)
    _grip(l, 0.15, p.get("grip", "#3a2a30"), 0.1)


def _haft(l, bottom, top, col=WOOD, w=0.032):
    l.c.rect(*l.p(-w, bottom), *l.p(w, top), Shade(col, angle="side"), INK, 2.6, r=w * 0.8)


def w_axe(l, p):
    c = l.c
    _haft(l, -0.22, 0.56, p.get("haft", WOOD))
    head = p.get("head", STEEL)
    c.path(l.d("M 0.02 0.36 Q 0.22 0.3 0.28 0.42 Q 0.32 0.54 0.28 0.66 Q 0.22 0.76 0.02 0.66 Z"), Shade(head, split=0.55), INK, LW)
    c.path(l.d("M 0.26 0.44 Q 0.3 0.54 0.26 0.64"), None, light(head, 0.5), 3)
    if p.get("double"):
        c.path(l.d("M -0.02 0.36 Q -0.22 0.3 -0.28 0.42 Q -0.32 0.54 -0.28 0.66 Q -0.22 0.76 -0.02 0.66 Z"), Shade(head, split=0.55),
               INK, LW)
    c.rect(*l.p(-0.045, 0.38), *l.p(0.045, 0.64), Shade(dark(head, 0.2)), INK, 2.4, r=0.01)
    if p.get("spike"):
        c.poly(l.pts([(-0.025, 0.64), (0.025, 0.64), (0, 0.78)]), Shade(head), INK, 2.2)


def w_hatchet(l, p):
    c = l.c
    _haft(l, -0.16, 0.36, p.get("haft", WOOD))
    head = p.get("head", STEEL)
    c.path(l.d("M 0.02 0.24 Q 0.16 0.2 0.2 0.28 Q 0.22 0.36 0.2 0.42 Q 0.14 0.46 0.02 0.4 Z"), Shade(head), INK, LW)


def w_hammer(l, p):
    c = l.c
    _haft(l, -0.24, 0.5, p.get("haft", WOOD))
    head = p.get("head", "#9aa3ad")
    big = p.get("big", 1.0)
    c.rect(*l.p(-0.16 * big, 0.44), *l.p(0.16 * big, 0.44 + 0.18 * big), Shade(head, split=0.55), INK, LW, r=0.03)
    c.rect(*l.p(-0.17 * big, 0.47), *l.p(-0.12 * big, 0.42 + 0.18 * big), Shade(dark(head, 0.15)), INK, 2.2, r=0.01)
    c.rect(*l.p(0.12 * big, 0.47), *l.p(0.17 * big, 0.42 + 0.18 * big), Shade(dark(head, 0.15)), INK, 2.2, r=0.01)
    if p.get("emblem"):
        _emblem(c, p["emblem"], *l.p(0, 0.53 * big + 0.0), 0.8, p.get("emblem_color", GOLD))
    c.gloss(*l.p(-0.06, 0.58), 0.05, 0.02)


def w_mace(l, p):
    c = l.c
    _haft(l, -0.2, 0.4, p.get("haft", "#6b4a2e"))
    head = p.get("head", STEEL)
    cx, cy = l.p(0, 0.48)
    if p.get("spiked", True):
        c.poly(star_pts(cx, cy, 0.15, 0.09, 8), Shade(head), INK, LW)
    c.circle(cx, cy, 0.1, Shade(head), INK, LW)
    c.gloss(cx - 0.03, cy + 0.03, 0.03, 0.02)


def w_club(l, p):
    c = l.c
    col = p.get("color", "#8a5a34")
    s = p.get("size", 1.0)
    c.path(l.d("M -0.04 -0.2 L -0.09 %f Q 0.0 %f 0.11 %f L 0.05 -0.2 Z" % (0.5 * s, 0.66 * s, 0.5 * s)), Shade(col, split=0.55),
           INK, LW)
    for x, y in ((0.05, 0.4 * s), (-0.04, 0.28 * s), (0.02, 0.52 * s)):
        c.circle(*l.p(x, y), 0.02, dark(col, 0.3), stroke=None)
    if p.get("spikes"):
        for x, y, a in ((0.1, 0.44 * s, -1), (-0.09, 0.36 * s, 1), (0.08, 0.2 * s, -1), (-0.1, 0.56 * s, 1)):
            c.poly(l.pts([(x, y - 0.03), (x, y + 0.03), (x - a * 0.08, y)]), Shade(STEEL), INK, 2)
    c.rect(*l.p(-0.05, -0.16), *l.p(0.06, -0.06), LEATHER, INK, 2.2)


def w_spear(l, p):
    c = l.c
    _haft(l, -0.55, 0.66, p.get("haft", WOOD), 0.028)
    head = p.get("head", STEEL)
    c.path(l.d("M 0 1.0 Q 0.08 0.8 0.05 0.68 L -0.05 0.68 Q -0.08 0.8 0 1.0 Z"), Shade(head, angle="side"), INK, LW)
    c.rect(*l.p(-0.045, 0.62), *l.p(0.045, 0.69), Shade(p.get("band", GOLD)), INK, 2.2)
    if p.get("tassel"):
        c.path(l.d("M -0.03 0.62 Q -0.12 0.56 -0.1 0.46 Q -0.06 0.52 -0.02 0.56"), p["tassel"], INK, 2)
    if p.get("halberd"):
        c.path(l.d("M 0.03 0.5 Q 0.24 0.48 0.26 0.62 Q 0.24 0.74 0.03 0.7 Z"), Shade(head), INK, LW)
        c.poly(l.pts([(-0.03, 0.56), (-0.03, 0.64), (-0.16, 0.58)]), Shade(head), INK, 2.2)


def w_trident(l, p):
    c = l.c
    _haft(l, -0.5, 0.6, p.get("haft", "#5a3e2b"), 0.028)
    head = p.get("head", "#c9a23a")
    c.path(l.d("M -0.14 0.86 L -0.14 0.62 Q 0.0 0.54 0.14 0.62 L 0.14 0.86 L 0.1 0.86 L 0.1 0.66 L 0.03 0.64 L 0.03 0.92 "
               "L -0.03 0.92 L -0.03 0.64 L -0.1 0.66 L -0.1 0.86 Z"), Shade(head), INK, 2.6)
    for x in (-0.12, 0.12):
        c.poly(l.pts([(x - 0.035, 0.84), (x + 0.035, 0.84), (x, 0.94)]), Shade(head), INK, 2)
    c.poly(l.pts([(-0.04, 0.9), (0.04, 0.9), (0, 1.02)]), Shade(head), INK, 2)


def w_pitchfork(l, p):
    w_trident(l, dict(p, head=p.get("head", "#8f98a3"), haft=p.get("haft", WOOD)))


def w_scythe(l, p):
    c = l.c
    _haft(l, -0.5, 0.66, p.get("haft", "#3a2a30"), 0.03)
    blade = p.get("blade", "#cfd6de")
    c.path(l.d("M 0.02 0.66 Q -0.2 0.86 -0.6 0.7 Q -0.3 0.7 -0.04 0.56 Z"), Shade(blade), INK, LW)
    c.path(l.d("M -0.06 0.64 Q -0.26 0.76 -0.52 0.7"), None, light(blade, 0.4), 2.4)
    c.rect(*l.p(-0.05, 0.54), *l.p(0.05, 0.64), Shade(p.get("band", "#6a6f7a")), INK, 2.2)


def w_staff(l, p):
    c = l.c
    top = p.get("top", "orb")
    col = p.get("haft", WOOD)
    c.path(l.d("M -0.03 -0.5 L -0.035 0.52 Q 0.0 0.56 0.035 0.52 L 0.03 -0.5 Z"), Shade(col, angle="side"), INK, 2.8)
    for y in (-0.2, 0.1, 0.34):
        c.line([l.p(-0.03, y), l.p(0.03, y + 0.03)], dark(col, 0.3), 2)
    ox, oy = l.p(0, 0.66)
    if top == "orb":
        glow = p.get("orb", "#5fd1ff")
        c.circle(ox, oy, 0.17, glow, stroke=None, opacity=0.3)
        c.path(l.d("M -0.1 0.52 Q -0.12 0.7 -0.04 0.78 M 0.1 0.52 Q 0.12 0.7 0.04 0.78"), None, INK, 7, cap="round")
        c.path(l.d("M -0.1 0.52 Q -0.12 0.7 -0.04 0.78 M 0.1 0.52 Q 0.12 0.7 0.04 0.78"), None, p.get("claw", col), 3.6,
               cap="round")
        c.circle(ox, oy, 0.09, Radial([(0, WHITE), (0.5, light(glow, 0.3)), (1, glow)], 0.4, 0.35, 0.6), INK, LW)
        c.circle(ox - 0.03, oy + 0.03, 0.022, WHITE, stroke=None)
    elif top == "crystal":
        glow = p.get("orb", "#c86bff")
        c.circle(ox, oy, 0.16, glow, stroke=None, opacity=0.3)
        c.poly([(ox, oy + 0.16), (ox + 0.07, oy + 0.02), (ox, oy - 0.12), (ox - 0.07, oy + 0.02)], Shade(glow, angle="side"), INK, LW)
        c.line([(ox, oy + 0.14), (ox, oy - 0.1)], light(glow, 0.5), 2)
    elif top == "skull":
        c.circle(ox, oy, 0.16, p.get("orb", "#8cff6a"), stroke=None, opacity=0.28)
        c.ellipse(ox, oy + 0.01, 0.09, 0.085, Shade(BONE), INK, LW)
        c.rect(ox - 0.045, oy - 0.1, ox + 0.045, oy - 0.05, Shade(BONE), INK, 2.2)
        c.circle(ox - 0.035, oy + 0.0, 0.022, p.get("orb", "#8cff6a"), INK, 1.4)
        c.circle(ox + 0.035, oy + 0.0, 0.022, p.get("orb", "#8cff6a"), INK, 1.4)
    elif top == "crook":
        c.path(l.d("M 0 0.5 Q 0.0 0.82 0.16 0.8 Q 0.28 0.76 0.22 0.62"), None, INK, 10, cap="round")
        c.path(l.d("M 0 0.5 Q 0.0 0.82 0.16 0.8 Q 0.28 0.76 0.22 0.62"), None, p.get("crook", col), 6, cap="round")
    elif top == "leaves":
        c.path(l.d("M 0 0.5 Q -0.1 0.66 -0.02 0.8 Q 0.1 0.7 0.06 0.56"), None, INK, 8, cap="round")
        c.path(l.d("M 0 0.5 Q -0.1 0.66 -0.02 0.8 Q 0.1 0.7 0.06 0.56"), None, col, 4.5, cap="round")
        for x, y, r in ((-0.1, 0.72, 40), (0.08, 0.66, -40), (-0.02, 0.84, 0), (0.1, 0.8, -60)):
            pts = rot_pts([(x, y - 0.05), (x + 0.04, y), (x, y + 0.07), (x - 0.04, y)], r, x, y)
            c.path(smooth_closed(l.pts(pts)), Shade(p.get("leaf", "#59b04a")), INK, 2.2)
        c.circle(ox, oy - 0.02, 0.04, p.get("orb", "#ffe36b"), INK, 2)
    elif top == "sun":
        c.poly(star_pts(ox, oy, 0.14, 0.08, 10), Shade(p.get("orb", GOLD)), INK, 2.6)
        c.circle(ox, oy, 0.06, light(p.get("orb", GOLD), 0.4), INK, 2.2)
    elif top == "flame":
        c.path(l.d("M 0 0.5 Q -0.14 0.6 -0.08 0.76 Q -0.04 0.7 -0.02 0.74 Q 0.0 0.86 0.06 0.9 Q 0.04 0.8 0.1 0.74 Q 0.14 0.6 0 0.5 Z"),
               Shade(p.get("orb", "#ff7a1a")), INK, 2.6)
        c.path(l.d("M 0 0.54 Q -0.06 0.62 -0.02 0.7 Q 0.02 0.66 0.04 0.7 Q 0.08 0.62 0 0.54 Z"), "#ffe36b", stroke=None)
    elif top == "ankh":
        gold = p.get("orb", GOLD)
        c.ellipse(ox, oy + 0.04, 0.06, 0.08, None, INK, 10)
        c.ellipse(ox, oy + 0.04, 0.06, 0.08, None, gold, 5)
        c.line([l.p(-0.1, 0.58), l.p(0.1, 0.58)], INK, 10)
        c.line([l.p(-0.1, 0.58), l.p(0.1, 0.58)], gold, 5)


def w_wand(l, p):
    c = l.c
    c.rect(*l.p(-0.022, -0.1), *l.p(0.022, 0.32), Shade(p.get("haft", "#4a2f20"), angle="side"), INK, 2.4, r=0.02)
    col = p.get("tip", "#ffe36b")
    x, y = l.p(0, 0.4)
    c.circle(x, y, 0.12, col, stroke=None, opacity=0.25)
    c.poly(star_pts(x, y, 0.09, 0.04), Shade(col), INK, 2.4)


def w_bow(l, p):
    c = l.c
    col = p.get("color", "#9a6234")
    h = p.get("height", 0.52)
    # limbs curve forward; the string runs behind the grip
    c.path(l.d("M -0.02 %f Q 0.26 %f 0.06 0.0 Q 0.26 %f -0.02 %f" % (h, h * 0.6, -h * 0.6, -h)), None, INK, 11, cap="round")
    c.path(l.d("M -0.02 %f Q 0.26 %f 0.06 0.0 Q 0.26 %f -0.02 %f" % (h, h * 0.6, -h * 0.6, -h)), None, col, 6.5, cap="round")
    c.line([l.p(-0.02, h), l.p(-0.08, 0.0), l.p(-0.02, -h)], p.get("string", "#f3ecd9"), 2.2, cap="round")
    c.rect(*l.p(0.02, -0.07), *l.p(0.1, 0.07), Shade(p.get("grip", LEATHER)), INK, 2.2, r=0.02)
    if p.get("glow"):
        c.path(l.d("M -0.02 %f Q 0.26 %f 0.06 0.0 Q 0.26 %f -0.02 %f" % (h, h * 0.6, -h * 0.6, -h)), None, p["glow"], 2, cap="round")
    if p.get("arrow", True):
        c.line([l.p(-0.08, 0.0), l.p(0.4, 0.0)], INK, 6)
        c.line([l.p(-0.08, 0.0), l.p(0.4, 0.0)], "#d8b07a", 3)
        c.poly(l.pts([(0.38, 0.03), (0.48, 0.0), (0.38, -0.03)]), STEEL, INK, 1.6)
        c.poly(l.pts([(-0.1, 0.0), (-0.04, 0.04), (-0.02, 0.0), (-0.04, -0.04)]), p.get("fletch", "#e8402f"), INK, 1.4)


def w_crossbow(l, p):
    c = l.c
    col = p.get("color", "#7a4a2a")
    c.rect(*l.p(-0.18, -0.03), *l.p(0.42, 0.04), Shade(col), INK, LW, r=0.02)
    c.path(l.d("M 0.34 0.3 Q 0.46 0.0 0.34 -0.3"), None, INK, 10, cap="round")
    c.path(l.d("M 0.34 0.3 Q 0.46 0.0 0.34 -0.3"), None, p.get("limbs", STEEL), 5.5, cap="round")
    c.line([l.p(0.34, 0.3), l.p(0.1, 0.0), l.p(0.34, -0.3)], "#f3ecd9", 2)
    c.line([l.p(0.1, 0.05), l.p(0.5, 0.05)], INK, 5)
    c.line([l.p(0.1, 0.05), l.p(0.5, 0.05)], "#d8b07a", 2.4)
    c.poly(l.pts([(0.48, 0.08), (0.56, 0.05), (0.48, 0.02)]), STEEL, INK, 1.4)
    c.rect(*l.p(-0.03, -0.12), *l.p(0.04, -0.02), Shade(dark(col, 0.2)), INK, 2)


def w_lute(l, p):
    c = l.c
    col = p.get("color", "#c9823a")
    c.rect(*l.p(-0.03, -0.12), *l.p(0.03, 0.34), Shade("#5a3a24", angle="side"), INK, 2.4, r=0.01)
    c.rect(*l.p(-0.05, -0.2), *l.p(0.05, -0.1), Shade("#5a3a24"), INK, 2.2, r=0.02)
    c.path(l.d("M 0 0.3 Q -0.22 0.36 -0.2 0.56 Q -0.16 0.76 0 0.76 Q 0.16 0.76 0.2 0.56 Q 0.22 0.36 0 0.3 Z"),
           Shade(col, split=0.55), INK, LW)
    c.circle(*l.p(0, 0.56), 0.05, "#3a2418", INK, 2)
    for dx in (-0.015, 0.015):
        c.line([l.p(dx, -0.14), l.p(dx, 0.66)], "#f3ecd9", 1.2)
    c.rect(*l.p(-0.06, 0.68), *l.p(0.06, 0.71), "#3a2418", stroke=None)


def w_torch(l, p):
    c = l.c
    c.path(l.d("M -0.03 -0.2 L -0.05 0.36 L 0.05 0.36 L 0.03 -0.2 Z"), Shade(WOOD), INK, 2.6)
    c.rect(*l.p(-0.06, 0.3), *l.p(0.06, 0.38), "#6b6f78", INK, 2)
    fl = p.get("flame", "#ff7a1a")
    c.path(l.d("M 0 0.36 Q -0.14 0.46 -0.06 0.62 Q -0.02 0.56 0.0 0.6 Q 0.02 0.72 0.06 0.74 Q 0.06 0.64 0.1 0.58 Q 0.14 0.44 0 0.36 Z"),
           Shade(fl), INK, 2.6)
    c.path(l.d("M 0 0.4 Q -0.06 0.46 -0.02 0.54 Q 0.02 0.52 0.03 0.55 Q 0.07 0.48 0 0.4 Z"), "#ffe36b", stroke=None)


def w_rolling_pin(l, p):
    c = l.c
    c.rect(*l.p(-0.02, -0.2), *l.p(0.02, 0.62), Shade("#7a4a2a"), INK, 2.2, r=0.02)
    c.rect(*l.p(-0.07, -0.06), *l.p(0.07, 0.5), Shade(p.get("color", "#e2b77a"), angle="side"), INK, LW, r=0.05)


def w_pan(l, p):
    c = l.c
    c.rect(*l.p(-0.025, -0.18), *l.p(0.025, 0.3), Shade("#4a3a30"), INK, 2.4, r=0.02)
    c.ellipse(*l.p(0, 0.48), 0.18, 0.2, Shade("#3d3f46", split=0.5), INK, LW)
    c.ellipse(*l.p(0, 0.48), 0.12, 0.14, "#575a63", stroke=None)
    c.gloss(*l.p(-0.05, 0.54), 0.04, 0.06)


def w_fish(l, p):
    c = l.c
    col = p.get("color", "#5aa8d8")
    c.path(l.d("M 0.0 -0.06 Q -0.12 0.3 0.0 0.62 Q 0.12 0.3 0.0 -0.06 Z"), Shade(col, angle="side"), INK, LW)
    c.poly(l.pts([(0.0, -0.04), (-0.1, -0.16), (0.1, -0.16)]), Shade(col), INK, 2.4)
    c.circle(*l.p(0.02, 0.5), 0.02, INK, stroke=None)
    for y in (0.2, 0.3, 0.4):
        c.path(l.d("M -0.05 %f Q 0.0 %f 0.05 %f" % (y, y - 0.04, y)), None, dark(col, 0.3), 1.8)


def w_bell(l, p):
    c = l.c
    c.rect(*l.p(-0.025, -0.14), *l.p(0.025, 0.2), Shade(WOOD), INK, 2.4, r=0.02)
    c.path(l.d("M -0.14 0.2 Q -0.12 0.48 0 0.48 Q 0.12 0.48 0.14 0.2 Z"), Shade(GOLD), INK, LW)
    c.circle(*l.p(0, 0.18), 0.035, "#8a6a2a", INK, 2)


def w_scepter(l, p):
    c = l.c
    col = p.get("color", GOLD)
    c.rect(*l.p(-0.025, -0.2), *l.p(0.025, 0.4), Shade(col, angle="side"), INK, 2.4, r=0.02)
    c.circle(*l.p(0, 0.46), 0.07, Shade(p.get("gem", "#d6284f")), INK, LW)
    c.poly(l.pts([(-0.07, 0.38), (0.07, 0.38), (0.1, 0.44), (-0.1, 0.44)]), Shade(col), INK, 2.2)
    c.gloss(*l.p(-0.02, 0.48), 0.02, 0.02, opacity=0.6)


def w_marotte(l, p):
    c = l.c
    c.rect(*l.p(-0.025, -0.16), *l.p(0.025, 0.34), Shade(WOOD), INK, 2.4, r=0.02)
    c.circle(*l.p(0, 0.44), 0.08, Shade("#f2c29b"), INK, LW)
    c.path(l.d("M -0.08 0.48 Q -0.18 0.6 -0.2 0.5 M 0.08 0.48 Q 0.18 0.6 0.2 0.5"), None, INK, 7)
    c.path(l.d("M -0.08 0.48 Q -0.18 0.6 -0.2 0.5"), None, "#d8312f", 4)
    c.path(l.d("M 0.08 0.48 Q 0.18 0.6 0.2 0.5"), None, GOLD, 4)
    c.circle(*l.p(0.02, 0.44), 0.012, INK, stroke=None)


def w_cleaver(l, p):
    c = l.c
    _grip(l, 0.18, WOOD, 0.14)
    blade = p.get("blade", "#b9c1cb")
    s = p.get("size", 1.0)
    c.path(l.d("M -0.04 0.04 L -0.04 %f Q 0.1 %f %f %f L %f 0.04 Z" % (0.5 * s, 0.56 * s, 0.22 * s, 0.5 * s, 0.22 * s)),
           Shade(blade, split=0.5), INK, LW)
    c.circle(*l.p(0.14 * s, 0.42 * s), 0.025, "#ffffff", INK, 1.6)
    if p.get("blood"):
        c.path(l.d("M 0.18 0.2 Q 0.2 0.14 0.22 0.2 L 0.22 0.1 Q 0.2 0.04 0.18 0.1 Z"), "#b3212f", stroke=None)


def w_shovel(l, p):
    c = l.c
    _haft(l, -0.24, 0.5, WOOD, 0.026)
    c.path(l.d("M -0.1 0.48 L 0.1 0.48 L 0.1 0.7 Q 0.0 0.82 -0.1 0.7 Z"), Shade("#8f98a3"), INK, LW)


def w_flask(l, p):
    """A round flask held up by its neck, ready to throw."""
    c = l.c
    col = p.get("color", "#5fd85a")
    c.circle(*l.p(0.0, 0.2), 0.13, Shade(col), INK, LW)
    c.path(l.d("M -0.1 0.2 Q 0.0 0.27 0.1 0.2 Q 0.1 0.1 0.0 0.08 Q -0.1 0.1 -0.1 0.2 Z"), dark(col, 0.2), stroke=None,
           opacity=0.6)
    c.rect(*l.p(-0.035, 0.31), *l.p(0.035, 0.42), "#dfe8f0", INK, 2.4)
    c.rect(*l.p(-0.045, 0.41), *l.p(0.045, 0.46), "#9a6234", INK, 2.2, r=0.01)
    c.gloss(*l.p(-0.05, 0.25), 0.025, 0.04, opacity=0.6)
    c.circle(*l.p(0.07, 0.48), 0.025, light(col, 0.4), stroke=None, opacity=0.8)


def w_saber_light(l, p):
    c = l.c
    col = p.get("color", "#3ab0ff")
    c.path(l.d("M -0.07 0.12 L -0.07 0.8 Q 0 0.9 0.07 0.8 L 0.07 0.12 Z"), col, stroke=None, opacity=0.35)
    c.path(l.d("M -0.035 0.12 L -0.035 0.8 Q 0 0.86 0.035 0.8 L 0.035 0.12 Z"), light(col, 0.5), stroke=None)
    c.path(l.d("M -0.015 0.14 L -0.015 0.79 L 0.015 0.79 L 0.015 0.14 Z"), WHITE, stroke=None)
    c.rect(*l.p(-0.04, -0.16), *l.p(0.04, 0.13), Shade("#b4bcc6", angle="side"), INK, 2.6, r=0.01)
    c.rect(*l.p(-0.045, 0.06), *l.p(0.045, 0.12), "#3a3f48", INK, 2)
    for y in (-0.1, -0.05, 0.0):
        c.line([l.p(-0.04, y), l.p(0.04, y)], "#3a3f48", 2)
    c.circle(*l.p(0.0, 0.03), 0.012, "#e8402f", stroke=None)


WEAPONS = {"sword": w_sword, "katana": w_katana, "dagger": w_dagger, "sabre": w_sabre, "axe": w_axe, "hatchet": w_hatchet,
           "hammer": w_hammer, "mace": w_mace, "club": w_club, "spear": w_spear, "trident": w_trident,
           "pitchfork": w_pitchfork, "scythe": w_scythe, "staff": w_staff, "wand": w_wand, "bow": w_bow,
           "crossbow": w_crossbow, "lute": w_lute, "torch": w_torch, "rolling_pin": w_rolling_pin, "pan": w_pan,
           "fish": w_fish, "bell": w_bell, "scepter": w_scepter, "marotte": w_marotte, "cleaver": w_cleaver,
           "shovel": w_shovel, "lightsaber": w_saber_light, "flask": w_flask}

# how far each kind leans forward at rest (degrees) unless the look says otherwise
LEAN = {"sword": 28, "katana": 30, "dagger": 40, "sabre": 30, "axe": 20, "hatchet": 25, "hammer": 18, "mace": 22,
        "club": 22, "spear": 8, "trident": 8, "pitchfork": 8, "scythe": 4, "staff": 6, "wand": 30, "bow": 0,
        "crossbow": 0, "lute": 30, "torch": 15, "rolling_pin": 30, "pan": 25, "fish": 30, "bell": 20, "scepter": 20,
        "marotte": 22, "cleaver": 25, "shovel": 12, "lightsaber": 28, "flask": 10}


def draw_weapon(plan, part="MainItem"):
    if not plan:
        return None
    c = canvas(part)
    gx, gy = FRAMES[part][1]
    lean = plan.get("lean", LEAN.get(plan["kind"], 20))
    c.begin(rotate=-lean, about=(gx, gy))
    WEAPONS[plan["kind"]](L(c, gx, gy), plan)
    c.end()
    return c


# ---- off items

def o_shield_round(l, p):
    c = l.c
    col = p.get("color", "#c8312f")
    r = p.get("r", 0.2)
    c.circle(*l.p(0.02, 0.0), r, Shade(col, split=0.55), INK, LW)
    c.circle(*l.p(0.02, 0.0), r * 0.8, None, p.get("rim", GOLD), 5)
    if p.get("planks"):
        for dx in (-0.08, 0.04):
            c.line([l.p(dx + 0.02, r * 0.75), l.p(dx + 0.02, -r * 0.75)], dark(col, 0.3), 2.2)
    _emblem(c, p.get("emblem"), *l.p(0.02, 0.0), 1.0, p.get("emblem_color", GOLD))
    if not p.get("emblem"):
        c.circle(*l.p(0.02, 0.0), r * 0.28, Shade(p.get("boss", STEEL)), INK, 2.4)
    c.gloss(*l.p(-0.05, 0.08), 0.04, 0.03)


def o_shield_kite(l, p):
    c = l.c
    col = p.get("color", "#2f6fd6")
    s = p.get("size", 1.0)
    c.path(l.d("M %f %f Q 0.02 %f %f %f Q %f %f 0.02 %f Q %f %f %f %f Z" % (
        -0.18 * s, 0.2 * s, 0.26 * s, 0.22 * s, 0.2 * s, 0.24 * s, -0.1 * s, -0.32 * s, -0.2 * s, -0.1 * s, -0.18 * s, 0.2 * s)),
           Shade(col, split=0.55), INK, LW)
    rim = p.get("rim", GOLD)
    c.path(l.d("M %f %f Q 0.02 %f %f %f Q %f %f 0.02 %f Q %f %f %f %f Z" % (
        -0.14 * s, 0.17 * s, 0.22 * s, 0.18 * s, 0.17 * s, 0.19 * s, -0.08 * s, -0.26 * s, -0.16 * s, -0.08 * s, -0.14 * s,
        0.17 * s)), None, rim, 3.4)
    _emblem(c, p.get("emblem", "cross"), *l.p(0.02, 0.0), 1.1 * s, p.get("emblem_color", rim))
    if p.get("spikes"):
        c.poly(l.pts([(0.0, 0.02), (0.04, 0.02), (0.02, 0.16)]), STEEL, INK, 2)


def o_buckler(l, p):
    o_shield_round(l, dict(p, r=p.get("r", 0.14)))


def o_book(l, p):
    c = l.c
    col = p.get("color", "#7a2f8a")
    c.rect(*l.p(-0.14, -0.17), *l.p(0.16, 0.17), Shade(col), INK, LW, r=0.03)
    c.rect(*l.p(0.12, -0.15), *l.p(0.17, 0.15), "#f3ecd9", INK, 2)
    c.rect(*l.p(-0.14, -0.17), *l.p(-0.08, 0.17), Shade(dark(col, 0.2)), INK, 2.2, r=0.02)
    _emblem(c, p.get("emblem", "star"), *l.p(0.03, 0.0), 1.0, p.get("emblem_color", GOLD))


def o_scroll(l, p):
    c = l.c
    c.rect(*l.p(-0.06, -0.16), *l.p(0.14, 0.16), Shade("#f3e3bc"), INK, LW)
    for y in (-0.16, 0.16):
        c.ellipse(*l.p(0.04, y), 0.13, 0.035, Shade("#e2cd98"), INK, 2.4)
    for y in (0.06, 0.0, -0.06):
        c.line([l.p(-0.02, y), l.p(0.1, y)], "#8a7a5a", 2)


def o_potion(l, p):
    c = l.c
    col = p.get("color", "#e8402f")
    c.circle(*l.p(0.0, -0.04), 0.12, Shade(col), INK, LW)
    c.rect(*l.p(-0.035, 0.06), *l.p(0.035, 0.16), "#dfe8f0", INK, 2.4)
    c.rect(*l.p(-0.045, 0.15), *l.p(0.045, 0.2), "#9a6234", INK, 2.2, r=0.01)
    c.gloss(*l.p(-0.04, 0.0), 0.025, 0.04, opacity=0.6)


def o_quiver(l, p):
    c = l.c
    col = p.get("color", "#8a5330")
    for k, fc in enumerate(p.get("fletch", ["#e8402f", "#f3ecd9", "#e8402f"])):
        x = -0.05 + k * 0.05
        c.line([l.p(x, 0.0), l.p(x - 0.04, 0.3)], INK, 4.5)
        c.line([l.p(x, 0.0), l.p(x - 0.04, 0.3)], "#d8b07a", 2)
        c.poly(l.pts([(x - 0.04, 0.3), (x - 0.08, 0.22), (x - 0.02, 0.22)]), fc, INK, 1.4)
    c.path(l.d("M -0.1 0.18 L 0.1 0.18 L 0.08 -0.28 L -0.08 -0.28 Z"), Shade(col), INK, LW)
    c.line([l.p(-0.09, 0.12), l.p(0.09, 0.12)], dark(col, 0.35), 3)
    c.line([l.p(-0.08, -0.2), l.p(0.08, -0.2)], dark(col, 0.35), 3)


def o_lantern(l, p):
    c = l.c
    glow = p.get("glow", "#ffd84a")
    c.path(l.d("M 0 0.24 Q 0.0 0.3 0.06 0.28 M 0 0.24 L 0 0.16"), None, INK, 3)
    c.circle(*l.p(0, -0.02), 0.2, glow, stroke=None, opacity=0.22)
    c.rect(*l.p(-0.09, -0.16), *l.p(0.09, 0.1), Shade(glow, amount=0.1), INK, LW, r=0.02)
    frame = p.get("frame", "#3a3346")
    c.rect(*l.p(-0.11, 0.08), *l.p(0.11, 0.16), frame, INK, 2.4, r=0.02)
    c.rect(*l.p(-0.11, -0.2), *l.p(0.11, -0.14), frame, INK, 2.4, r=0.02)
    c.line([l.p(0, 0.08), l.p(0, -0.14)], frame, 3)
    if p.get("ghost"):
        c.path(l.d("M -0.04 -0.1 Q -0.06 0.04 0.0 0.06 Q 0.06 0.04 0.04 -0.1 L 0.02 -0.06 L 0.0 -0.1 L -0.02 -0.06 Z"),
               WHITE, stroke=None, opacity=0.8)


def o_orb(l, p):
    c = l.c
    col = p.get("color", "#c86bff")
    c.circle(*l.p(0.02, 0.06), 0.2, col, stroke=None, opacity=0.25)
    c.circle(*l.p(0.02, 0.06), 0.12, Radial([(0, WHITE), (0.45, light(col, 0.3)), (1, col)], 0.4, 0.35, 0.65), INK, LW)
    c.circle(*l.p(-0.02, 0.1), 0.025, WHITE, stroke=None)
    if p.get("stand"):
        c.path(l.d("M -0.1 -0.1 L 0.14 -0.1 L 0.08 -0.04 L -0.04 -0.04 Z"), Shade(p["stand"]), INK, 2.4)


def o_flame(l, p):
    c = l.c
    col = p.get("color", "#ff7a1a")
    c.circle(*l.p(0.02, 0.12), 0.18, col, stroke=None, opacity=0.25)
    c.path(l.d("M 0.02 -0.02 Q -0.16 0.06 -0.08 0.24 Q -0.04 0.18 -0.02 0.22 Q 0.0 0.34 0.08 0.38 Q 0.06 0.26 0.12 0.22 Q 0.2 0.06 0.02 -0.02 Z"),
           Shade(col), INK, 2.6)
    c.path(l.d("M 0.02 0.02 Q -0.06 0.08 -0.02 0.16 Q 0.02 0.14 0.04 0.18 Q 0.1 0.08 0.02 0.02 Z"), p.get("core", "#ffe36b"),
           stroke=None)


def o_coin_bag(l, p):
    c = l.c
    col = p.get("color", "#c9a25a")
    c.path(l.d("M -0.06 0.1 Q -0.2 0.04 -0.18 -0.12 Q -0.14 -0.24 0.02 -0.24 Q 0.18 -0.24 0.2 -0.12 Q 0.22 0.04 0.08 0.1 Z"),
           Shade(col), INK, LW)
    c.path(l.d("M -0.06 0.1 L -0.1 0.18 L 0.12 0.18 L 0.08 0.1 Z"), Shade(col), INK, 2.4)
    c.line([l.p(-0.07, 0.1), l.p(0.09, 0.1)], "#8a3a2a", 4)
    _emblem(c, "coin", *l.p(0.02, -0.08), 1.0, GOLD)


def o_shuriken(l, p):
    c = l.c
    x, y = l.p(0.02, 0.02)
    c.poly(star_pts(x, y, 0.14, 0.045, 4, start=45), Shade("#b4bcc6"), INK, LW)
    c.circle(x, y, 0.025, "#3a3f48", INK, 1.6)


def o_pumpkin(l, p):
    c = l.c
    col = p.get("color", "#f08a24")
    for dx, s in ((-0.07, 0.11), (0.09, 0.11), (0.01, 0.13)):
        c.ellipse(*l.p(dx, 0.0), s, 0.15, Shade(col), INK, LW)
    c.rect(*l.p(-0.01, 0.12), *l.p(0.04, 0.2), "#5b7a2a", INK, 2)
    for x in (-0.04, 0.07):
        c.poly(l.pts([(x - 0.025, 0.02), (x + 0.025, 0.02), (x, 0.07)]), "#ffe36b", INK, 1.6)
    c.path(l.d("M -0.07 -0.05 L -0.03 -0.08 L 0.0 -0.05 L 0.03 -0.08 L 0.06 -0.05 L 0.1 -0.08 Q 0.02 -0.14 -0.07 -0.05 Z"),
           "#ffe36b", INK, 1.6)


def o_skull(l, p):
    c = l.c
    c.circle(*l.p(0.02, 0.1), 0.16, p.get("glow", "#8cff6a"), stroke=None, opacity=0.25)
    c.ellipse(*l.p(0.02, 0.06), 0.11, 0.1, Shade(BONE), INK, LW)
    c.rect(*l.p(-0.03, -0.08), *l.p(0.07, -0.02), Shade(BONE), INK, 2.2)
    for dx in (-0.02, 0.06):
        c.circle(*l.p(dx, 0.05), 0.025, p.get("glow", "#8cff6a"), INK, 1.6)


def o_totem(l, p):
    c = l.c
    c.rect(*l.p(-0.025, -0.3), *l.p(0.025, 0.1), Shade(WOOD), INK, 2.4)
    c.rect(*l.p(-0.09, 0.04), *l.p(0.09, 0.26), Shade(p.get("color", "#c8312f")), INK, LW, r=0.02)
    c.circle(*l.p(-0.035, 0.17), 0.022, "#ffe36b", INK, 1.4)
    c.circle(*l.p(0.035, 0.17), 0.022, "#ffe36b", INK, 1.4)
    c.rect(*l.p(-0.05, 0.07), *l.p(0.05, 0.11), INK, stroke=None)
    for sgn in (-1, 1):
        c.path(l.d("M %f 0.2 Q %f 0.3 %f 0.36" % (sgn * 0.09, sgn * 0.16, sgn * 0.12)), None, "#f3ecd9", 3)


def o_balls(l, p):
    c = l.c
    for (x, y), col in (((-0.06, 0.1), "#e8402f"), ((0.08, 0.2), "#3aa0ff"), ((0.04, -0.02), "#f4c13d")):
        c.circle(*l.p(x, y), 0.06, Shade(col), INK, LW)


def o_rock(l, p):
    """A rough stone for the catapult, carried on the hip."""
    c = l.c
    col = p.get("color", "#8a8478")
    c.path(l.d("M -0.15 -0.06 L -0.1 0.1 L 0.03 0.15 L 0.15 0.06 L 0.13 -0.1 L 0.0 -0.16 L -0.11 -0.13 Z"),
           Shade(col, split=0.5), INK, LW)
    c.line([l.p(-0.05, 0.02), l.p(0.03, -0.04)], dark(col, 0.3), 2.4)
    c.line([l.p(0.06, 0.08), l.p(0.09, 0.0)], dark(col, 0.3), 2)


def o_shackle(l, p):
    """An iron cuff with a broken length of chain."""
    c = l.c
    col = p.get("color", "#6a6f7a")
    c.rect(*l.p(-0.09, -0.05), *l.p(0.09, 0.05), Shade(col), INK, LW, r=0.02)
    for k in range(4):
        x, y = l.p(0.02 - k * 0.05, -0.09 - k * 0.06)
        c.ellipse(x, y, 0.03, 0.02, None, INK, 5)
        c.ellipse(x, y, 0.03, 0.02, None, light(col, 0.2), 2.6)


def o_flower(l, p):
    c = l.c
    c.line([l.p(0, -0.1), l.p(0.02, 0.2)], "#3f8a3a", 4)
    c.poly(star_pts(*l.p(0.02, 0.24), 0.08, 0.04, 6), Shade(p.get("color", "#ff6fa8")), INK, 2)
    c.circle(*l.p(0.02, 0.24), 0.03, GOLD, INK, 1.6)


def o_horn(l, p):
    c = l.c
    c.path(l.d("M -0.04 -0.04 Q 0.0 0.2 0.2 0.26 L 0.22 0.16 Q 0.06 0.12 0.04 -0.04 Z"), Shade("#e8dcc0"), INK, LW)
    c.ellipse(*l.p(0.21, 0.21), 0.03, 0.055, "#8a6a4a", INK, 2)


def o_bone(l, p):
    c = l.c
    c.line([l.p(-0.02, -0.18), l.p(0.06, 0.2)], INK, 12)
    c.line([l.p(-0.02, -0.18), l.p(0.06, 0.2)], BONE, 7)
    for x, y in ((-0.04, -0.2), (0.0, -0.19), (0.04, 0.22), (0.08, 0.21)):
        c.circle(*l.p(x, y), 0.03, BONE, INK, 2)


def o_anvil(l, p):
    c = l.c
    c.path(l.d("M -0.16 0.08 L 0.2 0.08 Q 0.22 0.02 0.14 0.0 L 0.08 -0.04 L 0.1 -0.14 L -0.08 -0.14 L -0.06 -0.04 Q -0.16 -0.02 -0.16 0.08 Z"),
           Shade("#5c6370"), INK, LW)


OFF_ITEMS = {"shield_round": o_shield_round, "shield_kite": o_shield_kite, "buckler": o_buckler, "book": o_book,
             "scroll": o_scroll, "potion": o_potion, "quiver": o_quiver, "lantern": o_lantern, "orb": o_orb,
             "flame": o_flame, "coin_bag": o_coin_bag, "shuriken": o_shuriken, "pumpkin": o_pumpkin, "skull": o_skull,
             "totem": o_totem, "balls": o_balls, "flower": o_flower, "horn": o_horn, "bone": o_bone, "anvil": o_anvil,
             "rock": o_rock, "shackle": o_shackle}


def draw_off_item(plan):
    if not plan:
        return None
    if plan["kind"] in WEAPONS:
        c = canvas("OffItem")
        gx, gy = FRAMES["OffItem"][1]
        # off-hand weapons are shorter (a dagger, a hatchet) and lean the other way
        c.begin(rotate=plan.get("lean", 35), about=(gx, gy), scale=plan.get("scale", 0.8))
        WEAPONS[plan["kind"]](L(c, gx, gy), plan)
        c.end()
        return c
    c = canvas("OffItem")
    gx, gy = FRAMES["OffItem"][1]
    OFF_ITEMS[plan["kind"]](L(c, gx, gy), plan)
    return c


def draw_look(look):
    """All twelve part canvases of a humanoid look (None for an absent part)."""
    return {
        "Head": draw_head(look),
        "HurtFace": draw_hurt_face(look),
        "Helm": draw_helm(look),
        "Shoulder": draw_shoulder(look),
        "Body": draw_body(look),
        "MainHand": draw_arm(look, True),
        "MainItem": draw_weapon(look.get("weapon")),
        "OffHand": draw_arm(look, False),
        "OffItem": draw_off_item(look.get("off")),
        "Legs": draw_legs(look),
        "MainFoot": draw_foot(look, True),
        "OffFoot": draw_foot(look, False),
    }
