"""Road scenery: the biomes of both armies, place backgrounds and small moving bits.

A road piece is 10 x 20 world units, drawn centred where it is placed (the road lays them
at y = -0.5), so piece-local y = 0.5 is the ground line the characters walk on (world
y = 0) and the rows behind stand lower. Every piece of every biome meets its neighbours
at the same heights on both edges (the ground bands are shared, and every hill line
returns to the same height at x = +-5), so any piece can follow any other and a blend
piece joins two biomes without a seam.
"""
import math
import random

from svg import INK, LW, Canvas, Grad, Shade, dark, light, mix, rot_pts, smooth_closed, star_pts
from pickups import cloud_shape
import parts

PPU = 48            # suggested raster pixels per world unit for scenery
W, H = 10.0, 20.0   # road piece size
ROAD_TOP, ROAD_BOTTOM = 1.0, -2.3   # the dirt road band (local y)
VERGE_TOP = 1.9                      # grass verge up to the horizon
HORIZON = VERGE_TOP

BIOMES = ["Meadow", "Desert", "Snow", "Forest", "Swamp", "Wasteland"]
BIOME_IDS = {"Meadow": 1, "Desert": 2, "Snow": 3, "Forest": 4, "Swamp": 5, "Wasteland": 6}

# palettes: sky top/bottom, far hills (2 layers), verge, road, road edge, foreground, accents
PAL = {
    "good": {
        "Meadow": dict(sky=("#5cb8ff", "#c8ecff"), far=("#9fd88a", "#7cc66a"), verge="#6cbf4a", road="#e3c48a",
                       edge="#c9a66a", fore="#5aad3e", fore2="#4e9e36", sun="#fff3a0", cloud="#ffffff"),
        "Desert": dict(sky=("#58b0f0", "#ffe9b8"), far=("#f3c98a", "#e8b06a"), verge="#ecc27a", road="#d9a860",
                       edge="#c08a48", fore="#f0ca84", fore2="#e6b86e", sun="#fff6c8", cloud="#fff6e8"),
        "Snow": dict(sky=("#8ab8e8", "#e8f4ff"), far=("#ffffff", "#d8e8f8"), verge="#f4f8ff", road="#c8d6e8",
                     edge="#a8bcd6", fore="#ffffff", fore2="#e4eef8", sun="#fffbe8", cloud="#f4f8ff"),
        "Forest": dict(sky=("#6ab0e0", "#d8f0e8"), far=("#4e9a5a", "#3a8448"), verge="#3f9a3c", road="#b8875a",
                       edge="#9a6a42", fore="#3a8a34", fore2="#327a2e", sun="#fff3a0", cloud="#ffffff"),
        "Swamp": dict(sky=("#8ab0a0", "#d8e8c8"), far=("#6a8a5a", "#56764a"), verge="#6a8a42", road="#8a7250",
                      edge="#6a5638", fore="#5e7e3a", fore2="#526e32", sun="#f4f0c0", cloud="#e8f0e0"),
        "Wasteland": dict(sky=("#c8906a", "#f4d8b0"), far=("#9a7a6a", "#7a5e54"), verge="#9a8068", road="#7a6656",
                          edge="#5e4c40", fore="#8a7260", fore2="#7a6452", sun="#ffe0a0", cloud="#e8d8c8"),
    },
    "evil": {
        "Meadow": dict(sky=("#2a2a5a", "#c86a7a"), far=("#5a7a6a", "#46644e"), verge="#4a7a40", road="#a8906a",
                       edge="#806a4a", fore="#3f6e36", fore2="#36602e", sun="#f8e8c8", cloud="#c8a8c8", moon=True),
        "Desert": dict(sky=("#3a2a5a", "#e88a5a"), far=("#b88a6a", "#9a6e58"), verge="#b89068", road="#9a7452",
                       edge="#7a5a40", fore="#b88c62", fore2="#a47c56", sun="#ffd0a0", cloud="#d8a8a0", moon=False),
        "Snow": dict(sky=("#1e2a4a", "#7a8ab8"), far=("#c8d0e8", "#a0aac8"), verge="#c8d0e4", road="#8a96b0",
                     edge="#6a7690", fore="#d0d8ec", fore2="#b8c2da", sun="#e8f0ff", cloud="#a8b0d0", moon=True),
        "Forest": dict(sky=("#1e1e3a", "#6a5a8a"), far=("#2e4a42", "#243c36"), verge="#2e5a34", road="#6a5a48",
                       edge="#4e4034", fore="#2a4e2e", fore2="#224228", sun="#d8e8ff", cloud="#8a80a8", moon=True),
        "Swamp": dict(sky=("#2a3a2a", "#8aa87a"), far=("#3a4a32", "#2e3c28"), verge="#4a5e30", road="#5a4c38",
                      edge="#443828", fore="#3e5228", fore2="#344622", sun="#d8f0a8", cloud="#7a9070", moon=True),
        "Wasteland": dict(sky=("#3a1010", "#e85a2a"), far=("#4a2a2a", "#361e1e"), verge="#5a4038", road="#4a3a34",
                          edge="#32262a", fore="#4e3830", fore2="#42302a", sun="#ffb060", cloud="#6a4040", moon=False),
    },
}


def piece_canvas(w=W, h=H):
    return Canvas(-w / 2, -h / 2, w / 2, h / 2, ppu=PPU)


def edge_profile(rng, base, amp, x0=-5.0, x1=5.0, n=40, k_max=4):
    """Points of a hill line that is at `base` at both ends: a sum of sines that vanish there."""
    terms = [(k, rng.uniform(-amp, amp) / k ** 0.6) for k in range(1, k_max + 1)]
    pts = []
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        t = (x - x0) / (x1 - x0)
        y = base + sum(a * math.sin(math.pi * k * t) for k, a in terms)
        pts.append((x, y))
    return pts


def hill_layer(c, pts, col, bottom, outline=True):
    d = "M %f %f" % (pts[0][0], bottom)
    for x, y in pts:
        d += " L %f %f" % (x, y)
    d += " L %f %f Z" % (pts[-1][0], bottom)
    # filled without a stroke (a stroke would draw the piece's vertical edges, a seam when tiled)
    c.path(d, col, None)
    if outline:
        c.line(pts, INK, 2.6)


# ------------------------------------------------------------------ props (base at (x, y))

def tree_round(c, x, y, s, leaf, trunk="#8a5a34"):
    c.rect(x - 0.09 * s, y, x + 0.09 * s, y + 0.7 * s, Shade(trunk, angle="side"), INK, LW)
    for dx, dy, r in ((-0.3, 0.9, 0.36), (0.3, 0.92, 0.34), (0.0, 1.22, 0.44)):
        c.circle(x + dx * s, y + dy * s, r * s, Shade(leaf, split=0.58), INK, LW)
    for dx, dy, r in ((-0.3, 0.9, 0.36), (0.3, 0.92, 0.34)):
        c.circle(x + dx * s, y + dy * s, r * s * 0.88, leaf, stroke=None)
    c.circle(x, y + 1.22 * s, 0.4 * s, leaf, stroke=None)
    c.gloss(x - 0.14 * s, y + 1.4 * s, 0.12 * s, 0.07 * s, rot=20, opacity=0.3)


def tree_pine(c, x, y, s, leaf, trunk="#6a4a2e", snow=None):
    c.rect(x - 0.08 * s, y, x + 0.08 * s, y + 0.4 * s, Shade(trunk), INK, LW)
    for k, (w, h0) in enumerate(((0.6, 0.3), (0.48, 0.8), (0.34, 1.25))):
        pts = [(x - w * s, y + h0 * s), (x, y + (h0 + 0.8) * s), (x + w * s, y + h0 * s)]
        c.poly(pts, Shade(leaf, split=0.55, angle="side"), INK, LW)
        if snow:
            c.path("M %f %f L %f %f L %f %f Q %f %f %f %f Q %f %f %f %f Z" % (
                x - w * s * 0.5, y + (h0 + 0.4) * s, x, y + (h0 + 0.8) * s, x + w * s * 0.5, y + (h0 + 0.4) * s,
                x + w * s * 0.2, y + (h0 + 0.3) * s, x, y + (h0 + 0.42) * s, x - w * s * 0.2, y + (h0 + 0.3) * s,
                x - w * s * 0.5, y + (h0 + 0.4) * s), snow, stroke=None)


