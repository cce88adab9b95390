"""Drawable pieces of the journey's landscapes, as SVG fragments sized to any picture.

Every piece takes the picture size (w, h) and positions as fractions of it, so the same place can
be drawn as a 300 x 250 thumbnail and as a 600 x 300 story picture. Object sizes scale with h.
"""
import math

import artlib as A


class Canvas:
    """Collects SVG definitions and shapes for one picture."""

    def __init__(self, w, h, rng):
        self.w, self.h, self.rng = w, h, rng
        self.defs, self.body = [], []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def add(self, fragment):
        self.body.append(fragment)

    def svg(self):
        return A.svg_doc(self.w, self.h, "".join(self.body), "".join(self.defs))

    def px(self, fx):
        return fx * self.w

    def py(self, fy):
        return fy * self.h

    @property
    def s(self):
        """Object scale: 1.0 at the thumbnail height of 250."""
        return self.h / 250.0


def sky(c, stops):
    gid = c.uid("sky")
    c.defs.append(A.linear_gradient(gid, stops))
    c.add(f'<rect width="{c.w}" height="{c.h}" fill="url(#{gid})"/>')


def glow(c, fx, fy, radius, colour, opacity=0.8):
    gid = c.uid("glow")
    c.defs.append(A.radial_gradient(gid, [(0, colour, opacity), (1, colour, 0)]))
    c.add(f'<circle cx="{c.px(fx):.1f}" cy="{c.py(fy):.1f}" r="{radius * c.s:.1f}" fill="url(#{gid})"/>')


def sun(c, fx, fy, radius, colour="#fff4d0", halo="#ffd080"):
    glow(c, fx, fy, radius * 4, halo, 0.7)
    c.add(f'<circle cx="{c.px(fx):.1f}" cy="{c.py(fy):.1f}" r="{radius * c.s:.1f}" fill="{colour}"/>')


def moon(c, fx, fy, radius, colour="#f4f0e0", crescent=True, sky_colour="#101830"):
    glow(c, fx, fy, radius * 3.5, "#c8d8ff", 0.35)
    x, y, r = c.px(fx), c.py(fy), radius * c.s
    c.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{colour}"/>')
    if crescent:
        c.add(f'<circle cx="{x + r * 0.45:.1f}" cy="{y - r * 0.2:.1f}" r="{r * 0.9:.1f}" fill="{sky_colour}"/>')


def stars(c, count, max_fy=0.6, colour="#ffffff"):
    c.add(A.stars(c.rng, c.w, c.h, count, c.py(max_fy), colour))


def clouds(c, count, colour, fy_range=(0.08, 0.35), opacity=0.7):
    for _ in range(count):
        x = c.rng.uniform(-0.1, 1.0) * c.w
        y = c.py(c.rng.uniform(*fy_range))
        length = c.rng.uniform(50, 110) * c.s
        parts = []
        for k in range(4):
            parts.append(f'<ellipse cx="{x + k * length / 4:.1f}" cy="{y - (k % 2) * 4 * c.s:.1f}" '
                         f'rx="{length / 3:.1f}" ry="{8 * c.s + (k % 2) * 4 * c.s:.1f}"/>')
        c.add(f'<g fill="{colour}" opacity="{opacity}">{"".join(parts)}</g>')


def aurora(c, colours=("#40ffb0", "#60a0ff", "#b060ff")):
    for i, colour in enumerate(colours):
        gid = c.uid("aur")
        c.defs.append(A.linear_gradient(gid, [(0, colour), (1, "#000000")]))
        y0 = c.py(0.1 + i * 0.07)
        pts = " ".join(f"{c.w * k / 8:.1f},{y0 + 18 * c.s * math.sin(k * 1.3 + i):.1f}" for k in range(9))
        c.add(f'<polyline points="{pts}" fill="none" stroke="{colour}" stroke-width="{22 * c.s:.1f}" '
              f'opacity="0.22" stroke-linejoin="round"/>')
        c.add(f'<polyline points="{pts}" fill="none" stroke="{colour}" stroke-width="{6 * c.s:.1f}" '
              f'opacity="0.35"/>')


