"""Story pictures that are not places: the great dictionary, the book spirit, the sealing,
the Nameless King, the abyss of the index and the dawn after the journey."""
import math

import artlib as A
import scenery as S


def great_book(c):
    """The great dictionary lying open, its pages torn loose and words flying out."""
    S.sky(c, [(0, "#0a0818"), (1, "#2a1a3a")])
    S.stars(c, 60, 0.7)
    S.glow(c, 0.5, 0.62, 170, "#ffe8b0", 0.55)
    x, y, s = c.px(0.5), c.py(0.72), c.s
    c.add(f'<path d="M{x - 150 * s:.1f},{y:.1f} Q{x - 75 * s:.1f},{y - 30 * s:.1f} {x:.1f},{y - 8 * s:.1f} '
          f'Q{x + 75 * s:.1f},{y - 30 * s:.1f} {x + 150 * s:.1f},{y:.1f} L{x + 150 * s:.1f},{y + 18 * s:.1f} '
          f'L{x - 150 * s:.1f},{y + 18 * s:.1f} Z" fill="#5a2a1a"/>'
          f'<path d="M{x - 140 * s:.1f},{y:.1f} Q{x - 70 * s:.1f},{y - 34 * s:.1f} {x:.1f},{y - 10 * s:.1f} L{x:.1f},{y + 10 * s:.1f} '
          f'Q{x - 70 * s:.1f},{y - 14 * s:.1f} {x - 140 * s:.1f},{y + 12 * s:.1f} Z" fill="#f6ecd4"/>'
          f'<path d="M{x + 140 * s:.1f},{y:.1f} Q{x + 70 * s:.1f},{y - 34 * s:.1f} {x:.1f},{y - 10 * s:.1f} L{x:.1f},{y + 10 * s:.1f} '
          f'Q{x + 70 * s:.1f},{y - 14 * s:.1f} {x + 140 * s:.1f},{y + 12 * s:.1f} Z" fill="#ece0c4"/>')
    for k in range(7):
        yy = y - 14 * s + k * 3.2 * s
        c.add(f'<line x1="{x - 120 * s:.1f}" y1="{yy:.1f}" x2="{x - 20 * s:.1f}" y2="{yy - 3 * s:.1f}" stroke="#a09070" stroke-width="0.8"/>'
              f'<line x1="{x + 20 * s:.1f}" y1="{yy - 3 * s:.1f}" x2="{x + 120 * s:.1f}" y2="{yy:.1f}" stroke="#a09070" stroke-width="0.8"/>')
    words = ["apple", "river", "brave", "light", "dream", "?", "wind", "stone", "hope", "??"]
    for k, word in enumerate(words):
        t = k / len(words)
        wx = x + math.cos(t * 6.28 + 0.5) * (80 + k * 22) * s
        wy = y - (40 + k * 14) * s
        c.add(f'<text x="{wx:.0f}" y="{wy:.0f}" font-family="DejaVu Serif" font-size="{(14 + k) * s:.0f}" '
              f'fill="#f0e0ff" opacity="{0.9 - k * 0.06:.2f}" text-anchor="middle">{word}</text>')
    S.vignette(c, 0.5)


