"""The heroes of both armies and their alternative looks."""
import copy

import parts
from parts import GOLD, STEEL, LEATHER, BONE

SKIN = ["#f8d5b5", "#eeb98f", "#cf9064", "#98613f"]
HAIR = {"brown": "#7a4526", "black": "#2a2130", "blond": "#f1c95a", "red": "#d0542c", "white": "#eef0f4",
        "grey": "#a9adb8", "ginger": "#e07b32", "blue": "#4a6fd8", "purple": "#8a4ad8", "green": "#3f9a4a"}


def add_look(writer, cat, look_id, drawn, meta):
    """Writes the parts of one look and records it in the catalogue. drawn maps part names
    to canvases (None for a part the look leaves empty)."""
    names = {}
    for part in parts.PARTS:
        names[part] = writer.put("rig/%s/%s" % (look_id, parts.FILES[part]), drawn.get(part))
    entry = {"name": meta.get("name", look_id), "kind": meta["kind"], "army": meta.get("army")}
    for k in ("entity", "heroOf", "enemyID", "race", "gender", "role", "creatureClass", "weaponType",
              "minDistance", "boss", "note"):
        if k in meta:
            entry[k] = meta[k]
    entry["scale"] = meta.get("scale", 1.0)
    entry["parts"] = names
    entry["cheekyTop"] = meta.get("cheekyTop")
    entry["cheekyBottom"] = meta.get("cheekyBottom")
    entry["pose"] = meta.get("pose") or cat["frames"]
    cat["looks"][look_id] = entry
    return entry


def humanoid(writer, cat, look_id, look, meta):
    return add_look(writer, cat, look_id, parts.draw_look(look), meta)


def derive(base, **changes):
    """A copy of a look with some nested values replaced: derive(l, body__color="#fff")."""
    out = copy.deepcopy(base)
    for key, v in changes.items():
        path = key.split("__")
        d = out
        for p in path[:-1]:
            if isinstance(d.get(p), list):
                d = d[p][0]
            else:
                d = d.setdefault(p, {})
        d[path[-1]] = v
    return out


def W(kind, **kw):
    return dict(kind=kind, **kw)


# ------------------------------------------------------------------ the Good army
# Each entry: id, EntityID member, display name, creature class, weapon type, look.

