// The readable form of a definition: a procedure's screen written as calls in stored order
// (window, boxes, texts, fields, items) and turned into exactly the stored bytes. Screen
// entries are laid out in the order of the calls; pool entries (constants, variables,
// pictures) follow them in the order they were asked for, and the window's row and column
// constants come last. Texts go into the data area's text pool in the order of the calls;
// variables follow the pool. Texts are given in UTF-8 as their code page 437 glyphs; U+0000 is
// a transparent cell.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/definition.h"

namespace sk {

struct WindowSpec {
  int rows = 25, cols = 80;  // rows 0: the whole screen
  int row = 1, col = 1;      // screen position of the top-left cell
  std::uint8_t colour = 0x07;
  std::uint16_t flags = hflag::kStandard;
  std::uint8_t border = kBorderUnchanged;
};

// A pool entry asked for before its offset is known; screen entries refer to it by handle.
struct PoolRef {
  int index = -1;
};

class DefinitionBuilder {
 public:
  explicit DefinitionBuilder(Ref own_global_ref);

  void screen(const WindowSpec& w);

  Ref box(int row, int col, int rows, int cols, std::uint8_t colour);
  Ref shadow(int row, int col, int rows, int cols, std::uint8_t colour);
  Ref see_through(int row, int col, int rows, int cols);

  // A vertical repeat group: `down` repetitions, row_step rows apart.
  Ref group(int row, int col, int down, int row_step = 1);
  // A pool text taking the colour beneath (flags 0x0061, or 0x00E1 run-length coded).
  Ref text(int row, int col, std::string_view glyphs, bool run_length = false, Ref group = kNoRef);

  Ref placeholder(int row, int col, std::uint8_t colour = 0, std::uint8_t selected = 0);
  // A pause field; colour 0 takes the colour beneath (flags 0x0041).
  Ref pause(int row, int col, std::uint8_t colour, std::string_view prompt);
  Ref menu_field(int row, int col, std::uint16_t flags, PoolRef variable, int item_count);
  Ref menu_item(int row, int col, std::uint8_t colour, std::string_view glyphs);
  Ref display_item(int row, int col, std::uint8_t colour, PoolRef picture);

  PoolRef byte_const(std::uint8_t v);
  PoolRef word_const(std::int16_t v);
  PoolRef string_const(std::string_view glyphs);
  PoolRef string_var(int length, std::string_view initial = {});
  PoolRef long_var(std::int32_t initial = 0);
  // The month/day/year date picture shared by screens and reports.
  PoolRef date_picture();
  // Any other pool entry: its bytes, with the places (offsets inside it) that hold a data
  // offset of bytes stored in the data area after the text pool.
  PoolRef pool_entry(std::vector<std::uint8_t> bytes);
  PoolRef pool_entry_with_data(std::vector<std::uint8_t> bytes, std::size_t data_offset_at,
                               std::vector<std::uint8_t> data);
  // Patches a 16-bit reference to another pool entry into a pool entry's bytes.
  void link(PoolRef from, std::size_t at, PoolRef to);
  void link(PoolRef from, std::size_t at, Ref to);

  // The descriptor offset a pool entry will have (known once finish() has run).
  Ref offset_of(PoolRef p) const;

  Definition finish();

 private:
  struct Patch {
    std::size_t at;  // in the descriptor
    PoolRef target;
  };
  struct Pool {
    std::vector<std::uint8_t> bytes;
    std::size_t data_at = 0;  // where the data offset goes, when data is non-empty
    std::vector<std::uint8_t> data;
    std::vector<std::pair<std::size_t, PoolRef>> links;
    Ref offset = kNoRef;
  };

  Ref add_entry(std::vector<std::uint8_t> bytes);
  void put_ref(std::size_t at, PoolRef target);
  std::uint32_t add_pool_text(const std::vector<std::uint8_t>& stored);

  std::vector<std::uint8_t> desc_;
  std::vector<std::uint8_t> pool_text_;
  std::vector<Pool> pool_;
  std::vector<Patch> patches_;
  WindowSpec window_;
  bool has_screen_ = false;
  int entry_count_ = 0;
  bool finished_ = false;
};

// Run-length coding of a pool text: runs of four or more, and every 0xFF, become 0xFF c n.
std::vector<std::uint8_t> run_length_code(const std::vector<std::uint8_t>& text);

// Frame pieces as glyph strings, for the definitions' readability.
namespace frame_text {
std::string repeat(std::string_view glyph, int n);
inline std::string gap(int n) { return std::string(static_cast<std::size_t>(n), '\0'); }
}  // namespace frame_text

}  // namespace sk