def book_spirit(c):
    """Lexia, the spirit of the dictionary: a small winged book with a kind face."""
    S.sky(c, [(0, "#1a2a4a"), (1, "#5a4a7a")])
    S.stars(c, 50, 0.9, "#fff8e0")
    S.glow(c, 0.5, 0.48, 120, "#fff0c0", 0.6)
    x, y, s = c.px(0.5), c.py(0.5), c.s
    for side in (-1, 1):
        c.add(f'<path d="M{x + side * 30 * s:.1f},{y - 10 * s:.1f} Q{x + side * 95 * s:.1f},{y - 70 * s:.1f} '
              f'{x + side * 110 * s:.1f},{y - 20 * s:.1f} Q{x + side * 80 * s:.1f},{y - 15 * s:.1f} '
              f'{x + side * 90 * s:.1f},{y + 10 * s:.1f} Q{x + side * 60 * s:.1f},{y:.1f} {x + side * 30 * s:.1f},{y + 10 * s:.1f} Z" '
              f'fill="#fffaf0" opacity="0.75"/>')
    c.add(f'<rect x="{x - 40 * s:.1f}" y="{y - 32 * s:.1f}" width="{80 * s:.1f}" height="{64 * s:.1f}" rx="{6 * s:.1f}" fill="#3a5a9a"/>'
          f'<rect x="{x - 34 * s:.1f}" y="{y - 27 * s:.1f}" width="{68 * s:.1f}" height="{54 * s:.1f}" rx="{3 * s:.1f}" fill="#f8f0dc"/>'
          f'<line x1="{x:.1f}" y1="{y - 27 * s:.1f}" x2="{x:.1f}" y2="{y + 27 * s:.1f}" stroke="#c0b090" stroke-width="{1.5 * s:.1f}"/>'
          f'<circle cx="{x - 15 * s:.1f}" cy="{y - 4 * s:.1f}" r="{4 * s:.1f}" fill="#2a2a40"/>'
          f'<circle cx="{x + 15 * s:.1f}" cy="{y - 4 * s:.1f}" r="{4 * s:.1f}" fill="#2a2a40"/>'
          f'<circle cx="{x - 14 * s:.1f}" cy="{y - 5.5 * s:.1f}" r="{1.3 * s:.1f}" fill="#ffffff"/>'
          f'<circle cx="{x + 16 * s:.1f}" cy="{y - 5.5 * s:.1f}" r="{1.3 * s:.1f}" fill="#ffffff"/>'
          f'<path d="M{x - 7 * s:.1f},{y + 8 * s:.1f} Q{x:.1f},{y + 14 * s:.1f} {x + 7 * s:.1f},{y + 8 * s:.1f}" '
          f'stroke="#2a2a40" stroke-width="{1.8 * s:.1f}" fill="none" stroke-linecap="round"/>'
          f'<ellipse cx="{x - 24 * s:.1f}" cy="{y + 5 * s:.1f}" rx="{5 * s:.1f}" ry="{3 * s:.1f}" fill="#f0a0a0" opacity="0.6"/>'
          f'<ellipse cx="{x + 24 * s:.1f}" cy="{y + 5 * s:.1f}" rx="{5 * s:.1f}" ry="{3 * s:.1f}" fill="#f0a0a0" opacity="0.6"/>')
    for k in range(14):
        a = k / 14 * 6.28
        r = (70 + (k % 3) * 18) * s
        c.add(f'<circle cx="{x + math.cos(a) * r * 1.6:.1f}" cy="{y + math.sin(a) * r * 0.8:.1f}" '
              f'r="{(1.5 + k % 2) * s:.1f}" fill="#fff8d0" opacity="0.85"/>')


def sealing(c):
    """A word caught in a circle of runes and sealed back into light."""
    S.sky(c, [(0, "#060414"), (1, "#1a1030")])
    x, y, s = c.px(0.5), c.py(0.55), c.s
    S.glow(c, 0.5, 0.55, 150, "#ffd870", 0.5)
    for r, width, op in ((110, 2.5, 0.9), (92, 1.5, 0.7), (130, 1, 0.5)):
        c.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r * s:.1f}" fill="none" stroke="#ffe090" '
              f'stroke-width="{width * s:.1f}" opacity="{op}"/>')
    for k in range(16):
        a = k / 16 * 6.28
        gx, gy = x + math.cos(a) * 101 * s, y + math.sin(a) * 101 * s
        c.add(f'<text x="{gx:.1f}" y="{gy + 4 * s:.1f}" font-family="DejaVu Sans" font-size="{11 * s:.0f}" '
              f'fill="#fff0b0" text-anchor="middle">{"ᚠᚢᚦᚨᚱᚲᚷᚹ"[k % 8] if False else "ABCDEFGHIJKLMNOP"[k]}</text>')
    c.add(f'<text x="{x:.1f}" y="{y + 12 * s:.1f}" font-family="DejaVu Serif" font-weight="bold" '
          f'font-size="{34 * s:.0f}" fill="#ffffff" text-anchor="middle">courage</text>')
    for k in range(30):
        a = c.rng.uniform(0, 6.28)
        r = c.rng.uniform(20, 150) * s
        c.add(f'<circle cx="{x + math.cos(a) * r:.1f}" cy="{y + math.sin(a) * r * 0.8:.1f}" r="{c.rng.uniform(0.8, 2) * s:.1f}" '
              f'fill="#fff6c8" opacity="0.8"/>')


