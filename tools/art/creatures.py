"""Enemies of both roads, bosses, towers, quest givers, mascots and the sheep.

Animals use the same twelve frames as people: the torso in Body, the head in Head, the
near legs in MainFoot (front) and OffFoot (hind), the far legs in Legs, wings in the hands.
"""
import math

import parts
from parts import GOLD, STEEL, WOOD, BONE, WHITE, canvas, hat_crown
from looks import SKIN, HAIR, W, add_look, derive
from svg import INK, LW, Canvas, Grad, Shade, dark, light, smooth_closed, tube


# ================================================================== animal parts

def _eye(c, x, y, r=0.03, col="#1b1220", glow=None):
    if glow:
        c.circle(x, y, r * 1.3, glow, INK, 2.0)
        c.circle(x + r * 0.2, y + r * 0.2, r * 0.45, "#fff6c0", stroke=None)
    else:
        c.ellipse(x, y, r, r * 1.3, col, stroke=None)
        c.circle(x + r * 0.35, y + r * 0.45, r * 0.4, WHITE, stroke=None)


def hurt_for(eyes, mouth, cover):
    """A hurt face for a creature: eyes squeezed shut over `cover`, an open mouth."""
    c = canvas("HurtFace")
    for x, y, r in eyes:
        c.ellipse(x, y, r * 1.6, r * 1.8, cover, stroke=None)
        c.line([(x - r, y + r), (x + r * 0.8, y), (x - r, y - r)], INK, 3.6)
    if mouth:
        c.ellipse(mouth[0], mouth[1], 0.04, 0.035, "#5a1822", INK, 2.4)
    c.path("M 0.36 1.3 Q 0.33 1.22 0.36 1.2 Q 0.4 1.22 0.36 1.3 Z", "#8fd3ff", INK, 2.2)
    return c


def quad_body(p):
    c = canvas("Body")
    col = p["color"]
    belly = p.get("belly")
    w = p.get("w", 1.0)
    if p.get("wings"):
        parts._wings(c, p["wings"], p.get("wing_kind", "bat"))
    tail = p.get("tail", "bushy")
    if tail == "bushy":
        c.path("M -0.36 0.58 Q -0.58 0.64 -0.58 0.86 Q -0.46 0.8 -0.4 0.7 Q -0.36 0.66 -0.32 0.64 Z",
               Shade(p.get("tail_color", col)), INK, LW)
        c.path("M -0.56 0.84 Q -0.52 0.78 -0.48 0.78", None, p.get("tip", light(col, 0.5)), 5, cap="round")
    elif tail == "thin":
        c.path("M -0.36 0.52 Q -0.58 0.5 -0.56 0.7 Q -0.54 0.8 -0.46 0.82", None, INK, 8, cap="round")
        c.path("M -0.36 0.52 Q -0.58 0.5 -0.56 0.7 Q -0.54 0.8 -0.46 0.82", None, p.get("tail_color", "#f0a8b0"), 4,
               cap="round")
    elif tail == "curl":
        c.path("M -0.36 0.58 Q -0.5 0.64 -0.46 0.72 Q -0.4 0.74 -0.42 0.66", None, INK, 8, cap="round")
        c.path("M -0.36 0.58 Q -0.5 0.64 -0.46 0.72 Q -0.4 0.74 -0.42 0.66", None, p.get("tail_color", col), 4, cap="round")
    elif tail == "stub":
        c.circle(-0.38, 0.62, 0.05, Shade(p.get("tail_color", col)), INK, LW)
    elif tail == "dragon":
        c.path("M -0.34 0.5 Q -0.56 0.44 -0.56 0.64 L -0.5 0.68", None, INK, 10, cap="round")
        c.path("M -0.34 0.5 Q -0.56 0.44 -0.56 0.64 L -0.5 0.68", None, col, 6, cap="round")
        c.poly([(-0.54, 0.64), (-0.44, 0.74), (-0.56, 0.78)], p.get("tip", col), INK, 2.2)
    # thighs (they hide the tops of the near legs), neck, then the trunk
    nb = p.get("neck", col)
    for x in (0.19, -0.2):
        c.ellipse(x, 0.44, 0.085, 0.12, Shade(p.get("leg", col)), INK, LW)
    c.path("M 0.12 0.7 Q 0.2 0.8 0.2 0.9 L 0.34 0.92 Q 0.36 0.8 0.32 0.66 Z", Shade(nb), INK, LW)
    if p.get("wool"):
        pts = []
        n = 14
        for k in range(n):
            a = 2 * math.pi * k / n
            r = 1.0 if k % 2 == 0 else 0.86
            pts.append((-0.04 + 0.42 * w * r * math.cos(a), 0.62 + 0.26 * r * math.sin(a)))
        c.path(smooth_closed(pts), Shade(col, amount=0.14, split=0.62), INK, LW)
        for x, y in ((-0.2, 0.7), (0.06, 0.74), (-0.08, 0.56), (0.18, 0.58)):
            c.path("M %f %f Q %f %f %f %f" % (x - 0.05, y, x, y + 0.05, x + 0.05, y), None, dark(col, 0.12), 2.4, cap="round")
    else:
        c.ellipse(-0.03, 0.6, 0.4 * w, 0.22, Shade(col, split=0.6), INK, LW)
        if belly:
            c.path("M -0.3 0.5 Q -0.04 0.34 0.3 0.52 Q 0.0 0.46 -0.3 0.5 Z", belly, stroke=None)
        if p.get("mane"):
            for k in range(6):
                x = 0.24 - k * 0.09
                c.poly([(x - 0.04, 0.76 - k * 0.005), (x + 0.05, 0.76), (x - 0.02, 0.88 - k * 0.01)],
                       Shade(p["mane"]), INK, 2.2)
        if p.get("stripes"):
            for k in range(3):
                x = -0.2 + k * 0.14
                c.path("M %f 0.78 Q %f 0.68 %f 0.58" % (x, x + 0.04, x), None, p["stripes"], 5, cap="round")
        if p.get("collar"):
            c.path("M 0.14 0.8 Q 0.25 0.76 0.35 0.82 L 0.35 0.88 Q 0.25 0.82 0.15 0.87 Z", p["collar"], INK, 2.2)
            if p.get("collar_spikes"):
                for x in (0.16, 0.24, 0.32):
                    c.poly([(x - 0.02, 0.84), (x + 0.02, 0.84), (x, 0.92)], STEEL, INK, 1.6)
    if p.get("saddle"):
        c.path("M -0.16 0.72 Q -0.04 0.82 0.1 0.74 L 0.08 0.54 L -0.14 0.54 Z", Shade(p["saddle"]), INK, 2.6)
    return c


