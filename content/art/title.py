"""The title picture: dusk over the fells, a hero before a rune circle, floating unknown words.

Pure red (the lettering) and pure yellow (the runes and sparks) swap four times a second in the
game, so both are crisp fills and no other pixel may hold either colour.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import artlib as A

W, H = 600, 450


def scene_svg(rng):
    defs = (A.linear_gradient("sky", [(0, "#070a22"), (0.45, "#241646"), (0.72, "#6b2a55"),
                                      (0.86, "#c8643c"), (1, "#f0a050")])
            + A.radial_gradient("moon", [(0, "#fff6dc", 1), (0.25, "#ffe6b0", 0.55),
                                         (1, "#ffd090", 0)])
            + A.radial_gradient("circle", [(0, "#ffe9a8", 0.55), (0.6, "#e0903a", 0.25),
                                           (1, "#803010", 0)])
            + A.linear_gradient("fell1", [(0, "#3a2448"), (1, "#241732")])
            + A.linear_gradient("fell2", [(0, "#22162e"), (1, "#140c1c")])
            + A.linear_gradient("ground", [(0, "#120a14"), (1, "#05030a")]))
    body = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
            A.stars(rng, W, H, 140, 230),
            '<circle cx="470" cy="205" r="120" fill="url(#moon)"/>',
            '<circle cx="470" cy="205" r="26" fill="#fff3d6"/>',
            f'<path d="{A.ridge_path(rng, W, 300, 26, 30, H)}" fill="url(#fell1)"/>',
            f'<path d="{A.ridge_path(rng, W, 335, 20, 24, H)}" fill="url(#fell2)"/>']
    # Floating unknown words: dim letter shapes drifting over the fells.
    words = ["??", "xq", "ph", "?!", "gn", "wr", "kn", "zy", "?", "gh"]
    for i, word in enumerate(words):
        x = 40 + (i * 57 + rng.uniform(-10, 10)) % 520
        y = 200 + rng.uniform(-30, 80)
        size = rng.uniform(16, 30)
        rot = rng.uniform(-25, 25)
        body.append(f'<text x="{x:.0f}" y="{y:.0f}" font-family="DejaVu Serif" font-weight="bold" '
                    f'font-size="{size:.0f}" fill="#b070d0" opacity="0.45" '
                    f'transform="rotate({rot:.0f} {x:.0f} {y:.0f})">{word}</text>')
    # Ground and the glowing rune circle in perspective.
    body.append(f'<path d="M0,372 Q150,352 300,360 T600,366 L600,{H} L0,{H} Z" fill="url(#ground)"/>')
    body.append('<g transform="translate(0,-20)"><ellipse cx="300" cy="398" rx="190" ry="40" fill="url(#circle)"/>')
    body.append('<ellipse cx="300" cy="398" rx="150" ry="30" fill="none" stroke="#ffcf80" '
                'stroke-width="2" opacity="0.8"/>')
    body.append('<ellipse cx="300" cy="398" rx="112" ry="22" fill="none" stroke="#ffb060" '
                'stroke-width="1.5" opacity="0.7"/>')
    # The hero: a cloaked figure with a raised sword in the middle of the circle.
    body.append('<g fill="#0a0610">'
                '<path d="M292,398 L288,360 Q284,335 296,326 L304,326 Q316,335 312,360 L310,398 Z"/>'
                '<circle cx="300" cy="318" r="9"/>'
                '<path d="M296,330 Q270,350 262,398 L292,398 Z"/>'
                '<path d="M304,330 Q318,336 322,318 L326,320 Q322,342 306,344 Z"/>'
                '<path d="M322,320 L345,246 L349,247 L327,321 Z"/>'
                '<rect x="316" y="318" width="14" height="4" transform="rotate(-72 323 320)"/>'
                '</g>')
    body.append('<path d="M345,246 L349,247 L330,310" stroke="#fff0c8" stroke-width="1" '
                'opacity="0.8" fill="none"/></g>')
    return A.svg_doc(W, H, "".join(body), defs)


RUNE_STROKES = [
    [(0, -1, 0, 1), (-0.7, -0.3, 0.7, -0.3)],
    [(-0.6, -1, 0.6, 1), (0.6, -1, -0.6, 1)],
    [(-0.6, 1, 0, -1), (0, -1, 0.6, 1), (-0.3, 0.2, 0.3, 0.2)],
    [(0, -1, 0, 1), (0, -1, 0.6, -0.4), (0.6, -0.4, 0, 0.2)],
    [(-0.6, -1, -0.6, 1), (-0.6, 0, 0.6, -1), (-0.6, 0, 0.6, 1)],
    [(-0.6, -1, 0.6, -1), (0.6, -1, -0.6, 1), (-0.6, 1, 0.6, 1)],
    [(0, -1, 0, 1), (-0.6, -0.6, 0.6, 0.6)],
    [(-0.6, 1, -0.6, -1), (-0.6, -1, 0.6, 1), (0.6, 1, 0.6, -1)],
]


def draw_runes(mask_draw, cx, cy, rx, ry, count, size):
    """Rune glyphs around an ellipse, drawn as crisp lines into a 1-bit mask."""
    for i in range(count):
        t = 2 * math.pi * i / count
        x, y = cx + rx * math.cos(t), cy + ry * math.sin(t)
        s = size * (0.75 + 0.25 * (math.sin(t) + 1) / 2)
        for x0, y0, x1, y1 in RUNE_STROKES[i % len(RUNE_STROKES)]:
            mask_draw.line([(x + x0 * s * 0.6, y + y0 * s), (x + x1 * s * 0.6, y + y1 * s)],
                           fill=1, width=2)


def draw_sparks(mask_draw, rng, count):
    for _ in range(count):
        x, y = rng.uniform(150, 450), rng.uniform(250, 370)
        r = rng.choice([1, 2])
        mask_draw.rectangle([x - r, y - r, x + r, y + r], fill=1)


def build():
    rng = A.seeded("title")
    img = A.render_svg(scene_svg(rng), W, H)

    # Subtitle and prompt, antialiased, in colours far from the blinking ones.
    A.soft_text(img, "英単語バトル ～封印の旅～", A.FONT_MINCHO, 26, (300, 156), (250, 238, 215),
                glow=(60, 20, 70), glow_radius=5)
    A.soft_text(img, "クリックまたはEnterで冒険をはじめる", A.FONT_GOTHIC, 15, (300, 437), (225, 215, 235))

    # Title lettering: a soft dark-orange glow, a dark outline, and a crisp pure red fill.
    letters = A.text_mask("Wordfell", A.FONT_SERIF_BOLD, 92, W, H, xy=(300, 84))
    outline = A.dilate(letters, 4)
    glow = Image.fromarray((A.dilate(letters, 7) * 255).astype(np.uint8))
    glow = glow.filter(ImageFilter.GaussianBlur(8))
    img.paste(Image.new("RGB", img.size, (120, 40, 20)), (0, 0), glow)

    runes = Image.new("1", (W, H), 0)
    rd = ImageDraw.Draw(runes)
    draw_runes(rd, 300, 378, 170, 32, 18, 9)
    draw_sparks(rd, rng, 16)
    runes = np.array(runes, dtype=bool) & ~outline

    # Dark rims under the crisp fills, with soft outer edges so only the fills are aliased.
    arr = np.array(img).astype(float)
    for rim, colour in ((A.dilate(runes, 1), (70, 30, 10)), (outline, (40, 8, 12))):
        alpha = Image.fromarray((rim * 255).astype(np.uint8)).filter(ImageFilter.GaussianBlur(0.7))
        alpha = np.maximum(np.array(alpha) / 255.0, rim * 0.85)[..., None]
        arr = arr * (1 - alpha) + np.array(colour) * alpha
    arr = A.avoid_blink_colours(np.round(arr).astype(np.uint8))
    arr[outline] = (40, 8, 12)
    arr[letters] = A.PURE_RED
    arr[runes] = A.PURE_YELLOW
    return Image.fromarray(arr)


if __name__ == "__main__":
    print(A.save_bmp(build(), "title.bmp"))
