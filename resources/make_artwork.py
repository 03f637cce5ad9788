#!/usr/bin/python3
"""Draws the program's artwork: the window skin (resources/skin.bmp) and the
icon with its three images (resources/calc.ico).

Everything is painted in palette indexes, so the files come out exactly as
the resources need them: 8-bit (and one 4-bit) pictures with full colour
tables, uncompressed. The lettering is rendered by ImageMagick's convert
with fonts from Debian packages (fonts-urw-base35, fonts-dejavu-core) and
used as a coverage mask. Run from anywhere: resources/make_artwork.py
"""

import math
import os
import random
import struct
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCRIPT_FONT = "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf"
ICON_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

SKIN_WIDTH, SKIN_HEIGHT = 396, 257
PIXELS_PER_METRE = 3779  # 96 dots per inch
BORDER = 3
TITLE = "Калькулятор"

# Palette ranges of the skin: texture, border, lettering.
TEXTURE, BORDER_BASE, LETTER_BASE = 0, 128, 192
TEXTURE_LEVELS, BORDER_LEVELS, LETTER_LEVELS = 128, 64, 64


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def ramp(a, b, count):
    return [mix(a, b, i / (count - 1)) for i in range(count)]


def text_mask(width, height, font, size, text, placement):
    """Coverage 0..255 of `text` drawn white on black, one byte per pixel."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "mask.gray")
        subprocess.run(
            ["convert", "-size", f"{width}x{height}", "xc:black", "-font", font,
             "-pointsize", str(size), "-fill", "white"] + placement
            + [text, "-depth", "8", f"gray:{out}"],
            check=True)
        with open(out, "rb") as f:
            data = f.read()
    assert len(data) == width * height
    return data


def streak_profile(length, rng, fastest):
    """A 1-D noise of a few sines, none faster than `fastest` radians a pixel."""
    waves = [(rng.uniform(0.01, fastest), rng.uniform(0, 2 * math.pi), rng.uniform(0.2, 1.0))
             for _ in range(9)]
    total = sum(w for _, _, w in waves)
    return [sum(w * math.sin(f * i + p) for f, p, w in waves) / total for i in range(length)]


def texture_level(x, y, across, along):
    """Dark red and black streaks running slightly downhill to the right."""
    w = int(y * 0.99 - x * 0.14) + SKIN_WIDTH
    u = int(x * 0.99 + y * 0.14)
    v = 0.5 + 0.55 * across[w] + 0.3 * along[u]
    v = min(1.0, max(0.0, v)) ** 1.6
    return TEXTURE + round(v * (TEXTURE_LEVELS - 1))


def border_level(x, y):
    """Yellow at the outer edge and the top-left, orange inwards and bottom-right."""
    depth = min(x, y, SKIN_WIDTH - 1 - x, SKIN_HEIGHT - 1 - y)
    if depth >= BORDER:
        return None
    t = 0.55 * depth / (BORDER - 1) + 0.45 * (x + y) / (SKIN_WIDTH + SKIN_HEIGHT)
    return BORDER_BASE + round(t * (BORDER_LEVELS - 1))


def skin_palette():
    colours = ramp((0, 0, 0), (125, 8, 6), TEXTURE_LEVELS)
    colours += ramp((255, 236, 64), (242, 112, 0), BORDER_LEVELS)
    colours += ramp((70, 0, 0), (232, 24, 16), LETTER_LEVELS)
    assert len(colours) == 256
    return colours


def skin_pixels():
    """Palette indexes, top row first."""
    rng = random.Random(105)
    across = streak_profile(2 * SKIN_WIDTH + SKIN_HEIGHT, rng, 0.9)
    along = streak_profile(2 * SKIN_WIDTH, rng, 0.05)
    placement = ["-gravity", "NorthWest", "-annotate", "+12+1"]
    letters = text_mask(SKIN_WIDTH, SKIN_HEIGHT, SCRIPT_FONT, 28, TITLE, placement)
    shadow = text_mask(SKIN_WIDTH, SKIN_HEIGHT, SCRIPT_FONT, 28, TITLE,
                       ["-gravity", "NorthWest", "-annotate", "+14+3"])
    pixels = []
    for y in range(SKIN_HEIGHT):
        for x in range(SKIN_WIDTH):
            i = y * SKIN_WIDTH + x
            level = border_level(x, y)
            if level is None:
                level = texture_level(x, y, across, along)
                level = round(level * (1 - 0.85 * shadow[i] / 255))
                if letters[i] > 24:
                    level = LETTER_BASE + round(letters[i] / 255 * (LETTER_LEVELS - 1))
            pixels.append(level)
    return pixels


def palette_bytes(colours, count):
    out = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    return out + b"\0" * (4 * count - len(out))


def packed_rows(pixels, width, height, bits):
    """Bottom-up rows of `bits`-bit indexes, each padded to 4 bytes."""
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in reversed(range(height)):
        row = pixels[y * width:(y + 1) * width]
        if bits == 8:
            data = bytes(row)
        else:
            data = bytes((row[i] << 4) | row[i + 1] for i in range(0, width, 2))
        rows.append(data + b"\0" * (stride - len(data)))
    return b"".join(rows)


def info_header(width, height, bits, image_bytes, colours, ppm):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_bytes,
                       ppm, ppm, colours, 0)


def write_skin(path):
    colours = skin_palette()
    image = packed_rows(skin_pixels(), SKIN_WIDTH, SKIN_HEIGHT, 8)
    header = info_header(SKIN_WIDTH, SKIN_HEIGHT, 8, len(image), 256, PIXELS_PER_METRE)
    table = palette_bytes(colours, 256)
    offset = 14 + len(header) + len(table)
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset))
        f.write(header + table + image)


def icon_image(size, levels):
    """Palette and indexes of one icon: yellow 'Calc' on a diagonal over blue."""
    ground = ramp((40, 90, 230), (6, 24, 120), levels // 2)
    letters = ramp((20, 50, 160), (255, 232, 0), levels // 2)
    mask = text_mask(size, size, ICON_FONT, size * 0.40, "Calc",
                     ["-gravity", "center", "-annotate", "-45x-45+0+0"])
    pixels = []
    for y in range(size):
        for x in range(size):
            edge = x in (0, size - 1) or y in (0, size - 1)
            t = 1.0 if edge else (x + y) / (2 * size - 2)
            level = round(t * (levels // 2 - 1))
            cover = mask[y * size + x]
            if cover > 40:
                level = levels // 2 + round(cover / 255 * (levels // 2 - 1))
            pixels.append(level)
    return ground + letters, pixels


def icon_entry_data(size, bits):
    levels = 1 << bits
    colours, pixels = icon_image(size, levels)
    xor = packed_rows(pixels, size, size, bits)
    and_mask = b"\0" * ((size + 31) // 32 * 4 * size)  # every pixel opaque
    header = info_header(size, 2 * size, bits, len(xor) + len(and_mask), 0, 0)
    return header + palette_bytes(colours, levels) + xor + and_mask


def write_icon(path):
    images = [(32, 4), (32, 8), (48, 8)]
    blobs = [icon_entry_data(size, bits) for size, bits in images]
    offset = 6 + 16 * len(images)
    out = struct.pack("<HHH", 0, 1, len(images))
    for (size, bits), blob in zip(images, blobs):
        count = 16 if bits == 4 else 0
        out += struct.pack("<BBBBHHII", size, size, count, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(out + b"".join(blobs))


def main():
    resources = os.path.join(ROOT, "resources")
    write_skin(os.path.join(resources, "skin.bmp"))
    write_icon(os.path.join(resources, "calc.ico"))


if __name__ == "__main__":
    main()