def quad_head(p):
    c = canvas("Head")
    kind = p.get("head", "wolf")
    col = p.get("head_color", p["color"])
    hx, hy = 0.22, 0.95
    glow = p.get("glow")
    if kind in ("wolf", "dog", "fox"):
        ear = p.get("ear_color", col)
        if kind == "dog":
            c.path("M 0.06 1.06 Q -0.06 1.02 -0.04 0.86 Q 0.04 0.9 0.12 1.0 Z", Shade(dark(ear, 0.1)), INK, LW)
        else:
            c.poly([(0.04, 1.0), (0.04, 1.24), (0.16, 1.08)], Shade(ear), INK, LW)
        c.ellipse(hx, hy, 0.17, 0.15, Shade(col, split=0.62), INK, LW)
        c.path("M 0.26 1.02 Q 0.42 1.0 0.42 0.9 Q 0.4 0.84 0.28 0.86 Z", Shade(p.get("snout", light(col, 0.3))), INK, LW)
        c.ellipse(0.41, 0.93, 0.03, 0.024, INK, stroke=None)
        if kind != "dog":
            c.poly([(0.22, 1.06), (0.28, 1.26), (0.32, 1.06)], Shade(ear), INK, LW)
        else:
            c.path("M 0.24 1.08 Q 0.34 1.12 0.34 0.96 Q 0.28 0.98 0.22 1.02 Z", Shade(dark(ear, 0.1)), INK, LW)
        _eye(c, 0.25, 1.0, 0.026, glow=glow)
        if p.get("fangs"):
            c.poly([(0.32, 0.86), (0.35, 0.86), (0.335, 0.81)], WHITE, INK, 1.4)
        if p.get("tongue"):
            c.path("M 0.32 0.86 Q 0.34 0.78 0.38 0.84 Z", "#ff7a9a", INK, 1.6)
        return c, [(0.25, 1.0, 0.026)], (0.34, 0.86)
    if kind == "boar":
        c.ellipse(hx, hy - 0.02, 0.18, 0.15, Shade(col), INK, LW)
        c.poly([(0.02, 1.02), (0.0, 1.16), (0.12, 1.06)], Shade(col), INK, LW)
        c.ellipse(0.38, 0.92, 0.06, 0.07, Shade(p.get("snout", "#e8a0a0")), INK, LW)
        c.circle(0.38, 0.94, 0.012, INK, stroke=None)
        c.circle(0.38, 0.9, 0.012, INK, stroke=None)
        tusk = p.get("tusk", "#fff4d6")
        c.path("M 0.3 0.86 Q 0.36 0.86 0.36 0.98 Q 0.32 0.92 0.28 0.9 Z", tusk, INK, 2)
        _eye(c, 0.24, 1.0, 0.024, glow=glow)
        c.line([(0.19, 1.06), (0.28, 1.04)], INK, 3.4)
        if p.get("helmet"):
            c.path("M 0.04 1.04 Q 0.12 1.2 0.3 1.1 L 0.26 1.04 Q 0.16 1.08 0.06 1.0 Z", Shade(STEEL), INK, 2.6)
            c.poly([(0.14, 1.14), (0.12, 1.3), (0.2, 1.14)], Shade(STEEL), INK, 2)
        return c, [(0.24, 1.0, 0.024)], (0.33, 0.86)
    if kind == "rat":
        c.circle(0.08, 1.06, 0.08, Shade(col), INK, LW)
        c.circle(0.08, 1.06, 0.045, "#f0a8b0", stroke=None)
        c.path("M 0.06 0.92 Q 0.08 1.04 0.22 1.04 Q 0.36 1.0 0.42 0.9 Q 0.3 0.84 0.06 0.92 Z", Shade(col), INK, LW)
        c.circle(0.42, 0.9, 0.02, "#f0a8b0", INK, 1.6)
        for dy in (0.0, -0.03):
            c.line([(0.36, 0.91 + dy), (0.42, 0.95 + dy * 2)], INK, 1.4)
        c.poly([(0.32, 0.86), (0.35, 0.86), (0.335, 0.82)], WHITE, INK, 1.2)
        _eye(c, 0.24, 0.97, 0.022, glow=glow)
        return c, [(0.24, 0.97, 0.022)], (0.32, 0.87)
    if kind == "sheep":
        c.ellipse(0.22, 0.94, 0.12, 0.15, Shade(p.get("face", "#3a3038")), INK, LW, rot=-20)
        c.path("M 0.12 1.04 Q 0.0 1.08 -0.02 0.98 Q 0.06 0.96 0.14 0.98 Z", Shade(p.get("face", "#3a3038")), INK, LW)
        c.ellipse(0.25, 0.98, 0.028, 0.034, WHITE, stroke=None)
        c.circle(0.26, 0.98, 0.014, INK, stroke=None)
        c.path("M 0.28 0.86 Q 0.31 0.83 0.34 0.86", None, "#9a9098", 2.4, cap="round")
        return c, [(0.25, 0.98, 0.026)], (0.3, 0.86)
    if kind == "dragon":
        c.path("M 0.06 1.04 Q 0.0 1.2 -0.06 1.24 Q 0.06 1.2 0.12 1.1 Z", Shade(p.get("horn", "#f3e3c0")), INK, 2.4)
        c.ellipse(hx - 0.02, hy + 0.02, 0.15, 0.14, Shade(col), INK, LW)
        c.path("M 0.22 1.02 Q 0.42 1.02 0.42 0.92 Q 0.42 0.84 0.22 0.86 Z", Shade(col), INK, LW)
        c.circle(0.38, 0.96, 0.012, INK, stroke=None)
        c.path("M 0.16 1.1 Q 0.2 1.26 0.12 1.3 Q 0.26 1.28 0.26 1.1 Z", Shade(p.get("horn", "#f3e3c0")), INK, 2.4)
        _eye(c, 0.22, 1.01, 0.03)
        c.path("M 0.28 0.9 Q 0.34 0.88 0.4 0.9", None, INK, 2.4, cap="round")
        return c, [(0.22, 1.01, 0.03)], (0.34, 0.88)
    raise ValueError(kind)


def quad_legs(p, which):
    col = p.get("leg", p["color"])
    foot = p.get("foot", "paw")
    fc = p.get("foot_color", dark(col, 0.1))
    if which == "Legs":
        c = canvas("Legs")
        lc = dark(col, 0.2)
        for x in (0.26, -0.12):
            tube(c, (x, 0.48), (x + 0.02, 0.16), 0.1, 0.08, Shade(lc), INK, LW)
        return c
    c = canvas(which)
    x = 0.18 if which == "MainFoot" else -0.2
    if which == "OffFoot":
        col = dark(col, 0.08)
    w = p.get("leg_w", 0.11)
    tube(c, (x, 0.32), (x + 0.01, 0.07), w, w * 0.85, Shade(col), INK, LW)
    if foot == "paw":
        c.ellipse(x + 0.04, 0.045, 0.07, 0.045, Shade(fc), INK, LW)
    elif foot == "hoof":
        c.rect(x - 0.05, 0.0, x + 0.06, 0.08, Shade(p.get("foot_color", "#2a2430")), INK, LW, r=0.015)
    elif foot == "claw":
        c.ellipse(x + 0.03, 0.045, 0.065, 0.04, Shade(fc), INK, LW)
        for k in range(3):
            c.poly([(x + 0.05 + k * 0.025, 0.04), (x + 0.07 + k * 0.025, 0.04), (x + 0.085 + k * 0.025, 0.0)], WHITE, INK, 1.2)
    return c


def quadruped(p):
    head, eyes, mouth = quad_head(p)
    d = {"Head": head, "HurtFace": hurt_for(eyes, mouth, p.get("head_color", p["color"])), "Body": quad_body(p),
         "Legs": quad_legs(p, "Legs"), "MainFoot": quad_legs(p, "MainFoot"), "OffFoot": quad_legs(p, "OffFoot")}
    if p.get("helm"):
        d["Helm"] = parts.draw_helm({"helm": p["helm"]})
    if p.get("wool_top"):
        c = canvas("Helm")
        col = p["color"]
        for x, y, r in ((0.1, 1.08, 0.07), (0.18, 1.12, 0.075), (0.26, 1.08, 0.06)):
            c.circle(x, y, r, Shade(col, amount=0.12), INK, LW)
        d["Helm"] = c
    return d


# ---------------------------------------------------------------- other shapes

def slime(p):
    col = p["color"]
    body = canvas("Body")
    parts.body_slime(body, dict(color=col, bubbles=p.get("bubbles", [(0.2, 0.4, 0.04), (-0.1, 0.32, 0.03)]),
                                opacity=p.get("opacity", 1.0)), 1.0, 0)
    head = canvas("Head")
    eyes = [(0.06, 0.88, 0.04), (0.24, 0.88, 0.036)]
    for x, y, r in eyes:
        if p.get("angry"):
            head.ellipse(x, y, r * 1.1, r * 1.3, WHITE, INK, 2.4)
            head.circle(x + 0.01, y - 0.005, r * 0.6, INK, stroke=None)
        else:
            _eye(head, x, y, r)
    if p.get("angry"):
        head.line([(0.0, 0.96), (0.1, 0.93)], INK, 4.5)
        head.line([(0.2, 0.93), (0.3, 0.96)], INK, 4.5)
    head.path("M 0.1 0.8 Q 0.15 0.77 0.2 0.8", None, INK, 3.4, cap="round")
    d = {"Body": body, "Head": head, "HurtFace": hurt_for(eyes, (0.15, 0.8), col)}
    if p.get("helm"):
        d["Helm"] = parts.draw_helm({"helm": p["helm"]})
    return d


def bat(p):
    col = p["color"]
    body = canvas("Body")
    body.ellipse(0.02, 0.62, 0.22, 0.24, Shade(col), INK, LW)
    body.ellipse(0.07, 0.58, 0.11, 0.15, light(col, 0.25), stroke=None)
    head = canvas("Head")
    for x0, x1 in ((-0.17, -0.03), (0.08, 0.22)):
        head.poly([(x0, 1.0), (x0 + 0.02, 1.32), (x1, 1.04)], Shade(col), INK, LW)
        head.poly([(x0 + 0.035, 1.03), (x0 + 0.045, 1.22), (x1 - 0.035, 1.04)], p.get("ear", "#ff9ab0"), stroke=None)
    head.circle(0.03, 0.96, 0.18, Shade(col), INK, LW)
    eyes = [(0.05, 0.99, 0.035), (0.16, 0.99, 0.032)]
    for x, y, r in eyes:
        _eye(head, x, y, r, glow=p.get("glow"))
    head.path("M 0.05 0.89 Q 0.11 0.86 0.17 0.89", None, INK, 3, cap="round")
    head.poly([(0.07, 0.885), (0.1, 0.875), (0.085, 0.83)], WHITE, INK, 1.4)
    head.poly([(0.12, 0.875), (0.15, 0.885), (0.135, 0.83)], WHITE, INK, 1.4)
    d = {"Body": body, "Head": head, "HurtFace": hurt_for(eyes, (0.11, 0.87), col)}
    wing = p.get("wing", dark(col, 0.1))
    for part, s in (("MainHand", 1), ("OffHand", -1)):
        c = canvas(part)
        x0, y0 = (0.12, 0.74) if s > 0 else (-0.08, 0.74)
        c.path("M %f %f Q %f %f %f %f L %f %f Q %f %f %f %f Q %f %f %f %f L %f %f Z" % (
            x0, y0, x0 + s * 0.14, y0 + 0.16, x0 + s * 0.28, y0 + 0.14, x0 + s * 0.29, y0 - 0.04,
            x0 + s * 0.22, y0 - 0.02, x0 + s * 0.2, y0 - 0.14, x0 + s * 0.12, y0 - 0.1, x0 + s * 0.08, y0 - 0.2, x0,
            y0 - 0.08), Shade(wing if s > 0 else dark(wing, 0.12)), INK, LW)
        c.path("M %f %f L %f %f M %f %f L %f %f" % (x0, y0, x0 + s * 0.27, y0 + 0.12, x0, y0, x0 + s * 0.2, y0 - 0.04),
               None, dark(wing, 0.35), 2.2)
        d[part] = c
    for part, x in (("MainFoot", 0.08), ("OffFoot", -0.06)):
        c = canvas(part)
        c.line([(x, 0.46), (x + 0.01, 0.34)], INK, 7)
        c.line([(x, 0.46), (x + 0.01, 0.34)], dark(col, 0.2), 3.5)
        c.path("M %f 0.34 L %f 0.3 M %f 0.34 L %f 0.3" % (x + 0.01, x - 0.02, x + 0.01, x + 0.04), None, INK, 2.4, cap="round")
        d[part] = c
    if p.get("helm"):
        d["Helm"] = parts.draw_helm({"helm": p["helm"]})
    return d


