#include "print/printer_error_prompt.h"

#include <cctype>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "screen/colour.h"

namespace sk {
namespace {

constexpr int kTop = 7, kLeft = 12, kBoxRows = 9, kBoxCols = 54;
constexpr std::uint8_t kPromptColour = 0x4F;  // white on red
constexpr std::uint8_t kShadowColour = 0x08;  // dark grey on black
constexpr int kCursorRow = 11, kCursorCol = 21;
constexpr std::uint8_t kBlink = 0x80;

struct Option {
  char key;
  FaultChoice choice;
  const char* line;  // at column 30; its letter in parentheses blinks
  const char* name;  // written at the cursor once chosen
};

constexpr Option kOptions[] = {
    {'R', FaultChoice::Retry, "(R)etry  - After correcting error", "Retry"},
    {'A', FaultChoice::Abort, "(A)bort  - End this program!", "Abort"},
    {'F', FaultChoice::Fail, "(F)ail   - Return error to program", "Fail"},
    {'I', FaultChoice::Ignore, "(I)gnore - Error is not important", "Ignore"},
};

void put(Console& console, int row, int col, std::string_view text, std::uint8_t attr) {
  const auto bytes = cp437::encode(text);
  console.write_text(row, col, bytes, attr, false);
}

void draw(Console& console, int fault) {
  const bool mono = console.monochrome();
  const std::uint8_t attr = mono ? monochrome(kPromptColour) : kPromptColour;
  const auto line = [](std::uint8_t l, std::uint8_t m, std::uint8_t r) {
    std::vector<std::uint8_t> row(kBoxCols, m);
    row.front() = l;
    row.back() = r;
    return row;
  };
  console.write_text(kTop, kLeft, line(0xC9, 0xCD, 0xBB), attr, false);
  for (int r = kTop + 1; r < kTop + kBoxRows - 1; ++r)
    console.write_text(r, kLeft, line(0xBA, ' ', 0xBA), attr, false);
  console.write_text(kTop + kBoxRows - 1, kLeft, line(0xC8, 0xCD, 0xBC), attr, false);
  // The shadow keeps the characters it falls on; a monochrome display shows none.
  if (!mono) {
    for (int r = kTop + 1; r <= kTop + kBoxRows; ++r)
      console.recolour(r, kLeft + kBoxCols, 1, kShadowColour);
    console.recolour(kTop + kBoxRows, kLeft + 1, kBoxCols - 1, kShadowColour);
  }
  // The operating system names the printer device "PRN", which the prompt shows as "Printer ".
  put(console, 9, 14, "Error on Printer ", attr);
  put(console, 10, 14, printer_fault_message(fault), attr);
  put(console, 11, 14, "Action:", attr);
  // Fail and Ignore are offered because the printer is a character device.
  for (int i = 0; i < 4; ++i) {
    put(console, 11 + i, 30, kOptions[i].line, attr);
    console.recolour(11 + i, 31, 1, static_cast<std::uint8_t>(attr | kBlink));
  }
}

}  // namespace

std::string_view printer_fault_message(int fault) {
  return fault == fault::kOutOfPaper ? "Printer out of paper" : "Printer off-line";
}

FaultChoice printer_error_prompt(Console& console, KeyReader& keys, int fault) {
  const CellBlock saved = console.read(kTop, kLeft, kBoxRows + 1, kBoxCols + 1);
  const Cursor cursor = console.cursor();
  const std::uint16_t key_before = keys.last_key();
  // A blanked display comes back on for the prompt, as for the stop box.
  console.set_display(true);
  draw(console, fault);
  console.set_cursor(kCursorRow, kCursorCol);
  console.set_cursor_shape(CursorShape::Normal);
  const Option* chosen = nullptr;
  while (!chosen) {
    const std::uint16_t k = keys.read_key(false);
    const int c = k < 256 ? std::toupper(k) : 0;
    for (const Option& o : kOptions)
      if (c == o.key) chosen = &o;
    if (!chosen) keys.beep();
  }
  const std::uint8_t attr = console.monochrome() ? monochrome(kPromptColour) : kPromptColour;
  put(console, kCursorRow, kCursorCol, chosen->name, attr);
  console.restore(saved);
  console.set_cursor_state(cursor);
  // The prompt belongs to the operating system: the program's key register is untouched.
  keys.set_last_key(key_before);
  return chosen->choice;
}

}  // namespace sk
