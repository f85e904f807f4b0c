"""Item icons: a tile framed in the colour of the item's rarity (blue common, red rare, purple
epic) with the item drawn on it. Potions are flasks in their own colours; trinkets and
victory items each have their own emblem."""
import math

import parts
import perks
import pickups
import ui
from parts import GOLD, STEEL, WHITE
from svg import INK, LW, Radial, Shade, dark, light, star_pts

RARITY = {"Common": "#10cdff", "Rare": "#ff3a3a", "Epic": "#dd00f5"}


def tile(c, rarity):
    col = RARITY[rarity]
    c.rect(-0.46, -0.46, 0.46, 0.46, Shade(dark(col, 0.2), split=0.55), INK, LW, r=0.12)
    c.rect(-0.38, -0.38, 0.38, 0.38, Radial([(0, "#fff6dc"), (1, "#e9d6a8")]), dark(col, 0.4), 2.4, r=0.08)


def flask(color, cork="#9a6234", stars=False):
    def draw(c):
        c.circle(0.0, -0.08, 0.23, Shade(color), INK, LW)
        c.rect(-0.07, 0.1, 0.07, 0.25, "#dfe8f0", INK, 2.6)
        c.rect(-0.09, 0.23, 0.09, 0.31, cork, INK, 2.4, r=0.02)
        c.path("M -0.2 -0.06 Q 0.0 0.02 0.2 -0.06 L 0.2 -0.1 Q 0.0 -0.3 -0.2 -0.1 Z", dark(color, 0.2), None, 0)
        c.gloss(-0.09, 0.0, 0.05, 0.08, opacity=0.6)
        if stars:
            for x, y, r in ((0.02, -0.12, 0.06), (-0.08, -0.2, 0.035), (0.1, -0.02, 0.03)):
                c.poly(star_pts(x, y, r, r * 0.45, 5), "#fff6a8", INK, 1.4)
    return draw


def with_icon(fn, scale=0.72, translate=(0, 0)):
    return lambda c: perks.emblem(c, translate=translate, scale=scale)(fn)


def fist(c):
    c.rect(-0.2, -0.22, 0.2, 0.12, Shade(STEEL), INK, LW, r=0.08)
    for k in range(4):
        x = -0.15 + k * 0.1
        c.rect(x - 0.05, 0.06, x + 0.05, 0.24, Shade(STEEL), INK, 2.4, r=0.04)
    c.rect(-0.22, -0.3, 0.22, -0.2, "#8a5330", INK, 2.4, r=0.03)


def nightcap(c):
    c.path("M -0.26 -0.1 Q -0.1 0.34 0.26 0.22 Q 0.06 0.1 0.2 -0.1 Z", Shade("#4a6ad8"), INK, LW)
    c.rect(-0.3, -0.2, 0.26, -0.08, "#f3ecd9", INK, 2.4, r=0.05)
    c.circle(0.26, 0.22, 0.06, "#f3ecd9", INK, 2.2)
    for x, y in ((-0.06, 0.04), (0.06, 0.12)):
        c.poly(star_pts(x, y, 0.04, 0.018, 5), "#ffe36b", None, 0)


def purse(c):
    c.path("M -0.26 -0.26 Q -0.3 0.06 -0.1 0.12 L 0.1 0.12 Q 0.3 0.06 0.26 -0.26 Z", Shade("#b07a3a"), INK, LW)
    c.rect(-0.14, 0.1, 0.14, 0.18, "#8a5330", INK, 2.4, r=0.03)
    c.path("M -0.1 0.18 L -0.16 0.3 L 0.0 0.22 L 0.16 0.3 L 0.1 0.18 Z", Shade("#b07a3a"), INK, 2.4)
    c.begin(translate=(0.0, -0.09), scale=0.5)
    pickups.coin(c, r=0.3)
    c.end()


def whetstone(c):
    c.rect(-0.3, -0.26, 0.3, -0.1, Shade("#8a8f9a"), INK, LW, r=0.04)
    c.poly([(-0.22, -0.08), (0.24, 0.28), (0.3, 0.22), (-0.16, -0.14)], Shade(WHITE), INK, 2.6)
    for x, y in ((0.16, 0.0), (0.26, 0.1), (0.06, 0.06)):
        c.poly(star_pts(x, y, 0.05, 0.015, 4), "#ffe36b", None, 0)


