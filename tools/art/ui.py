"""Interface pictures: icons, panel frames, buttons, bars and badges in the Good (light and
gold) and Evil (dark, purple and red) styles."""
import math

import parts
import pickups
from parts import GOLD, STEEL, WHITE
from svg import INK, LW, Canvas, Grad, Radial, Shade, dark, light, star_pts

ICON_PX = 128


def icon():
    return Canvas(-0.5, -0.5, 0.5, 0.5, ppu=ICON_PX)


# ------------------------------------------------------------------ icon drawers (in a unit box)

def i_gold(c):
    for k, (x, y) in enumerate(((-0.14, -0.22), (0.14, -0.22), (0.0, -0.1), (-0.02, 0.06))):
        c.ellipse(x, y, 0.24, 0.09, Shade(GOLD, angle="down"), INK, LW)
    pickups.coin(c, r=0.2)


def i_gems(c):
    c.begin(translate=(-0.16, -0.12), scale=0.8)
    pickups.gem(c, 1.1, "#ff5fa8")
    c.end()
    c.begin(translate=(0.16, -0.1), scale=0.8)
    pickups.gem(c, 1.1, "#5aff7a")
    c.end()
    c.begin(translate=(0.0, 0.08))
    pickups.gem(c, 1.6)
    c.end()


def i_heart(c):
    pickups.heart(c, 2.1)


def i_skull(c):
    pickups.skull(c, 2.0)


def i_distance(c):
    c.path("M -0.42 -0.4 Q -0.1 -0.1 -0.04 0.06 Q 0.0 0.2 0.12 0.3 L 0.22 0.26 Q 0.12 0.16 0.1 0.04 Q 0.06 -0.14 -0.16 -0.4 Z",
           Shade("#e3c48a"), INK, LW)
    c.line([(0.16, 0.26), (0.16, 0.46)], INK, 6)
    c.line([(0.16, 0.26), (0.16, 0.46)], "#8a5a34", 3)
    c.poly([(0.16, 0.46), (0.44, 0.38), (0.16, 0.3)], Shade("#e8402f"), INK, LW)
    for x, y in ((-0.26, -0.3), (-0.12, -0.18), (-0.04, -0.02)):
        c.ellipse(x, y, 0.04, 0.025, "#8a6a4a", stroke=None)


def i_damage(c):
    c.poly(star_pts(0.16, 0.16, 0.3, 0.16, 8), Shade("#ffb43a"), INK, LW)
    c.begin(rotate=-45, about=(-0.1, -0.1))
    parts.w_sword(parts.L(c, -0.1, -0.1), {"length": 0.5, "width": 0.07})
    c.end()


def i_swap(c):
    for a, col in ((0, "#3a8aff"), (180, "#e8402f")):
        pts = []
        for k in range(12):
            t = math.radians(a + 20 + k * 12)
            pts.append((0.3 * math.cos(t), 0.3 * math.sin(t)))
        inner = [(0.18 * math.cos(math.radians(a + 20 + k * 12)), 0.18 * math.sin(math.radians(a + 20 + k * 12)))
                 for k in range(11, -1, -1)]
        t = math.radians(a + 20 + 11 * 12 + 4)
        tip = (0.24 * math.cos(t + 0.45), 0.24 * math.sin(t + 0.45))
        head = [(0.38 * math.cos(t), 0.38 * math.sin(t)), tip, (0.1 * math.cos(t), 0.1 * math.sin(t))]
        c.poly(pts + head[:1] + [tip] + head[2:] + inner, Shade(col), INK, LW)


def i_boss_timer(c):
    c.path("M -0.24 0.4 L 0.24 0.4 L 0.24 0.32 Q 0.22 0.12 0.05 0.0 Q 0.22 -0.12 0.24 -0.32 L 0.24 -0.4 L -0.24 -0.4 "
           "L -0.24 -0.32 Q -0.22 -0.12 -0.05 0.0 Q -0.22 0.12 -0.24 0.32 Z", Shade("#e8f4ff", amount=0.12), INK, LW)
    c.path("M -0.16 -0.34 Q 0.0 -0.18 0.16 -0.34 Z", "#e8c07a", INK, 2)
    c.path("M -0.12 0.24 L 0.12 0.24 Q 0.04 0.1 0.0 0.04 Q -0.04 0.1 -0.12 0.24 Z", "#e8c07a", INK, 2)
    c.rect(-0.3, 0.38, 0.3, 0.46, Shade("#8a5a34"), INK, LW, r=0.02)
    c.rect(-0.3, -0.46, 0.3, -0.38, Shade("#8a5a34"), INK, LW, r=0.02)
    c.begin(translate=(0.26, 0.22), scale=0.9)
    pickups.skull(c, 1.0)
    c.end()


