#!/usr/bin/env python3
"""Writes app/TessevoSettings.ico, the program's icon: 32 x 32 and 16 x 16, 16 colours.

Cascaded windows with title bars and a gear in front of them: the settings of a window tool.
The windows are rectangles, the gear a silhouette table that gets an outline and 3-D shading.
The ICO bytes are packed by hand: ICONDIR, one ICONDIRENTRY per image, then per image a
BITMAPINFOHEADER of doubled height, the palette, the 4-bit colour bitmap and the 1-bit
transparency mask, rows bottom-up and padded to 4 bytes.

Run from anywhere: python3 scripts/make-icon.py
"""

import pathlib
import struct

# The standard 16-colour VGA palette, in the order Windows uses, as (red, green, blue).
VGA_PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, NAVY, TEAL, SILVER, GREY, WHITE = 0, 4, 6, 7, 8, 15

# Gear silhouettes: '#' is the gear, '.' is not.
GEAR_16 = """
......####......
..##..####..##..
.####.####.####.
.##############.
..############..
..############..
################
#######..#######
#######..#######
################
..############..
..############..
.##############.
.####.####.####.
..##..####..##..
......####......
"""

GEAR_8 = """
...##...
.######.
.######.
###..###
###..###
.######.
.######.
...##...
"""


class Canvas:
    def __init__(self, size):
        self.pixels = [[None] * size for _ in range(size)]  # None is transparent

    def fill(self, left, top, width, height, colour):
        for y in range(top, top + height):
            for x in range(left, left + width):
                self.pixels[y][x] = colour

    def window(self, left, top, width, height, title_colour, title_height):
        """A window: black frame, a title bar with a caption stroke, white client area."""
        self.fill(left, top, width, height, BLACK)
        self.fill(left + 1, top + 1, width - 2, title_height, title_colour)
        self.fill(left + 1, top + 2 + title_height, width - 2, height - 3 - title_height, WHITE)
        if title_height >= 3:
            self.fill(left + 2, top + 2, width // 3, title_height - 2, WHITE)

    def text_lines(self, left, top, lengths):
        """Grey strokes standing for the lines of a window's content."""
        for row, length in enumerate(lengths):
            self.fill(left, top + 2 * row, length, 1, GREY)

    def gear(self, silhouette, left, top, lit=True):
        """The silhouette with a black outline; lit from the top left, or flat when small."""
        rows = silhouette.strip("\n").split("\n")

        def inside(x, y):
            return 0 <= y < len(rows) and 0 <= x < len(rows[y]) and rows[y][x] == "#"

        def edge(x, y):
            neighbours = ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))
            return not all(inside(*n) for n in neighbours)

        def face(x, y):
            return inside(x, y) and not edge(x, y)

        for y, row in enumerate(rows):
            for x in range(len(row)):
                if not inside(x, y):
                    continue
                if edge(x, y):
                    colour = BLACK
                elif not lit:
                    colour = SILVER
                elif not (face(x - 1, y) and face(x, y - 1)):
                    colour = WHITE
                elif not (face(x + 1, y) and face(x, y + 1)):
                    colour = GREY
                else:
                    colour = SILVER
                self.pixels[top + y][left + x] = colour


def icon_32():
    canvas = Canvas(32)
    canvas.window(0, 0, 20, 14, TEAL, 4)
    canvas.window(5, 4, 21, 15, TEAL, 4)
    canvas.window(10, 8, 22, 17, NAVY, 4)
    canvas.text_lines(12, 15, [10, 14, 6, 9])
    canvas.gear(GEAR_16, 16, 16)
    return canvas.pixels


def icon_16():
    canvas = Canvas(16)
    canvas.window(0, 0, 12, 9, TEAL, 2)
    canvas.window(3, 3, 11, 9, NAVY, 2)
    canvas.gear(GEAR_8, 8, 8, lit=False)
    return canvas.pixels


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def image_data(pixels):
    """BITMAPINFOHEADER, palette, colour bitmap and mask of one icon image."""
    size = len(pixels)
    colour_rows, mask_rows = [], []
    for row in reversed(pixels):  # bitmaps are stored bottom-up
        # A transparent pixel is black in the colour bitmap and set in the mask.
        indices = [0 if p is None else p for p in row]
        colour_rows.append(padded(bytes(
            (indices[x] << 4) | indices[x + 1] for x in range(0, size, 2))))
        mask = 0
        for p in row:
            mask = (mask << 1) | (p is None)
        mask_rows.append(padded(mask.to_bytes(size // 8, "big")))
    colour, mask = b"".join(colour_rows), b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(colour) + len(mask),
                         0, 0, 16, 0)
    palette = b"".join(bytes((blue, green, red, 0)) for red, green, blue in VGA_PALETTE)
    return header + palette + colour + mask


def icon_file(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, bodies = b"", b""
    for pixels in images:
        body = image_data(pixels)
        size = len(pixels)
        entries += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(body), offset)
        bodies += body
        offset += len(body)
    return directory + entries + bodies


def main():
    target = pathlib.Path(__file__).resolve().parent.parent / "app" / "TessevoSettings.ico"
    target.parent.mkdir(exist_ok=True)
    target.write_bytes(icon_file([icon_32(), icon_16()]))
    print(target)


if __name__ == "__main__":
    main()
