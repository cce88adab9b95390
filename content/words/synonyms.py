"""English near-synonyms from WordNet (the synsets of Debian's wordnet package): two words are
synonyms when they share a synset among their first senses, so that a teacher would accept
either word for the other's main meaning."""
import os

import sources

POS_FILES = ("noun", "verb", "adj", "adv")
TOP_SENSES = 2  # a shared synset counts only among each word's first senses of that part of speech


def read_senses():
    """lemma -> list of (pos, [synset offsets in sense order])."""
    senses = {}
    for name in POS_FILES:
        path = sources.need(os.path.join(sources.WORDNET_DIR, f"index.{name}"))
        with open(path, encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                parts = line.split()
                synset_cnt = int(parts[2])
                offsets = parts[-synset_cnt:]
                senses.setdefault(parts[0], []).append((name, offsets))
    return senses


POS_CODE = {"noun": "n", "verb": "v", "adj": "a", "adv": "r"}


def synonym_pairs(words, main_pos, senses=None):
    """Sorted (a, b) pairs of `words` (a < b) that share a synset in the main part of speech of
    both (`main_pos(word)` gives "n", "v", "a" or "r"), among the first TOP_SENSES senses of
    both and the very first sense of one of them: see and understand, child and kid."""
    senses = senses if senses is not None else read_senses()
    members = {}  # (pos, offset) -> [(word, sense number)]
    for w in words:
        main = main_pos(w)
        for pos, offsets in senses.get(w, ()):
            if main and POS_CODE[pos] != main:
                continue
            for n, off in enumerate(offsets[:TOP_SENSES]):
                members.setdefault((pos, off), []).append((w, n))
    pairs = set()
    for group in members.values():
        for a, i in group:
            for b, j in group:
                if a < b and min(i, j) == 0:
                    pairs.add((a, b))
    return sorted(pairs)
