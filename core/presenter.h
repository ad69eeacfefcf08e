// What happens to the console each time the program waits for a key: a terminal draws the
// cells that changed, a headless run may dump the screen. Called once per wait, never per cell.
#pragma once

#include "core/console.h"

namespace sk {

class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void waiting_for_key(const Console& console) = 0;
  // The console changed while the program goes on waiting (the display was blanked).
  virtual void refresh(const Console& /*console*/) {}
  // The run is over; the console as the program left it.
  virtual void finished(const Console& /*console*/) {}
};

class NullPresenter final : public Presenter {
 public:
  void waiting_for_key(const Console&) override {}
};

}  // namespace sk
