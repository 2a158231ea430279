#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Cuts the game's face out of a system face: every printable ASCII character,
every other character of the game's sources, and the characters FreeType's
auto-hinter measures a face by.

    cutface.py FACE INDEX OUTPUT SOURCE...

FACE is a TrueType face or collection, INDEX the face's number in it. The cut
face keeps the outlines, the hinting instructions, the layout tables and the
names of the whole one, so that it draws as the whole face draws and is
matched by the same family name.
"""
import sys

from fontTools import subset

# The auto-hinter places the blue zones of a Chinese face by these characters
# and its standard stem widths by 田 and 囗 (FreeType's afblue.dat and
# afscript.h). Without them it measures the cut face differently and hints its
# glyphs a pixel apart from the whole face's.
AUTOHINTER_CHARACTERS = (
    "他们你來們到和地对對就席我时時會来為能舰說说这這齊"
    "军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
    "个为人他以们你來個們到和大对對就我时時有来為要說说"
    "主些因它想意理生當看着置者自著裡过还进進過道還里面"
    "田囗")


def characters(sources):
    wanted = {chr(code) for code in range(0x20, 0x7f)}
    for path in sources:
        with open(path, encoding="utf-8") as source:
            wanted.update(c for c in source.read() if ord(c) > 0x7f and c.isprintable())
    wanted.update(AUTOHINTER_CHARACTERS)
    return wanted


def main():
    face, index, output, *sources = sys.argv[1:]
    options = subset.Options(font_number=int(index), hinting=True, layout_features=["*"], name_IDs=["*"],
                             name_languages=["*"], notdef_outline=True, glyph_names=False)
    options.drop_tables.append("FFTM")  # FontForge's time stamps
    font = subset.load_font(face, options, dontLoadGlyphNames=True)
    cutter = subset.Subsetter(options)
    cutter.populate(text="".join(sorted(characters(sources))))
    cutter.subset(font)
    subset.save_font(font, output, options)


if __name__ == "__main__":
    main()
