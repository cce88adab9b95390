"""Checks the story source: chapters, page sizes, commands, named files and code page 932."""
import os
import re
import struct
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DAT = os.path.join(REPO, "data", "dat")
LABELS = [f"@Stage{n}" for n in range(1, 25)] + ["@StageFinal", "@StageAnother"]
MAX_LINES = 6


def max_line_bytes(lines_per_page):
    """Bytes that fit in one line: the text area is 580 pixels wide from x = 20, the font's
    height is (130 div lines) - 4 and a byte is half as wide as the font is high (68 at 6)."""
    return 1160 // (130 // lines_per_page - 4)


def picture_size(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"BM":
        width, height = struct.unpack("<ii", data[18:26])
        return width, abs(height)
    i = 2
    while i < len(data):
        marker = data[i + 1]
        length = struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker == 0xC0:
            height, width = struct.unpack(">HH", data[i + 5:i + 9])
            return width, height
        if marker in (0xC1, 0xC2):
            return None  # only baseline JPEG is accepted
        i += 2 + length
    return None


def check(path):
    errors = []
    text = open(path, "rb").read()
    if b"\r" in text:
        errors.append("CR found: the source uses LF line ends")
    lines = text.decode("utf-8").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    seen = {}
    page, limit, prev, last_command = 0, MAX_LINES, "", None
    for number, raw in enumerate(lines, start=1):
        where = f"line {number}"
        try:
            raw.encode("cp932")
        except UnicodeEncodeError as e:
            errors.append(f"{where}: not in code page 932: {raw[e.start]!r}")
        line = raw.split("//", 1)[0]
        words = line.replace("\u3000", " ").replace("\t", " ").split()
        if line == "":
            page, limit = 0, MAX_LINES
        elif words and words[0].startswith("@"):
            if seen and last_command != "#stop":
                errors.append(f"{where}: the chapter before {words[0]} does not end in #stop")
            seen[words[0]] = seen.get(words[0], 0) + 1
            page, limit = 0, MAX_LINES
        elif words and words[0].lower() == "#stop":
            if prev != "":
                errors.append(f"{where}: #stop must follow an empty line")
        elif words and words[0].lower() in ("#image", "#wave", "#title", "#line"):
            name, params = words[0].lower(), words[1:]
            if len(line.split(" ")) != len(words) or line != line.strip():
                errors.append(f"{where}: blanks around or inside parameters")
            if name == "#line":
                if page:
                    errors.append(f"{where}: #Line inside a page")
                limit = int(params[0])
                if not 1 <= limit <= MAX_LINES:
                    errors.append(f"{where}: #Line needs a count of 1 to {MAX_LINES}")
                    limit = MAX_LINES
            elif name in ("#image", "#wave") and params:
                file = os.path.join(DAT, params[0])
                if not os.path.exists(file):
                    errors.append(f"{where}: missing file {params[0]}")
                elif name == "#image" and picture_size(file) != (600, 300):
                    errors.append(f"{where}: {params[0]} is not a 600 x 300 picture")
                elif name == "#wave":
                    with wave.open(file) as w:
                        if w.getsampwidth() != 2 or w.getnframes() == 0:
                            errors.append(f"{where}: {params[0]} is not 16-bit PCM with data")
        else:
            page += 1
            if page > limit:
                errors.append(f"{where}: page holds more than {limit} lines")
            if len(raw.encode("cp932", errors="replace")) > max_line_bytes(limit):
                errors.append(f"{where}: longer than {max_line_bytes(limit)} bytes")
        prev = line
        if line != "":
            last_command = words[0].lower() if words else None
    if last_command != "#stop":
        errors.append("the last chapter does not end in #stop")
    for label in LABELS:
        if seen.get(label, 0) != 1:
            errors.append(f"{label} occurs {seen.get(label, 0)} times")
    for label in seen:
        if label not in LABELS:
            errors.append(f"unexpected label {label}")
    return errors


if __name__ == "__main__":
    problems = check(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "story.txt"))
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)