def i_lock(c):
    c.path("M -0.18 0.04 L -0.18 0.18 Q -0.18 0.4 0.0 0.4 Q 0.18 0.4 0.18 0.18 L 0.18 0.04", None, INK, 16, cap="round")
    c.path("M -0.18 0.04 L -0.18 0.18 Q -0.18 0.4 0.0 0.4 Q 0.18 0.4 0.18 0.18 L 0.18 0.04", None, STEEL, 9, cap="round")
    c.rect(-0.3, -0.4, 0.3, 0.08, Shade(GOLD, split=0.55), INK, LW, r=0.06)
    c.circle(0.0, -0.12, 0.06, INK, stroke=None)
    c.rect(-0.025, -0.28, 0.025, -0.12, INK, stroke=None)


def i_here(c):
    c.path("M 0.0 -0.44 Q -0.32 -0.04 -0.3 0.12 Q -0.28 0.42 0.0 0.42 Q 0.28 0.42 0.3 0.12 Q 0.32 -0.04 0.0 -0.44 Z",
           Shade("#e8402f", split=0.55), INK, LW)
    c.circle(0.0, 0.12, 0.12, WHITE, INK, 2.6)


def i_settings(c):
    pts = []
    for k in range(16):
        a = math.radians(k * 22.5)
        r = 0.42 if k % 2 == 0 else 0.32
        pts.append((r * math.cos(a), r * math.sin(a)))
    c.poly(pts, Shade("#9aa3ad", split=0.55), INK, LW)
    c.circle(0, 0, 0.14, "#4a4f5a", INK, LW)


def _speaker(c):
    c.poly([(-0.4, -0.12), (-0.22, -0.12), (0.02, -0.34), (0.02, 0.34), (-0.22, 0.12), (-0.4, 0.12)],
           Shade("#5a6fd8"), INK, LW)


def i_sound_on(c):
    _speaker(c)
    for r in (0.18, 0.32):
        c.path("M %f %f Q %f 0 %f %f" % (0.06 + r * 0.3, r, 0.1 + r * 1.2, 0.06 + r * 0.3, -r), None, INK, 7, cap="round")


def _cross(c, col="#e8402f"):
    for a, b in (((0.12, 0.2), (0.42, -0.12)), ((0.12, -0.12), (0.42, 0.2))):
        c.line([a, b], INK, 12)
        c.line([a, b], col, 6)


def i_sound_off(c):
    _speaker(c)
    _cross(c)


def _note(c):
    c.ellipse(-0.2, -0.24, 0.14, 0.1, Shade("#5a6fd8"), INK, LW, rot=20)
    c.ellipse(0.2, -0.14, 0.14, 0.1, Shade("#5a6fd8"), INK, LW, rot=20)
    c.line([(-0.08, -0.22), (-0.08, 0.32)], INK, 8)
    c.line([(0.32, -0.12), (0.32, 0.42)], INK, 8)
    c.poly([(-0.11, 0.38), (0.35, 0.48), (0.35, 0.3), (-0.11, 0.2)], Shade("#5a6fd8"), INK, LW)


def i_music_on(c):
    _note(c)


def i_music_off(c):
    _note(c)
    c.line([(-0.4, -0.4), (0.4, 0.4)], INK, 12)
    c.line([(-0.4, -0.4), (0.4, 0.4)], "#e8402f", 6)


def i_heroes(c):
    c.begin(translate=(-0.05, -1.6), scale=1.25)
    parts.hat_greathelm(c, {"color": STEEL, "plume": "#e8402f", "trim": GOLD})
    c.end()


def i_research(c):
    c.path("M -0.08 0.38 L -0.08 0.08 L -0.32 -0.3 Q -0.36 -0.42 -0.22 -0.42 L 0.22 -0.42 Q 0.36 -0.42 0.32 -0.3 "
           "L 0.08 0.08 L 0.08 0.38 Z", Shade("#dfe8f0", amount=0.1), INK, LW)
    c.path("M -0.2 -0.1 L 0.2 -0.1 L 0.3 -0.3 Q 0.32 -0.38 0.22 -0.38 L -0.22 -0.38 Q -0.32 -0.38 -0.3 -0.3 Z",
           Shade("#5aff7a"), INK, 2.4)
    c.rect(-0.14, 0.34, 0.14, 0.44, Shade("#8a5a34"), INK, 2.4, r=0.02)
    for x, y, r in ((-0.06, -0.2, 0.04), (0.08, -0.26, 0.03), (0.02, 0.0, 0.03)):
        c.circle(x, y, r, WHITE, stroke=None, opacity=0.8)


