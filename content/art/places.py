"""The 25 places of the journey, one drawing function per stage, for any picture size."""
import scenery as S


def village(c):  # 1: the village of first letters at dawn
    S.sky(c, [(0, "#6fa8dc"), (0.55, "#f6c9a0"), (1, "#ffe8b8")])
    S.sun(c, 0.75, 0.42, 14, "#fff8e0", "#ffcf90")
    S.clouds(c, 3, "#ffffff", (0.1, 0.3), 0.6)
    S.ridge(c, 0.6, 18, "#8aa878", top="#a0b890")
    S.ground(c, 0.72, "#7aa455", "#4c7a34")
    for fx, size in ((0.2, 30), (0.36, 24), (0.55, 28)):
        S.house(c, fx, 0.78, size)
    S.round_tree(c, 0.08, 0.82, 60, "#3f7a3a")
    S.round_tree(c, 0.72, 0.8, 48, "#4a8a40")
    S.traveller(c, 0.86, 0.9, 40)


def meadow(c):  # 2: misty meadow
    S.sky(c, [(0, "#a8c8e0"), (0.6, "#dfe8e8"), (1, "#f0f0e8")])
    S.sun(c, 0.25, 0.3, 12, "#fffbe8", "#ffffff")
    S.ridge(c, 0.55, 20, "#b8c8c0")
    S.ridge(c, 0.66, 14, "#98b098")
    S.ground(c, 0.75, "#88b070", "#5a8a48")
    for k in range(6):
        S.round_tree(c, 0.1 + k * 0.16, 0.7 + (k % 2) * 0.02, 26, "#7a9a80")
    S.clouds(c, 4, "#ffffff", (0.55, 0.72), 0.55)
    S.wisps(c, 3, "#8070a0", (0.35, 0.6), 0.35)


def forest(c):  # 3: forest of spelling
    S.sky(c, [(0, "#20402a"), (1, "#6a9a60")])
    S.glow(c, 0.5, 0.2, 120, "#e8ffc0", 0.4)
    for k in range(9):
        S.pine(c, k / 8, 0.75, 130, "#2c4a30")
    S.ground(c, 0.8, "#3a5a2a", "#1a2a14")
    S.ridge(c, 0.62, 8, "#18281a", top="#22362a")
    for k in range(7):
        S.pine(c, k / 6 + 0.05, 0.98, 170, "#142418")
    S.wisps(c, 5, "#d0f0a0", (0.3, 0.7), 0.45)


def river(c):  # 4: river crossing
    S.sky(c, [(0, "#5a90c8"), (1, "#c8e0f0")])
    S.clouds(c, 3, "#ffffff", (0.08, 0.3))
    S.ridge(c, 0.55, 24, "#5a7a68")
    S.water(c, 0.62, "#5a8ab0", "#2a4a70")
    S.ground(c, 0.85, "#6a8a4a", "#3a5a2a")
    S.bridge(c, 0.7, "#4a3020", 0.15, 0.85)
    S.traveller(c, 0.45, 0.7, 34)


def windmills(c):  # 5: windmill hill
    S.sky(c, [(0, "#3a78c0"), (1, "#b0d8f0")])
    S.clouds(c, 4, "#ffffff", (0.08, 0.4))
    S.ground(c, 0.7, "#8ab84a", "#4a7a2a", 0.06)
    S.windmill(c, 0.3, 0.72, 60, angle=15)
    S.windmill(c, 0.72, 0.74, 42, angle=40)
    S.traveller(c, 0.52, 0.92, 34)


def stone_gate(c):  # 6: the stone gate
    S.sky(c, [(0, "#3a3050"), (0.6, "#b07060"), (1, "#e0a070")])
    S.sun(c, 0.5, 0.62, 16, "#fff0c8", "#ffa060")
    S.ridge(c, 0.62, 10, "#4a3a40")
    S.ground(c, 0.75, "#5a4a40", "#2a2020")
    S.arch(c, 0.5, 0.82, 55)
    S.pillars(c, 0.12, 0.85, 3, 18, 60)
    S.pillars(c, 0.8, 0.85, 3, 18, 55)
    S.traveller(c, 0.5, 0.86, 26)


def market(c):  # 7: market town
    S.sky(c, [(0, "#f0a050"), (1, "#fde0b0")])
    S.ground(c, 0.8, "#b09070", "#806048", 0.0)
    for k in range(6):
        S.house(c, 0.08 + k * 0.17, 0.82, 34 + (k % 3) * 6,
                wall=["#d8b890", "#c89070", "#e0c8a0"][k % 3], roof=["#8a3a2a", "#5a4a7a", "#3a6a5a"][k % 3])
    S.tower(c, 0.5, 0.62, 18, 70, "#c0a080", roof="#7a3a2a")
    S.clouds(c, 2, "#fff6e0", (0.1, 0.3))
    S.traveller(c, 0.3, 0.95, 34)