def ridge(c, base_fy, amp, colour, steps=24, jag=0.5, top=None):
    """A band of hills or mountains; with `top` a vertical gradient from top to colour."""
    fill = colour
    if top:
        gid = c.uid("ridge")
        c.defs.append(A.linear_gradient(gid, [(0, top), (1, colour)]))
        fill = f"url(#{gid})"
    path = A.ridge_path(c.rng, c.w, c.py(base_fy), amp * c.s, steps, c.h, jag)
    c.add(f'<path d="{path}" fill="{fill}"/>')


def peaks(c, base_fy, items, colour, snow=None):
    """Sharp mountains: items of (fx, height, half-width) in scale units."""
    for fx, height, half in items:
        x, base = c.px(fx), c.py(base_fy)
        top = base - height * c.s
        c.add(f'<path d="M{x - half * c.s:.1f},{base:.1f} L{x:.1f},{top:.1f} '
              f'L{x + half * c.s:.1f},{base:.1f} Z" fill="{colour}"/>')
        if snow:
            k = 0.28
            c.add(f'<path d="M{x - half * c.s * k:.1f},{top + height * c.s * k:.1f} L{x:.1f},{top:.1f} '
                  f'L{x + half * c.s * k:.1f},{top + height * c.s * k:.1f} '
                  f'L{x + half * c.s * 0.1:.1f},{top + height * c.s * k * 0.8:.1f} '
                  f'L{x - half * c.s * 0.08:.1f},{top + height * c.s * k * 1.05:.1f} Z" fill="{snow}"/>')


def water(c, top_fy, top_colour, bottom_colour, shimmer="#ffffff", lines=14):
    gid = c.uid("water")
    c.defs.append(A.linear_gradient(gid, [(0, top_colour), (1, bottom_colour)]))
    y = c.py(top_fy)
    c.add(f'<rect x="0" y="{y:.1f}" width="{c.w}" height="{c.h - y:.1f}" fill="url(#{gid})"/>')
    for _ in range(lines):
        yy = c.rng.uniform(y + 3, c.h)
        x = c.rng.uniform(0, c.w)
        length = c.rng.uniform(10, 40) * c.s * (yy - y) / max(1, c.h - y) + 6
        c.add(f'<line x1="{x:.1f}" y1="{yy:.1f}" x2="{x + length:.1f}" y2="{yy:.1f}" '
              f'stroke="{shimmer}" stroke-width="{1.2 * c.s:.1f}" opacity="0.45"/>')


def ground(c, top_fy, top_colour, bottom_colour, curve=0.03):
    gid = c.uid("ground")
    c.defs.append(A.linear_gradient(gid, [(0, top_colour), (1, bottom_colour)]))
    y = c.py(top_fy)
    bump = c.py(curve)
    c.add(f'<path d="M0,{y + bump:.1f} Q{c.w / 2:.1f},{y - bump:.1f} {c.w},{y + bump * 0.5:.1f} '
          f'L{c.w},{c.h} L0,{c.h} Z" fill="url(#{gid})"/>')


def pine(c, fx, fy, height, colour):
    x, y, hh = c.px(fx), c.py(fy), height * c.s
    tiers = []
    for k in range(3):
        top = y - hh + k * hh * 0.25
        half = hh * (0.18 + k * 0.08)
        tiers.append(f'<path d="M{x - half:.1f},{top + hh * 0.45:.1f} L{x:.1f},{top:.1f} '
                     f'L{x + half:.1f},{top + hh * 0.45:.1f} Z"/>')
    c.add(f'<g fill="{colour}"><rect x="{x - hh * 0.03:.1f}" y="{y - hh * 0.2:.1f}" '
          f'width="{hh * 0.06:.1f}" height="{hh * 0.2:.1f}"/>{"".join(tiers)}</g>')


