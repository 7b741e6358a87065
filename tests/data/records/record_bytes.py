#!/usr/bin/env python3
"""Writes tests/data/RecordBytesTest.cpp: for every record class, the archive bytes of one record
of the current version and of every older version a reader accepts, encoded here from the
field tables of record_tables.py (not from the C++ code's tables).

    record_bytes.py            write the test source
    record_bytes.py --check    exit 1 when the committed test source is not what this writes
"""

import os
import struct
import sys

from record_tables import CLASSES

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'RecordBytesTest.cpp')

# ---------------------------------------------------------------------------------------------
# The archive encoding: little-endian integers, strings marked as UTF-16 behind their length,
# an object as its new-class description (0xFFFF, schema, name length, name) and its fields.


def enc_int(v):
    return struct.pack('<i', v)


def enc_array(values):
    return struct.pack('<I', len(values)) + b''.join(struct.pack('<I', v) for v in values)


def enc_str(text):
    units = text.encode('utf-16-le')
    n = len(units) // 2
    if n < 255:
        length = bytes([n])
    elif n < 0xFFFE:
        length = b'\xff' + struct.pack('<H', n)
    else:
        length = b'\xff\xff\xff' + struct.pack('<I', n)
    return b'\xff\xfe\xff' + length + units


def enc_field(kind, value):
    return {'i': enc_int, 's': enc_str, 'a': enc_array}[kind](value)


def enc_new_class(name):
    return struct.pack('<HHH', 0xFFFF, 1, len(name)) + name.encode('ascii')


# ---------------------------------------------------------------------------------------------
# Values: every stored field gets one of its own (negative integers among them), so that two
# fields that change places, or a field read with another type, change the bytes.


def field_values(name, fields):
    values = {}
    arrays = 0
    for k, (member, kind, _) in enumerate(fields, 1):
        if kind == 'i':
            values[member] = -(100 + k) if k % 3 == 0 else 100 + k
        elif kind == 's':
            values[member] = f's{k}\u00e9'
        else:
            arrays += 1
            values[member] = list(range(k, k + arrays)) + [0xFFFFFFFF]
    if name == 'CDATAGCourseItems':
        values['m_strName'] = '12x\u00e9'  # its integer value, 12, is kept but not stored
    return values


def initial_values(cls):
    out = {}
    for member, kind, _ in cls['fields']:
        out[member] = cls['initial'].get(member, {'i': 0, 's': '', 'a': []}[kind])
    return out


def read_values(name, cls, stored, version):
    """What a record holds after reading a record of `version` whose fields hold `stored`."""
    out = initial_values(cls)
    for member, _, since in cls['fields']:
        if version >= since:
            out[member] = stored[member]
    if name == 'CDATAGCourseItems' and version < 4:
        out['m_iLevel'] = out['m_iLevelType']  # an older item takes its type as its level
    return out


def body(cls, values, version):
    """The record's fields as a record of `version` stores them."""
    parts = [(f'version {version}', enc_int(version))]
    for member, kind, since in cls['fields']:
        if version >= since:
            parts.append((member, enc_field(kind, values[member])))
    return parts


# ---------------------------------------------------------------------------------------------
# C++ output.


def cpp_str(text):
    out = ''
    for ch in text:
        out += ch if 32 <= ord(ch) < 127 and ch not in '"\\' else f'\\u{ord(ch):04X}'
    return f'L"{out}"'


def cpp_value(kind, value):
    if kind == 'i':
        return str(value)
    if kind == 's':
        return cpp_str(value)
    return '(CDWordArray{' + ', '.join(f'{v}u' for v in value) + '})'


def hex_lines(name, parts, indent):
    lines = [f'{indent}"{enc_new_class(name).hex()}",  // new class {name}, schema 1']
    for label, data in parts:
        lines.append(f'{indent}"{data.hex()}",  // {label}')
    return lines


def fixture(out, name, tag, parts):
    out.append(f'const Fixture k{name}{tag} = {{')
    out.extend(hex_lines(name, parts, '    '))
    out.append('};')


def checks(out, cls, values, var, indent):
    for member, kind, _ in cls['fields']:
        sep = '' if var.endswith('->') else '.'
        out.append(f'{indent}EXPECT_EQ({var}{sep}{member}, {cpp_value(kind, values[member])});')


