// Where a script keyboard takes its steps from, one at a time: a list held in memory, or a key
// script read as the run goes (so that a long script is never held whole).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scripted/script_step.h"

namespace sk {

class StepSource {
 public:
  virtual ~StepSource() = default;
  // The next step; none when the script has ended, or when the rest of it could not be read
  // (failure() then says why).
  virtual std::optional<ScriptStep> next() = 0;
  // Why the script stopped before its end ("keys.txt:3: token 2 ...: expected ..."), or none.
  virtual std::optional<std::string> failure() const { return std::nullopt; }
};

// Steps held in memory.
class StepList final : public StepSource {
 public:
  explicit StepList(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
  std::optional<ScriptStep> next() override {
    if (next_ == steps_.size()) return std::nullopt;
    return steps_[next_++];
  }
  // Steps not yet taken.
  std::size_t remaining() const { return steps_.size() - next_; }

 private:
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
};

}  // namespace sk