def round_tree(c, fx, fy, height, crown, trunk="#3a2a1a"):
    x, y, hh = c.px(fx), c.py(fy), height * c.s
    c.add(f'<rect x="{x - hh * 0.05:.1f}" y="{y - hh * 0.45:.1f}" width="{hh * 0.1:.1f}" '
          f'height="{hh * 0.45:.1f}" fill="{trunk}"/>')
    c.add(f'<g fill="{crown}"><circle cx="{x:.1f}" cy="{y - hh * 0.7:.1f}" r="{hh * 0.3:.1f}"/>'
          f'<circle cx="{x - hh * 0.2:.1f}" cy="{y - hh * 0.55:.1f}" r="{hh * 0.22:.1f}"/>'
          f'<circle cx="{x + hh * 0.2:.1f}" cy="{y - hh * 0.55:.1f}" r="{hh * 0.22:.1f}"/></g>')


def palm(c, fx, fy, height, colour="#1d3a22", trunk="#5a4026"):
    x, y, hh = c.px(fx), c.py(fy), height * c.s
    tx, ty = x + hh * 0.15, y - hh
    c.add(f'<path d="M{x:.1f},{y:.1f} Q{x + hh * 0.02:.1f},{y - hh * 0.6:.1f} {tx:.1f},{ty:.1f}" '
          f'stroke="{trunk}" stroke-width="{hh * 0.06:.1f}" fill="none"/>')
    for ang in (-160, -120, -60, -20, 200):
        a = math.radians(ang)
        ex, ey = tx + math.cos(a) * hh * 0.45, ty + math.sin(a) * hh * 0.25 + hh * 0.12
        c.add(f'<path d="M{tx:.1f},{ty:.1f} Q{(tx + ex) / 2:.1f},{ty - hh * 0.15:.1f} {ex:.1f},{ey:.1f}" '
              f'stroke="{colour}" stroke-width="{hh * 0.05:.1f}" fill="none" stroke-linecap="round"/>')


def house(c, fx, fy, size, wall="#c8a070", roof="#7a3a2a", window="#ffd890"):
    x, y, s = c.px(fx), c.py(fy), size * c.s
    c.add(f'<rect x="{x - s / 2:.1f}" y="{y - s * 0.7:.1f}" width="{s:.1f}" height="{s * 0.7:.1f}" fill="{wall}"/>'
          f'<path d="M{x - s * 0.62:.1f},{y - s * 0.68:.1f} L{x:.1f},{y - s * 1.15:.1f} '
          f'L{x + s * 0.62:.1f},{y - s * 0.68:.1f} Z" fill="{roof}"/>'
          f'<rect x="{x - s * 0.3:.1f}" y="{y - s * 0.5:.1f}" width="{s * 0.18:.1f}" height="{s * 0.18:.1f}" fill="{window}"/>'
          f'<rect x="{x + s * 0.08:.1f}" y="{y - s * 0.4:.1f}" width="{s * 0.2:.1f}" height="{s * 0.4:.1f}" fill="#3a2418"/>')


def windmill(c, fx, fy, size, body="#e8dcc0", sail="#5a4030", angle=20):
    x, y, s = c.px(fx), c.py(fy), size * c.s
    c.add(f'<path d="M{x - s * 0.25:.1f},{y:.1f} L{x - s * 0.15:.1f},{y - s:.1f} L{x + s * 0.15:.1f},{y - s:.1f} '
          f'L{x + s * 0.25:.1f},{y:.1f} Z" fill="{body}"/>'
          f'<path d="M{x - s * 0.2:.1f},{y - s:.1f} L{x:.1f},{y - s * 1.22:.1f} L{x + s * 0.2:.1f},{y - s:.1f} Z" fill="{sail}"/>')
    hx, hy = x, y - s * 1.0
    for k in range(4):
        a = math.radians(angle + 90 * k)
        ex, ey = hx + math.cos(a) * s * 0.8, hy + math.sin(a) * s * 0.8
        px, py = -math.sin(a) * s * 0.12, math.cos(a) * s * 0.12
        c.add(f'<path d="M{hx:.1f},{hy:.1f} L{ex:.1f},{ey:.1f} L{ex + px:.1f},{ey + py:.1f} '
              f'L{hx + px * 0.3:.1f},{hy + py * 0.3:.1f} Z" fill="{sail}" opacity="0.9"/>')