def emit_class(out, name, cls):
    current = cls['version']
    stored = field_values(name, cls['fields'])
    has_version_member = name in ('CDATAUsrPreferences', 'CDATAUsrTrack')

    fixture(out, name, f'V{current}', body(cls, stored, current))
    fixture(out, name, 'Newer', body(cls, stored, current + 1))
    for v in cls['versions']:
        fixture(out, name, f'V{v}', body(cls, stored, v))
        fixture(out, name, f'V{v}WrittenBack', body(cls, read_values(name, cls, stored, v), current))
    out.append('')

    # A record with a value of its own in every field, and in the members never stored.
    out.append(f'void Fill({name}& rec) {{')
    for member, kind, _ in cls['fields']:
        out.append(f'  rec.{member} = {cpp_value(kind, stored[member])};')
    for member, value in cls['hidden'].items():
        out.append(f'  rec.{member} = {cpp_value(member[2], value)};')
    out.append('  MarkUnstoredMembers(rec);')
    out.append('}')
    out.append('')

    # Storing a filled record.
    out.append(f'TEST(RecordBytes, {name}Stored) {{')
    out.append(f'  {name} rec;')
    out.append('  Fill(rec);')
    out.append(f'  ExpectBytes(StoreObject(rec), k{name}V{current});')
    if has_version_member:
        out.append(f'  EXPECT_EQ(rec.m_iVersion, {current});')
    if name == 'CDATAGCourseItems':
        out.append('  EXPECT_EQ(rec.m_iNameNumber, 12);')
    out.append('}')
    out.append('')

    # Reading every accepted version.
    out.append(f'TEST(RecordBytes, {name}Read) {{')
    for tag, version in [(f'V{current}', current), ('Newer', current + 1)] + \
            [(f'V{v}', v) for v in cls['versions']]:
        expect = read_values(name, cls, stored, version)
        out.append('  {')
        out.append(f'    SCOPED_TRACE("stored version {version}");')
        out.append(f'    const auto rec = LoadObject<{name}>(k{name}{tag});')
        out.append('    ASSERT_TRUE(rec);')
        checks(out, cls, expect, 'rec->', '    ')
        for member in cls['hidden']:
            zero = '0' if member[2] == 'i' else 'L""'
            out.append(f'    EXPECT_EQ(rec->{member}, {zero});')
        if has_version_member:
            out.append(f'    EXPECT_EQ(rec->m_iVersion, {version});')
        if version != current and version != current + 1:
            out.append(f'    ExpectBytes(StoreObject(*rec), k{name}V{version}WrittenBack);')
        out.append('  }')
    out.append('}')
    out.append('')

    # Initial values: after construction and after Reset.
    initial = initial_values(cls)
    after_reset = dict(initial, **cls['reset'])
    out.append(f'TEST(RecordBytes, {name}InitialValues) {{')
    out.append(f'  {name} rec;')
    checks(out, cls, initial, 'rec', '  ')
    out.append('  Fill(rec);')
    out.append('  rec.Reset();')
    checks(out, cls, after_reset, 'rec', '  ')
    out.append('  ExpectUnstoredMembersCleared(rec);')
    out.append('}')
    out.append('')


def generate():
    out = [
        '// Written by tests/data/records/record_bytes.py from the field tables in record_tables.py;',
        '// change those and run the script instead of editing this file.',
        '//',
        '// Every record class: the archive bytes of a filled record of the current version, reading',
        '// those bytes, a newer version and every older version (fields the version lacks keep their',
        '// initial values, and the record is written back in the current form), and the initial',
        '// values after construction and after Reset.',
        '#include <gtest/gtest.h>',
        '',
        '#include "AllRecordClasses.h"',
        '#include "RecordBytes.h"',
        '',
        'namespace {',
        '',
    ]
    for name in sorted(CLASSES):
        emit_class(out, name, CLASSES[name])
    out.append('}  // namespace')
    return '\n'.join(out) + '\n'


def self_check():
    # The documented example: an "Info" list of one record (ID 7, texts "ab" and "", value 0).
    info = {'version': 1, 'fields': [('m_iID', 'i', 0), ('m_strText', 's', 0), ('m_strText2', 's', 0),
                                     ('m_iValue', 'i', 0)]}
    parts = body(info, {'m_iID': 7, 'm_strText': 'ab', 'm_strText2': '', 'm_iValue': 0}, 1)
    data = b'\x01\x00' + enc_new_class('CDATAInfo') + b''.join(p for _, p in parts)
    assert data.hex() == ('0100ffff0100090043444154414' '96e666f01000000070000'
                          '00fffeff0261006200fffeff0000000000'), data.hex()
    assert enc_str('x' * 300)[:6].hex() == 'fffeffff2c01'
    assert enc_str('abc').hex() == 'fffeff03610062006300'


def main():
    self_check()
    text = generate()
    if '--check' in sys.argv[1:]:
        with open(OUT, encoding='utf-8') as f:
            if f.read() != text:
                print(f'{OUT} is not what record_bytes.py writes; run it', file=sys.stderr)
                return 1
        print(f'{len(CLASSES)} record classes, test source current')
        return 0
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