def good_heroes():
    H = []
    main = dict(
        skin=SKIN[0], hair="short", hair_color=HAIR["brown"], eyes="normal", brows="normal",
        helm=W("hair", style="spiky", color=HAIR["brown"], band="#d8312f"),
        body=W("tunic", color="#2f6fd6", trim=GOLD, belt=LEATHER, emblem="star"),
        cape=dict(color="#d8312f", lining=GOLD),
        shoulder=W("pauldrons", color=STEEL, trim=GOLD),
        arm=W("sleeve", color="#2f6fd6", cuff=GOLD, hand=SKIN[0]),
        legs=W("pants", color="#f0e6d2"),
        feet=W("boot", color="#7a4526", leg="#f0e6d2"),
        weapon=W("sword", blade="#dfe8f2", guard=GOLD, grip="#3a5bd8"),
        off=W("buckler", color="#2f6fd6", rim=GOLD, emblem="star"))
    H.append(("good_main", "GoodMain", "Young Hero", "Melee", "Sword", main))
    H.append(("good_adventurer", "GoodAdventurer", "Adventurer", "Melee", "Sword", dict(
        skin=SKIN[1], hair="short", hair_color=HAIR["ginger"], brows="normal", scar=True,
        helm=W("feather_cap", color="#8a6a3a", feather="#f4c13d"),
        body=W("vest", color="#6b8a3a", shirt="#f3e6c4", belt=LEATHER),
        shoulder=W("scarf", color="#e0732f"),
        arm=W("sleeve", color="#f3e6c4", cuff="#8a6a3a"),
        legs=W("pants", color="#8a6a4a"), feet=W("boot", color="#5a3a24", leg="#8a6a4a"),
        weapon=W("hatchet"), off=W("lantern"))))
    H.append(("good_knight", "GoodKnight", "Knight", "Melee", "Sword", dict(
        skin=SKIN[0], helm=W("greathelm", color=STEEL, plume="#d8312f", trim=GOLD), eyes="normal",
        body=W("plate", color=STEEL, tabard="#d8312f", emblem="cross", emblem_color=GOLD),
        shoulder=W("pauldrons", color=STEEL, trim=GOLD),
        arm=W("armour", color=STEEL, hand="#aab4c2"),
        legs=W("tassets", color=STEEL, under="#6b6f7a"),
        feet=W("sabaton", color="#aeb8c4", leg="#aeb8c4"),
        weapon=W("sword", length=0.72, width=0.08),
        off=W("shield_kite", color="#d8312f", rim=GOLD, emblem="cross"))))
    H.append(("good_ranger", "GoodRanger", "Ranger", "Ranged", "Bow", dict(
        skin=SKIN[1], head="elf", hair="short", hair_color=HAIR["blond"], brows="normal",
        helm=W("hood", color="#3f8a3a", tip=-0.4, trim="#2a5a2a"),
        body=W("leather", color="#6b8a3a", strap="#5a3a24", belt="#5a3a24"),
        cape=dict(color="#2f6a2f", length=0.24),
        arm=W("sleeve", color="#6b8a3a", cuff="#5a3a24"),
        legs=W("pants", color="#5a4a3a"), feet=W("boot", color="#5a3a24", leg="#5a4a3a"),
        weapon=W("bow", color="#9a6234", fletch="#3f8a3a"), off=W("quiver", fletch=["#3f8a3a", "#f3ecd9", "#3f8a3a"]))))
    H.append(("good_witch", "GoodWitch", "Good Witch", "Magic", "Staff", dict(
        skin=SKIN[0], hair="long", hair_color=HAIR["red"], eyes="big", blush=True,
        helm=[W("hair", style="long", color=HAIR["red"]),
              W("cone", color="#2fa89a", band="#f4c13d", tall=0.46, bend=0.22, brim=0.42, buckle=GOLD)],
        body=W("dress", color="#2fa89a", trim="#f4c13d", emblem="moon"),
        arm=W("sleeve", color="#2fa89a", cuff="#f4c13d"),
        legs=W("skirt", color="#23877c"), feet=W("pointy", color="#5a2a6a", leg="#f3ecd9"),
        weapon=W("wand", tip="#ffe36b"), off=W("potion", color="#ff5fa8"))))
    H.append(("good_crossbow", "GoodCrossbow", "Crossbowman", "Ranged", "Bow", dict(
        skin=SKIN[2], hair="short", hair_color=HAIR["black"], brows="bushy", beard="moustache",
        helm=W("kettle", color="#b8c2cc"),
        body=W("chain", color="#a8b0b8", tabard="#f0e6d2", emblem="diamond", emblem_color="#2f6fd6"),
        shoulder=W("collar", color="#2f6fd6"),
        arm=W("sleeve", color="#2f6fd6", cuff=LEATHER), legs=W("pants", color="#2f4f8a"),
        feet=W("boot", color="#5a3a24", leg="#2f4f8a"),
        weapon=W("crossbow"), off=W("quiver", color="#6b4a2e", fletch=["#2f6fd6", "#2f6fd6", "#2f6fd6"]))))
    H.append(("good_amazon", "GoodAmazon", "Amazon", "Melee", "Sword", dict(
        skin=SKIN[2], hair="short", hair_color=HAIR["black"], eyes="big", brows="normal",
        helm=[W("hair", style="ponytail", color=HAIR["black"], tie=GOLD), W("tiara", color=GOLD, gem="#2fbf5a")],
        body=W("plate", color="#d9a441", belt="#8a3a2a", emblem="sun", emblem_color="#fff2b0"),
        shoulder=W("pauldrons", color="#d9a441", trim="#8a3a2a"),
        arm=W("bare", hand=SKIN[2], band=GOLD),
        legs=W("skirt", color="#8a3a2a", trim=GOLD), feet=W("sandal", color="#8a5330", leg=SKIN[2]),
        weapon=W("spear", head="#e6b84a", tassel="#d8312f"),
        off=W("shield_round", color="#d9a441", rim="#8a3a2a", emblem="sun", emblem_color="#fff2b0"))))
    H.append(("good_cleric", "GoodCleric", "Cleric", "Magic", "Staff", dict(
        skin=SKIN[0], hair="short", hair_color=HAIR["blond"], eyes="closed", mouth="smile",
        helm=W("mitre", color="#ffffff", trim=GOLD),
        body=W("robe", color="#f6f2ea", trim=GOLD, emblem="sun", sash="#e6b84a"),
        shoulder=W("mantle", color="#e6b84a", trim="#ffffff", emblem="cross"),
        arm=W("sleeve", color="#f6f2ea", cuff=GOLD), legs=W("pants", color="#e8e0d0"),
        feet=W("shoe", color="#b38a4a", leg="#e8e0d0"),
        weapon=W("mace", head=GOLD, spiked=False), off=W("book", color="#f6f2ea", emblem="sun", emblem_color=GOLD))))
    H.append(("good_assassin", "GoodAssassin", "Assassin", "Melee", "Sword", dict(
        skin=SKIN[1], eyes="narrow", brows="angry",
        helm=W("hood", color="#3a3346", mask="#8a1f2a", tip=-0.42),
        body=W("leather", color="#3a3346", strap="#8a1f2a", belt="#2a2430", buckle=STEEL),
        shoulder=W("scarf", color="#8a1f2a"),
        arm=W("sleeve", color="#3a3346", cuff="#8a1f2a", hand="#2a2430"),
        legs=W("pants", color="#2a2430"), feet=W("boot", color="#2a2430", leg="#2a2430"),
        weapon=W("dagger", blade="#dfe8f2", guard="#8a1f2a", grip="#2a2430"),
        off=W("dagger", blade="#dfe8f2", guard="#8a1f2a", grip="#2a2430", lean=-40))))
    H.append(("good_wizard", "GoodWizard", "Wizard", "Magic", "Staff", dict(
        skin=SKIN[0], beard="long", beard_color=HAIR["white"], hair_color=HAIR["white"], brows="bushy", mouth="none",
        helm=W("cone", color="#3a5bd8", tall=0.56, bend=0.2, brim=0.46,
               stars=[("star", -0.02, 1.5, 1.0), ("moon", 0.14, 1.62, 0.8), ("star", -0.12, 1.72, 0.6)]),
        body=W("robe", color="#3a5bd8", trim=GOLD, pattern="stars"),
        arm=W("sleeve", color="#3a5bd8", cuff=GOLD), legs=W("pants", color="#2a3f9a"),
        feet=W("slipper", color="#6a3a9a", leg="#2a3f9a"),
        weapon=W("staff", top="orb", orb="#5fd1ff"), off=W("book", color="#8a2f3a", emblem="star"))))
    H.append(("good_summoner", "GoodSummoner", "Summoner", "Magic", "Staff", dict(
        skin=SKIN[3], hair="short", hair_color=HAIR["black"], eyes="glow", glow="#7cf0ff",
        helm=W("hood", color="#e0732f", trim="#ffd27a", ears=None),
        body=W("robe", color="#e0732f", trim="#2fa8c8", emblem="eye", emblem_color="#7cf0ff"),
        shoulder=W("mantle", color="#2fa8c8", trim="#ffd27a"),
        arm=W("sleeve", color="#e0732f", cuff="#2fa8c8"), legs=W("pants", color="#a84a1f"),
        feet=W("shoe", color="#5a3a24", leg="#a84a1f"),
        weapon=W("staff", top="crystal", orb="#7cf0ff", haft="#5a3a6a"), off=W("orb", color="#7cf0ff"))))
    H.append(("good_ninja", "GoodNinja", "Ninja", "Melee", "Sword", dict(
        skin=SKIN[1], eyes="narrow", brows="angry",
        helm=W("ninja", color="#23202e", band="#d8312f", plate=True),
        body=W("gi", color="#272333", sash="#d8312f"),
        arm=W("sleeve", color="#272333", cuff="#d8312f", hand="#23202e"),
        legs=W("pants", color="#23202e"), feet=W("wrap", color="#3a3346", leg="#23202e"),
        weapon=W("katana"), off=W("shuriken"))))
    H.append(("good_merchant", "GoodMerchant", "Merchant", "Melee", "None", dict(
        skin=SKIN[2], beard="short", beard_color=HAIR["black"], hair_color=HAIR["black"], brows="bushy",
        build="broad", belly=0.08,
        helm=W("turban", color="#8a2fa8", gem="#2fbf5a", feather="#f4c13d"),
        body=W("coat", color="#8a2fa8", trim=GOLD, belt="#f4c13d"),
        shoulder=W("necklace", color=GOLD),
        arm=W("puff", color="#8a2fa8", cuff=GOLD, puff="#f4c13d"), legs=W("pants", color="#5a1f6a"),
        feet=W("pointy", color="#c8312f", leg="#5a1f6a"),
        weapon=W("scepter", color=GOLD, gem="#2fbf5a"), off=W("coin_bag"))))
    H.append(("good_druid", "GoodDruid", "Druid", "Magic", "Staff", dict(
        skin=SKIN[1], beard="braided", beard_color="#b89a6a", hair_color="#b89a6a", brows="bushy", mouth="none",
        helm=W("leaves", color="#59b04a", antlers="#c9a26a", flower="#ff6fa8"),
        body=W("robe", color="#7a5a34", trim="#59b04a", emblem="leaf", emblem_color="#59b04a"),
        shoulder=W("fur", color="#a8844a"),
        arm=W("sleeve", color="#7a5a34", cuff="#59b04a"), legs=W("pants", color="#5a4026"),
        feet=W("sandal", color="#6b4a2e", leg=SKIN[1]),
        weapon=W("staff", top="leaves", haft="#7a5030"), off=W("flower", color="#ff6fa8"))))
    H.append(("good_jester", "GoodJester", "Jester", "Melee", "None", dict(
        skin=SKIN[0], eyes="big", mouth="grin",
        helm=W("jester", color="#d8312f", color2="#f4c13d"),
        body=W("harlequin", color="#d8312f", color2="#f4c13d"),
        shoulder=W("ruff", color="#ffffff"),
        arm=W("sleeve", color="#f4c13d", cuff="#d8312f"), legs=W("pants", color="#d8312f"),
        feet=W("pointy", color="#f4c13d", leg="#d8312f"),
        weapon=W("marotte"), off=W("balls"))))
    H.append(("good_sorceress", "GoodSorceress", "Sorceress", "Magic", "Staff", dict(
        skin=SKIN[0], hair="long", hair_color=HAIR["blond"], eyes="big",
        helm=[W("hair", style="long", color=HAIR["blond"]), W("tiara", color=GOLD, gem="#ff4fa0")],
        body=W("dress", color="#c8358a", trim="#ffd27a", emblem="heart", emblem_color="#ffd27a"),
        shoulder=W("collar", color="#7a1f5a", clasp=GOLD),
        arm=W("sleeve", color="#c8358a", cuff="#ffd27a"), legs=W("skirt", color="#9a2a6a"),
        feet=W("shoe", color="#7a1f5a", leg=SKIN[0]),
        weapon=W("staff", top="flame", orb="#ff5a2a", haft="#6a2a4a"), off=W("flame", color="#ff5a2a"))))
    H.append(("good_bard", "GoodBard", "Bard", "Magic", "Staff", dict(
        skin=SKIN[1], hair="short", hair_color=HAIR["brown"], beard="goatee", beard_color=HAIR["brown"], mouth="smile",
        helm=W("beret", color="#2f8f5a", feather="#e8402f"),
        body=W("tunic", color="#2f8f5a", trim="#e8402f", belt=LEATHER, emblem="heart", emblem_color="#e8402f"),
        shoulder=W("ruff", color="#f3e6c4"),
        arm=W("puff", color="#2f8f5a", puff="#e8402f", cuff="#f3e6c4"), legs=W("pants", color="#e8402f"),
        feet=W("boot", color="#5a3a24", leg="#e8402f"),
        weapon=W("lute"), off=W("horn"))))
    return H