def i_spells(c):
    c.begin(rotate=-30, about=(-0.12, -0.2))
    parts.w_wand(parts.L(c, -0.12, -0.2), {"tip": "#ffe36b"})
    c.end()
    for x, y, r in ((0.26, 0.3, 0.07), (0.32, -0.02, 0.05), (-0.3, 0.28, 0.05)):
        c.poly(star_pts(x, y, r, r * 0.4, 4), "#b88aff", INK, 1.6)


def i_items(c):
    c.begin(translate=(0.04, -0.02), scale=2.0)
    parts.o_potion(parts.L(c, 0.0, 0.0), {"color": "#e8402f"})
    c.end()


def i_perks(c):
    c.poly([(-0.2, 0.44), (-0.06, 0.0), (0.06, 0.0), (0.2, 0.44), (0.08, 0.44), (0.0, 0.2), (-0.08, 0.44)], "#3a8aff",
           INK, 2.6)
    c.circle(0, -0.12, 0.28, Shade(GOLD, split=0.55), INK, LW)
    c.poly(star_pts(0, -0.12, 0.17, 0.08), light(GOLD, 0.35), dark(GOLD, 0.35), 2)


def i_quests(c):
    c.begin(translate=(-0.08, -0.52), scale=1.9)
    parts.o_scroll(parts.L(c, 0.0, 0.28), {})
    c.end()
    c.circle(0.28, 0.28, 0.16, "#ffe36b", INK, LW)
    c.rect(0.255, 0.28, 0.305, 0.4, INK, stroke=None, r=0.02)
    c.circle(0.28, 0.2, 0.03, INK, stroke=None)


def i_achievements(c):
    c.path("M -0.26 0.4 L 0.26 0.4 Q 0.26 0.0 0.06 -0.1 L 0.06 -0.24 L 0.16 -0.3 L 0.16 -0.4 L -0.16 -0.4 L -0.16 -0.3 "
           "L -0.06 -0.24 L -0.06 -0.1 Q -0.26 0.0 -0.26 0.4 Z", Shade(GOLD, split=0.55), INK, LW)
    for s in (1, -1):
        c.path("M %f 0.32 Q %f 0.32 %f 0.18 Q %f 0.06 %f 0.04" % (0.24 * s, 0.4 * s, 0.38 * s, 0.34 * s, 0.16 * s), None,
               INK, 6, cap="round")
    c.poly(star_pts(0, 0.18, 0.1, 0.045), light(GOLD, 0.4), dark(GOLD, 0.35), 1.6)


def i_travel(c):
    c.poly([(-0.42, 0.3), (-0.14, 0.4), (0.14, 0.3), (0.42, 0.4), (0.42, -0.3), (0.14, -0.4), (-0.14, -0.3), (-0.42, -0.4)],
           Shade("#f3e3bc", amount=0.14), INK, LW)
    c.line([(-0.14, 0.4), (-0.14, -0.3)], dark("#f3e3bc", 0.25), 2.4)
    c.line([(0.14, 0.3), (0.14, -0.4)], dark("#f3e3bc", 0.25), 2.4)
    c.path("M -0.32 -0.22 Q -0.1 -0.2 -0.04 0.0 Q 0.04 0.16 0.24 0.2", None, "#e8402f", 4)
    c.line([(0.2, 0.16), (0.3, 0.26)], INK, 4)
    c.line([(0.3, 0.16), (0.2, 0.26)], INK, 4)


def i_shop(c):
    c.path("M -0.3 0.1 L 0.3 0.1 L 0.36 -0.4 L -0.36 -0.4 Z", Shade("#e8402f", split=0.55), INK, LW)
    c.path("M -0.16 0.1 L -0.16 0.22 Q -0.16 0.4 0.0 0.4 Q 0.16 0.4 0.16 0.22 L 0.16 0.1", None, INK, 6)
    c.circle(0.0, -0.16, 0.12, Shade(GOLD), INK, 2.4)


def i_events(c):
    c.rect(-0.38, -0.38, 0.38, 0.3, Shade("#ffffff", amount=0.1), INK, LW, r=0.05)
    c.rect(-0.38, 0.14, 0.38, 0.3, Shade("#e8402f"), INK, LW, r=0.03)
    for x in (-0.2, 0.2):
        c.rect(x - 0.04, 0.24, x + 0.04, 0.4, Shade("#9aa3ad"), INK, 2.2, r=0.02)
    c.poly(star_pts(0.0, -0.12, 0.17, 0.08), Shade(GOLD), INK, 2.4)


