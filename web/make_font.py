#!/usr/bin/python3
"""The page's font: the face the desktop game draws its texts with (WenQuanYi
Micro Hei, face 0 of Debian's collection), cut to the characters the game can
show, as a plain TrueType file browsers accept (Chromium refuses the collection
as Debian ships it, for its FFTM table), with the vertical metrics the page
needs to draw the desktop's text boxes.

Usage: make_font.py FONT.ttc SOURCE_DIR OUT_DIR
"""
import json
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont


def po_texts(path):
    """Every msgid and msgstr of a .po file, joined from their quoted lines."""
    texts = []
    current = None
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        match = re.match(r'^(msgid|msgstr|msgid_plural|msgstr\[\d+\])\s+"(.*)"$', line)
        if match:
            if current is not None:
                texts.append(current)
            current = match.group(2)
        elif line.startswith('"') and current is not None:
            current += line[1:-1]
        else:
            if current is not None:
                texts.append(current)
            current = None
    if current is not None:
        texts.append(current)
    return texts


def main():
    font_path, source_dir, out_dir = map(pathlib.Path, sys.argv[1:4])
    characters = set(chr(c) for c in range(0x20, 0x7F))
    # Typographic marks the texts and the settings may hold.
    characters |= set("…—–“”‘’·、。，：；！？（）《》「」【】·×÷°％")
    for po in sorted((source_dir / "po").glob("*.po")):
        for text in po_texts(po):
            characters |= set(text.replace("\\n", "\n").replace('\\"', '"'))
    characters = {c for c in characters if c.isprintable()}

    if font_path.suffix.lower() == ".ttc":
        font = TTCollection(str(font_path)).fonts[0]
    else:
        font = TTFont(str(font_path))
    if "FFTM" in font:
        del font["FFTM"]
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(characters)))
    subsetter.subset(font)
    out_dir.mkdir(parents=True, exist_ok=True)
    font.save(str(out_dir / "tolvane-text.ttf"))
    metrics = {
        "unitsPerEm": font["head"].unitsPerEm,
        "ascender": font["hhea"].ascent,
        "descender": font["hhea"].descent,
    }
    (out_dir / "metrics.json").write_text(json.dumps(metrics) + "\n", encoding="utf-8")
    print(f"font: {len(characters)} characters, "
          f"{(out_dir / 'tolvane-text.ttf').stat().st_size} bytes")


if __name__ == "__main__":
    main()