def good_alts(base):
    """Alternative looks: (id, hero id, name, look)."""
    b = {h[0]: h[5] for h in base}
    out = []
    gold = derive(b["good_main"], body__color="#e6b84a", body__trim="#ffffff", arm__color="#e6b84a",
                  shoulder__color=GOLD, cape__color="#ffffff", cape__lining=GOLD, legs__color="#fff4d8",
                  off__color="#e6b84a", off__rim="#ffffff", weapon__blade="#fff6c0", weapon__glow="#ffe36b")
    out.append(("good_main_gold", "good_main", "Golden Hero", gold))
    kg = derive(b["good_knight"], helm__color="#f2cf5a", helm__plume="#ffffff", body__color="#f2cf5a",
                body__tabard="#ffffff", shoulder__color="#f2cf5a", arm__color="#f2cf5a", arm__hand="#e6b84a",
                legs__color="#f2cf5a", feet__color="#e6b84a", feet__leg="#e6b84a", off__color="#ffffff",
                off__emblem_color="#e6b84a", off__rim="#e6b84a")
    out.append(("good_knight_gold", "good_knight", "Golden Knight", kg))
    rs = derive(b["good_ranger"], helm__color="#eef4fa", helm__trim="#8fb8d8", body__color="#b8cde0",
                cape__color="#eef4fa", arm__color="#b8cde0", legs__color="#6a7f9a", hair_color=HAIR["white"])
    out.append(("good_ranger_snow", "good_ranger", "Snow Ranger", rs))
    wf = derive(b["good_wizard"], helm__color="#c8312f", body__color="#c8312f", arm__color="#c8312f",
                legs__color="#8a1f1f", weapon__top="flame", weapon__orb="#ff7a1a", off__color="#3a2a30")
    out.append(("good_wizard_fire", "good_wizard", "Fire Wizard", wf))
    nw = derive(b["good_ninja"], helm__color="#eef0f4", helm__band="#3a5bd8", body__color="#eef0f4",
                body__sash="#3a5bd8", arm__color="#eef0f4", arm__hand="#d8dce4", arm__cuff="#3a5bd8",
                legs__color="#d8dce4", feet__leg="#d8dce4", weapon__grip="#3a5bd8")
    out.append(("good_ninja_white", "good_ninja", "White Ninja", nw))
    # The seasonal chest's counter reward: the sorceress in white and gold, a halo of light
    # for a tiara and a staff of light.
    angel = derive(b["good_sorceress"], hair_color=HAIR["white"],
                   helm=[W("hair", style="long", color="#fff4d0"), W("tiara", color="#fff2a0", gem="#7ad8ff")],
                   body__color="#fbf8f0", body__trim=GOLD, body__emblem="sun", body__emblem_color=GOLD,
                   shoulder__color="#ffffff", shoulder__clasp=GOLD, arm__color="#fbf8f0", arm__cuff=GOLD,
                   legs__color="#eef0fa", feet__color=GOLD, feet__leg=SKIN[0],
                   weapon__top="orb", weapon__orb="#fff6c0", weapon__haft="#e6b84a", off=W("orb", color="#fff6c0"))
    out.append(("good_sorceress_angel", "good_sorceress", "Angel Amy", angel))
    return out


