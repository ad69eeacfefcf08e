// The one reader of stored definitions. It walks the screen entries by the size of each kind,
// expands pool texts, places repetitions of repeat groups, numbers fields and assigns menu
// items to their menu field, and reads pool entries (constants, variables, pictures).
// Definitions are trusted; a kind the reader cannot size is a run-time error 68.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "screen/definition.h"

namespace sk {

struct ScreenHeader {
  std::uint16_t flags = 0;
  std::uint8_t colour = 0;
  int rows = 0;  // 0: the whole screen, no window
  int cols = 0;
  Ref row_ref = kNoRef;
  Ref col_ref = kNoRef;
  Ref help_ref = kNoRef;
  std::uint8_t border = 0xFF;
  int count = 0;  // screen entries that follow
};

// The seven bytes every screen entry begins with.
struct ScreenEntry {
  Ref at = 0;
  std::uint8_t type = 0;
  std::uint16_t flags = 0;
  std::uint8_t colour = 0;  // design colour
  int row = 0, col = 0;     // window-relative, from 1
  Ref group = kNoRef;

  bool is_field() const;
  bool is_item_kind() const;  // kinds that become menu items after a menu field
};

struct Position {
  int row = 0, col = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

struct FieldEntry {
  Ref at = 0;
  std::uint8_t type = 0;
  int number = 0;
  std::vector<Ref> items;  // menu field: its items in item order
};

class DefinitionReader {
 public:
  explicit DefinitionReader(const Definition& def) : def_(def) {}

  static int entry_size(std::uint8_t type, std::uint16_t flags);

  std::optional<ScreenHeader> header() const;
  std::vector<ScreenEntry> entries() const;
  ScreenEntry entry(Ref at) const;
  // Offset just past the last screen entry.
  Ref entries_end() const;
  // The same from the entries already read.
  static Ref entries_end(const std::vector<ScreenEntry>& all);

  // Painted characters of a text or menu item; 0x00 is a transparent cell.
  std::vector<std::uint8_t> text(Ref at) const;
  // The same into a buffer that the caller reuses, as OPEN does for each of its texts.
  void text_into(Ref at, std::vector<std::uint8_t>& out) const;
  // Width of a menu item (its text length).
  int item_width(Ref at) const;
  // Window-relative cells of each repetition of the entry.
  std::vector<Position> positions(const ScreenEntry& e) const;
  // The same, one at a time, without building the list.
  template <class Visit>
  void for_each_position(const ScreenEntry& e, Visit visit) const {
    if (e.group == kNoRef) {
      visit(Position{e.row, e.col});
      return;
    }
    const int down = def_.u8(e.group + ebyte::kDown), across = def_.u8(e.group + ebyte::kAcross);
    const int row_step = def_.u8(e.group + ebyte::kRowStep);
    const int col_step = def_.u8(e.group + ebyte::kColStep);
    for (int k = 0; k < down * across; ++k)
      visit(Position{e.row + row_step * (k % down), e.col + col_step * (k / down)});
  }
  std::vector<FieldEntry> fields() const;

  // Value of a byte or word constant (signed) or a 32-bit variable.
  std::int32_t value(Ref at) const;
  // Characters of a string constant or string variable.
  std::vector<std::uint8_t> string(Ref at) const;
  // Data-area place and length of a string variable.
  std::pair<std::uint32_t, int> string_storage(Ref at) const;
  std::uint32_t long_storage(Ref at) const;

  const Definition& definition() const { return def_; }

 private:
  const Definition& def_;
};

// Expands run-length coding: 0xFF c n stands for n copies of c.
std::vector<std::uint8_t> expand_run_length(const std::vector<std::uint8_t>& stored);

}  // namespace sk
