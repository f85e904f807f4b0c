#!/usr/bin/env python3
"""Writes data/research.json: the research lines of the six castle rooms and the six
spells. Prices grow geometrically so that each room stays a sink of gold or boss points
across several campaigns; countdowns run from minutes to hours."""
import json
import os

def geo(first, ratio, n, whole=True):
    out, v = [], first
    for _ in range(n):
        out.append(float(round(v)) if whole else round(v, 4))
        v *= ratio
    return out

def dbl(first, n=10):
    """0, then `first` doubling at each level: a multiplier that keeps pace with the road."""
    return [0.0] + [float(first * 2 ** i) for i in range(n - 1)]


def up(first, n=10):
    """`first` at the unlock, doubling at each level: a bonus that is on from the unlock."""
    return [float(first * 2 ** i) for i in range(n)]


def lin(first, step, n):
    return [round(first + step * i, 4) for i in range(n)]

def line(id, name, icon, effect, cost, **kw):
    d = {"id": id, "name": name, "icon": icon, "effect": effect, "cost": cost}
    d.update(kw)
    return d

N = 10  # levels of an ordinary line
L = 50  # levels of a long line: the army's damage and gold, which must keep pace with the road
times = lambda first, ratio=1.3, n=N: [int(t) for t in geo(first, ratio, n - 1)]
# A long line's countdowns grow more slowly and stop at five minutes: the room's lines count down
# one at a time, and the damage must not wait on the clock.
long_times = lambda first: [min(300, t) for t in times(first, 1.08, L)]