def nameless_king(c):
    """The Nameless King: a towering shape woven from forgotten letters."""
    S.sky(c, [(0, "#000000"), (0.7, "#1a0614"), (1, "#3a0a1a")])
    S.glow(c, 0.5, 0.45, 160, "#8a1030", 0.55)
    x, s = c.px(0.5), c.s
    c.add(f'<path d="M{x - 130 * s:.1f},{c.h} Q{x - 90 * s:.1f},{c.py(0.3):.1f} {x:.1f},{c.py(0.12):.1f} '
          f'Q{x + 90 * s:.1f},{c.py(0.3):.1f} {x + 130 * s:.1f},{c.h} Z" fill="#0a0008"/>')
    for k in range(3):
        px = x + (k - 1) * 34 * s
        c.add(f'<path d="M{px - 10 * s:.1f},{c.py(0.17) + abs(k - 1) * 10 * s:.1f} L{px:.1f},{c.py(0.05) + abs(k - 1) * 10 * s:.1f} '
              f'L{px + 10 * s:.1f},{c.py(0.17) + abs(k - 1) * 10 * s:.1f} Z" fill="#0a0008"/>')
    for ex in (-22, 22):
        c.add(f'<ellipse cx="{x + ex * s:.1f}" cy="{c.py(0.32):.1f}" rx="{9 * s:.1f}" ry="{4 * s:.1f}" fill="#ff4060"/>')
    S.glow(c, 0.5, 0.32, 40, "#ff2040", 0.4)
    for _ in range(60):
        wx, wy = c.rng.uniform(x - 120 * s, x + 120 * s), c.rng.uniform(c.py(0.4), c.h)
        c.add(f'<text x="{wx:.0f}" y="{wy:.0f}" font-family="DejaVu Serif" font-size="{c.rng.uniform(8, 16) * s:.0f}" '
              f'fill="#7a2a4a" opacity="0.7">{c.rng.choice("abcdefghijklmnopqrstuvwxyz?")}</text>')
    S.traveller(c, 0.15, 0.97, 60, "#000000")
    S.vignette(c, 0.5)


def abyss(c):
    """The abyss of the index: every word of the journey spiralling into the depth."""
    S.sky(c, [(0, "#02020a"), (1, "#0a0a24")])
    x, y, s = c.px(0.5), c.py(0.5), c.s
    S.glow(c, 0.5, 0.5, 60, "#a0c0ff", 0.7)
    words = ["abandon", "brave", "candle", "dawn", "echo", "fable", "glory", "harbor", "island",
             "journey", "kindle", "lantern", "meadow", "noble", "ocean", "pilgrim", "quest",
             "river", "summit", "tower", "unite", "valley", "wander", "zenith"]
    for k in range(90):
        t = k * 0.33
        r = 8 * s + k * 3.2 * s
        wx, wy = x + math.cos(t) * r * 1.7, y + math.sin(t) * r * 0.75
        size = 5 + k * 0.17
        c.add(f'<text x="{wx:.0f}" y="{wy:.0f}" font-family="DejaVu Serif" font-size="{size * s:.0f}" '
              f'fill="#c8d8ff" opacity="{0.25 + k / 130:.2f}" text-anchor="middle" '
              f'transform="rotate({math.degrees(t) + 90:.0f} {wx:.0f} {wy:.0f})">{words[k % len(words)]}</text>')
    S.vignette(c, 0.6)


def dawn(c):
    """Morning over the first village after the journey, the great book whole again."""
    S.sky(c, [(0, "#4a8ad0"), (0.5, "#f8c0a0"), (1, "#fff0c8")])
    S.sun(c, 0.5, 0.58, 22, "#fffae8", "#ffd8a0")
    S.clouds(c, 4, "#fff4f0", (0.1, 0.35), 0.7)
    S.ridge(c, 0.62, 16, "#8aa878", top="#a8c098")
    S.ground(c, 0.74, "#8ab460", "#4c7a34")
    for fx, size in ((0.12, 30), (0.26, 24), (0.78, 28), (0.9, 26)):
        S.house(c, fx, 0.8, size)
    S.traveller(c, 0.45, 0.92, 44)
    c.add(f'<rect x="{c.px(0.52):.1f}" y="{c.py(0.84):.1f}" width="{16 * c.s:.1f}" height="{11 * c.s:.1f}" fill="#3a5a9a"/>')
    S.glow(c, 0.535, 0.82, 12, "#fff0c0", 0.8)
    for _ in range(5):
        S.round_tree(c, c.rng.uniform(0.3, 0.7), 0.76, 30, "#4a8a40")


