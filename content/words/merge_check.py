"""Builds the merged word file from the three shipped input files the way the game does, and
reports what the game would get: per-level counts and words without a meaning."""

SKIP = (b"",)
LETTERS = set(b"abcdefghijklmnopqrstuvwxyz")
NO_MATCH = "★不一致".encode("cp932")
JOIN = "／".encode("cp932")


def _read(path):
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return [l for l in lines if l != b"" and not l.startswith(b"#")]


def _lower_alpha(text):
    return all(b in LETTERS for b in text)


def _trim(text):
    start, end = 0, len(text)
    while start < end and text[start] <= 32:
        start += 1
    while end > start and text[end - 1] <= 32:
        end -= 1
    return text[start:end]


def merge(vocab_path, dict_path, extra_path):
    vocab = []
    for line in _read(vocab_path):
        if len(line) < 2 or line[:2] not in (b"1 ", b"2 ", b"3 ", b"4 ", b"5 ") or len(line) > 22:
            raise ValueError(f"bad vocabulary line {line!r}")
        word = line[2:]
        if not word or not _lower_alpha(word):
            raise ValueError(f"bad vocabulary line {line!r}")
        vocab.append((word, line[0] - ord("0")))
    vocab.sort(key=lambda v: v[0])  # sorted() is stable
    pairs = []
    for line in _read(dict_path):
        parts = line.split(b"\t")
        if len(parts) != 2:
            raise ValueError(f"bad dictionary line {line!r}")
        for piece in parts[0].split(b","):
            head = _trim(piece)
            if _lower_alpha(head):
                pairs.append((head, _trim(parts[1])))
    pairs.sort(key=lambda p: p[0])
    merged = []
    i = 0
    for word, level in vocab:
        if i >= len(pairs):
            continue
        dropped = False
        while word > pairs[i][0]:
            i += 1
            if i >= len(pairs):
                dropped = True
                break
        if dropped:
            continue
        if word < pairs[i][0]:
            meaning = NO_MATCH
        else:
            meaning = pairs[i][1]
            i += 1
            while i < len(pairs) and pairs[i][0] == word:
                meaning += JOIN + pairs[i][1]
                i += 1
        merged.append([level, word, meaning])
    for line in _read(extra_path):
        parts = line.split(b"\t")
        if len(parts) != 2:
            raise ValueError(f"bad additional line {line!r}")
        for row in merged:
            if row[1] == parts[0]:
                row[2] = _trim(parts[1])
                break
    return merged


# The game's source stages: the words of a level, in merged-file order, go round the level's
# stages in turn; once the shorter stages are full the rest fill the longer last ones.
STAGE_WORD_COUNT = [262] * 3 + [296] * 4 + [297] * 2 + [299] * 4 + [300] * 3 + [304] * 5 \
    + [318] * 2 + [319] * 2
LEVEL_START_STAGE = (1, 4, 10, 17, 22)  # 1-based
LEVEL_STAGE_COUNT = (3, 6, 7, 5, 4)


def source_stages(merged):
    """The source stage (1..25) of each merged row, placed as the game's loader places it."""
    cursor = [0] * 5
    filled = [0] * 25
    stages = []
    for level, word, _ in merged:
        while True:
            s = LEVEL_START_STAGE[level - 1] + cursor[level - 1]
            if filled[s - 1] < STAGE_WORD_COUNT[s - 1]:
                filled[s - 1] += 1
                cursor[level - 1] = (cursor[level - 1] + 1) % LEVEL_STAGE_COUNT[level - 1]
                stages.append(s)
                break
            if cursor[level - 1] == LEVEL_STAGE_COUNT[level - 1] - 1:
                raise ValueError(f"too many words of level {level}")
            cursor[level - 1] += 1
    return stages


def first_gloss(meaning):
    """The part of a meaning before its first "、" or "／" (a question shows whole meanings, and
    two that begin alike read as the same answer)."""
    text = meaning.decode("cp932")
    for i, c in enumerate(text):
        if c in "、／":
            return text[:i]
    return text


def stage_twins(merged):
    """Groups of words of one source stage that share their first gloss."""
    groups = {}
    for (level, word, meaning), stage in zip(merged, source_stages(merged)):
        groups.setdefault((stage, first_gloss(meaning)), []).append(word.decode())
    return {key: words for key, words in groups.items() if len(words) > 1}


def report(vocab_path, dict_path, extra_path, level_sizes):
    merged = merge(vocab_path, dict_path, extra_path)
    counts = [0] * 5
    for level, _, _ in merged:
        counts[level - 1] += 1
    missing = [w.decode() for _, w, m in merged if m == NO_MATCH]
    print(f"merged words: {len(merged)}; per level: {counts}; without meaning: {len(missing)}")
    # A question shows meanings of one stage's words; two words of a level with the very same
    # meaning may land in one stage and make a question ambiguous.
    shared = {}
    for level, word, meaning in merged:
        shared.setdefault((level, meaning), []).append(word.decode())
    same = [words for words in shared.values() if len(words) > 1]
    print(f"words sharing a meaning with another word of their level: {sum(map(len, same))}"
          + (" (" + "; ".join(" ".join(w) for w in same[:10]) + ")" if same else ""))
    twins = stage_twins(merged) if counts == list(level_sizes) else {}
    print(f"groups of words of one source stage sharing a first gloss: {len(twins)}")
    for (stage, gloss), words in sorted(twins.items()):
        print(f"  stage {stage} {gloss}: {' '.join(words)}")
    ok = counts == list(level_sizes) and not missing and not twins and not same
    if missing:
        print("  without meaning: " + " ".join(missing[:40]))
    print("self-check: " + ("OK" if ok else "FAILED"))
    return ok, merged