def i_tick(c):
    c.line([(-0.3, 0.0), (-0.08, -0.24), (0.34, 0.28)], INK, 20)
    c.line([(-0.3, 0.0), (-0.08, -0.24), (0.34, 0.28)], "#4ad05a", 11)


def i_cross(c):
    for a, b in (((-0.28, -0.28), (0.28, 0.28)), ((-0.28, 0.28), (0.28, -0.28))):
        c.line([a, b], INK, 20)
        c.line([a, b], "#e8402f", 11)


def i_close(c):
    c.circle(0, 0, 0.4, Shade("#e8402f", split=0.55), INK, LW)
    for a, b in (((-0.16, -0.16), (0.16, 0.16)), ((-0.16, 0.16), (0.16, -0.16))):
        c.line([a, b], WHITE, 10)


def i_arrow(c, right=True):
    s = 1 if right else -1
    c.poly([(-0.3 * s, 0.14), (0.04 * s, 0.14), (0.04 * s, 0.34), (0.38 * s, 0.0), (0.04 * s, -0.34), (0.04 * s, -0.14),
            (-0.3 * s, -0.14)], Shade("#ffd84a", split=0.55), INK, LW)


def i_upgrade(c):
    c.poly([(0.0, 0.42), (0.34, 0.04), (0.14, 0.04), (0.14, -0.4), (-0.14, -0.4), (-0.14, 0.04), (-0.34, 0.04)],
           Shade("#4ad05a", split=0.55), INK, LW)


def i_plus(c):
    c.circle(0, 0, 0.4, Shade("#4ad05a", split=0.55), INK, LW)
    c.line([(-0.18, 0), (0.18, 0)], WHITE, 11)
    c.line([(0, -0.18), (0, 0.18)], WHITE, 11)


def i_question(c):
    c.circle(0, 0, 0.42, Shade("#3a8aff", split=0.55), INK, LW)
    c.path("M -0.12 0.12 Q -0.12 0.26 0.0 0.26 Q 0.14 0.26 0.14 0.12 Q 0.14 0.02 0.0 -0.04 L 0.0 -0.1", None, WHITE, 10,
           cap="round")
    c.circle(0.0, -0.24, 0.05, WHITE, stroke=None)


def i_info(c):
    c.circle(0, 0, 0.42, Shade("#3a8aff", split=0.55), INK, LW)
    c.circle(0.0, 0.2, 0.05, WHITE, stroke=None)
    c.line([(0.0, 0.06), (0.0, -0.24)], WHITE, 10)


def i_video(c):
    c.rect(-0.42, -0.3, 0.42, 0.3, Shade("#3a3346", split=0.55), INK, LW, r=0.08)
    c.poly([(-0.1, 0.16), (0.18, 0.0), (-0.1, -0.16)], WHITE, INK, 2)


def i_dps_boost(c):
    i_damage(c)
    c.begin(translate=(0.22, -0.22), scale=0.45)
    i_upgrade(c)
    c.end()


def i_gold_boost(c):
    i_gold(c)
    c.begin(translate=(0.24, -0.24), scale=0.45)
    i_upgrade(c)
    c.end()


def i_gift(c):
    c.rect(-0.36, -0.4, 0.36, 0.14, Shade("#e8402f", split=0.55), INK, LW, r=0.03)
    c.rect(-0.4, 0.06, 0.4, 0.24, Shade("#ff5a6a"), INK, LW, r=0.03)
    c.rect(-0.07, -0.4, 0.07, 0.24, GOLD, INK, 2.4)
    for s in (1, -1):
        c.path("M 0 0.24 Q %f 0.46 %f 0.36 Q %f 0.28 0 0.24 Z" % (0.3 * s, 0.16 * s, 0.1 * s), Shade(GOLD), INK, 2.4)


def i_prestige(c):
    c.circle(0, 0, 0.4, Radial([(0, "#fff6c0"), (1, "#b88aff")]), INK, LW)
    parts.hat_crown(c, {"y": -0.16, "s": 1.1, "x": 0.0})


def i_home(c):
    c.poly([(-0.42, 0.02), (0.0, 0.4), (0.42, 0.02)], Shade("#c8503a"), INK, LW)
    c.rect(-0.3, -0.4, 0.3, 0.04, Shade("#f3e6c8"), INK, LW)
    c.rect(-0.08, -0.4, 0.08, -0.12, Shade("#8a5a34"), INK, 2.4)


def i_battle(c):
    for a in (45, -45):
        c.begin(rotate=a, about=(0.0, -0.16))
        parts.w_sword(parts.L(c, 0.0, -0.16), {"length": 0.48, "width": 0.06})
        c.end()


