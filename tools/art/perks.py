"""Perk icons: a round medal in the colour of the perk's army (gold for both armies, blue for
the Good army, purple for the Evil army) with the perk's emblem on it."""
import parts
import pickups
import ui
from parts import GOLD, STEEL, WHITE
from svg import INK, LW, Radial, Shade, dark, light, star_pts

BACKS = {"neutral": "#f2b632", "good": "#3a8aff", "evil": "#9a4ad8"}


def medal(c, army):
    col = BACKS[army]
    c.circle(0, 0, 0.46, Shade(dark(col, 0.25), split=0.55), INK, LW)
    c.circle(0, 0, 0.38, Radial([(0, light(col, 0.55)), (1, col)]), dark(col, 0.45), 2.4)


def emblem(c, translate=(0, 0), scale=1.0, rotate=0, about=(0, 0)):
    """Draws an icon drawer of the interface set, scaled into the medal."""
    def run(fn):
        c.begin(translate=translate, scale=scale)
        if rotate:
            c.begin(rotate=rotate, about=about)
        fn(c)
        if rotate:
            c.end()
        c.end()
    return run


def weapon(c, fn, p, grip=(0.0, -0.26), rotate=0, scale=1.0):
    c.begin(translate=(0, 0), scale=scale)
    c.begin(rotate=rotate, about=grip)
    fn(parts.L(c, grip[0], grip[1]), p)
    c.end()
    c.end()


def speed(c):
    for k, x in enumerate((-0.2, 0.02)):
        c.poly([(x, 0.22), (x + 0.2, 0.0), (x, -0.22), (x + 0.08, -0.22), (x + 0.28, 0.0), (x + 0.08, 0.22)],
               Shade(WHITE if k else "#ffe9a8", amount=0.1), INK, 2.4)


def tap(c):
    c.poly(star_pts(0.0, 0.0, 0.3, 0.14, 10), Shade("#ffe36b"), INK, 2.4)
    c.circle(0.0, 0.0, 0.1, "#ff7a3a", INK, 2)


def crit(c):
    c.path("M -0.32 0.0 Q 0.0 0.28 0.32 0.0 Q 0.0 -0.28 -0.32 0.0 Z", WHITE, INK, 2.6)
    c.circle(0.0, 0.0, 0.13, Shade("#3ab88a"), INK, 2)
    c.circle(0.0, 0.0, 0.055, INK, stroke=None)
    c.circle(0.04, 0.04, 0.025, WHITE, stroke=None)


def offline(c):
    c.path("M 0.06 0.3 Q -0.3 0.26 -0.28 -0.04 Q -0.24 -0.32 0.08 -0.3 Q -0.12 -0.16 -0.1 0.0 Q -0.08 0.2 0.06 0.3 Z",
           Shade("#fff2a8"), INK, 2.4)
    c.begin(translate=(0.16, -0.02), scale=0.5)
    pickups.coin(c, r=0.3)
    c.end()


def bossgold(c):
    c.begin(translate=(0.0, -0.08), scale=0.8)
    pickups.coin(c, r=0.3)
    c.end()
    c.begin(translate=(-0.02, -1.22), scale=1.0)
    parts.hat_crown(c, {})
    c.end()


def boss(c):
    c.begin(translate=(0.0, -0.06), scale=1.4)
    pickups.skull(c, 1.0)
    c.end()
    c.begin(translate=(0.0, -1.0), scale=0.9)
    parts.hat_crown(c, {})
    c.end()


def undead(c):
    c.begin(translate=(0.0, 0.0), scale=1.6)
    pickups.skull(c, 1.0)
    c.end()


def curse(c):
    c.begin(translate=(0.0, 0.02), scale=1.3)
    pickups.skull(c, 1.0)
    c.end()
    for x, y, r in ((0.24, 0.24, 0.08), (-0.26, 0.2, 0.06), (0.26, -0.2, 0.05)):
        c.poly(star_pts(x, y, r, r * 0.4, 4), "#e0b8ff", INK, 1.6)


