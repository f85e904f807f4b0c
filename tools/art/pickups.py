"""Pickups (coins, gems, boss points, flying bag and bomb, cage), projectiles and effects.
Projectiles point along +x; the game turns them to their flight direction."""
import math

from parts import GOLD, STEEL, WOOD, WHITE, _emblem
from svg import INK, LW, Canvas, Grad, Shade, dark, light, rot_pts, smooth_closed, star_pts

PPU = 160


def box(w, h, ppu=PPU):
    return Canvas(-w / 2, -h / 2, w / 2, h / 2, ppu=ppu)


def coin(c, r=0.17, col=GOLD):
    c.circle(0, 0, r, Shade(col, split=0.55), INK, LW)
    c.circle(0, 0, r * 0.72, None, dark(col, 0.25), 3.2)
    c.poly(star_pts(0, 0, r * 0.45, r * 0.2), light(col, 0.3), dark(col, 0.35), 2)
    c.gloss(-r * 0.4, r * 0.45, r * 0.18, r * 0.1, rot=30, opacity=0.6)


def gem(c, s=1.0, col="#3ad0ff"):
    pts = [(-0.16 * s, 0.06 * s), (-0.08 * s, 0.15 * s), (0.08 * s, 0.15 * s), (0.16 * s, 0.06 * s), (0.0, -0.17 * s)]
    c.poly(pts, Shade(col, split=0.5, angle="side"), INK, LW)
    c.line([(-0.16 * s, 0.06 * s), (0.16 * s, 0.06 * s)], dark(col, 0.3), 2)
    c.poly([(-0.08 * s, 0.15 * s), (-0.04 * s, 0.06 * s), (0.0, 0.15 * s)], light(col, 0.45), stroke=None)
    c.poly([(-0.04 * s, 0.06 * s), (0.04 * s, 0.06 * s), (0.0, -0.17 * s)], light(col, 0.25), stroke=None)
    c.poly(star_pts(0.1 * s, 0.12 * s, 0.04 * s, 0.012 * s, 4), WHITE, stroke=None)


def heart(c, s=1.0, col="#ff3a5a"):
    c.path("M 0 %f C %f %f %f %f 0 %f C %f %f %f %f 0 %f Z" % (
        -0.19 * s, -0.36 * s, 0.0, -0.2 * s, 0.3 * s, 0.1 * s, 0.2 * s, 0.3 * s, 0.36 * s, 0.0, -0.19 * s),
        Shade(col, split=0.58), INK, LW)
    c.gloss(-0.1 * s, 0.09 * s, 0.045 * s, 0.028 * s, rot=30, opacity=0.6)


def skull(c, s=1.0, col="#efe6cf", glow="#b05aff"):
    c.path("M %f %f Q %f %f 0 %f Q %f %f %f %f L %f %f L %f %f L %f %f Z" % (
        -0.16 * s, -0.02 * s, -0.2 * s, 0.2 * s, 0.2 * s, 0.2 * s, 0.2 * s, 0.16 * s, -0.02 * s, 0.09 * s, -0.08 * s,
        0.09 * s, -0.18 * s, -0.09 * s, -0.18 * s), Shade(col, split=0.58), INK, LW)
    c.path("M %f %f L %f %f L %f %f L %f %f Z" % (-0.16 * s, -0.02 * s, -0.09 * s, -0.08 * s, -0.09 * s, -0.02 * s,
                                                  -0.16 * s, -0.02 * s), col, INK, 2)
    for x in (-0.07, 0.07):
        c.ellipse(x * s, 0.03 * s, 0.05 * s, 0.055 * s, "#2a1b2e", stroke=None)
        c.circle(x * s, 0.03 * s, 0.018 * s, glow, stroke=None)
    c.poly([(0, -0.02 * s), (0.025 * s, -0.06 * s), (-0.025 * s, -0.06 * s)], "#2a1b2e", stroke=None)
    for x in (-0.045, 0.0, 0.045):
        c.line([(x * s, -0.1 * s), (x * s, -0.17 * s)], INK, 2)


