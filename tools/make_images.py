#!/usr/bin/python3
"""Draws the program's built-in pictures as PNG files in Common/Gui/images/; the build turns
them into byte arrays inside the program (cmake/EmbedImages.cmake).

Usage: /usr/bin/python3 tools/make_images.py [OUTPUT_FOLDER]
Needs Debian's python3-pil. Every shape is drawn here at eight times the final size and scaled
down, which smooths the edges; the output is the same on every run.

  programicon.png  48 x 48  the program icon: a dish antenna under the geostationary arc
  emblempic.png    60 x 62  the maker's emblem: a globe with an orbit ring and a satellite
  aboutback.png   320 x 240 the about box background: a plain dark-blue gradient
  sky1.png        320 x 240 the GEO-arc plot's default background: a day sky, deep blue at the
                            top to a pale haze at the horizon, with a few soft clouds
  up.png, down.png, left.png, right.png
                   11 x 11  the world map's pan buttons: a dark triangle pointing that way

The world maps (defaultmap.jpg and resources/map2048.jpg) are made by tools/make_world_maps.py.
"""
import math
import os
import sys

from PIL import Image, ImageDraw

SCALE = 8


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def vertical_gradient(size, top, bottom):
    width, height = size
    image = Image.new("RGBA", size)
    draw = ImageDraw.Draw(image)
    for y in range(height):
        colour = lerp(top, bottom, y / max(1, height - 1))
        draw.line([(0, y), (width - 1, y)], fill=colour + (255,))
    return image


def finish(big, size):
    return big.resize(size, Image.LANCZOS)


def program_icon(size=48):
    s = size * SCALE
    u = s / 48.0  # drawing unit: one pixel of the final icon

    tile = vertical_gradient((s, s), (38, 98, 176), (10, 34, 74))
    mask = Image.new("L", (s, s), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, s - 1, s - 1], radius=round(9 * u), fill=255)
    icon = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    icon.paste(tile, (0, 0), mask)
    draw = ImageDraw.Draw(icon)

    # The geostationary arc as seen from the ground, with three satellites on it.
    arc_box = [-2 * u, 10 * u, 50 * u, 62 * u]
    draw.arc(arc_box, start=205, end=335, fill=(255, 201, 60, 255), width=round(2.6 * u))
    cx, cy, r = 24 * u, 36 * u, 26 * u
    for angle in (226, 270, 314):
        a = math.radians(angle)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        d = 2.6 * u
        draw.ellipse([x - d, y - d, x + d, y + d], fill=(255, 255, 255, 255))

    # The dish, drawn upright on a layer of its own and turned towards the arc.
    layer = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    ld = ImageDraw.Draw(layer)
    bowl = [10 * u, 14 * u, 38 * u, 34 * u]
    ld.chord(bowl, start=0, end=180, fill=(236, 240, 246, 255))
    ld.chord([12.5 * u, 20 * u, 35.5 * u, 30.5 * u], start=0, end=180, fill=(186, 198, 214, 255))
    ld.line([(24 * u, 31 * u), (24 * u, 13 * u)], fill=(236, 240, 246, 255), width=round(1.6 * u))
    ld.ellipse([22 * u, 10.5 * u, 26 * u, 14.5 * u], fill=(255, 201, 60, 255))
    layer = layer.rotate(-32, resample=Image.BICUBIC, center=(24 * u, 30 * u),
                         translate=(-5 * u, 6 * u))
    # Mount and pedestal under the dish.
    draw.polygon([(17 * u, 38 * u), (22 * u, 38 * u), (25 * u, 44 * u), (14 * u, 44 * u)],
                 fill=(150, 164, 186, 255))
    icon.alpha_composite(layer)
    draw = ImageDraw.Draw(icon)
    draw.rectangle([11 * u, 43 * u, 28 * u, 45 * u], fill=(120, 134, 158, 255))

    # Keep the rounded corners clean after the dish layer.
    alpha = Image.composite(icon.getchannel("A"), Image.new("L", (s, s), 0), mask)
    icon.putalpha(alpha)
    return finish(icon, (size, size))