def tree_dead(c, x, y, s, col):
    c.path("M %f %f L %f %f L %f %f L %f %f L %f %f L %f %f L %f %f L %f %f L %f %f L %f %f Z" % (
        x - 0.1 * s, y, x - 0.06 * s, y + 0.8 * s, x - 0.4 * s, y + 1.2 * s, x - 0.34 * s, y + 1.26 * s,
        x - 0.02 * s, y + 0.98 * s, x + 0.02 * s, y + 1.4 * s, x + 0.1 * s, y + 1.38 * s, x + 0.08 * s, y + 1.0 * s,
        x + 0.36 * s, y + 1.16 * s, x + 0.12 * s, y), Shade(col, angle="side"), INK, LW)


def bush(c, x, y, s, col, berries=None):
    for dx, dy, r in ((-0.22, 0.16, 0.2), (0.2, 0.16, 0.2), (0.0, 0.26, 0.26)):
        c.circle(x + dx * s, y + dy * s, r * s, Shade(col), INK, LW)
    for dx, dy, r in ((-0.22, 0.16, 0.2), (0.2, 0.16, 0.2)):
        c.circle(x + dx * s, y + dy * s, r * s * 0.85, col, stroke=None)
    if berries:
        for dx, dy in ((-0.2, 0.22), (0.12, 0.3), (0.22, 0.14)):
            c.circle(x + dx * s, y + dy * s, 0.04 * s, berries, INK, 1.6)


def rock(c, x, y, s, col):
    c.path(smooth_closed([(x - 0.34 * s, y), (x - 0.3 * s, y + 0.22 * s), (x - 0.06 * s, y + 0.36 * s),
                          (x + 0.22 * s, y + 0.3 * s), (x + 0.36 * s, y + 0.08 * s), (x + 0.3 * s, y - 0.02 * s)]),
           Shade(col, split=0.55), INK, LW)


def flower(c, x, y, s, col):
    c.line([(x, y), (x + 0.02 * s, y + 0.22 * s)], "#3f8a3a", 3)
    c.poly(star_pts(x + 0.02 * s, y + 0.26 * s, 0.08 * s, 0.045 * s, 5), col, INK, 1.6)
    c.circle(x + 0.02 * s, y + 0.26 * s, 0.025 * s, "#ffe36b", stroke=None)


def tuft(c, x, y, s, col):
    c.path("M %f %f L %f %f L %f %f L %f %f L %f %f Z" % (
        x - 0.12 * s, y, x - 0.08 * s, y + 0.16 * s, x - 0.02 * s, y + 0.05 * s, x + 0.04 * s, y + 0.2 * s,
        x + 0.12 * s, y), col, dark(col, 0.3), 1.8)


def fence(c, x, y, s, col="#b8875a", n=3):
    for k in range(n):
        xx = x + k * 0.34 * s
        c.rect(xx - 0.04 * s, y, xx + 0.04 * s, y + 0.42 * s, Shade(col), INK, 2.2)
    c.rect(x - 0.06 * s, y + 0.26 * s, x + (n - 1) * 0.34 * s + 0.06 * s, y + 0.34 * s, Shade(col), INK, 2.2)
    c.rect(x - 0.06 * s, y + 0.1 * s, x + (n - 1) * 0.34 * s + 0.06 * s, y + 0.18 * s, Shade(col), INK, 2.2)


def house(c, x, y, s, wall="#f3e6c8", roof="#c8503a", window="#ffd84a"):
    c.rect(x - 0.5 * s, y, x + 0.5 * s, y + 0.7 * s, Shade(wall, angle="side"), INK, LW)
    c.poly([(x - 0.64 * s, y + 0.66 * s), (x, y + 1.2 * s), (x + 0.64 * s, y + 0.66 * s)], Shade(roof, angle="side"), INK, LW)
    c.rect(x - 0.12 * s, y, x + 0.12 * s, y + 0.36 * s, Shade("#8a5a34"), INK, 2.4)
    c.rect(x + 0.22 * s, y + 0.34 * s, x + 0.4 * s, y + 0.52 * s, window, INK, 2.4)
    c.rect(x - 0.4 * s, y + 0.34 * s, x - 0.22 * s, y + 0.52 * s, window, INK, 2.4)
    c.rect(x + 0.22 * s, y + 0.9 * s, x + 0.34 * s, y + 1.16 * s, Shade("#9a8a7a"), INK, 2.2)


def windmill(c, x, y, s, wall="#f3e6c8", roof="#8a5a34"):
    c.poly([(x - 0.36 * s, y), (x - 0.22 * s, y + 1.3 * s), (x + 0.22 * s, y + 1.3 * s), (x + 0.36 * s, y)],
           Shade(wall, angle="side"), INK, LW)
    c.poly([(x - 0.28 * s, y + 1.28 * s), (x, y + 1.6 * s), (x + 0.28 * s, y + 1.28 * s)], Shade(roof), INK, LW)
    hx, hy = x, y + 1.3 * s
    for a in (20, 110, 200, 290):
        p = rot_pts([(hx, hy), (hx + 0.9 * s, hy + 0.05 * s), (hx + 0.9 * s, hy + 0.22 * s), (hx + 0.2 * s, hy + 0.12 * s)], a,
                    hx, hy)
        c.poly(p, "#f8f0e0", INK, 2.2)
    c.circle(hx, hy, 0.06 * s, "#8a5a34", INK, 2)
    c.rect(x - 0.1 * s, y, x + 0.1 * s, y + 0.3 * s, Shade("#8a5a34"), INK, 2.2)


def cactus(c, x, y, s, col="#5aa84a"):
    c.rect(x - 0.1 * s, y, x + 0.1 * s, y + 0.9 * s, Shade(col, angle="side"), INK, LW, r=0.1 * s)
    c.path("M %f %f Q %f %f %f %f L %f %f L %f %f Q %f %f %f %f Z" % (
        x - 0.08 * s, y + 0.36 * s, x - 0.3 * s, y + 0.34 * s, x - 0.3 * s, y + 0.56 * s, x - 0.3 * s, y + 0.72 * s,
        x - 0.18 * s, y + 0.72 * s, x - 0.2 * s, y + 0.46 * s, x - 0.08 * s, y + 0.48 * s), Shade(col), INK, LW)
    c.path("M %f %f Q %f %f %f %f L %f %f L %f %f Q %f %f %f %f Z" % (
        x + 0.08 * s, y + 0.5 * s, x + 0.3 * s, y + 0.48 * s, x + 0.3 * s, y + 0.68 * s, x + 0.3 * s, y + 0.8 * s,
        x + 0.18 * s, y + 0.8 * s, x + 0.2 * s, y + 0.6 * s, x + 0.08 * s, y + 0.62 * s), Shade(col), INK, LW)
    c.poly(star_pts(x, y + 0.94 * s, 0.07 * s, 0.035 * s, 5), "#ff6fa8", INK, 1.6)


def palm(c, x, y, s):
    c.path("M %f %f Q %f %f %f %f L %f %f Q %f %f %f %f Z" % (
        x - 0.08 * s, y, x - 0.06 * s, y + 0.7 * s, x + 0.14 * s, y + 1.3 * s, x + 0.22 * s, y + 1.28 * s,
        x + 0.06 * s, y + 0.7 * s, x + 0.08 * s, y), Shade("#a8784a", angle="side"), INK, LW)
    tx, ty = x + 0.18 * s, y + 1.3 * s
    for a in (10, 60, 130, 170, 220):
        p = rot_pts([(tx, ty), (tx + 0.3 * s, ty + 0.14 * s), (tx + 0.62 * s, ty - 0.06 * s), (tx + 0.3 * s, ty + 0.02 * s)],
                    a, tx, ty)
        c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Z" % (p[0] + p[1] + p[2] + p[3] + p[0]), Shade("#4aa83a"), INK, 2.4)
    c.circle(tx - 0.04 * s, ty - 0.06 * s, 0.06 * s, "#7a4a2a", INK, 1.8)


def pyramid(c, x, y, s, col="#e8c07a"):
    c.poly([(x - 1.0 * s, y), (x, y + 0.9 * s), (x + 1.0 * s, y)], col, INK, 2.6)
    c.poly([(x, y + 0.9 * s), (x + 1.0 * s, y), (x + 0.3 * s, y)], dark(col, 0.15), stroke=None)


def bones(c, x, y, s, col="#efe6cf"):
    c.line([(x - 0.2 * s, y + 0.04 * s), (x + 0.2 * s, y + 0.1 * s)], INK, 8)
    c.line([(x - 0.2 * s, y + 0.04 * s), (x + 0.2 * s, y + 0.1 * s)], col, 4)
    c.ellipse(x + 0.3 * s, y + 0.12 * s, 0.12 * s, 0.1 * s, Shade(col), INK, 2.4)
    c.circle(x + 0.34 * s, y + 0.13 * s, 0.025 * s, INK, stroke=None)