# ------------------------------------------------------------------ the Evil army

def evil_heroes():
    H = []
    H.append(("evil_main", "EvilMain", "Dark Lord", "Melee", "Sword", dict(
        skin="#9fa3c8", eyes="glow", glow="#ff3b2f",
        helm=W("nasal", color="#2f2a3a", horns="#e8dcc0", trim="#8a1f2a"),
        body=W("plate", color="#3a3346", trim="#8a1f2a", emblem="skull", emblem_color="#d8d0c0", spikes=True,
               spike_color="#6a6f7a"),
        cape=dict(color="#8a1f2a", lining="#2a2430", length=0.18, tattered=True),
        shoulder=W("spiked", color="#3a3346", trim="#8a1f2a", spike="#8a8f9a"),
        arm=W("armour", color="#3a3346", hand="#2a2430"), legs=W("tassets", color="#3a3346", under="#2a2430"),
        feet=W("sabaton", color="#3a3346", leg="#3a3346"),
        weapon=W("sword", blade="#6a5a8a", guard="#8a1f2a", grip="#2a2430", length=0.74, width=0.085, glow="#ff4a3a"),
        off=W("orb", color="#ff3b2f"))))
    H.append(("evil_cyclops", "EvilCyclops", "Cyclops", "Melee", "None", dict(
        head="cyclops", skin="#8fb0c8", build="bulky", belly=0.06,
        helm=W("hair", style="mohawk", color="#3a2a30"),
        body=W("fur", skin="#8fb0c8", color="#8a6a4a", strap=LEATHER),
        arm=W("bare", hand="#8fb0c8", thick=1.25, band="#8a6a4a"), legs=W("loincloth", color="#8a6a4a", under="#6b4a2e"),
        feet=W("bare", leg="#8fb0c8", skin="#8fb0c8"), weapon=W("club", size=1.1, spikes=True))))
    H.append(("evil_skeleton_archer", "EvilSkeletonArcher", "Skeleton Archer", "Ranged", "Bow", dict(
        head="skull", skin=BONE, glow="#7cf0ff",
        helm=W("hood", color="#4a3f5a", tip=-0.36),
        body=W("ribs", color=BONE, rags="#4a3f5a", belt="#5a3a24"),
        arm=W("bone", hand=BONE), legs=W("bones", color=BONE), feet=W("bone", color=BONE),
        weapon=W("bow", color="#4a3a3a", string="#c8c0b0", fletch="#7cf0ff", glow="#7cf0ff"),
        off=W("quiver", color="#4a3f5a", fletch=["#7cf0ff", "#7cf0ff", "#7cf0ff"]))))
    H.append(("evil_zombie", "EvilZombie", "Zombie", "Melee", "None", dict(
        head="zombie", skin="#93b572", eyes="normal", eye_pts=[(0.11, 1.15), (0.24, 1.12)], mouth="open",
        hair="short", hair_color="#3a3a2a",
        body=W("tunic", color="#5a7aa8", belt="#4a3a2a", buckle=None),
        arm=W("sleeve", color="#5a7aa8", hand="#93b572", hand_kind="claw"), legs=W("pants", color="#6a5a4a"),
        feet=W("shoe", color="#4a3a2a", leg="#6a5a4a"), weapon=None, off=None)))
    H.append(("evil_goblin_mage", "EvilGoblinMage", "Goblin Mage", "Magic", "Staff", dict(
        head="goblin", skin="#8cc84a", eyes="big", eye_color="#c8312f",
        helm=W("cone", color="#6a3a8a", tall=0.42, bend=0.3, brim=0.36, band="#3a2a4a",
               stars=[("moon", 0.02, 1.52, 0.8)], star_color="#8cff6a"),
        body=W("robe", color="#6a3a8a", trim="#8cff6a", patches="#a86a3a"),
        arm=W("sleeve", color="#6a3a8a", hand="#8cc84a"), legs=W("pants", color="#4a2a5a"),
        feet=W("bare", leg="#8cc84a", skin="#8cc84a"),
        weapon=W("staff", top="skull", orb="#8cff6a", haft="#5a3a24"), off=W("potion", color="#8cff6a"))))
    H.append(("evil_headless_horseman", "EvilHeadlessHorseman", "Headless Horseman", "Melee", "Sword", dict(
        head="none", helm=W("flame", color="#ff7a1a"), neck=None,
        body=W("coat", color="#2a2430", trim="#f08a24", belt="#5a3a24"),
        cape=dict(color="#2a2430", lining="#f08a24", length=0.16, tattered=True),
        shoulder=W("collar", color="#3a2a40", clasp="#f08a24"),
        arm=W("sleeve", color="#2a2430", hand="#3a3346", cuff="#f08a24"), legs=W("pants", color="#3a2a40"),
        feet=W("boot", color="#1e1a24", leg="#3a2a40"),
        weapon=W("sabre", blade="#b9c1cb", guard="#f08a24"), off=W("pumpkin"))))
    H.append(("evil_goblin_assassin", "EvilGoblinAssassin", "Goblin Assassin", "Melee", "Sword", dict(
        head="goblin", skin="#6aa83a", eyes="narrow", brows="angry", eye_color="#ffe36b",
        helm=W("hood", color="#4a2a5a", mask="#2a1a30", tip=-0.44),
        body=W("leather", color="#4a2a5a", strap="#2a1a30"), shoulder=W("scarf", color="#2a1a30"),
        arm=W("sleeve", color="#4a2a5a", hand="#6aa83a"), legs=W("pants", color="#2a1a30"),
        feet=W("wrap", color="#2a1a30", leg="#2a1a30"),
        weapon=W("dagger", blade="#9fe06a", guard="#2a1a30", grip="#4a2a5a"),
        off=W("dagger", blade="#9fe06a", guard="#2a1a30", grip="#4a2a5a", lean=-40))))
    H.append(("evil_cave_troll", "EvilCaveTroll", "Cave Troll", "Melee", "None", dict(
        head="troll", skin="#7f9aa8", build="huge", belly=0.1, eyes="narrow",
        helm=W("hair", style="wild", color="#4a5a3a"),
        body=W("fur", skin="#7f9aa8", color="#5a6a3a", strap="#4a3a2a"),
        arm=W("bare", hand="#7f9aa8", thick=1.4), legs=W("loincloth", color="#5a6a3a", under="#4a3a2a"),
        feet=W("bare", leg="#7f9aa8", skin="#7f9aa8"), weapon=W("club", size=1.25, color="#6a5a4a"))))
    H.append(("evil_mummy", "EvilMummy", "Mummy", "Magic", "Staff", dict(
        head="mummy", skin="#e9dcc0", glow="#8cff6a",
        body=W("bandage", color="#e9dcc0"), shoulder=W("egypt", color=GOLD, c2="#2a6fd8"),
        arm=W("bandage", color="#e9dcc0", hand="#e9dcc0"), legs=W("skirt", color="#f3ead2", trim=GOLD),
        feet=W("wrap", color="#e9dcc0", leg="#e9dcc0"),
        weapon=W("staff", top="ankh", orb=GOLD, haft="#2a6fd8"), off=W("scroll"))))
    H.append(("evil_orc_wizard", "EvilOrcWizard", "Orc Wizard", "Magic", "Staff", dict(
        head="orc", skin="#6aa84a", eyes="glow", glow="#ffe36b", warpaint="#c8312f",
        helm=W("skull_helm", color=BONE, feathers=["#c8312f", "#f4c13d"]),
        body=W("robe", color="#6a4a2e", trim="#c8312f", emblem="eye", emblem_color="#ffe36b"),
        shoulder=W("necklace", color="#f3ecd9", teeth=True),
        arm=W("sleeve", color="#6a4a2e", hand="#6aa84a", thick=1.1), legs=W("pants", color="#4a3422"),
        feet=W("bare", leg="#6aa84a", skin="#6aa84a"),
        weapon=W("staff", top="skull", orb="#ff5a2a", haft="#4a3a2a"), off=W("totem"))))
    H.append(("evil_dark_knight", "EvilDarkKnight", "Dark Knight", "Melee", "Sword", dict(
        helm=W("spiked", color="#2f2a3a", glow="#ff3b2f"), skin="#9fa3c8", build="broad",
        body=W("plate", color="#2f2a3a", trim="#c8312f", emblem="skull", emblem_color="#c8312f"),
        cape=dict(color="#c8312f", lining="#2a2430"),
        shoulder=W("spiked", color="#2f2a3a", trim="#c8312f"),
        arm=W("armour", color="#2f2a3a", hand="#23202e"), legs=W("tassets", color="#2f2a3a", under="#1e1a24"),
        feet=W("sabaton", color="#2f2a3a", leg="#2f2a3a"),
        weapon=W("sword", blade="#4a4f5a", guard="#c8312f", length=0.8, width=0.1, glow="#ff3b2f"),
        off=W("shield_kite", color="#2f2a3a", rim="#c8312f", emblem="skull", emblem_color="#c8312f", spikes=True))))
    H.append(("evil_minotaur", "EvilMinotaur", "Minotaur", "Melee", "None", dict(
        head="minotaur", skin="#8a5a3a", snout="#c88a6a", build="bulky", eyes="glow", glow="#ff3b2f",
        body=W("fur", skin="#8a5a3a", color="#3a2a30", strap="#2a2430", belt=GOLD), neck="#8a5a3a",
        shoulder=W("pauldrons", color="#6a6f7a", trim=GOLD),
        arm=W("bare", hand="#8a5a3a", thick=1.3, band=GOLD), legs=W("loincloth", color="#8a1f2a", under="#3a2a30"),
        feet=W("hoof", color="#2a2430", leg="#7a4a2e"),
        weapon=W("axe", double=True, head="#b9c1cb", haft="#3a2a30", spike=True))))
    H.append(("evil_banshee", "EvilBanshee", "Banshee", "Magic", "Staff", dict(
        head="ghost", skin="#cfe8ff", glow="#7cf0ff",
        helm=W("hair", style="ghost", color="#eef4ff"),
        body=W("ghost", color="#b8dcff"), arm=W("ghost", color="#b8dcff"),
        legs=None, feet=None, weapon=None, off=W("lantern", glow="#7cf0ff", ghost=True, frame="#2a3a4a"))))
    H.append(("evil_ogre", "EvilOgre", "Ogre", "Melee", "None", dict(
        head="ogre", skin="#c8a86a", build="huge", belly=0.14, eyes="narrow", hair="bald",
        helm=W("hair", style="mohawk", color="#6a4a2e"),
        body=W("vest", color="#6a4a2e", shirt="#c8a86a", belt="#3a2a20"),
        arm=W("bare", hand="#c8a86a", thick=1.45), legs=W("pants", color="#6a5a3a"),
        feet=W("bare", leg="#c8a86a", skin="#c8a86a"), weapon=W("cleaver", size=1.3, blood=True))))
    H.append(("evil_reaper", "EvilReaper", "Reaper", "Magic", "Staff", dict(
        head="skull", skin="#d8d0c0", glow="#ff3b2f",
        helm=W("hood", color="#1e1a24", shadow_face=True, glow="#ff3b2f", tip=-0.36),
        body=W("robe", color="#1e1a24", trim="#3a3346"),
        cape=dict(color="#1e1a24", tattered=True, length=0.14),
        arm=W("bone", hand="#d8d0c0"), legs=W("pants", color="#1e1a24"), feet=None,
        weapon=W("scythe"), off=None)))
    H.append(("evil_imp", "EvilImp", "Imp", "Magic", "Staff", dict(
        head="imp", skin="#d8483a", eyes="big", eye_color="#ffe36b", build="slim",
        wings=("bat", "#8a2a3a"), tail="#d8483a",
        body=W("tunic", color="#3a2a40", belt="#8a2a3a", buckle=GOLD),
        arm=W("bare", hand="#d8483a", hand_kind="claw"), legs=W("pants", color="#3a2a40"),
        feet=W("hoof", color="#2a1a20", leg="#d8483a"), weapon=W("trident", head="#c9a23a"))))
    H.append(("evil_demon", "EvilDemon", "Demon", "Magic", "Staff", dict(
        head="demon", skin="#c8312f", eyes="glow", glow="#ffe36b", horn_color="#2a2430", big_horns=True,
        build="bulky", wings=("bat", "#5a1f2a"), tail="#c8312f",
        body=W("fur", skin="#c8312f", color="#2a2430", strap="#2a2430", belt=GOLD),
        shoulder=W("spiked", color="#2a2430", trim="#ff7a1a", spike="#e8dcc0"),
        arm=W("bare", hand="#c8312f", thick=1.3, hand_kind="claw"), legs=W("loincloth", color="#2a2430", under="#8a1f1f"),
        feet=W("hoof", color="#2a1a20", leg="#a8281f"),
        weapon=W("sword", blade="#ff7a1a", guard="#2a2430", grip="#2a2430", glow="#ffe36b", length=0.7),
        off=W("flame", color="#ff5a1a"))))
    return H