def wing(c, x, y, s, col="#ffffff"):
    c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Z" % (
        x, y, x + 0.1 * s, y + 0.22, x + 0.34 * s, y + 0.26, x + 0.3 * s, y + 0.16, x + 0.34 * s, y + 0.12,
        x + 0.28 * s, y + 0.05, x + 0.3 * s, y, x + 0.14 * s, y - 0.04, x, y), Shade(col, amount=0.14), INK, LW)
    for k in range(2):
        c.path("M %f %f Q %f %f %f %f" % (x + 0.06 * s, y + 0.04 + k * 0.06, x + 0.16 * s, y + 0.1 + k * 0.06,
                                         x + 0.28 * s, y + 0.1 + k * 0.06), None, "#c8ccd8", 2)


def gold_bag(c):
    wing(c, -0.08, 0.04, -1.0)
    wing(c, 0.08, 0.04, 1.0)
    c.path("M -0.08 0.12 Q -0.3 0.06 -0.28 -0.16 Q -0.22 -0.34 0.0 -0.34 Q 0.22 -0.34 0.28 -0.16 Q 0.3 0.06 0.08 0.12 Z",
           Shade("#c9a25a"), INK, LW)
    c.path("M -0.08 0.12 L -0.13 0.24 L 0.13 0.24 L 0.08 0.12 Z", Shade("#c9a25a"), INK, LW)
    c.line([(-0.1, 0.12), (0.1, 0.12)], "#8a3a2a", 5)
    c.circle(0, -0.12, 0.1, Shade(GOLD), INK, 2.6)
    c.poly(star_pts(0, -0.12, 0.055, 0.025), light(GOLD, 0.3), dark(GOLD, 0.35), 1.6)
    for x, y in ((-0.14, 0.28), (0.16, 0.3), (0.02, 0.32)):
        c.circle(x, y, 0.045, Shade(GOLD), INK, 2)


def bomb(c):
    wing(c, -0.12, 0.02, -0.9, "#b8c2cc")
    wing(c, 0.12, 0.02, 0.9, "#b8c2cc")
    c.circle(0, -0.06, 0.22, Shade("#3a3f4a", split=0.55), INK, LW)
    c.rect(-0.07, 0.13, 0.07, 0.22, Shade("#6a6f7a"), INK, 2.6, r=0.02)
    c.path("M 0.0 0.22 Q 0.06 0.32 0.14 0.3", None, "#8a6a4a", 4)
    c.poly(star_pts(0.15, 0.31, 0.07, 0.03, 6), "#ffb43a", INK, 1.8)
    c.circle(0.15, 0.31, 0.025, "#fff6c0", stroke=None)
    c.gloss(-0.09, 0.04, 0.05, 0.03, rot=30, opacity=0.4)
    _emblem(c, "skull", 0.02, -0.08, 1.0, "#efe6cf")


def cage_back(c):
    c.rect(-0.72, -0.98, 0.72, -0.86, Shade("#6a4a2e"), INK, LW, r=0.02)
    for k in range(7):
        x = -0.6 + k * 0.2
        c.line([(x, -0.86), (x, 0.78)], INK, 7)
        c.line([(x, -0.86), (x, 0.78)], "#5a5f6a", 3.4)


def cage_front(c, open_=False):
    c.path("M -0.78 0.78 Q -0.7 1.08 0.0 1.1 Q 0.7 1.08 0.78 0.78 Z", Shade("#6a6f7a"), INK, LW)
    c.circle(0.0, 1.1, 0.08, None, INK, 5)
    c.rect(-0.8, 0.72, 0.8, 0.84, Shade("#8a8f9a"), INK, LW, r=0.02)
    c.rect(-0.8, -0.96, 0.8, -0.84, Shade("#8a8f9a"), INK, LW, r=0.02)
    if open_:
        for k in range(4):
            x = -0.7 + k * 0.2
            c.line([(x, -0.84), (x, 0.72)], INK, 8)
            c.line([(x, -0.84), (x, 0.72)], "#9aa3ad", 4)
        c.line([(0.1, -0.84), (0.1, 0.72)], INK, 8)
        c.line([(0.1, -0.84), (0.1, 0.72)], "#9aa3ad", 4)
        # the door swung out
        c.poly([(0.1, 0.72), (0.62, 0.6), (0.62, -0.72), (0.1, -0.84)], None, INK, 6)
        c.poly([(0.1, 0.72), (0.62, 0.6), (0.62, -0.72), (0.1, -0.84)], None, "#9aa3ad", 3)
        c.line([(0.36, 0.66), (0.36, -0.78)], "#9aa3ad", 3)
        return
    for k in range(8):
        x = -0.7 + k * 0.2
        c.line([(x, -0.84), (x, 0.72)], INK, 8)
        c.line([(x, -0.84), (x, 0.72)], "#9aa3ad", 4)
    c.rect(-0.08, -0.2, 0.1, 0.02, Shade(GOLD), INK, 2.6, r=0.02)
    c.path("M -0.04 0.02 Q -0.04 0.12 0.01 0.12 Q 0.06 0.12 0.06 0.02", None, INK, 3)
    c.circle(0.01, -0.09, 0.02, INK, stroke=None)