def cape(c):  # 8: lighthouse cape
    S.sky(c, [(0, "#10183a"), (0.7, "#3a3a6a"), (1, "#7a6a8a")])
    S.stars(c, 40, 0.6)
    S.moon(c, 0.2, 0.2, 12, sky_colour="#141c40")
    S.water(c, 0.68, "#2a3a6a", "#0a1028", "#c8d0ff")
    S.ridge(c, 0.74, 6, "#1a1418", steps=6)
    S.lighthouse(c, 0.78, 0.76, 80)


def sea(c):  # 9: the voyage
    S.sky(c, [(0, "#2a80c8"), (1, "#b8e0f8")])
    S.clouds(c, 4, "#ffffff", (0.08, 0.4))
    S.water(c, 0.6, "#2a6aa8", "#0a2a58")
    S.ship(c, 0.5, 0.7, 42)
    S.wisps(c, 3, "#203060", (0.15, 0.45), 0.4)


def island(c):  # 10: coral island
    S.sky(c, [(0, "#40b0e0"), (1, "#e0f8ff")])
    S.sun(c, 0.8, 0.2, 13, "#ffffff", "#fff8c0")
    S.water(c, 0.6, "#30c0c8", "#1070a0")
    c.add(f'<ellipse cx="{c.px(0.45):.1f}" cy="{c.py(0.72):.1f}" rx="{c.px(0.3):.1f}" ry="{c.py(0.08):.1f}" fill="#f0e0a8"/>')
    S.palm(c, 0.35, 0.72, 80)
    S.palm(c, 0.55, 0.7, 60)
    S.traveller(c, 0.45, 0.76, 26)


def desert_library(c):  # 11: library in the desert
    S.sky(c, [(0, "#e07a30"), (0.6, "#f8c070"), (1, "#f8e0a8")])
    S.sun(c, 0.2, 0.3, 18, "#fff8e0", "#ffe0a0")
    S.ridge(c, 0.62, 16, "#d8a060", steps=10, jag=0.1)
    S.ground(c, 0.72, "#e0b070", "#b07a40")
    S.tower(c, 0.62, 0.75, 60, 80, "#c89060", windows="#3a2a20", battlements=True)
    S.arch(c, 0.62, 0.76, 20, "#b07a50")
    S.traveller(c, 0.28, 0.88, 34)


def oasis(c):  # 12: oasis under the stars
    S.sky(c, [(0, "#101438"), (1, "#40386a")])
    S.stars(c, 70, 0.7)
    S.moon(c, 0.75, 0.22, 13, sky_colour="#141a40")
    S.ridge(c, 0.66, 14, "#4a3a50", steps=10, jag=0.1)
    S.water(c, 0.72, "#2a3a6a", "#1a2048", "#e0e0ff", 8)
    S.ground(c, 0.86, "#3a3048", "#1a1424")
    S.palm(c, 0.2, 0.82, 70, "#141428", "#201a28")
    S.palm(c, 0.82, 0.84, 60, "#141428", "#201a28")


def canyon(c):  # 13: valley of sandstorms
    S.sky(c, [(0, "#c08040"), (1, "#e8b878")])
    S.ridge(c, 0.5, 40, "#a05a30", steps=8, jag=0.2)
    S.ridge(c, 0.65, 30, "#7a3a20", steps=8, jag=0.2)
    S.ground(c, 0.85, "#6a3018", "#3a1a0c")
    c.add(f'<rect width="{c.w}" height="{c.h}" fill="#e8c080" opacity="0.3"/>')
    S.wisps(c, 4, "#5a2a10", (0.3, 0.7), 0.4)
    S.traveller(c, 0.5, 0.92, 36)


def crystal_cave(c):  # 14: crystal cave
    S.sky(c, [(0, "#0a0a1a"), (1, "#1a1a3a")])
    S.crystals(c, 0.25, 0.85, 40, "#60c0ff", "#b0e8ff")
    S.crystals(c, 0.72, 0.88, 52, "#b070ff", "#e0c0ff")
    S.ground(c, 0.88, "#1a1a30", "#08080f", 0.01)
    c.add(f'<path d="M0,0 L{c.w},0 L{c.w},{c.py(0.15):.1f} Q{c.px(0.5):.1f},{c.py(0.35):.1f} 0,{c.py(0.15):.1f} Z" fill="#05050c"/>')
    S.traveller(c, 0.5, 0.93, 32, "#04040a")


