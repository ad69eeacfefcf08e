// The screen stack: the open screens, the current one on top, and the screen operations on the
// console: OPEN, closing the current screen, BLANK, FORCE_COLOUR, PLACE_CURSOR, DISPLAY and
// painting a display item, plus what the accept loop needs to show a pause prompt and mark a
// menu item. A closed window leaves exactly what lay beneath it.
#pragma once

#include <optional>
#include <vector>

#include "core/console.h"
#include "screen/colour.h"
#include "screen/definition_reader.h"

namespace sk {

// A menu item as the accept loop uses it; links are indices into the menu's items, -1 none.
struct MenuItemState {
  Ref at = 0;
  int row = 0, col = 0;  // screen position
  int width = 0;
  std::vector<std::uint8_t> text;
  int up = -1, down = -1, left = -1, right = -1;
};

struct FieldState {
  Ref at = 0;
  std::uint8_t type = 0;
  int number = 0;
  bool entered = false;
  std::vector<MenuItemState> items;
  std::vector<std::uint8_t> working;  // the value shown in the field
};

struct Area {
  int top = 1, left = 1, rows = 0, cols = 0;
};

struct OpenScreen {
  Definition* def = nullptr;
  int owner = 0;  // the procedure that opened it
  int top = 1, left = 1, rows = 0, cols = 0;
  std::uint8_t window_colour = 0;
  std::uint8_t border = kBorderUnchanged;
  std::optional<CellBlock> saved;
  Cursor saved_cursor;
  std::vector<FieldState> fields;
  int next_field = 1;  // may be one past the end
  int last_completed = 0;
  bool complete_mode = false;
  Ref help = kNoRef;
  Ref entries_begin = 0, entries_end = 0;

  // Screen cell of a window-relative position.
  int screen_row(int r) const { return top + r - 1; }
  int screen_col(int c) const { return left + c - 1; }
  FieldState& field(int number);
};

// Room in the screen stack: one block of 50-byte records that starts with room for 10 and
// grows by half whenever it is full, while it stays within 65,519 bytes.
class ScreenStackRoom {
 public:
  bool take(std::size_t open_now);

 private:
  std::size_t capacity_ = 10;
};

class ScreenStack {
 public:
  explicit ScreenStack(Console& console) : console_(console) {}

  void open(Definition& def, int owner);
  void close_current();

  bool has_screen() const { return !stack_.empty(); }
  OpenScreen& current() { return stack_.back(); }
  const OpenScreen& current() const { return stack_.back(); }
  std::size_t depth() const { return stack_.size(); }

  // Omitted operands are -1.
  void blank(int row = -1, int col = -1, int rows = -1, int cols = -1);
  void force_colour(int foreground = -1, int background = -1, int border = -1);
  void place_cursor(int row = -1, int col = -1);
  void display(int first = -1, int last = -1);
  // Assigning a value to a display item of the procedure's definition.
  void paint_display_item(const Definition& def, Ref item, std::int32_t value);

  // For the accept loop.
  void show_prompt(const FieldState& field);
  void remove_prompt();
  void mark_item(const MenuItemState& item);
  void unmark_item(const MenuItemState& item);
  void set_current_area(const Area& a) { area_ = a; }

  std::uint8_t map(std::uint8_t c) const { return console_.monochrome() ? monochrome(c) : c; }
  const ForcedColour& forced() const { return forced_; }
  std::uint8_t current_screen_colour() const { return screen_colour_; }
  const Area& current_area() const { return area_; }
  Console& console() { return console_; }

 private:
  struct Painting;
  void paint_boxes_and_list_fields(Painting& p);
  void set_effective_colours(Painting& p);
  void paint_texts(Painting& p);
  void place_window(const DefinitionReader& reader, const ScreenHeader& h, OpenScreen& s) const;
  std::uint8_t window_colour(const ScreenHeader& h) const;
  void set_border(int colour);

  Console& console_;
  std::vector<OpenScreen> stack_;
  ScreenStackRoom room_;
  ForcedColour forced_;
  std::uint8_t screen_colour_ = 0x07;
  Area area_;
  std::optional<CellBlock> prompt_saved_;
  std::uint8_t item_attr_ = 0;
};

}  // namespace sk