def poison(c):
    c.begin(translate=(0.0, 0.02), scale=1.7)
    parts.o_potion(parts.L(c, 0.0, 0.0), {"color": "#5aff3a"})
    c.end()


def head(c, style):
    """A small head for the army-kind perks (girl, boy, orc, goblin, farmer)."""
    c.begin(translate=(-0.03, -1.18))
    skin = {"orc": "#7cc05a", "goblin": "#a8d040"}.get(style, "#f8d5b5")
    c.circle(parts.HC[0], parts.HC[1], parts.HR, Shade(skin, angle="back"), INK, LW)
    if style == "girl":
        parts.hair_style(c, {"style": "long", "color": "#c8642a"})
        parts._eyes(c, {"eyes": "normal", "brows": "normal"})
        parts.hat_tiara(c, {})
    elif style == "boy":
        parts.hair_style(c, {"style": "spiky", "color": "#7a4526", "band": "#3a8aff"})
        parts._eyes(c, {"eyes": "normal", "brows": "angry"})
    elif style == "farmer":
        parts._eyes(c, {"eyes": "normal", "brows": "normal"})
        parts.hat_straw(c, {})
    else:
        parts._eyes(c, {"eyes": "normal", "brows": "angry"})
        # tusks (orc) or pointed ears (goblin)
        if style == "orc":
            for x in (-0.06, 0.12):
                c.poly([(x, 1.02), (x + 0.03, 1.1), (x + 0.06, 1.02)], WHITE, INK, 1.6)
        else:
            for s in (-1, 1):
                c.poly([(0.03 + s * 0.26, 1.2), (0.03 + s * 0.46, 1.3), (0.03 + s * 0.28, 1.06)], Shade(skin), INK, 2)
    c.end()


def with_weapon(fn, p, rotate, scale=1.0, grip=(0.0, -0.26)):
    return lambda c: weapon(c, fn, p, grip=grip, rotate=rotate, scale=scale)


def crossed(a, b):
    def draw(c):
        a(c)
        b(c)
    return draw


# perk icon name -> (army colour, emblem drawer)
PERKS = [
    ("gold", "neutral", lambda c: emblem(c, scale=0.8)(ui.i_gold)),
    ("speed", "neutral", speed),
    ("dps", "neutral", lambda c: emblem(c, scale=0.8)(ui.i_damage)),
    ("tap", "neutral", tap),
    ("boss", "neutral", boss),
    ("timer", "neutral", lambda c: emblem(c, scale=0.72)(ui.i_boss_timer)),
    ("crit", "neutral", crit),
    ("bossgold", "neutral", bossgold),
    ("offline", "neutral", offline),
    ("archer", "neutral", with_weapon(parts.w_bow, {"arrow": True}, 0, grip=(-0.04, 0.0), scale=0.68)),
    ("undead", "evil", undead),
    ("orc", "evil", lambda c: head(c, "orc")),
    ("poison", "evil", poison),
    ("curse", "evil", curse),
    ("farmer", "evil", lambda c: head(c, "farmer")),
    ("goblin", "evil", lambda c: head(c, "goblin")),
    ("magic", "good", with_weapon(parts.w_staff, {"orb": "#ffe36b"}, -30, grip=(0.0, -0.3), scale=0.5)),
    ("melee", "good", crossed(with_weapon(parts.w_sword, {"length": 0.5}, -40),
                              with_weapon(parts.w_sword, {"length": 0.5}, 40))),
    ("ranger", "good", with_weapon(parts.w_crossbow, {}, 0, grip=(-0.42, 0.0), scale=0.7)),
    ("orcslayer", "good", crossed(lambda c: head(c, "orc"),
                                  with_weapon(parts.w_axe, {}, -35, grip=(0.06, -0.4), scale=0.66))),
    ("girl", "good", lambda c: head(c, "girl")),
    ("boy", "good", lambda c: head(c, "boy")),
]


def build(writer, cat):
    icons = {}
    for name, army, draw in PERKS:
        c = ui.icon()
        medal(c, army)
        draw(c)
        icons[name] = writer.put("ui/perk/%s" % name, c)
    cat["perkIcons"] = icons