def spider(p):
    col = p["color"]
    mark = p.get("mark", "#e8402f")
    body = canvas("Body")
    body.ellipse(-0.22, 0.62, 0.3, 0.27, Shade(col, split=0.6), INK, LW)
    body.path("M -0.28 0.74 L -0.22 0.62 L -0.28 0.5 L -0.16 0.62 Z", mark, INK, 2)
    body.ellipse(0.14, 0.62, 0.17, 0.16, Shade(col), INK, LW)
    for k in range(4):
        body.line([(-0.44 + k * 0.08, 0.82 - abs(k - 1.5) * 0.03), (-0.42 + k * 0.08, 0.88 - abs(k - 1.5) * 0.03)], INK, 2)
    head = canvas("Head")
    head.ellipse(0.26, 0.9, 0.12, 0.11, Shade(col), INK, LW)
    eyes = [(0.25, 0.93, 0.025), (0.33, 0.92, 0.022)]
    for x, y, r in eyes:
        _eye(head, x, y, r, glow=p.get("glow", "#ff3b2f"))
    for x, y in ((0.22, 0.99), (0.3, 0.99)):
        head.circle(x, y, 0.012, p.get("glow", "#ff3b2f"), INK, 1.2)
    for x in (0.28, 0.34):
        head.path("M %f 0.82 Q %f 0.76 %f 0.74" % (x, x + 0.02, x - 0.01), None, INK, 5, cap="round")
    d = {"Body": body, "Head": head, "HurtFace": hurt_for(eyes, None, col)}

    def leg(c, root, knee, foot, colr):
        c.line([root, knee, foot], INK, 9)
        c.line([root, knee, foot], colr, 5)
    far = canvas("Legs")
    for k in range(4):
        x = -0.24 + k * 0.14
        leg(far, (x, 0.48), (x + 0.06, 0.5), (x + 0.1, 0.14), dark(col, 0.25))
    d["Legs"] = far
    mf = canvas("MainFoot")
    leg(mf, (0.1, 0.33), (0.26, 0.3), (0.3, 0.0), col)
    leg(mf, (0.04, 0.33), (0.14, 0.24), (0.16, 0.0), col)
    d["MainFoot"] = mf
    of = canvas("OffFoot")
    leg(of, (-0.04, 0.33), (-0.16, 0.26), (-0.2, 0.0), dark(col, 0.1))
    leg(of, (0.0, 0.33), (-0.04, 0.22), (-0.06, 0.0), dark(col, 0.1))
    d["OffFoot"] = of
    if p.get("helm"):
        d["Helm"] = parts.draw_helm({"helm": p["helm"]})
    return d


def snake(p):
    col = p["color"]
    belly = p.get("belly", "#f3e3a0")
    body = canvas("Body")
    body.ellipse(-0.06, 0.26, 0.4, 0.1, Shade(dark(col, 0.1)), INK, LW)
    body.ellipse(-0.02, 0.38, 0.3, 0.09, Shade(col), INK, LW)
    body.path("M -0.04 0.42 Q 0.12 0.52 0.1 0.72 Q 0.08 0.86 0.14 0.96 L 0.3 0.92 Q 0.24 0.84 0.26 0.7 Q 0.28 0.48 0.12 0.36 Z",
              Shade(col), INK, LW)
    body.path("M 0.15 0.5 Q 0.22 0.64 0.2 0.9", None, belly, 7, cap="round")
    for k in range(4):
        body.line([(0.14, 0.56 + k * 0.09), (0.24, 0.56 + k * 0.09)], dark(belly, 0.3), 1.6)
    head = canvas("Head")
    hood = p.get("hood", col)
    head.path("M 0.1 0.86 Q -0.06 1.0 0.08 1.16 Q 0.2 1.22 0.32 1.14 Q 0.42 1.0 0.32 0.86 Z", Shade(hood), INK, LW)
    head.path("M 0.14 0.96 Q 0.22 1.06 0.3 0.96", None, p.get("mark", "#f3e3a0"), 4)
    head.ellipse(0.24, 1.02, 0.1, 0.07, Shade(col), INK, LW)
    eyes = [(0.22, 1.04, 0.02), (0.29, 1.04, 0.018)]
    for x, y, r in eyes:
        head.ellipse(x, y, r, r * 1.4, p.get("glow", "#ffe36b"), INK, 1.4)
        head.ellipse(x, y, r * 0.3, r * 1.1, INK, stroke=None)
    head.path("M 0.32 0.98 L 0.4 0.96 L 0.43 0.99 M 0.4 0.96 L 0.43 0.93", None, "#e8325a", 2.4, cap="round")
    d = {"Body": body, "Head": head, "HurtFace": hurt_for(eyes, None, col)}
    if p.get("helm"):
        d["Helm"] = parts.draw_helm({"helm": p["helm"]})
    return d


def sheet_ghost(p):
    col = p["color"]
    body = canvas("Body")
    body.path("M -0.24 0.9 Q -0.3 0.6 -0.34 0.26 L -0.24 0.32 L -0.16 0.2 L -0.06 0.3 L 0.04 0.18 L 0.14 0.3 L 0.22 0.2 "
              "L 0.3 0.34 Q 0.32 0.6 0.26 0.9 Z", Grad([(0, light(col, 0.2)), (1, col, 0.75)]), INK, LW)
    if p.get("chains"):
        for k in range(6):
            body.ellipse(-0.2 + k * 0.08, 0.46 + (k % 2) * 0.02, 0.035, 0.022, None, INK, 5)
            body.ellipse(-0.2 + k * 0.08, 0.46 + (k % 2) * 0.02, 0.035, 0.022, None, "#9aa3ad", 2.6)
    head = canvas("Head")
    head.path("M -0.24 0.86 Q -0.3 1.36 0.04 1.38 Q 0.36 1.36 0.3 0.86 Z", Grad([(0, light(col, 0.35)), (1, light(col, 0.1))]),
              INK, LW)
    eyes = [(0.08, 1.1, 0.045), (0.22, 1.1, 0.04)]
    for x, y, r in eyes:
        head.ellipse(x, y, r, r * 1.3, "#2a1b3e", stroke=None)
        if p.get("glow"):
            head.circle(x, y, r * 0.45, p["glow"], stroke=None)
    head.ellipse(0.16, 0.96, 0.04, 0.05, "#2a1b3e", stroke=None)
    d = {"Body": body, "Head": head, "HurtFace": hurt_for(eyes, (0.16, 0.96), light(col, 0.25))}
    for part, main in (("MainHand", True), ("OffHand", False)):
        d[part] = parts.draw_arm({"arm": W("ghost", color=col)}, main)
    if p.get("helm"):
        d["Helm"] = parts.draw_helm({"helm": p["helm"]})
    if p.get("off"):
        d["OffItem"] = parts.draw_off_item(p["off"])
    if p.get("weapon"):
        d["MainItem"] = parts.draw_weapon(p["weapon"])
    return d


def mushroom(p):
    look = dict(skin=p.get("skin", "#f6ead8"), head="human", eyes="big", mouth=p.get("mouth", "smile"), blush=False,
                body=W("tunic", color=p.get("stalk", "#f0e2c8"), belt=p.get("belt", "#8a5a3a"), buckle=None),
                arm=W("bare", hand=p.get("skin", "#f6ead8"), thick=0.8), legs=W("pants", color=p.get("stalk", "#f0e2c8")),
                feet=W("shoe", color="#8a5a3a", leg=p.get("stalk", "#f0e2c8")), weapon=p.get("weapon"),
                off=p.get("off"), neck=None)
    d = parts.draw_look(look)
    cap = canvas("Helm")
    col = p.get("cap", "#e0403a")
    cap.path("M -0.46 1.16 Q -0.44 1.64 0.04 1.7 Q 0.5 1.64 0.5 1.16 Q 0.04 1.06 -0.46 1.16 Z", Shade(col, split=0.6), INK, LW)
    for x, y, r in ((-0.22, 1.4, 0.06), (0.02, 1.56, 0.05), (0.26, 1.4, 0.07), (0.0, 1.28, 0.04), (-0.34, 1.22, 0.035)):
        cap.circle(x, y, r, p.get("spots", WHITE), stroke=None)
    cap.path("M -0.44 1.16 Q 0.04 1.08 0.48 1.16", None, dark(col, 0.3), 3)
    if p.get("crown"):
        hat_crown(cap, {"color": GOLD, "y": 1.64})
    d["Helm"] = cap
    return d


QUAD_KINDS = {"quad": quadruped, "slime": slime, "bat": bat, "spider": spider, "snake": snake, "ghost": sheet_ghost,
              "mushroom": mushroom}


def creature(writer, cat, look_id, plan, meta):
    kind = plan.get("shape", "human")
    if kind == "human":
        drawn = parts.draw_look(plan)
    else:
        drawn = QUAD_KINDS[kind](plan)
    return add_look(writer, cat, look_id, drawn, meta)


