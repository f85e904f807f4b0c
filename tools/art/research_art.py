"""Pictures of the castle rooms' research: the stone blocks that pile up in the Evil
temple as its curses gain levels (one block per level), and the curse emblems that sit on
top of each pile."""
from svg import INK, LW, Canvas, Shade, dark, light


def stone(c):
    col = "#6d6478"
    c.rect(-0.48, -0.22, 0.48, 0.22, Shade(dark(col, 0.2), split=0.5), INK, LW, r=0.05)
    c.rect(-0.4, 0.02, 0.4, 0.16, light(col, 0.25), None, 0, r=0.03, opacity=0.55)
    # Carved runes glow faintly purple.
    for x in (-0.26, 0.0, 0.26):
        c.line([(x - 0.05, -0.08), (x, 0.02), (x + 0.05, -0.08)], "#c77dff", 2.2)


def build(writer, cat):
    c = Canvas(-0.5, -0.25, 0.5, 0.25, ppu=128)
    stone(c)
    cat["research"] = {"templeStack": writer.put("place/temple_stack", c)}
