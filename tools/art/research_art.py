"""Pictures of the castle rooms' research: the hired soldiers of the Good barracks, the
prisoners of the Evil pit, the stone blocks that pile up in the Evil temple as its curses
gain levels (one block per level), and the curse emblems that sit on top of each pile."""
from looks import SKIN, HAIR, W, humanoid
from parts import GOLD, STEEL, LEATHER
from svg import INK, LW, Canvas, Shade, dark, light


def stone(c):
    col = "#6d6478"
    c.rect(-0.48, -0.22, 0.48, 0.22, Shade(dark(col, 0.2), split=0.5), INK, LW, r=0.05)
    c.rect(-0.4, 0.02, 0.4, 0.16, light(col, 0.25), None, 0, r=0.03, opacity=0.55)
    # Carved runes glow faintly purple.
    for x in (-0.26, 0.0, 0.26):
        c.line([(x - 0.05, -0.08), (x, 0.02), (x + 0.05, -0.08)], "#c77dff", 2.2)


# The barracks' hired soldiers wear the castle's blue and gold, each with the tool of the
# shot it fires; the pit's prisoners are the villagers the Evil army took, in rags and chains,
# with the shovel they dig the gold mine with.
SOLDIERS = [
    ("soldier_archer", "GoodArmyArchers", "Archer", dict(
        skin=SKIN[1], hair="short", hair_color=HAIR["brown"], brows="normal",
        helm=W("hood", color="#2f6fd6", tip=-0.3, trim=GOLD),
        body=W("leather", color="#6b8a3a", strap="#5a3a24", belt="#5a3a24"),
        shoulder=W("collar", color="#2f6fd6"),
        arm=W("sleeve", color="#6b8a3a", cuff="#5a3a24"),
        legs=W("pants", color="#4a5a3a"), feet=W("boot", color="#5a3a24", leg="#4a5a3a"),
        weapon=W("bow", color="#9a6234", fletch="#2f6fd6"),
        off=W("quiver", fletch=["#2f6fd6", "#f3ecd9", "#2f6fd6"]))),
    ("soldier_potioneer", "GoodArmyPotioneers", "Potioneer", dict(
        skin=SKIN[0], hair="long", hair_color=HAIR["blond"], eyes="big", blush=True,
        helm=[W("hair", style="long", color=HAIR["blond"]), W("scarf", color="#2f6fd6")],
        body=W("dress", color="#8a4ad8", trim=GOLD, emblem="heart", emblem_color="#5fd85a"),
        arm=W("sleeve", color="#8a4ad8", cuff=GOLD),
        legs=W("skirt", color="#6a34b0"), feet=W("pointy", color="#5a3a24", leg="#f3ecd9"),
        weapon=W("flask", color="#5fd85a"), off=W("potion", color="#3aa0ff"))),
    ("soldier_catapulteer", "GoodArmyCatapulteers", "Catapulteer", dict(
        skin=SKIN[2], hair="short", hair_color=HAIR["black"], brows="bushy", beard="short",
        beard_color=HAIR["black"], build="broad",
        helm=W("kettle", color=STEEL),
        body=W("apron", color="#8a6a3a", shirt="#2f6fd6"),
        shoulder=W("pauldrons", color=STEEL, trim=GOLD),
        arm=W("sleeve", color="#2f6fd6", cuff=LEATHER), legs=W("pants", color="#3a3a4a"),
        feet=W("boot", color="#3a2a20", leg="#3a3a4a"),
        weapon=W("hammer", head="#8a6a3a"), off=W("rock"))),
]

PRISONER = ("prisoner", "EvilPitsMineGold", "Prisoner", dict(
    skin=SKIN[1], hair="short", hair_color=HAIR["grey"], brows="normal", mouth="frown", beard="goatee",
    beard_color=HAIR["grey"],
    body=W("tunic", color="#a89878", belt="#5a4a3a", buckle=None),
    shoulder=W("chains", color="#8a8f9a"),
    arm=W("bare", hand=SKIN[1]), legs=W("pants", color="#7a6a5a"),
    feet=W("bare", leg=SKIN[1], skin=SKIN[1]),
    weapon=W("shovel"), off=W("shackle")))


def build(writer, cat):
    c = Canvas(-0.5, -0.25, 0.5, 0.25, ppu=128)
    stone(c)
    rigs = {}
    for look_id, line, name, look in SOLDIERS:
        humanoid(writer, cat, look_id, look, {"kind": "soldier", "army": "good", "name": name})
        rigs[line] = look_id
    look_id, line, name, look = PRISONER
    humanoid(writer, cat, look_id, look, {"kind": "prisoner", "army": "evil", "name": name})
    rigs[line] = look_id
    cat["research"] = {"templeStack": writer.put("place/temple_stack", c), "rigs": rigs}
