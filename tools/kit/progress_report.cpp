#include "tools/kit/progress_report.h"

#include <algorithm>
#include <sstream>

#include "game/stage_choice.h"
#include "platform/platform.h"
#include "texts.h"

namespace wf::kit {

namespace {

constexpr const char* kSealedFill = "#00a040";
constexpr const char* kAliveFill = "#e04040";
constexpr const char* kOutsideFill = "#d0d0d0";
constexpr int kLevelBarWidth = 400;

std::string Text(std::string_view cp932) {
  return XmlEscaped(ToUtf8(cp932));
}

std::string LevelName(int level) {
  return level >= 1 && level <= kLevelCount ? Text(LevelNames[static_cast<std::size_t>(level)])
                                            : std::string();
}

std::string CountAndPercent(int count, int total) {
  return std::to_string(count) + " (" + std::to_string(Percent(count, total)) + "%)";
}

void Rect(std::ostream& out, int x, int y, int width, int height, const char* fill) {
  if (width <= 0 || height <= 0) return;
  out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << width << "\" height=\"" << height
      << "\" fill=\"" << fill << "\"/>";
}

void Label(std::ostream& out, int x, int y, const std::string& text, const char* anchor = "start") {
  out << "<text x=\"" << x << "\" y=\"" << y << "\" text-anchor=\"" << anchor << "\">" << text
      << "</text>";
}

void SvgStart(std::ostream& out, int width, int height, const std::string& title) {
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\" role=\"img\"><title>" << title
      << "</title>\n";
}

void Legend(std::ostream& out) {
  const std::pair<const char*, std::string_view> parts[] = {{kSealedFill, txt::kRecordsSealed},
                                                            {kAliveFill, txt::kRecordsAlive},
                                                            {kOutsideFill, txt::kRecordsOutside}};
  out << "<p class=\"legend\">";
  for (const auto& [fill, label] : parts) {
    out << "<span class=\"swatch\" style=\"background:" << fill << "\"></span>" << Text(label)
        << ' ';
  }
  out << "</p>\n";
}

void LevelSection(std::ostream& out, const ProgressSummary& summary) {
  out << "<h2>" << Text(txt::kRecordsLevelLabel) << "</h2>\n";
  Legend(out);
  SvgStart(out, 640, 30 * kLevelCount + 10, Text(txt::kRecordsLevelLabel));
  for (int level = 1; level <= kLevelCount; ++level) {
    const LevelFigures& figures = summary.Levels[static_cast<std::size_t>(level - 1)];
    const int y = 10 + 30 * (level - 1);
    Label(out, 0, y + 15, LevelName(level));
    const std::array<int, 3> lengths = BarLengths(figures, kLevelBarWidth);
    const char* fills[] = {kSealedFill, kAliveFill, kOutsideFill};
    int x = 90;
    for (int part = 0; part < 3; ++part) {
      Rect(out, x, y, lengths[static_cast<std::size_t>(part)], 20, fills[part]);
      x += lengths[static_cast<std::size_t>(part)];
    }
    Label(out, 500, y + 15,
          std::to_string(Percent(figures.Sealed, figures.Total())) + "% " +
              Text(txt::kRecordsSealed));
    out << '\n';
  }
  out << "</svg>\n<table id=\"levels\"><tr><th>" << Text(txt::kRecordsLevelLabel) << "</th><th>"
      << Text(txt::kRecordsWordCountLabel) << "</th><th>" << Text(txt::kRecordsSealed)
      << "</th><th>" << Text(txt::kRecordsAlive) << "</th><th>" << Text(txt::kRecordsOutside)
      << "</th></tr>\n";
  for (int level = 1; level <= kLevelCount; ++level) {
    const LevelFigures& figures = summary.Levels[static_cast<std::size_t>(level - 1)];
    const std::string id = "level" + std::to_string(level);
    out << "<tr id=\"" << id << "\"><td>" << level << ' ' << LevelName(level) << "</td><td>"
        << figures.Total() << "</td><td class=\"sealed\">"
        << CountAndPercent(figures.Sealed, figures.Total()) << "</td><td class=\"alive\">"
        << CountAndPercent(figures.Alive, figures.Total()) << "</td><td class=\"outside\">"
        << CountAndPercent(figures.Outside, figures.Total()) << "</td></tr>\n";
  }
  out << "</table>\n";
}

void StageSection(std::ostream& out, const ProgressSummary& summary) {
  out << "<h2>" << Text(txt::kRecordsStageHeading) << "</h2>\n<p id=\"cleared\">"
      << Text(txt::kRecordsClearedPrefix) << summary.ClearedStages << " / " << kBattleStageCount
      << "</p>\n";
  int most = 1;
  for (const BattleStageFigures& stage : summary.Stages) most = std::max(most, stage.Words);
  constexpr int kHeight = 120;
  SvgStart(out, 25 * 24 + 10, kHeight + 50, Text(txt::kRecordsStageHeading));
  for (int b = 1; b <= kBattleStageCount; ++b) {
    const BattleStageFigures& stage = summary.Stages[static_cast<std::size_t>(b - 1)];
    const int x = 5 + 24 * (b - 1);
    const int whole = stage.Words * kHeight / most;
    const int sealed = stage.Sealed * kHeight / most;
    Rect(out, x, 20 + kHeight - whole, 20, whole - sealed, kAliveFill);
    Rect(out, x, 20 + kHeight - sealed, 20, sealed, kSealedFill);
    if (stage.Cleared) Label(out, x + 10, 14, "&#9733;", "middle");
    Label(out, x + 10, kHeight + 38, std::to_string(b), "middle");
    out << '\n';
  }
  out << "</svg>\n";
}

void LivesSection(std::ostream& out, const ProgressSummary& summary) {
  out << "<h2>" << Text(txt::kRecordsLivesHeading) << "</h2>\n";
  int most = 1;
  for (const int count : summary.Lives) most = std::max(most, count);
  constexpr int kHeight = 120;
  SvgStart(out, 11 * 40 + 10, kHeight + 50, Text(txt::kRecordsLivesHeading));
  for (int life = 0; life <= kMaxWordLife; ++life) {
    const int count = summary.Lives[static_cast<std::size_t>(life)];
    const int x = 5 + 40 * life;
    const int height = count * kHeight / most;
    Rect(out, x + 4, 20 + kHeight - height, 32, height, life == 0 ? kSealedFill : kAliveFill);
    Label(out, x + 20, 16 + kHeight - height, std::to_string(count), "middle");
    Label(out, x + 20, kHeight + 38, Text(txt::kRecordsLifePrefix) + std::to_string(life),
          "middle");
    out << '\n';
  }
  out << "</svg>\n";
}

void HardestSection(std::ostream& out, const ProgressSummary& summary) {
  out << "<h2>" << Text(txt::kRecordsHardestHeading) << "</h2>\n";
  if (summary.Hardest.empty()) {
    out << "<p>"
        << Text(summary.AliveInRange() == 0 ? txt::kRecordsNoHardWords
                                            : txt::kRecordsNoHardWordsYet)
        << "</p>\n";
    return;
  }
  out << "<table id=\"hardest\"><tr><th>#</th><th>" << Text(txt::kRecordsWordLabel) << "</th><th>"
      << Text(txt::kRecordsMeaningLabel) << "</th><th>" << Text(txt::kRecordsLevelLabel)
      << "</th><th>" << Text(txt::kRecordsLifePrefix) << "</th></tr>\n";
  int rank = 1;
  for (const WordFigures& word : summary.Hardest) {
    out << "<tr><td>" << rank++ << "</td><td class=\"word\">" << Text(word.Word)
        << "</td><td class=\"meaning\">" << Text(word.Meaning) << "</td><td>" << word.Level
        << "</td><td class=\"life\">" << word.Life << "</td></tr>\n";
  }
  out << "</table>\n";
}

}  // namespace

std::string XmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

std::string ProgressReportHtml(const ProgressSummary& summary) {
  std::ostringstream out;
  const std::string heading = "Wordfell " + Text(txt::kRecordsHeading);
  out << "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" "
         "xml:lang=\"ja\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>"
      << heading
      << "</title>\n<style>\n"
         "body{font-family:sans-serif;margin:2em;color:#222}\n"
         "table{border-collapse:collapse;margin:1em 0}\n"
         "th,td{border:1px solid #bbb;padding:2px 8px;text-align:left}\n"
         "svg text{font-size:13px;font-family:sans-serif}\n"
         ".swatch{display:inline-block;width:12px;height:12px;margin:0 4px 0 8px}\n"
         "</style>\n</head>\n<body>\n<h1>"
      << heading << "</h1>\n<p id=\"range\">" << Text(txt::kRecordsRangePrefix)
      << Text(LevelRangeText(summary.LevelFrom, summary.LevelTo)) << " (" << summary.RangeWords
      << Text(txt::kWordCountSuffix) << ")</p>\n";
  LevelSection(out, summary);
  StageSection(out, summary);
  LivesSection(out, summary);
  HardestSection(out, summary);
  out << "</body>\n</html>\n";
  return out.str();
}

}  // namespace wf::kit
