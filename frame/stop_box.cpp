// The Ctrl-Break stop box: the program halts where it was and asks whether to quit or go on.
#include <cstdio>
#include <string>

#include "core/cp437.h"
#include "frame/runtime.h"
#include "input/key_codes.h"

namespace sk {
namespace {

constexpr int kTop = 10, kLeft = 16, kHeight = 7, kWidth = 50;
constexpr std::uint8_t kBoxColour = 0x4F;  // white on red, the system's message colour

void draw_box(Console& console, const std::string& title) {
  const auto line = [&](std::uint8_t l, std::uint8_t m, std::uint8_t r) {
    std::vector<std::uint8_t> row(kWidth, m);
    row.front() = l;
    row.back() = r;
    return row;
  };
  const std::uint8_t attr = console.monochrome() ? 0x70 : kBoxColour;
  console.write_text(kTop, kLeft, line(0xC9, 0xCD, 0xBB), attr, false);
  for (int r = 1; r < kHeight - 1; ++r)
    console.write_text(kTop + r, kLeft, line(0xBA, ' ', 0xBA), attr, false);
  console.write_text(kTop + kHeight - 1, kLeft, line(0xC8, 0xCD, 0xBC), attr, false);
  const auto put = [&](int row, int col, const std::string& text) {
    const auto bytes = cp437::encode(text);
    console.write_text(row, col, bytes, attr, false);
  };
  put(11, kLeft + (kWidth - static_cast<int>(title.size()) + 1) / 2, title);
  const std::string what = "Ctrl-Break";
  const std::string how = "Press Esc to quit program, Enter to continue";
  put(13, 18 + (46 - static_cast<int>(what.size()) + 1) / 2, what);
  put(15, 18 + (46 - static_cast<int>(how.size()) + 1) / 2, how);
}

}  // namespace

void Runtime::stop_box() {
  // A second Ctrl-Break while the box is up ends the program at once.
  if (in_stop_box_) throw ProgramExit{0};
  in_stop_box_ = true;
  Console& console = platform_.console;
  console.set_display(true);
  const CellBlock saved = console.read(kTop, kLeft, kHeight, kWidth);
  const Cursor cursor = console.cursor();
  const std::uint16_t key_before = keys_.last_key();
  draw_box(console, "Program Stop  " + options_.version_text);
  console.set_cursor_shape(CursorShape::Hidden);
  for (;;) {
    const std::uint16_t k = keys_.read_key(false);
    if (k == key::kEsc || k == key::kCtrlEsc || k == key::kCtrlQ) {
      console.restore(saved);
      console.set_cursor_state(cursor);
      in_stop_box_ = false;
      throw ProgramExit{0};
    }
    if (k == key::kEnter || k == key::kCtrlEnter) break;
    keys_.beep();
  }
  console.restore(saved);
  console.set_cursor_state(cursor);
  keys_.set_last_key(key_before);
  in_stop_box_ = false;
}

}  // namespace sk
