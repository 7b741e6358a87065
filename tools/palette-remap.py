#!/usr/bin/env python3
"""Re-indexes a 24-bit BMP into the colour table of an 8-bit BMP: each pixel becomes the index of
the nearest colour (squared distance in RGB; the first of equals), the table's last index left
out. The result is an uncompressed 8-bit BMP with the reference's whole table, so its indices mean
the reference's colours. Usage: palette-remap.py <truecolour.bmp> <palette.bmp> <out.bmp> [x,y ...]
where each x,y (from the top left) is a pixel of the transparent colour: those take the last
index, which no other pixel has."""
import struct
import sys


def read_bmp(path):
    data = open(path, 'rb').read()
    offset = struct.unpack_from('<I', data, 10)[0]
    header = struct.unpack_from('<I', data, 14)[0]
    width, height = struct.unpack_from('<ii', data, 18)
    bits = struct.unpack_from('<H', data, 28)[0]
    used = struct.unpack_from('<I', data, 46)[0]
    return data, offset, header, width, height, bits, used


def main():
    source, palette, out = sys.argv[1:4]
    keys = [tuple(int(v) for v in k.split(',')) for k in sys.argv[4:]]
    data, offset, header, width, height, bits, _ = read_bmp(source)
    if bits != 24:
        sys.exit('palette-remap: the source must be a 24-bit BMP')
    pdata, _, pheader, _, _, pbits, pused = read_bmp(palette)
    if pbits != 8:
        sys.exit('palette-remap: the palette must come from an 8-bit BMP')
    count = pused or 256
    table = pdata[14 + pheader:14 + pheader + 4 * count]
    colours = [(table[4 * i + 2], table[4 * i + 1], table[4 * i]) for i in range(count)]
    cache = {}

    def nearest(rgb):
        if rgb not in cache:
            cache[rgb] = min(range(count - 1), key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, colours[i])))
        return cache[rgb]

    rows = abs(height)
    stride = (width * 3 + 3) & ~3
    out_stride = (width + 3) & ~3
    pixels = bytearray(out_stride * rows)
    for r in range(rows):
        for x in range(width):
            at = offset + r * stride + 3 * x
            b, g, red = data[at], data[at + 1], data[at + 2]
            pixels[r * out_stride + x] = nearest((red, g, b))
    if keys:
        key_index = count - 1
        for x, y in keys:
            r = rows - 1 - y if height > 0 else y
            pixels[r * out_stride + x] = key_index
    full = table + bytes(4 * (256 - count))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 256)
    start = 14 + len(info) + len(full)
    file_header = struct.pack('<2sIHHI', b'BM', start + len(pixels), 0, 0, start)
    with open(out, 'wb') as f:
        f.write(file_header + info + full + pixels)


if __name__ == '__main__':
    main()