def snowman(c, x, y, s):
    c.circle(x, y + 0.22 * s, 0.24 * s, Shade("#ffffff", amount=0.12), INK, LW)
    c.circle(x, y + 0.58 * s, 0.17 * s, Shade("#ffffff", amount=0.12), INK, LW)
    c.poly([(x + 0.06 * s, y + 0.6 * s), (x + 0.24 * s, y + 0.57 * s), (x + 0.06 * s, y + 0.55 * s)], "#f08a24", INK, 1.6)
    for dx in (-0.05, 0.04):
        c.circle(x + dx * s, y + 0.64 * s, 0.018 * s, INK, stroke=None)
    c.rect(x - 0.14 * s, y + 0.72 * s, x + 0.14 * s, y + 0.76 * s, "#3a3346", INK, 2)
    c.rect(x - 0.09 * s, y + 0.74 * s, x + 0.09 * s, y + 0.92 * s, "#3a3346", INK, 2)
    c.path("M %f %f Q %f %f %f %f" % (x - 0.14 * s, y + 0.46 * s, x, y + 0.4 * s, x + 0.14 * s, y + 0.46 * s), None,
           "#d8312f", 5)


def stump(c, x, y, s, col="#8a5a34"):
    c.rect(x - 0.2 * s, y, x + 0.2 * s, y + 0.3 * s, Shade(col, angle="side"), INK, LW)
    c.ellipse(x, y + 0.3 * s, 0.2 * s, 0.06 * s, "#d8b07a", INK, 2.4)


def big_mushroom(c, x, y, s, cap="#e0403a"):
    c.rect(x - 0.07 * s, y, x + 0.07 * s, y + 0.3 * s, Shade("#f3e6c8"), INK, 2.6)
    c.path("M %f %f Q %f %f %f %f Z" % (x - 0.26 * s, y + 0.28 * s, x, y + 0.66 * s, x + 0.26 * s, y + 0.28 * s),
           Shade(cap), INK, 2.6)
    c.circle(x - 0.08 * s, y + 0.38 * s, 0.035 * s, "#ffffff", stroke=None)
    c.circle(x + 0.08 * s, y + 0.42 * s, 0.03 * s, "#ffffff", stroke=None)


def reeds(c, x, y, s, col="#7a8a3a"):
    for k in range(4):
        xx = x + (k - 1.5) * 0.08 * s
        c.line([(xx, y), (xx + 0.03 * s, y + (0.6 + 0.1 * (k % 2)) * s)], INK, 5)
        c.line([(xx, y), (xx + 0.03 * s, y + (0.6 + 0.1 * (k % 2)) * s)], col, 2.4)
        if k % 2 == 0:
            c.rect(xx - 0.02 * s, y + 0.5 * s, xx + 0.06 * s, y + 0.66 * s, "#6a4a2e", INK, 1.6, r=0.03 * s)


def pond(c, x, y, s, col="#5a8a8a"):
    c.ellipse(x, y, 0.7 * s, 0.18 * s, Shade(col, angle="down"), INK, LW)
    c.ellipse(x - 0.2 * s, y + 0.02 * s, 0.14 * s, 0.05 * s, "#6aa84a", INK, 1.8)
    c.line([(x + 0.1 * s, y + 0.04 * s), (x + 0.4 * s, y + 0.04 * s)], light(col, 0.4), 2.4)


def gravestone(c, x, y, s, col="#8a8a9a"):
    c.path("M %f %f L %f %f Q %f %f %f %f L %f %f Z" % (x - 0.18 * s, y, x - 0.18 * s, y + 0.38 * s, x, y + 0.62 * s,
                                                     x + 0.18 * s, y + 0.38 * s, x + 0.18 * s, y), Shade(col), INK, LW)
    c.line([(x, y + 0.2 * s), (x, y + 0.44 * s)], dark(col, 0.4), 3)
    c.line([(x - 0.08 * s, y + 0.36 * s), (x + 0.08 * s, y + 0.36 * s)], dark(col, 0.4), 3)


def lava_crack(c, x, y, s):
    c.path("M %f %f L %f %f L %f %f L %f %f L %f %f L %f %f Z" % (
        x - 0.5 * s, y, x - 0.2 * s, y + 0.05 * s, x, y - 0.04 * s, x + 0.26 * s, y + 0.04 * s, x + 0.5 * s, y - 0.02 * s,
        x, y + 0.0), "#ff7a1a", "#3a1a14", 2.4)


def volcano(c, x, y, s, col="#5a4040", smoke="#8a7a7a"):
    c.poly([(x - 1.3 * s, y), (x - 0.24 * s, y + 1.3 * s), (x + 0.24 * s, y + 1.3 * s), (x + 1.3 * s, y)], col, INK, 2.6)
    c.path("M %f %f L %f %f L %f %f L %f %f L %f %f Z" % (x - 0.24 * s, y + 1.3 * s, x - 0.12 * s, y + 0.9 * s, x, y + 1.1 * s,
                                                      x + 0.1 * s, y + 0.8 * s, x + 0.24 * s, y + 1.3 * s), "#ff7a1a",
           INK, 2)
    for k in range(3):
        c.circle(x + (k - 1) * 0.2 * s, y + (1.6 + k * 0.22) * s, (0.18 + k * 0.04) * s, smoke, stroke=None, opacity=0.7)


def mountain(c, x, y, s, col, snow="#ffffff"):
    c.poly([(x - 1.6 * s, y), (x, y + 2.0 * s), (x + 1.6 * s, y)], col, INK, 2.6)
    c.poly([(x, y + 2.0 * s), (x + 1.6 * s, y), (x + 0.4 * s, y)], dark(col, 0.12), stroke=None)
    c.poly([(x - 0.5 * s, y + 1.38 * s), (x, y + 2.0 * s), (x + 0.5 * s, y + 1.38 * s), (x + 0.2 * s, y + 1.5 * s),
            (x, y + 1.36 * s), (x - 0.22 * s, y + 1.5 * s)], snow, INK, 2)


def signpost(c, x, y, s, col="#9a6a3a", skull=False):
    c.rect(x - 0.05 * s, y, x + 0.05 * s, y + 0.8 * s, Shade(col), INK, 2.6)
    c.poly([(x - 0.3 * s, y + 0.56 * s), (x + 0.3 * s, y + 0.56 * s), (x + 0.4 * s, y + 0.66 * s), (x + 0.3 * s, y + 0.76 * s),
            (x - 0.3 * s, y + 0.76 * s)], Shade(light(col, 0.1)), INK, 2.6)
    if skull:
        c.ellipse(x, y + 0.9 * s, 0.1 * s, 0.09 * s, Shade("#efe6cf"), INK, 2.2)
        c.circle(x - 0.035 * s, y + 0.9 * s, 0.02 * s, INK, stroke=None)
        c.circle(x + 0.035 * s, y + 0.9 * s, 0.02 * s, INK, stroke=None)


def ice_rock(c, x, y, s):
    c.poly([(x - 0.3 * s, y), (x - 0.2 * s, y + 0.4 * s), (x, y + 0.56 * s), (x + 0.16 * s, y + 0.32 * s),
            (x + 0.32 * s, y + 0.36 * s), (x + 0.38 * s, y)], Shade("#a8e0f8", split=0.5, angle="side"), INK, LW)
    c.line([(x - 0.1 * s, y + 0.36 * s), (x, y + 0.5 * s)], "#ffffff", 3)


PROPS = {
    "Meadow": [("tree_round", 3), ("bush", 3), ("flowerbed", 2), ("fence", 2), ("house", 1), ("windmill", 1), ("rock", 1)],
    "Desert": [("cactus", 3), ("palm", 2), ("rock", 2), ("bones", 2), ("pyramid", 1)],
    "Snow": [("pine_snow", 4), ("snowman", 1), ("ice_rock", 2), ("rock", 1)],
    "Forest": [("pine", 3), ("tree_round", 3), ("stump", 2), ("mushroom", 2), ("bush", 2)],
    "Swamp": [("dead_tree", 3), ("reeds", 3), ("pond", 2), ("mushroom", 2)],
    "Wasteland": [("dead_tree", 3), ("rock", 3), ("bones", 2), ("lava", 2), ("signpost", 1)],
}
EVIL_PROPS = {
    "Meadow": [("tree_round", 2), ("house", 2), ("fence", 2), ("gravestone", 2), ("bush", 2)],
    "Desert": [("cactus", 2), ("bones", 3), ("rock", 2), ("signpost_skull", 1), ("pyramid", 1)],
    "Snow": [("pine_snow", 4), ("ice_rock", 2), ("gravestone", 1)],
    "Forest": [("pine", 3), ("dead_tree", 2), ("mushroom", 2), ("stump", 2), ("gravestone", 1)],
    "Swamp": [("dead_tree", 3), ("reeds", 3), ("pond", 2), ("gravestone", 1)],
    "Wasteland": [("dead_tree", 2), ("rock", 3), ("bones", 2), ("lava", 2), ("signpost_skull", 2)],
}