def emblem(size=(60, 62)):
    w, h = size[0] * SCALE, size[1] * SCALE
    u = SCALE
    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    cx, cy, r = 30 * u, 31 * u, 21 * u

    # Globe: a disc with parallels and meridians.
    draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(22, 74, 140, 255),
                 outline=(120, 190, 255, 255), width=round(1.6 * u))
    line = (120, 190, 255, 255)
    for lat in (-40, 0, 40):
        y = cy - r * math.sin(math.radians(lat))
        half = r * math.cos(math.radians(lat))
        draw.line([(cx - half, y), (cx + half, y)], fill=line, width=round(0.9 * u))
    for k in (0.35, 0.75):
        draw.ellipse([cx - r * k, cy - r, cx + r * k, cy + r], outline=line, width=round(0.9 * u))
    draw.line([(cx, cy - r), (cx, cy + r)], fill=line, width=round(0.9 * u))

    # A tilted orbit ring in front of the globe, with its satellite.
    ring = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    rd = ImageDraw.Draw(ring)
    rd.ellipse([cx - 29 * u, cy - 8 * u, cx + 29 * u, cy + 8 * u], outline=(255, 201, 60, 255),
               width=round(2.2 * u))
    sx, sy = cx + 29 * u * math.cos(math.radians(70)), cy + 8 * u * math.sin(math.radians(70))
    rd.rectangle([sx - 3.2 * u, sy - 1.6 * u, sx + 3.2 * u, sy + 1.6 * u], fill=(255, 255, 255, 255))
    rd.ellipse([sx - 1.8 * u, sy - 1.8 * u, sx + 1.8 * u, sy + 1.8 * u], fill=(255, 201, 60, 255))
    ring = ring.rotate(24, resample=Image.BICUBIC, center=(cx, cy))
    image.alpha_composite(ring)
    return finish(image, size)


def about_background(size=(320, 240)):
    return vertical_gradient(size, (24, 52, 104), (4, 10, 26)).convert("RGB")


def sky(size=(320, 240)):
    w, h = size[0] * SCALE, size[1] * SCALE
    image = vertical_gradient((w, h), (46, 98, 178), (196, 224, 246))
    # Soft clouds: overlapping pale ellipses, blurred by the final scale-down.
    clouds = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(clouds)
    u = SCALE
    for cx, cy, rx, ry in ((60, 150, 34, 9), (84, 144, 26, 10), (226, 118, 40, 8), (250, 112, 22, 9),
                           (160, 190, 46, 7), (290, 176, 28, 6)):
        draw.ellipse([(cx - rx) * u, (cy - ry) * u, (cx + rx) * u, (cy + ry) * u], fill=(255, 255, 255, 70))
    image.alpha_composite(clouds)
    return finish(image, size).convert("RGB")


def arrow(direction, size=11):
    s = size * SCALE
    image = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    lo, hi, mid = 1.5 * SCALE, s - 1.5 * SCALE, s / 2
    # Drawn pointing up, then turned.
    draw.polygon([(mid, lo), (hi, hi - 1.5 * SCALE), (lo, hi - 1.5 * SCALE)], fill=(32, 32, 32, 255))
    turns = {"up": 0, "left": 90, "down": 180, "right": 270}
    image = image.rotate(turns[direction], resample=Image.BICUBIC, center=(mid, mid))
    return finish(image, (size, size))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "Common", "Gui", "images")
    os.makedirs(out, exist_ok=True)
    pictures = {
        "programicon.png": program_icon(),
        "emblempic.png": emblem(),
        "aboutback.png": about_background(),
        "sky1.png": sky(),
        "up.png": arrow("up"),
        "down.png": arrow("down"),
        "left.png": arrow("left"),
        "right.png": arrow("right"),
    }
    for name, image in pictures.items():
        path = os.path.join(out, name)
        image.save(path, "PNG", optimize=True)
        print(f"{path}: {image.size[0]} x {image.size[1]}, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
