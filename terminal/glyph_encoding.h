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

  bool utf8() const { return utf8_; }
  // Appends the bytes that show `ch`, switching the line-drawing set in or out before them
  // where they need it.
  void put(std::string& out, std::uint8_t ch);
  // The bytes of `ch` when they need no switch from the set in use now; empty when they do.
  std::string_view unswitched(std::uint8_t ch) const;
  // Back to the normal set, as every frame ends so that nothing else written is drawn in lines.
  void finish(std::string& out);

  // Sent once each time the terminal is taken over: makes the line-drawing set available.
  const std::string& enable_bytes() const { return enable_; }
  // Leaves the line-drawing set, whatever was in use: for giving the terminal back.
  const std::string& leave_bytes() const { return leave_; }

 private:
  struct Glyph {
    char byte = ' ';
    bool line_set = false;  // drawn from the line-drawing set
  };

  bool utf8_ = true;
  std::array<Glyph, 256> glyphs_{};
  std::string enable_, enter_, leave_;
  bool in_line_set_ = false;
};

}  // namespace sk
