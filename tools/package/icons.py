#!/usr/bin/env python3
"""Draws the application icon from the game's own card backs, in the hicolor sizes.

  icons.py --out DIR --name ID

writes DIR/hicolor/NxN/apps/ID.png for N in SIZES: two cards of a pair, the blue back behind
and the twin-hearts back in front, fanned like a hand.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))

from PIL import Image  # noqa: E402

import render  # noqa: E402
import ui  # noqa: E402

SIZES = [48, 64, 128, 256, 512]
MASTER = 1024


def card(svg, size, angle):
    img = render.svg_to_image(svg, size)
    return img.rotate(angle, resample=Image.BICUBIC, expand=True)


def master():
    side = int(MASTER * 0.66)
    behind = card(ui.back_0(), side, 12)
    front = card(ui.back_2(), side, -9)
    shift = MASTER // 9
    base = Image.new("RGBA", (MASTER, MASTER), (0, 0, 0, 0))
    for img, dx, dy in ((behind, -shift, -shift // 2), (front, shift, shift // 2)):
        shadowed = render.drop_shadow(img, (0, MASTER // 60), MASTER // 70)
        x = (MASTER - shadowed.width) // 2 + dx
        y = (MASTER - shadowed.height) // 2 + dy
        layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
        layer.paste(shadowed, (x, y), shadowed)
        base = Image.alpha_composite(base, layer)
    return base


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--name", required=True)
    args = parser.parse_args()
    big = master()
    for size in SIZES:
        path = os.path.join(args.out, "hicolor", "%dx%d" % (size, size), "apps", args.name + ".png")
        render.save_png(big.resize((size, size), Image.LANCZOS), path)
    print("icons: %s in %s px" % (args.name, ", ".join(str(s) for s in SIZES)), flush=True)


if __name__ == "__main__":
    main()