rooms = {
    "homeGood": [
        line("GoodHomeGreatHall", "大殿", "ui/perk/bossgold", dbl(40), geo(8e3, 11, N),
             bonus="BonusBossGold", side="GoodArmy", unlockCost=8e3, times=times(240), unlockTime=120),
        line("GoodHomeKitchens", "厨房", "ui/perk/archer", dbl(50, L), geo(2e4, 10, L),
             bonus="BonusArmyDamage", side="GoodArmy", unlockCost=2e4, times=long_times(300), unlockTime=180),
        line("GoodHomeTreasury", "金库", "ui/perk/gold", dbl(25, L), geo(2, 1.3, L),
             bonus="BonusGold", side="GoodArmy", currency="bossPoints", unlockCost=2, times=long_times(300),
             unlockTime=150),
        line("GoodHomeThroneRoom", "王座厅", "ui/icon/hearts", lin(0, 10, N), geo(4, 1.5, N),
             bonus="BonusBossPointsForWin", side="GoodArmy", currency="bossPoints", unlockCost=3,
             times=times(450), unlockTime=300),
        line("GoodHomeCourtyard", "庭院", "ui/perk/dps", dbl(50, L), geo(4e3, 10, L),
             bonus="BonusDPS", side="BothArmies", unlockCost=4e3, times=long_times(180), unlockTime=90),
    ],
    "homeEvil": [
        line("EvilHomeDungeons", "地牢", "ui/perk/crit", lin(0, 3, N), geo(1e4, 9, N),
             bonus="BonusCriticalChance", side="EvilArmy", unlockCost=1e4, times=times(240), unlockTime=120),
        line("EvilHomeCrypts", "墓穴", "ui/perk/gold", dbl(25, L), geo(2, 1.3, L),
             bonus="BonusGold", side="EvilArmy", currency="bossPoints", unlockCost=2, times=long_times(300),
             unlockTime=150),
        line("EvilHomeAltar", "祭坛", "ui/perk/curse", lin(0, 15, N), geo(1.6e4, 9, N),
             bonus="BonusChanceOfCurses", side="EvilArmy", unlockCost=1.6e4, times=times(300), unlockTime=180),
        line("EvilHomeSecretChamber", "密室", "ui/icon/skulls", lin(0, 10, N), geo(4, 1.5, N),
             bonus="BonusBossPointsForWin", side="EvilArmy", currency="bossPoints", unlockCost=3,
             times=times(450), unlockTime=300),
        line("EvilHomeSpikeTrap", "尖刺陷阱", "ui/perk/tap", dbl(50, L), geo(4e3, 10, L),
             bonus="BonusTapDamage", side="EvilArmy", unlockCost=4e3, times=long_times(180), unlockTime=90),
        # One level: the cannon on the wall fires from its unlock (its shot is a rule of its own).
        line("EvilHomeCannon", "大炮", "projectile/cannonball", [1], [0],
             bonus="BonusCannonball", side="EvilArmy", unlockCost=3e4, times=[], unlockTime=600),
    ],
    "armyGood": [
        line("GoodArmyArchers", "弓箭手", "ui/perk/archer", [6, 5, 4.5, 4, 3.5, 3, 2.6, 2.2, 1.8, 1.5],
             geo(3e3, 8, N), alwaysUnlocked=True, times=times(60, 1.7)),
        line("GoodArmyPotioneers", "药剂师", "ui/perk/poison", [12, 10, 9, 8, 7, 6, 5.2, 4.4, 3.7, 3],
             geo(2e4, 8, N), alwaysUnlocked=True, times=times(120, 1.7)),
        line("GoodArmyCatapulteers", "投石手", "ui/icon/battle", [40, 30, 27, 24, 21, 18, 15.5, 13, 11, 9],
             geo(1.5e5, 8, N), alwaysUnlocked=True, times=times(240, 1.7)),
        # The soldiers' drills: fire arrows from the unlock, then more damage a level.
        line("GoodArmyFireArrows", "火焰箭", "projectile/fire_arrow", up(25), geo(6e4, 9, N),
             bonus="BonusFireArrows", side="GoodArmy", unlockCost=6e4, times=times(240), unlockTime=300),
        line("GoodArmyStrongPotions", "烈性药水", "projectile/potion", up(25), geo(3e5, 9, N),
             bonus="BonusPotioneerDamage", side="GoodArmy", unlockCost=3e5, times=times(300), unlockTime=300),
        line("GoodArmyHeavyRocks", "巨石", "projectile/rock", up(25), geo(1.5e6, 9, N),
             bonus="BonusCatapulteerDamage", side="GoodArmy", unlockCost=1.5e6, times=times(360), unlockTime=300),
    ],
    "cursesEvil": [
        line("EvilCursesPoison", "剧毒诅咒", "ui/perk/poison", lin(2, 1.5, N), geo(5e5, 9, N),
             unlockCost=5e5, times=times(120), unlockTime=60),
        line("EvilCursesSheep", "变羊诅咒", "ui/perk/farmer", lin(1, 1, N), geo(1e6, 9, N),
             unlockCost=1e6, times=times(180), unlockTime=90),
        line("EvilCursesFreeze", "冰冻诅咒", "ui/perk/magic", lin(2, 1.5, N), geo(2e6, 9, N),
             unlockCost=2e6, times=times(240), unlockTime=120),
        line("EvilCursesSoulSplit", "灵魂分裂", "ui/spell/soul", up(25), geo(8e5, 9, N),
             bonus="BonusSoulSplit", side="EvilArmy", unlockCost=8e5, times=times(300), unlockTime=240),
    ],
    "labGood": [
        line("GoodLabSpellCooldown", "时空法术", "ui/perk/timer", lin(0, 5, N), geo(3e4, 9, N),
             bonus="BonusSpellCooldown", side="BothArmies", unlockCost=3e4, times=times(300), unlockTime=120),
        line("GoodLabBossTime", "慢速技术", "ui/icon/boss_timer", [0, 10, 20, 30, 45, 60, 75, 90, 120, 150], geo(2, 1.5, N),
             bonus="BonusBossFightLength", side="BothArmies", currency="bossPoints", unlockCost=2,
             times=times(300), unlockTime=150),
        line("GoodLabResearch", "研究员", "ui/icon/research", [1], [0],
             bonus="BonusResearchHalve", side="BothArmies", currency="gems", unlockCost=150, times=[],
             unlockTime=1800),
        line("GoodLabFireball", "火焰学", "ui/spell/fireball", up(25), geo(6e4, 9, N),
             bonus="BonusFireball", side="GoodArmy", unlockCost=6e4, times=times(300), unlockTime=240),
        line("GoodLabThunderbolt", "雷电学", "ui/spell/thunder", up(25), geo(8e5, 9, N),
             bonus="BonusThunderbolt", side="GoodArmy", unlockCost=8e5, times=times(300), unlockTime=240),
    ],
    "pitsEvil": [
        line("EvilPitsMineGold", "囚犯", "ui/icon/prison", lin(0, 50, N), geo(2e4, 8, N),
             bonus="BonusGoldMine", side="BothArmies", alwaysUnlocked=True, times=times(120, 1.7)),
        line("EvilPitsEnemyGold", "掠夺", "ui/perk/gold", dbl(30, L), geo(4e4, 11, L),
             bonus="BonusGold", side="EvilArmy", unlockCost=4e4, times=long_times(240), unlockTime=120),
        line("EvilPitsMineSpeed", "矿井锁链", "ui/icon/mine", [1], [0],
             bonus="BonusMineLength", side="BothArmies", currency="bossPoints", unlockCost=10, times=[],
             unlockTime=1200),
    ],
}

