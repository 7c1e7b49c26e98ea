#!/usr/bin/python3
"""Measures text contrast in a screenshot, the way a reader meets it.

Usage: contrast.py IMAGE SCALE NAME:X,Y,W,H [NAME:X,Y,W,H ...]
Regions are in device-independent units of the window and are multiplied by SCALE. In each region
the most frequent colour is the background and the pixel that differs most from it is the text;
their contrast ratio (as the Web Content Accessibility Guidelines define it) must reach 4.5:1.
A region named with a trailing "+color" must also hold strongly coloured pixels (an emoji); one
with "+light" or "+dark" must have a light or a dark background. A region named with a trailing
"+frame" is no text but a framed control: each of its four edges must show a line that differs
from both what is inside and what is outside.
Prints one line a region; exits 1 when any region fails. Debian's python3-pil reads the image.
"""
import colorsys
import sys
from collections import Counter

from PIL import Image


def region_pixels(image, x, y, w, h):
    """The pixels of the box (x, y, w, h, device pixels), row by row, as (r, g, b)."""
    return list(image.crop((x, y, x + w, y + h)).getdata())


def luminance(rgb):
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def pixel(image, x, y):
    return image.getpixel((x, y))


def frame_edges(image, x, y, w, h):
    """Names the edges of the box (x, y, w, h, device pixels) that show no line of their own."""
    missing = []
    mid_x, mid_y = x + w // 2, y + h // 2
    edges = {
        # name: (pixels across the edge from outside to inside)
        "left": [(x + d, mid_y) for d in range(-4, 7)],
        "right": [(x + w - 1 - d, mid_y) for d in range(-4, 7)],
        "top": [(mid_x, y + d) for d in range(-4, 7)],
        "bottom": [(mid_x, y + h - 1 - d) for d in range(-4, 7)],
    }
    for name, points in edges.items():
        colours = [pixel(image, px, py) for px, py in points]
        outside, inside = colours[0], colours[-1]
        if not any(ratio(c, outside) > 1.15 and ratio(c, inside) > 1.15 for c in colours[1:-1]):
            missing.append(name)
    return missing


def main(argv):
    # Read once, as 8-bit RGB whatever the file holds (grey, alpha).
    image = Image.open(argv[1]).convert("RGB")
    scale, regions = float(argv[2]), argv[3:]
    failed = False
    for region in regions:
        name, box = region.split(":", 1)
        want_color = name.endswith("+color")
        x, y, w, h = (round(float(v) * scale) for v in box.split(","))
        if name.endswith("+frame"):
            missing = frame_edges(image, x, y, w, h)
            verdict = (f"no line at the {', '.join(missing)} edge" if missing
                       else "all four edges whole")
            print(("ok   " if not missing else "FAIL ") + f"{name}: {verdict}")
            failed = failed or bool(missing)
            continue
        pixels = region_pixels(image, x, y, w, h)
        background = Counter(pixels).most_common(1)[0][0]
        text = max(pixels, key=lambda p: ratio(p, background))
        measured = ratio(text, background)
        line = (f"{name}: text #{text[0]:02x}{text[1]:02x}{text[2]:02x} on "
                f"#{background[0]:02x}{background[1]:02x}{background[2]:02x}: {measured:.2f}:1")
        ok = measured >= 4.5
        if want_color:
            vivid = sum(1 for p in pixels
                        if colorsys.rgb_to_hsv(*(c / 255.0 for c in p))[1] > 0.5
                        and max(p) > 120)
            line += f", {vivid} coloured pixels"
            ok = ok and vivid >= 10
        if name.endswith("+light"):
            ok = ok and luminance(background) > 0.5
        if name.endswith("+dark"):
            ok = ok and luminance(background) < 0.1
        print(("ok   " if ok else "FAIL ") + line)
        failed = failed or not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