def arrow(c, fire=False):
    c.line([(-0.36, 0), (0.28, 0)], INK, 7)
    c.line([(-0.36, 0), (0.28, 0)], "#d8b07a", 3.4)
    c.poly([(0.26, 0.05), (0.4, 0.0), (0.26, -0.05)], Shade(STEEL), INK, 2.2)
    for sgn in (1, -1):
        c.poly([(-0.38, 0.0), (-0.3, 0.07 * sgn), (-0.22, 0.07 * sgn), (-0.28, 0.0)], "#e8402f", INK, 1.8)
    if fire:
        c.path("M 0.22 0.0 Q 0.3 0.12 0.42 0.06 Q 0.34 0.04 0.4 0.0 Q 0.34 -0.04 0.42 -0.06 Q 0.3 -0.12 0.22 0.0 Z",
               "#ff7a1a", INK, 2)
        c.path("M 0.26 0.0 Q 0.32 0.05 0.38 0.02 Q 0.34 0.0 0.38 -0.02 Q 0.32 -0.05 0.26 0.0 Z", "#ffe36b", stroke=None)


def fireball(c, s=1.0):
    c.path("M %f 0 Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f %f Q %f %f %f 0 Z" % (
        0.2 * s, 0.2 * s, 0.2 * s, -0.1 * s, 0.2 * s, -0.26 * s, 0.16 * s, -0.44 * s, 0.06 * s, -0.3 * s, 0.0,
        -0.44 * s, -0.06 * s, -0.26 * s, -0.16 * s, -0.1 * s, -0.2 * s, 0.2 * s, -0.2 * s, 0.2 * s),
        Shade("#ff5a1a", split=0.5), INK, LW)
    c.circle(0.06 * s, 0.0, 0.12 * s, "#ffb43a", stroke=None)
    c.circle(0.09 * s, 0.02 * s, 0.06 * s, "#fff6c0", stroke=None)


def magic_bolt(c, col="#c86bff"):
    c.ellipse(0.0, 0.0, 0.24, 0.1, col, stroke=None, opacity=0.35)
    c.path("M 0.22 0.0 Q 0.0 0.09 -0.26 0.02 Q -0.12 0.0 -0.26 -0.02 Q 0.0 -0.09 0.22 0.0 Z", light(col, 0.3), INK, 2.2)
    c.poly(star_pts(0.12, 0.0, 0.08, 0.035, 4), WHITE, INK, 1.6)


def soul(c):
    c.path("M 0.18 0.0 Q 0.16 0.14 0.02 0.14 Q -0.1 0.14 -0.16 0.06 Q -0.26 0.1 -0.34 0.04 Q -0.24 0.0 -0.34 -0.06 "
           "Q -0.22 -0.08 -0.16 -0.06 Q -0.1 -0.14 0.02 -0.14 Q 0.16 -0.14 0.18 0.0 Z",
           Grad([(0, "#e0fff0"), (1, "#5affb4", 0.6)], x1=1, y1=0, x2=0, y2=0), INK, 2.6)
    for y in (0.03,):
        c.ellipse(0.06, y, 0.022, 0.03, "#1a3a2a", stroke=None)
        c.ellipse(0.12, y, 0.02, 0.028, "#1a3a2a", stroke=None)
    c.ellipse(0.09, -0.05, 0.02, 0.024, "#1a3a2a", stroke=None)


