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


def _explained(form, pos):
    """The parts of speech an inflection of a `pos` word accounts for: participles are adjectives
    and gerunds nouns everywhere."""
    out = {pos}
    if pos == "v":
        out.add("a")
        if form.endswith("ing"):
            out.add("n")
    return out


def is_own_word(form, pos, base, wordnet, headwords, counts):
    """Whether `form`, which could inflect `base` as a `pos` word, is a word in its own right, so
    that folding it would lose it:
    - WordNet's exception list gives the form itself as a `pos` base (bed, seed, offer);
    - WordNet lists it in a part of speech the inflection does not explain, with evidence that
      the sense is in use (tagged in WordNet's corpus or given by the dictionary): offer and
      hinder are verbs, not comparatives; dove and stove are nouns, not past tenses;
    - the dictionary has it as a headword and it is more common than its base (cola is a drink
      more often than the plural of colon; complicated and fireworks are words of their own).
    `headwords` maps the dictionary's headwords to their parts of speech."""
    if form in wordnet.exceptions.get((form, pos), ()):
        return True
    in_dictionary = headwords.get(form, ())
    for p in wordnet.senses.get(form, {}):
        if p not in _explained(form, pos) and (wordnet.tagged[form][p] > 0 or p in in_dictionary):
            return True
    return bool(in_dictionary) and counts.get(form, 0) > counts.get(base, 0)


def fold_forms(words, wordnet, headwords, keep, counts, forced):
    """Maps each inflected form in `words` to its base word (also in `words`); base words,
    lexicalised forms (the keep list) and forms that are words of their own map to themselves.
    `forced` folds forms whose inflection is by far their common use although WordNet lists
    them as words too (saw, found)."""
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
            for b in wordnet.exceptions.get((w, pos), ()):
                if b != w and b in words and wordnet.has(b, pos) \
                        and not is_own_word(w, pos, b, wordnet, headwords, counts):
                    options.append(b)
        if not options:
            for b, pos in _regular_bases(w):
                if (w, pos) in wordnet.exceptions or b not in words or not wordnet.has(b, pos):
                    continue  # an exception list entry gives the form's bases in full
                if pos in ("a", "r") and w in wordnet.senses:
                    continue  # number, butter, corner and outer are not comparatives
                if not is_own_word(w, pos, b, wordnet, headwords, counts):
                    options.append(b)
        if options:
            base_of[w] = max(options, key=lambda b: (counts.get(b, 0), -len(b)))
    # Follow chains (a -s form of an -ing form), but not through a forced fold: sawing is a form
    # of saw the tool, not of see.
    for w in words:
        b = base_of[w]
        seen = {w}
        while base_of[b] != b and b not in seen and b not in forced:
            seen.add(b)
            b = base_of[b]
        base_of[w] = b
    return base_of


class Blocklist:
    """The families of blocklist.txt: words never asked, and words asked only from a level on.
    A family's rule covers its listed words, every word that begins with one of its stems
    ("porn*") and every form that folds into one of them."""

    NEVER = None

    def __init__(self, families):
        self.words = {}  # word -> lowest level, or NEVER
        self.stems = []  # (stem, lowest level or NEVER)
        for level, members in families:
            for m in members:
                if m.endswith("*"):
                    self.stems.append((m[:-1], level))
                else:
                    self.words[m] = level

    @staticmethod
    def parse(entries):
        """Families from the lines "LEVEL word ..." ("-" for never, else 2..5)."""
        families = []
        for entry in entries:
            head, *members = entry.split()
            if head != "-" and head not in "2345" or not members:
                raise SystemExit(f"blocklist.txt: expected 'LEVEL word ...': {entry!r}")
            families.append((None if head == "-" else int(head), members))
        return Blocklist(families)

    def lowest_level(self, word, base=None):
        """1 when the word is free, the lowest level it may take, or NEVER."""
        rules = [self.words[w] for w in (word, base) if w in self.words]
        rules += [level for stem, level in self.stems
                  if word.startswith(stem) or (base and base.startswith(stem))]
        if not rules:
            return 1
        if any(r is self.NEVER for r in rules):
            return self.NEVER
        return max(rules)


def candidates(classes, abbreviations, keep, wanted):
    """The candidate words: SCOWL's lowercase words up to MAX_CLASS, less its abbreviations."""
    words = {w for w, c in classes.items() if c <= MAX_CLASS}
    words -= {w for w in abbreviations if w not in keep and w not in wanted}
    return {w for w in words if len(w) >= 2 or w in ("a", "i")}


def rank(classes, counts, wordnet, headwords, keep, forced, blocklist, abbreviations, has_meaning,
         wanted=()):
    """Returns (ranked base words, lemma frequency, base_of, lowest level of each ranked word).
    Forms fold before the blocklist applies, so that a blocked family takes its forms along."""
    words = candidates(classes, abbreviations, keep, wanted)
    base_of = fold_forms(words, wordnet, headwords, keep, counts, forced)
    lowest = {}
    freq = {}
    for w in words:
        level = blocklist.lowest_level(w, base_of[w])
        if level is Blocklist.NEVER:
            continue
        b = base_of[w]
        lowest[b] = max(lowest.get(b, 1), level)
        freq[b] = freq.get(b, 0) + counts.get(w, 0)
    bases = [b for b in freq if has_meaning(b)]

    def score(b):
        return math.log(freq[b] + 1) - CLASS_PENALTY[classes[b]]

    bases.sort(key=lambda b: (-score(b), b))
    return bases, freq, base_of, {b: lowest[b] for b in bases}


def assign_levels(ranked, core, includes, lowest, highest=None, barred=None):
    """Cuts the ranked words into the levels. `core` maps the listed words (school and exam
    words) to their level: each level takes its listed words first. `includes` maps words to
    the latest level they may come in (a word that ranks earlier keeps its earlier level). The
    rest fill each level in rank order, skipping words that wait for a later level (listed
    words of a later level and words whose `lowest` level is later) and words whose `highest`
    level is earlier, or that `barred` keeps out of the level (word -> levels): those wait for
    the next level. Returns the levels and the ranked words left over."""
    highest = highest or {}
    barred = barred or {}
    wrong = []
    for w, level in list(core.items()) + list(includes.items()):
        if lowest.get(w, 1) > level:
            wrong.append(f"{w} is listed for level {level} but blocked below level {lowest[w]}")
        if highest.get(w, len(LEVEL_SIZES)) < level:
            wrong.append(f"{w} is listed for level {level} but its meaning is the katakana of "
                         f"its sound (levels 1 and 2 only)")
    if wrong:
        raise SystemExit("\n".join(wrong))
    levels = {}
    waiting = list(ranked)
    for level, size in enumerate(LEVEL_SIZES, start=1):
        words = [w for w, l in core.items() if l == level]
        words += [w for w, l in includes.items() if l == level and w not in levels and w not in words]
        if len(words) > size:
            raise SystemExit(f"core and include lists give level {level} {len(words)} words, "
                             f"more than {size}")
        for w in words:
            levels[w] = level
        later = []
        for i, w in enumerate(waiting):
            if len(words) == size:
                later += waiting[i:]
                break
            if w in levels:
                continue
            if core.get(w, level) > level or lowest[w] > level:
                later.append(w)
                continue
            if highest.get(w, level) < level:
                continue
            if level in barred.get(w, ()):
                later.append(w)
                continue
            levels[w] = level
            words.append(w)
        waiting = later
    return levels, [w for w in waiting if w not in levels]
