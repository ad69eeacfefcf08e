#include "print/printer_error_prompt.h"

#include <cctype>

#include "input/key_codes.h"
#include "screen/definition.h"
#include "screen/system_box.h"

namespace sk {
namespace {

// The box is 9 rows by 54 columns; its shadow takes one more of each.
constexpr SystemBoxShape kPromptBox{.top = 7,
                                    .left = 12,
                                    .rows = 9,
                                    .cols = 54,
                                    .shadow = true,
                                    .on_monochrome = OnMonochrome::kMapped};
constexpr int kTextCol = 14, kOptionCol = 30;
constexpr int kCursorRow = 11, kCursorCol = 21;

struct Option {
  char key;
  FaultChoice choice;
  const char* line;  // at kOptionCol; its letter in parentheses blinks
  const char* name;  // written at the cursor once chosen
};

constexpr Option kOptions[] = {
    {'R', FaultChoice::Retry, "(R)etry  - After correcting error", "Retry"},
    {'A', FaultChoice::Abort, "(A)bort  - End this program!", "Abort"},
    {'F', FaultChoice::Fail, "(F)ail   - Return error to program", "Fail"},
    {'I', FaultChoice::Ignore, "(I)gnore - Error is not important", "Ignore"},
};

void draw_texts(SystemBox& box, Console& console, int fault) {
  // The operating system names the printer device "PRN", which the prompt shows as "Printer ".
  box.put(9, kTextCol, "Error on Printer ");
  box.put(10, kTextCol, printer_fault_message(fault));
  box.put(11, kTextCol, "Action:");
  // Fail and Ignore are offered because the printer is a character device.
  for (int i = 0; i < 4; ++i) {
    box.put(kCursorRow + i, kOptionCol, kOptions[i].line);
    console.recolour(kCursorRow + i, kOptionCol + 1, 1,
                     static_cast<std::uint8_t>(box.attr() | kBlinkBit));
  }
}

}  // namespace

std::string_view printer_fault_message(int fault) {
  return fault == fault::kOutOfPaper ? "Printer out of paper" : "Printer off-line";
}

FaultChoice printer_error_prompt(Console& console, KeyReader& keys, int fault) {
  const std::uint16_t key_before = keys.last_key();
  // A blanked display comes back on for the prompt, as for the stop box.
  SystemBox box(console, kPromptBox);
  draw_texts(box, console, fault);
  console.set_cursor(kCursorRow, kCursorCol);
  console.set_cursor_shape(CursorShape::Normal);
  const Option* chosen = nullptr;
  while (!chosen) {
    const std::uint16_t k = keys.read_key(false);
    const int c = k < key::kFirstNamed ? std::toupper(k) : 0;
    for (const Option& o : kOptions)
      if (c == o.key) chosen = &o;
    if (!chosen) keys.beep();
  }
  box.put(kCursorRow, kCursorCol, chosen->name);
  box.close();
  // The prompt belongs to the operating system: the program's key register is untouched.
  keys.set_last_key(key_before);
  return chosen->choice;
}

}  // namespace sk
