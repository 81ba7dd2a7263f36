#include "Curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace solver {

std::string ObstacleWords(const LevelData& level) {
  const auto any = [&](auto pred) { return std::any_of(level.screws.begin(), level.screws.end(), pred); };
  std::string words;
  const auto add = [&](bool present, const char* word) {
    if (!present) return;
    if (!words.empty()) words += ' ';
    words += word;
  };
  add(any([](const ScrewData& s) { return s.IsStar; }), "star");
  add(any([](const ScrewData& s) { return s.Isice; }), "ice");
  add(any([](const ScrewData& s) { return s.Islock; }), "lock");
  add(any([](const ScrewData& s) { return s.isBomb; }), "bomb");
  add(any([](const ScrewData& s) { return s.IsGoldenKey; }), "key");
  add(any([](const ScrewData& s) { return s.rope.has_value(); }), "rope");
  add(std::any_of(level.boards.begin(), level.boards.end(), [](const BoardData& b) { return b.glass; }), "glass");
  add(level.ischellengemode, "holes");
  return words.empty() ? "-" : words;
}

std::string CurveTable(const std::vector<LevelRow>& rows) {
  std::string out =
      "# Difficulty of the levels\n\n"
      "Written by `tornel_solver --docs`; do not edit by hand. *Slots* is the least number of open\n"
      "waiting slots a win needs, of those the level opens. *Random* and *greedy* are the shares of\n"
      "200 players that win: the random one taps any screw it can, the greedy one a screw for the\n"
      "box when there is one. *Score* (0-100) mostly follows the greedy player's losses. Hard\n"
      "levels are marked `hard`; timed ones `timed`. Challenge levels, solved with the fewest\n"
      "screwdriver uses, are not measured. The plot is [difficulty.svg](difficulty.svg).\n\n"
      "| level | screws | boards | boxes | obstacles | slots | random | greedy | taps | score | |\n"
      "|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---|\n";
  for (const LevelRow& r : rows) {
    const Difficulty& d = r.difficulty;
    std::string marks = r.hard ? "hard" : "";
    if (r.timed) marks += marks.empty() ? "timed" : " timed";
    if (!r.measured) {
      out += fmt::format("| {} | {} | {} | {} | {} | | | | | | challenge, not measured |\n", r.number, r.screws,
                         r.boards, r.boxes, r.obstacles);
      continue;
    }
    out += fmt::format("| {} | {} | {} | {} | {} | {}/{} | {:.2f} | {:.2f} | {} | {:.0f} | {} |\n", r.number,
                       r.screws, r.boards, r.boxes, r.obstacles, d.slotsNeeded, r.openSlots, d.randomWin,
                       d.greedyWin, d.winLength, d.score, marks);
  }
  return out;
}

std::string CurveSvg(const std::vector<LevelRow>& rows) {
  constexpr double kWidth = 1200, kHeight = 520, kLeft = 60, kRight = 20, kTop = 40, kBottom = 50;
  const int last = rows.empty() ? 1 : std::max(1, rows.back().number);
  int maxScrews = 1;
  for (const LevelRow& r : rows) maxScrews = std::max(maxScrews, r.screws);
  const auto x = [&](int level) { return kLeft + (kWidth - kLeft - kRight) * level / last; };
  const auto y = [&](double value, double top) { return kTop + (kHeight - kTop - kBottom) * (1.0 - value / top); };
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
      "font-family=\"DejaVu Sans, sans-serif\" font-size=\"13\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"#FBF7EF\"/>\n"
      "<text x=\"{2}\" y=\"24\" font-size=\"16\">Difficulty score (line), screws (grey bars), hard levels "
      "(red dots)</text>\n",
      kWidth, kHeight, kLeft);
  for (int tick = 0; tick <= 100; tick += 25)
    svg += fmt::format(
        "<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#DDD\"/>"
        "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\">{5}</text>\n",
        kLeft, kWidth - kRight, y(tick, 100), kLeft - 6, y(tick, 100) + 4, tick);
  for (int level = 0; level <= last; level += 10)
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n", x(level),
                       kHeight - kBottom + 18, level);
  svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">level</text>\n", kWidth / 2, kHeight - 10);
  const double bar = std::max(1.0, (kWidth - kLeft - kRight) / (last + 1) - 1);
  for (const LevelRow& r : rows)
    svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#D9D4CB\"/>\n",
                       x(r.number) - bar / 2, y(r.screws, maxScrews * 1.1), bar,
                       kHeight - kBottom - y(r.screws, maxScrews * 1.1));
  std::string points;
  for (const LevelRow& r : rows)
    if (r.measured) points += fmt::format("{:.1f},{:.1f} ", x(r.number), y(r.difficulty.score, 100));
  svg += "<polyline fill=\"none\" stroke=\"#2F6690\" stroke-width=\"2\" points=\"" + points + "\"/>\n";
  for (const LevelRow& r : rows)
    if (r.hard && r.measured)
      svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4\" fill=\"#C0392B\"/>\n", x(r.number),
                         y(r.difficulty.score, 100));
  svg += "</svg>\n";
  return svg;
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace solver