def thunderbolt(c):
    pts = [(0.06, 0.95), (-0.12, 0.2), (0.02, 0.2), (-0.1, -0.4), (0.04, -0.4), (-0.06, -0.95), (0.2, -0.2),
           (0.06, -0.2), (0.18, 0.3), (0.04, 0.3), (0.2, 0.95)]
    c.poly(pts, Shade("#ffe36b", amount=0.15, angle="side"), INK, LW)
    c.poly([(0.1, 0.9), (0.0, 0.3), (0.08, 0.3)], WHITE, stroke=None, opacity=0.7)


def cloud_shape(c, cx, cy, w, h, col, outline=INK, opacity=None, bumps=5, flat=True, sw=LW):
    """A cloud: a row of overlapping puffs over a flat base, outlined as one shape (every
    puff is stroked first, then all of them are filled over the strokes)."""
    puffs = []
    for k in range(bumps):
        t = k / (bumps - 1)
        r = h * (0.32 + 0.22 * math.sin(t * math.pi))
        x = cx - w / 2 + h * 0.3 + (w - h * 0.6) * t
        puffs.append((x, cy - h * 0.5 + r + h * 0.06 * math.sin(t * 7.0), r))
    base = (cx - w / 2 + h * 0.3, cy - h * 0.5, cx + w / 2 - h * 0.3, cy - h * 0.5 + h * 0.3)
    if opacity is not None:
        c.begin(opacity=opacity)
    if outline:
        for x, y, r in puffs:
            c.circle(x, y, r, None, outline, sw * 2)
        if flat:
            c.rect(base[0], base[1], base[2], base[3], None, outline, sw * 2, r=h * 0.15)
    for x, y, r in puffs:
        c.circle(x, y, r, col, stroke=None)
    if flat:
        c.rect(base[0], base[1], base[2], base[3], col, stroke=None, r=h * 0.15)
    if opacity is not None:
        c.end()


def storm_cloud(c):
    cloud_shape(c, 0.0, 0.1, 2.3, 1.0, "#6a6f8a")
    cloud_shape(c, 0.1, 0.02, 1.7, 0.6, "#585c76", outline=None)
    for x in (-0.6, 0.1, 0.7):
        c.poly([(x, -0.3), (x - 0.06, -0.5), (x + 0.02, -0.5), (x - 0.04, -0.68), (x + 0.1, -0.44), (x + 0.02, -0.44),
                (x + 0.08, -0.3)], "#ffe36b", INK, 1.8)


def meteor(c):
    for k, (w, col, op) in enumerate(((0.9, "#ff5a1a", 0.35), (0.7, "#ff7a1a", 0.55), (0.5, "#ffb43a", 0.7))):
        c.path("M 0.5 0.0 Q 0.46 %f 0.1 %f L -0.8 %f Q -0.62 0.0 -0.8 %f L 0.1 %f Q 0.46 %f 0.5 0.0 Z" % (
            w * 0.4, w * 0.4, w * 0.12, -w * 0.12, -w * 0.4, -w * 0.4), col, stroke=None, opacity=op)
    c.circle(0.16, 0.0, 0.3, Shade("#7a3a2a", split=0.55), INK, LW)
    for x, y, r in ((0.08, 0.1, 0.06), (0.26, -0.08, 0.05), (0.14, -0.14, 0.035)):
        c.circle(x, y, r, "#5a2a1a", INK, 2)
    c.path("M 0.0 0.26 Q 0.2 0.34 0.42 0.14", None, "#ffb43a", 4, cap="round")


def cannonball(c):
    c.circle(0, 0, 0.15, Shade("#3a3f4a", split=0.55), INK, LW)
    c.gloss(-0.05, 0.05, 0.04, 0.025, rot=30, opacity=0.5)


def rock(c):
    c.path(smooth_closed([(-0.14, -0.08), (-0.12, 0.08), (0.02, 0.14), (0.14, 0.06), (0.14, -0.08), (0.0, -0.13)]),
           Shade("#8a8070", split=0.55), INK, LW)
    c.line([(-0.04, 0.02), (0.05, -0.04)], "#5a5048", 2)


