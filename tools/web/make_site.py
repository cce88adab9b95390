#!/usr/bin/python3
"""Stages the browser build's data and assembles the site (run by scripts/web.sh).

  make_site.py data STAGE DAT_DIR MERGED_FILE STORY_TEXT FONT_DIR... TEXTS_DIR
      STAGE/dat: the game's dat/ as shipped, with the merged word file built by the kit;
      STAGE/fonts: the IPA Gothic and Mincho cut to the characters the game can show.
  make_site.py site SITE PAGE_DIR BUILD_DIR ICONS_DIR LICENCE_FILES...
      SITE: the page, the program and its data, the icons, the licences and the offline cache.
"""
import hashlib
import json
import os
import shutil
import sys

from fontTools import subset

FONTS = {"ipag.ttf": "IPAGothic", "ipam.ttf": "IPAMincho"}


def cp932_characters():
    """ASCII, kana, the symbols of JIS X 0208 and its first level of kanji (the common ones)."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= {chr(c) for c in range(0x3000, 0x3100)}  # punctuation, hiragana, katakana
    chars |= {chr(c) for c in range(0xFF01, 0xFFA0)}  # full-width forms, half-width katakana
    for lead in list(range(0x81, 0x85)) + list(range(0x88, 0x99)):
        for trail in range(0x40, 0xFD):
            code = lead << 8 | trail
            if trail == 0x7F or (lead >= 0x88 and not 0x889F <= code <= 0x9872):
                continue
            try:
                chars |= set(bytes([lead, trail]).decode("cp932"))
            except UnicodeDecodeError:
                pass
    return chars


def text_characters(path, encoding):
    with open(path, "rb") as file:
        return set(file.read().decode(encoding, errors="ignore"))


def cut_font(source, target, characters):
    options = subset.Options()
    options.notdef_outline = True
    options.layout_features = []  # the game draws glyph by glyph, without shaping
    options.name_languages = ["*"]
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters if ord(c) >= 0x20))
    subsetter.subset(font)
    subset.save_font(font, target, options)


def stage_data(stage, dat_dir, merged_file, story_text, font_dirs, texts_dir):
    shutil.rmtree(stage, ignore_errors=True)
    shutil.copytree(dat_dir, os.path.join(stage, "dat"))
    shutil.copy(merged_file, os.path.join(stage, "dat", "Marged.txt"))
    characters = cp932_characters()
    characters |= text_characters(merged_file, "cp932")
    characters |= text_characters(story_text, "utf-8")
    for name in os.listdir(texts_dir):
        if name.endswith(".tsv"):
            characters |= text_characters(os.path.join(texts_dir, name), "utf-8")
    characters.discard("\n")
    fonts = os.path.join(stage, "fonts")
    os.makedirs(fonts)
    for name in FONTS:
        source = next((os.path.join(d, name) for d in font_dirs
                       if os.path.exists(os.path.join(d, name))), None)
        if source is None:
            sys.exit("make_site.py: %s not found in %s" % (name, " ".join(font_dirs)))
        cut_font(source, os.path.join(fonts, name), characters)
    with open(os.path.join(stage, "stamp"), "w") as stamp:
        stamp.write("%d characters\n" % len(characters))


def assemble_site(site, page_dir, build_dir, icons_dir, licences):
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(os.path.join(site, "icons"))
    os.makedirs(os.path.join(site, "licences"))
    for name in ("index.html", "page.js", "page.css", "manifest.webmanifest"):
        shutil.copy(os.path.join(page_dir, name), site)
    for name in ("wordfell.js", "wordfell.wasm", "wordfell.data"):
        shutil.copy(os.path.join(build_dir, name), site)
    for size in ("48", "128", "192", "256", "512"):
        shutil.copy(os.path.join(icons_dir, size, "io.github.wordfell.Wordfell.png"),
                    os.path.join(site, "icons", "icon-%s.png" % size))
    for licence in licences:
        shutil.copy(licence, os.path.join(site, "licences"))
    files = []
    digest = hashlib.sha256()
    for folder, _, names in sorted(os.walk(site)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, site)
            files.append(relative)
            with open(path, "rb") as file:
                digest.update(relative.encode() + b"\0" + file.read())
    with open(os.path.join(page_dir, "sw.js")) as file:
        worker = file.read()
    worker = worker.replace("@VERSION@", "wordfell-" + digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(site, "sw.js"), "w") as file:
        file.write(worker)


def main(argv):
    if len(argv) >= 8 and argv[1] == "data":
        stage_data(argv[2], argv[3], argv[4], argv[5], argv[6:-1], argv[-1])
    elif len(argv) >= 6 and argv[1] == "site":
        assemble_site(argv[2], argv[3], argv[4], argv[5], argv[6:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
