// Running the whole program headless from a test, and reading what it showed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/headless_run.h"

namespace sk::test {

struct HeadlessOptions {
  Date date{1992, 1, 5};
  bool mono = false;
  InputSettings input;
  Printer* printer = nullptr;
};

// Splits UTF-8 text into its glyphs, one string each.
std::vector<std::string> glyphs_of(const std::string& utf8);

// A screen dump read back: glyph rows as UTF-8 and the attribute of every cell.
class ScreenView {
 public:
  explicit ScreenView(const std::string& dump);
  // n glyphs from (row, col), as UTF-8.
  std::string text(int row, int col, int n) const;
  std::string row(int r) const { return rows_.at(static_cast<std::size_t>(r - 1)); }
  std::uint8_t attr(int row, int col) const;
  const std::string& cursor_line() const { return cursor_; }
  bool display_on() const { return display_on_; }
  int border() const { return border_; }

 private:
  std::vector<std::string> rows_;    // UTF-8, 80 glyphs each
  std::vector<std::string> glyphs_;  // every cell's glyph, row-major
  std::vector<std::uint8_t> attrs_;
  std::string cursor_;
  int border_ = 0;
  bool display_on_ = true;
};

struct HeadlessRun {
  int exit_code = 0;
  std::vector<std::string> screens;  // the dump at each wait for a key
  std::string final_screen;
  std::vector<std::string> trace;
  std::vector<std::string> error_report;

  ScreenView last() const { return ScreenView(final_screen); }
  ScreenView at_wait(std::size_t n) const { return ScreenView(screens.at(n - 1)); }
  // How many trace lines are exactly `line`.
  int count(std::string_view line) const;
};

// Runs the program with a key script (design.md's key names); a bad script fails the test.
HeadlessRun run_headless(std::string_view keys, const HeadlessOptions& options = {});

}  // namespace sk::test
