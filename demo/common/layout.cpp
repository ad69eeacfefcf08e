/*
 * Passes fields and plain texts to the builder one call at a time, keeping the order first, pause,
 * last and the order of the list.
 */
#include "demo/common/layout.h"

namespace sk {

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
