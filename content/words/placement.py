"""Finds two right answers: words of one source stage (the eight rows of a question come from
one stage) whose rows share a gloss, or that WordNet gives as synonyms, and words of one level
with the very same meaning."""
import re

import merge_check

GLOSS_SPLIT = re.compile("[、／]")
NOTE = re.compile(r"（[^）]*）|\([^)]*\)|[〜～]")
KATAKANA = re.compile(r"^[\u30a0-\u30ffー・]+$")
KANJI_RUN = re.compile("[\u4e00-\u9fff々]+")
# Kanji that end a word as a suffix (魅力的, 可能性, 自動化): left off, so that 魅力的な and
# 暴力的な share no 力的.
KANJI_SUFFIXES = "的性化"
# Two-kanji pieces of grammar rather than content: 彼女自身 and 私自身, 八番目 and 五番目, 月曜日
# and 土曜日 share them and nothing else.
FRAME_COMPOUNDS = {"自身", "番目", "曜日", "彼女"}
# Heads that name a class (a person, a thing, a place, a field, a day) rather than a meaning:
# 生物学者 and 数学者, 朝日 and 休日 share no sense through them.
CLASS_HEADS = set("者人物家員品所場式法用上中下日月子士類屋金会生手気心地学業度")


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


def kanji_runs(gloss):
    """The runs of kanji in a gloss, suffixes (的, 性, 化) left off."""
    runs = []
    for run in KANJI_RUN.findall(gloss):
        stem = run.rstrip(KANJI_SUFFIXES)
        runs.append(stem or run)
    return runs


def kanji_compounds(meaning):
    """Every two kanji standing together in any gloss of a meaning, less the frames of grammar:
    理解する、分かる gives 理解."""
    found = set()
    for g in glosses(meaning):
        for run in kanji_runs(g):
            found.update(run[i:i + 2] for i in range(len(run) - 1))
    return found - FRAME_COMPOUNDS


def head_kanji(meaning):
    """(head, ending) of a first gloss that begins with a compound of two or more kanji: the
    compound's last kanji (the head of a Japanese compound: 賢明 and 聡明 are kinds of 明) and
    what follows it (な, する, の …), or None."""
    found = glosses(meaning)
    if not found:
        return None
    match = KANJI_RUN.match(found[0])
    if not match:
        return None
    stem = kanji_runs(match.group())[0]
    if len(stem) < 2 or stem[-1] in CLASS_HEADS:
        return None
    return stem[-1], found[0][match.end():]


def kanji_candidates(levels, shown, reviewed):
    """Sorted (a, b, why) pairs of words of one source stage whose rows may be near-synonyms
    through their kanji, less the `reviewed` pairs: the rows share a two-kanji compound in any
    gloss (誤解する / 理解, 重要な / 重要性), or both first glosses are compounds with the same
    head and the same ending (熱烈な / 猛烈な, 完了 / 終了). They are candidates for reading, not
    clashes: the build stops on one nobody has read."""
    by_stage = {}
    for w, s in stages_of(levels).items():
        by_stage.setdefault(s, []).append(w)
    found = []
    for s, words in sorted(by_stage.items()):
        compounds = {w: kanji_compounds(shown[w]) for w in words}
        heads = {w: head_kanji(shown[w]) for w in words}
        for i, a in enumerate(words):
            for b in words[i + 1:]:
                if (a, b) in reviewed:
                    continue
                shared = compounds[a] & compounds[b]
                if shared:
                    found.append((a, b, f"stage {s} both {'、'.join(sorted(shared))}"))
                elif heads[a] and heads[a] == heads[b]:
                    found.append((a, b, f"stage {s} both head {heads[a][0]}{heads[a][1]}"))
    return found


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


MAX_ROUNDS = 1000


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