def thrown_potion(c):
    c.circle(0.0, -0.04, 0.12, Shade("#8cff6a"), INK, LW)
    c.rect(-0.035, 0.06, 0.035, 0.16, "#dfe8f0", INK, 2.4)
    c.rect(-0.045, 0.15, 0.045, 0.2, WOOD, INK, 2.2, r=0.01)
    c.gloss(-0.04, 0.0, 0.025, 0.04, opacity=0.6)


def explosion(c):
    c.poly(star_pts(0, 0, 0.48, 0.28, 10, start=12), Shade("#ff5a1a", split=0.55), INK, LW)
    c.poly(star_pts(0, 0, 0.32, 0.2, 8, start=30), "#ffb43a", stroke=None)
    c.circle(0, 0, 0.14, "#fff6c0", stroke=None)


def spark(c, col="#fff2a0"):
    c.poly(star_pts(0, 0, 0.2, 0.05, 4), col, INK, 2.2)
    c.poly(star_pts(0, 0, 0.1, 0.03, 4, start=45), WHITE, stroke=None)


def smoke(c, col="#c8c8d0"):
    for x, y, r in ((-0.12, -0.04, 0.13), (0.1, -0.06, 0.12), (0.0, 0.08, 0.15)):
        c.circle(x, y, r, Shade(col, amount=0.15), INK, 2.6)


def heal_plus(c):
    c.path("M -0.06 0.18 L 0.06 0.18 L 0.06 0.06 L 0.18 0.06 L 0.18 -0.06 L 0.06 -0.06 L 0.06 -0.18 L -0.06 -0.18 "
           "L -0.06 -0.06 L -0.18 -0.06 L -0.18 0.06 L -0.06 0.06 Z", Shade("#5aff7a"), INK, LW)


def ice_shard(c):
    c.poly([(0.0, 0.3), (0.12, 0.0), (0.0, -0.3), (-0.12, 0.0)], Shade("#9fe8ff", split=0.5, angle="side"), INK, LW)
    c.line([(0.0, 0.26), (0.0, -0.26)], WHITE, 2)


def ice_block(c):
    """The block a frozen walker stands in: a translucent slab, lit at the top, with cracks."""
    slab = [(-0.245, 0.4), (-0.105, 0.47), (0.195, 0.45), (0.285, 0.34), (0.275, -0.38), (0.155, -0.47),
            (-0.185, -0.46), (-0.285, -0.36), (-0.275, 0.3)]
    c.poly(slab, Shade("#9fe0fb", split=0.5, angle="side"), "#3f86b8", 2.6, opacity=0.55)
    c.poly([(-0.245, 0.4), (-0.105, 0.47), (0.195, 0.45), (0.285, 0.34), (-0.025, 0.32)], WHITE, stroke=None,
           opacity=0.45)
    c.line([(-0.205, 0.22), (-0.205, -0.2)], WHITE, 3, opacity=0.8)
    c.line([(-0.145, 0.26), (-0.145, 0.12)], WHITE, 2, opacity=0.7)
    c.line([(0.075, 0.1), (0.195, -0.02), (0.135, -0.16)], "#e8fbff", 1.6, opacity=0.8)
    c.line([(-0.065, -0.3), (0.015, -0.22), (0.115, -0.34)], "#e8fbff", 1.6, opacity=0.7)


def snowflake(c):
    for a in (0, 60, 120):
        p = rot_pts([(0, 0.2), (0, -0.2)], a)
        c.line(p, INK, 7)
        c.line(p, "#e8f8ff", 3.4)
        for sgn in (1, -1):
            q = rot_pts([(0, 0.12 * sgn), (0.06, 0.18 * sgn)], a)
            c.line(q, "#e8f8ff", 2.4)


def poison(c):
    for x, y, r in ((-0.08, -0.06, 0.1), (0.1, 0.02, 0.08), (0.0, 0.14, 0.06)):
        c.circle(x, y, r, Shade("#9ae03a"), INK, 2.4)
        c.circle(x - r * 0.3, y + r * 0.3, r * 0.25, WHITE, stroke=None, opacity=0.7)


def sheep_puff(c):
    smoke(c, "#ffd0f0")
    c.poly(star_pts(0.2, 0.2, 0.06, 0.025), "#ff5fd1", INK, 1.6)
    c.poly(star_pts(-0.22, 0.14, 0.05, 0.02), "#ff5fd1", INK, 1.6)


