// The demo's one way to place colour boxes: by the rows and the columns they cover, first to
// last, as the screens are drawn up; the builder stores them as a corner and a size.
#pragma once

#include "screen/definition_builder.h"

namespace sk {

struct Rows {
  int first, last;
};
struct Cols {
  int first, last;
};

// Spaces in the colour.
inline Ref colour_box(DefinitionBuilder& b, Rows r, Cols c, std::uint8_t colour) {
  return b.box(r.first, c.first, r.last - r.first + 1, c.last - c.first + 1, colour);
}
// The characters beneath, in the colour (drop shadows).
inline Ref shadow_box(DefinitionBuilder& b, Rows r, Cols c, std::uint8_t colour) {
  return b.shadow(r.first, c.first, r.last - r.first + 1, c.last - c.first + 1, colour);
}
// The characters and colours beneath (the window is transparent there).
inline Ref see_through_box(DefinitionBuilder& b, Rows r, Cols c) {
  return b.see_through(r.first, c.first, r.last - r.first + 1, c.last - c.first + 1);
}

}  // namespace sk
