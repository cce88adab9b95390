"""Chooses the vocabulary: base words ranked by how common they are, cut into five levels."""
import math

LEVEL_SIZES = (786, 1778, 2096, 1520, 1274)
TOTAL = sum(LEVEL_SIZES)
# How much a word's SCOWL size class lowers its frequency score (natural log units): the size
# classes say how common a word is in writing, the subtitles how common it is in speech.
CLASS_PENALTY = {10: 0.0, 20: 0.4, 35: 1.0, 40: 1.6, 50: 2.4, 55: 3.2, 60: 4.0, 70: 5.0}
MAX_CLASS = 50


def _regular_bases(form):
    """(base, part of speech) pairs that a regular inflection of `form` could come from."""
    out = []
    def add(base, pos):
        if len(base) >= 2:
            out.append((base, pos))
    if form.endswith("men"):
        add(form[:-3] + "man", "n")
    if form.endswith("s") and not form.endswith("ss"):
        for pos in ("n", "v"):
            add(form[:-1], pos)
            if form.endswith("es"):
                add(form[:-2], pos)
            if form.endswith("ies"):
                add(form[:-3] + "y", pos)
    for suffix, poses in (("ed", ("v",)), ("ing", ("v",)), ("er", ("a", "r")), ("est", ("a", "r"))):
        if not form.endswith(suffix):
            continue
        stem = form[:-len(suffix)]
        for pos in poses:
            add(stem, pos)
            add(stem + "e", pos)
            if len(stem) >= 2 and stem[-1] == stem[-2]:
                add(stem[:-1], pos)
            if stem.endswith("i"):
                add(stem[:-1] + "y", pos)
    return out


def fold_forms(words, wordnet, keep, counts, forced):
    """Maps each inflected form in `words` to its base word (also in `words`); base words and
    lexicalised forms (the keep list) map to themselves. Regular -ing/-ed/-s forms always fold
    unless kept; -er/-est forms fold only when WordNet does not list them as words of their own
    (number, butter, corner and outer are not comparatives)."""
    base_of = {}
    for w in words:
        base_of[w] = w
        if w in keep:
            continue
        if w in forced:
            if forced[w] in words:
                base_of[w] = forced[w]
            continue
        options = []
        for pos in ("v", "n", "a", "r"):
            b = wordnet.exceptions.get((w, pos))
            if b and b != w and b in words and wordnet.has(b, pos):
                options.append(b)
        if not options:
            for b, pos in _regular_bases(w):
                if b not in words or not wordnet.has(b, pos):
                    continue
                if pos in ("a", "r") and w in wordnet.senses:
                    continue
                options.append(b)
        if options:
            base_of[w] = max(options, key=lambda b: (counts.get(b, 0), -len(b)))
    # Follow chains (e.g. a -s form of an -ing form).
    for w in words:
        b = base_of[w]
        seen = {w}
        while base_of[b] != b and b not in seen:
            seen.add(b)
            b = base_of[b]
        base_of[w] = b
    return base_of


def rank(classes, counts, wordnet, keep, forced, blocked, abbreviations, has_meaning, includes=()):
    """Returns (ranked base words, lemma frequency, base_of)."""
    words = {w for w, c in classes.items() if c <= MAX_CLASS}
    words -= blocked
    words -= {w for w in abbreviations if w not in keep and w not in includes}
    words = {w for w in words if len(w) >= 2 or w == "a"}
    base_of = fold_forms(words, wordnet, keep, counts, forced)
    freq = {}
    for w in words:
        freq[base_of[w]] = freq.get(base_of[w], 0) + counts.get(w, 0)
    bases = [b for b in freq if has_meaning(b)]

    def score(b):
        return math.log(freq[b] + 1) - CLASS_PENALTY[classes[b]]

    bases.sort(key=lambda b: (-score(b), b))
    return bases, freq, base_of


def assign_levels(ranked, includes):
    """`includes` maps words to the latest level they may come in; a word that ranks earlier by
    itself keeps its earlier level. The rest fill each level in rank order. Returns the levels
    and the ranked words left over."""
    levels = {}
    pos = 0
    for level, size in enumerate(LEVEL_SIZES, start=1):
        words = [w for w, l in includes.items() if l == level and w not in levels]
        if len(words) > size:
            raise SystemExit(f"include list gives level {level} {len(words)} words, more than {size}")
        for w in words:
            levels[w] = level
        while len(words) < size:
            w = ranked[pos]
            pos += 1
            if w not in levels:
                levels[w] = level
                words.append(w)
    return levels, [w for w in ranked[pos:] if w not in levels]
