#!/usr/bin/env python3
"""Writes app/TessevoSettings.ico, the program's icon, in seven sizes.

Cascaded windows with title bars and a gear in front of them: the settings of a window tool.
Every size is drawn for itself, not scaled from another:
- 32 x 32 and 16 x 16 in 16 colours, first in the file: what the program shows at 96 DPI.
  The windows are rectangles, the gear a silhouette table that gets an outline and 3-D shading.
- 20, 24, 40, 48 and 64 in 32-bit colour with alpha, for larger display scales. Each size
  has its row in LOOKS: how many windows, where, frame and title bar, strokes, gear. The
  windows are rectangles on whole pixels. From 40 up the gear is a polar outline, supersampled
  for smooth edges; at 20 and 24 a smooth gear blurs into grey, so there it is a silhouette
  table as in the 16-colour images. Light from the top left casts soft shadows.
The ICO bytes are packed by hand: ICONDIR, one ICONDIRENTRY per image, then per image a
BITMAPINFOHEADER of doubled height, the palette (16 colours only), the colour bitmap and the
1-bit transparency mask, rows bottom-up and padded to 4 bytes. The 32-bit images are
bitmaps too, not PNG: every Windows version and Wine read those.

Run from anywhere: python3 scripts/make-icon.py
"""

import math
import pathlib
import struct
from dataclasses import dataclass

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

GEAR_13 = """
.....###.....
.##..###..##.
.###########.
.###########.
..#########..
#####...#####
#####...#####
#####...#####
..#########..
.###########.
.###########.
.##..###..##.
.....###.....
"""

GEAR_10 = """
....##....
.#.####.#.
.########.
.########.
####..####
####..####
.########.
.########.
.#.####.#.
....##....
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

        for y, row in enumerate(rows):
            for x in range(len(row)):
                if inside(x, y):
                    self.pixels[top + y][left + x] = pixel_gear_colour(inside, x, y, lit)


def pixel_gear_colour(inside, x, y, lit=True):
    """A gear pixel's palette colour: black on the edge of the silhouette, white where the
    face begins at the top left, grey where it ends at the bottom right, silver between."""

    def edge(x, y):
        neighbours = ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))
        return not all(inside(*n) for n in neighbours)

    def face(x, y):
        return inside(x, y) and not edge(x, y)

    if edge(x, y):
        return BLACK
    if not lit:
        return SILVER
    if not (face(x - 1, y) and face(x, y - 1)):
        return WHITE
    if not (face(x + 1, y) and face(x, y + 1)):
        return GREY
    return SILVER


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


# The 32-bit images. Colours are (red, green, blue), the 16-colour palette's own; the light
# from the top left makes lighter and darker tones of them.
RGB_BLACK, RGB_NAVY, RGB_TEAL = VGA_PALETTE[BLACK], VGA_PALETTE[NAVY], VGA_PALETTE[TEAL]
RGB_SILVER, RGB_GREY, RGB_WHITE = VGA_PALETTE[SILVER], VGA_PALETTE[GREY], VGA_PALETTE[WHITE]


def mix(colour, other, amount):
    return tuple(a + (b - a) * amount for a, b in zip(colour, other))


def clamp(value, low=0.0, high=1.0):
    return max(low, min(high, value))


@dataclass
class Gear:
    """A gear from its outline in polar terms: tapered teeth standing on a rim, a round hole."""
    centre: float  # x and y of the middle; pixel centres lie at .5
    tip: float  # radius to the ends of the teeth
    root: float  # radius of the rim between the teeth
    hole: float  # radius of the hole in the middle
    teeth: int
    tip_width: float  # half the width of a tooth at its end
    root_width: float  # ... and where it leaves the rim
    outline: float  # width of the black outline
    bevel: float  # width of the lit and shaded band inside the outline
    casts_shadow = True

    def distance(self, x, y):
        """Signed distance to the outline, about: negative inside. One tooth points up."""
        dx, dy = x - self.centre, y - self.centre
        radius = math.hypot(dx, dy)
        pitch = 2 * math.pi / self.teeth
        angle = (math.atan2(dy, dx) + math.pi / 2) % pitch
        angle = min(angle, pitch - angle)  # from the axis of the nearest tooth
        along, across = radius * math.cos(angle), radius * math.sin(angle)
        taper = clamp((along - self.root) / (self.tip - self.root))
        half_width = self.root_width + (self.tip_width - self.root_width) * taper
        tooth = max(across - half_width, along - self.tip)
        return max(min(radius - self.root, tooth), self.hole - radius)

    def colour(self, x, y):
        """Black outline, then a band lit on the edges that face the top left, then silver."""
        inside = -self.distance(x, y)
        if inside < 0:
            return None
        if inside < self.outline:
            return RGB_BLACK
        if inside < self.outline + self.bevel:
            step = 0.01
            normal_x = self.distance(x + step, y) - self.distance(x - step, y)
            normal_y = self.distance(x, y + step) - self.distance(x, y - step)
            length = math.hypot(normal_x, normal_y) * math.sqrt(2) or 1  # flat on a ridge
            facing = -(normal_x + normal_y) / length
            return mix(RGB_SILVER, RGB_WHITE if facing > 0 else RGB_GREY, clamp(1.5 * abs(facing)))
        return RGB_SILVER

    def draw(self, canvas):
        canvas.supersampled(self.colour)


@dataclass
class PixelGear:
    """A gear small enough to be drawn pixel by pixel, as in the 16-colour images; the light
    is softer than theirs, the 32-bit colours allowing it."""
    silhouette: str
    left: int
    top: int
    casts_shadow = False  # it would fill the hole, one or two pixels wide

    def inside(self, x, y):
        rows = self.silhouette.strip("\n").split("\n")
        x, y = x - self.left, y - self.top
        return 0 <= y < len(rows) and 0 <= x < len(rows[y]) and rows[y][x] == "#"

    def draw(self, canvas):
        softer = {WHITE: mix(RGB_SILVER, RGB_WHITE, 0.4)}
        for y in range(canvas.size):
            for x in range(canvas.size):
                if self.inside(x, y):
                    colour = pixel_gear_colour(self.inside, x, y)
                    canvas.paint(x, y, softer.get(colour, VGA_PALETTE[colour]), 1)


def box_distance(left, top, width, height, x, y):
    """Signed distance from a rectangle's edge: negative inside."""
    out_x = max(left - x, x - left - width)
    out_y = max(top - y, y - top - height)
    return math.hypot(max(out_x, 0), max(out_y, 0)) + min(max(out_x, out_y), 0)


