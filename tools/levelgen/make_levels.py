#!/usr/bin/env python3
"""Writes assets/levels/Level2.tmj .. Level32.tmj from the level plans below.

Each level is a plan: a theme and a list of stretches walked from left to right (a run of
ground, a step, a pit, an enemy group, an arena, a dragon's lair...). The script lays the
tiles, the walls, the markers the enemies patrol between, the zones that wake the groups and
the save points, so that a designer can rework a level by editing its plan and running

    python3 tools/levelgen/make_levels.py            # every planned level
    python3 tools/levelgen/make_levels.py 7 12       # only these

The maps stay ordinary Tiled maps: open one in Tiled to adjust it by hand (but a later run
of this script overwrites it). Level1 is drawn by hand and is not written here.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
TILE = 64
HEIGHT = 22          # rows
BASE = 18            # the row of the ground's top at the start
ZONE = 6.0           # an enemy sees this far either side; its markers must lie beyond
ARENA_MARKER = 7.35  # just inside the arena's walls (7.5 from its centre)
ARENA_SPREAD = 2 * (ARENA_MARKER - ZONE) - 0.1

# Distance from an object's origin down to the bottom of its solid collider, in tiles.
_feet_cache = {}


def feet(template):
    if template in _feet_cache:
        return _feet_cache[template]
    with open(os.path.join(ASSETS, "templates", template + ".json")) as f:
        t = json.load(f)
    best = 0.0
    for c in t.get("components", []):
        if "Collider" not in c.get("type", "") or c.get("isTrigger"):
            continue
        size = c.get("size", [1, 1])
        off = c.get("offset", [0, 0])
        best = max(best, size[1] / 2 - off[1])
    _feet_cache[template] = best
    return best


def prop(name, value):
    if isinstance(value, bool):
        kind = "bool"
    elif isinstance(value, int):
        kind = "int"
    elif isinstance(value, float):
        kind = "float"
    else:
        kind = "string"
        if not isinstance(value, str):
            value = json.dumps(value)
    return {"name": name, "type": kind, "value": value}


class Level:
    def __init__(self, number, theme):
        self.number = number
        self.theme = theme
        self.top = []          # ground's top row per column, None over a pit
        self.plats = []        # (x0, x1, row)
        self.decor = []        # (x, row, tile id)
        self.layers = []       # object layers in order
        self.fixed = {}        # name -> layer (layers that collect objects)
        self.x = 0
        self.row = BASE
        self.next_id = 1
        self.counts = {}
        self.gems = 0
        self.group_no = 0

    # --- geometry ---------------------------------------------------------------------
    def ground_y(self, row=None):
        """World y of the ground's top at `row`."""
        return HEIGHT - (self.row if row is None else row)

    def run(self, n):
        self.top.extend([self.row] * n)
        self.x += n

    def step(self, k):
        self.row = max(8, min(HEIGHT - 2, self.row - k))

    def pit(self, n):
        x0 = self.x
        self.top.extend([None] * n)
        self.x += n
        self.obj("Hazards", "Pit", "Level/CheckDead", (x0 + n / 2, 1.0), size=(n, 2),
                 props=[prop("BoxCollider2D.size", [n, 2])])

    def plat(self, dx, h, w, gem=False):
        x0 = self.x + dx
        row = self.row - h
        self.plats.append((x0, x0 + w, row))
        if gem:
            self.gem((x0 + w / 2, HEIGHT - row + 1.0))

    # --- objects ----------------------------------------------------------------------
    def layer(self, name, visible=True, props=None):
        if name not in self.fixed:
            l = {"type": "objectgroup", "name": name, "visible": visible, "objects": []}
            if props:
                l["properties"] = props
            self.layers.append(l)
            self.fixed[name] = l
        return self.fixed[name]

    def unique(self, layer, base):
        key = (layer, base)
        n = self.counts.get(key, 0)
        self.counts[key] = n + 1
        return base if n == 0 else "%s (%d)" % (base, n)

    def obj(self, layer, name, template, pos, size=(0, 0), props=None, visible=True):
        """`pos` is the object's centre in world units (y up)."""
        w, h = size
        px = pos[0] * TILE - w * TILE / 2
        py = (HEIGHT - pos[1]) * TILE - h * TILE / 2
        o = {"id": self.next_id, "name": self.unique(layer, name), "type": template,
             "x": round(px, 2), "y": round(py, 2), "width": w * TILE, "height": h * TILE,
             "rotation": 0, "visible": True}
        if props:
            o["properties"] = props
        self.next_id += 1
        self.layer(layer, visible)["objects"].append(o)
        return o

    def on_ground(self, template, x, row=None):
        return (x, self.ground_y(row) + feet(template))

    def gem(self, pos):
        self.obj("Pickups", "Wishgem", "Level/Wishgem", pos)
        self.gems += 1

    def marker(self, layer, x):
        self.obj(layer, "LRPoint", "Enemies/LRPoint", (x, self.ground_y() + 2), size=(0.3, 4))

    def zone(self, x, targets, name="Wake"):
        self.obj("Zones", name, "Level/Optimization", (x, self.ground_y() + 6), size=(1, 12),
                 props=[prop("Optimization.Objs", targets), prop("BoxCollider2D.size", [1, 12])])

    # --- stretches --------------------------------------------------------------------
    def group(self, kinds, carrier=None, health=None, awake=False, spacing=1.6):
        """A patrol of `kinds` on its own flat run, woken by a zone before it."""
        self.group_no += 1
        name = "Enemies %d" % self.group_no
        spread = spacing * (len(kinds) - 1)
        length = int(spread + 2 * ZONE + 4)
        x0 = self.x
        if not awake:
            self.zone(x0 - 2, [name])
        self.run(length)
        self.layer(name, visible=awake)
        self.marker(name, x0 + 0.5)
        self.marker(name, x0 + length - 0.5)
        start = x0 + length / 2 - spread / 2
        for i, kind in enumerate(kinds):
            props = []
            if carrier is not None and i == carrier:
                props.append(prop("ThemNgoc.enabled", True))
            if health:
                props.append(prop("EnemyHealth.TotalHealth", health))
            self.obj(name, kind, "Enemies/" + kind, self.on_ground("Enemies/" + kind, start + i * spacing),
                     props=props or None)
        if carrier is not None:
            self.gems += 1
        self.run(3)  # beyond the markers: room for a knock-back before whatever comes next

    def arena(self, waves, health=None):
        """Walls close round the hero; wave after wave; the last one leaves a gem."""
        length = 20
        x0 = self.x
        self.run(length)
        cx = x0 + length / 2
        names = []
        for w, kinds in enumerate(waves):
            self.group_no += 1
            name = "Arena %d" % self.group_no
            names.append(name)
            self.layer(name, visible=False)
            # Everyone in the arena sees the whole of it: a wave stands close together.
            gap = min(1.6, ARENA_SPREAD / max(1, len(kinds) - 1))
            spread = gap * (len(kinds) - 1)
            for i, kind in enumerate(kinds):
                props = [prop("EnemyHealth.TotalHealth", health)] if health else None
                self.obj(name, kind, "Enemies/" + kind,
                         self.on_ground("Enemies/" + kind, cx - spread / 2 + i * gap), props=props)
        self.marker("Arena Markers", cx - ARENA_MARKER)
        self.marker("Arena Markers", cx + ARENA_MARKER)
        self.obj("Hazards", "Arena", "Level/Steps", (cx, self.ground_y() + 1.5), size=(2, 3),
                 props=[prop("Steps.Objs", names), prop("BoxCollider2D.size", [2, 3])])
        self.gems += 1

    def dragon(self, carrier=True):
        length = 18
        x0 = self.x
        self.run(length)
        props = [prop("ThemNgoc.enabled", True)] if carrier else None
        self.obj("Flyers", "Dragon", "Enemies/Dragon", (x0 + length * 0.65, self.ground_y() + 2.0), props=props)
        if carrier:
            self.gems += 1

    def birds(self, n):
        self.group_no += 1
        name = "Birds %d" % self.group_no
        x0 = self.x
        self.zone(x0, [name], "Wake Birds")
        self.layer(name, visible=False)
        self.run(6 + 2 * n)  # the flock's own flat stretch, so no bird starts in a hill
        for i in range(n):
            self.obj(name, "Bird", "Enemies/Bird", (x0 + 5 + 2 * i, self.ground_y() + 3 + (i % 3)))

    def fire(self, n=1):
        for i in range(n):
            self.run(3)
            self.obj("Hazards", "CampFire", "Level/CampFire", (self.x - 1.5, self.ground_y() + 0.6))
        self.run(2)

    def water(self, n=1):
        for i in range(n):
            self.run(3)
            self.obj("Hazards", "Water", "Level/Water", (self.x - 1.5, self.ground_y()))
        self.run(2)

    def save(self):
        self.run(2)
        self.obj("Save Points", "Save", "Level/SavePoint", (self.x - 1, self.ground_y() + 1.5))

    def seed(self, red=False, h=2):
        self.run(2)
        t = "Level/VitaseedRed" if red else "Level/Vitaseed"
        self.obj("Pickups", "VitaseedRed" if red else "Vitaseed", t, (self.x - 1, self.ground_y() + h))

    def launch(self):
        self.run(4)
        self.obj("Rewards", "Launch", "Screens/Launch", self.on_ground("Screens/Launch", self.x - 2))

    def stage(self, h=1.2):
        """A wish gem waiting in the open, `h` tiles over the ground."""
        self.run(3)
        self.gem((self.x - 1.5, self.ground_y() + h))

    def climb(self, steps, gem_at_top=False):
        """Ledges to hop up (or fly); a staged gem on the last one."""
        for i, k in enumerate(steps):
            self.step(k)
            self.run(4)
        if gem_at_top:
            self.gem((self.x - 2, self.ground_y() + 1.2))

    def tower(self, h, gem=True):
        """A column of floating ledges; the gem waits on the top one. Two open columns on
        each side, so a hero coming from either way can fly up past a step next to it."""
        h = min(h, 4)
        x0 = self.x
        self.run(10)
        for i in range(1, h + 1):
            lx = x0 + 2 + (i % 2) * 3
            row = max(2, self.row - 3 * i)  # three rows apart: the hero stands under the next
            self.plats.append((lx, lx + 3, row))
            if gem and i == h:
                self.gem((lx + 1.5, HEIGHT - row + 1.0))

    # --- output -----------------------------------------------------------------------
    def decorate(self):
        ids = {"rock": 3, "bush": 4, "big": 5}
        x = 2
        while x < len(self.top) - 2:
            row = self.top[x]
            if row is not None and self.top[x - 1] == row and self.top[x + 1] == row:
                kind = ("bush", "rock", "big", "bush")[(x * 7 + self.number * 3) % 4]
                self.decor.append((x, row - 1, ids[kind]))
            x += 3 + (x * 5 + self.number) % 5

    def tmj(self):
        width = len(self.top)
        ground = [0] * (width * HEIGHT)
        for x, row in enumerate(self.top):
            if row is None:
                continue
            for r in range(row, HEIGHT):
                ground[r * width + x] = 1
        for x0, x1, row in self.plats:
            for x in range(max(0, x0), min(width, x1)):
                ground[row * width + x] = 2
        self.decorate()
        decor = [0] * (width * HEIGHT)
        for x, row, tid in self.decor:
            if 0 <= row < HEIGHT and ground[row * width + x] == 0:
                decor[row * width + x] = tid
        t = self.theme
        tileset = {"firstgid": 1, "name": "tiles", "tilewidth": TILE, "tileheight": TILE, "tilecount": 5,
                   "columns": 0, "margin": 0, "spacing": 0, "tiles": [
                       {"id": 0, "properties": [prop("autotile", t)]},
                       {"id": 1, "properties": [prop("autotile", t + "_platform")]},
                       {"id": 2, "properties": [prop("frame", t + "_rock_small/0")]},
                       {"id": 3, "properties": [prop("frame", t + "_bush/0")]},
                       {"id": 4, "properties": [prop("frame", t + "_rock_big/0")]}]}
        wall = lambda name, x, y, w, h: {
            "id": 0, "name": name, "type": "", "x": x * TILE, "y": y * TILE, "width": w * TILE,
            "height": h * TILE, "rotation": 0, "visible": True,
            "properties": [prop("BoxCollider2D.size", [w, h]), prop("layer", "Ground"), prop("tag", "Ground")]}
        limits = {"type": "objectgroup", "name": "Limit Map", "visible": True, "objects": [
            wall("Left", -1, 0, 1, HEIGHT), wall("Right", width, 0, 1, HEIGHT),
            wall("Top", 0, -1, width, 1), wall("Bottom", 0, HEIGHT, width, 1)]}
        layers = [
            {"type": "tilelayer", "name": "Decor", "width": width, "height": HEIGHT, "visible": True,
             "data": decor, "properties": [prop("sortingLayer", "Background")]},
            {"type": "tilelayer", "name": "Ground", "width": width, "height": HEIGHT, "visible": True,
             "data": ground, "properties": [prop("collide", True)]},
            limits] + self.layers
        for i, l in enumerate(layers):
            l["id"] = i + 1
            l.setdefault("opacity", 1)
            l.setdefault("x", 0)
            l.setdefault("y", 0)
        for o in limits["objects"]:
            o["id"] = self.next_id
            self.next_id += 1
        return {"type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
                "renderorder": "right-down", "infinite": False, "width": width, "height": HEIGHT,
                "tilewidth": TILE, "tileheight": TILE, "nextlayerid": len(layers) + 1,
                "nextobjectid": self.next_id, "properties": [prop("theme", self.theme)],
                "tilesets": [tileset], "layers": layers}