# ================================================================== enemy looks

def good_road_enemies():
    """Creatures the Good army meets: (id, name, race, gender, role, weapon type, plan)."""
    E = []
    E.append(("slime", "Slime", "Brute", "None", "None", "None", dict(shape="slime", color="#62d35a")))
    E.append(("bat", "Bat", "Brute", "None", "None", "None", dict(shape="bat", color="#6a4a9a", wing="#5a3a8a")))
    E.append(("goblin_scout", "Goblin Scout", "Goblin", "Male", "Soldier", "Sword", dict(
        head="goblin", skin="#8cc84a", eyes="normal", brows="angry", mouth="grin",
        helm=W("cap", color="#7a5a3a"), body=W("leather", color="#7a5a3a", strap="#4a3422"),
        arm=W("sleeve", color="#7a5a3a", hand="#8cc84a"), legs=W("pants", color="#5a4a3a"),
        feet=W("bare", leg="#8cc84a", skin="#8cc84a"), weapon=W("dagger", blade="#c9d3de", guard="#7a5a3a"),
        off=W("buckler", color="#8a5a34", rim="#5a4a3a", planks=True))))
    E.append(("wolf", "Wolf", "Brute", "Male", "None", "None", dict(
        shape="quad", head="wolf", color="#7d8594", belly="#c8ccd4", snout="#c8ccd4", tip="#e8ecf0", fangs=True)))
    E.append(("skeleton", "Skeleton", "Undead", "Male", "Soldier", "Sword", dict(
        head="skull", skin=BONE, glow="#ff6a3a", body=W("ribs", color=BONE, belt="#5a3a24"),
        arm=W("bone", hand=BONE), legs=W("bones", color=BONE), feet=W("bone", color=BONE),
        weapon=W("sword", blade="#a89a8a", guard="#6a5a4a", length=0.5), off=W("shield_round", color="#8a5a34", rim="#6a6f7a",
                                                                               planks=True, r=0.17))))
    E.append(("spider", "Spider", "Brute", "Female", "None", "None", dict(shape="spider", color="#4a3a5a", mark="#e8402f")))
    E.append(("orc_grunt", "Orc Grunt", "Orc", "Male", "Soldier", "Sword", dict(
        head="orc", skin="#6aa84a", eyes="narrow", brows="angry", build="broad",
        helm=W("kettle", color="#8a8f9a"), body=W("leather", color="#6a4a2e", strap="#3a2a20", belt="#3a2a20"),
        shoulder=W("pauldrons", color="#8a8f9a"), arm=W("bare", hand="#6aa84a", thick=1.15, band="#6a4a2e"),
        legs=W("pants", color="#4a3a2a"), feet=W("boot", color="#3a2a20", leg="#4a3a2a"),
        weapon=W("axe", head="#9aa3ad", haft="#5a3a24"))))
    E.append(("rat", "Giant Rat", "Brute", "None", "None", "None", dict(
        shape="quad", head="rat", color="#8a7a6a", belly="#c8b8a8", tail="thin", w=0.85, leg_w=0.09, foot="claw",
        foot_color="#f0a8b0")))
    E.append(("ghost", "Ghost", "Undead", "None", "None", "None", dict(shape="ghost", color="#e0e8ff")))
    E.append(("mushroom", "Mushroom Man", "Brute", "None", "Peasant", "None", dict(shape="mushroom", cap="#e0403a")))
    E.append(("snake", "Cobra", "Brute", "None", "None", "None", dict(shape="snake", color="#5a9a3a", hood="#4a8a2a")))
    E.append(("cultist", "Cultist", "Human", "Male", "Soldier", "Staff", dict(
        skin=SKIN[1], eyes="glow", glow="#ff3b2f",
        helm=W("hood", color="#8a1f2a", shadow_face=True, glow="#ff6a3a", tip=-0.42),
        body=W("robe", color="#8a1f2a", trim="#2a2430", emblem="eye", emblem_color="#ffe36b"),
        arm=W("sleeve", color="#8a1f2a", hand="#e9b48a"), legs=W("pants", color="#2a2430"),
        feet=W("shoe", color="#2a2430", leg="#2a2430"), weapon=W("dagger", blade="#c9d3de", guard="#ffe36b", lean=60),
        off=W("book", color="#2a2430", emblem="eye", emblem_color="#e8402f"))))
    E.append(("boar", "Wild Boar", "Brute", "Male", "None", "None", dict(
        shape="quad", head="boar", color="#7a5a44", mane="#4a3428", tail="curl", snout="#d89a8a", foot="hoof")))
    E.append(("gargoyle", "Gargoyle", "Brute", "None", "Soldier", "None", dict(
        head="demon", skin="#8a8f9a", horn_color="#5a5f6a", eyes="glow", glow="#ffb43a", wings=("stone", "#7a7f8a"),
        body=W("fur", skin="#8a8f9a", color="#6a6f7a", strap="#5a5f6a"), neck="#8a8f9a",
        arm=W("bare", hand="#8a8f9a", hand_kind="claw", thick=1.1), legs=W("loincloth", color="#6a6f7a", under="#5a5f6a"),
        feet=W("bare", leg="#8a8f9a", skin="#7a7f8a"))))
    E.append(("orc_archer", "Orc Archer", "Orc", "Female", "Soldier", "Bow", dict(
        head="orc", skin="#7ab85a", eyes="normal", brows="angry", mouth="tusks",
        helm=W("hair", style="ponytail", color="#2a2130", tie="#c8312f"),
        body=W("leather", color="#5a6a3a", strap="#3a2a20"), arm=W("bare", hand="#7ab85a", band="#3a2a20"),
        legs=W("skirt", color="#4a3a2a"), feet=W("boot", color="#3a2a20", leg="#7ab85a"),
        weapon=W("bow", color="#4a3a2a", fletch="#c8312f"), off=W("quiver", color="#4a3a2a"))))
    return E