def underground_lake(c):  # 15: the lake under the earth
    S.sky(c, [(0, "#04080c"), (1, "#0c2030")])
    S.glow(c, 0.5, 0.55, 110, "#40a0a0", 0.35)
    S.water(c, 0.6, "#0a3a48", "#021018", "#80ffff", 10)
    c.add(f'<path d="M0,0 L{c.w},0 L{c.w},{c.py(0.6):.1f} Q{c.px(0.8):.1f},{c.py(0.2):.1f} {c.px(0.5):.1f},{c.py(0.18):.1f} '
          f'Q{c.px(0.2):.1f},{c.py(0.2):.1f} 0,{c.py(0.6):.1f} Z" fill="#020406"/>')
    for k in range(6):
        x = c.px(0.15 + k * 0.14)
        c.add(f'<path d="M{x - 5 * c.s:.1f},{c.py(0.18):.1f} L{x:.1f},{c.py(0.3 + (k % 3) * 0.04):.1f} '
              f'L{x + 5 * c.s:.1f},{c.py(0.18):.1f} Z" fill="#020406"/>')
    S.wisps(c, 3, "#60e0e0", (0.3, 0.55), 0.35)


def snow_pass(c):  # 16: snowy pass
    S.sky(c, [(0, "#8aa8c8"), (1, "#e8f0f8")])
    S.peaks(c, 0.7, [(0.2, 120, 80), (0.55, 150, 90), (0.85, 110, 70)], "#7a8aa8", "#ffffff")
    S.ground(c, 0.78, "#f4f8ff", "#c8d4e8")
    for k in range(5):
        S.pine(c, 0.05 + k * 0.08, 0.86, 50, "#2a3a4a")
    S.traveller(c, 0.65, 0.9, 36)
    for _ in range(60):
        c.add(f'<circle cx="{c.rng.uniform(0, c.w):.1f}" cy="{c.rng.uniform(0, c.h):.1f}" r="{c.rng.choice([1, 1.5, 2]) * c.s:.1f}" fill="#ffffff" opacity="0.8"/>')


def frozen_lake(c):  # 17: frozen lake under the aurora
    S.sky(c, [(0, "#040818"), (1, "#18304a")])
    S.stars(c, 60, 0.6)
    S.aurora(c)
    S.peaks(c, 0.66, [(0.15, 70, 70), (0.45, 90, 80), (0.8, 75, 70)], "#1a2838", "#c8d8e8")
    S.water(c, 0.66, "#4a6a8a", "#a0c0d8", "#ffffff", 12)
    S.traveller(c, 0.5, 0.86, 34, "#0a0c14")


def monastery(c):  # 18: monastery of bells
    S.sky(c, [(0, "#3a2a5a"), (0.7, "#e08a6a"), (1, "#f8c890")])
    S.peaks(c, 0.75, [(0.3, 120, 110), (0.8, 90, 90)], "#4a3a58")
    S.tower(c, 0.42, 0.72, 30, 110, "#d8c8b0", roof="#5a3a3a", windows=None)
    x, top = c.px(0.42), c.py(0.72) - 110 * c.s
    c.add(f'<rect x="{x - 9 * c.s:.1f}" y="{top + 8 * c.s:.1f}" width="{18 * c.s:.1f}" height="{26 * c.s:.1f}" '
          f'rx="{9 * c.s:.1f}" fill="#3a2830"/>'
          f'<path d="M{x - 7 * c.s:.1f},{top + 28 * c.s:.1f} Q{x - 6 * c.s:.1f},{top + 14 * c.s:.1f} {x:.1f},{top + 13 * c.s:.1f} '
          f'Q{x + 6 * c.s:.1f},{top + 14 * c.s:.1f} {x + 7 * c.s:.1f},{top + 28 * c.s:.1f} Z" fill="#e0b040"/>')
    for k in range(3):
        c.add(f'<rect x="{x - 3 * c.s:.1f}" y="{top + (45 + 20 * k) * c.s:.1f}" width="{6 * c.s:.1f}" '
              f'height="{10 * c.s:.1f}" fill="#ffd890"/>')
    S.tower(c, 0.55, 0.74, 60, 45, "#c8b8a0", roof="#5a3a3a")
    S.ground(c, 0.78, "#6a5060", "#3a2838")
    S.traveller(c, 0.75, 0.9, 34)


def sky_garden(c):  # 19: gardens floating in the sky
    S.sky(c, [(0, "#60a0f0"), (1, "#f0f8ff")])
    S.clouds(c, 5, "#ffffff", (0.6, 0.95), 0.8)
    S.floating_island(c, 0.3, 0.45, 50)
    S.floating_island(c, 0.75, 0.3, 34)
    S.floating_island(c, 0.65, 0.7, 26)
    S.round_tree(c, 0.28, 0.45, 40, "#4a9a50")
    S.tower(c, 0.78, 0.31, 10, 30, "#f0e8e0", roof="#4a70b0", windows=None)
    S.traveller(c, 0.35, 0.45, 22)


