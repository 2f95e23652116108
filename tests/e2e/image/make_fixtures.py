#!/usr/bin/env python3
"""Writes the picture fixtures of the image e2e tests and the golden files that the converted
pictures are compared with. Everything is built byte by byte from the file formats here, not
with the program under test, so the golden files check the program rather than restate it.
Run it in this folder; the files it writes are kept in the repository."""

import struct
import zlib


def png(width, height, bit_depth, colour_type, rows, palette=None, interlaced=False):
    """A PNG file; rows are the packed scanlines (top line first) of the whole picture, or,
    interlaced, the scanlines of the seven passes in order."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\x00" + r for r in rows)  # filter 0 on every line
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0,
                                      1 if interlaced else 0))
    if palette:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    out += chunk(b"IDAT", zlib.compress(raw, 9))
    out += chunk(b"IEND", b"")
    return out


def row_size(bits, width):
    return (bits * width + 31) // 32 * 4


def bmp(width, height, bits, rows_bottom_up, colours=()):
    """A bitmap file with a 40-byte information header; colours are (blue, green, red)."""
    table = b"".join(bytes(c) + b"\x00" for c in colours)
    data = b"".join(r.ljust(row_size(bits, width), b"\x00") for r in rows_bottom_up)
    offset = 14 + 40 + len(table)
    header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 0, 0,
                       len(colours) if bits <= 8 else 0, 0)
    return header + info + table + data


def ymg(flags, key, bits, width, height, table, colour, alpha=b""):
    return struct.pack("<IIiIIIII", 0x1A555947, flags, key, bits, width, height, len(colour),
                       len(alpha)) + table + colour + alpha


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


# colour.png: 4 × 3 colour pixels (red, green, blue).
colour_rgb = [
    [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)],
    [(10, 20, 30), (40, 50, 60), (70, 80, 90), (100, 110, 120)],
    [(0, 0, 0), (128, 128, 128), (1, 2, 3), (250, 251, 252)],
]
write("colour.png", png(4, 3, 8, 2, [bytes(c for p in r for c in p) for r in colour_rgb]))
# Its bitmap: 24-bit, rows bottom-up, blue green red.
colour_bgr_rows = [bytes(c for (r, g, b) in line for c in (b, g, r)) for line in reversed(colour_rgb)]
write("colour.bmp.expected", bmp(4, 3, 24, colour_bgr_rows))

# palette.png: 5 × 2, 4-bit palette of three colours.
palette = [(0, 0, 0), (200, 100, 50), (1, 2, 3)]
indices = [[1, 2, 0, 1, 2], [2, 2, 1, 0, 0]]
def pack4(line):
    line = line + [0] * (len(line) % 2)
    return bytes(line[i] << 4 | line[i + 1] for i in range(0, len(line), 2))
write("palette.png", png(5, 2, 4, 3, [pack4(r) for r in indices], palette=palette))
# Its bitmap keeps the palette: 8-bit indices, a three-entry colour table.
write("palette.bmp.expected",
      bmp(5, 2, 8, [bytes(r) for r in reversed(indices)], [(b, g, r) for (r, g, b) in palette]))

# grey_alpha16.png: 3 × 2 grey + alpha, 16 bits per channel, Adam7 interlaced. Every value is
# a byte repeated (v · 257), so scaling to 8 bits gives v exactly.
grey = [[(0xFF, 0x80), (0x40, 0x00), (0x00, 0xFF)], [(0x12, 0x34), (0x56, 0x78), (0x9A, 0xBC)]]
def ga16(pixels):
    return b"".join(struct.pack(">HH", g * 257, a * 257) for g, a in pixels)
# Adam7 passes of a 3 × 2 picture: 1 (0,0); 4 (2,0); 6 (1,0); 7 the whole second line.
passes = [ga16([grey[0][0]]), ga16([grey[0][2]]), ga16([grey[0][1]]), ga16(grey[1])]
write("grey_alpha16.png", png(3, 2, 16, 4, passes, interlaced=True))
# Converted to a raw .ymg: 24-bit colour and an 8-bit alpha plane (kind 2), both bottom-up.
write("grey_alpha16.ymg.expected",
      ymg(0x01000003, -1, 24, 3, 2, b"",
          b"".join(bytes(g for g, a in line for _ in range(3)).ljust(12, b"\x00") for line in reversed(grey)),
          b"".join(bytes(a for g, a in line).ljust(4, b"\x00") for line in reversed(grey))))

# narrow.bmp: 1-bit, 3 × 2 (one byte of pixels per row): the narrow rows of the old writers.
narrow_rows = [bytes([0b10100000]), bytes([0b01000000])]  # bottom line first
narrow_colours = [(0, 0, 0), (255, 255, 255)]
write("narrow.bmp", bmp(3, 2, 1, narrow_rows, narrow_colours))
# Stored raw as .ymg: the two palette entries and 4-byte rows.
write("narrow.ymg.expected",
      ymg(0x01000000, -1, 1, 3, 2, b"".join(bytes(c) + b"\x00" for c in narrow_colours),
          b"".join(r.ljust(4, b"\x00") for r in narrow_rows)))

# lzss.ymg: 2 × 2, 24-bit with an alpha plane (kind 2), LZSS storage 0x04, not scrambled. The
# top row repeats the bottom one: eight literals, then one reference to window place 4078
# (where the first byte went) of 8 bytes (b0 0xEE, b1 0xF0 | 8 - 3).
bottom = bytes([10, 20, 30, 40, 50, 60, 0, 0])
colour_stream = b"\xff" + bottom + b"\x00" + b"\xee\xf5"
alpha_stream = b"\xff" + bytes([255, 128, 0, 0, 64, 32, 0, 0])
write("lzss.ymg", ymg(0x04000003, -1, 24, 2, 2, b"", colour_stream, alpha_stream))
# Through PNG and back to a raw .ymg: the same pixels and alpha.
write("lzss.ymg.expected",
      ymg(0x01000003, -1, 24, 2, 2, b"", bottom + bottom, bytes([255, 128, 0, 0, 64, 32, 0, 0])))

# gradient.bmp: 64 × 32, 24-bit; lines of noise that repeat every 4 lines, so classic LZSS
# stores it in fewer bytes than raw but still in more than 256 (long enough to scramble).
seed = 12345
def noise():
    global seed
    seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
    return seed >> 16 & 0xFF
pattern = [bytes(noise() for _ in range(64 * 3)) for _ in range(4)]
write("gradient.bmp", bmp(64, 32, 24, [pattern[y % 4] for y in range(32)]))

# Malformed files.
# A 640 × 480 picture whose LZSS data is ten bytes long.
write("truncated.ymg", ymg(0x04000000, -1, 24, 640, 480, b"", bytes(10)))
# A bitmap whose pixel bits would start past the end of the file.
bad = bytearray(bmp(4, 3, 24, colour_bgr_rows))
bad[10:14] = struct.pack("<I", 0x00FFFF00)
write("bad_offset.bmp", bytes(bad))
# A kind this system has no reader for.
write("picture.gif", b"GIF89a\x01\x00\x01\x00\x00\x00\x00;")
# A picture plug-in library of the original platform: never loaded.
write("filter.spi", b"MZ\x90\x00")
