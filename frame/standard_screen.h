// The standard screen procedure, written once: open the screen, maybe lay a setup overlay over
// it, then loop around ACCEPT reacting to Esc, Enter, Ctrl-Esc, Ctrl-Enter and the procedure's
// extra keys, ending by RETURN or by calling the next screen of a chain. ACTION carries the
// outcome: 0 when a screen ends through its last field, 2 while a chain screen calls its next
// one, untouched by Esc and Ctrl-Esc; extra keys put back the value they found.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "frame/runtime.h"

namespace sk {

// The values of ACTION.
namespace action {
inline constexpr std::int16_t kEnded = 0;        // the screen last run ended through its last field
inline constexpr std::int16_t kCallingNext = 2;  // a chain screen is calling its next screen
inline constexpr std::int16_t kStay = 3;         // tested for, never stored by this program
}  // namespace action

// The three fields of every standard screen, by number.
inline constexpr int kFirstField = 1, kPauseField = 2, kLastField = 3;

struct ExtraKey {
  std::uint16_t key = 0;
  Proc procedure = Proc::SKDEMO;
};

struct ScreenVariant {
  bool chain = false;
  std::optional<Proc> setup;  // the setup overlay, called before DISPLAY
  std::optional<Proc> next;   // chain screens: called from the last field
  std::vector<ExtraKey> extra_keys;
  Ref date_display = kNoRef;  // refreshed with today's date on every pass
  Ref saved_action = kNoRef;  // 32-bit local that holds ACTION while an extra key's procedure runs
};

void standard_screen(Runtime& rt, const ScreenVariant& variant);

struct MenuVariant {
  Proc setup = Proc::SHOW_MENU;
  Ref menu_variable = kNoRef;  // 32-character string the menu field edits
  Ref date_display = kNoRef;
  std::array<std::optional<Proc>, 5> items;  // called for menu choices 1-5
};
// The menu choice that returns ("Exit Demo").
inline constexpr int kReturnChoice = 6;

void menu_screen(Runtime& rt, const MenuVariant& variant);

}  // namespace sk
