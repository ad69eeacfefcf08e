/*
 * Each frame is stamped first and rendered second; only a frame that yields bytes becomes an event
 * line.
 */
#include "recording/cast_recorder.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace sk {

CastRecorder::CastRecorder(ByteSink& out, double pace_seconds, std::function<bool()> paced)
    : out_(out), pace_(pace_seconds), paced_(std::move(paced)) {
  put("{\"version\": 2, \"width\": " + std::to_string(kCols) +
      ", \"height\": " + std::to_string(kRows) + "}\n");
}

void CastRecorder::put(const std::string& line) {
  const bool written = out_.write(line) && out_.flush();
  // One failed line leaves ok_ false for good, though later lines are still tried.
  ok_ = ok_ && written;
}

// With a pace of 0.5, paced frames get 0, 0.5 and 1.0; an unpaced one 0.2 s later gets 1.2, which
// moves the next paced one from 1.5 to 1.7.
double CastRecorder::stamp() {
  const Steady::time_point now = Steady::now();
  double t = 0;
  if (!paced_ || paced_()) {
    t = next_paced_;
    next_paced_ += pace_;
    mark_ = now;
    mark_time_ = t;
  } else {
    t = mark_time_ + std::chrono::duration<double>(now - mark_).count();
  }
  // A player wants time to run forward only.
  t = std::max(t, last_);
  last_ = t;
  next_paced_ = std::max(next_paced_, t + pace_);
  return t;
}

void CastRecorder::frame(const Console& console) {
  const double t = stamp();
  const std::string bytes = renderer_.render(console);
  if (bytes.empty()) return;  // nothing changed; the time still passed
  char time[32];
  std::snprintf(time, sizeof time, "%.6f", t);
  put("[" + std::string(time) + ", \"o\", " + json_string(bytes) + "]\n");
}

}  // namespace sk