def midas(c):
    c.path("M -0.22 -0.3 L -0.22 0.06 Q -0.22 0.14 -0.14 0.14 L -0.14 0.3 Q -0.08 0.34 -0.04 0.3 L -0.04 0.16 "
           "L 0.02 0.3 Q 0.08 0.34 0.1 0.28 L 0.08 0.14 L 0.18 0.24 Q 0.24 0.26 0.24 0.2 L 0.22 -0.3 Z",
           Shade(GOLD), INK, LW)
    c.gloss(-0.1, 0.0, 0.05, 0.12, opacity=0.6)


def clover(c):
    for a in (0, 90, 180, 270):
        r = math.radians(a + 45)
        c.circle(0.13 * math.cos(r), 0.06 + 0.13 * math.sin(r), 0.12, Shade("#3ab85a"), INK, 2.6)
    c.line([(0.0, 0.06), (0.08, -0.3)], INK, 6)
    c.line([(0.0, 0.06), (0.08, -0.3)], "#3ab85a", 3)


def totem(color, top):
    def draw(c):
        c.rect(-0.16, -0.32, 0.16, 0.02, Shade("#8a5330"), INK, LW, r=0.03)
        for y in (-0.22, -0.1):
            c.line([(-0.12, y), (0.12, y)], dark("#8a5330", 0.4), 2.4)
        c.begin(translate=(0.0, 0.14), scale=0.9)
        top(c)
        c.end()
        c.poly([(-0.3, -0.02), (-0.16, 0.0), (-0.16, -0.12)], color, INK, 2.2)
        c.poly([(0.3, -0.02), (0.16, 0.0), (0.16, -0.12)], color, INK, 2.2)
    return draw


def banner(color, mark):
    def draw(c):
        c.line([(-0.22, -0.34), (-0.22, 0.32)], INK, 7)
        c.line([(-0.22, -0.34), (-0.22, 0.32)], "#8a5330", 4)
        c.path("M -0.2 0.28 L 0.28 0.28 L 0.2 0.06 L 0.28 -0.16 L -0.2 -0.16 Z", Shade(color), INK, LW)
        c.begin(translate=(0.04, 0.06), scale=0.45)
        mark(c)
        c.end()
    return draw


def mask(color, eyes="#1a1a1a", horns=False, ears=False):
    def draw(c):
        if horns:
            c.path("M -0.2 0.12 Q -0.34 0.3 -0.3 0.38 Q -0.22 0.26 -0.1 0.2 Z", "#f3ecd9", INK, 2.4)
            c.path("M 0.2 0.12 Q 0.34 0.3 0.3 0.38 Q 0.22 0.26 0.1 0.2 Z", "#f3ecd9", INK, 2.4)
        if ears:
            c.poly([(-0.26, 0.1), (-0.2, 0.36), (-0.06, 0.18)], Shade(color), INK, 2.4)
            c.poly([(0.26, 0.1), (0.2, 0.36), (0.06, 0.18)], Shade(color), INK, 2.4)
        c.path("M -0.28 0.14 Q 0.0 0.3 0.28 0.14 Q 0.26 -0.22 0.0 -0.32 Q -0.26 -0.22 -0.28 0.14 Z", Shade(color),
               INK, LW)
        for x in (-0.11, 0.11):
            c.path("M %s 0.06 L %s 0.02 L %s 0.1 Z" % (x - 0.08, x + 0.08, x), eyes, INK, 2)
            c.ellipse(x, 0.05, 0.07, 0.04, eyes, INK, 2)
        c.line([(-0.1, -0.14), (0.0, -0.18), (0.1, -0.14)], INK, 2.4)
    return draw