def evil_alts(base):
    b = {h[0]: h[5] for h in base}
    out = []
    out.append(("evil_main_crimson", "evil_main", "Crimson Lord", derive(
        b["evil_main"], helm__color="#8a1f2a", body__color="#8a1f2a", body__trim="#f4c13d", shoulder__color="#8a1f2a",
        arm__color="#8a1f2a", legs__color="#8a1f2a", feet__color="#5a1a22", cape__color="#2a2430",
        weapon__blade="#ff7a5a")))
    out.append(("evil_skeleton_archer_gold", "evil_skeleton_archer", "Golden Bones", derive(
        b["evil_skeleton_archer"], skin="#f2cf5a", glow="#ff3b2f", body__color="#f2cf5a", arm__hand="#f2cf5a",
        legs__color="#f2cf5a", feet__color="#f2cf5a", helm__color="#8a1f2a", body__rags="#8a1f2a")))
    out.append(("evil_dark_knight_frost", "evil_dark_knight", "Frost Knight", derive(
        b["evil_dark_knight"], helm__color="#5a7aa8", helm__glow="#7cf0ff", body__color="#5a7aa8", body__trim="#bfefff",
        body__emblem_color="#bfefff", shoulder__color="#5a7aa8", arm__color="#5a7aa8", legs__color="#5a7aa8",
        feet__color="#4a6a98", cape__color="#bfefff", weapon__glow="#7cf0ff", weapon__blade="#8fb8d8",
        off__color="#5a7aa8", off__rim="#bfefff")))
    out.append(("evil_demon_ice", "evil_demon", "Ice Demon", derive(
        b["evil_demon"], skin="#4a8ad8", body__skin="#4a8ad8", arm__hand="#4a8ad8", feet__leg="#3a6ab8",
        weapon__blade="#7cf0ff", weapon__glow="#ffffff", off__color="#7cf0ff", wings=("bat", "#2a3a6a"), tail="#4a8ad8")))
    out.append(("evil_minotaur_black", "evil_minotaur", "Black Bull", derive(
        b["evil_minotaur"], skin="#3a3038", body__skin="#3a3038", arm__hand="#3a3038", neck="#3a3038",
        feet__leg="#2a2430", snout="#6a5a60", legs__color="#f4c13d")))
    return out


