// The speaker of a terminal run: a terminal has no tones, only its bell, so every audible
// tone rings it once. The caller still waits the tone's length on the clock.
#pragma once

#include "core/speaker.h"
#include "terminal/session.h"

namespace sk {

class TerminalSpeaker final : public Speaker {
 public:
  explicit TerminalSpeaker(TerminalSession& session) : session_(session) {}
  // Below 100 Hz the PC speaker is not sounded at all.
  void tone(int frequency, int /*ticks*/) override {
    if (frequency >= 100) session_.bell();
  }

 private:
  TerminalSession& session_;
};

}  // namespace sk
