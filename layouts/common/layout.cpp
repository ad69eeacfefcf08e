/*
 * Runs a layout function on a fresh builder, finishes the definition, then turns references into
 * the offsets kept as marks; two helpers add fields and texts.
 */
#include "layouts/common/layout.h"

namespace sk {

BuiltLayout build_layout(Proc p, LayoutFn layout, bool saves_action) {
  Layout b(p);
  layout(b);
  // Asked for before finish(), which ends the building.
  const PoolRef saved_action = saves_action ? b.long_var() : PoolRef{};
  BuiltLayout built{b.finish(), {}};
  built.marks.date_display = b.date_display;
  // A negative index means the layout set no menu variable.
  if (b.menu_variable.index >= 0) built.marks.menu_variable = b.offset_of(b.menu_variable);
  if (saves_action) built.marks.saved_action = b.offset_of(saved_action);
  return built;
}

void add_standard_fields(DefinitionBuilder& b, At first, At pause, std::uint8_t pause_colour,
                         At last, std::string_view prompt) {
  b.placeholder(first.row, first.col);
  b.pause(pause.row, pause.col, pause_colour, prompt);
  b.placeholder(last.row, last.col);
}

void add_texts(DefinitionBuilder& b, std::initializer_list<TextAt> texts) {
  for (const TextAt& t : texts) b.text(t.row, t.col, t.glyphs);
}

}  // namespace sk
