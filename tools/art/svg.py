"""A tiny SVG canvas in world units (y up), used by every drawing module.

Pictures are authored in world units with y pointing up, the way the game places them.
The canvas converts to SVG user units (100 per world unit, y down) and writes plain
elements only: path, circle, ellipse, rect, polygon, polyline, line, g and linear or
radial gradients. The game's loader (SDL_image) understands exactly these, so nothing
here uses text, clip paths, masks, filters or <use>.
"""
import math
import re

UNIT = 100.0                 # SVG user units per world unit
INK = "#21161f"              # outline colour of every shape
LW = 3.4                     # standard outline width in user units (0.034 world units)


def fmt(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


# ---------------------------------------------------------------- colours

def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, f):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(ra[i] + (rb[i] - ra[i]) * f for i in range(3)))


def dark(c, f=0.25):
    return mix(c, "#1a1030", f)


def light(c, f=0.25):
    return mix(c, "#ffffff", f)


class Shade:
    """A cel-shaded fill: the colour lit at the top left, a hard darker band at the
    bottom right. Used for every volume so characters read as solid at phone size."""

    def __init__(self, color, amount=0.22, split=0.6, angle="diag"):
        self.color = color
        self.amount = amount
        self.split = split
        self.angle = angle

    def key(self):
        return ("shade", self.color, self.amount, self.split, self.angle)


class Grad:
    """A smooth linear gradient between colour stops [(offset, colour[, opacity])]."""

    def __init__(self, stops, x1=0, y1=0, x2=0, y2=1):
        self.stops = stops
        self.vec = (x1, y1, x2, y2)

    def key(self):
        return ("grad", tuple(tuple(s) for s in self.stops), self.vec)


class Radial:
    def __init__(self, stops, cx=0.5, cy=0.5, r=0.5):
        self.stops = stops
        self.geo = (cx, cy, r)

    def key(self):
        return ("radial", tuple(tuple(s) for s in self.stops), self.geo)


def pct(values):
    """Gradient geometry as percentages: the game's SVG loader reads bare fractions as
    user units, so objectBoundingBox gradients must be written with %."""
    return tuple(fmt(v * 100) + "%" for v in values)


_CMD_ARGS = {"M": 2, "L": 2, "Q": 4, "C": 6, "A": 7, "Z": 0, "H": 1, "V": 1}