def lighthouse(c, fx, fy, size, beam=True):
    x, y, s = c.px(fx), c.py(fy), size * c.s
    if beam:
        c.add(f'<path d="M{x:.1f},{y - s * 1.05:.1f} L{x - s * 3:.1f},{y - s * 1.5:.1f} '
              f'L{x - s * 3:.1f},{y - s * 0.7:.1f} Z" fill="#fff0b0" opacity="0.35"/>')
    stripes = "".join(f'<rect x="{x - s * (0.17 - 0.03 * k):.1f}" y="{y - s * (0.25 + 0.25 * k):.1f}" '
                      f'width="{s * (0.34 - 0.06 * k):.1f}" height="{s * 0.12:.1f}" fill="#b83a30"/>'
                      for k in range(3))
    c.add(f'<path d="M{x - s * 0.2:.1f},{y:.1f} L{x - s * 0.12:.1f},{y - s:.1f} L{x + s * 0.12:.1f},{y - s:.1f} '
          f'L{x + s * 0.2:.1f},{y:.1f} Z" fill="#f0ece0"/>{stripes}'
          f'<rect x="{x - s * 0.1:.1f}" y="{y - s * 1.15:.1f}" width="{s * 0.2:.1f}" height="{s * 0.15:.1f}" fill="#fff2a8"/>'
          f'<path d="M{x - s * 0.15:.1f},{y - s * 1.15:.1f} L{x:.1f},{y - s * 1.3:.1f} L{x + s * 0.15:.1f},{y - s * 1.15:.1f} Z" fill="#402828"/>')


def ship(c, fx, fy, size, hull="#4a2e1c", sail="#f2ead8"):
    x, y, s = c.px(fx), c.py(fy), size * c.s
    c.add(f'<path d="M{x - s:.1f},{y - s * 0.25:.1f} L{x + s:.1f},{y - s * 0.25:.1f} L{x + s * 0.7:.1f},{y:.1f} '
          f'L{x - s * 0.75:.1f},{y:.1f} Z" fill="{hull}"/>'
          f'<rect x="{x - s * 0.03:.1f}" y="{y - s * 1.6:.1f}" width="{s * 0.06:.1f}" height="{s * 1.4:.1f}" fill="{hull}"/>'
          f'<path d="M{x + s * 0.05:.1f},{y - s * 1.5:.1f} Q{x + s * 0.8:.1f},{y - s * 1.0:.1f} {x + s * 0.05:.1f},{y - s * 0.4:.1f} Z" fill="{sail}"/>'
          f'<path d="M{x - s * 0.05:.1f},{y - s * 1.35:.1f} Q{x - s * 0.6:.1f},{y - s * 0.9:.1f} {x - s * 0.05:.1f},{y - s * 0.45:.1f} Z" fill="{sail}" opacity="0.9"/>')


def tower(c, fx, fy, width, height, colour, roof=None, windows="#ffd890", battlements=False):
    x, y, w, hh = c.px(fx), c.py(fy), width * c.s, height * c.s
    c.add(f'<rect x="{x - w / 2:.1f}" y="{y - hh:.1f}" width="{w:.1f}" height="{hh:.1f}" fill="{colour}"/>')
    if roof:
        c.add(f'<path d="M{x - w * 0.65:.1f},{y - hh:.1f} L{x:.1f},{y - hh - w * 1.2:.1f} '
              f'L{x + w * 0.65:.1f},{y - hh:.1f} Z" fill="{roof}"/>')
    if battlements:
        for k in range(3):
            c.add(f'<rect x="{x - w / 2 + k * w * 0.4:.1f}" y="{y - hh - w * 0.2:.1f}" '
                  f'width="{w * 0.2:.1f}" height="{w * 0.2:.1f}" fill="{colour}"/>')
    if windows:
        for k in range(int(hh / (w * 1.2))):
            c.add(f'<rect x="{x - w * 0.1:.1f}" y="{y - hh + w * (0.5 + 1.2 * k):.1f}" '
                  f'width="{w * 0.2:.1f}" height="{w * 0.35:.1f}" fill="{windows}"/>')