def i_mine(c):
    c.begin(rotate=-40, about=(0.0, -0.1))
    parts._haft(parts.L(c, 0.0, -0.1), -0.34, 0.42)
    c.path("M -0.36 0.26 Q 0.0 0.5 0.36 0.26 L 0.3 0.2 Q 0.0 0.36 -0.3 0.2 Z", Shade(STEEL), INK, LW)
    c.end()
    c.begin(translate=(0.22, -0.26), scale=0.7)
    pickups.gem(c, 1.0, "#c86bff")
    c.end()


def i_prison(c):
    c.rect(-0.36, -0.4, 0.36, 0.36, Shade("#5a5f6a"), INK, LW, r=0.04)
    c.rect(-0.28, -0.32, 0.28, 0.28, "#2a2430", INK, 2)
    for k in range(4):
        x = -0.21 + k * 0.14
        c.line([(x, -0.32), (x, 0.28)], INK, 8)
        c.line([(x, -0.32), (x, 0.28)], "#9aa3ad", 4)


def i_cheats(c):
    c.ellipse(0, 0, 0.42, 0.26, Shade("#f3ecd9", amount=0.1), INK, LW)
    c.circle(0, 0, 0.18, Shade("#8a3ad8"), INK, LW)
    c.circle(0, 0, 0.08, INK, stroke=None)
    c.circle(0.05, 0.05, 0.03, WHITE, stroke=None)


def i_seasonal(c):
    c.path("M -0.1 -0.44 L -0.1 0.16 Q -0.1 0.42 0.12 0.42 Q 0.34 0.42 0.34 0.2", None, INK, 20, cap="round")
    c.path("M -0.1 -0.44 L -0.1 0.16 Q -0.1 0.42 0.12 0.42 Q 0.34 0.42 0.34 0.2", None, "#ffffff", 12, cap="round")
    for y in (-0.34, -0.14, 0.06):
        c.line([(-0.1, y), (-0.1, y + 0.08)], "#e8402f", 12)
    c.line([(0.1, 0.42), (0.2, 0.42)], "#e8402f", 12)


def i_event_token(c):
    c.circle(0, 0, 0.4, Shade("#3aa0ff", split=0.55), INK, LW)
    c.circle(0, 0, 0.3, None, light("#3aa0ff", 0.4), 4)
    c.poly(star_pts(0, 0, 0.2, 0.09), "#ffe36b", INK, 2)


def i_chest(c):
    c.rect(-0.4, -0.36, 0.4, 0.08, Shade("#9a6234", split=0.55), INK, LW, r=0.03)
    c.path("M -0.4 0.08 Q -0.4 0.36 0.0 0.38 Q 0.4 0.36 0.4 0.08 Z", Shade("#b8784a"), INK, LW)
    for x in (-0.26, 0.26):
        c.rect(x - 0.05, -0.36, x + 0.05, 0.34, Shade(GOLD), INK, 2)
    c.rect(-0.08, -0.08, 0.08, 0.12, Shade(GOLD), INK, 2.4, r=0.02)


def i_vip(c):
    c.rect(-0.42, -0.28, 0.42, 0.28, Shade("#2a2430", split=0.55), INK, LW, r=0.06)
    c.rect(-0.36, -0.22, 0.36, 0.22, None, GOLD, 3)
    parts.hat_crown(c, {"y": -0.1, "s": 0.8, "x": 0.0})


def i_spell(kind):
    def draw(c):
        back = {"fireball": "#ff7a3a", "thunder": "#5a6f9a", "frost": "#7ac8ff", "autotap": "#b05aff",
                "soul": "#3ab88a", "giant": "#c8503a"}[kind]
        c.rect(-0.44, -0.44, 0.44, 0.44, Radial([(0, light(back, 0.5)), (1, back)]), INK, LW, r=0.1)
        if kind == "fireball":
            c.begin(rotate=35, translate=(0.1, 0.06))
            pickups.fireball(c, 1.1)
            c.end()
        elif kind == "thunder":
            pickups.cloud_shape(c, 0.0, 0.14, 0.64, 0.34, "#d8dcf0")
            c.begin(translate=(0.0, -0.16), scale=0.34)
            pickups.thunderbolt(c)
            c.end()
        elif kind == "frost":
            c.begin(scale=1.6)
            pickups.snowflake(c)
            c.end()
        elif kind == "autotap":
            c.path("M -0.06 -0.34 L -0.06 0.16 Q -0.06 0.26 0.02 0.26 Q 0.1 0.26 0.1 0.16 L 0.1 -0.02 L 0.26 -0.06 "
                   "Q 0.32 -0.08 0.3 -0.2 L 0.24 -0.38 Z", Shade("#f8d5b5"), INK, LW)
            for r in (0.12, 0.2):
                c.circle(0.02, 0.3, r, None, "#fff6c0", 3.4)
        elif kind == "soul":
            for k, (x, y) in enumerate(((-0.16, 0.14), (0.08, -0.1), (0.14, 0.22))):
                c.begin(translate=(x, y), scale=0.7)
                pickups.soul(c)
                c.end()
        elif kind == "giant":
            c.begin(translate=(-0.06, -1.26))
            c.circle(parts.HC[0], parts.HC[1], parts.HR, Shade("#f8d5b5", angle="back"), INK, LW)
            parts.hair_style(c, {"style": "spiky", "color": "#7a4526", "band": "#d8312f"})
            parts._eyes(c, {"eyes": "normal", "brows": "angry"})
            c.end()
            c.begin(translate=(0.0, -0.1))
            i_upgrade_small(c)
            c.end()
    return draw


