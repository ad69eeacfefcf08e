// The trace of a headless run as lines of text: `wait N`, `key CODE`, `beep FREQ TICKS`,
// `break`. Written to a stream line by line as the events happen, so that it takes no memory
// however long the run; or, for tests, kept as lines.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/trace.h"

namespace sk {

class TextTrace final : public Trace {
 public:
  // Keeps the lines (see lines()).
  TextTrace() = default;
  // Writes each line to `out`, which must outlive the trace, and keeps none.
  explicit TextTrace(std::ostream& out) : out_(&out) {}

  void key(std::uint16_t code) override { line("key " + std::to_string(code)); }
  void beep(int frequency, int ticks) override {
    line("beep " + std::to_string(frequency) + " " + std::to_string(ticks));
  }
  void break_seen() override { line("break"); }
  void wait(int n) { line("wait " + std::to_string(n)); }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void line(std::string text) {
    if (out_) {
      *out_ << text << '\n';
    } else {
      lines_.push_back(std::move(text));
    }
  }

  std::ostream* out_ = nullptr;
  std::vector<std::string> lines_;
};

}  // namespace sk