def arch(c, fx, fy, size, colour="#8a8478", dark="#2a2420"):
    x, y, s = c.px(fx), c.py(fy), size * c.s
    c.add(f'<path d="M{x - s:.1f},{y:.1f} L{x - s:.1f},{y - s * 1.4:.1f} L{x + s:.1f},{y - s * 1.4:.1f} '
          f'L{x + s:.1f},{y:.1f} L{x + s * 0.55:.1f},{y:.1f} L{x + s * 0.55:.1f},{y - s * 0.8:.1f} '
          f'A{s * 0.55:.1f},{s * 0.55:.1f} 0 0 0 {x - s * 0.55:.1f},{y - s * 0.8:.1f} L{x - s * 0.55:.1f},{y:.1f} Z" '
          f'fill="{colour}"/>'
          f'<rect x="{x - s * 1.15:.1f}" y="{y - s * 1.55:.1f}" width="{s * 2.3:.1f}" height="{s * 0.18:.1f}" fill="{colour}"/>'
          f'<path d="M{x - s * 0.55:.1f},{y:.1f} L{x - s * 0.55:.1f},{y - s * 0.8:.1f} '
          f'A{s * 0.55:.1f},{s * 0.55:.1f} 0 0 1 {x + s * 0.55:.1f},{y - s * 0.8:.1f} L{x + s * 0.55:.1f},{y:.1f} Z" '
          f'fill="{dark}" opacity="0.55"/>')


def pillars(c, fx, fy, count, spacing, height, colour="#b8b0a0", broken=True):
    for k in range(count):
        x, y = c.px(fx) + k * spacing * c.s, c.py(fy)
        hh = height * c.s * (c.rng.uniform(0.45, 1.0) if broken and k % 2 else 1.0)
        w = 9 * c.s
        c.add(f'<rect x="{x - w / 2:.1f}" y="{y - hh:.1f}" width="{w:.1f}" height="{hh:.1f}" fill="{colour}"/>'
              f'<rect x="{x - w * 0.75:.1f}" y="{y - hh - 3 * c.s:.1f}" width="{w * 1.5:.1f}" height="{3 * c.s:.1f}" fill="{colour}"/>')


def crystals(c, fx, fy, size, colour, light):
    x, y, s = c.px(fx), c.py(fy), size * c.s
    glow(c, fx, fy - size * 0.6 / 250 * 250 / c.h * c.s, size * 2.2, light, 0.45)
    for dx, hgt, wid, tilt in ((-0.5, 1.0, 0.22, -12), (0, 1.5, 0.28, 0), (0.45, 0.8, 0.2, 14), (0.2, 0.6, 0.16, 25)):
        cx = x + dx * s
        c.add(f'<path d="M{cx - wid * s:.1f},{y:.1f} L{cx - wid * s:.1f},{y - hgt * s * 0.7:.1f} '
              f'L{cx:.1f},{y - hgt * s:.1f} L{cx + wid * s:.1f},{y - hgt * s * 0.7:.1f} L{cx + wid * s:.1f},{y:.1f} Z" '
              f'fill="{colour}" opacity="0.9" transform="rotate({tilt} {cx:.1f} {y:.1f})"/>'
              f'<path d="M{cx:.1f},{y:.1f} L{cx:.1f},{y - hgt * s:.1f} L{cx + wid * s:.1f},{y - hgt * s * 0.7:.1f} '
              f'L{cx + wid * s:.1f},{y:.1f} Z" fill="{light}" opacity="0.4" transform="rotate({tilt} {cx:.1f} {y:.1f})"/>')