def draw_prop(c, name, x, y, s, pal, army, rng):
    leaf = pal["fore"]
    if name == "tree_round":
        tree_round(c, x, y, s, light(pal["verge"], 0.05) if army == "good" else pal["verge"])
    elif name == "pine":
        tree_pine(c, x, y, s, dark(pal["verge"], 0.15))
    elif name == "pine_snow":
        tree_pine(c, x, y, s, "#3a7a5a" if army == "good" else "#2e5a4e", snow="#ffffff" if army == "good" else "#d8e0f0")
    elif name == "bush":
        bush(c, x, y, s, dark(pal["verge"], 0.05), berries="#e8402f" if army == "good" else "#b05aff")
    elif name == "flowerbed":
        for k in range(4):
            flower(c, x + k * 0.2 * s, y, s, rng.choice(["#ff6fa8", "#ffe36b", "#ffffff", "#b88aff"]))
    elif name == "fence":
        fence(c, x, y, s, "#c89a64" if army == "good" else "#8a7050")
    elif name == "house":
        if army == "good":
            house(c, x, y, s)
        else:
            house(c, x, y, s, wall="#b8a890", roof="#5a3a5a", window="#ffb43a")
    elif name == "windmill":
        windmill(c, x, y, s)
    elif name == "rock":
        rock(c, x, y, s, mix(pal["far"][1], "#8a8a8a", 0.5))
    elif name == "cactus":
        cactus(c, x, y, s, "#5aa84a" if army == "good" else "#4a7a4a")
    elif name == "palm":
        palm(c, x, y, s)
    elif name == "bones":
        bones(c, x, y, s)
    elif name == "pyramid":
        pyramid(c, x, y, s, mix(pal["far"][0], "#f0d090", 0.4))
    elif name == "snowman":
        snowman(c, x, y, s)
    elif name == "ice_rock":
        ice_rock(c, x, y, s)
    elif name == "stump":
        stump(c, x, y, s)
    elif name == "mushroom":
        big_mushroom(c, x, y, s, "#e0403a" if army == "good" else "#8a3ad8")
    elif name == "dead_tree":
        tree_dead(c, x, y, s, "#6a5a4a" if army == "good" else "#3a3038")
    elif name == "reeds":
        reeds(c, x, y, s)
    elif name == "pond":
        pond(c, x, y + 0.1, s, "#5a8a8a" if army == "good" else "#3a5a4a")
    elif name == "lava":
        lava_crack(c, x, y, s)
    elif name == "signpost":
        signpost(c, x, y, s)
    elif name == "signpost_skull":
        signpost(c, x, y, s, "#6a5a4a", skull=True)
    elif name == "gravestone":
        gravestone(c, x, y, s)
    else:
        raise ValueError(name)


# ------------------------------------------------------------------ a road piece

def _ramp(pts, x0, width):
    """Lowers the start of a hill line to the horizon so it rises out of the ground."""
    out = []
    for x, y in pts:
        t = min(1.0, max(0.0, (x - x0) / width))
        t = t * t * (3 - 2 * t)
        out.append((x, HORIZON - 0.2 + (y - HORIZON + 0.2) * t))
    return out


def _band(c, ya, yb, col, x1, bx):
    """The part of a horizontal band right of the boundary x = bx(y)."""
    n = 16
    pts = [(x1, ya), (x1, yb)]
    for i in range(n + 1):
        y = yb + (ya - yb) * i / n
        pts.append((bx(y), y))
    c.poly(pts, col, None)


def ground(c, pal, rng, x0=-5.0, x1=5.0, far_seed=0, left_edge=None):
    """The layered ground of a piece between x0 and x1 (the whole piece by default). With
    left_edge (a function of y) the bands start at that wavy line instead of x0."""
    far_rng = random.Random(far_seed)
    haze = mix(pal["far"][0], pal["sky"][1], 0.5)
    layers = [(HORIZON + 2.4, 1.0, haze, False), (HORIZON + 1.4, 0.9, pal["far"][0], True),
              (HORIZON + 0.6, 0.6, pal["far"][1], True)]
    for base, amp, col, outline in layers:
        pts = edge_profile(far_rng, base, amp, x0, x1)
        if left_edge:
            pts = _ramp(pts, x0, 1.6)
        hill_layer(c, pts, col, HORIZON - 0.2, outline)
    if left_edge is None:
        c.rect(x0, ROAD_TOP - 0.05, x1, HORIZON, pal["verge"], None)
        c.rect(x0, -10.0, x1, ROAD_BOTTOM + 0.05, pal["fore"], None)
        c.rect(x0, -10.0, x1, ROAD_BOTTOM - 3.2, pal["fore2"], None)
    else:
        _band(c, ROAD_TOP - 0.05, HORIZON, pal["verge"], x1, left_edge)
        _band(c, -10.0, ROAD_BOTTOM + 0.05, pal["fore"], x1, left_edge)
        _band(c, -10.0, ROAD_BOTTOM - 3.2, pal["fore2"], x1, left_edge)
    c.line([(x0 if left_edge is None else left_edge(HORIZON), HORIZON), (x1, HORIZON)], INK, 2.6)
    # the road with soft edges
    top = edge_profile(rng, ROAD_TOP, 0.08, x0, x1, n=30, k_max=6)
    bot = edge_profile(rng, ROAD_BOTTOM, 0.1, x0, x1, n=30, k_max=6)
    if left_edge is None:
        d = "M %f %f" % top[0]
        for x, y in top[1:]:
            d += " L %f %f" % (x, y)
        for x, y in reversed(bot):
            d += " L %f %f" % (x, y)
        c.path(d + " Z", pal["road"], None)
    else:
        _band(c, ROAD_BOTTOM, ROAD_TOP, pal["road"], x1, left_edge)
        top = [(x, ROAD_TOP) for x, _ in top if x >= left_edge(ROAD_TOP)]
        bot = [(x, ROAD_BOTTOM) for x, _ in bot if x >= left_edge(ROAD_BOTTOM)]
    c.line(top, pal["edge"], 5)
    c.line(bot, pal["edge"], 6)


def road_details(c, pal, rng, x0=-4.4, x1=4.4):
    for _ in range(7):
        x = rng.uniform(x0, x1)
        y = rng.uniform(ROAD_BOTTOM + 0.3, ROAD_TOP - 0.3)
        r = rng.uniform(0.04, 0.09)
        c.ellipse(x, y, r * 1.4, r, dark(pal["road"], 0.12), stroke=None)
    for _ in range(6):
        x = rng.uniform(x0, x1)
        y = rng.uniform(ROAD_BOTTOM + 0.3, ROAD_TOP - 0.3)
        c.line([(x, y), (x + rng.uniform(0.2, 0.5), y + rng.uniform(-0.02, 0.02))], light(pal["road"], 0.12), 3)


def fore_details(c, pal, rng, army, biome, x0=-4.6, x1=4.6):
    for _ in range(18):
        x = rng.uniform(x0, x1)
        y = rng.uniform(-7.5, ROAD_BOTTOM - 0.4)
        s = rng.uniform(0.8, 1.4)
        if biome in ("Meadow", "Forest", "Swamp"):
            if rng.random() < 0.3 and biome == "Meadow":
                flower(c, x, y, s, rng.choice(["#ff6fa8", "#ffe36b", "#ffffff"]))
            else:
                tuft(c, x, y, s, dark(pal["fore"], 0.12))
        elif biome == "Desert":
            c.ellipse(x, y, 0.3 * s, 0.05 * s, dark(pal["fore"], 0.08), stroke=None)
        elif biome == "Snow":
            c.ellipse(x, y, 0.3 * s, 0.06 * s, "#dce8f4" if army == "good" else "#a8b2cc", stroke=None)
        else:
            if rng.random() < 0.5:
                rock(c, x, y, s * 0.4, dark(pal["fore"], 0.2))
            else:
                c.ellipse(x, y, 0.22 * s, 0.04 * s, dark(pal["fore"], 0.15), stroke=None)


