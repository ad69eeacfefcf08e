// Each area of the demo lists its screens in one table. A row says which procedure shows which
// layout and how the standard screen procedure runs it: the overlay laid over the screen
// before it waits, the next screen, and the extra keys with the procedures they call. A screen
// with a next screen is a chain screen (its last field calls the next one); a screen without
// is a leaf (its last field returns). Each procedure is made from its row when the run first
// looks it up, so a screen file is only its layout.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "demo/common/layout.h"
#include "frame/runtime.h"
#include "frame/standard_screen.h"
#include "input/key_codes.h"

namespace sk {

struct ScreenRow {
  Proc procedure;
  LayoutFn layout;
  std::optional<Proc> setup = std::nullopt;  // the overlay, laid over the screen before it waits
  std::optional<Proc> next = std::nullopt;   // the next screen, called from the last field
  std::array<ExtraKey, 3> keys = {};         // extra keys; a key code of 0 is none
};

// F10 shows the help screen.
constexpr ExtraKey help_key(Proc help) { return {key::kF10, help}; }

struct MenuRow {
  Proc procedure;
  LayoutFn layout;
  Proc setup;                                // the help laid over the menu before it waits
  std::array<std::optional<Proc>, 5> items;  // called for menu choices 1-5; choice 6 returns
};

// A layout written out: its stored definition and where its marked places ended up. A screen
// with extra keys saves ACTION in a 32-bit local while an extra key's procedure runs; that
// local follows everything the layout asked for.
struct BuiltLayout {
  Definition definition;
  Ref date_display = kNoRef;
  Ref menu_variable = kNoRef;
  Ref saved_action = kNoRef;
};
BuiltLayout build_layout(Proc p, LayoutFn layout, bool saves_action = false);

// The rows' procedures, each made on first use.
void add_screens(ProcedureSet& set, std::span<const ScreenRow> rows);
void add_menu(ProcedureSet& set, const MenuRow& row);

}  // namespace sk
