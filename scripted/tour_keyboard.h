// The keyboard of a guided tour: while the user's keyboard stays idle, the tour types its own
// keys, one each time the program has waited a pace's worth of clock ticks, and plays its
// round over and over. The first key the user presses ends the tour and is swallowed, so the
// user takes over on the screen where the tour was; a Ctrl-Break ends the tour too, but is
// left to do what it always does (the stop box), since a tour must never answer that box.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/break_flag.h"
#include "core/clock.h"
#include "core/keyboard.h"
#include "scripted/key_script.h"

namespace sk {

struct TourSteps {
  std::vector<ScriptStep> opening;  // played once, from the program's start
  std::vector<ScriptStep> round;    // then played again and again; empty: the tour just ends
};

class TourKeyboard final : public Keyboard {
 public:
  // pace_ticks: clock ticks the program waits before each tour key (at least 1). An Idle step
  // holds the screen that many ticks longer; Ctrl-Break steps are passed over.
  TourKeyboard(Keyboard& user, Clock& clock, BreakFlag& break_flag, TourSteps steps,
               int pace_ticks);

  bool poll() override;
  KeyStroke read() override;
  bool more_waiting() override;
  void wait() override { user_.wait(); }
  // Wakes in time for the next tour key, too.
  void wait_idle(std::optional<std::chrono::milliseconds> deadline) override;

  // Whether the tour still has the keyboard.
  bool touring() const { return touring_; }
  // Tour keys typed so far.
  std::size_t keys_typed() const { return typed_count_; }

 private:
  // The next key step, moving through Idle steps; none when the tour has no further key.
  std::optional<KeyStroke> next_key();
  void end() {
    touring_ = false;
    buffer_.reset();
  }

  Keyboard& user_;
  Clock& clock_;
  BreakFlag& break_flag_;
  TourSteps steps_;
  bool in_round_ = false;
  std::size_t next_ = 0;
  int pace_ticks_;
  int extra_ticks_ = 0;  // from Idle steps, for the coming key
  // The hold runs from the first poll after a tour key, so time the program spends between
  // two waits (a printout, a tone) does not shorten the next screen's hold.
  bool holding_ = false;
  std::uint32_t since_ = 0;
  bool touring_ = true;
  std::optional<KeyStroke> buffer_;   // a tour key typed and not yet read
  std::optional<KeyStroke> pending_;  // the coming tour key, once looked up
  std::size_t typed_count_ = 0;
};

}  // namespace sk
