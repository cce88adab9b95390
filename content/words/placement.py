"""Finds two right answers: words of one source stage (the eight rows of a question come from
one stage) whose rows share a gloss, or that WordNet gives as synonyms, and words of one level
with the very same meaning."""
import re

import merge_check

GLOSS_SPLIT = re.compile("[、／]")
NOTE = re.compile(r"（[^）]*）|\([^)]*\)|[〜～]")
KATAKANA = re.compile(r"^[\u30a0-\u30ffー・]+$")


def glosses(meaning):
    """The glosses of a meaning, notes in brackets and 〜 left out: （食事を）出す is 出す."""
    out = []
    for g in GLOSS_SPLIT.split(meaning):
        g = NOTE.sub("", g).strip()
        if g and g not in out:
            out.append(g)
    return out


def katakana_only(meaning):
    """Whether every gloss of a meaning is katakana: the sound of the word, which a player who
    can read the word aloud needs no vocabulary for (locker: ロッカー)."""
    found = glosses(meaning)
    return bool(found) and all(KATAKANA.match(g) for g in found)


def stages_of(levels):
    """word -> source stage (1..25), placed as the game's loader places the merged file."""
    words = sorted(levels)
    return dict(zip(words, merge_check.source_stages([(levels[w], w, b"") for w in words])))


def clashes(levels, shown, synonyms, allowed):
    """Sorted (a, b, why) pairs that a question could offer as two right answers, less the
    `allowed` pairs: words of one source stage sharing a gloss or listed in `synonyms`, and
    words of one level with the same meaning."""
    stage = stages_of(levels)
    found = {}

    def add(a, b, why):
        pair = (min(a, b), max(a, b))
        if a != b and pair not in allowed:
            found.setdefault(pair, why)

    by_gloss = {}
    by_meaning = {}
    for w, s in stage.items():
        for g in glosses(shown[w]):
            by_gloss.setdefault((s, g), []).append(w)
        by_meaning.setdefault((levels[w], shown[w]), []).append(w)
    for (s, g), words in by_gloss.items():
        for b in words[1:]:
            add(words[0], b, f"stage {s} both {g}")
    for (level, m), words in by_meaning.items():
        for b in words[1:]:
            add(words[0], b, f"level {level} both {m}")
    for a, b in synonyms:
        if a in stage and b in stage and stage[a] == stage[b]:
            add(a, b, f"stage {stage[a]} synonyms")
    return sorted((a, b, why) for (a, b), why in found.items())


MAX_ROUNDS = 200


def settle(assign, shown_of, listed, order, synonyms, allowed):
    """Cuts the levels with `assign(barred)` (barred: word -> levels it may not take) until no
    clash is left, and returns (levels, rest, shown). `shown_of(levels)` gives each placed word's
    meaning; `listed` holds the words the lists place (they keep their level); `order` is the
    rank of every word. In a clash with a word no list asks for, the later-ranked such word
    waits for the next level. Two listed words of one source stage part when a word no list
    asks for, standing between them in the merged file's order, is kept out of the level: the
    later words then fall one stage on, so the two part while the other pairs of the level keep
    their places (one such move a level at a time, so that the moves do not undo each other).
    Two listed words with the same meaning, or with no such word between them, are an error for
    the lists to fix."""
    barred = {}
    for _ in range(MAX_ROUNDS):
        levels, rest = assign(barred)
        shown = shown_of(levels)
        found = clashes(levels, shown, synonyms, allowed)
        if not found:
            return levels, rest, shown
        by_level = {}
        for w in sorted(levels):
            by_level.setdefault(levels[w], []).append(w)
        position = {w: i for words in by_level.values() for i, w in enumerate(words)}
        unresolved = []
        shifted = set()
        changed = False
        for a, b, why in found:
            level = levels[a]
            free_pair = [w for w in (a, b) if w not in listed]
            if free_pair:
                out = max(free_pair, key=lambda w: order[w])
            elif level in shifted:
                changed = True  # left for a later round
                continue
            else:
                between = []
                if why.startswith("stage"):
                    between = [w for w in by_level[level][position[a] + 1:position[b]]
                               if w not in listed]
                if not between:
                    unresolved.append(f"{a}/{b} ({why})")
                    continue
                out = max(between, key=lambda w: order[w])
                shifted.add(level)
            barred.setdefault(out, set()).add(level)
            changed = True
        if unresolved and not changed:
            raise SystemExit("listed words that a question could offer as two right answers "
                             "(tell them apart, or allow the pair): " + "; ".join(unresolved))
    raise SystemExit(f"two right answers left after {MAX_ROUNDS} rounds")