class Canvas:
    """World box (x0, y0)-(x1, y1), y up. `ppu` is the suggested pixels per world unit
    written as the picture's width and height."""

    def __init__(self, x0, y0, x1, y1, ppu=128):
        self.x0, self.y0, self.x1, self.y1 = float(x0), float(y0), float(x1), float(y1)
        self.ppu = ppu
        self.items = []
        self.defs = []
        self._ids = {}
        self._stack = []

    # -- geometry
    @property
    def width(self):
        return self.x1 - self.x0

    @property
    def height(self):
        return self.y1 - self.y0

    def X(self, x):
        return (x - self.x0) * UNIT

    def Y(self, y):
        return (self.y1 - y) * UNIT

    def px(self):
        return (max(1, int(round(self.width * self.ppu))), max(1, int(round(self.height * self.ppu))))

    # -- paint
    def paint(self, f):
        if f is None:
            return "none"
        if isinstance(f, str):
            return f
        k = f.key()
        if k not in self._ids:
            gid = "g%d" % len(self._ids)
            self._ids[k] = gid
            if isinstance(f, Shade):
                lit = light(f.color, 0.12)
                drk = dark(f.color, f.amount)
                vec = {"diag": (0.15, 0, 0.85, 1), "down": (0, 0, 0, 1), "side": (0, 0, 1, 0),
                       "back": (0.9, 0, 0.2, 1)}[f.angle]
                stops = [(0, lit), (fmt(f.split * 0.6), f.color), (f.split, f.color), (f.split, drk), (1, drk)]
                self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                                 % ((gid,) + pct(vec) + ("".join(self._stop(t) for t in stops),)))
            elif isinstance(f, Grad):
                stops = "".join(self._stop(s) for s in f.stops)
                self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                                 % ((gid,) + pct(f.vec) + (stops,)))
            elif isinstance(f, Radial):
                stops = "".join(self._stop(s) for s in f.stops)
                self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
                                 % ((gid,) + pct(f.geo) + (stops,)))
        return "url(#%s)" % self._ids[k]

    @staticmethod
    def _stop(s):
        op = "" if len(s) < 3 else ' stop-opacity="%s"' % s[2]
        return '<stop offset="%s" stop-color="%s"%s/>' % (s[0], s[1], op)

    def _style(self, fill, stroke, sw, opacity=None, cap=None, join="round"):
        a = ['fill="%s"' % self.paint(fill)]
        if stroke:
            a.append('stroke="%s" stroke-width="%s"' % (stroke, fmt(sw)))
            if join:
                a.append('stroke-linejoin="%s"' % join)
            if cap:
                a.append('stroke-linecap="%s"' % cap)
        if opacity is not None and opacity < 1:
            a.append('opacity="%.2f"' % opacity)
        return " ".join(a)

    def _emit(self, s):
        (self._stack[-1] if self._stack else self.items).append(s)

    # -- groups (rotations are given in degrees counter-clockwise, world convention)
    def begin(self, rotate=0, about=(0, 0), opacity=None, translate=(0, 0), scale=None):
        t = []
        if translate != (0, 0):
            t.append("translate(%s %s)" % (fmt(translate[0] * UNIT), fmt(-translate[1] * UNIT)))
        if rotate:
            t.append("rotate(%s %s %s)" % (fmt(-rotate), fmt(self.X(about[0])), fmt(self.Y(about[1]))))
        if scale is not None:
            sx, sy = scale if isinstance(scale, tuple) else (scale, scale)
            cx, cy = self.X(about[0]), self.Y(about[1])
            t.append("translate(%s %s) scale(%s %s) translate(%s %s)" % (fmt(cx), fmt(cy), sx, sy, fmt(-cx), fmt(-cy)))
        attrs = []
        if t:
            attrs.append('transform="%s"' % " ".join(t))
        if opacity is not None:
            attrs.append('opacity="%.2f"' % opacity)
        self._stack.append([])
        self._stack[-1].append("<g %s>" % " ".join(attrs) if attrs else "<g>")

    def end(self):
        g = self._stack.pop()
        g.append("</g>")
        self._emit("".join(g))

    # -- primitives
    def circle(self, cx, cy, r, fill, stroke=INK, sw=LW, opacity=None):
        self._emit('<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(self.X(cx)), fmt(self.Y(cy)), fmt(r * UNIT),
                                                          self._style(fill, stroke, sw, opacity)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=INK, sw=LW, rot=0, opacity=None):
        tr = ""
        if rot:
            tr = ' transform="rotate(%s %s %s)"' % (fmt(-rot), fmt(self.X(cx)), fmt(self.Y(cy)))
        self._emit('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s %s/>' % (
            fmt(self.X(cx)), fmt(self.Y(cy)), fmt(rx * UNIT), fmt(ry * UNIT), tr, self._style(fill, stroke, sw, opacity)))

    def rect(self, x0, y0, x1, y1, fill, stroke=INK, sw=LW, r=0, opacity=None):
        xa, xb = sorted((x0, x1))
        ya, yb = sorted((y0, y1))
        rr = ' rx="%s"' % fmt(r * UNIT) if r else ""
        self._emit('<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
            fmt(self.X(xa)), fmt(self.Y(yb)), fmt((xb - xa) * UNIT), fmt((yb - ya) * UNIT), rr,
            self._style(fill, stroke, sw, opacity)))

    def poly(self, pts, fill, stroke=INK, sw=LW, opacity=None):
        p = " ".join("%s,%s" % (fmt(self.X(x)), fmt(self.Y(y))) for x, y in pts)
        self._emit('<polygon points="%s" %s/>' % (p, self._style(fill, stroke, sw, opacity)))

    def line(self, pts, stroke=INK, sw=LW, cap="round", opacity=None):
        p = " ".join("%s,%s" % (fmt(self.X(x)), fmt(self.Y(y))) for x, y in pts)
        self._emit('<polyline points="%s" %s/>' % (p, self._style(None, stroke, sw, opacity, cap=cap)))

    def path(self, d, fill, stroke=INK, sw=LW, opacity=None, cap=None):
        """d: absolute commands in world units, e.g. "M 0 0 Q 0.2 0.5 0.4 0 Z"; A takes
        rx ry rotation large sweep x y with sweep as seen in world (y up)."""
        self._emit('<path d="%s" %s/>' % (self.convert(d), self._style(fill, stroke, sw, opacity, cap=cap)))

    def raw(self, s):
        self._emit(s)

    def convert(self, d):
        toks = re.findall(r"[MLQCAZHV]|-?\d*\.?\d+(?:e-?\d+)?", d)
        out = []
        i = 0
        cmd = None
        while i < len(toks):
            t = toks[i]
            if t in _CMD_ARGS:
                cmd = t
                i += 1
                out.append(cmd)
                if cmd == "Z":
                    continue
            n = _CMD_ARGS[cmd]
            args = [float(v) for v in toks[i:i + n]]
            i += n
            if cmd == "A":
                rx, ry, rot, large, sweep, x, y = args
                out.append("%s %s %s %d %d %s %s" % (fmt(rx * UNIT), fmt(ry * UNIT), fmt(-rot), int(large),
                                                     1 - int(sweep), fmt(self.X(x)), fmt(self.Y(y))))
            elif cmd == "H":
                out.append(fmt(self.X(args[0])))
            elif cmd == "V":
                out.append(fmt(self.Y(args[0])))
            else:
                pts = []
                for k in range(0, n, 2):
                    pts.append("%s %s" % (fmt(self.X(args[k])), fmt(self.Y(args[k + 1]))))
                out.append(" ".join(pts))
        return " ".join(out)

    # -- composite helpers
    def gloss(self, cx, cy, rx, ry, rot=0, opacity=0.35):
        self.ellipse(cx, cy, rx, ry, "#ffffff", stroke=None, rot=rot, opacity=opacity)

    def svg(self):
        w, h = self.px()
        vb = "0 0 %s %s" % (fmt(self.width * UNIT), fmt(self.height * UNIT))
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s">' % (w, h, vb)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + defs + "\n".join([""] + self.items + [""]) + "</svg>\n"

    def empty(self):
        return not self.items