def mid_props(c, pal, rng, army, biome, x0=-4.3, x1=4.3):
    table = (PROPS if army == "good" else EVIL_PROPS)[biome]
    names = [n for n, w in table for _ in range(w)]
    n = rng.randint(3, 4)
    xs = sorted(rng.uniform(x0, x1) for _ in range(n))
    for i in range(1, len(xs)):
        xs[i] = max(xs[i], xs[i - 1] + 1.8)
    for x in xs:
        if x > x1:
            break
        name = rng.choice(names)
        s = rng.uniform(1.3, 1.9)
        if name in ("house", "windmill", "pyramid"):
            s = rng.uniform(1.3, 1.6)
        if name in ("flowerbed", "fence", "bones", "lava", "pond", "reeds", "stump", "mushroom", "rock", "ice_rock"):
            s = rng.uniform(1.0, 1.4)
        y = ROAD_TOP + rng.uniform(0.2, 0.5)
        draw_prop(c, name, x, y, s, pal, army, rng)


DISTANT = {"Meadow": "tree_round", "Desert": "cactus", "Snow": "pine_snow", "Forest": "pine", "Swamp": "dead_tree",
           "Wasteland": "dead_tree"}


def distant_props(c, pal, rng, army, biome, x0=-4.6, x1=4.6):
    """Small pale props standing on the far hills, for depth."""
    name = DISTANT[biome]
    haze = mix(pal["far"][1], pal["sky"][1], 0.35)
    for _ in range(rng.randint(3, 6)):
        x = rng.uniform(x0, x1)
        y = HORIZON + rng.uniform(0.1, 0.5)
        s = rng.uniform(0.45, 0.7)
        if name == "tree_round":
            tree_round(c, x, y, s, haze, trunk=mix("#8a5a34", haze, 0.5))
        elif name in ("pine", "pine_snow"):
            tree_pine(c, x, y, s, haze, trunk=mix("#6a4a2e", haze, 0.5),
                      snow=("#ffffff" if name == "pine_snow" else None))
        elif name == "cactus":
            cactus(c, x, y, s, haze)
        else:
            tree_dead(c, x, y, s, haze)


def road_piece(army, biome, index):
    pal = PAL[army][biome]
    rng = random.Random("%s/%s/%d" % (army, biome, index))
    c = piece_canvas()
    ground(c, pal, rng, far_seed="%s/%s/%d/far" % (army, biome, index))
    distant_props(c, pal, rng, army, biome)
    road_details(c, pal, rng)
    mid_props(c, pal, rng, army, biome)
    fore_details(c, pal, rng, army, biome)
    return c


def blend_piece(army, prev, cur):
    """Joins two biomes: the previous one on the side the road comes from (left for the Good
    army, which walks right; right for the Evil army, which walks left)."""
    a, b = (prev, cur) if army == "good" else (cur, prev)
    pa, pb = PAL[army][a], PAL[army][b]
    rng = random.Random("%s/blend/%s/%s" % (army, prev, cur))
    c = piece_canvas()
    waves = [(rng.uniform(0.15, 0.35), rng.uniform(0.8, 1.6), rng.uniform(0, 6)) for _ in range(3)]

    def edge(y):
        return 0.2 * math.sin(y * 0.7) + sum(a_ * math.sin(y * f + ph) for a_, f, ph in waves)

    ground(c, pa, rng, -5.0, 5.0, far_seed="%s/%s/blendL" % (army, a))
    ground(c, pb, rng, -1.0, 5.0, far_seed="%s/%s/blendR" % (army, b), left_edge=edge)
    road_details(c, pa, rng, -4.4, -1.0)
    road_details(c, pb, rng, 1.0, 4.4)
    props = PROPS if army == "good" else EVIL_PROPS
    draw_prop(c, props[a][0][0], -3.0, ROAD_TOP + 0.3, 1.5, pa, army, rng)
    draw_prop(c, props[b][0][0], 3.0, ROAD_TOP + 0.35, 1.6, pb, army, rng)
    signpost(c, 0.0, ROAD_TOP + 0.3, 1.4, skull=(army == "evil"))
    fore_details(c, pa, rng, army, a, -4.6, -1.2)
    fore_details(c, pb, rng, army, b, 1.2, 4.6)
    return c


def frozen_overlay(army, biome):
    """Shown over every piece while the frost spell runs: ice on the road, frost on the grass."""
    rng = random.Random("%s/%s/frozen" % (army, biome))
    c = piece_canvas()
    ice = "#bfeaff" if army == "good" else "#a8c8ff"
    c.rect(-5, -10, 5, HORIZON, ice, None, opacity=0.32)
    c.rect(-5, ROAD_BOTTOM, 5, ROAD_TOP, "#e8f8ff", None, opacity=0.35)
    for _ in range(9):
        x = rng.uniform(-4.6, 4.2)
        y = rng.uniform(ROAD_BOTTOM + 0.2, ROAD_TOP - 0.2)
        c.line([(x, y), (x + rng.uniform(0.4, 0.9), y + rng.uniform(0.05, 0.15))], "#ffffff", 4, opacity=0.8)
    # snow along the horizon and icicles under the verge
    c.rect(-5, HORIZON - 0.12, 5, HORIZON + 0.06, "#ffffff", None, opacity=0.9)
    x = -5.0
    while x < 5.0:
        w = rng.uniform(0.12, 0.26)
        h = rng.uniform(0.15, 0.4)
        c.poly([(x, ROAD_TOP + 0.06), (x + w / 2, ROAD_TOP + 0.06 - h), (x + w, ROAD_TOP + 0.06)], "#e8f8ff", "#8ac8e8", 2,
               opacity=0.9)
        x += w + rng.uniform(0.05, 0.3)
    for _ in range(14):
        x = rng.uniform(-4.7, 4.7)
        y = rng.uniform(-8.0, HORIZON + 2.5)
        s = rng.uniform(0.08, 0.16)
        for a in (0, 60, 120):
            c.line(rot_pts([(x, y - s), (x, y + s)], a, x, y), "#ffffff", 3, opacity=0.85)
    return c


def sky(army, biome):
    pal = PAL[army][biome]
    c = Canvas(-6, -10, 6, 10, ppu=24)
    top, bottom = pal["sky"]
    c.rect(-6, -10, 6, 10, Grad([(0, top), (0.55, mix(top, bottom, 0.6)), (1, bottom)]), None)
    rng = random.Random("%s/%s/sky" % (army, biome))
    if army == "evil":
        for _ in range(28):
            x, y = rng.uniform(-5.8, 5.8), rng.uniform(1.0, 9.6)
            c.poly(star_pts(x, y, rng.uniform(0.04, 0.09), 0.02, 4), "#fff6d8", stroke=None, opacity=rng.uniform(0.5, 1))
    if pal.get("moon"):
        c.circle(2.8, 6.2, 1.2, pal["sun"], stroke=None, opacity=0.25)
        c.circle(2.8, 6.2, 0.8, Shade(pal["sun"], amount=0.12), INK, 3)
        c.circle(2.5, 6.4, 0.14, dark(pal["sun"], 0.15), stroke=None)
        c.circle(3.1, 5.9, 0.1, dark(pal["sun"], 0.15), stroke=None)
    else:
        c.circle(2.8, 6.2, 1.5, pal["sun"], stroke=None, opacity=0.25)
        c.circle(2.8, 6.2, 1.05, pal["sun"], stroke=None, opacity=0.4)
        c.circle(2.8, 6.2, 0.7, pal["sun"], INK, 3)
    if biome == "Wasteland":
        for k in range(4):
            c.circle(-4 + k * 2.4, 2.6 + (k % 2) * 0.6, 1.4, mix(bottom, "#4a3a3a", 0.4), stroke=None, opacity=0.35)
    if biome == "Swamp":
        c.rect(-6, -10, 6, 3.0, Grad([(0, bottom, 0), (1, "#ffffff", 0.35)]), None)
    return c


def cloud(army, biome, k):
    pal = PAL[army][biome]
    rng = random.Random("%s/%s/cloud%d" % (army, biome, k))
    w = 2.8 if k == 0 else 2.0
    c = Canvas(-w / 2 - 0.1, -0.7, w / 2 + 0.1, 0.7, ppu=PPU)
    col = pal["cloud"]
    if biome == "Desert" and army == "good":
        cloud_shape(c, 0, -0.2, w, 0.5, col, bumps=6)
    else:
        cloud_shape(c, 0, 0.0, w, 1.1 if k == 0 else 0.9, col, bumps=5 if k == 0 else 4)
    cloud_shape(c, 0.1, -0.22, w * 0.7, 0.4, dark(col, 0.08), outline=None, bumps=4)
    return c


# ------------------------------------------------------------------ places

def place_canvas():
    return Canvas(-12, -10, 12, 10, ppu=32)


