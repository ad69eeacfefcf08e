/*
 * Takes the user through the fields of the current screen and keeps what is picked. accept()
 * starts at next_field and edits one field; an edit that goes back moves it to an earlier field,
 * and the first to complete ends the call with next_field one past it. select() and
 * select_complete() only change that state in the OpenScreen between calls, while update() copies
 * working text into the variables. In complete mode the edits finish without reading a key.
 */
#include "input/accept.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "input/key_codes.h"
#include "screen/run_time_error.h"

namespace sk {
namespace {

constexpr int kRelativeBase = 16384;
constexpr int kEveryField = 30000;

// Positive references are field numbers as they stand. With field 4 last completed, -16385 gives
// -16385 + 16384 + 4 = 3. The result may lie outside the screen's fields, so callers must clamp
// it.
int resolve(int reference, int last_completed) {
  if (reference <= 0) return reference + kRelativeBase + last_completed;
  return reference;
}

std::uint8_t upper(std::uint8_t c) { return static_cast<std::uint8_t>(std::toupper(c)); }

}  // namespace

int Accept::completed_field() const {
  return screens_.has_screen() ? screens_.current().last_completed : 0;
}

void Accept::select(int field) {
  if (!screens_.has_screen()) return;
  OpenScreen& s = screens_.current();
  const int f = std::max(1, resolve(field, s.last_completed));
  s.next_field = f;
  // Going back to the field just completed ends complete mode, so accept() waits for the user
  // there.
  if (f == s.last_completed) s.complete_mode = false;
}

void Accept::select_complete() {
  if (!screens_.has_screen()) return;
  screens_.current().complete_mode = true;
  // Fields finished in complete mode read no key, so an older code would otherwise stay in the
  // register.
  keys_.set_last_key(0);
}

void Accept::update(int first, int last) {
  if (!screens_.has_screen()) return;
  OpenScreen& s = screens_.current();
  const bool both_omitted = first == -1 && last == -1;
  if (first == -1) first = 1;
  // Both omitted: every field (no screen has that many).
  if (last == -1) last = both_omitted ? kEveryField : first;
  if (last == 0) last = first;
  int a = resolve(first, s.last_completed), b = resolve(last, s.last_completed);
  if (a > b) std::swap(a, b);
  const int n = static_cast<int>(s.fields.size());
  Definition& def = *s.def;
  const DefinitionReader reader(def);
  for (int f = std::max(1, a); f <= std::min(b, n); ++f) {
    FieldState& field = s.field(f);
    if (field.type == entry::kPauseField) continue;
    const Ref var = def.u16(field.at + ebyte::kVariable);
    // Only string variables are written, and an empty working value leaves its variable as it was.
    if (var == kNoRef || def.u8(var) != entry::kStringVar || field.working.empty()) continue;
    const auto [at, len] = reader.string_storage(var);
    for (int i = 0; i < len; ++i)
      def.data.at(at + static_cast<std::uint32_t>(i)) =
          i < static_cast<int>(field.working.size()) ? field.working[static_cast<std::size_t>(i)]
                                                     : ' ';
  }
}

void Accept::accept() {
  if (!screens_.has_screen()) throw RunTimeError(error::kNoOpenScreen);
  OpenScreen& s = screens_.current();
  const int n = static_cast<int>(s.fields.size());
  if (n == 0) throw RunTimeError(error::kVirtualMemory, "ACCEPT on a screen without fields");

  // Fields jumped over by SELECT lose their entered marks.
  const auto clear_between = [&](int low, int high) {
    // Both ends are left out: between 2 and 6 this clears 3, 4 and 5. next_field may still lie
    // above n here, hence the test on f.
    for (int f = low + 1; f < high; ++f)
      if (f >= 1 && f <= n) s.field(f).entered = false;
  };
  if (s.next_field > s.last_completed + 1) clear_between(s.last_completed, s.next_field);
  if (s.last_completed > s.next_field + 1) clear_between(s.next_field, s.last_completed);
  // Completing the last field leaves next_field at n + 1, so a further ACCEPT edits field n again.
  if (s.next_field > n) s.next_field = n;

  int editing = s.next_field;
  for (;;) {
    FieldState& field = s.field(editing);
    field.entered = true;
    // Set before the edit, so that a relative go-back reference counts from the field being
    // edited.
    s.last_completed = editing;
    Result result = Result::Forward;
    switch (field.type) {
      case entry::kPauseField: result = edit_pause(s, field); break;
      case entry::kMenuField: result = edit_menu(s, field); break;
      default:
        // A placeholder has nothing to edit: it completes at once and keeps no mark.
        field.entered = false;
        break;
    }
    if (result == Result::Forward) {
      s.last_completed = editing;
      s.next_field = editing + 1;
      if (s.next_field > n) s.complete_mode = false;
      return;
    }
    const Ref go_back = s.def->u16(field.at + ebyte::kGoBack);
    if (go_back != kNoRef) {
      editing =
          std::clamp(resolve(DefinitionReader(*s.def).value(go_back), s.last_completed), 1, n);
      continue;
    }
    // Without a go-back reference it is the nearest earlier field still marked entered, which
    // passes by placeholders. With none marked it is field 1, with a beep only when already there.
    int f = editing - 1;
    while (f >= 1 && !s.field(f).entered) --f;
    if (f < 1) {
      if (editing == 1) keys_.beep();
      f = 1;
    }
    editing = f;
  }
}

Accept::Result Accept::edit_pause(OpenScreen& s, FieldState& field) {
  if (s.complete_mode) {
    // No key is read here, so the mark of an earlier hot key would otherwise still stand.
    keys_.clear_hot_key_mark();
    return Result::Forward;
  }
  screens_.show_prompt(field);
  const std::uint16_t k = keys_.read_key();
  screens_.remove_prompt();
  return (k == key::kEsc || k == key::kUp) ? Result::Back : Result::Forward;
}

// Ends in one of two ways: choose() stores the item in the variable and its number, counted from
// 1, in choice_, while leave() sets choice_ to 0 and does not touch the variable.
Accept::Result Accept::edit_menu(OpenScreen& s, FieldState& field) {
  Definition& def = *s.def;
  const DefinitionReader reader(def);
  const std::uint16_t flags = def.u16(field.at + ebyte::kFlags);
  const bool wraps = flags & eflag::kMenuWraps;
  const bool first_letter_chooses = flags & eflag::kMenuFirstLetter;
  const Ref var = def.u16(field.at + ebyte::kVariable);
  std::vector<MenuItemState>& items = field.items;
  if (items.empty()) return Result::Forward;
  const int count = static_cast<int>(items.size());

  std::vector<std::uint8_t> variable;
  if (var != kNoRef) variable = reader.string(var);
  const auto padded = [&](const std::vector<std::uint8_t>& text) {
    // Item text is brought to the variable's length before comparing, so Yes matches a variable
    // holding Yes and two blanks. The first match starts highlighted, or item 0 if there is none.
    std::vector<std::uint8_t> t = text;
    t.resize(variable.size(), ' ');
    return t;
  };
  int h = 0;
  for (int i = 0; i < count; ++i)
    if (var != kNoRef && padded(items[static_cast<std::size_t>(i)].text) == variable) {
      h = i;
      break;
    }
  const int entered_on = h;
  const auto item = [&](int i) -> MenuItemState& { return items[static_cast<std::size_t>(i)]; };

  const auto choose = [&] {
    choice_ = h + 1;
    const Ref value = def.u16(item(h).at + ebyte::kItemValue);
    field.working = value == kNoRef ? item(h).text : reader.string(value);
    if (var != kNoRef) {
      const auto [at, len] = reader.string_storage(var);
      for (int i = 0; i < len; ++i)
        def.data.at(at + static_cast<std::uint32_t>(i)) =
            i < static_cast<int>(field.working.size()) ? field.working[static_cast<std::size_t>(i)]
                                                       : ' ';
    }
    return Result::Forward;
  };
  const auto leave = [&](Result r) {
    choice_ = 0;
    return r;
  };
  const auto escape = [&] {
    field.working = item(entered_on).text;
    return leave(Result::Back);
  };
  // Follows one kind of link as far as it goes.
  const auto farthest = [&](int from, int MenuItemState::*link) {
    // Links may form a ring; the set of visited items ends the walk when one comes up again.
    std::set<int> seen{from};
    while (item(from).*link >= 0 && seen.insert(item(from).*link).second) from = item(from).*link;
    return from;
  };
  const auto choosing_key = [&](int i) -> int {
    const Ref k = def.u16(item(i).at + ebyte::kItemKey);
    if (k != kNoRef) return upper(static_cast<std::uint8_t>(reader.value(k)));
    for (std::uint8_t c : item(i).text)
      if (c != ' ') return upper(c);
    // An item of blanks only has no key: wanted is 0 to 255, so -1 never matches.
    return -1;
  };

  for (;;) {
    field.working = item(h).text;
    std::uint16_t k = key::kEnter;
    bool hot = false;
    if (!s.complete_mode) {
      screens_.mark_item(item(h));
      k = keys_.read_key();
      hot = keys_.hot_key_mark();
      screens_.unmark_item(item(h));
    }
    if (k == key::kEnter) {
      // A hot key also reads as Enter, but its mark ends the menu without a choice. In complete
      // mode hot stays false, so the highlighted item is chosen at once.
      if (!hot) return choose();
      field.working = item(h).text;
      return leave(Result::Forward);
    }
    switch (k) {
      case key::kEsc: return escape();
      case key::kUp:
        if (item(h).up < 0) return escape();
        h = item(h).up;
        break;
      case key::kDown:
        if (item(h).down >= 0) {
          h = item(h).down;
        } else if (wraps) {
          return choose();
        } else {
          field.working = item(h).text;
          return leave(Result::Forward);
        }
        break;
      case key::kLeft:
        // With no link to the left this goes to the far right end: from the first of three linked
        // items to the third.
        h = item(h).left >= 0 ? item(h).left : farthest(h, &MenuItemState::right);
        break;
      case key::kRight:
        h = item(h).right >= 0 ? item(h).right : farthest(h, &MenuItemState::left);
        break;
      case key::kTab:
        if (h + 1 < count) {
          h = h + 1;
        } else if (wraps) {
          h = 0;
        } else {
          // Gives working the variable's text from entry, so a later update() does not store the
          // highlighted item.
          field.working = variable;
          return leave(Result::Forward);
        }
        break;
      case key::kShiftTab:
        if (h > 0) {
          h = h - 1;
        } else if (wraps) {
          h = count - 1;
        } else {
          return leave(Result::Back);
        }
        break;
      case key::kHome: h = 0; break;
      case key::kEnd: h = count - 1; break;
      default: {
        // A key chooses the next item that starts with its character.
        const std::uint8_t wanted = upper(static_cast<std::uint8_t>(k & 0xFF));
        int match = -1;
        // Starts after the highlighted item and comes to it last, so repeating a key steps through
        // the items that share it: with 4 items and h at 2 the order is 3, 0, 1, 2.
        for (int step = 1; step <= count && match < 0; ++step) {
          const int i = (h + step) % count;
          if (choosing_key(i) == wanted) match = i;
        }
        if (match < 0) {
          keys_.beep();
        } else {
          h = match;
          if (first_letter_chooses) return choose();
        }
      }
    }
  }
}

}  // namespace sk