def fang(c):
    c.path("M -0.16 0.3 Q 0.1 0.2 0.06 -0.06 Q 0.02 -0.26 -0.04 -0.34 Q -0.1 -0.1 -0.2 0.06 Q -0.24 0.22 -0.16 0.3 Z",
           Shade("#f3ecd9"), INK, LW)
    for x, y in ((0.12, -0.2), (0.2, -0.1)):
        c.path("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (x, y + 0.06, x + 0.05, y - 0.02, x, y - 0.06,
                                                          x - 0.05, y - 0.02, x, y + 0.06), "#5aff3a", INK, 1.8)


def skull_odd(c):
    c.begin(translate=(0.0, 0.0), scale=1.5, )
    pickups.skull(c, 1.0)
    c.end()
    c.circle(0.2, 0.22, 0.07, "#5aff3a", INK, 2)


def book(color, mark):
    def draw(c):
        c.rect(-0.26, -0.3, 0.24, 0.3, Shade(color), INK, LW, r=0.03)
        c.rect(0.16, -0.26, 0.26, 0.26, "#f3ecd9", INK, 2.2)
        c.begin(translate=(-0.03, 0.0), scale=0.45)
        mark(c)
        c.end()
    return draw


def fireball(c):
    c.path("M 0.0 -0.26 Q 0.26 -0.24 0.24 0.02 Q 0.2 0.22 0.04 0.34 Q 0.1 0.14 -0.04 0.08 Q -0.08 0.24 -0.22 0.2 "
           "Q -0.3 -0.06 -0.14 -0.2 Z", Shade("#ff8a2a"), INK, LW)
    c.circle(0.0, -0.08, 0.1, "#ffe36b", None, 0)


def horn(c):
    c.path("M -0.3 0.16 Q -0.06 -0.2 0.28 -0.24 Q 0.2 0.02 0.26 0.18 Q -0.04 0.0 -0.3 0.16 Z", Shade("#d8a050"), INK,
           LW)
    for k, (x, y) in enumerate(((0.04, 0.2), (0.16, 0.26), (0.1, 0.1))):
        c.circle(x, y, 0.07, Shade(["#e8402f", "#ffe36b", "#5aff3a"][k]), INK, 2)


def cart(c):
    c.path("M -0.32 0.04 L 0.32 0.04 L 0.24 -0.18 L -0.24 -0.18 Z", Shade("#a86a2a"), INK, LW)
    for x in (-0.14, 0.0, 0.14):
        c.begin(translate=(x, 0.12), scale=0.42)
        pickups.coin(c, r=0.3)
        c.end()
    for x in (-0.18, 0.18):
        c.circle(x, -0.24, 0.08, Shade(GOLD), INK, 2.6)
        c.circle(x, -0.24, 0.025, INK, None, 0)


def soul(c):
    for x, col in ((-0.1, "#9ad8ff"), (0.1, "#c8a0ff")):
        c.path("M %s 0.3 Q %s 0.1 %s -0.1 Q %s -0.3 %s -0.3 Q %s -0.1 %s 0.3 Z" % (
            x, x - 0.2, x - 0.1, x, x + 0.08, x + 0.16, x), Shade(col), INK, 2.6, opacity=0.9)
        c.circle(x - 0.04, 0.02, 0.025, INK, None, 0)


def boots(c):
    c.path("M -0.2 0.3 L -0.02 0.3 L -0.02 -0.1 L 0.28 -0.16 L 0.28 -0.3 L -0.2 -0.3 Z", Shade("#8a5330"), INK, LW)
    for y in (0.1, 0.2):
        c.path("M -0.28 %s L -0.34 %s L -0.22 %s Z" % (y, y + 0.08, y + 0.02), WHITE, INK, 1.8)


def scissors(c):
    for s in (-1, 1):
        c.line([(0.0, 0.0), (s * 0.24, 0.3)], INK, 8)
        c.line([(0.0, 0.0), (s * 0.24, 0.3)], STEEL, 4.4)
        c.circle(-s * 0.14, -0.2, 0.09, None, INK, 6)
        c.circle(-s * 0.14, -0.2, 0.09, None, "#3a2a4a", 3)
    c.circle(0.0, 0.0, 0.03, GOLD, INK, 1.6)


