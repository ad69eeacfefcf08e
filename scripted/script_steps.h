// The steps of a key script as a headless run takes them: one at a time, from a list made
// beforehand, or read from the script's text or file as the run goes, so that the run's memory
// does not grow with the length of its script. The text or file is checked whole before the
// run (check_key_script, check_key_file); should a file no longer read as it did by the time
// the run reaches a place, next() throws KeyScriptFailed.
#pragma once

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "scripted/key_script.h"

namespace sk {

class KeyScriptFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptSteps {
 public:
  virtual ~ScriptSteps() = default;
  // The next step, or none after the last.
  virtual std::optional<ScriptStep> next() = 0;
};

class StepList final : public ScriptSteps {
 public:
  explicit StepList(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}
  std::optional<ScriptStep> next() override;
  std::size_t remaining() const { return steps_.size() - next_; }

 private:
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
};

// Steps read from a script a piece at a time; the pieces come from more().
class ReadSteps : public ScriptSteps {
 public:
  std::optional<ScriptStep> next() override;

 protected:
  ReadSteps(std::string source, bool keys_file) : reader_(std::move(source), keys_file) {}
  // The script's next piece; empty at its end.
  virtual std::string_view more() = 0;

 private:
  KeyScriptReader reader_;
  std::vector<ScriptStep> ready_;  // the steps of the last piece read, not yet taken
  std::size_t taken_ = 0;
  bool ended_ = false;
};

// The steps of --keys text, which must outlive them.
class KeyTextSteps final : public ReadSteps {
 public:
  explicit KeyTextSteps(std::string_view text) : ReadSteps("--keys", false), text_(text) {}

 private:
  std::string_view more() override;
  std::string_view text_;
};

// The steps of a keys file.
class KeyFileSteps final : public ReadSteps {
 public:
  explicit KeyFileSteps(const std::string& path);

 private:
  std::string_view more() override;
  std::string path_;
  std::ifstream in_;
  std::string piece_;
};

}  // namespace sk
