// The trace of a headless run as lines of text: `wait N`, `key CODE`, `beep FREQ TICKS`,
// `break`.
#pragma once

#include <string>
#include <vector>

#include "core/trace.h"

namespace sk {

class TextTrace final : public Trace {
 public:
  void key(std::uint16_t code) override { lines_.push_back("key " + std::to_string(code)); }
  void beep(int frequency, int ticks) override {
    lines_.push_back("beep " + std::to_string(frequency) + " " + std::to_string(ticks));
  }
  void break_seen() override { lines_.push_back("break"); }
  void wait(int n) { lines_.push_back("wait " + std::to_string(n)); }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace sk
