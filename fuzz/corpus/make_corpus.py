#!/usr/bin/env python3
"""Makes the seed corpus of every fuzz target, fuzz/corpus/<target>/, from our own tools and
test fixtures: resource records written by trlbuild from the sample course's libraries, the
course's variables files, the sound and picture fixtures, and record lists encoded by the
record tests' encoder.

    fuzz/corpus/make_corpus.py <default build dir>     (trlbuild and databuild must be built there)

Run a target on its seeds with: build/fuzz/fuzz/<target> fuzz/corpus/<target> -max_total_time=60
(give a scratch folder first to keep what it finds out of the committed seeds).
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HERE = os.path.join(TOP, 'fuzz', 'corpus')
sys.path.insert(0, os.path.join(TOP, 'tests', 'data', 'records'))
from record_bytes import enc_new_class, body, field_values  # noqa: E402
from record_tables import CLASSES  # noqa: E402


def fuzz_classes():
    """The class names of fuzz/fuzz_data_classes.h, in its order."""
    names = []
    with open(os.path.join(TOP, 'fuzz', 'fuzz_data_classes.h')) as f:
        for line in f:
            line = line.strip()
            if line.startswith('"CDATA'):
                names.append(line.strip('",'))
    return names


def record_object(name, first, index):
    """A record of the class as an object: the class description the first time, else the
    known-class form with the class's index."""
    cls = CLASSES[name]
    values = field_values(name, cls['fields'])
    framing = enc_new_class(name) if first else struct.pack('<H', 0x8000 | index)
    return framing + b''.join(data for _, data in body(cls, values, cls['version']))


def object_list(name, count):
    out = struct.pack('<H', count)
    for i in range(count):
        out += record_object(name, i == 0, 1)
    return out


