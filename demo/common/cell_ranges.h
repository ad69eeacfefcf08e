// Colour boxes given by the rows and columns they cover, first to last, which is how the
// demo's layouts are drawn up; the builder stores them as a corner and a size.
#pragma once

#include "screen/definition_builder.h"

namespace sk::ranges {

struct Rows {
  int first, last;
};
struct Cols {
  int first, last;
};

inline Ref box(DefinitionBuilder& b, Rows r, Cols c, std::uint8_t colour) {
  return b.box(r.first, c.first, r.last - r.first + 1, c.last - c.first + 1, colour);
}
inline Ref shadow(DefinitionBuilder& b, Rows r, Cols c, std::uint8_t colour) {
  return b.shadow(r.first, c.first, r.last - r.first + 1, c.last - c.first + 1, colour);
}
inline Ref see_through(DefinitionBuilder& b, Rows r, Cols c) {
  return b.see_through(r.first, c.first, r.last - r.first + 1, c.last - c.first + 1);
}

}  // namespace sk::ranges
