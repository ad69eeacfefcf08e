#include "demo/tour.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "demo/tour_keys.h"  // generated from demo/tour.keys: kTourKeys
#include "platform/pc_keyboard.h"

namespace sk {
namespace {

constexpr std::string_view kRoundMark = "# ROUND";

std::vector<ScriptStep> parse_part(std::string_view text, int lines_before, bool printing) {
  // Blank lines in front keep the line numbers of errors those of the whole file.
  const KeyScript script = parse_key_file(std::string(static_cast<std::size_t>(lines_before), '\n') + std::string(text),
                                          "demo/tour.keys");
  // The file is part of the program and its tests parse it; a slip here is the program's.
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

std::string_view tour_text() { return kTourKeys; }

TourSteps tour_steps(bool printing) {
  const std::string_view text = tour_text();
  std::size_t mark = text.find(std::string("\n") + std::string(kRoundMark));
  mark = mark == std::string_view::npos ? text.size() : mark + 1;
  const std::string_view opening = text.substr(0, mark);
  const int lines = static_cast<int>(std::count(opening.begin(), opening.end(), '\n'));
  return {parse_part(opening, 0, printing), parse_part(text.substr(mark), lines, printing)};
}

}  // namespace sk