def volcano(c, fx, base_fy, height, half, colour="#2a1a1a", lava="#ff7a20"):
    x, base, hh, hw = c.px(fx), c.py(base_fy), height * c.s, half * c.s
    glow(c, fx, base_fy - height / 250 * c.s * 250 / c.h, 70, "#ff6020", 0.6)
    c.add(f'<path d="M{x - hw:.1f},{base:.1f} L{x - hw * 0.18:.1f},{base - hh:.1f} L{x + hw * 0.18:.1f},{base - hh:.1f} '
          f'L{x + hw:.1f},{base:.1f} Z" fill="{colour}"/>'
          f'<path d="M{x - hw * 0.05:.1f},{base - hh:.1f} Q{x - hw * 0.2:.1f},{base - hh * 0.5:.1f} {x - hw * 0.35:.1f},{base:.1f}" '
          f'stroke="{lava}" stroke-width="{3 * c.s:.1f}" fill="none"/>'
          f'<path d="M{x + hw * 0.08:.1f},{base - hh:.1f} Q{x + hw * 0.25:.1f},{base - hh * 0.6:.1f} {x + hw * 0.3:.1f},{base - hh * 0.2:.1f}" '
          f'stroke="{lava}" stroke-width="{2 * c.s:.1f}" fill="none"/>')
    for k in range(5):
        c.add(f'<circle cx="{x + c.rng.uniform(-15, 15) * c.s:.1f}" cy="{base - hh - (15 + k * 14) * c.s:.1f}" '
              f'r="{(10 + k * 5) * c.s:.1f}" fill="#3a3036" opacity="{0.55 - k * 0.08:.2f}"/>')


def floating_island(c, fx, fy, size, top="#5a9a50", rock="#6a5a50"):
    x, y, s = c.px(fx), c.py(fy), size * c.s
    c.add(f'<path d="M{x - s:.1f},{y:.1f} Q{x:.1f},{y - s * 0.15:.1f} {x + s:.1f},{y:.1f} '
          f'L{x + s * 0.5:.1f},{y + s * 0.4:.1f} L{x + s * 0.1:.1f},{y + s * 0.9:.1f} L{x - s * 0.4:.1f},{y + s * 0.45:.1f} Z" fill="{rock}"/>'
          f'<path d="M{x - s * 1.02:.1f},{y + s * 0.02:.1f} Q{x:.1f},{y - s * 0.2:.1f} {x + s * 1.02:.1f},{y + s * 0.02:.1f} '
          f'L{x + s:.1f},{y + s * 0.1:.1f} Q{x:.1f},{y - s * 0.05:.1f} {x - s:.1f},{y + s * 0.1:.1f} Z" fill="{top}"/>')


def lightning(c, fx, colour="#f0f0ff"):
    x = c.px(fx)
    pts, y = [], 0.0
    while y < c.h * 0.65:
        pts.append(f"{x:.1f},{y:.1f}")
        y += c.rng.uniform(12, 24) * c.s
        x += c.rng.uniform(-14, 14) * c.s
    c.add(f'<polyline points="{" ".join(pts)}" fill="none" stroke="{colour}" stroke-width="{2.5 * c.s:.1f}"/>')
    c.add(f'<polyline points="{" ".join(pts)}" fill="none" stroke="{colour}" stroke-width="{9 * c.s:.1f}" opacity="0.2"/>')