def thunder_plateau(c):  # 20: plateau of thunder
    S.sky(c, [(0, "#1a1a28"), (1, "#4a4a60")])
    S.clouds(c, 6, "#2a2a38", (0.02, 0.25), 0.9)
    S.lightning(c, 0.3)
    S.lightning(c, 0.72)
    S.ground(c, 0.72, "#3a3a40", "#18181c", 0.01)
    for k in range(4):
        S.pillars(c, 0.15 + k * 0.22, 0.75, 1, 0, 30 + k * 8, "#50505a", broken=False)
    S.traveller(c, 0.55, 0.9, 36, "#08080c")


def volcano(c):  # 21: foot of the volcano
    S.sky(c, [(0, "#1a0a0a"), (0.6, "#6a2018"), (1, "#c04a20")])
    S.volcano(c, 0.55, 0.75, 130, 150)
    S.ground(c, 0.75, "#2a1410", "#100606")
    c.add(f'<path d="M0,{c.py(0.9):.1f} Q{c.px(0.3):.1f},{c.py(0.8):.1f} {c.px(0.6):.1f},{c.py(0.92):.1f} '
          f'T{c.w},{c.py(0.85):.1f}" stroke="#ff8a30" stroke-width="{3 * c.s:.1f}" fill="none" opacity="0.8"/>')
    S.traveller(c, 0.2, 0.88, 36, "#000000")


def ruined_capital(c):  # 22: the fallen capital
    S.sky(c, [(0, "#2a2a3a"), (0.7, "#8a6a6a"), (1, "#b09080")])
    S.moon(c, 0.8, 0.2, 14, crescent=False)
    S.tower(c, 0.2, 0.8, 24, 110, "#3a3438", windows="#6a4a3a", battlements=True)
    S.tower(c, 0.45, 0.8, 40, 70, "#423a3e", windows=None, battlements=True)
    S.tower(c, 0.72, 0.8, 20, 130, "#3a3438", roof="#2a2428", windows="#6a4a3a")
    S.ground(c, 0.8, "#3a302a", "#1a1410", 0.01)
    S.pillars(c, 0.05, 0.88, 5, 45, 40, "#5a504a")
    S.wisps(c, 5, "#e07070", (0.2, 0.6), 0.35)


def observatory(c):  # 23: tower of stargazers
    S.sky(c, [(0, "#05051a"), (1, "#2a2050")])
    S.stars(c, 120, 0.8)
    S.ridge(c, 0.72, 30, "#141028", steps=12)
    S.dome(c, 0.6, 0.72, 36)
    S.traveller(c, 0.3, 0.88, 34, "#000000")


def night_border(c):  # 24: the border of night
    S.sky(c, [(0, "#000000"), (0.5, "#1a0a2a"), (1, "#f09050")])
    S.stars(c, 60, 0.4)
    S.water(c, 0.7, "#3a1a3a", "#0a0010", "#f0a060", 10)
    S.bridge(c, 0.72, "#0a0008", 0.0, 1.0)
    S.wisps(c, 6, "#a060e0", (0.2, 0.6), 0.45)
    S.traveller(c, 0.35, 0.72, 30, "#000000")


def final_tower(c):  # 25: the tower of the blank page
    S.sky(c, [(0, "#000000"), (0.6, "#1a0a1a"), (1, "#4a1a2a")])
    S.stars(c, 40, 0.5)
    S.glow(c, 0.5, 0.3, 130, "#ffffff", 0.35)
    S.tower(c, 0.5, 0.85, 34, min(190, 0.62 * c.h / c.s), "#f4f0ea", roof="#f8f8f8", windows="#202020")
    for k in range(12):
        x, y = c.px(c.rng.uniform(0.15, 0.85)), c.py(c.rng.uniform(0.1, 0.7))
        c.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{10 * c.s:.1f}" height="{13 * c.s:.1f}" fill="#f8f4ec" '
              f'opacity="0.8" transform="rotate({c.rng.uniform(-40, 40):.0f} {x:.1f} {y:.1f})"/>')
    S.ground(c, 0.85, "#2a1420", "#0a0408", 0.01)
    S.wisps(c, 8, "#c04060", (0.2, 0.75), 0.5)
    S.traveller(c, 0.3, 0.95, 36, "#000000")


PLACES = [village, meadow, forest, river, windmills, stone_gate, market, cape, sea, island,
          desert_library, oasis, canyon, crystal_cave, underground_lake, snow_pass, frozen_lake,
          monastery, sky_garden, thunder_plateau, volcano, ruined_capital, observatory,
          night_border, final_tower]


def draw_place(stage, w, h, finish=True):
    """An SVG document of the place of a stage (1..25)."""
    import artlib as A
    c = S.Canvas(w, h, A.seeded(f"place{stage}-{w}x{h}"))
    PLACES[stage - 1](c)
    if finish:
        S.vignette(c, 0.35)
    return c
