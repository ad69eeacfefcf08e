/*
 * Turns the console into HTML text. Each cell is drawn to a glyph and a pen, the pen becomes a
 * look of two CSS colours and three flags, and neighbouring cells of a row with equal looks share
 * one span. The style sheet with the font is built once and reused by later pages. The index page
 * is a plain list of links and uses neither looks nor font.
 */
#include "recording/html_page.h"

#include <cstdio>

#include "core/cell_look.h"
#include "core/cp437.h"
#include "core/vga_palette.h"
#include "recording/base64.h"
#include "recording/console_font.h"  // generated from font/unifont-cp437.woff2

namespace sk {
namespace {

// The look of one cell on the page.
struct Look {
  // Filled as #rrggbb by look_of, so a default-made Look, with both strings empty, equals no
  // cell's look.
  std::string fg, bg;
  bool underline = false;
  bool blink = false;
  bool cursor = false;
  friend bool operator==(const Look&, const Look&) = default;
};

// The mask keeps the palette index in 0-15. With two digits a channel, the text is seven
// characters and a zero, which fills buf exactly.
std::string hex(int colour) {
  const Rgb& c = kVgaPalette[static_cast<std::size_t>(colour & 15)];
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

// The page shows what the terminal renderer would put on a true-colour terminal; a terminal's
// default colours are light grey on black here.
Look look_of(const Drawn& d) {
  const Pen& pen = d.pen;
  int fg = pen.fg < 0 ? 7 : pen.fg;
  // Bold comes after the default is resolved and before the swap: a bold, reversed default pen
  // goes from 7 to 15 and ends as colour 0 on colour 15.
  if (pen.bold) fg |= 8;
  int bg = pen.bg < 0 ? 0 : pen.bg;
  if (pen.reverse) std::swap(fg, bg);
  return Look{hex(fg), hex(bg), pen.underline, pen.blink, false};
}

// Works byte by byte without harming UTF-8, since the bytes of a multi-byte character are all 0x80
// or above. The quote is escaped because the result also goes into a double-quoted href.
void append_escaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

// The caller writes the closing tag. The class attribute is left out when the look neither blinks
// nor holds the cursor.
void open_span(std::string& out, const Look& look) {
  out += "<span";
  std::string classes;
  if (look.blink) classes += "blink";
  if (look.cursor) classes += classes.empty() ? "cursor" : " cursor";
  if (!classes.empty()) out += " class=\"" + classes + "\"";
  out += " style=\"color:" + look.fg + ";background:" + look.bg;
  if (look.underline) out += ";text-decoration:underline";
  out += "\">";
}

// The page draws with the console font itself (embedded, so the page stays one file): every
// glyph is one 8 x 16 cell, so at a whole multiple of 16 pixels frame lines and half blocks
// meet their neighbours without a seam.
constexpr std::string_view kHeadBeforeFont = R"(<style>
@font-face {
  font-family: "skdemo cp437";
  src: url(data:font/woff2;base64,)";
// Begins with the bracket that closes url(, because the head is cut right where the base64 text
// goes in.
constexpr std::string_view kHeadAfterFont = R"() format("woff2");
}
body { margin: 0; padding: 16px; background: #202020; }
pre.screen {
  margin: 0; display: inline-block; background: #000000; color: #aaaaaa;
  font-family: "skdemo cp437", monospace; font-size: 32px; line-height: 32px;
  font-variant-ligatures: none; font-kerning: none;
}
/* VGA text blinks every 32 frames at 70 Hz: the glyph goes, its background stays. */
.blink { animation: blink 0.4566s step-end infinite; }
@keyframes blink { 50% { color: transparent !important; } }
/* The PC's underline cursor: scan lines 14 and 15 of the cell's 16. */
.cursor {
  background-image: linear-gradient(transparent 81.25%, currentColor 81.25%,
                                    currentColor 93.75%, transparent 93.75%);
}
</style>
)";

// The static local encodes the font on the first call only; the reference stays good until the
// program ends.
const std::string& head() {
  static const std::string text =
      std::string(kHeadBeforeFont) + base64(kConsoleFontWoff2) + std::string(kHeadAfterFont);
  return text;
}

}  // namespace

std::string html_page(const Console& console, std::string_view title) {
  const ColourMode mode = console.monochrome() ? ColourMode::Monochrome : ColourMode::Truecolor;
  const Cursor& cursor = console.cursor();
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  append_escaped(out, title);
  out += "</title>\n";
  out += head();
  out += "</head>\n<body>\n<pre class=\"screen\">";
  for (int r = 1; r <= kRows; ++r) {
    std::string run;
    Look run_look;
    // Writes the collected run under run_look, so it must be called before run_look takes the next
    // cell's look.
    const auto flush = [&] {
      if (run.empty()) return;
      open_span(out, run_look);
      out += run;
      out += "</span>";
      run.clear();
    };
    for (int c = 1; c <= kCols; ++c) {
      // A switched-off display shows black, without a cursor.
      const Cell cell = console.display_on() ? console.cell(r, c) : Cell{' ', 0x00};
      const Drawn d = drawn(cell, mode);
      Look look = look_of(d);
      // As part of the look, the cursor sets its cell apart from both neighbours, which gives that
      // cell a span of its own.
      look.cursor = console.display_on() && cursor.shape == CursorShape::Normal &&
                    cursor.row == r && cursor.col == c;
      // At a row's first cell the looks differ too, but the run is still empty and flush writes
      // nothing.
      if (!(look == run_look)) flush();
      run_look = look;
      // Escaped while collecting, so flush can copy the run as it is.
      append_escaped(run, cp437::utf8(d.ch));
    }
    // The row's last run is still open, as no later cell has closed it.
    flush();
    out += '\n';
  }
  out += "</pre>\n</body>\n</html>\n";
  return out;
}

std::string html_index(const std::vector<std::string>& pages, std::string_view title) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  append_escaped(out, title);
  out += "</title>\n</head>\n<body>\n<h1>";
  append_escaped(out, title);
  out += "</h1>\n<ol>\n";
  // Names are escaped for HTML but not percent-encoded, so they must already be usable as relative
  // links.
  for (const std::string& page : pages) {
    out += "<li><a href=\"";
    append_escaped(out, page);
    out += "\">";
    append_escaped(out, page);
    out += "</a></li>\n";
  }
  out += "</ol>\n</body>\n</html>\n";
  return out;
}

}  // namespace sk