def castle(c, x, y, s, wall, roof, flag, window, evil=False):
    for tx in (-1.8, 1.8):
        c.rect(x + tx * s - 0.5 * s, y, x + tx * s + 0.5 * s, y + 3.2 * s, Shade(wall, angle="side"), INK, LW)
        if evil:
            c.poly([(x + tx * s - 0.62 * s, y + 3.2 * s), (x + tx * s, y + 4.6 * s), (x + tx * s + 0.62 * s, y + 3.2 * s)],
                   Shade(roof, angle="side"), INK, LW)
            for dx in (-0.5, 0.5):
                c.poly([(x + tx * s + dx * s - 0.08 * s, y + 3.0 * s), (x + tx * s + dx * s + 0.08 * s, y + 3.0 * s),
                        (x + tx * s + dx * s * 1.5, y + 3.5 * s)], Shade("#2a2430"), INK, 2)
        else:
            c.poly([(x + tx * s - 0.64 * s, y + 3.2 * s), (x + tx * s, y + 4.3 * s), (x + tx * s + 0.64 * s, y + 3.2 * s)],
                   Shade(roof, angle="side"), INK, LW)
        c.line([(x + tx * s, y + 4.3 * s if not evil else y + 4.6 * s), (x + tx * s, y + 5.0 * s)], INK, 4)
        c.poly([(x + tx * s, y + 5.0 * s), (x + tx * s + 0.6 * s, y + 4.86 * s), (x + tx * s, y + 4.7 * s)], flag, INK, 2.4)
        for wy in (1.6, 2.4):
            c.path("M %f %f L %f %f Q %f %f %f %f L %f %f Z" % (
                x + tx * s - 0.12 * s, y + wy * s, x + tx * s - 0.12 * s, y + (wy + 0.3) * s, x + tx * s, y + (wy + 0.44) * s,
                x + tx * s + 0.12 * s, y + (wy + 0.3) * s, x + tx * s + 0.12 * s, y + wy * s), window, INK, 2.4)
    c.rect(x - 1.4 * s, y, x + 1.4 * s, y + 2.4 * s, Shade(dark(wall, 0.05), angle="side"), INK, LW)
    for k in range(7):
        bx = x - 1.4 * s + k * 0.42 * s
        c.rect(bx, y + 2.4 * s, bx + 0.26 * s, y + 2.7 * s, Shade(wall), INK, 2.4)
    c.rect(x - 0.9 * s, y + 2.6 * s, x + 0.9 * s, y + 3.6 * s, Shade(wall, angle="side"), INK, LW)
    c.poly([(x - 1.1 * s, y + 3.6 * s), (x, y + 4.9 * s if not evil else y + 5.3 * s), (x + 1.1 * s, y + 3.6 * s)],
           Shade(roof, angle="side"), INK, LW)
    c.path("M %f %f L %f %f Q %f %f %f %f L %f %f Z" % (x - 0.5 * s, y, x - 0.5 * s, y + 0.9 * s, x, y + 1.4 * s,
                                                     x + 0.5 * s, y + 0.9 * s, x + 0.5 * s, y), Shade("#6a4a2e"), INK, LW)
    for k in range(4):
        c.line([(x - 0.36 * s + k * 0.24 * s, y), (x - 0.36 * s + k * 0.24 * s, y + 1.0 * s)], "#4a3422", 3)
    c.circle(x, y + 3.1 * s, 0.26 * s, window, INK, 2.4)


def tent(c, x, y, s, col, stripe):
    c.poly([(x - 0.9 * s, y), (x, y + 1.5 * s), (x + 0.9 * s, y)], Shade(col, angle="side"), INK, LW)
    c.poly([(x - 0.2 * s, y), (x, y + 1.5 * s), (x + 0.2 * s, y)], stripe, INK, 2.4)
    c.poly([(x - 0.16 * s, y), (x, y + 0.6 * s), (x + 0.16 * s, y)], "#2a2030", INK, 2)
    c.line([(x, y + 1.5 * s), (x, y + 1.9 * s)], INK, 3)
    c.poly([(x, y + 1.9 * s), (x + 0.36 * s, y + 1.8 * s), (x, y + 1.7 * s)], stripe, INK, 2)


def stall(c, x, y, s, awning, stripe, wood="#9a6a3a"):
    c.rect(x - 1.2 * s, y, x + 1.2 * s, y + 0.8 * s, Shade(wood, angle="side"), INK, LW)
    for px in (-1.1, 1.1):
        c.rect(x + px * s - 0.06 * s, y + 0.8 * s, x + px * s + 0.06 * s, y + 1.9 * s, Shade(wood), INK, 2.4)
    n = 6
    for k in range(n):
        x0 = x - 1.3 * s + k * 2.6 * s / n
        x1 = x0 + 2.6 * s / n
        col = awning if k % 2 == 0 else stripe
        c.path("M %f %f L %f %f L %f %f Q %f %f %f %f Z" % (x0, y + 2.2 * s, x1, y + 2.2 * s, x1, y + 1.8 * s,
                                                          (x0 + x1) / 2, y + 1.66 * s, x0, y + 1.8 * s), col, INK, 2.4)
    for k in range(4):
        c.circle(x - 0.8 * s + k * 0.5 * s, y + 0.94 * s, 0.14 * s, Shade(["#e8402f", "#ffe36b", "#5aa84a", "#f08a24"][k]),
                 INK, 2)


def barrel(c, x, y, s, col="#9a6a3a"):
    c.rect(x - 0.26 * s, y, x + 0.26 * s, y + 0.66 * s, Shade(col, angle="side"), INK, LW, r=0.08 * s)
    for yy in (0.14, 0.52):
        c.line([(x - 0.26 * s, y + yy * s), (x + 0.26 * s, y + yy * s)], "#5a5f6a", 4)


def crate(c, x, y, s, col="#c89a5a"):
    c.rect(x - 0.3 * s, y, x + 0.3 * s, y + 0.6 * s, Shade(col), INK, LW)
    c.line([(x - 0.3 * s, y), (x + 0.3 * s, y + 0.6 * s)], dark(col, 0.3), 3)
    c.rect(x - 0.24 * s, y + 0.06 * s, x + 0.24 * s, y + 0.54 * s, None, dark(col, 0.3), 2.4)


def banner(c, x, y, s, col, emblem):
    c.line([(x, y), (x, y + 2.2 * s)], INK, 6)
    c.line([(x, y), (x, y + 2.2 * s)], "#8a5a34", 3)
    c.path("M %f %f L %f %f L %f %f L %f %f L %f %f Z" % (x, y + 2.1 * s, x + 0.7 * s, y + 2.1 * s, x + 0.7 * s,
                                                      y + 1.1 * s, x + 0.35 * s, y + 1.3 * s, x, y + 1.1 * s),
           Shade(col), INK, LW)
    parts._emblem(c, emblem, x + 0.35 * s, y + 1.7 * s, 1.6 * s, "#f3ecd9" if emblem == "skull" else parts.GOLD)


def wall_with_bars(c, x, y, s, col, bars="#5a5f6a"):
    c.rect(x - 2.4 * s, y, x + 2.4 * s, y + 2.6 * s, Shade(col, angle="side"), INK, LW)
    for row in range(6):
        yy = y + 0.2 + row * 0.42 * s
        c.line([(x - 2.38 * s, yy), (x + 2.38 * s, yy)], dark(col, 0.2), 2)
    for wx in (-1.4, 0.0, 1.4):
        c.rect(x + wx * s - 0.36 * s, y + 1.2 * s, x + wx * s + 0.36 * s, y + 2.0 * s, "#1e1a24", INK, LW)
        for k in range(4):
            bx = x + wx * s - 0.27 * s + k * 0.18 * s
            c.line([(bx, y + 1.2 * s), (bx, y + 2.0 * s)], bars, 4)
    for k in range(10):
        bx = x - 2.4 * s + k * 0.5 * s
        c.rect(bx, y + 2.6 * s, bx + 0.3 * s, y + 2.9 * s, Shade(col), INK, 2.4)


def flask(c, x, y, s, col):
    c.circle(x, y + 0.2 * s, 0.2 * s, Shade(col), INK, LW)
    c.rect(x - 0.06 * s, y + 0.36 * s, x + 0.06 * s, y + 0.6 * s, "#dfe8f0", INK, 2.2)
    c.gloss(x - 0.07 * s, y + 0.26 * s, 0.04 * s, 0.06 * s, opacity=0.6)


def cauldron(c, x, y, s, brew="#8cff6a"):
    c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Z" % (x - 0.6 * s, y + 0.7 * s, x - 0.64 * s, y, x, y, x + 0.64 * s, y,
                                                   x + 0.6 * s, y + 0.7 * s), Shade("#3a3346"), INK, LW)
    c.ellipse(x, y + 0.7 * s, 0.62 * s, 0.12 * s, brew, INK, 2.6)
    for k in range(3):
        c.circle(x + (k - 1) * 0.25 * s, y + (0.9 + k * 0.2) * s, (0.08 + k * 0.03) * s, light(brew, 0.3), INK, 2)


