// A recording of a run in the asciicast v2 format: a header line (version 2, 80 x 25), then one
// [time, "o", data] event for each frame, data being the bytes the terminal renderer writes
// to bring an 80 x 25 terminal from the last frame to this one. Time is either paced (each
// wait for a key moves the recording's clock on by the pace, as in a headless run or while a
// tour types) or real time.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "core/presenter.h"
#include "posix/byte_sink.h"
#include "recording/json_string.h"
#include "terminal/renderer.h"

namespace sk {

class CastRecorder final : public Presenter {
 public:
  // paced() tells, at each frame, whether the pace sets the time (none: always paced). The
  // header is written at once.
  CastRecorder(ByteSink& out, double pace_seconds, std::function<bool()> paced = {});

  void waiting_for_key(const Console& console) override { frame(console); }
  void refresh(const Console& console) override { frame(console); }
  // The last frame: the console as the run left it.
  void finished(const Console& console) override { frame(console); }

  // Whether every line so far was written.
  bool ok() const { return ok_; }

 private:
  using Steady = std::chrono::steady_clock;
  void frame(const Console& console);
  double stamp();
  // Writes the line and passes it on at once, so that a recording stopped by a signal still
  // plays up to there.
  void put(const std::string& line);

  ByteSink& out_;
  bool ok_ = true;
  double pace_;
  std::function<bool()> paced_;
  TerminalRenderer renderer_{ColourMode::Truecolor};
  double next_paced_ = 0;                    // the time of the next paced frame
  double last_ = 0;                          // the time of the last frame written
  Steady::time_point mark_ = Steady::now();  // real time at the last paced frame (or the start)
  double mark_time_ = 0;                     // the recording's time at mark_
};

}  // namespace sk
