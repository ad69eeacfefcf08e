// A run of the program on this terminal.
#pragma once

#include <optional>

#include "app/run_config.h"
#include "core/cell_look.h"
#include "core/clock.h"
#include "scripted/tour_keyboard.h"
#include "terminal/program_blink.h"

namespace sk {

class ProcedureSet;

// Whether the guided tour is typing right now: a recording takes its time from the tour's
// pace then, and from the clock while the user types.
class TourWatch {
 public:
  bool typing() const { return tour_ && tour_->touring(); }
  void watch(const TourKeyboard* tour) { tour_ = tour; }

 private:
  const TourKeyboard* tour_ = nullptr;
};

struct TerminalRunConfig : RunConfig {
  std::optional<Date> date;  // none: the system's date
  BlinkMode blink = BlinkMode::Auto;
  std::optional<ColourMode> colour_depth;    // none: as the terminal says
  std::optional<TourSteps> tour;             // played until the user presses a key
  double pace = 3;                           // seconds the tour holds each screen
  TourWatch* tour_watch = nullptr;           // told of the tour while the run lasts
  const ProcedureSet* procedures = nullptr;  // none: the demo's; test programs bring their own
};

int run_on_terminal(const TerminalRunConfig& config);

}  // namespace sk
