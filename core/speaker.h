// The PC speaker. Sounding a tone is separate from waiting its duration, which the caller
// does on the clock, so that a silent stand-in still takes the same time.
#pragma once

namespace sk {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone(int frequency) = 0;
};

class SilentSpeaker final : public Speaker {
 public:
  void tone(int) override {}
};

}  // namespace sk
