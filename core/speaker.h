// The PC speaker. Sounding a tone is separate from waiting its duration, which the caller
// does on the clock, so that a silent stand-in still takes the same time; the length is told
// so that a speaker that can play a tone of its own (the web page's) stops it on time.
#pragma once

namespace sk {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // The tone sounds for `ticks` clock ticks from now.
  virtual void tone(int frequency, int ticks) = 0;
};

class SilentSpeaker final : public Speaker {
 public:
  void tone(int, int) override {}
};

}  // namespace sk
