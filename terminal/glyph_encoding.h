// How the console's code page 437 glyphs become the bytes a terminal shows. Where the locale's
// character set is UTF-8, each glyph is its UTF-8 character. Elsewhere only 7-bit ASCII is
// written, since a terminal in another character set shows UTF-8 as garbage and takes some of
// its bytes for controls: the frame lines, and the few other glyphs the VT100 line-drawing set
// has, come from the terminal's line-drawing set, switched in and out as its description says;
// every other glyph is its nearest ASCII stand-in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/terminal_description.h"

namespace sk {

class GlyphEncoding {
 public:
  // UTF-8.
  GlyphEncoding() = default;
  // 7-bit ASCII, with the terminal's line-drawing set where it has one.
  explicit GlyphEncoding(const std::optional<LineDrawingSet>& line_drawing);

  // The bytes of `ch`: its UTF-8 character, or its one byte, which for a glyph of the
  // line-drawing set shows that glyph only while the set is switched in. Without
  // `line_set`, every glyph is its ASCII stand-in.
  std::string_view unswitched_bytes(std::uint8_t ch, bool line_set = true) const;
  // Whether `ch` is drawn from the line-drawing set.
  bool in_line_set(std::uint8_t ch) const { return glyphs_[ch].line_set; }
  // Switch the line-drawing set in, and back to the normal set: a run of its glyphs is written
  // between the two, so that nothing else is ever drawn in lines.
  const std::string& enter_bytes() const { return enter_; }
  // Both switches, as one run of line-drawing glyphs costs them.
  std::string switch_bytes() const { return enter_ + leave_; }

  // Sent once each time the terminal is taken over: makes the line-drawing set available.
  const std::string& enable_bytes() const { return enable_; }
  // Leaves the line-drawing set, whatever was in use: for giving the terminal back.
  const std::string& leave_bytes() const { return leave_; }

 private:
  struct Glyph {
    char byte = ' ';
    bool line_set = false;  // drawn from the line-drawing set
    char stand_in = ' ';    // the ASCII character nearest it
  };

  bool utf8_ = true;
  std::array<Glyph, 256> glyphs_{};
  std::string enable_, enter_, leave_;
};

}  // namespace sk