S = 11  # spell levels: the spell achievements ask for level 10
def spell(id, name, icon, cooldown, effect, unlock, first, achievement):
    return line(id, name, icon, effect, geo(first, 4, S), coolDown=cooldown, unlockCost=unlock,
                instant=True, linked=False, achievement=achievement)

spells = {
    "good": [
        spell("GoodSpellFireBall", "火球术", "ui/spell/fireball", 60, lin(1000, 250, S), 2e4, 4e4,
              "AchievementGoodSpell1"),
        spell("GoodSpellThunder", "雷霆风暴", "ui/spell/thunder", 120, lin(5, 1, S), 4e5, 8e5,
              "AchievementGoodSpell2"),
        spell("GoodSpellFrost", "冰霜冻结", "ui/spell/frost", 180, lin(5, 1, S), 4e6, 8e6, "AchievementGoodSpell3"),
    ],
    "evil": [
        spell("EvilSpellAutoTap", "狂暴连击", "ui/spell/autotap", 90, lin(5, 1, S), 2e4, 4e4, "AchievementEvilSpell1"),
        spell("EvilSpellSoulBlast", "灵魂爆破", "ui/spell/soul", 120, lin(300, 50, S), 4e5, 8e5,
              "AchievementEvilSpell2"),
        spell("EvilSpellGiant", "巨人化", "ui/spell/giant", 150, lin(5, 1, S), 4e6, 8e6, "AchievementEvilSpell3"),
    ],
}

def missile(picture, **kw):
    d = {"picture": picture, "curved": True, "lifeTime": 1, "fadeTime": 0.5, "speed": 2, "rotateSpeed": 0,
         "attachOnCollide": False, "destroyOnCollide": True}
    d.update(kw)
    return d

doc = {
    "about": "Written by tools/research/gen_research.py. Prices are of going from level i to i + 1; "
             "effect is the value at each level; times are the countdowns of each level-up, in seconds.",
    "rooms": rooms,
    "spells": spells,
    "missiles": {
        # Arrows stick in what they hit and go with it.
        "arrows": missile("projectile/arrow", fadeTime=0.4, attachOnCollide=True, destroyOnCollide=False),
        "fireArrows": missile("projectile/fire_arrow", fadeTime=0.4, attachOnCollide=True, destroyOnCollide=False),
        "rocks": missile("projectile/rock", lifeTime=1.4, rotateSpeed=360),
        "potion": missile("projectile/potion", lifeTime=1.2, rotateSpeed=540),
        "cannonball": missile("projectile/cannonball", curved=False, speed=1.6),
        "soul": missile("projectile/soul", lifeTime=0.9),
        "thunderBolt": missile("projectile/thunderbolt", curved=False, speed=4, fadeTime=0.2),
    },
    "stormCloud": "fx/storm_cloud",
    "templeStack": "place/temple_stack",
}

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "..", "..", "data", "research.json"), "w", encoding="utf-8") as f:
    json.dump(doc, f, ensure_ascii=False, indent=1)
    f.write("\n")
