"""Generates the game's word data under data/dat/: the vocabulary list, the English-Japanese
dictionary and the additional meanings, then checks the merged result the game will build."""
import os
import sys

import meanings
import merge_check
import placement
import sources
import synonyms
import vocabulary

ROOT = os.path.dirname(sources.CONTENT)
DAT = os.path.join(ROOT, "data", "dat")
VOCAB_PATH = os.path.join(DAT, "北海道大学英語語彙表", "hu0001.txt")
DICT_PATH = os.path.join(DAT, "PrepTutorEJDIC10", "PrepTutorEJDIC.txt")
EXTRA_PATH = os.path.join(DAT, "追加データ.txt")
REVIEW_PATH = os.path.join(sources.CONTENT, ".cache", "words-review.tsv")
SYNONYMS_PATH = os.path.join(sources.HERE, "synonym_pairs.txt")
SYNONYMS_HEADER = """# Written by build.py: pairs of candidate words that WordNet gives as synonyms (a synset among
# the first two senses of both and the first sense of one, in the main part of speech of both),
# and the near-synonyms of near_synonyms.txt.
# No two of them may stand in one source stage unless allowed_pairs.txt allows the pair; the
# content tests read this list, so they need no WordNet.
"""
DICT_MAX_LINES = 48001
EXTRA_MAX_LINES = 1000
DICT_EXTRA_WORDS = 600  # next-ranked words beyond the vocabulary, kept in the dictionary


