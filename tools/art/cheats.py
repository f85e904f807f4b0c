"""Pictures of the cosmetic cheats: crown, animal hats, light-saber blades, cheeky clothes.
They are drawn in the standard rig frames (Helm, MainItem, Body, Legs) so they drop onto
any look."""
import parts
from parts import GOLD, WHITE, canvas, hat_crown, torso_path, _emblem
from svg import INK, LW, Shade, dark


def _cap(c, col, y=1.24):
    """The crown of a soft animal hat hugging the head."""
    c.path("M -0.32 %f Q -0.36 1.56 0.04 1.58 Q 0.42 1.56 0.38 %f Q 0.04 %f -0.32 %f Z" % (y, y, y - 0.08, y),
           Shade(col, split=0.58), INK, LW)


def hat_bear(c):
    col = "#8a5a34"
    for x in (-0.2, 0.26):
        c.circle(x, 1.56, 0.09, Shade(col), INK, LW)
        c.circle(x, 1.56, 0.045, "#e8b48a", stroke=None)
    _cap(c, col)
    c.ellipse(0.2, 1.36, 0.1, 0.07, "#e8c09a", INK, 2.6)
    c.ellipse(0.24, 1.39, 0.035, 0.025, INK, stroke=None)
    c.circle(0.08, 1.44, 0.022, INK, stroke=None)
    c.circle(0.3, 1.46, 0.02, INK, stroke=None)


def hat_cat(c):
    col = "#9a9aa8"
    c.poly([(-0.28, 1.42), (-0.28, 1.72), (-0.08, 1.54)], Shade(col), INK, LW)
    c.poly([(0.16, 1.54), (0.36, 1.74), (0.38, 1.42)], Shade(col), INK, LW)
    c.poly([(-0.24, 1.48), (-0.24, 1.64), (-0.13, 1.54)], "#ffb3c6", stroke=None)
    _cap(c, col)
    for x in (0.08, 0.28):
        c.ellipse(x, 1.42, 0.03, 0.045, "#8fe04a", INK, 2)
        c.ellipse(x, 1.42, 0.01, 0.035, INK, stroke=None)
    c.poly([(0.16, 1.36), (0.22, 1.36), (0.19, 1.32)], "#ff8fa8", INK, 1.6)
    for dy in (0.0, -0.03):
        c.line([(0.26, 1.34 + dy), (0.44, 1.36 + dy * 2)], INK, 1.8)
    for k in range(3):
        c.line([(-0.14 + k * 0.07, 1.55), (-0.12 + k * 0.07, 1.47)], dark(col, 0.3), 3)


def hat_frog(c):
    col = "#5fbf3a"
    _cap(c, col)
    for x in (-0.08, 0.22):
        c.circle(x, 1.56, 0.1, Shade(col), INK, LW)
        c.circle(x + 0.02, 1.57, 0.06, WHITE, INK, 2)
        c.circle(x + 0.035, 1.57, 0.032, INK, stroke=None)
    c.path("M -0.1 1.32 Q 0.14 1.22 0.36 1.32", None, INK, 4, cap="round")
    c.ellipse(0.3, 1.3, 0.04, 0.025, "#ff8f8f", stroke=None, opacity=0.7)


def hat_bunny(c):
    col = "#f4f0f6"
    for x0, lean in ((-0.14, 14), (0.14, -10)):
        pts = [(x0 - 0.07, 1.44), (x0 - 0.08 + lean * 0.004, 1.82), (x0 + lean * 0.006, 1.94),
               (x0 + 0.08 + lean * 0.004, 1.82), (x0 + 0.07, 1.44)]
        c.path("M %f %f Q %f %f %f %f Q %f %f %f %f Z" % (pts[0] + pts[1] + pts[2] + pts[3] + pts[4]), Shade(col, amount=0.12),
               INK, LW)
        c.path("M %f 1.5 Q %f 1.8 %f 1.86" % (x0, x0 + lean * 0.002, x0 + lean * 0.005), None, "#ffb3c6", 6, cap="round")
    _cap(c, col)
    c.ellipse(0.3, 1.36, 0.03, 0.022, "#ff8fa8", INK, 1.6)


