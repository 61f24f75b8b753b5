"""The plans of Level2 to Level32, read by make_levels.py.

A plan is a theme and the stretches of the level from left to right:
  ("run", n)                    n tiles of ground
  ("step", k)                   the ground rises k rows (falls for k < 0)
  ("pit", n)                    a gap n tiles wide that kills
  ("group", [kinds], {...})     a patrol woken by a zone before it; carrier=i gives kinds[i]
                                a wish gem to drop; health=N for tougher ones; awake=True
  ("arena", [[wave], ...])      walls close, wave after wave; a gem after the last
  ("dragon",)                   a dragon asleep in its lair, carrying a gem
  ("birds", n)                  a flock that wakes and dives at the hero
  ("fire", n) ("water", n)      camp fires / water jets on the way
  ("tower", h)                  floating ledges h high with a gem on the top one
  ("plat", dx, h, w, {...})     one ledge; gem=True puts a gem on it
  ("stage", h)                  a gem in the open, h tiles over the ground
  ("climb", [k, ...], {...})    ledges of the ground rising k rows each; gem_at_top=True
  ("save",) ("seed",) ("seed", True) ("launch",)
Every level has seven gems in all: staged, carried and dropped by arenas and dragons.
"""
V, Se, Hu, Pu = "Vatlings", "Seskar", "Husk", "Pumbrak"
Mo, Sy, Go, Kr = "Morvath", "Synthra", "Gorm", "KrylGolden"
To, An, Pl, Ve = "Torvald", "Anubor", "Plexo", "Verdil"
Ke, Ka = "Kestrax", "Kairoa"