def target(c):
    for r, col in ((0.3, "#e8402f"), (0.21, WHITE), (0.12, "#e8402f"), (0.04, WHITE)):
        c.circle(0.0, 0.0, r, Shade(col), INK, 2.4)
    c.line([(0.02, 0.02), (0.34, 0.3)], INK, 6)
    c.line([(0.02, 0.02), (0.34, 0.3)], "#d8b07a", 3)
    c.poly([(0.3, 0.32), (0.38, 0.22), (0.4, 0.36)], "#3a8aff", INK, 1.8)


def weapon(fn, p, rotate, scale=1.0, grip=(0.0, -0.26)):
    return perks.with_weapon(fn, p, rotate, scale=scale, grip=grip)


def roast(c):
    c.ellipse(-0.04, 0.02, 0.24, 0.18, Shade("#b0502a"), INK, LW, rot=-20)
    c.line([(0.16, -0.1), (0.32, -0.28)], INK, 8)
    c.line([(0.16, -0.1), (0.32, -0.28)], "#f3ecd9", 4.4)
    c.circle(0.33, -0.3, 0.05, "#f3ecd9", INK, 2)
    c.gloss(-0.1, 0.1, 0.08, 0.04, opacity=0.5)


def mushroom(c):
    c.rect(-0.08, -0.3, 0.08, 0.02, Shade("#f3ecd9"), INK, LW, r=0.04)
    c.path("M -0.3 0.0 Q -0.28 0.32 0.0 0.32 Q 0.28 0.32 0.3 0.0 Z", Shade("#e8402f"), INK, LW)
    for x, y, r in ((-0.14, 0.14, 0.05), (0.08, 0.22, 0.04), (0.16, 0.08, 0.035)):
        c.circle(x, y, r, WHITE, None, 0)


def icons(item):
    """The emblem of each item member."""
    return {
        "GoldPotion": flask(GOLD),
        "DamagePotion": flask("#e8402f"),
        "CritPotion": flask("#3ab88a", stars=True),
        "XmasPoison": flask("#f3ecd9", cork="#3ab85a"),
        "Marshroom": mushroom,
        "Meat": roast,
        "TapDamageCommon": fist,
        "OfflineGoldCommon": nightcap,
        "BossGoldRare": purse,
        "CritDamageRare": whetstone,
        "MidasTouchEpic": midas,
        "Clover": clover,
        "HeartTotem": totem("#e8402f", lambda c: pickups.heart(c, 1.4)),
        "SkullTotem": totem("#9a4ad8", lambda c: pickups.skull(c, 0.9)),
        "GirlPower": lambda c: perks.head(c, "girl"),
        "ArcherTarget": target,
        "Torch": weapon(parts.w_torch, {}, 0, scale=0.9, grip=(0.0, -0.3)),
        "GoblinBanner": banner("#7a3ab0", lambda c: perks.head(c, "goblin")),
        "PoisonRare": fang,
        "WarMask": mask("#c8642a", horns=True),
        "OddSkull": skull_odd,
        "WolfMask": mask("#8a8f9a", eyes="#ffe36b", ears=True),
        "WinsFireball": book("#b0302a", fireball),
        "WinsOrcs": weapon(parts.w_axe, {}, -30, scale=0.8, grip=(0.06, -0.4)),
        "WinsExtraHearts": horn,
        "GoldCart": cart,
        "WinsSoulSplit": soul,
        "WinsFarmers": weapon(parts.w_scythe, {}, -20, scale=0.6, grip=(0.0, -0.36)),
        "WinsDoom": boots,
        "DeathScissors": scissors,
    }.get(item)


def snake(name):
    out = ""
    for k, ch in enumerate(name):
        if ch.isupper() and k:
            out += "_"
        out += ch.lower()
    return out


def build(writer, cat, items):
    """`items`: the records of data/items.json (id, rarity, icon)."""
    out = {}
    for record in items:
        draw = icons(record["id"])
        if draw is None:
            raise SystemExit("items.py: no picture for item %s" % record["id"])
        name = "ui/item/%s" % snake(record["id"])
        if record["icon"] != name:
            raise SystemExit("items.py: %s should use the icon %s" % (record["id"], name))
        c = ui.icon()
        tile(c, record["rarity"])
        draw(c)
        out[record["id"]] = writer.put(name, c)
    cat["itemIcons"] = out
