// A demo screen's layout as its file writes it: the definition builder for the procedure's own
// definition, with the few places that the procedure showing the screen must find again, and
// the small helpers every layout uses. Layout functions are named after their procedure,
// `<procedure>_layout`, and take the layout to write into.
#pragma once

#include <initializer_list>
#include <string_view>

#include "demo/stored_definitions.h"
#include "frame/procedure_table.h"
#include "screen/definition_builder.h"

namespace sk {

class Layout : public DefinitionBuilder {
 public:
  explicit Layout(Proc p) : DefinitionBuilder(global_ref(p)) {}

  // The display item that shows today's date, refreshed on every pass; kNoRef for none.
  Ref date_display = kNoRef;
  // A menu's variable: the text of the item chosen last.
  PoolRef menu_variable;
};

using LayoutFn = void (*)(Layout&);

// A layout written out: its definition and where its marked places ended up. A screen with
// extra keys saves ACTION in a 32-bit local while an extra key's procedure runs; that local
// follows everything the layout asked for.
struct BuiltLayout {
  Definition definition;
  StoredMarks marks;
};
BuiltLayout build_layout(Proc p, LayoutFn layout, bool saves_action = false);

// The prompt of nearly every pause field of the demo.
inline constexpr std::string_view kContinuePrompt = "Press Enter to Continue";

// Header flags of a window whose see-through and shadow boxes copy from the screen beneath.
inline constexpr std::uint16_t kCapturingWindow = hflag::kCapture | hflag::kStandard;

struct At {
  int row = 0, col = 0;
};

// The three fields of every standard screen: the first field, the pause field with its
// prompt (colour 0: the colour beneath), the last field.
void add_standard_fields(DefinitionBuilder& b, At first, At pause, std::uint8_t pause_colour,
                         At last, std::string_view prompt = kContinuePrompt);

struct TextAt {
  int row = 0, col = 0;
  std::string_view glyphs;
};

// Plain texts in the order given.
void add_texts(DefinitionBuilder& b, std::initializer_list<TextAt> texts);

}  // namespace sk
