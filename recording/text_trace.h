// The trace of a headless run as lines of text: `wait N`, `key CODE`, `beep FREQ TICKS`,
// `break`. Each line is written to a stream as it happens, kept in memory, or both; a trace
// with neither notes nothing. A sink that fails ends the run (OutputFailed).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/trace.h"
#include "posix/byte_sink.h"
#include "recording/checked_presenter.h"

namespace sk {

class TextTrace final : public Trace {
 public:
  // Keeps the lines.
  TextTrace() = default;
  // Writes the lines to `out` (when there is one), and keeps them too when asked;
  // failure(): why the sink failed ("cannot write PATH: reason").
  TextTrace(ByteSink* out, std::function<std::string()> failure, bool keep)
      : out_(out), failure_(std::move(failure)), keep_(keep) {}

  void key(std::uint16_t code) override { note("key " + std::to_string(code)); }
  void beep(int frequency, int ticks) override {
    note("beep " + std::to_string(frequency) + " " + std::to_string(ticks));
  }
  void break_seen() override { note("break"); }
  void wait(int n) { note("wait " + std::to_string(n)); }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void note(std::string line) {
    if (out_) {
      // Flushed line by line, so that a run stopped by a signal keeps its trace up to there.
      line += '\n';
      const bool written = out_->write(line) && out_->flush();
      line.pop_back();
      if (!written) throw OutputFailed(failure_ ? failure_() : "cannot write the trace");
    }
    if (keep_) lines_.push_back(std::move(line));
  }

  ByteSink* out_ = nullptr;
  std::function<std::string()> failure_;
  bool keep_ = true;
  std::vector<std::string> lines_;
};

}  // namespace sk
