#!/usr/bin/python3
"""The page's two faces cut down to the characters the game can show: Latin, Cyrillic,
digits, the punctuation and symbols the game's texts use, and every character of the text
table. They stay TrueType, because the module measures its labels with the same bytes the
page draws them with.

usage: subset-fonts.py TEXT_TABLE OUT_DIR FONT.ttf [FONT.ttf ...]
Each FONT is written to OUT_DIR under its own file name.
"""
import os
import sys

from fontTools import subset

# Basic Latin, Latin-1 (°, ·, ×, é and the rest of Western European letters), Cyrillic
# with Ukrainian and Belarusian letters, general punctuation (dashes, ellipsis, quotes),
# the numero sign, minus and infinity: what the game's own texts and numbers use.
UNICODES = [
    (0x0020, 0x007E), (0x00A0, 0x00FF), (0x0400, 0x045F), (0x0490, 0x0491),
    (0x2010, 0x2027), (0x2030, 0x203A), (0x2116, 0x2116), (0x2212, 0x2212), (0x221E, 0x221E),
]


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    table, out_dir, fonts = argv[1], argv[2], argv[3:]
    with open(table, encoding='utf-8') as f:
        text = f.read()
    wanted = {c for lo, hi in UNICODES for c in range(lo, hi + 1)}
    wanted |= {ord(c) for c in text if c not in '\r\n\t'}
    options = subset.Options()
    options.layout_features = []  # the page draws without kerning or ligatures, as the module measures
    options.hinting = False
    options.notdef_outline = True
    options.drop_tables += ['FFTM']  # a font editor's timestamps
    os.makedirs(out_dir, exist_ok=True)
    for path in fonts:
        font = subset.load_font(path, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(wanted))
        subsetter.subset(font)
        subset.save_font(font, os.path.join(out_dir, os.path.basename(path)), options)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