def hat_fox(c):
    col = "#f07a2a"
    c.poly([(-0.3, 1.4), (-0.24, 1.78), (-0.06, 1.52)], Shade(col), INK, LW)
    c.poly([(0.14, 1.52), (0.34, 1.8), (0.38, 1.4)], Shade(col), INK, LW)
    c.poly([(-0.25, 1.46), (-0.22, 1.66), (-0.12, 1.52)], "#2a2130", stroke=None)
    _cap(c, col)
    c.path("M 0.0 1.26 Q 0.14 1.44 0.42 1.3 Q 0.3 1.22 0.0 1.26 Z", "#fff4e8", INK, 2.4)
    c.circle(0.42, 1.31, 0.025, INK, stroke=None)
    for x in (0.1, 0.26):
        c.ellipse(x, 1.44, 0.022, 0.032, INK, stroke=None)


def hat_panda(c):
    for x in (-0.22, 0.28):
        c.circle(x, 1.55, 0.085, "#2a2130", INK, LW)
    _cap(c, "#f6f6f8")
    for x in (0.06, 0.26):
        c.ellipse(x, 1.42, 0.06, 0.045, "#2a2130", stroke=None, rot=-25)
        c.circle(x + 0.01, 1.43, 0.016, WHITE, stroke=None)
    c.ellipse(0.17, 1.33, 0.03, 0.02, "#2a2130", stroke=None)


ANIMALS = [("bear", hat_bear), ("cat", hat_cat), ("frog", hat_frog), ("bunny", hat_bunny), ("fox", hat_fox),
           ("panda", hat_panda)]
SABERS = [("blue", "#3ab0ff"), ("green", "#4cff6a"), ("red", "#ff3a3a"), ("purple", "#c05aff")]


def build_cheeky(writer):
    """The cheeky top (for Body) and bottom (for Legs) of each army."""
    out = {}
    for army, col, deco, deco_col in (("good", "#ff9ac8", "heart", "#e8325a"), ("evil", "#3a3346", "skull", "#f3ecd9")):
        top = canvas("Body")
        top.path(torso_path(1.0), Shade(WHITE, amount=0.12), INK, LW)
        # a vest with thin straps and a print
        top.path("M -0.19 0.74 Q 0.02 0.66 0.23 0.74 L 0.22 0.4 Q 0.02 0.34 -0.18 0.4 Z", Shade(col), INK, 2.8)
        top.line([(-0.16, 0.74), (-0.12, 0.88)], col, 5)
        top.line([(0.18, 0.74), (0.14, 0.88)], col, 5)
        for x, y in ((-0.08, 0.62), (0.12, 0.58), (0.02, 0.48)):
            _emblem(top, deco, x, y, 0.75, deco_col)
        bot = canvas("Legs")
        bot.path("M -0.21 0.46 L 0.23 0.46 L 0.25 0.24 Q 0.14 0.2 0.03 0.27 Q -0.08 0.2 -0.21 0.24 Z", Shade(col), INK, LW)
        bot.rect(-0.21, 0.41, 0.23, 0.46, WHITE, INK, 2.4)
        for x, y in ((-0.12, 0.33), (0.14, 0.33)):
            _emblem(bot, deco, x, y, 0.6, deco_col)
        out[army] = {"top": writer.put("cheat/cheeky_top_%s" % army, top),
                     "bottom": writer.put("cheat/cheeky_bottom_%s" % army, bot)}
    return out


def build(writer, cat, cheeky):
    crown = canvas("Helm")
    hat_crown(crown, {"color": GOLD, "y": 1.38})
    furries = []
    for name, f in ANIMALS:
        c = canvas("Helm")
        f(c)
        furries.append(writer.put("cheat/animal_%s" % name, c))
    sabers = []
    for name, col in SABERS:
        sabers.append(writer.put("cheat/lightsaber_%s" % name, parts.draw_weapon({"kind": "lightsaber", "color": col})))
    cat["cheats"] = {
        "crown": writer.put("cheat/crown", crown),
        "furries": furries,
        "lightsabers": sabers,
        "cheeky": cheeky,
        "note": "crown and furries replace Helm, lightsabers replace MainItem, cheeky top/bottom replace Body/Legs.",
    }
