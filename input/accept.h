// ACCEPT and the field statements: the user works on the current screen's fields one at a time
// in field order, and ACCEPT returns as soon as one field is completed. COMPLETED_FIELD(),
// MENU_CHOICE(), SELECT and UPDATE read and steer it. Field references below 1 are relative to
// the last completed field: -16384 (or 0) is `?`, -16385 `?-1`, -16383 `?+1`.
#pragma once

#include <cstdint>

#include "input/key_reader.h"
#include "screen/screen_stack.h"

namespace sk {

inline constexpr int kCurrentField = -16384;   // ?
inline constexpr int kPreviousField = -16385;  // ?-1
inline constexpr int kNextField = -16383;      // ?+1

class Accept {
 public:
  Accept(ScreenStack& screens, KeyReader& keys) : screens_(screens), keys_(keys) {}

  void accept();
  int completed_field() const;
  int menu_choice() const { return choice_; }
  // SELECT(f): where the next ACCEPT starts. SELECT(): complete the screen without waiting.
  void select(int field);
  void select_complete();
  // UPDATE(f1, f2): copy the fields' working values into their variables; -1 omits.
  void update(int first = -1, int last = -1);

 private:
  enum class Result { Forward, Back };
  Result edit_pause(OpenScreen& s, FieldState& field);
  Result edit_menu(OpenScreen& s, FieldState& field);

  ScreenStack& screens_;
  KeyReader& keys_;
  int choice_ = 0;
};

}  // namespace sk