def read_overrides():
    overrides = {}
    with open(os.path.join(sources.HERE, "overrides.tsv"), encoding="utf-8") as f:
        for n, line in enumerate(f, start=1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 2 or not sources.WORD_RE.match(parts[0]) or not parts[1].strip():
                raise SystemExit(f"overrides.tsv:{n}: expected 'word<TAB>meaning': {line!r}")
            meaning = parts[1].strip()
            if meanings.cp932_len(meaning) is None or meanings.cp932_len(meaning) > meanings.MAX_BYTES:
                raise SystemExit(f"overrides.tsv:{n}: meaning not CP932 or over 40 bytes: {line!r}")
            if parts[0] in overrides:
                raise SystemExit(f"overrides.tsv:{n}: {parts[0]} given twice")
            overrides[parts[0]] = meaning
    return overrides


def read_meaning_fixes():
    """Hand-chosen dictionary meanings for words whose automatic choice failed review."""
    fixes = {}
    with open(os.path.join(sources.HERE, "meanings.txt"), encoding="utf-8") as f:
        for n, line in enumerate(f, start=1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            word, _, meaning = line.partition(" ")
            meaning = meaning.strip()
            n_bytes = meanings.cp932_len(meaning)
            if not sources.WORD_RE.match(word) or not n_bytes or n_bytes > meanings.MAX_BYTES:
                raise SystemExit(f"meanings.txt:{n}: expected 'word meaning' (CP932, 40 bytes): {line!r}")
            if word in fixes:
                raise SystemExit(f"meanings.txt:{n}: {word} given twice")
            fixes[word] = meaning
    return fixes


def read_levels(name):
    """A list of "level word ..." lines: word -> level. A word given twice is an error."""
    levels = {}
    for item in sources.read_list(name):
        parts = item.split()
        if len(parts) < 2 or parts[0] not in ("1", "2", "3", "4", "5") \
                or not all(sources.WORD_RE.match(w) for w in parts[1:]):
            raise SystemExit(f"{name}: expected 'level word ...': {item!r}")
        for w in parts[1:]:
            if w in levels:
                raise SystemExit(f"{name}: {w} given twice")
            levels[w] = int(parts[0])
    return levels


def read_pairs(name):
    """A list of "word word" lines (a reason in a comment): the set of sorted pairs."""
    pairs = set()
    for item in sources.read_list(name):
        parts = item.split()
        if len(parts) != 2 or not all(sources.WORD_RE.match(w) for w in parts):
            raise SystemExit(f"{name}: expected 'word word': {item!r}")
        pairs.add((min(parts), max(parts)))
    return pairs


def write_pairs(path, header, pairs):
    with open(path, "w", encoding="utf-8") as f:
        f.write(header)
        for a, b in pairs:
            f.write(f"{a} {b}\n")


def read_fold_table():
    """(form, word it counts for, rare) rows of fold_table.txt."""
    rows = []
    for item in sources.read_list("fold_table.txt"):
        parts = item.split()
        if len(parts) not in (2, 3) or parts[2:] not in ([], ["rare"]):
            raise SystemExit(f"fold_table.txt: expected 'form word [rare]': {item!r}")
        rows.append((parts[0], parts[1], len(parts) == 3))
    return rows


def check_fold_table(base_of):
    wrong = [f"{form}->{base_of.get(form, 'not a candidate')} (want {want})"
             for form, want, _ in read_fold_table() if base_of.get(form) != want]
    if wrong:
        raise SystemExit("fold_table.txt does not hold: " + ", ".join(wrong))


def write_cp932(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        for line in lines:
            f.write(line.encode("cp932") + b"\r\n")


def main():
    classes = sources.scowl_classes()
    counts = sources.subtlex_counts()
    wordnet = sources.WordNet()
    chooser = meanings.MeaningChooser(sources.freedict_entries(), sources.Edict(), wordnet)
    overrides = read_overrides()
    core = read_levels("core_words.txt")
    exam = read_levels("exam_words.txt")
    for w in set(core) & set(exam):
        raise SystemExit(f"{w} is in both core_words.txt and exam_words.txt")
    core.update(exam)
    includes = read_levels("include.txt")
    for w in set(core) & set(includes):
        raise SystemExit(f"{w} is in both a level list and include.txt")
    blocklist = vocabulary.Blocklist.parse(sources.read_list("blocklist.txt"))
    keep = set(sources.read_list("keep_forms.txt"))
    forced = dict(item.split() for item in sources.read_list("fold_forms.txt"))
    wanted = dict(includes, **core)
    for w in wanted:
        if blocklist.lowest_level(w) is vocabulary.Blocklist.NEVER:
            raise SystemExit(f"{w} is both wanted and blocked")
        classes[w] = min(classes.get(w, vocabulary.MAX_CLASS), vocabulary.MAX_CLASS)

    fixes = read_meaning_fixes()
    auto = dict(fixes)

    def meaning_of(word):
        if word not in auto:
            auto[word] = chooser.choose(word)
        return auto[word]

    headwords = {w: {pos for pos, _, _ in senses} for w, senses in chooser.freedict.items()}
    ranked, freq, base_of, lowest = vocabulary.rank(
        classes, counts, wordnet, headwords, keep, forced, blocklist, sources.scowl_abbreviations(),
        lambda w: w in overrides or meaning_of(w) is not None, wanted)
    check_fold_table(base_of)
    missing = [w for w in wanted if w not in ranked]
    if missing:
        raise SystemExit("listed words without a meaning or folded away: " +
                         " ".join(f"{w}->{base_of.get(w, '?')}" for w in missing))
    def derived_meanings(words):
        derived = {}
        for w in words:
            if w in overrides or w in fixes or not wordnet.has(w, "r"):
                continue
            for b in meanings.adverb_bases(w):
                if wordnet.has(b, "a") and (b in overrides or meaning_of(b)):
                    m = meanings.adverb_meaning(overrides.get(b) or meaning_of(b),
                                                chooser.is_adjective)
                    if m:
                        derived[w] = m
                    break
        return derived

    # A word whose meaning is only the katakana of its sound stands at levels 1 and 2 only.
    shown_of = {w: overrides.get(w) or meaning_of(w) for w in ranked}
    highest = {w: 2 for w, m in shown_of.items() if placement.katakana_only(m)}
    pairs = sorted(set(synonyms.synonym_pairs(ranked, wordnet.main_pos))
                   | read_pairs("near_synonyms.txt"))
    allowed = read_pairs("allowed_pairs.txt")
    # Two right answers: words of one source stage that share a gloss or are synonyms part.
    order = {w: i for i, w in enumerate(ranked)}
    levels, rest, shown = placement.settle(
        lambda barred: vocabulary.assign_levels(ranked, core, includes, lowest, highest, barred),
        lambda placed: dict(shown_of, **derived_meanings(placed)),
        set(core) | set(includes), order, pairs, allowed)
    derived = derived_meanings(levels)
    unread = placement.kanji_candidates(levels, shown, read_pairs("kanji_pairs.txt"))
    if unread:
        for a, b, why in unread:
            print(f"{a} {b} # {why}: {shown[a]} / {shown[b]}")
        raise SystemExit(f"{len(unread)} pairs of one source stage share kanji and are not in "
                         "kanji_pairs.txt: read them, tell near-synonyms apart, list the rest")
    write_pairs(SYNONYMS_PATH, SYNONYMS_HEADER,
                [(a, b) for a, b in pairs if a in levels and b in levels])
    vocab = sorted(levels, key=lambda w: (levels[w], order[w]))
    write_cp932(VOCAB_PATH, [f"{levels[w]} {w}" for w in vocab])
    dict_words = set(vocab) | set(rest[:DICT_EXTRA_WORDS])
    last_vocab = max(vocab)
    if max(dict_words) < last_vocab:
        later = sorted(w for w in ranked if w >= last_vocab and meaning_of(w))
        dict_words.add(later[0] if later else last_vocab)
    # The dictionary carries the hand-written meanings too, so that it reads right on its own.
    dict_lines = [f"{w}\t{overrides.get(w) or derived.get(w) or meaning_of(w)}"
                  for w in sorted(dict_words)]
    if len(dict_lines) > DICT_MAX_LINES:
        raise SystemExit("dictionary too long")
    write_cp932(DICT_PATH, dict_lines)

    unused = sorted(w for w in overrides if w not in levels)
    if unused:
        print(f"additional meanings for words not in the vocabulary (not written): {' '.join(unused)}")
    extra = [f"{w}\t{m}" for w, m in overrides.items() if w in levels]
    extra += [f"{w}\t{m}" for w, m in derived.items()]
    if len(extra) > EXTRA_MAX_LINES:
        raise SystemExit(f"{len(extra)} additional meanings, more than {EXTRA_MAX_LINES}")
    write_cp932(EXTRA_PATH, extra)

    os.makedirs(os.path.dirname(REVIEW_PATH), exist_ok=True)
    with open(REVIEW_PATH, "w", encoding="utf-8") as f:
        for w in vocab:
            src = "over" if w in overrides else "adv" if w in derived else "auto"
            shown = overrides.get(w) or derived.get(w) or meaning_of(w)
            forms = sorted(x for x, b in base_of.items() if b == w and x != w)
            f.write(f"{levels[w]}\t{w}\t{src}\t{shown}\t{freq.get(w, 0)}\t{','.join(forms[:6])}\n")

    print(f"vocabulary: {len(vocab)} words, per level "
          f"{[sum(1 for w in vocab if levels[w] == l) for l in range(1, 6)]}")
    print(f"dictionary: {len(dict_lines)} headwords (last '{max(dict_words)}', "
          f"last vocabulary word '{last_vocab}')")
    print(f"additional meanings: {len(extra)} lines "
          f"({sum(1 for w in overrides if w in levels)} for vocabulary words)")
    ok, _ = merge_check.report(VOCAB_PATH, DICT_PATH, EXTRA_PATH, vocabulary.LEVEL_SIZES)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
