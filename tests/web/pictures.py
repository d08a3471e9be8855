"""The game's ball pictures read from app/forms/pictures (24-bit BMP files), so that the browser tests
tell the balls on the screen apart by their colours."""

import os
import struct

from devtools import Image

NAMES = ["k1", "k2", "k3", "k4", "k5", "kp"]  # colours 1..5, then the marked ball


def read_bmp(path):
    """An uncompressed 24-bit BMP as an Image."""
    with open(path, "rb") as file:
        data = file.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0:
        raise ValueError("%s: not an uncompressed 24-bit BMP" % path)
    stride = (width * 3 + 3) & ~3
    rgba = bytearray(width * abs(height) * 4)
    for y in range(abs(height)):
        source = offset + (abs(height) - 1 - y if height > 0 else y) * stride
        for x in range(width):
            blue, green, red = data[source + x * 3:source + x * 3 + 3]
            rgba[(y * width + x) * 4:(y * width + x + 1) * 4] = bytes((red, green, blue, 255))
    return Image(width, abs(height), bytes(rgba))


class Palette:
    """The colour at the centre of each ball picture: white for an empty position, 1..5, 6 grey."""

    def __init__(self, folder, suffix=""):
        self.pictures = [read_bmp(os.path.join(folder, name + suffix + ".bmp")) for name in NAMES]
        self.colours = [(255, 255, 255)] + [p.rgb(p.width // 2, p.height // 2) for p in self.pictures]
        if len(set(self.colours)) != len(self.colours):
            raise ValueError("two ball pictures agree at their centres")

    def value(self, rgb, tolerance=0):
        """The board value whose colour rgb is (within tolerance per channel), else -1."""
        best, distance = -1, tolerance + 1
        for value, colour in enumerate(self.colours):
            d = max(abs(a - b) for a, b in zip(rgb, colour))
            if d < distance:
                best, distance = value, d
        return best