def evil_road_enemies():
    """Village folk the Evil army meets."""
    E = []
    E.append(("peasant", "Peasant", "Human", "Male", "Peasant", "None", dict(
        skin=SKIN[1], hair="short", hair_color=HAIR["brown"], beard="short", beard_color=HAIR["brown"],
        helm=W("cap", color="#9a7a5a"), body=W("tunic", color="#a8845a", belt="#5a3a24", buckle=None),
        arm=W("sleeve", color="#a8845a"), legs=W("pants", color="#6a5a4a"), feet=W("shoe", color="#5a3a24", leg="#6a5a4a"),
        weapon=W("club", color="#9a6a3a", size=0.8))))
    E.append(("farmer", "Farmer", "Human", "Male", "Farmer", "None", dict(
        skin=SKIN[1], hair="short", hair_color=HAIR["ginger"], mouth="frown",
        helm=W("straw", color="#ecc866", band="#c8312f"), body=W("overalls", color="#4a6fb0", shirt="#d8544a"),
        arm=W("sleeve", color="#d8544a"), legs=W("pants", color="#4a6fb0"), feet=W("boot", color="#6b4a2e", leg="#4a6fb0"),
        weapon=W("pitchfork"))))
    E.append(("farm_wife", "Farmer's Wife", "Human", "Female", "Farmer", "None", dict(
        skin=SKIN[0], hair="short", hair_color=HAIR["blond"], eyes="big", brows="angry",
        helm=W("scarf", color="#d8544a"), body=W("dress", color="#7a9a4a", apron="#ffffff", trim="#ffffff"),
        arm=W("sleeve", color="#7a9a4a", cuff="#ffffff"), legs=W("skirt", color="#5a7a3a"),
        feet=W("shoe", color="#6b4a2e", leg=SKIN[0]), weapon=W("pan"))))
    E.append(("guard", "Town Guard", "Human", "Male", "Soldier", "Sword", dict(
        skin=SKIN[0], brows="bushy", beard="moustache", beard_color=HAIR["brown"], hair_color=HAIR["brown"],
        helm=W("kettle", color=STEEL), body=W("chain", color="#a8b0b8", tabard="#2f6fd6", emblem="diamond", emblem_color=GOLD),
        arm=W("sleeve", color="#2f6fd6", hand="#aab4c2"), legs=W("pants", color="#2f4f8a"),
        feet=W("boot", color="#5a3a24", leg="#2f4f8a"), weapon=W("spear"))))
    E.append(("militia", "Militia", "Human", "Male", "Soldier", "None", dict(
        skin=SKIN[2], brows="normal", mouth="flat",
        helm=W("bucket", color="#9aa3ad"), body=W("tunic", color="#c8b48a", belt="#5a3a24", emblem="cross",
                                                    emblem_color="#c8312f"),
        arm=W("sleeve", color="#c8b48a"), legs=W("pants", color="#7a6a4a"), feet=W("shoe", color="#5a3a24", leg="#7a6a4a"),
        weapon=W("club", size=0.9), off=W("shield_round", color="#9a6234", rim="#6a6f7a", planks=True, r=0.17))))
    E.append(("hunter", "Hunter", "Human", "Female", "Peasant", "Bow", dict(
        skin=SKIN[1], hair="short", hair_color=HAIR["red"], eyes="big",
        helm=[W("hair", style="ponytail", color=HAIR["red"], tie="#3f8a3a"), W("feather_cap", color="#3f8a3a",
                                                                                  feather="#f4c13d")],
        body=W("vest", color="#6b4a2e", shirt="#9ab86a"), arm=W("sleeve", color="#9ab86a", cuff="#6b4a2e"),
        legs=W("pants", color="#5a4a3a"), feet=W("boot", color="#4a3422", leg="#5a4a3a"),
        weapon=W("bow", color="#8a5a34"), off=W("quiver"))))
    E.append(("blacksmith", "Blacksmith", "Human", "Male", "Peasant", "None", dict(
        skin=SKIN[2], hair="bald", beard="short", beard_color=HAIR["black"], brows="bushy", build="broad",
        body=W("apron", color="#4a3a30", shirt="#c8a080"), arm=W("bare", hand=SKIN[2], thick=1.2),
        legs=W("pants", color="#3a3a3a"), feet=W("boot", color="#2a2424", leg="#3a3a3a"),
        weapon=W("hammer", head="#6a6f7a"))))
    E.append(("monk", "Monk", "Human", "Male", "Peasant", "Staff", dict(
        skin=SKIN[0], hair="tonsure", hair_color=HAIR["brown"], eyes="closed", mouth="smile",
        body=W("robe", color="#8a6a44", sash="#e8dcc0"), shoulder=W("necklace", color="#6a4a2e"),
        arm=W("sleeve", color="#8a6a44"), legs=W("pants", color="#6a4a2e"), feet=W("sandal", color="#6b4a2e", leg=SKIN[0]),
        weapon=W("staff", top="crook", haft="#9a6234"))))
    E.append(("baker", "Baker", "Human", "Male", "Peasant", "None", dict(
        skin=SKIN[0], beard="moustache", beard_color=HAIR["black"], hair_color=HAIR["black"], belly=0.08, build="broad",
        helm=W("chef"), body=W("apron", color="#ffffff", shirt="#e8dcc8"), arm=W("sleeve", color="#e8dcc8"),
        legs=W("pants", color="#8a7a6a"), feet=W("shoe", color="#4a3a2a", leg="#8a7a6a"), weapon=W("rolling_pin"))))
    E.append(("fisherman", "Fisherman", "Human", "Male", "Peasant", "None", dict(
        skin=SKIN[1], beard="short", beard_color=HAIR["grey"], hair_color=HAIR["grey"],
        helm=W("sou", color="#f2cf2c"), body=W("coat", color="#f2cf2c", trim="#3a5a8a"),
        arm=W("sleeve", color="#f2cf2c"), legs=W("pants", color="#3a5a8a"), feet=W("boot", color="#2a3a4a", leg="#3a5a8a"),
        weapon=W("fish"))))
    E.append(("town_crier", "Town Crier", "Human", "Male", "Peasant", "None", dict(
        skin=SKIN[0], mouth="open", hair="short", hair_color=HAIR["white"],
        helm=W("tricorn", color="#2c2236", trim=GOLD), body=W("coat", color="#b3283a", trim=GOLD, belt="#2c2236"),
        shoulder=W("ruff", color="#ffffff"), arm=W("sleeve", color="#b3283a", cuff="#ffffff"),
        legs=W("pants", color="#2c2236"), feet=W("shoe", color="#2c2236", leg="#f3ecd9"), weapon=W("bell"),
        off=W("scroll"))))
    E.append(("squire", "Squire", "Human", "Male", "Soldier", "Sword", dict(
        skin=SKIN[0], hair="short", hair_color=HAIR["blond"], eyes="big",
        helm=W("pot", color="#9aa3ad"), body=W("chain", color="#a8b0b8", tabard="#3a8a5a", emblem="star"),
        arm=W("sleeve", color="#3a8a5a", hand="#aab4c2"), legs=W("pants", color="#5a4a3a"),
        feet=W("boot", color="#5a3a24", leg="#5a4a3a"), weapon=W("sword", length=0.48),
        off=W("shield_kite", color="#3a8a5a", rim="#c9d3de", emblem="star", size=0.8))))
    E.append(("crossbow_guard", "Crossbow Guard", "Human", "Female", "Soldier", "Bow", dict(
        skin=SKIN[2], hair="short", hair_color=HAIR["black"], eyes="big",
        helm=[W("hair", style="bun", color=HAIR["black"]), W("nasal", color=STEEL, trim="#c8312f")],
        body=W("chain", color="#a8b0b8", tabard="#c8312f", emblem="diamond", emblem_color=GOLD),
        arm=W("sleeve", color="#c8312f", hand="#aab4c2"), legs=W("pants", color="#5a2a2a"),
        feet=W("boot", color="#3a2a20", leg="#5a2a2a"), weapon=W("crossbow"))))
    E.append(("apprentice", "Apprentice", "Human", "Male", "Peasant", "Staff", dict(
        skin=SKIN[0], eyes="big", hair="short", hair_color=HAIR["ginger"],
        helm=W("cone", color="#4a8ad8", tall=0.3, bend=0.06, brim=0.36, stars=[("star", 0.04, 1.44, 0.8)]),
        body=W("robe", color="#4a8ad8", trim="#ffffff"), arm=W("sleeve", color="#4a8ad8", cuff="#ffffff"),
        legs=W("pants", color="#2a5aa8"), feet=W("shoe", color="#5a3a24", leg="#2a5aa8"),
        weapon=W("wand", tip="#7cf0ff"), off=W("book", color="#c8312f"))))
    E.append(("farm_dog", "Farm Dog", "Brute", "Male", "Farmer", "None", dict(
        shape="quad", head="dog", color="#c8884a", belly="#f3e3c8", snout="#f3e3c8", ear_color="#8a5a34", tail="bushy",
        tongue=True, collar="#c8312f", tip="#f3e3c8")))
    return E


# ================================================================== bosses

