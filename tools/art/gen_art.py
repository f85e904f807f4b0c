#!/usr/bin/env python3
"""Draws every picture of the game into data/art/ and writes data/art/catalogue.json.

    python3 tools/art/gen_art.py            # (re)writes data/art/
    python3 tools/art/gen_art.py --check    # fails if data/art/ differs from what it would write

Standard library only. The output is deterministic: the same script always writes the
same bytes, so the committed pictures can be checked against the script. data/art/test/
belongs to the renderer's tests and is left alone.
"""
import argparse
import hashlib
import json
import os
import shutil
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import parts  # noqa: E402
import looks  # noqa: E402
import creatures  # noqa: E402
import pickups  # noqa: E402
import scenery  # noqa: E402
import ui  # noqa: E402
import perks  # noqa: E402
import items  # noqa: E402
import research_art  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "data", "art")
KEEP = {"test"}   # folders of data/art that this script does not own


class Writer:
    def __init__(self):
        self.files = {}        # picture name -> svg text
        self.by_hash = {}      # content hash -> picture name (identical pictures are stored once)
        self.pictures = {}     # picture name -> {"size": [w, h], "px": [w, h]}

    def put(self, name, canvas):
        """Stores a picture and returns the name to use for it (an earlier identical picture's
        name when the content is the same)."""
        if canvas is None or canvas.empty():
            return None
        text = canvas.svg()
        h = hashlib.sha1(text.encode()).hexdigest()
        if h in self.by_hash:
            return self.by_hash[h]
        if name in self.files:
            raise SystemExit("picture written twice: " + name)
        self.by_hash[h] = name
        self.files[name] = text
        self.pictures[name] = {"size": [round(canvas.width, 4), round(canvas.height, 4)], "px": list(canvas.px())}
        return name


def rig_pose():
    pose = {}
    for part in parts.PARTS:
        (x0, y0, x1, y1), joint, order, parent = parts.FRAMES[part]
        w, h = x1 - x0, y1 - y0
        pose[part] = {
            "offset": [round((x0 + x1) / 2, 4), round((y0 + y1) / 2, 4)],
            "size": [round(w, 4), round(h, 4)],
            "px": [int(round(w * parts.PPU)), int(round(h * parts.PPU))],
            "joint": [round(joint[0], 4), round(joint[1], 4)],
            "pivot": [round((joint[0] - x0) / w, 4), round((joint[1] - y0) / h, 4)],
            "order": order,
            "parent": parent,
            # the hurt face is shown only while the character is hurt
            "hidden": part == "HurtFace",
        }
    return pose


def build(writer):
    cat = {
        "about": ("Pictures are named by their path under data/art without the .svg extension. Sizes are in "
                  "world units; px is a suggested raster size. Every character faces +x; the renderer mirrors "
                  "the Evil army and the enemies that walk towards the heroes."),
        "partOrder": parts.PARTS,
        "rigUnits": ("Rig poses are in world units relative to the rig root, which stands on the ground between "
                     "the feet (y up). offset is the centre of the part's picture, joint the point the part turns "
                     "about, pivot the joint as a fraction of the picture (x from the left, y from the bottom). "
                     "Offsets and joints are relative to the root even for parts with a parent. Higher order "
                     "draws on top."),
        "frames": rig_pose(),
        "looks": {},
        "groups": {},
    }
    looks.build(writer, cat)
    creatures.build(writer, cat)
    pickups.build(writer, cat)
    scenery.build(writer, cat)
    ui.build(writer, cat)
    perks.build(writer, cat)
    with open(os.path.join(ROOT, "data", "items.json"), encoding="utf-8") as f:
        items.build(writer, cat, json.load(f)["items"])
    research_art.build(writer, cat)
    cat["groupNotes"] = {
        "heroes": "per army, the default look of each hero (entity = EntityID member), in EntityID order",
        "heroAlts": "hero look id -> its alternative looks (AltSkin entries 1, 2, ...)",
        "enemies": ("per army, the 15 looks that army meets on its road, in EnemyID order (good: GoodBasic1..15, "
                    "evil: EvilBasic1..15) with suggested creature attributes and minDistance"),
        "bosses": "per army, the 17 bosses of its road in boss order (boss n stands at 100 n metres); scale is a size cue",
        "towers": "per army, the perk tower (a rig whose only parts are Body and Helm, with its own pose)",
        "questGivers": "per army, the quest giver",
        "mascots": "per army, the pet that walks behind the heroes (scale 0.55)",
        "sheep": "the sheep rig of the sheep curse and cheat",
    }
    cat["pictures"] = dict(sorted(writer.pictures.items()))
    return cat


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true", help="compare with data/art/ instead of writing")
    args = ap.parse_args()
    w = Writer()
    cat = build(w)
    outputs = {name + ".svg": text for name, text in w.files.items()}
    outputs["catalogue.json"] = json.dumps(cat, indent=1, sort_keys=False) + "\n"
    if args.check:
        bad = []
        for rel, text in outputs.items():
            p = os.path.join(ART, rel)
            if not os.path.exists(p) or open(p, encoding="utf-8").read() != text:
                bad.append(rel)
        for dp, _, fs in os.walk(ART):
            relroot = os.path.relpath(dp, ART)
            if relroot.split(os.sep)[0] in KEEP:
                continue
            for f in fs:
                rel = os.path.normpath(os.path.join(relroot, f))
                if rel not in outputs:
                    bad.append(rel + " (not written by the script)")
        if bad:
            print("data/art is out of date:", *bad[:20], sep="\n  ")
            return 1
        print("data/art matches (%d pictures)" % len(w.files))
        return 0
    os.makedirs(ART, exist_ok=True)
    for entry in os.listdir(ART):
        if entry in KEEP:
            continue
        p = os.path.join(ART, entry)
        shutil.rmtree(p) if os.path.isdir(p) else os.remove(p)
    for rel, text in sorted(outputs.items()):
        p = os.path.join(ART, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    total = sum(len(t) for t in outputs.values())
    print("wrote %d pictures, %d looks, %.1f MB" % (len(w.files), len(cat["looks"]), total / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main())
