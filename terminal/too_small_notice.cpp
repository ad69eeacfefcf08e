/*
 * Builds the notice as one string of escape sequences and text, writing nothing itself. The
 * message passes as a word list through wrap, which fits it to the width; the result is cut to the
 * height, and each line is then centred by its own cursor move. No state is kept between calls, so
 * a new size needs a new call.
 */
#include "terminal/too_small_notice.h"

#include <algorithm>
#include <vector>

#include "core/console.h"

namespace sk {

namespace {

// Words to lines of at most `width` characters, starting a new line at each empty word; a
// word longer than a line is cut.
std::vector<std::string> wrap(const std::vector<std::string>& words, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& word : words) {
    // The 1 is the joining space. An empty line skips the width test, so an overlong word gets
    // through to the cutting loop below.
    if (word.empty() || (!line.empty() && line.size() + 1 + word.size() > width)) {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      if (word.empty()) continue;
    }
    if (!line.empty()) line += ' ';
    line += word;
    // Needs a width of at least 1, or nothing would be erased and the loop would not end. At width
    // 5, "terminal" gives "termi" and leaves "nal" for the next word to join.
    while (line.size() > width) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string size_text(int cols, int rows) {
  return std::to_string(cols) + " x " + std::to_string(rows);
}

}  // namespace

std::string too_small_notice(int cols, int rows) {
  // Keeps wrap's width above zero; a size of 0 is also shown as 1 in the text.
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  // A size stays one word, and each part of the message starts a line.
  const std::vector<std::string> words = {"skdemo",
                                          "needs",
                                          "a",
                                          "terminal",
                                          "of",
                                          "at",
                                          "least",
                                          size_text(kCols, kRows) + ";",
                                          "",
                                          "this",
                                          "one",
                                          "is",
                                          size_text(cols, rows) + ".",
                                          "",
                                          "Make",
                                          "the",
                                          "window",
                                          "at",
                                          "least",
                                          size_text(kCols, kRows) + ",",
                                          "or",
                                          "press",
                                          "Esc",
                                          "to",
                                          "quit."};
  std::vector<std::string> lines = wrap(words, static_cast<std::size_t>(cols));
  // Drops lines from the end, which also keeps top at 1 or more.
  if (lines.size() > static_cast<std::size_t>(rows)) lines.resize(static_cast<std::size_t>(rows));

  // Attributes are reset before the clear, so that it uses the terminal's own background. The
  // cursor is left hidden.
  std::string out = "\x1b[?2026h\x1b[0m\x1b[2J\x1b[?25l";
  // Rows count from 1: 3 lines in 10 rows start at row 4.
  const int top = (rows - static_cast<int>(lines.size())) / 2 + 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int left = (cols - static_cast<int>(lines[i].size())) / 2 + 1;
    out += "\x1b[" + std::to_string(top + static_cast<int>(i)) + ';' + std::to_string(left) + 'H';
    out += lines[i];
  }
  out += "\x1b[?2026l";
  return out;
}

}  // namespace sk
