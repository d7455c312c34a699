#!/usr/bin/python3
"""Makes the web build's font: the glyphs of IPAPGothic that the game draws.

    make_font.py SOURCE_FONT OUTPUT_FONT SOURCE_FILE...

The characters are printable ASCII and every other character of the string literals in
the given source files. The font licence does not let a derived font carry the original's
name, so the subset is renamed. Fails when the source font lacks a character the game draws.
"""
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Zephyrion Gothic"
POSTSCRIPT_NAME = "ZephyrionGothic"
# Family, unique identifier, full name, PostScript name and the typographic names.
RENAMED = {1: FAMILY, 3: POSTSCRIPT_NAME + "-Subset", 4: FAMILY, 6: POSTSCRIPT_NAME,
           16: FAMILY, 18: FAMILY}
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def drawn_characters(sources):
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for path in sources:
        with open(path, encoding="utf-8") as source:
            for literal in STRING_LITERAL.findall(source.read()):
                characters.update(c for c in literal if ord(c) > 0x7E)
    return characters


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    source_font, output_font, sources = argv[1], argv[2], argv[3:]
    characters = drawn_characters(sources)
    font = TTFont(source_font)
    missing = sorted(c for c in characters if ord(c) not in font.getBestCmap())
    if missing:
        print(f"make_font.py: {source_font} has no glyph for {''.join(missing)}", file=sys.stderr)
        return 1
    options = subset.Options()  # keeps the hinting FreeType uses at small sizes
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # with the licence's notice
    options.name_languages = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in RENAMED:
            record.string = RENAMED[record.nameID]
    font.save(output_font)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