@dataclass
class Look:
    """Everything one size chooses for itself."""
    size: int
    windows: list  # (left, top, width, height, title colour), back to front
    frame: int  # thickness of a window's frame and of the line under its title bar
    title: int  # height of a title bar
    caption: int  # height of the white stroke in a title bar, at both ends inset by its gap
    lines: tuple  # content strokes of the front window: (left, top, height, pitch, lengths)
    gear: object  # a Gear, or a PixelGear when small
    shadow: tuple  # (offset down and right, softness, opacity)


class RgbaCanvas:
    def __init__(self, size):
        # Straight, not premultiplied, colour; alpha from 0 to 1.
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
        self.size = size

    def paint(self, x, y, colour, opacity):
        """Lays the colour over the pixel."""
        if opacity <= 0 or not (0 <= x < self.size and 0 <= y < self.size):
            return
        *below, alpha = self.pixels[y][x]
        total = opacity + alpha * (1 - opacity)
        self.pixels[y][x] = (*((c * opacity + b * alpha * (1 - opacity)) / total
                               for c, b in zip(colour, below)), total)

    def fill(self, left, top, width, height, colour):
        for y in range(top, top + height):
            for x in range(left, left + width):
                self.paint(x, y, colour, 1)

    def gradient(self, left, top, width, height, start, end):
        """From the start colour at the left to the end colour at the right."""
        for x in range(width):
            self.fill(left + x, top, 1, height, mix(start, end, x / max(width - 1, 1)))

    def shadow(self, distance, look):
        """A soft shadow of the shape whose signed distance is given, thrown down and right."""
        offset, softness, opacity = look.shadow
        for y in range(self.size):
            for x in range(self.size):
                outside = distance(x + 0.5 - offset, y + 0.5 - offset)
                self.paint(x, y, RGB_BLACK, opacity * clamp(0.5 - outside / (1 + softness)))

    def supersampled(self, colour_at, samples=6):
        """Each pixel the average of samples x samples points; None at a point is clear."""
        for y in range(self.size):
            for x in range(self.size):
                hits = [colour_at(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
                        for j in range(samples) for i in range(samples)]
                hits = [h for h in hits if h is not None]
                if hits:
                    average = tuple(sum(channel) / len(hits) for channel in zip(*hits))
                    self.paint(x, y, average, len(hits) / samples ** 2)


def draw_window(canvas, look, left, top, width, height, title_colour):
    """Black frame; a title bar lit from the left with its caption stroke; white client area."""
    frame = look.frame
    canvas.fill(left, top, width, height, RGB_BLACK)
    canvas.gradient(left + frame, top + frame, width - 2 * frame, look.title,
                    mix(title_colour, RGB_WHITE, 0.3), title_colour)
    gap = (look.title - look.caption) // 2
    canvas.fill(left + frame + gap, top + frame + gap, width // 3, look.caption, RGB_WHITE)
    canvas.fill(left + frame, top + 2 * frame + look.title, width - 2 * frame,
                height - 3 * frame - look.title, RGB_WHITE)


def draw(look):
    canvas = RgbaCanvas(look.size)
    for left, top, width, height, title_colour in look.windows:
        canvas.shadow(lambda x, y: box_distance(left, top, width, height, x, y), look)
        draw_window(canvas, look, left, top, width, height, title_colour)
    left, top, height, pitch, lengths = look.lines
    for row, length in enumerate(lengths):
        canvas.fill(left, top + pitch * row, length, height, RGB_GREY)
    if look.gear.casts_shadow:
        canvas.shadow(look.gear.distance, look)
    look.gear.draw(canvas)
    return canvas.pixels


LOOKS = [
    Look(20, windows=[(0, 0, 14, 11, RGB_TEAL), (4, 4, 15, 13, RGB_NAVY)],
         frame=1, title=3, caption=1,
         lines=(6, 10, 1, 2, [7, 5, 3]), gear=PixelGear(GEAR_10, 10, 10), shadow=(1, 0, 0.25)),
    Look(24, windows=[(0, 0, 14, 10, RGB_TEAL), (3, 3, 14, 10, RGB_TEAL),
                      (6, 6, 17, 16, RGB_NAVY)],
         frame=1, title=3, caption=1,
         lines=(8, 12, 1, 2, [8, 10, 4, 6]), gear=PixelGear(GEAR_13, 11, 11),
         shadow=(1, 0, 0.25)),
    Look(40, windows=[(0, 0, 25, 18, RGB_TEAL), (6, 5, 26, 19, RGB_TEAL),
                      (12, 10, 26, 26, RGB_NAVY)],
         frame=1, title=4, caption=2,
         lines=(15, 19, 1, 2, [12, 17, 7, 11, 9, 14]),
         gear=Gear(29, tip=10, root=7.5, hole=3, teeth=8, tip_width=2, root_width=2.6,
                   outline=1.2, bevel=1),
         shadow=(1, 1, 0.3)),
    Look(48, windows=[(0, 0, 30, 21, RGB_TEAL), (7, 6, 32, 23, RGB_TEAL),
                      (15, 12, 31, 31, RGB_NAVY)],
         frame=1, title=6, caption=2,
         lines=(18, 23, 2, 4, [15, 21, 9, 14, 11]),
         gear=Gear(36, tip=12, root=9, hole=3, teeth=8, tip_width=2, root_width=2.7,
                   outline=1, bevel=1.4),
         shadow=(1.5, 1.5, 0.3)),
    Look(64, windows=[(0, 0, 40, 28, RGB_TEAL), (10, 8, 42, 30, RGB_TEAL),
                      (20, 16, 42, 40, RGB_NAVY)],
         frame=2, title=7, caption=3,
         lines=(24, 29, 2, 4, [20, 28, 12, 18, 14]),
         gear=Gear(48, tip=16, root=12, hole=4, teeth=8, tip_width=3, root_width=3.7,
                   outline=1.8, bevel=1.6),
         shadow=(2, 2, 0.3)),
]


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def mask_bits(size, transparent):
    """The 1-bit AND mask, bottom-up: a set bit where the pixel is clear."""
    rows = []
    for y in reversed(range(size)):
        mask = 0
        for x in range(size):
            mask = (mask << 1) | transparent(x, y)
        rows.append(padded(mask.to_bytes((size + 7) // 8, "big")))
    return b"".join(rows)


def header(size, bit_count, image_bytes, colours_used):
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bit_count, 0, image_bytes,
                       0, 0, colours_used, 0)


def sixteen_colour_image(pixels):
    """BITMAPINFOHEADER, palette, 4-bit colour bitmap and mask."""
    size = len(pixels)
    colour_rows = []
    for row in reversed(pixels):  # bitmaps are stored bottom-up
        # A transparent pixel is black in the colour bitmap and set in the mask.
        indices = [0 if p is None else p for p in row]
        colour_rows.append(padded(bytes(
            (indices[x] << 4) | indices[x + 1] for x in range(0, size, 2))))
    colour = b"".join(colour_rows)
    mask = mask_bits(size, lambda x, y: pixels[y][x] is None)
    palette = b"".join(bytes((blue, green, red, 0)) for red, green, blue in VGA_PALETTE)
    return header(size, 4, len(colour) + len(mask), 16) + palette + colour + mask


def true_colour_image(pixels):
    """BITMAPINFOHEADER, 32-bit colour bitmap with straight alpha, and mask."""
    size = len(pixels)
    colour = bytearray()
    for row in reversed(pixels):
        for red, green, blue, alpha in row:
            if round(alpha * 255) == 0:
                red = green = blue = 0
            colour += bytes(round(c) for c in (blue, green, red, alpha * 255))
    mask = mask_bits(size, lambda x, y: round(pixels[y][x][3] * 255) == 0)
    return header(size, 32, len(colour) + len(mask), 0) + bytes(colour) + mask


def icon_file(images):
    """images: (pixels, bit count) per image, in the order of the file."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, bodies = b"", b""
    for pixels, bit_count in images:
        if bit_count == 4:
            body, colours = sixteen_colour_image(pixels), 16
        else:
            body, colours = true_colour_image(pixels), 0
        size = len(pixels)
        entries += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bit_count, len(body),
                               offset)
        bodies += body
        offset += len(body)
    return directory + entries + bodies


def main():
    target = pathlib.Path(__file__).resolve().parent.parent / "app" / "TessevoSettings.ico"
    target.parent.mkdir(exist_ok=True)
    images = [(icon_32(), 4), (icon_16(), 4)] + [(draw(look), 32) for look in LOOKS]
    target.write_bytes(icon_file(images))
    print(target)


if __name__ == "__main__":
    main()