def i_upgrade_small(c):
    c.poly([(0.26, 0.1), (0.38, -0.04), (0.31, -0.04), (0.31, -0.2), (0.21, -0.2), (0.21, -0.04), (0.14, -0.04)],
           Shade("#4ad05a"), INK, 2.4)


def rank_badge(n):
    def draw(c):
        tiers = ["#c8844a", "#b8c2cc", GOLD, "#7ae0ff", "#c86bff"]
        col = tiers[min(4, (n - 1) // 2)]
        c.poly([(-0.34, 0.4), (0.34, 0.4), (0.34, -0.1), (0.0, -0.44), (-0.34, -0.1)], Shade(col, split=0.55), INK, LW)
        count = 1 + (n - 1) % 2
        for k in range(count):
            y = 0.12 - k * 0.2
            c.path("M -0.22 %f L 0.0 %f L 0.22 %f" % (y, y + 0.14, y), None, INK, 12, cap="round")
            c.path("M -0.22 %f L 0.0 %f L 0.22 %f" % (y, y + 0.14, y), None, WHITE, 6, cap="round")
        if n >= 9:
            c.poly(star_pts(0.0, 0.28, 0.08, 0.035), WHITE, INK, 1.4)
    return draw


ICONS = [
    ("gold", i_gold), ("gems", i_gems), ("hearts", i_heart), ("skulls", i_skull), ("distance", i_distance),
    ("damage", i_damage), ("swap", i_swap), ("bossTimer", i_boss_timer), ("lock", i_lock), ("here", i_here),
    ("settings", i_settings), ("soundOn", i_sound_on), ("soundOff", i_sound_off), ("musicOn", i_music_on),
    ("musicOff", i_music_off), ("heroes", i_heroes), ("research", i_research), ("spells", i_spells),
    ("items", i_items), ("perks", i_perks), ("quests", i_quests), ("achievements", i_achievements),
    ("travel", i_travel), ("shop", i_shop), ("events", i_events), ("tick", i_tick), ("cross", i_cross),
    ("close", i_close), ("arrowLeft", lambda c: i_arrow(c, False)), ("arrowRight", i_arrow), ("upgrade", i_upgrade),
    ("plus", i_plus), ("question", i_question), ("info", i_info), ("video", i_video), ("dpsBoost", i_dps_boost),
    ("goldBoost", i_gold_boost), ("gift", i_gift), ("prestige", i_prestige), ("home", i_home), ("battle", i_battle),
    ("mine", i_mine), ("prison", i_prison), ("cheats", i_cheats), ("seasonalCurrency", i_seasonal),
    ("eventToken", i_event_token), ("chest", i_chest), ("vip", i_vip),
]
# The HUD's event buttons: a medallion per weekly event (the action it counts) and one for
# the seasonal event, each with the emblem of its icon.
def event_button(emblem, col):
    def draw(c):
        c.circle(0, -0.03, 0.46, dark(col, 0.4), None)
        c.circle(0, 0, 0.46, Radial([(0, light(col, 0.35)), (1, col)], 0.4, 0.35, 0.7), INK, LW)
        c.circle(0, 0, 0.38, None, GOLD, 5)
        c.begin(scale=0.62)
        emblem(c)
        c.end()
    return draw


EVENT_BUTTONS = [("boss_kills", i_skull, "#3a6fd8"), ("enemy_kills", i_damage, "#3aa08a"),
                 ("distance", i_distance, "#d8983a"), ("battles", i_battle, "#a83ad8"),
                 ("seasonal", i_seasonal, "#2a9a4a")]
SPELLS = [("GoodSpellFireBall", "fireball"), ("GoodSpellThunder", "thunder"), ("GoodSpellFrost", "frost"),
          ("EvilSpellAutoTap", "autotap"), ("EvilSpellSoulBlast", "soul"), ("EvilSpellGiant", "giant")]


def _snake(name):
    out = ""
    for ch in name:
        out += ("_" + ch.lower()) if ch.isupper() else ch
    return out


# ------------------------------------------------------------------ frames, buttons, bars

STYLES = {
    "good": dict(face="#fbf3dc", face2="#f0e2bc", border=GOLD, border2="#b8862a", ink=INK, accent="#3a6fd8",
                 button="#ffd84a", button2="#f0a82a", disabled="#c8c4b8", header="#3a6fd8", fill="#4ad05a",
                 boss="#e8402f", slot="#efe0b8"),
    "evil": dict(face="#3a2e48", face2="#2a2036", border="#a8283a", border2="#5a1424", ink="#0e0a12", accent="#8a3ad8",
                 button="#8a3ad8", button2="#5a1f9a", disabled="#4a4450", header="#a8283a", fill="#c83a5a",
                 boss="#ff7a1a", slot="#2a2036"),
}


def ui_canvas(w, h, ppu=100):
    return Canvas(0, 0, w, h, ppu=ppu)


def panel(st, w=4.0, h=5.0):
    c = ui_canvas(w, h)
    c.rect(0.06, 0.02, w - 0.06, h - 0.1, dark(st["border2"], 0.3), None, r=0.28)
    c.rect(0.04, 0.08, w - 0.04, h - 0.04, Grad([(0, st["border"]), (1, st["border2"])]), st["ink"], 5, r=0.28)
    c.rect(0.18, 0.22, w - 0.18, h - 0.18, Grad([(0, st["face"]), (1, st["face2"])]), st["ink"], 3.4, r=0.18)
    for x, y in ((0.2, 0.24), (w - 0.2, 0.24), (0.2, h - 0.2), (w - 0.2, h - 0.2)):
        c.circle(x, y, 0.08, st["border"], st["ink"], 2.4)
    return c


def header(st, w=3.0, h=0.8):
    c = ui_canvas(w, h)
    c.poly([(0.0, 0.12), (0.3, 0.4), (0.0, 0.68), (0.5, 0.68), (0.5, 0.12)], dark(st["header"], 0.2), st["ink"], 3.4)
    c.poly([(w, 0.12), (w - 0.3, 0.4), (w, 0.68), (w - 0.5, 0.68), (w - 0.5, 0.12)], dark(st["header"], 0.2), st["ink"], 3.4)
    c.rect(0.3, 0.2, w - 0.3, 0.76, Shade(st["header"], split=0.6, angle="down"), st["ink"], 4, r=0.06)
    c.line([(0.4, 0.68), (w - 0.4, 0.68)], light(st["header"], 0.35), 3)
    return c


def button(st, state="normal", w=2.4, h=0.9, col=None):
    c = ui_canvas(w, h)
    face = col or st["button"]
    face2 = dark(face, 0.25) if col else st["button2"]
    if state == "disabled":
        face, face2 = st["disabled"], dark(st["disabled"], 0.2)
    drop = 0.0 if state == "pressed" else 0.1
    c.rect(0.04, 0.04, w - 0.04, h - 0.12, dark(face2, 0.3), st["ink"], 4, r=0.2)
    c.rect(0.04, 0.04 + drop, w - 0.04, h - 0.04 - (0.1 - drop), Grad([(0, light(face, 0.15)), (0.5, face), (1, face2)]),
           st["ink"], 4, r=0.2)
    if state != "disabled":
        c.rect(0.2, h - 0.28 - (0.1 - drop), w - 0.2, h - 0.16 - (0.1 - drop), WHITE, None, r=0.06, opacity=0.35)
    return c


def tab(st, active):
    w, h = 1.6, 0.8
    c = ui_canvas(w, h)
    face = st["face"] if active else st["face2"]
    c.path("M 0.04 0.0 L 0.04 %f Q 0.04 %f 0.24 %f L %f %f Q %f %f %f %f L %f 0.0 Z" % (
        h - 0.24, h - 0.04, h - 0.04, w - 0.24, h - 0.04, w - 0.04, h - 0.04, w - 0.04, h - 0.24, w - 0.04),
        face if active else dark(face, 0.1), st["ink"], 4)
    if active:
        c.line([(0.2, h - 0.14), (w - 0.2, h - 0.14)], st["border"], 5)
    return c


def bar(st, kind):
    w, h = 3.0, 0.4
    c = ui_canvas(w, h)
    if kind == "frame":
        c.rect(0.03, 0.03, w - 0.03, h - 0.03, dark(st["face2"], 0.5), st["ink"], 4, r=0.17)
        c.rect(0.06, 0.06, w - 0.06, h - 0.06, None, st["border"], 3, r=0.14)
    else:
        col = {"fill": st["fill"], "boss": st["boss"], "xp": "#3aa0ff"}[kind]
        c.rect(0.0, 0.0, w, h, Grad([(0, light(col, 0.3)), (0.5, col), (1, dark(col, 0.2))]), None, r=0.14)
        c.rect(0.1, h - 0.14, w - 0.1, h - 0.08, WHITE, None, r=0.03, opacity=0.4)
    return c


def slot(st):
    c = ui_canvas(1.0, 1.0)
    c.rect(0.04, 0.04, 0.96, 0.96, Grad([(0, dark(st["slot"], 0.1)), (1, st["slot"])]), st["ink"], 4, r=0.14)
    c.rect(0.1, 0.1, 0.9, 0.9, None, st["border"], 2.6, r=0.1)
    return c


def backer(st, col):
    c = ui_canvas(2.0, 0.6)
    c.rect(0.02, 0.02, 1.98, 0.58, Grad([(0, dark(st["face2"], 0.4)), (1, dark(st["face2"], 0.55))]), st["ink"], 3, r=0.28)
    c.circle(0.3, 0.3, 0.22, col, st["ink"], 2.6)
    return c


def location_button(st, active):
    c = ui_canvas(1.2, 1.2)
    col = st["accent"] if active else st["disabled"]
    c.circle(0.6, 0.56, 0.52, dark(col, 0.35), None)
    c.circle(0.6, 0.62, 0.52, Radial([(0, light(col, 0.35)), (1, col)], 0.4, 0.35, 0.7), st["ink"], 4)
    c.circle(0.6, 0.62, 0.42, None, st["border"] if active else dark(col, 0.2), 3)
    return c


def build(writer, cat):
    icons = {}
    for name, fn in ICONS:
        c = icon()
        fn(c)
        icons[name] = writer.put("ui/icon/%s" % _snake(name), c)
    spells = {}
    for rid, kind in SPELLS:
        c = icon()
        i_spell(kind)(c)
        spells[rid] = writer.put("ui/spell/%s" % kind, c)
    ranks = []
    for n in range(1, 11):
        c = icon()
        rank_badge(n)(c)
        ranks.append(writer.put("ui/rank/rank_%d" % n, c))
    cat["eventButtons"] = {}
    for name, emblem, col in EVENT_BUTTONS:
        c = icon()
        event_button(emblem, col)(c)
        cat["eventButtons"][name] = writer.put("ui/event/%s" % name, c)
    cat["icons"] = icons
    cat["spellIcons"] = spells
    cat["rankBadges"] = ranks
    styles = {}
    for army, st in STYLES.items():
        base = "ui/%s/" % army
        entry = {}

        def put(key, name, cv, slice_units=None):
            entry[key] = {"picture": writer.put(base + name, cv)}
            if slice_units is not None:
                px = int(round(slice_units * cv.ppu))
                entry[key]["slice"] = [px, px, px, px]

        put("panel", "panel", panel(st), 0.4)
        put("header", "header", header(st), 0.5)
        put("button", "button", button(st), 0.3)
        put("buttonPressed", "button_pressed", button(st, "pressed"), 0.3)
        put("buttonDisabled", "button_disabled", button(st, "disabled"), 0.3)
        put("buttonGreen", "button_green", button(st, col="#4ad05a"), 0.3)
        put("buttonRed", "button_red", button(st, col="#e8402f"), 0.3)
        put("shopButton", "shop_button", button(st, col="#3aa0ff"), 0.3)
        put("tab", "tab", tab(st, False), 0.3)
        put("tabActive", "tab_active", tab(st, True), 0.3)
        put("barFrame", "bar_frame", bar(st, "frame"), 0.18)
        put("barFill", "bar_fill", bar(st, "fill"), 0.16)
        put("bossBarFill", "boss_bar_fill", bar(st, "boss"), 0.16)
        put("xpBarFill", "xp_bar_fill", bar(st, "xp"), 0.16)
        put("slot", "slot", slot(st), 0.2)
        put("coinBacker", "coin_backer", backer(st, GOLD), 0.3)
        put("gemBacker", "gem_backer", backer(st, "#3ad0ff"), 0.3)
        put("locationActive", "location_active", location_button(st, True))
        put("locationInactive", "location_inactive", location_button(st, False))
        styles[army] = entry
    cat["ui"] = styles
    cat["uiNotes"] = ("slice is the nine-slice border in pixels of the picture's suggested size (left, top, right, "
                      "bottom): corners stay, edges and centre stretch. Icons are square, 128 px suggested.")