def arena_flags(c, x0, x1, y, cols):
    n = int((x1 - x0) / 0.5)
    c.path("M %f %f Q %f %f %f %f" % (x0, y, (x0 + x1) / 2, y - 0.6, x1, y), None, INK, 3)
    for k in range(n):
        t = (k + 0.5) / n
        xx = x0 + (x1 - x0) * t
        yy = y - 0.6 * 4 * t * (1 - t) - 0.02
        c.poly([(xx - 0.16, yy), (xx + 0.16, yy), (xx, yy - 0.4)], cols[k % len(cols)], INK, 2)


def xmas_tree(c, x, y, s):
    tree_pine(c, x, y, s * 1.3, "#2f8a4a", snow="#ffffff")
    for dx, dy, col in ((-0.3, 0.7, "#e8402f"), (0.28, 0.9, "#ffe36b"), (-0.12, 1.3, "#3aa0ff"), (0.16, 1.6, "#e8402f"),
                        (-0.22, 1.05, "#ffe36b")):
        c.circle(x + dx * s * 1.3, y + dy * s * 1.3, 0.06 * s, col, INK, 1.6)
    c.poly(star_pts(x, y + 2.5 * s, 0.2 * s, 0.09 * s), "#ffe36b", INK, 2)
    for k, col in enumerate(("#e8402f", "#3aa0ff", "#5aa84a")):
        px = x - 0.6 * s + k * 0.5 * s
        c.rect(px - 0.18 * s, y, px + 0.18 * s, y + 0.34 * s, Shade(col), INK, 2.4)
        c.line([(px, y), (px, y + 0.34 * s)], "#ffe36b", 4)


PLACE_NAMES = {
    "good": {"GoodHome": "home", "GoodBarracks": "barracks", "GoodPrison": "prison", "GoodLab": "lab",
             "GoodHermit": "hermit", "GoodBattle": "battle", "GoodShop": "shop", "GoodEvent": "event",
             "GoodSeasonal": "seasonal"},
    "evil": {"EvilHome": "home", "EvilCurses": "curses", "EvilPrison": "prison", "EvilPit": "pit",
             "EvilHermit": "hermit", "EvilBattle": "battle", "EvilShop": "shop", "EvilEvent": "event",
             "EvilSeasonal": "seasonal"},
}


def place(army, kind):
    biome = {"home": "Meadow", "barracks": "Meadow", "curses": "Swamp", "prison": "Wasteland", "lab": "Forest",
             "pit": "Wasteland", "hermit": "Forest", "battle": "Meadow", "shop": "Meadow", "event": "Desert",
             "seasonal": "Snow"}[kind]
    pal = PAL[army][biome]
    rng = random.Random("%s/place/%s" % (army, kind))
    c = place_canvas()
    top, bottom = pal["sky"]
    c.rect(-12, HORIZON, 12, 10, Grad([(0, top), (1, bottom)]), None)
    if pal.get("moon"):
        c.circle(7.5, 7.0, 0.8, Shade(pal["sun"], amount=0.12), INK, 3)
    else:
        c.circle(7.5, 7.0, 1.1, pal["sun"], stroke=None, opacity=0.35)
        c.circle(7.5, 7.0, 0.7, pal["sun"], INK, 3)
    for k in range(3):
        cloud_shape(c, -8 + k * 7.5, 6.0 + (k % 2) * 1.4, 2.6, 1.0, pal["cloud"])
    ground(c, pal, rng, -12, 12, far_seed="%s/place/%s/far" % (army, kind))
    road_details(c, pal, rng, -11, 11)
    fore_details(c, pal, rng, army, biome, -11.5, 11.5)
    gy = ROAD_TOP + 0.3
    good = army == "good"
    wall = "#d8d0c0" if good else "#4a4256"
    roof = "#3a6fd8" if good else "#6a1f3a"
    flagc = "#3a6fd8" if good else "#c8312f"
    window = "#ffd84a" if good else "#ff5a2a"
    emblem = "star" if good else "skull"
    # the building sits around local x 3.8 (the camera's focus at most places)
    fx = 3.8
    if kind == "home":
        castle(c, fx, gy, 1.05, wall, roof, flagc, window, evil=not good)
        banner(c, fx - 3.6, gy, 1.0, flagc, emblem)
        banner(c, fx + 3.4, gy, 1.0, flagc, emblem)
        tree_round(c, -3.0, gy, 1.3, pal["verge"]) if good else tree_dead(c, -3.0, gy, 1.4, "#3a3038")
    elif kind in ("barracks", "curses"):
        if kind == "barracks":
            tent(c, fx - 1.6, gy, 1.1, "#f3ecd9", "#3a6fd8")
            tent(c, fx + 1.6, gy, 1.0, "#f3ecd9", "#d8312f")
            fence(c, fx - 4.8, gy, 1.0, n=5)
            banner(c, fx + 3.6, gy, 1.0, flagc, emblem)
        else:
            house(c, fx - 1.2, gy, 1.8, wall="#5a4a3a", roof="#3a2a30", window="#8cff6a")
            cauldron(c, fx + 1.8, gy - 0.9, 1.2)
            for k in range(3):
                gravestone(c, fx + 3.2 + k * 0.8, gy, 1.0)
            tree_dead(c, fx - 4.6, gy, 1.6, "#3a3038")
    elif kind == "prison":
        wall_with_bars(c, fx, gy, 1.0, wall if good else "#3a3442")
        banner(c, fx - 3.0, gy, 1.0, flagc, emblem)
        for k in range(2):
            barrel(c, fx + 3.0 + k * 0.7, gy - 0.1, 1.0)
    elif kind in ("lab", "pit"):
        if kind == "lab":
            c.rect(fx - 0.8, gy, fx + 0.8, gy + 3.6, Shade("#b8a890", angle="side"), INK, LW)
            c.poly([(fx - 1.0, gy + 3.6), (fx, gy + 4.8), (fx + 1.0, gy + 3.6)], Shade("#6a2fa8", angle="side"), INK, LW)
            for y in (1.2, 2.4):
                c.circle(fx, gy + y, 0.26, "#9fe8ff", INK, LW)
            c.rect(fx + 1.4, gy, fx + 3.6, gy + 0.8, Shade("#9a6a3a"), INK, LW)
            for k, col in enumerate(("#e8402f", "#5aff7a", "#3aa0ff", "#ffe36b")):
                flask(c, fx + 1.7 + k * 0.55, gy + 0.8, 1.0, col)
        else:
            c.ellipse(fx, gy - 0.4, 2.6, 0.7, "#1e1a20", INK, LW)
            for k in range(5):
                c.poly([(fx - 2.0 + k * 0.9, gy - 0.5), (fx - 1.8 + k * 0.9, gy + 0.1 + (k % 2) * 0.2),
                        (fx - 1.6 + k * 0.9, gy - 0.5)], Shade(["#c86bff", "#8cff6a", "#ff5a2a"][k % 3]), INK, 2)
            c.rect(fx + 2.6, gy, fx + 3.6, gy + 0.6, Shade("#5a5f6a"), INK, LW)
            c.circle(fx + 2.8, gy, 0.14, "#2a2430", INK, 2)
            c.circle(fx + 3.4, gy, 0.14, "#2a2430", INK, 2)
            for k in range(2):
                c.rect(fx - 3.6 + k * 0.3, gy, fx - 3.5 + k * 0.3, gy + 2.2, Shade("#6a4a2e"), INK, 2)
            c.rect(fx - 3.8, gy + 2.0, fx - 2.9, gy + 2.2, Shade("#6a4a2e"), INK, 2)
    elif kind == "hermit":
        c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Z" % (fx - 2.4, gy, fx - 2.2, gy + 3.2, fx, gy + 3.4, fx + 2.4, gy + 3.2,
                                                       fx + 2.4, gy), Shade("#8a8070" if good else "#4a4450"), INK, LW)
        c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Z" % (fx - 0.9, gy, fx - 0.9, gy + 1.8, fx, gy + 1.9, fx + 0.9, gy + 1.8,
                                                       fx + 0.9, gy), "#1e1a20", INK, LW)
        for k in range(3):
            c.line([(fx + 2.6 + k * 0.14, gy), (fx + 2.7 + k * 0.1, gy + 0.3)], "#6a4a2e", 6)
        c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Z" % (fx + 2.5, gy + 0.2, fx + 2.6, gy + 0.9, fx + 2.8, gy + 1.1,
                                                       fx + 3.0, gy + 0.8, fx + 3.0, gy + 0.2), "#ff7a1a", INK, 2)
        tree_pine(c, fx - 4.0, gy, 1.5, dark(pal["verge"], 0.15))
    elif kind == "battle":
        fx = 7.0
        for k, (col, em) in enumerate((("#3a6fd8", "star"), ("#c8312f", "skull"))):
            banner(c, fx - 5.0 + k * 9.0, gy, 1.2, col, em)
        for k in range(5):
            x = fx - 4.0 + k * 2.0
            c.line([(x, gy - 2.8 - (k % 2)), (x + 0.5, gy - 2.0 - (k % 2))], INK, 7)
            c.line([(x, gy - 2.8 - (k % 2)), (x + 0.5, gy - 2.0 - (k % 2))], "#c9d3de", 3.4)
        for k in range(4):
            rock(c, fx - 6 + k * 4.0, gy + 0.2, 1.2, "#8a8a8a")
        tent(c, -6.0, gy, 1.0, "#f3ecd9", flagc)
    elif kind == "shop":
        stall(c, fx, gy, 1.1, "#e8402f" if good else "#4a2a5a", "#f3ecd9" if good else "#c8a02a")
        for k in range(3):
            barrel(c, fx - 3.4 + k * 0.6, gy - 0.1, 0.9)
        crate(c, fx + 2.6, gy - 0.1, 1.0)
        crate(c, fx + 2.9, gy + 0.5, 0.8)
        house(c, fx - 6.6, gy, 1.4, wall="#f3e6c8" if good else "#8a7a6a", roof="#c8503a" if good else "#4a2a4a",
              window=window)
    elif kind == "event":
        c.path("M %f %f L %f %f Q %f %f %f %f L %f %f Z" % (fx - 3.4, gy, fx - 3.0, gy + 2.6, fx, gy + 3.6, fx + 3.0,
                                                         gy + 2.6, fx + 3.4, gy),
               Shade("#e8c07a" if good else "#5a4456", angle="side"), INK, LW)
        for k in range(5):
            x = fx - 2.6 + k * 1.3
            c.path("M %f %f L %f %f Q %f %f %f %f L %f %f Z" % (x - 0.34, gy, x - 0.34, gy + 1.2, x, gy + 1.5, x + 0.34,
                                                             gy + 1.2, x + 0.34, gy), "#3a2a30", INK, 2.4)
        arena_flags(c, fx - 3.4, fx + 3.4, gy + 3.2, ["#e8402f", "#ffe36b", "#3aa0ff", "#5aa84a"] if good
                    else ["#8a1f2a", "#4a2a5a", "#ff5a2a"])
        banner(c, fx - 4.4, gy, 1.0, flagc, emblem)
        banner(c, fx + 4.0, gy, 1.0, flagc, emblem)
    elif kind == "seasonal":
        xmas_tree(c, fx, gy, 1.4)
        house(c, fx - 4.2, gy, 1.3, wall="#f3e6c8", roof="#c8312f", window="#ffd84a")
        snowman(c, fx + 3.2, gy - 0.4, 1.6)
        for k in range(12):
            x, y = rng.uniform(-11, 11), rng.uniform(2.5, 9.5)
            c.circle(x, y, 0.06, "#ffffff", stroke=None)
    return c


