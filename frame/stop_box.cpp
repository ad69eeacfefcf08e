// The Ctrl-Break stop box: the program halts where it was and asks whether to quit or go on.
#include <string>

#include "frame/runtime.h"
#include "input/key_codes.h"
#include "screen/system_box.h"

namespace sk {
namespace {

constexpr SystemBoxShape kStopBox{.top = 10, .left = 16, .rows = 7, .cols = 50};

// The column where a text stands centred over `width` columns from `left`; an odd column left
// over goes to the right.
int centred(int left, int width, const std::string& text) {
  return left + (width - static_cast<int>(text.size()) + 1) / 2;
}

}  // namespace

void Runtime::stop_box() {
  // A second Ctrl-Break while the box is up ends the program at once.
  if (in_stop_box_) throw ProgramExit{0};
  in_stop_box_ = true;
  const std::uint16_t key_before = keys_.last_key();
  SystemBox box(platform_.console, kStopBox);
  // The title over the whole width, the two lines inside the frame and a blank each side.
  const std::string title = "Program Stop  " + options_.version_text;
  const std::string what = "Ctrl-Break";
  const std::string how = "Press Esc to quit program, Enter to continue";
  const int inside = kStopBox.left + 2, inside_width = kStopBox.cols - 4;
  box.put(kStopBox.top + 1, centred(kStopBox.left, kStopBox.cols, title), title);
  box.put(kStopBox.top + 3, centred(inside, inside_width, what), what);
  box.put(kStopBox.top + 5, centred(inside, inside_width, how), how);
  platform_.console.set_cursor_shape(CursorShape::Hidden);
  for (;;) {
    const std::uint16_t k = keys_.read_key(false);
    if (k == key::kEsc || k == key::kCtrlEsc || k == key::kCtrlQ) {
      box.close();
      in_stop_box_ = false;
      throw ProgramExit{0};
    }
    if (k == key::kEnter || k == key::kCtrlEnter) break;
    keys_.beep();
  }
  box.close();
  keys_.set_last_key(key_before);
  in_stop_box_ = false;
}

}  // namespace sk