PLANS = {
    # --- grass: the hero learns to fight ---------------------------------------------
    2: {"theme": "grass", "plan": [  # Morvath arrives
        ("group", [V, Mo, V]), ("stage", 1.2), ("run", 4), ("step", 2), ("run", 6),
        ("group", [Mo, Se], {"carrier": 0}), ("pit", 4), ("run", 4), ("tower", 2),
        ("save",), ("group", [V, V, Mo, Hu], {"carrier": 2}), ("step", -2), ("stage", 2.5),
        ("fire", 1), ("group", [Mo, Mo, Pu], {"carrier": 1}), ("climb", [2, 2], {"gem_at_top": True})]},
    3: {"theme": "grass", "plan": [  # Synthra arrives; the first water
        ("group", [Sy, V]), ("water", 2), ("stage", 1.2), ("group", [Sy, Se, Sy], {"carrier": 1}),
        ("pit", 5), ("run", 3), ("step", 3), ("tower", 3), ("save",), ("step", -1),
        ("group", [Mo, Sy, Hu], {"carrier": 0}), ("seed",), ("group", [Sy, Sy, Pu, V], {"carrier": 3}),
        ("stage", 3.0), ("launch",)]},
    4: {"theme": "grass", "plan": [  # Gorm arrives; the first arena
        ("group", [Go, V, V]), ("climb", [2, 1]), ("group", [Go, Sy], {"carrier": 0}), ("pit", 4),
        ("run", 4), ("step", -3), ("save",), ("fire", 2), ("tower", 2),
        ("arena", [[V, V, Go], [Go, Mo]]), ("save",), ("group", [Hu, Go, Se], {"carrier": 1}),
        ("stage", 1.5), ("birds", 3), ("run", 14), ("stage", 4.0)]},
    5: {"theme": "temple", "plan": [  # KrylGolden arrives in the temple
        ("group", [Kr, V]), ("stage", 2.0), ("step", 2), ("group", [Kr, Se, Mo], {"carrier": 0}),
        ("pit", 5), ("run", 3), ("tower", 3), ("save",), ("water", 2), ("group", [Kr, Kr, Go], {"carrier": 2}),
        ("step", -2), ("pit", 3), ("run", 3), ("dragon",), ("save",), ("group", [Sy, Kr, Pu]),
        ("climb", [2, 2, 1], {"gem_at_top": True}), ("seed", True), ("stage", 1.2)]},
    6: {"theme": "temple", "plan": [  # Torvald, a heavy one
        ("group", [To, V, V]), ("stage", 1.2), ("fire", 2), ("group", [To, Mo], {"carrier": 1}),
        ("step", 3), ("run", 4), ("pit", 6), ("run", 4), ("step", -3), ("save",), ("tower", 4),
        ("group", [To, Kr, Sy], {"carrier": 0}), ("birds", 4), ("run", 12),
        ("arena", [[To, V], [Go, To, Se]]), ("save",), ("stage", 2.5), ("launch",)]},
    7: {"theme": "temple", "plan": [  # Anubor and its volleys
        ("group", [An, Se]), ("climb", [1, 1, 1]), ("group", [An, V, Mo], {"carrier": 0}),
        ("plat", 4, 4, 4, {"gem": True}), ("run", 8), ("step", -3), ("pit", 5), ("run", 3), ("save",),
        ("water", 3), ("group", [An, An, Hu], {"carrier": 2}), ("dragon",), ("save",),
        ("group", [To, An, Kr]), ("stage", 1.2), ("tower", 3), ("seed",)]},
    8: {"theme": "temple", "plan": [  # Plexo; the first boss arena
        ("group", [Pl, V, V]), ("stage", 1.2), ("pit", 4), ("run", 4), ("group", [Pl, Go], {"carrier": 0}),
        ("step", 2), ("tower", 3), ("save",), ("fire", 2), ("group", [Pl, Pl, Sy, Mo], {"carrier": 3}),
        ("step", -2), ("birds", 4), ("run", 12), ("stage", 3.0), ("save",),
        ("arena", [[Pl, V], [An, Pl], [To]], {"health": 3000})]},
    # --- lava: hazards everywhere --------------------------------------------------------
    9: {"theme": "lava", "plan": [  # Verdil grabs
        ("group", [Ve, V]), ("fire", 3), ("group", [Ve, Se], {"carrier": 1}), ("pit", 5), ("run", 3),
        ("step", 2), ("tower", 3), ("save",), ("group", [Ve, Ve, Mo], {"carrier": 0}), ("water", 2),
        ("step", -2), ("stage", 1.2), ("dragon",), ("save",), ("group", [Ve, Kr, Hu]),
        ("climb", [2, 2], {"gem_at_top": True}), ("launch",)]},
    10: {"theme": "lava", "plan": [  # Kestrax and its green blasts
        ("group", [Ke, V, V]), ("stage", 2.0), ("pit", 3), ("run", 3), ("pit", 3), ("run", 4),
        ("group", [Ke, Go], {"carrier": 0}), ("fire", 2), ("save",), ("tower", 4),
        ("group", [Ke, Ke, An], {"carrier": 2}), ("step", 3), ("birds", 5), ("run", 12), ("step", -3),
        ("arena", [[Ke, Sy], [Ve, Ke, V]]), ("save",), ("stage", 1.2), ("seed", True)]},
    11: {"theme": "lava", "plan": [  # Kairoa: every kind is known now
        ("group", [Ka, Se]), ("climb", [1, 2]), ("group", [Ka, Mo, Pl], {"carrier": 0}), ("pit", 6),
        ("run", 3), ("step", -3), ("save",), ("water", 3), ("group", [Ka, Ka, To], {"carrier": 2}),
        ("tower", 3), ("dragon",), ("save",), ("group", [Ka, Ke, Ve], {"carrier": 1}), ("stage", 1.5),
        ("fire", 2)]},
    12: {"theme": "lava", "plan": [
        ("group", [An, Kr, V]), ("stage", 3.0), ("pit", 4), ("run", 3), ("step", 2),
        ("group", [To, Ka], {"carrier": 1}), ("fire", 3), ("save",), ("birds", 4), ("run", 12),
        ("arena", [[Go, Go], [Ke, Pl, Se]]), ("save",), ("step", -2), ("tower", 4),
        ("group", [Ve, Hu, Sy, Mo], {"carrier": 2}), ("plat", 3, 3, 3, {"gem": True}), ("run", 8), ("launch",)]},
    # --- grass again, harder ---------------------------------------------------------------
    13: {"theme": "grass", "plan": [
        ("group", [Pl, Pl, V]), ("water", 2), ("group", [Mo, Ka, Se], {"carrier": 1}), ("climb", [2, 2, 2]),
        ("stage", 1.2), ("pit", 5), ("run", 3), ("step", -4), ("save",), ("dragon",),
        ("group", [To, Ve, Go], {"carrier": 0}), ("tower", 3), ("save",), ("group", [Ke, An, Kr, Hu]),
        ("stage", 2.5)]},
    14: {"theme": "grass", "plan": [
        ("group", [Sy, Sy, Go]), ("birds", 5), ("run", 12), ("stage", 1.2), ("pit", 3), ("run", 2),
        ("pit", 3), ("run", 3), ("group", [Kr, Pl, Ka], {"carrier": 2}), ("save",), ("fire", 3),
        ("arena", [[V, V, V, V], [Hu, Hu], [To, Ve]]), ("save",), ("tower", 4),
        ("group", [Ke, Mo, An], {"carrier": 0}), ("climb", [2, 1], {"gem_at_top": True}), ("launch",)]},
    15: {"theme": "grass", "plan": [
        ("group", [Ve, Ve, Se]), ("step", 3), ("tower", 3), ("step", -3), ("pit", 6), ("run", 3),
        ("group", [An, To, Sy], {"carrier": 1}), ("water", 3), ("save",), ("dragon",),
        ("group", [Ka, Ke, Pu, V], {"carrier": 0}), ("stage", 1.2), ("save",), ("birds", 5), ("run", 12),
        ("group", [Go, Kr, Pl, Mo], {"carrier": 3}), ("stage", 3.5), ("seed",)]},
    16: {"theme": "grass", "plan": [  # the grass boss
        ("group", [Hu, Hu, Go]), ("stage", 1.2), ("fire", 2), ("group", [Ke, Ka, To], {"carrier": 0}),
        ("pit", 5), ("run", 3), ("climb", [2, 2]), ("tower", 3), ("save",), ("step", -4),
        ("group", [Ve, An, Pl, Sy], {"carrier": 2}), ("birds", 4), ("run", 12), ("stage", 2.0), ("save",),
        ("arena", [[Mo, Sy], [Kr, An], [To]], {"health": 3000})]},
    # --- the temple deep inside ------------------------------------------------------------
    17: {"theme": "temple", "plan": [
        ("group", [Ke, Ke, V]), ("climb", [1, 1, 1, 1], {"gem_at_top": True}), ("pit", 5), ("run", 3),
        ("group", [To, To], {"carrier": 0}), ("step", -4), ("save",), ("water", 3), ("dragon",),
        ("group", [Ka, Pl, Se, Hu], {"carrier": 1}), ("save",), ("tower", 4),
        ("group", [An, Ve, Go], {"carrier": 2}), ("stage", 1.2), ("launch",)]},
    18: {"theme": "temple", "plan": [
        ("group", [Sy, Kr, Mo, V]), ("pit", 4), ("run", 3), ("pit", 4), ("run", 3), ("stage", 2.0),
        ("group", [Ve, Ve, Ka], {"carrier": 2}), ("save",), ("fire", 3), ("step", 3),
        ("arena", [[Pu, Pu, Pu], [Ke, To]]), ("save",), ("step", -3), ("birds", 6), ("run", 12),
        ("group", [An, An, Pl], {"carrier": 0}), ("tower", 4), ("stage", 1.2)]},
    19: {"theme": "temple", "plan": [
        ("group", [Go, Go, Hu]), ("water", 2), ("fire", 2), ("group", [Ka, Ka, Se], {"carrier": 0}),
        ("climb", [2, 2, 2]), ("plat", 2, 4, 3, {"gem": True}), ("run", 6), ("step", -6), ("save",),
        ("dragon",), ("group", [To, Ke, Ve, Mo], {"carrier": 3}), ("save",), ("pit", 6), ("run", 3),
        ("group", [Pl, An, Kr, Sy]), ("stage", 1.2), ("stage", 3.0), ("seed", True)]},
    20: {"theme": "temple", "plan": [  # the temple boss
        ("group", [Ke, Pl, V, V]), ("stage", 1.2), ("step", 2), ("group", [An, Ka, Go], {"carrier": 1}),
        ("pit", 6), ("run", 3), ("tower", 4), ("save",), ("birds", 5), ("run", 12), ("step", -2),
        ("group", [To, Ve, Kr, Mo], {"carrier": 0}), ("water", 2), ("dragon",), ("save",),
        ("arena", [[Ke, Ka], [Ve, Ve], [To]], {"health": 3500})]},
    # --- lava, the long climb ---------------------------------------------------------------
    21: {"theme": "lava", "plan": [
        ("group", [Ka, Sy, Se, V]), ("fire", 3), ("climb", [2, 2, 2, 2], {"gem_at_top": True}),
        ("group", [Ve, To], {"carrier": 0}), ("pit", 7), ("run", 3), ("step", -6), ("save",),
        ("group", [An, Ke, Go], {"carrier": 1}), ("tower", 4), ("save",), ("birds", 6), ("run", 12),
        ("group", [Pl, Pl, Kr, Hu], {"carrier": 3}), ("stage", 1.2), ("launch",)]},
    22: {"theme": "lava", "plan": [
        ("group", [To, Go, Pu]), ("pit", 4), ("run", 2), ("pit", 4), ("run", 2), ("pit", 4), ("run", 3),
        ("group", [Ke, Ka, Mo, Sy], {"carrier": 1}), ("save",), ("water", 3),
        ("arena", [[Ve, Ve, An], [Pl, To, Kr]]), ("save",), ("dragon",), ("stage", 2.5),
        ("group", [An, An, Ke], {"carrier": 2}), ("tower", 3)]},
    23: {"theme": "lava", "plan": [
        ("group", [Kr, Kr, Se, V]), ("stage", 3.0), ("step", 3), ("fire", 3),
        ("group", [Ka, Ve, To], {"carrier": 2}), ("step", -3), ("pit", 6), ("run", 3), ("save",),
        ("birds", 6), ("run", 12), ("group", [An, Pl, Ke, Go], {"carrier": 0}), ("tower", 4), ("save",),
        ("dragon",), ("group", [Mo, Sy, Hu, Pu]), ("climb", [1, 2], {"gem_at_top": True}), ("seed", True)]},
    24: {"theme": "lava", "plan": [  # the lava boss
        ("group", [Ve, Ka, V, V]), ("fire", 2), ("group", [To, An, Se], {"carrier": 0}), ("pit", 5),
        ("run", 3), ("tower", 4), ("save",), ("water", 3), ("group", [Ke, Pl, Kr, Go], {"carrier": 3}),
        ("birds", 5), ("run", 12), ("stage", 1.2), ("dragon",), ("save",),
        ("arena", [[Go, To], [Ke, Ve], [An, An]], {"health": 3500})]},
    # --- grass, the long road home ------------------------------------------------------------
    25: {"theme": "grass", "plan": [
        ("group", [Pl, Sy, Mo, Se]), ("birds", 6), ("run", 12), ("climb", [2, 2], {"gem_at_top": True}),
        ("group", [Ke, To, Ve], {"carrier": 1}), ("step", -4), ("pit", 7), ("run", 3), ("save",),
        ("dragon",), ("group", [Ka, Ka, An, Go], {"carrier": 2}), ("water", 3), ("save",),
        ("arena", [[V, V, V, Hu], [Kr, Pl, Ke]]), ("stage", 1.2), ("launch",)]},
    26: {"theme": "grass", "plan": [
        ("group", [An, Ve, Hu, Pu]), ("stage", 1.2), ("pit", 5), ("run", 2), ("pit", 5), ("run", 3),
        ("group", [To, To, Ke], {"carrier": 0}), ("save",), ("fire", 3), ("tower", 5),
        ("group", [Ka, Kr, Pl, Sy], {"carrier": 3}), ("save",), ("dragon",), ("birds", 6), ("run", 12),
        ("group", [Go, Ve, Mo, Se], {"carrier": 1}), ("stage", 2.5)]},
    27: {"theme": "grass", "plan": [
        ("group", [Ke, Ke, Ka]), ("climb", [2, 2, 2]), ("group", [An, Pl, To], {"carrier": 2}),
        ("plat", 3, 4, 3, {"gem": True}), ("run", 7), ("step", -6), ("save",), ("water", 4),
        ("arena", [[Ve, Ve, Ve], [Go, Go, Kr]]), ("save",), ("pit", 7), ("run", 3),
        ("group", [Sy, Mo, Se, Hu, V], {"carrier": 4}), ("dragon",), ("stage", 1.2), ("seed", True)]},
    28: {"theme": "grass", "plan": [
        ("group", [To, Ka, Ve, Se]), ("stage", 1.2), ("fire", 3), ("step", 3), ("tower", 4),
        ("group", [An, An, Kr], {"carrier": 0}), ("step", -3), ("pit", 6), ("run", 3), ("save",),
        ("birds", 7), ("run", 12), ("group", [Ke, Pl, Go, Mo], {"carrier": 1}), ("dragon",), ("save",),
        ("group", [Ka, To, Ve, Sy], {"carrier": 3}), ("launch",)]},
    # --- the last temple ------------------------------------------------------------------
    29: {"theme": "temple", "plan": [
        ("group", [Ka, Ke, An, Se]), ("climb", [2, 2, 2, 2], {"gem_at_top": True}), ("pit", 7), ("run", 3),
        ("group", [To, To, Ve], {"carrier": 2}), ("step", -8), ("save",), ("water", 4),
        ("arena", [[Pl, Pl, Kr], [Go, An, Ke]]), ("save",), ("dragon",),
        ("group", [Ka, Ve, Mo, Sy, Hu], {"carrier": 0}), ("tower", 5), ("stage", 1.2)]},
    30: {"theme": "temple", "plan": [
        ("group", [Ve, An, Kr, Pu]), ("pit", 5), ("run", 2), ("pit", 5), ("run", 2), ("pit", 5), ("run", 3),
        ("group", [Ke, Ke, Ka, To], {"carrier": 3}), ("save",), ("fire", 4), ("tower", 5),
        ("group", [Pl, Go, Se, Mo], {"carrier": 0}), ("birds", 7), ("run", 12), ("save",), ("dragon",),
        ("arena", [[An, An, Ve], [Ka, Ka, To]]), ("stage", 2.0), ("seed", True)]},
    31: {"theme": "temple", "plan": [
        ("group", [To, Ke, Ka, Ve]), ("stage", 3.5), ("water", 4), ("group", [An, An, Go, Kr], {"carrier": 1}),
        ("climb", [2, 2, 2]), ("pit", 8), ("run", 3), ("step", -6), ("save",), ("dragon",),
        ("group", [Pl, Pl, Sy, Mo, Se], {"carrier": 0}), ("save",), ("birds", 8), ("run", 12),
        ("arena", [[Ke, Ka, Ve], [To, To, An]]), ("tower", 4), ("launch",)]},
    32: {"theme": "temple", "plan": [  # the last boss: every kind, three waves
        ("group", [V, Se, Hu, Pu, Mo]), ("stage", 1.2), ("pit", 6), ("run", 3),
        ("group", [Sy, Go, Kr, To], {"carrier": 2}), ("fire", 3), ("save",), ("climb", [2, 2]),
        ("group", [An, Pl, Ve, Ke], {"carrier": 3}), ("tower", 5), ("step", -4), ("save",), ("dragon",),
        ("birds", 8), ("run", 12), ("save",),
        ("arena", [[Ka, Ke], [To, An], [Kr, Go, Mo]], {"health": 4000})]},
}