def bridge(c, fy, colour="#3a2e2a", fx0=0.0, fx1=1.0):
    y, x0, x1 = c.py(fy), c.px(fx0), c.px(fx1)
    c.add(f'<rect x="{x0:.1f}" y="{y:.1f}" width="{x1 - x0:.1f}" height="{5 * c.s:.1f}" fill="{colour}"/>')
    n = 8
    for k in range(n + 1):
        x = x0 + (x1 - x0) * k / n
        c.add(f'<rect x="{x - 2 * c.s:.1f}" y="{y - 14 * c.s:.1f}" width="{3 * c.s:.1f}" height="{14 * c.s:.1f}" fill="{colour}"/>')
    c.add(f'<path d="M{x0:.1f},{y - 14 * c.s:.1f} Q{(x0 + x1) / 2:.1f},{y - 4 * c.s:.1f} {x1:.1f},{y - 14 * c.s:.1f}" '
          f'stroke="{colour}" stroke-width="{1.5 * c.s:.1f}" fill="none"/>')


def dome(c, fx, fy, size, colour="#c8c0d8", slit="#202040"):
    x, y, s = c.px(fx), c.py(fy), size * c.s
    c.add(f'<rect x="{x - s:.1f}" y="{y - s * 0.8:.1f}" width="{s * 2:.1f}" height="{s * 0.8:.1f}" fill="{colour}" opacity="0.85"/>'
          f'<path d="M{x - s:.1f},{y - s * 0.8:.1f} A{s:.1f},{s:.1f} 0 0 1 {x + s:.1f},{y - s * 0.8:.1f} Z" fill="{colour}"/>'
          f'<path d="M{x - s * 0.12:.1f},{y - s * 1.75:.1f} L{x + s * 0.12:.1f},{y - s * 1.75:.1f} '
          f'L{x + s * 0.12:.1f},{y - s * 0.9:.1f} L{x - s * 0.12:.1f},{y - s * 0.9:.1f} Z" fill="{slit}"/>'
          f'<rect x="{x + s * 0.05:.1f}" y="{y - s * 2.1:.1f}" width="{s * 0.12:.1f}" height="{s * 0.7:.1f}" '
          f'fill="#8a8098" transform="rotate(35 {x:.1f} {y - s * 1.5:.1f})"/>')


def traveller(c, fx, fy, size, colour="#141018", staff=True):
    x, y, s = c.px(fx), c.py(fy), size * c.s
    c.add(f'<g fill="{colour}"><circle cx="{x:.1f}" cy="{y - s * 0.9:.1f}" r="{s * 0.11:.1f}"/>'
          f'<path d="M{x - s * 0.12:.1f},{y - s * 0.8:.1f} L{x + s * 0.12:.1f},{y - s * 0.8:.1f} '
          f'L{x + s * 0.2:.1f},{y:.1f} L{x - s * 0.22:.1f},{y:.1f} Z"/></g>')
    if staff:
        c.add(f'<line x1="{x + s * 0.25:.1f}" y1="{y:.1f}" x2="{x + s * 0.3:.1f}" y2="{y - s * 1.15:.1f}" '
              f'stroke="{colour}" stroke-width="{s * 0.04:.1f}"/>')


WISP_WORDS = ["??", "xq", "ph", "gn", "wr", "kn", "zy", "?", "qu", "th"]


def wisps(c, count, colour="#c080e0", fy_range=(0.2, 0.6), opacity=0.5):
    """Floating unknown words: dim letters drifting in the air."""
    for _ in range(count):
        x = c.px(c.rng.uniform(0.05, 0.9))
        y = c.py(c.rng.uniform(*fy_range))
        size = c.rng.uniform(10, 20) * c.s
        rot = c.rng.uniform(-30, 30)
        word = c.rng.choice(WISP_WORDS)
        c.add(f'<text x="{x:.0f}" y="{y:.0f}" font-family="DejaVu Serif" font-weight="bold" '
              f'font-size="{size:.0f}" fill="{colour}" opacity="{opacity}" '
              f'transform="rotate({rot:.0f} {x:.0f} {y:.0f})">{word}</text>')


def vignette(c, strength=0.45):
    gid = c.uid("vig")
    c.defs.append(A.radial_gradient(gid, [(0.55, "#000000", 0), (1, "#000000", strength)], r=0.75))
    c.add(f'<rect width="{c.w}" height="{c.h}" fill="url(#{gid})"/>')
