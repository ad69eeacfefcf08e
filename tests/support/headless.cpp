/*
 * Turns a key script into a headless run and reads its text dumps back into cells. run_headless()
 * copies the options and parsed steps into the program's own configuration and repacks the result;
 * ScreenView splits a dump once, in its constructor, and then answers by 1-based row and column.
 */
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace sk::test {

std::vector<std::string> glyphs_of(const std::string& row) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < row.size();) {
    const auto b = static_cast<unsigned char>(row[i]);
    // The lead byte gives the length: 0xE2 masked with 0xF0 is 0xE0, so that glyph takes three
    // bytes.
    const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    out.push_back(row.substr(i, n));
    i += n;
  }
  return out;
}

ScreenView::ScreenView(const std::string& dump) {
  std::istringstream in(dump);
  std::string line;
  for (int r = 0; r < 25 && std::getline(in, line); ++r) {
    rows_.push_back(line);
    auto g = glyphs_of(line);
    glyphs_.insert(glyphs_.end(), g.begin(), g.end());
  }
  std::getline(in, line);  // --
  // Two hex digits per cell: "1F07" gives 0x1F and 0x07.
  for (int r = 0; r < 25 && std::getline(in, line); ++r)
    for (std::size_t c = 0; c + 1 < line.size(); c += 2)
      attrs_.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(c, 2), nullptr, 16)));
  std::getline(in, cursor_);
  std::getline(in, line);
  if (line.rfind("border ", 0) == 0) border_ = std::stoi(line.substr(7));
  std::getline(in, line);
  display_on_ = line == "display on";
}

std::string ScreenView::text(int row, int col, int n) const {
  std::string s;
  // Row 2, column 1 is index 80; a text running past column 80 goes on in the next row, and at()
  // throws past the last cell.
  for (int i = 0; i < n; ++i)
    s += glyphs_.at(static_cast<std::size_t>((row - 1) * 80 + col - 1 + i));
  return s;
}

std::uint8_t ScreenView::attr(int row, int col) const {
  return attrs_.at(static_cast<std::size_t>((row - 1) * 80 + col - 1));
}

int HeadlessRun::count(std::string_view line) const {
  return static_cast<int>(std::count(trace.begin(), trace.end(), line));
}

HeadlessRun run_headless(std::string_view keys, const HeadlessOptions& options) {
  const KeyScript script = parse_key_script(keys);
  // A failed EXPECT marks the test but does not return, so the run below still goes ahead with
  // script.steps.
  EXPECT_TRUE(script.ok()) << (script.error ? script.error->message() : "");
  HeadlessConfig config;
  config.steps = script.steps;
  config.date = options.date;
  config.mono = options.mono;
  config.input = options.input;
  config.printer = options.printer;
  config.keep_screens = true;
  const HeadlessResult r = sk::run_headless(config);
  return {r.exit_code, r.screens, r.final_screen, r.trace, r.error_report};
}

}  // namespace sk::test