def good_bosses(enemies):
    """The seventeen bosses of the Good army's road, in order (boss n stands at 100 n metres)."""
    e = {k: s for k, _, _, _, _, _, s in enemies}
    B = []
    crown = W("crown", color=GOLD)
    B.append(("slime_king", "Slime King", dict(e["slime"], color="#3fb8e8", angry=True, helm=W("crown", color=GOLD, y=0.98),
                                               bubbles=[(0.22, 0.44, 0.05), (-0.2, 0.34, 0.04), (0.0, 0.6, 0.03)])))
    B.append(("goblin_chief", "Goblin Chief", derive(e["goblin_scout"], build="broad", belly=0.06,
                                                     helm=W("headdress"), shoulder=W("necklace", color="#f3ecd9", teeth=True),
                                                     body__color="#8a2f2a", arm=W("bare", hand="#8cc84a", thick=1.2, band=GOLD),
                                                     weapon=W("cleaver", size=1.2), off=None)))
    B.append(("dire_wolf", "Dire Wolf", dict(e["wolf"], color="#3a3a48", belly="#6a6a7a", snout="#6a6a7a",
                                             tip="#8a8a9a", glow="#ff3b2f", collar="#5a2a2a", collar_spikes=True, w=1.15)))
    B.append(("skeleton_king", "Skeleton King", derive(e["skeleton"], glow="#7cf0ff", helm=crown,
                                                       cape=dict(color="#6a2f8a", lining=GOLD),
                                                       shoulder=W("pauldrons", color="#4a4f5a", trim=GOLD),
                                                       weapon=W("sword", blade="#7cf0ff", guard=GOLD, length=0.76, width=0.09,
                                                                glow="#c8f8ff"),
                                                       off=None)))
    B.append(("spider_queen", "Spider Queen", dict(e["spider"], color="#2a2a3a", mark="#ffe36b", glow="#8cff6a",
                                                   helm=W("crown", color=GOLD, gem="#8cff6a", y=0.99, x=0.27, s=0.55))))
    B.append(("orc_warlord", "Orc Warlord", derive(e["orc_grunt"], build="bulky", helm=W("nasal", color="#5a5f6a",
                                                                                            horns="#f3ecd9", trim="#c8312f"),
                                                   body=W("plate", color="#5a5f6a", trim="#c8312f", emblem="skull",
                                                          emblem_color="#f3ecd9", spikes=True),
                                                   shoulder=W("spiked", color="#5a5f6a", trim="#c8312f"),
                                                   cape=dict(color="#c8312f", tattered=True),
                                                   weapon=W("axe", double=True, head="#b9c1cb", haft="#3a2a20", spike=True))))
    B.append(("rat_king", "Rat King", dict(e["rat"], color="#6a5a5a", helm=W("crown", color=GOLD, y=1.08, x=0.2, s=0.6),
                                           saddle="#8a1f5a", glow="#ffe36b", w=1.0)))
    B.append(("phantom_lord", "Phantom Lord", dict(shape="ghost", color="#a8b8ff", chains=True, glow="#7cf0ff",
                                                   helm=W("crown", color="#b8c2cc", gem="#7cf0ff"),
                                                   off=W("lantern", glow="#7cf0ff", ghost=True))))
    B.append(("mushroom_elder", "Mushroom Elder", dict(shape="mushroom", cap="#8a3ad8", spots="#8cff6a", crown=True,
                                                       weapon=W("staff", top="leaves", leaf="#8a3ad8", orb="#8cff6a"))))
    B.append(("cult_leader", "Cult Leader", derive(e["cultist"], helm=W("hood", color="#2a2430", shadow_face=True,
                                                                         glow="#ffe36b", horns="#f3ecd9", tip=-0.4),
                                                   body__color="#2a2430", body__trim="#c8312f",
                                                   shoulder=W("mantle", color="#c8312f", trim=GOLD, emblem="eye"),
                                                   arm__color="#2a2430", weapon=W("staff", top="flame", orb="#ff3b2f"),
                                                   off=W("skull", glow="#ff3b2f"))))
    B.append(("boar_chieftain", "Boar Chieftain", dict(e["boar"], color="#5a3a2a", mane="#2a1a14", helmet=True,
                                                       saddle="#c8312f", glow="#ffb43a", tusk="#f4c13d", w=1.12)))
    B.append(("gargoyle_lord", "Gargoyle Lord", derive(e["gargoyle"], skin="#4a4f5a", horn_color="#2a2430", big_horns=True,
                                                       glow="#ff3b2f", wings=("stone", "#3a3f4a"), build="bulky",
                                                       body__skin="#4a4f5a", arm__hand="#4a4f5a", feet__leg="#4a4f5a",
                                                       neck="#4a4f5a", helm=crown, weapon=W("mace", head="#3a3f4a"))))
    B.append(("troll_king", "Troll King", dict(
        head="troll", skin="#6a9a7a", build="huge", belly=0.12, eyes="narrow", helm=W("crown", color=GOLD, y=1.4),
        body=W("fur", skin="#6a9a7a", color="#8a2f5a", strap="#4a3a2a", belt=GOLD), cape=dict(color="#8a2f5a", lining=GOLD),
        arm=W("bare", hand="#6a9a7a", thick=1.45, band=GOLD), legs=W("loincloth", color="#8a2f5a", under="#4a3a2a"),
        feet=W("bare", leg="#6a9a7a", skin="#6a9a7a"), weapon=W("club", size=1.3, spikes=True, color="#5a4a3a"))))
    B.append(("vampire", "Vampire Count", dict(
        head="vampire", skin="#e4e0f0", eyes="glow", glow="#ff3b2f", hair="short", hair_color="#1e1a24",
        helm=W("hair", style="spiky", color="#1e1a24"), mouth="fangs",
        body=W("coat", color="#2a2430", trim="#c8312f", belt="#c8312f"),
        cape=dict(color="#1e1a24", lining="#c8312f", length=0.16),
        shoulder=W("collar", color="#1e1a24", clasp="#c8312f"), arm=W("sleeve", color="#2a2430", cuff="#ffffff",
                                                                        hand="#e4e0f0"),
        legs=W("pants", color="#1e1a24"), feet=W("boot", color="#1e1a24", leg="#1e1a24"),
        weapon=W("sabre", blade="#e8eef5", guard=GOLD), off=W("potion", color="#c8312f"))))
    B.append(("necromancer", "Necromancer", dict(
        skin="#b8c0a8", eyes="glow", glow="#8cff6a", beard="goatee", beard_color="#3a3a3a", hair_color="#3a3a3a",
        helm=W("hood", color="#2f3a2a", trim="#8cff6a", tip=-0.4),
        body=W("robe", color="#2f3a2a", trim="#8cff6a", emblem="skull", emblem_color="#e8e0d0"),
        shoulder=W("necklace", color=BONE), cape=dict(color="#1e2a1e", tattered=True, length=0.18),
        arm=W("sleeve", color="#2f3a2a", hand="#b8c0a8"), legs=W("pants", color="#1e2a1e"),
        feet=W("shoe", color="#1e2a1e", leg="#1e2a1e"), weapon=W("staff", top="skull", orb="#8cff6a", haft="#3a3a3a"),
        off=W("book", color="#3a4a2a", emblem="skull", emblem_color="#8cff6a"))))
    B.append(("lich", "Lich", dict(
        head="skull", skin="#d8e0e8", glow="#7cf0ff", helm=W("crown", color="#b8c2cc", gem="#7cf0ff", y=1.4),
        body=W("robe", color="#3a2a6a", trim="#7cf0ff", emblem="eye", emblem_color="#7cf0ff"),
        shoulder=W("spiked", color="#2a2a3a", trim="#7cf0ff"), cape=dict(color="#2a1a4a", tattered=True),
        arm=W("bone", hand="#d8e0e8"), legs=W("pants", color="#2a1a4a"), feet=W("bone", color="#d8e0e8"),
        weapon=W("staff", top="crystal", orb="#7cf0ff", haft="#2a2a3a"), off=W("orb", color="#7cf0ff"))))
    B.append(("demon_lord", "Demon Lord", dict(
        head="demon", skin="#a8201f", eyes="glow", glow="#ffe36b", horn_color="#1e1a24", big_horns=True, build="huge",
        wings=("bat", "#3a1a20"), tail="#a8201f", helm=W("crown", color="#2a2430", gem="#ff7a1a", y=1.42),
        body=W("plate", color="#2a2430", trim="#ff7a1a", emblem="flame", emblem_color="#ff7a1a", spikes=True),
        shoulder=W("spiked", color="#2a2430", trim="#ff7a1a", spike="#e8dcc0"),
        arm=W("bare", hand="#a8201f", thick=1.45, hand_kind="claw", band="#ff7a1a"),
        legs=W("tassets", color="#2a2430", under="#5a1a1a"), feet=W("hoof", color="#1e1a24", leg="#8a1a1a"),
        weapon=W("sword", blade="#ff7a1a", guard="#1e1a24", length=0.82, width=0.1, glow="#ffe36b"),
        off=W("flame", color="#ff3b1a"))))
    return B


