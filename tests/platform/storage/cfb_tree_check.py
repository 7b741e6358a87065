#!/usr/bin/python3
"""Checks the directory of a compound file against the published format, independently of our reader.

Each storage's children form a red-black tree ordered by name: a shorter name sorts first; names of one
length compare unit by unit after each UTF-16 unit is upper-cased (simple case mapping). The check walks
every tree from the root entry and reports the first breach: wrong order, a red entry with a red child,
a red root, unequal black heights, a cycle, or an entry reached twice. Prints "ok" and exits 0 when
the file holds; otherwise prints what is wrong and exits 1.
"""
import struct
import sys

NOSTREAM = 0xFFFFFFFF
END_OF_CHAIN = 0xFFFFFFFE


def fail(message):
    print(message)
    sys.exit(1)


def read_directory(data):
    if data[:8] != bytes.fromhex("d0cf11e0a1b11ae1"):
        fail("no compound-file signature")
    sector_size = 1 << struct.unpack_from("<H", data, 0x1E)[0]
    fat_count, dir_start = struct.unpack_from("<II", data, 0x2C)
    difat = list(struct.unpack_from("<109I", data, 0x4C))[:fat_count]
    next_difat = struct.unpack_from("<I", data, 0x44)[0]
    per = sector_size // 4 - 1
    while len(difat) < fat_count and next_difat not in (END_OF_CHAIN, NOSTREAM):
        at = (next_difat + 1) * sector_size
        entries = struct.unpack_from("<%dI" % (per + 1), data, at)
        difat.extend(entries[:per])
        next_difat = entries[per]
    fat = []
    for sector in difat[:fat_count]:
        fat.extend(struct.unpack_from("<%dI" % (sector_size // 4), data, (sector + 1) * sector_size))
    raw = b""
    sector, steps = dir_start, 0
    while sector != END_OF_CHAIN:
        steps += 1
        if sector >= len(fat) or steps > len(fat):
            fail("broken directory chain")
        raw += data[(sector + 1) * sector_size:(sector + 2) * sector_size]
        sector = fat[sector]
    entries = []
    for off in range(0, len(raw) - 127, 128):
        name_bytes = struct.unpack_from("<H", raw, off + 64)[0]
        units = list(struct.unpack_from("<%dH" % max(name_bytes // 2 - 1, 0), raw, off))
        kind, colour = raw[off + 66], raw[off + 67]
        left, right, child = struct.unpack_from("<III", raw, off + 68)
        entries.append({"units": units, "type": kind, "red": colour == 0, "left": left, "right": right, "child": child})
    return entries


def upper_unit(unit):
    if 0xD800 <= unit <= 0xDFFF:
        return unit
    upper = chr(unit).upper()
    return ord(upper) if len(upper) == 1 else unit


def key(entry):
    return (len(entry["units"]), [upper_unit(u) for u in entry["units"]])


def show(entry):
    return "".join(chr(u) for u in entry["units"])


def check_tree(entries, top, seen):
    """Returns the black height of the tree at top; fails on any breach."""
    order = []

    def walk(node, parent_red, depth):
        if node == NOSTREAM:
            return 1
        if node >= len(entries) or node in seen or depth > len(entries):
            fail("entry %d is out of range or reached twice" % node)
        seen.add(node)
        entry = entries[node]
        if entry["red"] and parent_red:
            fail("red entry %s has a red parent" % show(entry))
        left = walk(entry["left"], entry["red"], depth + 1)
        order.append(entry)
        right = walk(entry["right"], entry["red"], depth + 1)
        if left != right:
            fail("unequal black heights below %s" % show(entry))
        return left + (0 if entry["red"] else 1)

    if top != NOSTREAM and top < len(entries) and entries[top]["red"]:
        fail("the tree's root %s is red" % show(entries[top]))
    walk(top, False, 0)
    for a, b in zip(order, order[1:]):
        if key(a) >= key(b):
            fail("siblings out of order: %s before %s" % (show(a), show(b)))
    for entry in order:
        if entry["type"] in (1, 5):
            check_tree(entries, entry["child"], seen)


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    entries = read_directory(data)
    if not entries or entries[0]["type"] != 5:
        fail("no root entry")
    check_tree(entries, entries[0]["child"], {0})
    print("ok")


main()
