// The speaker of the web page: each audible tone becomes a square wave of the page's audio at
// the tone's frequency, for its length. Browsers let a page sound only after the user has
// pressed a key, so tones before that stay silent.
#pragma once

#include "core/clock.h"
#include "core/speaker.h"
#include "web/page_calls.h"

namespace sk {

class WebSpeaker final : public Speaker {
 public:
  // Below 100 Hz the PC speaker is not sounded at all.
  void tone(int frequency, int ticks) override {
    if (frequency >= 100 && ticks > 0) skdemo_page_tone(frequency, ticks / kTicksPerSecond);
  }
};

}  // namespace sk