def id_map(name, ids):
    # Order map: pairs in the order of its hash table (17 buckets by (key / 16) mod 17).
    pairs = sorted(((k, pos) for pos, k in enumerate(ids)), key=lambda p: (p[0] // 16) % 17)
    out = struct.pack('<H', len(pairs)) + b''.join(struct.pack('<II', k, v) for k, v in pairs)
    out += struct.pack('<H', len(ids))
    for i, k in enumerate(ids):
        out += struct.pack('<I', k) + record_object(name, i == 0, 1)
    return out


def pick(classes, name, id_map_kind):
    return (classes.index(name) << 1) | (1 if id_map_kind else 0)


def put(target, name, data):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def copy(target, path, name=None):
    with open(path, 'rb') as f:
        put(target, name or os.path.basename(path), f.read())


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def launcher_arguments():
    """fuzz-launcher-arguments: an even first byte is a command line and its arguments, one a
    line; an odd one is lines of command arguments, each after a byte choosing the command
    (byte % 6) and the query word (byte // 6 % 18) of the target's lists."""
    def command(c, q, rest):
        return bytes([c + 6 * q]) + rest
    put('fuzz-launcher-arguments', 'command-line',
        b'\0"C:\\my scripts\\setup.cfg" - extra\nfirst arg\nsecond\n--h\nC:\\Program Files\\app.exe\n/s /v quiet')
    put('fuzz-launcher-arguments', 'dump', b'\0--d\n-x\n/q')
    put('fuzz-launcher-arguments', 'text-queries', b'\1' + b'\n'.join([
        command(0, 7, b'{$v} |'), command(0, 9, b'{$v}'), command(0, 2, b'7 hello'),
        command(0, 2, b'"" 12,scrambled'), command(0, 1, b'TRUE yes no'), command(0, 10, b'3 12'),
        command(0, 11, b'3 4'), command(0, 8, b'C:\\a\\b.txt'), command(0, 5, b'C:\\a\\b.c.txt'),
        command(0, 6, b'C:\\a\\b.txt'), command(0, 3, b'D:\\x'), command(1, 0, b'{$v}{$v}')]))
    put('fuzz-launcher-arguments', 'conditions', b'\1' + b'\n'.join([
        command(2, 12, b'equal {$v} x'), command(2, 13, b"'a b' A^ B"), command(3, 0, b'@x if less 2 10'),
        command(4, 15, b'1 2'), command(2, 14, b'Hello ell'), command(5, 0, b'{$v}'), command(2, 0, b'bogus')]))


SIM_LISTS = (('State.txt', 0), ('Trans.txt', 1), ('Utter.txt', 2), ('SimAOSrc.txt', 3), ('SimAOAct.txt', 4))


def source_fields(line):
    """A course data source line's fields, with its escapes (backslash n, t and backslash) read."""
    fields, field, i = [], '', 0
    while i < len(line):
        c = line[i]
        if c == '\t':
            fields.append(field)
            field = ''
        elif c == '\\':
            i += 1
            field += {'n': '\n', 't': '\t', '\\': '\\'}[line[i]]
        else:
            field += c
        i += 1
    return fields + [field]


def sim_records(chapter):
    """The chapter's simulation records as fuzz-sims reads them: a kind byte, a 16-bit body length,
    then the text record's fields as zero-terminated UTF-16LE."""
    out, count = b'', 0
    for name, kind in SIM_LISTS:
        with open(os.path.join(TOP, 'course', 'data', chapter, name), encoding='utf-8') as f:
            for line in f:
                line = line.rstrip('\n')
                if not line or line[0] in '#@':
                    continue
                text = b''.join(t.encode('utf-16-le') + b'\0\0' for t in source_fields(line))
                out += struct.pack('<BH', kind, len(text)) + text
                count += 1
    return count, out


def sim_text(text):
    data = text.encode('cp1252')
    return bytes([len(data)]) + data


def sim_seeds():
    """Seeds of fuzz-sims: the sample course's Basic simulation (spoken and clicked answers, a
    learner of gender 2 and age 15) and its conversation, each with a few turns."""
    count, records = sim_records('chapter51')
    mode = (15 << 4) | (2 << 2)
    # Basic turns: the movie ends, a matched answer, a wrong one, silence, the answer timer,
    # a sound's end, a playback of the run, a pause and resume.
    answer = lambda flags, score, result, action: bytes([2, flags]) + struct.pack('<H', score) \
        + sim_text(result) + sim_text(action)
    turns = (b'\x00' + answer(0, 8000, "I'm fine", '4') + b'\x00' + answer(0, 3000, 'something', '9')
             + b'\x00' + bytes([2, 2]) + b'\x06' + b'\x01\x00' + b'\x00' + answer(0, 9000, 'Yes', '0')
             + b'\x07' + b'\x00\x01\x01' + bytes([3, 3, 3, 4]))
    put('fuzz-sims', 'basic-spoken', bytes([mode, count]) + records + turns)
    clicked = b'\x00' + bytes([4, 0]) + struct.pack('<H', 5000) + sim_text('') + sim_text('4') + b'\x00\x08\x02'
    put('fuzz-sims', 'basic-clicked', bytes([mode | 2, count]) + records + clicked)
    count, records = sim_records('chapter01')
    code = lambda kind, score, result, action: bytes([1, kind]) + struct.pack('<H', score) \
        + sim_text(result) + sim_text(action)
    turns = (b'\x00' + code(0, 8000, 'hello', '2 K1=3') + b'\x00' + code(0, 0, '###', '') + code(0, 0, '', '')
             + code(1, 0, 'repeat', 'repeat') + b'\x02' + struct.pack('<H', 12) + b'\x02' + b'\x03\x00\x00')
    put('fuzz-sims', 'conversation', bytes([1, count]) + records + turns)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    trlbuild = os.path.join(sys.argv[1], 'tools', 'trlbuild')
    for entry in os.listdir(HERE):
        if os.path.isdir(os.path.join(HERE, entry)):
            shutil.rmtree(os.path.join(HERE, entry))
    classes = fuzz_classes()
    scratch = tempfile.mkdtemp(prefix='orv-corpus-')
    try:
        libs = {}
        for lib in ('interface', 'global'):
            out = os.path.join(scratch, lib)
            subprocess.run([trlbuild, '--folder', out, os.path.join(TOP, 'course', 'libraries', lib)], check=True)
            libs[lib] = out
        interface = libs['interface']
        subprocess.run([trlbuild, '--compound', os.path.join(scratch, 'global.trl'),
                        os.path.join(TOP, 'course', 'libraries', 'global')], check=True)

        # Chapter files to install: the downloadable pack and a shipped chapter.
        databuild = os.path.join(sys.argv[1], 'tools', 'databuild')
        for nn in ('41', '01'):
            chapter = os.path.join(scratch, f'Chapter{nn}.orv')
            subprocess.run([databuild, 'chapter', os.path.join(TOP, 'course', 'data', 'chapter' + nn), chapter],
                           check=True, stdout=subprocess.DEVNULL)
            copy('fuzz-data-install', chapter)

        # Resource records.
        for kind, word in (('Animation', 'ButtonsPush'), ('Animation', 'Error'), ('BackDrop', 'Canvas')):
            copy('fuzz-animation-header', os.path.join(interface, kind, word, 'Resource.trd'), f'{kind}-{word}.trd')
        copy('fuzz-sound-header', os.path.join(interface, 'Sound', 'IntroSample', 'Resource.trd'), 'IntroSample.trd')
        copy('fuzz-resource-header', os.path.join(interface, 'CtrlInfo', 'MainFrame', 'Resource.trd'), 'MainFrame.trd')
        copy('fuzz-resource-header', os.path.join(libs['global'], 'LipSync', 'WelcomeLips', 'Resource.trd'),
             'WelcomeLips.trd')
        copy('fuzz-name-index', os.path.join(interface, 'ResourceNames.h'))
        copy('fuzz-compound', os.path.join(scratch, 'global.trl'))

        # A string resource's archive form: id, cache class, cost and type, then the text.
        for sid, word in ((1001, 'AppTitle'), (1002, 'ButtonOk')):
            text = read(os.path.join(interface, 'String', word))
            put('fuzz-string-resource', f'{word}.bin', struct.pack('<IIIII', sid, 0, len(text), 5, len(text)) + text)
    finally:
        shutil.rmtree(scratch)

    # Sounds and pictures of the test fixtures.
    data = os.path.join(TOP, 'tests', 'data')
    for name in ('ima-22k-mono.wav', 'pcm8-11k-stereo.wav', 'cbr32-24k-mono.mp3'):
        copy('fuzz-decoders-wav', os.path.join(data, 'sound', name))
    copy('fuzz-decoders-mp3', os.path.join(data, 'sound', 'cbr32-24k-mono.mp3'))
    wav = read(os.path.join(data, 'sound', 'ima-22k-mono.wav'))
    put('fuzz-decoders-adpcm', 'ima-22k-mono', struct.pack('<HB', 505, 1) + wav[60:60 + 2 * 256])
    for name in ('frame8-rle.bmp', 'frame24.bmp'):  # a flags byte, then the frame
        put('fuzz-decoders-picture', name, b'\x00' + read(os.path.join(data, 'animation', name)))
    copy('fuzz-palette-file', os.path.join(data, 'animation', 'palette.bmp'))
    copy('fuzz-palette-file', os.path.join(TOP, 'course', 'libraries', 'interface', 'media-palette.bmp'))
    for path in (('animation', 'frame-a.jpg'), ('animation', 'frame8-a.bmp'), ('draw', 'blue-6x4.gif'),
                 ('draw', 'antialiased-8bit.png')):
        copy('fuzz-pictures', os.path.join(data, *path))
    # Icon files of ImageMagick's making: a small one (DIB images) and a 256-pixel one (PNG).
    scratch = tempfile.mkdtemp(prefix='orv-corpus-')
    try:
        for name, size in (('small.ico', '16x16'), ('large.ico', '256x256')):
            out = os.path.join(scratch, name)
            subprocess.run(['convert', '-size', size, 'gradient:red-blue', out], check=True)
            copy('fuzz-icons', out)
    finally:
        shutil.rmtree(scratch)

    # Texts: the program's resource source, the variables files, a profile, a registry store.
    source = read(os.path.join(TOP, 'src', 'app', 'resources', 'orv.rsrc')).decode('utf-8')
    put('fuzz-resource-source', 'orv.rsrc', source.encode('utf-8'))
    dialog = source[source.index('DIALOG'):]
    put('fuzz-resource-source', 'dialog.rsrc', dialog[:dialog.index('END') + 4].encode('utf-8'))
    variables = read(os.path.join(TOP, 'course', 'variables', 'interface.orv.txt'))
    put('fuzz-variables', 'interface.orv.txt', variables[:4096])
    formats = [line.split(b'=', 1)[1].strip() for line in variables.splitlines() if b'%' in line and b'=' in line]
    for i, text in enumerate(formats[:4]):
        put('fuzz-format', f'format-{i}', text)
    put('fuzz-format', 'format-mixed', b'%s has %d of %5.2f (%x) %c %%')
    put('fuzz-profile', 'orv.ini', b'[Settings]\r\nTestForMMX=1\r\nPath=C:\\ORV\\Data\r\n\r\n[Window]\r\nLeft=10\r\n')
    put('fuzz-registry', 'user.reg', b'ORVREG\t1\nK\nK\tSoftware\nK\tSoftware\tOrvalis\n'
                                     b'V\tTestForMMX\t4\td\t1\nV\tDataPath\t1\tt\tC:\\\\ORV\\\\Data\n'
                                     b'V\tBlob\t3\tx\t00ff10\n')

    # Course data: lists as the record encoder writes them.
    put('fuzz-archive', 'info-list', object_list('CDATAInfo', 2))
    put('fuzz-data-list', 'info-list', bytes([pick(classes, 'CDATAInfo', False)]) + object_list('CDATAInfo', 2))
    put('fuzz-data-list', 'course-map',
        bytes([pick(classes, 'CDATAGCourse', True)]) + id_map('CDATAGCourse', [101, 17, 40]))
    put('fuzz-data-list', 'vocabulary-map',
        bytes([pick(classes, 'CDATACVocabulary', True)]) + id_map('CDATACVocabulary', [3, 1]))
    put('fuzz-data-group', 'info-and-courses',
        bytes([1, pick(classes, 'CDATAInfo', False), pick(classes, 'CDATAGCourse', True)])
        + object_list('CDATAInfo', 2) + id_map('CDATAGCourse', [101, 17]))
    put('fuzz-data-group', 'fill-in-the-blank',
        bytes([3, pick(classes, 'CDATACBlanks', False), pick(classes, 'CDATACQuestions', True),
               pick(classes, 'CDATACFeedBack', True), pick(classes, 'CDATACReadingActivities', True)])
        + object_list('CDATACBlanks', 2) + id_map('CDATACQuestions', [5]) + id_map('CDATACFeedBack', [1, 2])
        + id_map('CDATACReadingActivities', [9]))
    # A text record block: the byte count, then each field as zero-terminated UTF-16LE.
    text = b''.join(t.encode('utf-16-le') + b'\0\0' for t in ('7', 'Chapter one', 'x', '3'))
    put('fuzz-data-text', 'info-text', bytes([classes.index('CDATAInfo')]) + struct.pack('<I', len(text)) + text)

    # Pages, the set-up script, a movie-layer input, recogniser files and speech.
    for name in ('grammar01.html', 'mystyle.css'):
        copy('fuzz-browser-page', os.path.join(TOP, 'course', 'html', name))
    # A page's address, then one of its links.
    put('fuzz-browser-address', 'drive-relative', b'\\\\server\\share\\page.htm\nD:sub\\x.htm#y')
    put('fuzz-browser-address', 'file-absolute', b'file://localhost/usr/share/page.htm\n/etc/hostname')
    put('fuzz-browser-address', 'file-relative', b'file:///C:/Program/Data/HTML/grammar01.html\n../TXT/a%20b.txt')
    put('fuzz-browser-address', 'http-relative', b'http://lessons.invalid/dir/page.html?x=1#top\n../next.html#part')
    put('fuzz-browser-address', 'http-to-file', b'http://lessons.invalid/news.html\nfile:///etc/passwd')
    put('fuzz-browser-address', 'https-host-relative', b'https://lessons.invalid/a/b/\n//other.invalid/c%20d.htm')
    put('fuzz-browser-address', 'program-link', b'http://lessons.invalid/news.html\nORV://CHAP:05|SCR:507')
    put('fuzz-browser-address', 'tense-link', b'C:\\Program\\Data\\HTML\\grammar01.html\nTENSE:4')
    put('fuzz-browser-address', 'windows-relative', b'C:\\Program\\Data\\HTML\\grammar01.html\nmystyle.css')
    copy('fuzz-launcher', os.path.join(TOP, 'course', 'setup', 'kob32.CFG'))
    launcher_arguments()
    copy('fuzz-movie', os.path.join(data, 'sound', 'cbr32-24k-mono.mp3'))
    speech = os.path.join(TOP, 'course', 'speech', 'orvalis')
    for name in ('Greeting.bnf', 'database.ini'):
        copy('fuzz-speech-grammar', os.path.join(speech, name))
    put('fuzz-speech-script', 'script.txt', b'# c\nresult 8000 how are you {ask}\n\nreject\ntimeout\nstate 7\nerror 26\n')
    wave = read(os.path.join(data, 'speech', 'en-in-goodbye-11k.wav'))
    put('fuzz-speech-wave', 'goodbye-11k', bytes([45]) + wave[:8000])
    sim_seeds()
    return 0


if __name__ == '__main__':
    sys.exit(main())
