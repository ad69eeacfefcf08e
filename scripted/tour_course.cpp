/*
 * Cuts the course text at the first line after the top that begins with the round mark, parses
 * each half as a key script of its own and, when nothing may be printed, drops the plain F1 to F3
 * key steps from both halves. A parse error in either half stops the whole call with an exception.
 */
#include "scripted/tour_course.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/pc_keyboard.h"
#include "scripted/key_script.h"

namespace sk {
namespace {

constexpr std::string_view kRoundMark = "# ROUND";

std::vector<ScriptStep> parse_part(std::string_view text, int lines_before, bool printing,
                                   std::string_view name) {
  // Blank lines in front keep the line numbers of errors those of the whole file.
  const KeyScript script = parse_key_file(
      std::string(static_cast<std::size_t>(lines_before), '\n') + std::string(text), name);
  if (!script.ok()) throw std::logic_error(script.error->message());
  std::vector<ScriptStep> steps = script.steps;
  if (!printing) {
    const auto print_key = [](const ScriptStep& s) {
      return s.kind == ScriptStep::Kind::kKey &&
             (s.stroke == *pc_keystroke(PcKey::kF1) || s.stroke == *pc_keystroke(PcKey::kF2) ||
              s.stroke == *pc_keystroke(PcKey::kF3));
    };
    std::erase_if(steps, print_key);
  }
  return steps;
}

}  // namespace

TourSteps tour_steps(std::string_view text, bool printing, std::string_view name) {
  // The newline in the search ties the mark to a line start, and the + 1 leaves that newline in
  // the opening: "a\n# ROUND" gives a 2-character opening and 1 counted line. With no mark, the
  // second half is empty text.
  std::size_t mark = text.find(std::string("\n") + std::string(kRoundMark));
  mark = mark == std::string_view::npos ? text.size() : mark + 1;
  const std::string_view opening = text.substr(0, mark);
  const int lines = static_cast<int>(std::count(opening.begin(), opening.end(), '\n'));
  return {parse_part(opening, 0, printing, name),
          parse_part(text.substr(mark), lines, printing, name)};
}

}  // namespace sk
