#include "scripted/script_steps.h"

namespace sk {
namespace {

// What is read at a time: a few thousand steps at most are waiting to be taken.
constexpr std::size_t kPiece = 16384;

}  // namespace

std::optional<ScriptStep> StepList::next() {
  if (next_ == steps_.size()) return std::nullopt;
  return steps_[next_++];
}

std::optional<ScriptStep> ReadSteps::next() {
  while (taken_ == ready_.size()) {
    // The steps before a bad token are taken first; the run stops where it is.
    if (reader_.error()) throw KeyScriptFailed(reader_.error()->message());
    if (ended_) return std::nullopt;
    ready_.clear();
    taken_ = 0;
    const auto keep = [this](const ScriptStep& s) { ready_.push_back(s); };
    const std::string_view piece = more();
    if (piece.empty()) {
      ended_ = true;
      reader_.finish(keep);
    } else {
      reader_.read(piece, keep);
    }
  }
  return ready_[taken_++];
}

std::string_view KeyTextSteps::more() {
  const std::string_view piece = text_.substr(0, kPiece);
  text_.remove_prefix(piece.size());
  return piece;
}

KeyFileSteps::KeyFileSteps(const std::string& path)
    : ReadSteps(path, true), path_(path), in_(path, std::ios::binary), piece_(kPiece, '\0') {}

std::string_view KeyFileSteps::more() {
  if (!in_.is_open()) throw KeyScriptFailed(path_ + ": the keys file can no longer be read");
  in_.read(piece_.data(), static_cast<std::streamsize>(piece_.size()));
  if (in_.bad()) throw KeyScriptFailed(path_ + ": the keys file can no longer be read");
  return std::string_view(piece_.data(), static_cast<std::size_t>(in_.gcount()));
}

}  // namespace sk
