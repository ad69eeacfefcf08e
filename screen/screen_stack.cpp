/*
 * Keeps the open screens as a stack whose last element is current, and paints them on the console.
 * open() runs three passes whose order matters: boxes leave the design colours that later entries
 * may take from beneath, the effective colours then go into the definition's work bytes, and the
 * texts are painted with them. Prompts, item marks and display items later reuse those bytes.
 * State also passes between calls: blank() and show_prompt() set the area from which the next
 * window is placed, and force_colour() sets the override that later colour choices go through.
 */
#include "screen/screen_stack.h"

#include <algorithm>
#include <array>
#include <new>

#include "screen/menu_links.h"
#include "screen/picture.h"
#include "screen/run_time_error.h"

namespace sk {
namespace {

constexpr std::size_t kRecordBytes = 50;
constexpr std::size_t kStackLimitBytes = 65519;

// A position off the screen is taken as the nearest edge cell, so lookups in the colour map and
// the captured cells stay in bounds.
std::size_t clamped_cell_index(int row, int col) {
  return cell_index(std::clamp(row, 1, kRows), std::clamp(col, 1, kCols));
}

// Reverse comes last, so it works on the colour with its blink and intensity bits already set.
std::uint8_t with_flags(std::uint8_t c, std::uint16_t flags, std::uint16_t blink,
                        std::uint16_t intensity, std::uint16_t reverse) {
  if (flags & blink) c |= kBlinkBit;
  if (flags & intensity) c |= kIntensityBit;
  if (flags & reverse) c = reversed(c);
  return c;
}

bool is_painted_text(std::uint8_t type) { return type == entry::kText || type == entry::kMenuItem; }

}  // namespace

// Numbers start at 1, in the order in which the first pass lists the fields. The reference points
// into the vector and lasts until that grows.
FieldState& OpenScreen::field(int number) {
  if (number < 1 || number > static_cast<int>(fields.size()))
    throw RunTimeError(error::kVirtualMemory, "field number not in the field list");
  return fields[static_cast<std::size_t>(number - 1)];
}

// Room grows by half when it is used up, and is left unchanged if that would pass the limit: 800
// records can become 1200 (60000 bytes), but 1000 cannot become 1500 (75000 bytes).
bool ScreenStackRoom::take(std::size_t open_now) {
  if (open_now < capacity_) return true;
  const std::size_t grown = capacity_ + capacity_ / 2;
  if (grown * kRecordBytes > kStackLimitBytes) return false;
  capacity_ = grown;
  return true;
}

void ScreenStack::set_border(int colour) {
  if (!console_.monochrome()) console_.set_border(colour);
}

// The flags are applied before the forced colour, the reverse of the order used for entries in
// set_effective_colours().
std::uint8_t ScreenStack::window_colour(const ScreenHeader& h) const {
  std::uint8_t c = (h.flags & hflag::kColourOfCurrent) ? screen_colour_ : h.colour;
  c = with_flags(c, h.flags, hflag::kBlink, hflag::kIntensity, hflag::kReverse);
  return map(forced_.force(c));
}

void ScreenStack::place_window(const DefinitionReader& reader, const ScreenHeader& h,
                               OpenScreen& s) const {
  const int height = h.rows, width = h.cols;
  // Without its own constants a window goes one row below the top of the last area and just right
  // of it: an area at row 10, column 5, 12 wide, puts it at row 11, column 17. One constant is
  // enough to drop the width offset, so a window with just a row starts at the area's left column.
  int r = area_.top, k = area_.left, o = area_.cols;
  if (h.row_ref != kNoRef) r = reader.value(h.row_ref) - 1, o = 0;
  if (h.col_ref != kNoRef) k = reader.value(h.col_ref), o = 0;
  // If the window does not fit below row r, it goes above so that it ends in row r - 1, and
  // failing that it is centred. On 25 rows with r = 20, a height of 6 gives rows 14 to 19, and a
  // height of 22 starts at row 2.
  if (r + 1 + height - 1 <= kRows) {
    s.top = r + 1;
  } else if (height <= r - 1) {
    s.top = r - height;
  } else {
    s.top = (kRows - height) / 2 + 1;
  }
  k = std::clamp(k, 1, kCols);
  // The same choice for columns, except that a window moved left ends in column k itself: k = 70
  // and a width of 20 give columns 51 to 70 when the right side has no room.
  if (k + o + width - 1 <= kCols) {
    s.left = k + o;
  } else if (width > k) {
    s.left = (kCols - width) / 2 + 1;
  } else {
    s.left = k - width + 1;
  }
  s.rows = height;
  s.cols = width;
}

// One OPEN's working state. The attribute map holds the design colour of every console cell as
// the window and its boxes leave it, so that texts and fields with flag 0x0001 can take the
// colour beneath their first cell without reading the console back.
struct ScreenStack::Painting {
  Definition& def;
  const DefinitionReader& reader;
  const std::vector<ScreenEntry>& entries;
  OpenScreen& s;
  std::optional<CellBlock> captured;  // the console before OPEN, when the screen copies from it
  std::array<std::uint8_t, kRows * kCols> attr_map{};