def key_shrine(c):
    """A fragment of the dictionary's clasp key glowing on a stone pedestal."""
    S.sky(c, [(0, "#05060f"), (1, "#141a30")])
    S.glow(c, 0.5, 0.42, 130, "#80d0ff", 0.45)
    x, s = c.px(0.5), c.s
    base = c.py(0.9)
    c.add(f'<path d="M{x - 45 * s:.1f},{base:.1f} L{x - 30 * s:.1f},{base - 70 * s:.1f} L{x + 30 * s:.1f},{base - 70 * s:.1f} '
          f'L{x + 45 * s:.1f},{base:.1f} Z" fill="#3a3a4a"/>'
          f'<rect x="{x - 40 * s:.1f}" y="{base - 80 * s:.1f}" width="{80 * s:.1f}" height="{12 * s:.1f}" fill="#4a4a5c"/>')
    ky = base - 120 * s
    c.add(f'<g fill="none" stroke="#ffe8a0" stroke-width="{5 * s:.1f}" stroke-linecap="round">'
          f'<circle cx="{x - 28 * s:.1f}" cy="{ky:.1f}" r="{13 * s:.1f}"/>'
          f'<line x1="{x - 15 * s:.1f}" y1="{ky:.1f}" x2="{x + 35 * s:.1f}" y2="{ky:.1f}"/>'
          f'<line x1="{x + 22 * s:.1f}" y1="{ky:.1f}" x2="{x + 22 * s:.1f}" y2="{ky + 12 * s:.1f}"/>'
          f'<line x1="{x + 33 * s:.1f}" y1="{ky:.1f}" x2="{x + 33 * s:.1f}" y2="{ky + 9 * s:.1f}"/></g>')
    S.glow(c, 0.5, (ky / c.h), 50, "#fff0c0", 0.5)
    S.crystals(c, 0.12, 0.95, 38, "#60c0ff", "#b0e8ff")
    S.crystals(c, 0.88, 0.95, 30, "#b070ff", "#e0c0ff")
    for _ in range(24):
        c.add(f'<circle cx="{c.rng.uniform(0, c.w):.1f}" cy="{c.rng.uniform(0, c.h * 0.8):.1f}" '
              f'r="{c.rng.uniform(0.8, 2.2) * s:.1f}" fill="#c0e8ff" opacity="0.7"/>')


def library_ghost(c):
    """Inside the desert library: tall shelves and the pale librarian who guards them."""
    S.sky(c, [(0, "#1a120c"), (1, "#3a2818")])
    S.glow(c, 0.5, 0.2, 160, "#ffd890", 0.3)
    s = c.s
    for k in range(7):
        x = c.px(k / 6) - 40 * s
        c.add(f'<rect x="{x:.1f}" y="{c.py(0.05):.1f}" width="{80 * s:.1f}" height="{c.py(0.95):.1f}" fill="#2a1a10"/>')
        for shelf in range(6):
            y = c.py(0.1) + shelf * 38 * s
            for b in range(9):
                bw = c.rng.uniform(5, 9) * s
                colour = c.rng.choice(["#7a3020", "#305a3a", "#2a3a6a", "#8a6a30", "#5a2a4a"])
                c.add(f'<rect x="{x + 4 * s + b * 8 * s:.1f}" y="{y + c.rng.uniform(0, 6) * s:.1f}" width="{bw:.1f}" '
                      f'height="{30 * s:.1f}" fill="{colour}"/>')
            c.add(f'<rect x="{x:.1f}" y="{y + 30 * s:.1f}" width="{80 * s:.1f}" height="{4 * s:.1f}" fill="#4a3020"/>')
    S.glow(c, 0.55, 0.55, 90, "#c0f0ff", 0.5)
    x, y = c.px(0.55), c.py(0.55)
    c.add(f'<path d="M{x - 30 * s:.1f},{y + 90 * s:.1f} Q{x - 28 * s:.1f},{y - 20 * s:.1f} {x:.1f},{y - 40 * s:.1f} '
          f'Q{x + 28 * s:.1f},{y - 20 * s:.1f} {x + 30 * s:.1f},{y + 90 * s:.1f} Q{x + 15 * s:.1f},{y + 70 * s:.1f} {x:.1f},{y + 90 * s:.1f} '
          f'Q{x - 15 * s:.1f},{y + 70 * s:.1f} {x - 30 * s:.1f},{y + 90 * s:.1f} Z" fill="#e0f8ff" opacity="0.55"/>'
          f'<circle cx="{x:.1f}" cy="{y - 55 * s:.1f}" r="{16 * s:.1f}" fill="#e0f8ff" opacity="0.6"/>'
          f'<circle cx="{x - 6 * s:.1f}" cy="{y - 57 * s:.1f}" r="{2.5 * s:.1f}" fill="#203040"/>'
          f'<circle cx="{x + 6 * s:.1f}" cy="{y - 57 * s:.1f}" r="{2.5 * s:.1f}" fill="#203040"/>'
          f'<rect x="{x - 14 * s:.1f}" y="{y - 5 * s:.1f}" width="{28 * s:.1f}" height="{20 * s:.1f}" fill="#fff8e0" opacity="0.8"/>')
    S.traveller(c, 0.2, 0.98, 60, "#0a0604")
    S.vignette(c, 0.55)