def evil_bosses():
    """The seventeen bosses of the Evil army's road: the champions of the villages."""
    B = []
    B.append(("village_elder", "Village Elder", dict(
        skin=SKIN[0], beard="long", beard_color=HAIR["white"], hair_color=HAIR["white"], brows="bushy", mouth="none",
        helm=W("hood", color="#7a5a3a", tip=-0.3), body=W("robe", color="#9a7a4a", trim="#5a3a24", sash="#5a3a24"),
        arm=W("sleeve", color="#9a7a4a"), legs=W("pants", color="#6a5a3a"), feet=W("sandal", leg=SKIN[0]),
        weapon=W("staff", top="crook", haft="#8a5a34"), off=W("lantern"))))
    B.append(("reeve", "Village Reeve", dict(
        skin=SKIN[1], beard="moustache", beard_color=HAIR["brown"], hair_color=HAIR["brown"], build="broad", belly=0.08,
        helm=W("tricorn", color="#3a2a1a", trim="#c8312f"), body=W("coat", color="#3a5a2a", trim=GOLD, belt="#3a2a1a"),
        arm=W("sleeve", color="#3a5a2a", cuff=GOLD), legs=W("pants", color="#3a2a1a"),
        feet=W("boot", color="#2a1a14", leg="#3a2a1a"), weapon=W("club", size=1.1, color="#6a4a2e"),
        off=W("buckler", color=GOLD, rim="#8a5a1a", emblem="badge"))))
    B.append(("giant_farmer", "Giant Farmer", dict(
        skin=SKIN[2], beard="short", beard_color=HAIR["ginger"], hair_color=HAIR["ginger"], build="huge", belly=0.1,
        helm=W("straw", color="#e6b84a", band="#3a5a8a"), body=W("overalls", color="#3a5a8a", shirt="#e0603a"),
        arm=W("bare", hand=SKIN[2], thick=1.45), legs=W("pants", color="#3a5a8a"),
        feet=W("boot", color="#5a3a24", leg="#3a5a8a"), weapon=W("scythe", haft=WOOD))))
    B.append(("guard_captain", "Guard Captain", dict(
        skin=SKIN[0], brows="angry", beard="short", beard_color=HAIR["black"], hair_color=HAIR["black"], build="broad",
        helm=W("nasal", color=STEEL, plume="#2f6fd6", trim=GOLD),
        body=W("plate", color=STEEL, tabard="#2f6fd6", emblem="star", emblem_color=GOLD),
        shoulder=W("pauldrons", color=STEEL, trim=GOLD), cape=dict(color="#2f6fd6", lining=GOLD),
        arm=W("armour", color=STEEL, hand="#aab4c2"), legs=W("tassets", color=STEEL, under="#2f4f8a"),
        feet=W("sabaton", color="#aeb8c4", leg="#aeb8c4"), weapon=W("spear", halberd=True, tassel="#2f6fd6"))))
    B.append(("master_hunter", "Master Hunter", dict(
        skin=SKIN[1], beard="short", beard_color=HAIR["brown"], hair_color=HAIR["brown"], brows="angry", build="broad",
        helm=W("bear_hood", color="#6b4a2e"), body=W("leather", color="#5a6a3a", strap="#3a2a1a"),
        shoulder=W("fur", color="#8a6a4a"), arm=W("sleeve", color="#5a6a3a", cuff="#8a6a4a"),
        legs=W("pants", color="#4a3a2a"), feet=W("boot", color="#3a2a1a", leg="#4a3a2a"),
        weapon=W("bow", color="#5a3a24", height=0.6, fletch="#f4c13d"), off=W("quiver", fletch=["#f4c13d"] * 3))))
    B.append(("master_smith", "Master Smith", dict(
        skin=SKIN[3], beard="braided", beard_color=HAIR["black"], hair="bald", brows="bushy", build="bulky",
        body=W("apron", color="#3a2a24", shirt="#98613f"), shoulder=W("pauldrons", color="#6a6f7a"),
        arm=W("bare", hand=SKIN[3], thick=1.4, band="#6a6f7a"), legs=W("pants", color="#2a2a2a"),
        feet=W("boot", color="#1e1a1a", leg="#2a2a2a"), weapon=W("hammer", big=1.3, head="#5a5f6a"), off=W("anvil"))))
    B.append(("abbot", "Abbot", dict(
        skin=SKIN[0], eyes="closed", beard="short", beard_color=HAIR["grey"], hair_color=HAIR["grey"], belly=0.1,
        helm=W("mitre", color="#f6f2ea", trim="#c8312f"), body=W("robe", color="#c8312f", trim=GOLD, emblem="sun"),
        shoulder=W("mantle", color="#f6f2ea", trim=GOLD, emblem="cross"), arm=W("sleeve", color="#c8312f", cuff=GOLD),
        legs=W("pants", color="#8a1f1f"), feet=W("shoe", color="#5a3a24", leg="#8a1f1f"),
        weapon=W("staff", top="sun", orb=GOLD, haft=GOLD), off=W("book", color="#f6f2ea", emblem="sun"))))
    B.append(("paladin", "Paladin", dict(
        skin=SKIN[0], build="broad", helm=W("greathelm", color="#f2cf5a", plume="#ffffff", trim="#ffffff"),
        body=W("plate", color="#f2cf5a", tabard="#ffffff", emblem="sun", emblem_color=GOLD),
        shoulder=W("pauldrons", color="#f2cf5a", trim="#ffffff"), cape=dict(color="#ffffff", lining=GOLD),
        arm=W("armour", color="#f2cf5a", hand="#e6b84a"), legs=W("tassets", color="#f2cf5a", under="#d8b84a"),
        feet=W("sabaton", color="#e6b84a", leg="#e6b84a"), weapon=W("hammer", head="#f6f2ea", emblem="sun"),
        off=W("shield_kite", color="#ffffff", rim=GOLD, emblem="sun", emblem_color=GOLD))))
    B.append(("dwarf_lord", "Dwarf Lord", dict(
        skin=SKIN[1], head="dwarf", beard="braided", beard_color=HAIR["ginger"], hair_color=HAIR["ginger"], brows="bushy",
        build="bulky", helm=W("nasal", color="#b8c2cc", horns="#f3ecd9", trim=GOLD),
        body=W("plate", color="#8a6a3a", trim=GOLD, emblem="diamond", emblem_color="#3aa0ff"),
        shoulder=W("pauldrons", color="#b8c2cc", trim=GOLD), arm=W("armour", color="#8a6a3a", hand=SKIN[1]),
        legs=W("pants", color="#5a3a24"), feet=W("boot", color="#3a2a1a", leg="#5a3a24"),
        weapon=W("axe", double=True, head="#d8dde4", haft="#5a3a24"))))
    B.append(("elf_ranger", "Elf Ranger", dict(
        skin=SKIN[0], head="elf", hair="long", hair_color=HAIR["white"], eyes="big",
        helm=[W("hair", style="long", color=HAIR["white"]), W("circlet", color="#8cff6a", gem="#2fbf5a")],
        body=W("leather", color="#2f8a5a", strap="#c9a23a"), cape=dict(color="#1f6a4a", lining="#c9a23a", length=0.22),
        arm=W("sleeve", color="#2f8a5a", cuff="#c9a23a"), legs=W("pants", color="#3a4a2a"),
        feet=W("boot", color="#3a2a1a", leg="#3a4a2a"), weapon=W("bow", color="#e6e0c8", glow="#8cff6a", height=0.58),
        off=W("quiver", color="#2f8a5a", fletch=["#8cff6a"] * 3))))
    B.append(("valkyrie", "Valkyrie", dict(
        skin=SKIN[0], hair="long", hair_color=HAIR["blond"], eyes="big", brows="angry",
        helm=[W("hair", style="long", color=HAIR["blond"]), W("nasal", color="#d8dde4", wings="#ffffff", trim=GOLD)],
        body=W("plate", color="#d8dde4", trim=GOLD, emblem="sun"), wings=("feather", "#ffffff"),
        shoulder=W("pauldrons", color="#d8dde4", trim=GOLD), arm=W("armour", color="#d8dde4", hand=SKIN[0]),
        legs=W("skirt", color="#3a5bd8", trim=GOLD), feet=W("sabaton", color="#c8ced8", leg=SKIN[0]),
        weapon=W("spear", head="#f2cf5a", tassel="#3a5bd8"), off=W("shield_round", color="#3a5bd8", rim=GOLD, emblem="sun"))))
    B.append(("archmage", "Archmage", dict(
        skin=SKIN[0], beard="long", beard_color=HAIR["grey"], hair_color=HAIR["grey"], brows="bushy", mouth="none",
        helm=W("cone", color="#6a2fa8", tall=0.6, bend=0.24, brim=0.48, band=GOLD,
               stars=[("star", -0.04, 1.52, 1.1), ("star", 0.1, 1.66, 0.7), ("moon", -0.14, 1.74, 0.7)]),
        body=W("robe", color="#6a2fa8", trim=GOLD, pattern="stars", emblem="eye", emblem_color=GOLD),
        shoulder=W("mantle", color="#3a1f6a", trim=GOLD, emblem="star"), arm=W("sleeve", color="#6a2fa8", cuff=GOLD),
        legs=W("pants", color="#3a1f6a"), feet=W("slipper", color="#3a1f6a", leg="#3a1f6a"),
        weapon=W("staff", top="orb", orb="#ff5fd1", haft="#3a2a30"), off=W("orb", color="#5fd1ff"))))
    B.append(("high_priestess", "High Priestess", dict(
        skin=SKIN[2], hair="long", hair_color=HAIR["black"], eyes="big",
        helm=[W("hair", style="long", color=HAIR["black"]), W("tiara", color=GOLD, gem="#3aa0ff"), W("halo")],
        body=W("dress", color="#f6f2ea", trim=GOLD, emblem="sun"), shoulder=W("collar", color=GOLD, clasp="#3aa0ff"),
        arm=W("sleeve", color="#f6f2ea", cuff=GOLD), legs=W("skirt", color="#e8e0d0"),
        feet=W("sandal", color=GOLD, leg=SKIN[2]), weapon=W("scepter", color=GOLD, gem="#3aa0ff"),
        off=W("orb", color="#ffe680"))))
    B.append(("barbarian", "Barbarian", dict(
        skin=SKIN[1], hair="short", hair_color=HAIR["red"], beard="short", beard_color=HAIR["red"], brows="angry",
        build="bulky", helm=W("hair", style="wild", color=HAIR["red"], band="#3a2a1a"),
        body=W("fur", skin=SKIN[1], color="#6a4a2e", strap="#3a2a1a", belt=GOLD), shoulder=W("fur", color="#d8c8b0"),
        arm=W("bare", hand=SKIN[1], thick=1.4, band="#6a4a2e"), legs=W("loincloth", color="#6a4a2e", under="#4a3422"),
        feet=W("boot", color="#6a4a2e", leg=SKIN[1]), weapon=W("axe", head="#c9d3de", haft="#4a3422", double=True))))
    B.append(("angel", "Angel", dict(
        skin=SKIN[0], hair="long", hair_color=HAIR["blond"], eyes="big", wings=("feather", "#ffffff"),
        helm=[W("hair", style="long", color=HAIR["blond"]), W("halo", color="#ffe680")],
        body=W("robe", color="#f6f8ff", trim=GOLD, sash=GOLD), arm=W("sleeve", color="#f6f8ff", cuff=GOLD),
        legs=W("pants", color="#e8ecf8"), feet=W("sandal", color=GOLD, leg=SKIN[0]),
        weapon=W("sword", blade="#ffe36b", guard="#ffffff", glow="#ffffff", length=0.74),
        off=W("shield_round", color="#f6f8ff", rim=GOLD, emblem="sun"))))
    B.append(("queen", "Queen", dict(
        skin=SKIN[0], hair="long", hair_color=HAIR["brown"], eyes="big",
        helm=[W("hair", style="long", color=HAIR["brown"]), W("crown", color=GOLD, gem="#d6284f", y=1.4)],
        body=W("dress", color="#3a5bd8", trim=GOLD, emblem="heart", emblem_color=GOLD),
        shoulder=W("ruff", color="#ffffff"), cape=dict(color="#c8312f", lining="#ffffff", length=0.18),
        arm=W("sleeve", color="#3a5bd8", cuff=GOLD), legs=W("skirt", color="#2a4ab8"),
        feet=W("shoe", color=GOLD, leg=SKIN[0]), weapon=W("scepter", color=GOLD, gem="#3aa0ff"),
        off=W("orb", color=GOLD, stand=GOLD))))
    B.append(("king", "King", dict(
        skin=SKIN[0], beard="long", beard_color=HAIR["grey"], hair_color=HAIR["grey"], brows="bushy", build="broad",
        belly=0.06, helm=W("crown", color=GOLD, y=1.4), body=W("coat", color="#c8312f", trim=GOLD, belt=GOLD),
        shoulder=W("fur", color="#f6f2ea"), cape=dict(color="#8a1f3a", lining="#f6f2ea", length=0.16),
        arm=W("sleeve", color="#c8312f", cuff="#f6f2ea"), legs=W("pants", color="#3a2a4a"),
        feet=W("boot", color="#2a1a24", leg="#3a2a4a"), weapon=W("sword", blade="#f6f8ff", guard=GOLD, length=0.7,
                                                                   grip="#c8312f"),
        off=W("shield_kite", color="#c8312f", rim=GOLD, emblem="cross"))))
    return B


# ================================================================== towers, quest givers, mascots, sheep