def hero_meta(army, hid, entity, name, cls, weapon, cheeky):
    return {"kind": "hero", "army": army, "entity": entity, "name": name, "creatureClass": cls, "weaponType": weapon,
            "cheekyTop": cheeky[0], "cheekyBottom": cheeky[1]}


def build(writer, cat):
    import cheats
    cheeky = cheats.build_cheeky(writer)
    heroes = {"good": [], "evil": []}
    alts = {}
    for army, base, alt in (("good", good_heroes(), good_alts), ("evil", evil_heroes(), evil_alts)):
        ck = (cheeky[army]["top"], cheeky[army]["bottom"])
        for hid, entity, name, cls, weapon, look in base:
            humanoid(writer, cat, hid, look, hero_meta(army, hid, entity, name, cls, weapon, ck))
            heroes[army].append(hid)
        for aid, of, name, look in alt(base):
            base_entry = cat["looks"][of]
            meta = hero_meta(army, aid, base_entry["entity"], name, base_entry["creatureClass"],
                             base_entry["weaponType"], ck)
            meta["kind"] = "heroAlt"
            meta["heroOf"] = of
            humanoid(writer, cat, aid, look, meta)
            alts.setdefault(of, []).append(aid)
    cat["groups"]["heroes"] = heroes
    cat["groups"]["heroAlts"] = alts
    cheats.build(writer, cat, cheeky)