def opening(lv, number):
    """The first screen: each level greets the hero with its own lie of the land."""
    kind = (number + number // 12) % 6  # a theme comes back every twelve levels: shift
    if kind == 0:
        lv.run(4), lv.plat(-3, 3, 3), lv.run(4)
    elif kind == 1:
        lv.run(3), lv.step(1), lv.run(4), lv.step(-1), lv.run(3)
    elif kind == 2:
        lv.run(2), lv.plat(-1, 3, 4), lv.plat(5, 5, 3), lv.run(8)
    elif kind == 3:
        lv.run(3), lv.step(1), lv.run(2), lv.step(1), lv.run(3), lv.step(-2), lv.run(3)
    elif kind == 4:
        lv.run(3), lv.plat(0, 4, 6), lv.run(7)
    else:
        lv.run(2), lv.step(2), lv.run(5), lv.step(-2), lv.run(3)


def build(number, plan):
    lv = Level(number, plan["theme"])
    lv.run(3)
    spawn = (lv.x - 0.5, lv.ground_y() + 2.0)
    lv.obj("Spawn", "Point (0)", "", spawn)
    lv.obj("Save Points", "Save", "Level/SavePoint", (spawn[0], lv.ground_y() + 1.5))
    opening(lv, number)
    for stretch in plan["plan"]:
        what, args = stretch[0], stretch[1:]
        kwargs = args[-1] if args and isinstance(args[-1], dict) else {}
        if kwargs:
            args = args[:-1]
        getattr(lv, what)(*args, **kwargs)
    # Whatever the plan leaves short of seven waits at the end of the road, on a pedestal.
    while lv.gems < 7:
        lv.run(3)
        lv.gem((lv.x - 1.5, lv.ground_y() + 1.5))
    lv.run(12)
    if lv.gems != 7:
        raise SystemExit("Level%d has %d wish gems, not 7" % (number, lv.gems))
    return lv.tmj()


def write(number, plan):
    path = os.path.join(ASSETS, "levels", "Level%d.tmj" % number)
    with open(path, "w") as f:
        json.dump(build(number, plan), f, separators=(",", ":"))
        f.write("\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    from plans import PLANS
    wanted = [int(a) for a in sys.argv[1:]] or sorted(PLANS)
    for n in wanted:
        write(n, PLANS[n])
