#!/usr/bin/python3
"""Makes the world map's two pictures from one equirectangular whole-Earth image (longitude -180
at the left edge to 180 at the right, 90 N at the top to 90 S at the bottom):

  Common/Gui/images/defaultmap.jpg   640 x 320   the built-in map (resource "defaultmap")
  resources/map2048.jpg             2048 x 1024  the high-resolution map the world map zooms on

Usage: /usr/bin/python3 tools/make_world_maps.py [SOURCE [REPOSITORY_ROOT]]
SOURCE defaults to ../shared/data/images/bluemarble_2700x1350.jpg (NASA Blue Marble, public
domain). Needs Debian's python3-pil. Both pictures are scaled with a Lanczos filter and written
as baseline JPEG; the output is the same on every run.
"""
import os
import sys

from PIL import Image

OUTPUTS = (
    (os.path.join("Common", "Gui", "images", "defaultmap.jpg"), (640, 320), 90),
    (os.path.join("resources", "map2048.jpg"), (2048, 1024), 85),
)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..")
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        root, "..", "shared", "data", "images", "bluemarble_2700x1350.jpg")
    image = Image.open(source).convert("RGB")
    width, height = image.size
    if width != 2 * height:
        sys.exit(f"{source}: {width} x {height} is not a 2:1 equirectangular map")
    for name, size, quality in OUTPUTS:
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        image.resize(size, Image.LANCZOS).save(path, "JPEG", quality=quality, optimize=True)
        print(f"{path}: {size[0]} x {size[1]}, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
