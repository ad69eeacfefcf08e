// Each area of the demo lists its screens in one table. A row says how the standard screen
// procedure runs a procedure's stored screen: the overlay laid over the screen before it
// waits, the next screen, and the extra keys with the procedures they call. A screen with a
// next screen is a chain screen (its last field calls the next one); a screen without is a
// leaf (its last field returns). The screens themselves are stored definitions
// (demo/stored_definitions.h), so an area file is only its table.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "frame/runtime.h"
#include "frame/standard_screen.h"
#include "input/key_codes.h"

namespace sk {

struct ScreenRow {
  Proc procedure;
  std::optional<Proc> setup = std::nullopt;  // the overlay, laid over the screen before it waits
  std::optional<Proc> next = std::nullopt;   // the next screen, called from the last field
  std::array<ExtraKey, 3> keys = {};         // extra keys; a key code of 0 is none
};

// F10 shows the help screen.
constexpr ExtraKey help_key(Proc help) { return {key::kF10, help}; }

struct MenuRow {
  Proc procedure;
  Proc setup;                                // the help laid over the menu before it waits
  std::array<std::optional<Proc>, 5> items;  // called for menu choices 1-5; choice 6 returns
};

// The rows' procedures; the rows must outlive the set (the areas' tables are constants).
void add_screens(ProcedureSet& set, std::span<const ScreenRow> rows);
void add_menu(ProcedureSet& set, const MenuRow& row);

}  // namespace sk
