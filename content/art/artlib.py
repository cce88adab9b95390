"""Shared helpers of the picture generators: SVG rendering, crisp fills, saving as BMP/JPEG."""
import os
import random
import subprocess
import tempfile

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DAT = os.path.join(REPO, "data", "dat")

PURE_RED = (255, 0, 0)
PURE_YELLOW = (255, 255, 0)

FONT_SERIF_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
FONT_MINCHO = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"
FONT_GOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"


def render_svg(svg, width, height):
    """Renders SVG text with rsvg-convert; returns an RGB image."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        out = os.path.join(tmp, "out.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height),
                        "-b", "white", "-o", out, src], check=True)
        return Image.open(out).convert("RGB")


def svg_doc(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>')


def linear_gradient(gid, stops, vertical=True):
    """stops: list of (offset 0..1, colour)."""
    coords = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" {coords}>{s}</linearGradient>'


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>'
                for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def stars(rng, width, height, count, max_y, colour="#ffffff"):
    out = []
    for _ in range(count):
        x, y = rng.uniform(0, width), rng.uniform(0, max_y)
        r = rng.choice([0.5, 0.7, 0.9, 1.2])
        a = rng.uniform(0.35, 1.0)
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{colour}" opacity="{a:.2f}"/>')
    return "".join(out)


def ridge_path(rng, width, base_y, amplitude, steps, bottom, jag=0.5):
    """A closed path of a hill ridge from left to right, filled down to `bottom`."""
    pts = []
    phase = rng.uniform(0, 6.28)
    for i in range(steps + 1):
        x = width * i / steps
        y = base_y - amplitude * (0.6 * np.sin(i / steps * 3.1 + phase) +
                                  0.4 * np.sin(i / steps * 9.7 + phase * 2)) \
            + rng.uniform(-jag, jag) * amplitude * 0.3
        pts.append(f"{x:.1f},{y:.1f}")
    return f"M0,{bottom} L" + " L".join(pts) + f" L{width},{bottom} Z"


def text_mask(text, font_path, size, width, height, xy=None, anchor="mm", stroke=0):
    """A crisp (unantialiased) text mask as a boolean array."""
    img = Image.new("1", (width, height), 0)
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    font = ImageFont.truetype(font_path, size)
    if xy is None:
        xy = (width // 2, height // 2)
    d.text(xy, text, font=font, fill=1, anchor=anchor, stroke_width=stroke, stroke_fill=1)
    return np.array(img, dtype=bool)


def soft_text(img, text, font_path, size, xy, colour, anchor="mm", glow=None, glow_radius=4,
              shadow=None):
    """Antialiased text with an optional glow or drop shadow, drawn onto img (RGB)."""
    font = ImageFont.truetype(font_path, size)
    if glow is not None:
        layer = Image.new("L", img.size, 0)
        ImageDraw.Draw(layer).text(xy, text, font=font, fill=255, anchor=anchor,
                                   stroke_width=2, stroke_fill=255)
        layer = layer.filter(ImageFilter.GaussianBlur(glow_radius))
        img.paste(Image.new("RGB", img.size, glow), (0, 0), layer)
    if shadow is not None:
        layer = Image.new("L", img.size, 0)
        ImageDraw.Draw(layer).text((xy[0] + 2, xy[1] + 2), text, font=font, fill=220,
                                   anchor=anchor)
        img.paste(Image.new("RGB", img.size, shadow), (0, 0), layer)
    ImageDraw.Draw(img).text(xy, text, font=font, fill=colour, anchor=anchor)
    return img


def dilate(mask, radius):
    """Binary dilation of a boolean mask by a disc of the radius."""
    out = mask.copy()
    h, w = mask.shape
    for dy in range(-radius, radius + 1):
        for dx in range(-radius, radius + 1):
            if dx * dx + dy * dy > radius * radius:
                continue
            shifted = np.zeros_like(mask)
            ys = slice(max(dy, 0), h + min(dy, 0))
            yd = slice(max(-dy, 0), h + min(-dy, 0))
            xs = slice(max(dx, 0), w + min(dx, 0))
            xd = slice(max(-dx, 0), w + min(-dx, 0))
            shifted[ys, xs] = mask[yd, xd]
            out |= shifted
    return out


def avoid_blink_colours(arr):
    """Nudges every pure red or pure yellow pixel of an RGB array so that none remains."""
    r, g, b = arr[..., 0], arr[..., 1], arr[..., 2]
    red = (r == 255) & (g == 0) & (b == 0)
    yellow = (r == 255) & (g == 255) & (b == 0)
    arr[red] = (254, 0, 0)
    arr[yellow] = (254, 254, 0)
    return arr


def seeded(name):
    return random.Random(name)


def save_bmp(img, name):
    path = os.path.join(DAT, name)
    img.convert("RGB").save(path, format="BMP")
    return path


def save_jpg(img, name, quality=90):
    path = os.path.join(DAT, name)
    img.convert("RGB").save(path, format="JPEG", quality=quality, progressive=False,
                            optimize=False, subsampling=0)
    return path