def herald(c):
    """The black-robed herald of the Nameless King, stepping out of the lightning."""
    S.sky(c, [(0, "#0a0a14"), (1, "#3a3a50")])
    S.clouds(c, 7, "#1a1a26", (0.02, 0.3), 0.95)
    S.lightning(c, 0.5, "#e8e0ff")
    S.glow(c, 0.5, 0.6, 120, "#a080ff", 0.35)
    x, s, base = c.px(0.5), c.s, c.py(0.92)
    c.add(f'<path d="M{x - 45 * s:.1f},{base:.1f} Q{x - 30 * s:.1f},{base - 90 * s:.1f} {x:.1f},{base - 150 * s:.1f} '
          f'Q{x + 30 * s:.1f},{base - 90 * s:.1f} {x + 45 * s:.1f},{base:.1f} Z" fill="#06040a"/>'
          f'<ellipse cx="{x - 7 * s:.1f}" cy="{base - 118 * s:.1f}" rx="{4 * s:.1f}" ry="{2 * s:.1f}" fill="#d0b0ff"/>'
          f'<ellipse cx="{x + 7 * s:.1f}" cy="{base - 118 * s:.1f}" rx="{4 * s:.1f}" ry="{2 * s:.1f}" fill="#d0b0ff"/>')
    S.ground(c, 0.9, "#24242c", "#0c0c10", 0.01)
    S.wisps(c, 8, "#9070c0", (0.3, 0.8), 0.45)
    S.traveller(c, 0.15, 0.98, 55, "#000000")


def forge(c):
    """The forge of words at the foot of the volcano: a glowing hearth and a new key."""
    S.sky(c, [(0, "#120604"), (1, "#2a0e06")])
    S.glow(c, 0.35, 0.55, 170, "#ff8030", 0.6)
    s = c.s
    hx, hy = c.px(0.35), c.py(0.75)
    c.add(f'<path d="M{hx - 80 * s:.1f},{c.h} L{hx - 70 * s:.1f},{hy - 40 * s:.1f} Q{hx:.1f},{hy - 110 * s:.1f} '
          f'{hx + 70 * s:.1f},{hy - 40 * s:.1f} L{hx + 80 * s:.1f},{c.h} Z" fill="#3a2018"/>'
          f'<path d="M{hx - 45 * s:.1f},{hy + 20 * s:.1f} L{hx - 45 * s:.1f},{hy - 30 * s:.1f} Q{hx:.1f},{hy - 75 * s:.1f} '
          f'{hx + 45 * s:.1f},{hy - 30 * s:.1f} L{hx + 45 * s:.1f},{hy + 20 * s:.1f} Z" fill="#ffb040"/>'
          f'<path d="M{hx - 30 * s:.1f},{hy + 20 * s:.1f} Q{hx - 20 * s:.1f},{hy - 30 * s:.1f} {hx:.1f},{hy - 45 * s:.1f} '
          f'Q{hx + 20 * s:.1f},{hy - 30 * s:.1f} {hx + 30 * s:.1f},{hy + 20 * s:.1f} Z" fill="#fff0a0"/>')
    ax, ay = c.px(0.7), c.py(0.8)
    c.add(f'<path d="M{ax - 50 * s:.1f},{ay - 30 * s:.1f} L{ax + 60 * s:.1f},{ay - 30 * s:.1f} L{ax + 40 * s:.1f},{ay - 15 * s:.1f} '
          f'L{ax + 20 * s:.1f},{ay - 15 * s:.1f} L{ax + 25 * s:.1f},{ay + 30 * s:.1f} L{ax - 25 * s:.1f},{ay + 30 * s:.1f} '
          f'L{ax - 20 * s:.1f},{ay - 15 * s:.1f} L{ax - 35 * s:.1f},{ay - 15 * s:.1f} Z" fill="#1a1212"/>'
          f'<line x1="{ax - 25 * s:.1f}" y1="{ay - 36 * s:.1f}" x2="{ax + 30 * s:.1f}" y2="{ay - 36 * s:.1f}" '
          f'stroke="#ff9040" stroke-width="{5 * s:.1f}" stroke-linecap="round"/>')
    S.glow(c, 0.7, (ay - 36 * s) / c.h, 30, "#ffc060", 0.7)
    for _ in range(40):
        a = c.rng.uniform(-2.4, -0.7)
        r = c.rng.uniform(10, 120) * s
        c.add(f'<circle cx="{ax + math.cos(a) * r:.1f}" cy="{ay - 36 * s + math.sin(a) * r:.1f}" '
              f'r="{c.rng.uniform(0.8, 2) * s:.1f}" fill="#ffd070"/>')
    S.ground(c, 0.93, "#1a0c08", "#080302", 0.0)