  Cell captured_cell(int row, int col) const {
    return captured->cells[clamped_cell_index(row, col)];
  }
  std::uint8_t& design(int row, int col) { return attr_map[clamped_cell_index(row, col)]; }
};

void ScreenStack::open(Definition& def, int owner) {
  const DefinitionReader reader(def);
  const auto header = reader.header();
  if (!header) throw RunTimeError(error::kVirtualMemory, "OPEN of a definition without a screen");
  const ScreenHeader& h = *header;
  const std::vector<ScreenEntry> entries = reader.entries();

  OpenScreen s;
  // Holds references to s and the other locals, so s must not be moved onto the stack until the
  // passes are done.
  Painting p{def, reader, entries, s, std::nullopt, {}};
  // A box that copies from the screen needs the capture even where the header forgot to ask.
  const bool box_copies = std::any_of(entries.begin(), entries.end(), [](const ScreenEntry& e) {
    return e.type == entry::kColourBox && (e.flags & eflag::kFromScreen);
  });
  // Read before anything is cleared or painted, so that copying boxes and kept windows see the
  // console as it was before this OPEN.
  if ((h.flags & (hflag::kNoClear | hflag::kCapture)) || box_copies)
    p.captured = console_.read(1, 1, kRows, kCols);

  s.def = &def;
  s.owner = owner;
  s.help = h.help_ref;
  if (h.rows == 0) {
    // A whole screen replaces all the open ones. It saves no cells, which close_current() later
    // takes as the sign that there is nothing to restore.
    stack_.clear();
  } else {
    place_window(reader, h, s);
  }
  try {
    // Both ways of running out, the counted room and real memory, end in the same error, and
    // before anything is painted.
    if (!room_.take(stack_.size())) throw RunTimeError(error::kInsufficientMemory);
    stack_.reserve(stack_.size() + 1);
  } catch (const std::bad_alloc&) {
    throw RunTimeError(error::kInsufficientMemory);
  }
  s.entries_begin = kScreenHeaderRef;
  s.entries_end = DefinitionReader::entries_end(entries);

  s.window_colour = window_colour(h);
  // Set after window_colour() has run, because a window that asks for the current colour must
  // still find the previous screen's there.
  screen_colour_ = s.window_colour;
  if (forced_.border_on) {
    // While a border is forced, the definition's own is neither shown nor remembered, so returning
    // to this screen later leaves the border alone.
    s.border = kBorderUnchanged;
  } else {
    if (h.border != kBorderUnchanged) set_border(h.border);
    s.border = h.border;
  }

  const bool whole = h.rows == 0;
  const int top = whole ? 1 : s.top, left = whole ? 1 : s.left;
  const int rows = whole ? kRows : s.rows, cols = whole ? kCols : s.cols;
  if (!whole) {
    // Cells and cursor must be saved before the clearing below, since close_current() puts back
    // exactly these.
    s.saved = console_.read(s.top, s.left, s.rows, s.cols);
    s.saved_cursor = console_.cursor();
  }
  // Cells outside the window get its colour as well, so an entry placed there still finds a colour
  // beneath it.
  p.attr_map.fill(s.window_colour);
  if (!(h.flags & hflag::kNoClear)) {
    console_.clear(top, left, rows, cols, s.window_colour);
  } else if (h.flags & hflag::kColourOfCurrent) {
    // The window keeps the characters and the colours that were there.
    for (int r = top; r < top + rows; ++r)
      for (int c = left; c < left + cols; ++c)
        if (Console::inside(r, c)) p.design(r, c) = p.captured_cell(r, c).attr;
  } else {
    // The characters stay and just their colour changes to the window's.
    for (int r = top; r < top + rows; ++r) console_.recolour(r, left, cols, s.window_colour);
  }

  paint_boxes_and_list_fields(p);
  set_effective_colours(p);
  paint_texts(p);
  // The reserve() above made room for this element, so the push does not have to reallocate after
  // the screen is already painted.
  stack_.push_back(std::move(s));
}

// First pass: colour boxes, the field list and each menu's items.
void ScreenStack::paint_boxes_and_list_fields(Painting& p) {
  OpenScreen& s = p.s;
  FieldState* menu = nullptr;
  int items_left = 0;
  std::vector<Cell> line;
  for (const ScreenEntry& e : p.entries) {
    if (e.type == entry::kColourBox) {
      const int rows = p.def.u8(e.at + ebyte::kBoxRows), cols = p.def.u8(e.at + ebyte::kBoxCols);
      const bool from_screen = e.flags & eflag::kFromScreen;
      // With both flags the box shows the old cells unchanged; with kFromScreen alone it shows the
      // old characters in the box's colour, as a shadow does.
      const bool copy_colours = from_screen && (e.flags & eflag::kColourBeneath);
      const std::uint8_t colour = map(forced_.force(e.colour));
      p.reader.for_each_position(e, [&](const Position& pos) {
        const int left = s.screen_col(pos.col);
        // The part of a box beyond the screen's edge is cut off. Clipping first also keeps the n
        // cells from design within one row of the map.
        const int first = std::max(left, 1), last = std::min(left + cols - 1, kCols);
        for (int r = 0; r < rows; ++r) {
          const int row = s.screen_row(pos.row) + r;
          if (row < 1 || row > kRows || first > last) continue;
          const auto n = static_cast<std::size_t>(last - first + 1);
          std::uint8_t* design = &p.design(row, first);
          if (!from_screen) {
            console_.clear(row, first, 1, last - first + 1, colour);
            // The map takes the box's own colour, not the forced one, because
            // set_effective_colours() applies forcing and mapping itself.
            std::fill_n(design, n, e.colour);
            continue;
          }
          line.resize(n);
          for (std::size_t i = 0; i < n; ++i) {
            // Taken from the capture, so such a box shows the console from before OPEN even where
            // an earlier box of this screen has been painted.
            const Cell beneath = p.captured_cell(row, first + static_cast<int>(i));
            line[i] = {beneath.ch, copy_colours ? beneath.attr : colour};
            design[i] = copy_colours ? beneath.attr : e.colour;
          }
          console_.write_cells(row, first, line);
        }
      });
    } else if (e.is_field()) {
      // The pointer stays valid: the next push_back also replaces it.
      s.fields.push_back({e.at, e.type, static_cast<int>(s.fields.size()) + 1, false, {}, {}});
      menu = e.type == entry::kMenuField ? &s.fields.back() : nullptr;
      items_left = menu ? p.def.u16(e.at + ebyte::kItemCount) : 0;
    } else if (e.is_item_kind() && items_left > 0 && menu) {
      MenuItemState item;
      item.at = e.at;
      // Kept as screen positions, so linking and marking need no conversion from window
      // coordinates.
      item.row = s.screen_row(e.row);
      item.col = s.screen_col(e.col);
      item.text = p.reader.text(e.at);
      item.width = static_cast<int>(item.text.size());
      menu->items.push_back(std::move(item));
      // Links are indexes into the finished list, so they are computed when the last counted item
      // has arrived.
      if (--items_left == 0)
        link_menu_items(menu->items, p.def.u16(menu->at + ebyte::kFlags) & eflag::kMenuWraps);
    }
  }
}

// Second pass: the effective colours, written into the entries' work bytes.
void ScreenStack::set_effective_colours(Painting& p) {
  for (const ScreenEntry& e : p.entries) {
    if (e.type == entry::kRepeatGroup) continue;
    // The first place of a repeat group is the entry's own.
    std::uint8_t c = (e.flags & eflag::kColourBeneath)
                         ? p.design(p.s.screen_row(e.row), p.s.screen_col(e.col))
                         : e.colour;
    // Forcing comes before the flags, so an entry's blink, intensity and reverse still act on a
    // forced colour.
    c = map(
        with_flags(forced_.force(c), e.flags, eflag::kBlink, eflag::kIntensity, eflag::kReverse));
    p.def.set_u8(e.at + ebyte::kWorkColour, c);
    if (e.is_field() || e.type == entry::kMenuItem) {
      const bool standard = e.flags & eflag::kStandard;
      const auto swapped = static_cast<std::uint8_t>(reversed(c) & ~kIntensityBit);
      std::uint8_t sel = standard ? swapped : p.def.u8(e.at + ebyte::kSelectedColour);
      sel = map(forced_.force_selected(sel));
      // Forcing can make the selected colour equal to the normal one, which would hide the mark,
      // so a standard entry falls back to the swapped colours.
      if (standard && sel == c) sel = swapped;
      // These bytes belong to the definition and not to the open screen, so opening the same
      // definition again overwrites them.
      p.def.set_u8(e.at + ebyte::kWorkSelected, sel);
    }
  }
}

// Third pass: texts and menu items, then the places that are only recoloured.
void ScreenStack::paint_texts(Painting& p) {
  const OpenScreen& s = p.s;
  std::vector<std::uint8_t> chars;
  for (const ScreenEntry& e : p.entries) {
    const std::uint8_t c = p.def.u8(e.at + ebyte::kWorkColour);
    if (is_painted_text(e.type)) {
      p.reader.text_into(e.at, chars);
      p.reader.for_each_position(e, [&](const Position& pos) {
        console_.write_text(s.screen_row(pos.row), s.screen_col(pos.col), chars, c,
                            e.flags & eflag::kInPool);
      });
    } else if (e.type == entry::kDisplayItem) {
      // No value is known at OPEN, so just the picture's width is coloured here;
      // paint_display_item() writes the characters.
      const int n = picture_length(p.reader, p.def.u16(e.at + ebyte::kDisplayPicture));
      p.reader.for_each_position(e, [&](const Position& pos) {
        console_.recolour(s.screen_row(pos.row), s.screen_col(pos.col), n, c);
      });
    } else if ((e.type == entry::kEntryField || e.type == entry::kMenuField) &&
               p.def.u16(e.at + ebyte::kPicture) != kNoRef) {
      const int n = picture_length(p.reader, p.def.u16(e.at + ebyte::kPicture));
      console_.recolour(s.screen_row(e.row), s.screen_col(e.col), n, c);
    }
  }
}

void ScreenStack::close_current() {
  if (stack_.empty()) return;
  // Moved out before the pop, because the saved cells and cursor are still needed afterwards.
  OpenScreen closing = std::move(stack_.back());
  stack_.pop_back();
  if (closing.saved) {
    console_.restore(*closing.saved);
    console_.set_cursor_state(closing.saved_cursor);
  }
  if (!stack_.empty()) {
    const OpenScreen& now = stack_.back();
    // The screen underneath gets its border and colour back, unless a border is forced or it left
    // the border unchanged.
    if (!forced_.border_on && now.border != kBorderUnchanged) set_border(now.border);
    screen_colour_ = forced_.force(now.window_colour);
  } else if (!closing.saved) {
    // Reached when the last screen was a whole one: without saved cells the console is cleared in
    // the colour last in use.
    console_.clear(1, 1, kRows, kCols, screen_colour_);
  }
}

void ScreenStack::blank(int row, int col, int rows, int cols) {
  const int top = std::clamp(row < 0 ? 1 : row, 1, kRows);
  const int left = std::clamp(col < 0 ? 1 : col, 1, kCols);
  const int max_rows = kRows - top + 1, max_cols = kCols - left + 1;
  // A size of 0 or less reaches to the edge: on a screen of 25 by 80, blank(20, 5, 10, 0) covers
  // rows 20 to 25 and columns 5 to 80.
  const int h = rows <= 0 ? max_rows : std::min(rows, max_rows);
  const int w = cols <= 0 ? max_cols : std::min(cols, max_cols);
  if (forced_.on) {
    console_.clear(top, left, h, w, map(forced_.attr));
  } else {
    console_.blank_keep_colour(top, left, h, w);
  }
  // Recorded after clipping; a later window without its own position is placed from it.
  area_ = {top, left, h, w};
}

void ScreenStack::force_colour(int foreground, int background, int border) {
  if (border >= 0) {
    forced_.border = border % 16;
    forced_.border_on = true;
    set_border(forced_.border);
    // A border given alone leaves the forced text colour as it was. Omitting all three arguments
    // ends both kinds of forcing.
    if (foreground < 0 && background < 0) return;
  }
  if (foreground < 0 && background < 0 && border < 0) {
    forced_.on = false;
    forced_.border_on = false;
    return;
  }
  // Foregrounds 0-15, and 16-31 for the same colours blinking; backgrounds 0-7. An omitted one
  // is light grey on black.
  const int f = foreground < 0 ? 7 : foreground % 32;
  const int g = background < 0 ? 0 : background % 8;
  // Foreground 20 on background 1 gives 4 + 16 = 0x14 with the blink bit added.
  forced_.attr = static_cast<std::uint8_t>((f % 16) + (f >= 16 ? kBlinkBit : 0) + 16 * g);
  forced_.on = true;
}

void ScreenStack::place_cursor(int row, int col) {
  if (row < 0 || col < 0) {
    console_.set_cursor_shape(CursorShape::Hidden);
    return;
  }
  console_.set_cursor(row, col);
  console_.set_cursor_shape(CursorShape::Normal);
}

void ScreenStack::display(int, int) {
  // Only fields that edit a variable through a picture are painted by DISPLAY; the program's
  // screens have none, and a menu shows its items instead of its variable.
}

void ScreenStack::paint_display_item(const Definition& def, Ref item, std::int32_t value) {
  if (stack_.empty()) return;
  const OpenScreen& s = stack_.back();
  // The value is painted just when the item belongs to the screen on top; with another
  // definition's window open above it, the call does nothing.
  if (s.def != &def || item < s.entries_begin || item >= s.entries_end) return;
  const DefinitionReader reader(def);
  const ScreenEntry e = reader.entry(item);
  const auto chars = format_picture(reader, def.u16(item + ebyte::kDisplayPicture), value);
  // Forced again here so that a force_colour() made since OPEN takes effect, although the work
  // byte is older.
  const std::uint8_t c = forced_.force(def.u8(item + ebyte::kWorkColour));
  for (const Position& p : reader.positions(e))
    console_.write_text(s.screen_row(p.row), s.screen_col(p.col), chars, c, true);
}

// Needs an open screen. Cells saved for an earlier prompt are dropped, not restored, so
// remove_prompt() has to run between two prompts.
void ScreenStack::show_prompt(const FieldState& field) {
  const OpenScreen& s = stack_.back();
  const Definition& def = *s.def;
  const DefinitionReader reader(def);
  const Ref prompt_ref = def.u16(field.at + ebyte::kPrompt);
  const auto text = prompt_ref == kNoRef ? std::vector<std::uint8_t>{} : reader.string(prompt_ref);
  const ScreenEntry e = reader.entry(field.at);
  const int row = s.screen_row(e.row), col = s.screen_col(e.col);
  // Set even for an empty prompt, with width 0, so the next window can be placed from the pause
  // field.
  area_ = {row, col, 1, static_cast<int>(text.size())};
  prompt_saved_.reset();
  if (text.empty()) return;
  prompt_saved_ = console_.read(row, col, 1, static_cast<int>(text.size()));
  console_.write_text(row, col, text, forced_.force(def.u8(field.at + ebyte::kWorkColour)), true);
}

void ScreenStack::remove_prompt() {
  // The saved cells are forgotten once restored, so a second call changes nothing.
  if (prompt_saved_) console_.restore(*prompt_saved_);
  prompt_saved_.reset();
}

void ScreenStack::mark_item(const MenuItemState& item) {
  const Definition& def = *stack_.back().def;
  // One attribute is kept, that of the item's first cell, so an item must be unmarked before
  // another is marked.
  item_attr_ = Console::inside(item.row, item.col) ? console_.attr_at(item.row, item.col) : 0;
  console_.recolour(item.row, item.col, item.width,
                    forced_.force_selected(def.u8(item.at + ebyte::kWorkSelected)));
}

void ScreenStack::unmark_item(const MenuItemState& item) {
  // Gives the whole width the attribute that mark_item() noted, so it must be called with the item
  // marked last.
  console_.recolour(item.row, item.col, item.width, item_attr_);
}

}  // namespace sk