def tower_pictures(army):
    """A tower is a rig with only a Body (the building) and a Helm (its flag) drawn."""
    body = Canvas(-0.9, 0.0, 0.9, 3.2, ppu=parts.PPU)
    if army == "good":
        stone, roof, trim, flagc = "#c8c0b0", "#3a6fd8", GOLD, "#3a6fd8"
    else:
        stone, roof, trim, flagc = "#5a5068", "#6a1f4a", "#ff5a2a", "#8a1f4a"
    body.rect(-0.6, 0.0, 0.6, 2.2, Shade(stone, split=0.55, angle="side"), INK, LW)
    for row in range(8):
        y = 0.12 + row * 0.26
        off = 0.15 if row % 2 else 0.0
        body.line([(-0.58, y), (0.58, y)], dark(stone, 0.2), 2)
        for k in range(4):
            x = -0.45 + k * 0.3 + off
            if -0.58 < x < 0.58:
                body.line([(x, y), (x, y + 0.26)], dark(stone, 0.2), 2)
    body.path("M -0.22 0.0 L -0.22 0.46 Q 0.0 0.66 0.22 0.46 L 0.22 0.0 Z", Shade("#6a4a2e"), INK, LW)
    body.circle(0.14, 0.26, 0.025, GOLD, INK, 1.4)
    for y in (1.0, 1.6):
        body.path("M -0.1 %f L -0.1 %f Q 0.0 %f 0.1 %f L 0.1 %f Z" % (y, y + 0.24, y + 0.34, y + 0.24, y),
                  "#ffd84a" if army == "good" else "#c86bff", INK, 2.6)
    # battlements and roof
    for k in range(5):
        x = -0.66 + k * 0.3
        body.rect(x, 2.2, x + 0.2, 2.36, Shade(stone), INK, 2.6)
    body.rect(-0.7, 2.12, 0.7, 2.24, Shade(dark(stone, 0.1)), INK, 2.6)
    body.poly([(-0.68, 2.36), (0.0, 3.12), (0.68, 2.36)], Shade(roof, split=0.5, angle="side"), INK, LW)
    body.line([(-0.6, 2.42), (0.6, 2.42)], trim, 4)
    if army == "evil":
        for x, y in ((-0.4, 2.6), (0.4, 2.6)):
            body.poly([(x - 0.06, y), (x + 0.06, y), (x, y + 0.3)], Shade("#2a2430"), INK, 2)
        body.circle(0.0, 1.82, 0.08, "#ff5a2a", stroke=None, opacity=0.35)
    else:
        _emblem = parts._emblem
        _emblem(body, "star", 0.0, 2.62, 1.0, GOLD)
    flag = Canvas(-0.5, 2.9, 0.7, 3.9, ppu=parts.PPU)
    flag.line([(0.0, 3.0), (0.0, 3.8)], INK, 6)
    flag.line([(0.0, 3.0), (0.0, 3.8)], "#8a5a34", 3)
    flag.path("M 0.0 3.76 Q 0.2 3.84 0.4 3.72 Q 0.5 3.66 0.62 3.7 L 0.56 3.5 Q 0.44 3.44 0.32 3.52 Q 0.16 3.62 0.0 3.54 Z",
              Shade(flagc), INK, LW)
    parts._emblem(flag, "star" if army == "good" else "skull", 0.3, 3.62, 0.7, trim if army == "good" else "#f3ecd9")
    flag.circle(0.0, 3.82, 0.04, GOLD, INK, 2)
    pose = {}
    for part in parts.PARTS:
        pose[part] = dict(cat_frames()[part])
    for part, cv in (("Body", body), ("Helm", flag)):
        pose[part] = dict(pose[part], offset=[round((cv.x0 + cv.x1) / 2, 4), round((cv.y0 + cv.y1) / 2, 4)],
                          size=[round(cv.width, 4), round(cv.height, 4)], px=list(cv.px()),
                          joint=[round((cv.x0 + cv.x1) / 2, 4), round(cv.y0, 4)],
                          pivot=[0.5, 0.0])
    return {"Body": body, "Helm": flag}, pose


_FRAMES = {}


def cat_frames():
    return _FRAMES


def build(writer, cat):
    _FRAMES.update(cat["frames"])
    groups = cat["groups"]
    enemies = {"good": [], "evil": []}
    for army, lst in (("good", good_road_enemies()), ("evil", evil_road_enemies())):
        for i, (eid, name, race, gender, role, weapon, plan) in enumerate(lst):
            look_id = "enemy_%s_%s" % (army, eid)
            meta = {"kind": "enemy", "army": army, "name": name, "race": race, "gender": gender, "role": role,
                    "weaponType": weapon, "enemyID": ("GoodBasic%d" if army == "good" else "EvilBasic%d") % (i + 1),
                    "minDistance": i * 20,
                    "note": "met by the %s army" % ("Good" if army == "good" else "Evil")}
            creature(writer, cat, look_id, plan, meta)
            enemies[army].append(look_id)
    groups["enemies"] = enemies
    bosses = {"good": [], "evil": []}
    for army, lst in (("good", good_bosses(good_road_enemies())), ("evil", evil_bosses())):
        for i, (bid, name, plan) in enumerate(lst):
            look_id = "boss_%s_%02d_%s" % (army, i + 1, bid)
            scale = round(1.3 + 0.3 * i / 16.0, 3)
            meta = {"kind": "boss", "army": army, "name": name, "boss": i + 1, "scale": scale,
                    "note": "boss %d of the %s army's road, at %d metres" % (i + 1, "Good" if army == "good" else "Evil",
                                                                            100 * (i + 1))}
            creature(writer, cat, look_id, plan, meta)
            bosses[army].append(look_id)
    groups["bosses"] = bosses

    towers = {}
    for army in ("good", "evil"):
        drawn, pose = tower_pictures(army)
        look_id = "tower_%s" % army
        add_look(writer, cat, look_id, drawn, {"kind": "tower", "army": army, "name": "Perk Tower", "pose": pose,
                                               "note": "stands still; only Body (the building) and Helm (the flag)"})
        towers[army] = look_id
    groups["towers"] = towers

    qg = {}
    givers = {
        "good": dict(skin=SKIN[0], beard="long", beard_color=HAIR["white"], hair_color=HAIR["white"], brows="bushy",
                     mouth="none",
                     helm=[W("hood", color="#3a8a8a", tip=-0.3, trim="#ffe36b")],
                     body=W("robe", color="#3a8a8a", trim="#ffe36b", sash="#8a5a34"),
                     arm=W("sleeve", color="#3a8a8a", cuff="#ffe36b"), legs=W("pants", color="#2a6a6a"),
                     feet=W("sandal", leg=SKIN[0]), weapon=W("staff", top="crook", haft="#8a5a34"), off=W("scroll")),
        "evil": dict(skin="#9aa8c8", eyes="glow", glow="#ffe36b",
                     helm=[W("hood", color="#4a2a5a", shadow_face=True, glow="#ffe36b", tip=-0.36)],
                     body=W("robe", color="#4a2a5a", trim="#ffe36b", patches="#6a4a2e"),
                     arm=W("sleeve", color="#4a2a5a", hand="#9aa8c8"), legs=W("pants", color="#2a1a30"),
                     feet=W("shoe", color="#2a1a30", leg="#2a1a30"), weapon=W("staff", top="crook", haft="#3a2a30"),
                     off=W("lantern", glow="#ffe36b")),
    }
    for army, look in givers.items():
        drawn = parts.draw_look(look)
        # a floating "!" over the hood marks the quest giver
        helm = drawn["Helm"]
        helm.circle(0.04, 1.78, 0.12, "#ffe36b", INK, LW)
        helm.rect(0.015, 1.76, 0.065, 1.86, INK, stroke=None, r=0.02)
        helm.circle(0.04, 1.71, 0.025, INK, stroke=None)
        look_id = "quest_giver_%s" % army
        add_look(writer, cat, look_id, drawn, {"kind": "questGiver", "army": army, "name": "Quest Giver",
                                               "enemyID": "QuestGiver"})
        qg[army] = look_id
    groups["questGivers"] = qg

    mascots = {}
    pup = dict(shape="quad", head="dog", color="#e8a04a", belly="#fff4e0", snout="#fff4e0", ear_color="#c8782a",
               tail="stub", tongue=True, collar="#3a6fd8", leg_w=0.1, w=0.9)
    dragon = dict(shape="quad", head="dragon", color="#8a4ad8", belly="#f3c8ff", tail="dragon", tip="#ffe36b",
                  wings="#6a2fb8", wing_kind="bat", horn="#ffe36b", foot="claw", leg_w=0.1, w=0.9)
    for army, plan, name in (("good", pup, "Puppy"), ("evil", dragon, "Little Dragon")):
        look_id = "mascot_%s" % army
        creature(writer, cat, look_id, plan, {"kind": "mascot", "army": army, "name": name, "scale": 0.55})
        mascots[army] = look_id
    groups["mascots"] = mascots

    sheep = dict(shape="quad", head="sheep", color="#f6f4ee", neck="#f6f4ee", wool=True, wool_top=True, tail="stub",
                 leg="#3a3038", foot="hoof", foot_color="#2a2430", leg_w=0.08, face="#3a3038")
    creature(writer, cat, "sheep", sheep, {"kind": "sheep", "name": "Sheep",
                                           "note": "the cursed-enemy and cheat look; copied part by part onto any rig"})
    groups["sheep"] = "sheep"