def serpent(c):
    """A sea serpent woven from a swarm of unknown words rising out of the waves."""
    S.sky(c, [(0, "#1a2a4a"), (1, "#5a7a9a")])
    S.clouds(c, 5, "#2a3a5a", (0.05, 0.3), 0.8)
    S.water(c, 0.65, "#1a3a60", "#06142a", "#a0c0ff", 18)
    s = c.s
    pts = []
    for k in range(110):
        t = k / 109
        x = c.px(0.08 + 0.64 * t)
        y = c.py(0.7) - (math.sin(t * math.pi * 1.15) * 80 + t * 70) * s
        pts.append((x, y))
    for k, (x, y) in [(k, p) for row in (1, 0) for k, p in enumerate(pts) if k % 2 == row]:
        size = (14 + k * 0.14) * s
        y += (k % 2) * size * 0.55
        c.add(f'<text x="{x:.0f}" y="{y + size * 0.35:.0f}" font-family="DejaVu Serif" font-weight="bold" '
              f'font-size="{size:.0f}" fill="#2a9a8a" stroke="#0a2a2a" stroke-width="{0.8 * s:.1f}" '
              f'text-anchor="middle">{c.rng.choice("abcdefghijklmnopqrstuvwxyz?")}</text>')
    hx, hy = pts[-1]
    c.add(f'<path d="M{hx - 12 * s:.1f},{hy - 14 * s:.1f} Q{hx + 30 * s:.1f},{hy - 40 * s:.1f} {hx + 60 * s:.1f},{hy - 12 * s:.1f} '
          f'L{hx + 30 * s:.1f},{hy - 4 * s:.1f} L{hx + 58 * s:.1f},{hy + 8 * s:.1f} Q{hx + 20 * s:.1f},{hy + 22 * s:.1f} '
          f'{hx - 12 * s:.1f},{hy + 12 * s:.1f} Z" fill="#1e7a6e" stroke="#0a2a2a" stroke-width="{1.5 * s:.1f}"/>'
          f'<circle cx="{hx + 18 * s:.1f}" cy="{hy - 14 * s:.1f}" r="{4 * s:.1f}" fill="#ffe060"/>')
    S.glow(c, (hx + 18 * s) / c.w, (hy - 14 * s) / c.h, 16, "#ffe060", 0.5)
    for k in range(4):
        x = c.px(0.06 + k * 0.05)
        c.add(f'<ellipse cx="{x:.1f}" cy="{c.py(0.69):.1f}" rx="{12 * s:.1f}" ry="{3 * s:.1f}" fill="#c0e0ff" opacity="0.5"/>')
    S.ship(c, 0.85, 0.9, 30)
    c.add(f'<rect width="{c.w}" height="{c.h}" fill="#0a1a30" opacity="0.15"/>')


SPECIALS = {
    "sp_book.bmp": great_book,
    "sp_lexia.bmp": book_spirit,
    "sp_seal.jpg": sealing,
    "sp_king.jpg": nameless_king,
    "sp_abyss.jpg": abyss,
    "sp_dawn.bmp": dawn,
    "sp_key.bmp": key_shrine,
    "sp_library.jpg": library_ghost,
    "sp_herald.jpg": herald,
    "sp_forge.jpg": forge,
    "sp_serpent.jpg": serpent,
}


def draw_special(name, w, h):
    c = S.Canvas(w, h, A.seeded(name))
    SPECIALS[name](c)
    return c
