// A keyboard for unit tests: keystrokes queued by the test, one typed whenever the program polls
// an empty buffer. Polling after the last one throws NoMoreKeys, which ends the test's run.
#pragma once

#include <deque>
#include <stdexcept>

#include "core/keyboard.h"
#include "core/pc_keyboard.h"

namespace sk::test {

struct NoMoreKeys : std::runtime_error {
  NoMoreKeys() : std::runtime_error("the test typed no further key") {}
};

class QueueKeyboard final : public Keyboard {
 public:
  void type(PcKey key, std::uint8_t shift = 0) { queue_.push_back(*pc_keystroke(key, shift)); }
  void type(KeyStroke k) { queue_.push_back(k); }
  void type_char(char c) {
    const auto t = *pc_key_for_char(c);
    type(t.key, t.shifted ? shift::kLeftShift : 0);
  }
  bool poll() override {
    if (queue_.empty()) throw NoMoreKeys();
    return true;
  }
  KeyStroke read() override {
    const KeyStroke k = queue_.front();
    queue_.pop_front();
    return k;
  }
  bool more_waiting() override { return false; }
  void wait() override {}
  std::size_t left() const { return queue_.size(); }

 private:
  std::deque<KeyStroke> queue_;
};

}  // namespace sk::test
