"""Chooses a short Japanese meaning for an English word from FreeDict, checked against EDICT."""
import re

MAX_BYTES = 40
MAX_GLOSSES = 3
SEP = "、"
BAD_GLOSS = re.compile(r"\b(slang|vulgar|offensive|derogatory|archaic|obsolete|dated|dialect|"
                       r"rare|sex|sexual|genitals|penis|vagina|euphemism|colloquial|informal)\b")
NEGATION = re.compile(r"[不無非未没]|ない|なし|ぬ|ず")
KATAKANA = re.compile(r"^[\u30a0-\u30ffー・]+$")
KANA_OR_KANJI = re.compile(r"^[\u3005\u3040-\u30ff\u4e00-\u9fff\uff10-\uff19〜ー・]+$")


def cp932_len(text):
    try:
        return len(text.encode("cp932"))
    except UnicodeEncodeError:
        return None


def usable(t):
    n = cp932_len(t)
    return n is not None and 0 < n <= 24 and KANA_OR_KANJI.match(t) is not None


class MeaningChooser:
    def __init__(self, freedict, edict, wordnet):
        self.freedict = freedict
        self.edict = edict
        self.wordnet = wordnet

    def _round_trip(self, word, jp):
        """How well EDICT's entries for `jp` lead back to `word`: 0 (not at all) .. 3."""
        best = 0
        for e in self.edict.by_jp.get(jp, []):
            if word in e["glosses"]:
                score = 1 + (1 if e["p"] else 0) + (1 if e["glosses"][0] == word else 0)
                best = max(best, score)
        return best

    def candidates(self, word):
        main = self.wordnet.main_pos(word)
        scores = {}
        seen_pos = {}
        for pos, items, gloss in self.freedict.get(word, []):
            bad = BAD_GLOSS.search(gloss.lower()) is not None
            for rank, t in enumerate(items):
                if not usable(t):
                    continue
                s = scores.get(t, 0.0)
                s += -1.5 if bad else 2.0 - 0.3 * rank
                scores[t] = s
                seen_pos.setdefault(t, set()).add(pos)
        for t in list(scores):
            scores[t] += 1.5 * self._round_trip(word, t)
            if main and main in seen_pos[t]:
                scores[t] += 1.5
            if self._common(t):
                scores[t] += 1.0
        # EDICT read in reverse: common entries whose first gloss is the word.
        for e, i in self.edict.by_en.get(word, []):
            t = e["show"]
            if not usable(t) or t in scores:
                continue
            s = (2.0 if e["p"] else 0.0) + (1.5 if i == 0 else 0.0) - 0.1 * len(e["glosses"])
            if main and main in e["pos"]:
                s += 1.0
            if s > 1.0:
                scores[t] = s - (1.5 if self.freedict.get(word) else 0.0)
        if word.startswith(("un", "non")) and len(word) > 6:
            # unfamiliar must not come out as 知る: keep the negated translations when there are
            # any, else mark the others down.
            negated = {t: s for t, s in scores.items() if NEGATION.search(t)}
            if negated:
                scores = negated
            else:
                scores = {t: s - 3.0 for t, s in scores.items()}
        for t in scores:
            if KATAKANA.match(t):
                scores[t] -= 2.0  # a loanword transcription teaches little
        return sorted(scores.items(), key=lambda kv: (-kv[1], len(kv[0])))

    def is_adjective(self, jp):
        return any("a" in e["pos"] for e in self.edict.by_jp.get(jp, []))

    def _common(self, jp):
        return any(e["p"] for e in self.edict.by_jp.get(jp, []))

    def _readings(self, jp):
        found = {jp}
        for e in self.edict.by_jp.get(jp, []):
            if e["kanji"] == jp and e["reading"]:
                found.add(e["reading"])
        return found

    def choose(self, word):
        ranked = self.candidates(word)
        if not ranked:
            return None
        best_score = ranked[0][1]
        chosen = []
        readings = set()
        for t, s in ranked:
            if len(chosen) == MAX_GLOSSES or s < best_score - (2.0 if len(chosen) < 2 else 1.0):
                break
            if s <= 0 and chosen:
                break
            if any(t in c or c in t for c in chosen) or readings & self._readings(t):
                continue
            if cp932_len(SEP.join(chosen + [t])) > MAX_BYTES:
                continue
            chosen.append(t)
            readings |= self._readings(t)
        return SEP.join(chosen) if chosen else None


def adverb_bases(word):
    """Adjectives an -ly adverb can come from: quickly→quick, happily→happy, possibly→possible,
    truly→true, fully→full, basically→basic."""
    if not word.endswith("ly") or len(word) < 5:
        return []
    stem = word[:-2]
    out = [stem, stem + "e", word[:-1]]
    if stem.endswith("i"):
        out.append(stem[:-1] + "y")
    if word.endswith("bly"):
        out.append(word[:-1] + "e")
    if word.endswith("ically"):
        out.append(word[:-4])
    return out


def adverb_meaning(adjective_meaning, is_adjective):
    """Turns the glosses of an adjective into adverbs: 速い→速く, 静かな→静かに, 本当の→本当に,
    真剣→真剣に (only where EDICT lists 真剣 as an adjectival noun). Glosses that do not convert
    (nouns, verbs, loanwords, 〜 patterns) are left out."""
    out = []
    for g in adjective_meaning.split(SEP):
        g = g.strip()
        if not g or "〜" in g or KATAKANA.match(g):
            continue
        if g == "いい":
            a = "よく"
        elif g.endswith("い") and len(g) >= 2:
            a = g[:-1] + "く"
        elif g.endswith("な") or g.endswith("の"):
            a = g[:-1] + "に"
        elif re.search(r"[\u4e00-\u9fff か]$", g) and is_adjective(g):
            a = g + "に"
        else:
            continue
        if a not in out:
            out.append(a)
        if len(out) == 2:
            break
    text = SEP.join(out)
    return text if out and cp932_len(text) <= MAX_BYTES else None