def tap_ring(c):
    c.circle(0, 0, 0.3, None, INK, 7)
    c.circle(0, 0, 0.3, None, "#fff6c0", 4)
    for a in range(0, 360, 45):
        p = rot_pts([(0.36, 0), (0.44, 0)], a)
        c.line(p, "#fff6c0", 4)


def coin_sparkle(c):
    c.poly(star_pts(0, 0, 0.18, 0.04, 4), "#ffe36b", stroke=None)
    c.poly(star_pts(0, 0, 0.1, 0.03, 4, start=45), WHITE, stroke=None)


def build(writer, cat):
    pick = {}

    def put(group, key, name, w, h, draw, *args):
        c = box(w, h)
        draw(c, *args)
        group[key] = writer.put(name, c)

    put(pick, "coin", "pickup/coin", 0.4, 0.4, coin)
    put(pick, "gem", "pickup/gem", 0.4, 0.4, gem)
    put(pick, "heart", "pickup/heart", 0.46, 0.46, heart)
    put(pick, "skull", "pickup/skull", 0.46, 0.46, skull)
    put(pick, "goldBag", "pickup/gold_bag", 1.0, 0.8, gold_bag)
    put(pick, "bomb", "pickup/bomb", 1.0, 0.8, bomb)
    put(pick, "cageBack", "pickup/cage_back", 1.7, 2.3, cage_back)
    put(pick, "cageFront", "pickup/cage_front", 1.7, 2.3, cage_front)
    put(pick, "cageOpen", "pickup/cage_open", 1.7, 2.3, cage_front, True)
    pick["note"] = ("goldBag and bomb fly towards -x (turned to face the heroes); the cage's prisoner rig stands "
                    "between cageBack and cageFront with its root at y = -0.86 of the cage.")
    cat["pickups"] = pick

    proj = {}
    put(proj, "arrow", "projectile/arrow", 0.82, 0.2, arrow)
    put(proj, "fireArrow", "projectile/fire_arrow", 0.9, 0.3, arrow, True)
    put(proj, "fireball", "projectile/fireball", 0.92, 0.46, fireball)
    put(proj, "magicBolt", "projectile/magic_bolt", 0.56, 0.22, magic_bolt)
    put(proj, "cannonball", "projectile/cannonball", 0.34, 0.34, cannonball)
    put(proj, "rock", "projectile/rock", 0.32, 0.3, rock)
    put(proj, "potion", "projectile/potion", 0.3, 0.44, thrown_potion)
    put(proj, "soul", "projectile/soul", 0.76, 0.34, soul)
    put(proj, "thunderbolt", "projectile/thunderbolt", 0.4, 2.0, thunderbolt)
    cat["projectiles"] = proj

    fx = {}
    put(fx, "fireballSpell", "fx/meteor", 1.4, 0.9, meteor)
    put(fx, "stormCloud", "fx/storm_cloud", 2.6, 1.6, storm_cloud)
    put(fx, "explosion", "fx/explosion", 1.0, 1.0, explosion)
    put(fx, "hitSpark", "fx/hit_spark", 0.44, 0.44, spark)
    put(fx, "critSpark", "fx/crit_spark", 0.44, 0.44, spark, "#ff7a5a")
    put(fx, "smoke", "fx/smoke", 0.56, 0.5, smoke)
    put(fx, "healPlus", "fx/heal_plus", 0.4, 0.4, heal_plus)
    put(fx, "iceShard", "fx/ice_shard", 0.3, 0.64, ice_shard)
    put(fx, "iceBlock", "fx/ice_block", 0.65, 1.0, ice_block)
    put(fx, "snowflake", "fx/snowflake", 0.46, 0.46, snowflake)
    put(fx, "poison", "fx/poison", 0.4, 0.4, poison)
    put(fx, "sheepPuff", "fx/sheep_puff", 0.56, 0.56, sheep_puff)
    put(fx, "tapRing", "fx/tap_ring", 0.94, 0.94, tap_ring)
    put(fx, "coinSparkle", "fx/coin_sparkle", 0.4, 0.4, coin_sparkle)
    put(fx, "magicSparkle", "fx/magic_sparkle", 0.44, 0.44, spark, "#e0a8ff")
    cat["effects"] = fx
