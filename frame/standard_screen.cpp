/*
 * Both functions loop around accept(): each pass sets the hot keys, accepts, then looks at the
 * last key before the completed field, and select() steers where the next accept() goes on.
 * Nothing here closes a screen; returning does, because Runtime::call() closes what the procedure
 * opened.
 */
#include "frame/standard_screen.h"

#include <algorithm>

#include "input/key_codes.h"

namespace sk {
namespace {

// A menu screen's fields: the first field, a placeholder, the menu.
constexpr int kMenuPlaceholder = 2, kMenuField = 3;

// Ctrl-Enter: keep the fields as they are and run through the rest of the screen.
void complete_the_screen(Runtime& rt) {
  rt.update();
  rt.select(kCurrentField);
  rt.select();
}

}  // namespace

void standard_screen(Runtime& rt, const ScreenVariant& v) {
  rt.open();
  rt.place_cursor();
  if (v.setup) rt.call(*v.setup);
  rt.display();
  for (;;) {
    if (v.date_display != kNoRef) rt.show_date(v.date_display, rt.today());
    // The key reader serves the whole run, and a procedure called in the last pass may have left
    // its own hot keys, so the list is rebuilt each time.
    rt.hotkey();
    rt.hotkey(key::kCtrlEnter);
    rt.hotkey(key::kCtrlEsc);
    for (const ExtraKey& x : v.extra_keys) rt.hotkey(x.key);
    rt.accept();

    // Extra keys are tested ahead of Ctrl-Esc and Ctrl-Enter, and the first match in the list
    // wins.
    const auto extra =
        std::find_if(v.extra_keys.begin(), v.extra_keys.end(),
                     [&](const ExtraKey& x) { return rt.test(rt.last_key() == x.key); });
    if (extra != v.extra_keys.end()) {
      rt.update(kCurrentField);
      // The called procedure may itself be a standard screen that stores 0 in ACTION. The value
      // waits in this procedure's static data, which is the running one again after call().
      rt.set_local_long(v.saved_action, rt.action());
      rt.call(extra->procedure);
      rt.set_action(static_cast<std::int16_t>(rt.local_long(v.saved_action)));
      rt.select(kCurrentField);
      continue;
    }
    if (rt.test(rt.last_key() == key::kCtrlEsc)) return;
    if (rt.test(rt.last_key() == key::kCtrlEnter)) {
      complete_the_screen(rt);
      continue;
    }
    const int field = rt.completed_field();
    const std::uint16_t k = rt.last_key();
    if (rt.test(field == kFirstField)) {
      if (rt.test(k == key::kEsc)) return;
    } else if (rt.test(field == kPauseField)) {
      // Any key but Enter (or none, after SELECT()) beeps and waits on the pause field again.
      if (rt.test(k != key::kEnter && k != key::kCtrlEnter && k != 0)) {
        rt.beep();
        rt.select(kPauseField);
      }
    } else if (rt.test(field == kLastField)) {
      if (!v.chain) {
        rt.set_action(action::kEnded);
        return;
      }
      if (rt.test(rt.action() != action::kStay)) {
        // A next screen left by Esc keeps this 2, and the user is back on this screen. One that
        // ends through its last field stores 0, so every chain screen waiting above it returns in
        // turn.
        rt.set_action(action::kCallingNext);
        rt.call(*v.next);
        if (rt.test(rt.action() != action::kEnded)) {
          rt.select(kPauseField);  // the field before the last
          continue;
        }
      }
      rt.set_action(action::kEnded);
      return;
    }
  }
}

void menu_screen(Runtime& rt, const MenuVariant& v) {
  rt.open();
  rt.place_cursor();
  const std::span<std::uint8_t> menu_text = rt.local_string(v.menu_variable);
  // Static data outlives the call, so the text of an earlier visit would otherwise still stand in
  // the menu field.
  std::fill(menu_text.begin(), menu_text.end(), ' ');
  rt.call(v.setup);
  for (;;) {
    rt.show_date(v.date_display, rt.today());
    rt.hotkey();
    rt.hotkey(key::kCtrlEsc);
    rt.hotkey(key::kCtrlEnter);
    rt.accept();
    if (rt.test(rt.last_key() == key::kCtrlEsc)) return;
    if (rt.test(rt.last_key() == key::kCtrlEnter)) {
      complete_the_screen(rt);
      continue;
    }
    const int field = rt.completed_field();
    if (rt.test(field == kFirstField)) {
      if (rt.test(rt.last_key() == key::kEsc)) return;
    } else if (rt.test(field == kMenuPlaceholder)) {
      // Esc passes over the placeholder backwards, any other key forwards.
      rt.select(rt.test(rt.last_key() == key::kEsc) ? kPreviousField : kNextField);
    } else if (rt.test(field == kMenuField)) {
      const int choice = rt.menu_choice();
      if (choice == kReturnChoice) return;
      const auto item = static_cast<std::size_t>(choice - 1);
      // Choice 3 calls items[2]. For choice 0 the index has wrapped to a huge value, which is why
      // the choice is tested first.
      if (choice >= 1 && item < v.items.size() && v.items[item]) rt.call(*v.items[item]);
    }
  }
}

}  // namespace sk