# ---------------------------------------------------------------- geometry helpers

def rot_pts(pts, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


def move_pts(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def star_pts(cx, cy, r_out, r_in, n=5, start=90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def smooth_closed(pts):
    """A closed path through the midpoints of pts with each point as a quadratic control."""
    n = len(pts)
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    d = "M %f %f" % mids[-1]
    for i in range(n):
        d += " Q %f %f %f %f" % (pts[i][0], pts[i][1], mids[i][0], mids[i][1])
    return d + " Z"


def smooth_open(pts):
    d = "M %f %f" % pts[0]
    if len(pts) == 2:
        return d + " L %f %f" % pts[1]
    for i in range(1, len(pts) - 1):
        mx = (pts[i][0] + pts[i + 1][0]) / 2
        my = (pts[i][1] + pts[i + 1][1]) / 2
        if i == len(pts) - 2:
            mx, my = pts[i + 1]
        d += " Q %f %f %f %f" % (pts[i][0], pts[i][1], mx, my)
    return d


def tube(c, p0, p1, w0, w1, fill, stroke=INK, sw=LW):
    """A limb: a rounded tube from p0 (width w0) to p1 (width w1)."""
    (x0, y0), (x1, y1) = p0, p1
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy) or 1e-6
    nx, ny = -dy / L, dx / L
    a = (x0 + nx * w0 / 2, y0 + ny * w0 / 2)
    b = (x1 + nx * w1 / 2, y1 + ny * w1 / 2)
    cc = (x1 - nx * w1 / 2, y1 - ny * w1 / 2)
    d = (x0 - nx * w0 / 2, y0 - ny * w0 / 2)
    c.path("M %f %f L %f %f A %f %f 0 0 0 %f %f L %f %f A %f %f 0 0 0 %f %f Z" % (
        a + b + (w1 / 2, w1 / 2) + cc + d + (w0 / 2, w0 / 2) + a), fill, stroke, sw)