# ------------------------------------------------------------------ moving bits

def bird(c, up, col="#3a3346"):
    if up:
        c.path("M -0.3 0.12 Q -0.16 0.02 0.0 -0.02 Q 0.16 0.02 0.3 0.12 Q 0.14 -0.06 0.0 -0.08 Q -0.14 -0.06 -0.3 0.12 Z",
               col, INK, 2)
    else:
        c.path("M -0.3 -0.1 Q -0.16 0.04 0.0 0.0 Q 0.16 0.04 0.3 -0.1 Q 0.14 -0.04 0.0 -0.06 Q -0.14 -0.04 -0.3 -0.1 Z",
               col, INK, 2)


def leaf(c, col):
    c.path(smooth_closed([(0.0, -0.14), (0.1, 0.0), (0.0, 0.16), (-0.1, 0.0)]), Shade(col), INK, 2)
    c.line([(0.0, -0.14), (0.0, 0.12)], dark(col, 0.3), 1.6)


def butterfly(c):
    for sgn in (1, -1):
        c.ellipse(sgn * 0.1, 0.05, 0.1, 0.08, Shade("#ff8fc8"), INK, 2)
        c.ellipse(sgn * 0.08, -0.06, 0.07, 0.05, Shade("#ffb3e0"), INK, 2)
    c.ellipse(0, 0, 0.025, 0.1, INK, stroke=None)


def little_bat(c, up):
    w = 0.14 if up else -0.06
    c.path("M 0 0 L -0.3 %f L -0.22 %f L -0.14 %f Z" % (w + 0.04, w - 0.04, w), "#3a2a4a", INK, 2)
    c.path("M 0 0 L 0.3 %f L 0.22 %f L 0.14 %f Z" % (w + 0.04, w - 0.04, w), "#3a2a4a", INK, 2)
    c.circle(0, 0, 0.08, "#3a2a4a", INK, 2)
    c.circle(-0.025, 0.01, 0.015, "#ff3b2f", stroke=None)
    c.circle(0.025, 0.01, 0.015, "#ff3b2f", stroke=None)


def ember(c):
    c.circle(0, 0, 0.1, "#ff7a1a", stroke=None, opacity=0.35)
    c.circle(0, 0, 0.05, "#ffb43a", stroke=None)


def build(writer, cat):
    biomes = {}
    for army in ("good", "evil"):
        lst = []
        for i, biome in enumerate(BIOMES):
            prev = BIOMES[i - 1]
            name = "scenery/%s/%s" % (army, biome.lower())
            pieces = [writer.put("%s/piece_%d" % (name, k + 1), road_piece(army, biome, k)) for k in range(3)]
            lst.append({
                "type": biome,
                "biomeType": BIOME_IDS[biome],
                "suggestedDistance": [0, 150, 300, 450, 600, 750][i],
                "pieces": pieces,
                "blend": writer.put("%s/blend" % name, blend_piece(army, prev, biome)),
                "blendFrom": prev,
                "frozen": writer.put("%s/frozen" % name, frozen_overlay(army, biome)),
                "sky": writer.put("%s/sky" % name, sky(army, biome)),
                "clouds": [writer.put("%s/cloud_%d" % (name, k + 1), cloud(army, biome, k)) for k in range(2)],
            })
        biomes[army] = lst
    cat["biomes"] = biomes
    cat["biomeNotes"] = {
        "pieces": ("10 x 20 world units, drawn centred at the piece position (the road lays them at y = -0.5): "
                   "the walking line (world y = 0) is 0.5 above the picture centre, the dirt road spans "
                   "picture y %.1f to %.1f. Any piece tiles with any other of the same army." % (ROAD_BOTTOM, ROAD_TOP)),
        "blend": ("joins blendFrom (the biome before this one in the list) to this one; for the Good army the "
                  "previous biome is on the left, for the Evil army (walking left) on the right."),
        "frozen": "an overlay of the same size, drawn over each piece while the scene is frozen",
        "sky": "12 x 20 world units, drawn behind everything, centred on the camera",
        "clouds": "about 3 x 1.4 world units",
    }
    places = {}
    for army in ("good", "evil"):
        places[army] = {}
        for loc, kind in PLACE_NAMES[army].items():
            places[army][loc] = writer.put("place/%s/%s" % (army, kind), place(army, kind))
    cat["places"] = places
    cat["placeNotes"] = ("24 x 20 world units with their own sky, drawn centred at the place's background position "
                         "(the game puts it at (-5, -0.5)); the building stands 3.8 units right of the centre, the "
                         "battlefield's middle 7 units right of it.")
    moving = {}

    def put(key, name, w, h, fn, *a):
        cv = Canvas(-w / 2, -h / 2, w / 2, h / 2, ppu=96)
        fn(cv, *a)
        moving[key] = writer.put(name, cv)
    put("birdUp", "scenery/moving/bird_up", 0.7, 0.3, bird, True)
    put("birdDown", "scenery/moving/bird_down", 0.7, 0.3, bird, False)
    put("leafGreen", "scenery/moving/leaf_green", 0.3, 0.36, leaf, "#6cbf4a")
    put("leafOrange", "scenery/moving/leaf_orange", 0.3, 0.36, leaf, "#f08a24")
    put("butterfly", "scenery/moving/butterfly", 0.36, 0.28, butterfly)
    put("batUp", "scenery/moving/bat_up", 0.7, 0.36, little_bat, True)
    put("batDown", "scenery/moving/bat_down", 0.7, 0.36, little_bat, False)
    put("ember", "scenery/moving/ember", 0.24, 0.24, ember)
    cat["movingScenery"] = moving
