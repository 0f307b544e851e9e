#!/usr/bin/env python3
"""Decodes a PNG file with nothing but zlib and prints its width, its height and the share of its
pixels darker than mid-grey, so that a test sees that a picture was drawn, not only written.
usage: png_ink.py FILE.png"""
import struct
import sys
import zlib


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError("bad checksum in chunk " + kind.decode("latin-1"))
        yield kind, body
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def rows(width, height, step, raw):
    stride = width * step
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            add = (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]
            line[i] = (line[i] + add) & 0xFF
        yield line
        previous = line


def main(path):
    header, idat = None, b""
    for kind, body in chunks(open(path, "rb").read()):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError("only 8-bit grey or colour pictures without interlacing are read")
    inked = 0
    for line in rows(width, height, channels, zlib.decompress(idat)):
        for x in range(0, width * channels, channels):
            grey = line[x] if channels < 3 else (line[x] * 299 + line[x + 1] * 587 + line[x + 2] * 114) // 1000
            inked += grey < 128
    print(width, height, "%.4f" % (inked / (width * height)))


if __name__ == "__main__":
    main(sys.argv[1])
