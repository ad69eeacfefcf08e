/*
 * Each poll asks the user's keyboard first. While the tour lasts and the user stays idle, a
 * scripted key goes from steps_ to pending_, waits there until its hold is over, then moves to
 * buffer_, from which read() hands it out. After end() both calls just forward to the user's
 * keyboard. wait_idle works out the same due tick as poll, so the two must change together.
 */
#include "scripted/tour_keyboard.h"

#include <algorithm>

namespace sk {

TourKeyboard::TourKeyboard(Keyboard& user, Clock& clock, BreakFlag& break_flag, TourSteps steps,
                           int pace_ticks)
    : user_(user),
      clock_(clock),
      break_flag_(break_flag),
      steps_(std::move(steps)),
      pace_ticks_(std::max(pace_ticks, 1)) {}

std::optional<KeyStroke> TourKeyboard::next_key() {
  // Bounded so that a round of nothing but Idle and Ctrl-Break steps cannot spin forever.
  for (std::size_t guard = 0; guard <= steps_.opening.size() + 2 * steps_.round.size(); ++guard) {
    const std::vector<ScriptStep>& part = in_round_ ? steps_.round : steps_.opening;
    // The end of the opening and the end of each round both land here.
    if (next_ == part.size()) {
      if (steps_.round.empty()) return std::nullopt;
      in_round_ = true;
      next_ = 0;
      continue;
    }
    const ScriptStep& step = part[next_++];
    if (step.kind == ScriptStep::Kind::kKey) return step.stroke;
    if (step.kind == ScriptStep::Kind::kIdle)
      extra_ticks_ = std::min(extra_ticks_ + step.ticks, kMaxIdleTicks);
  }
  return std::nullopt;
}

bool TourKeyboard::poll() {
  if (!touring_) return user_.poll();
  const bool user_key = user_.poll();
  // Checked before the user's key, so a key that comes with the break stays unread for the
  // program.
  if (break_flag_.pending()) {
    end();
    return user_key;
  }
  if (user_key) {
    (void)user_.read();  // the key that takes over is not acted on
    end();
    return false;
  }
  if (buffer_) return true;
  if (!pending_) {
    pending_ = next_key();
    if (!pending_) {
      end();
      return false;
    }
  }
  if (!holding_) {
    holding_ = true;
    since_ = clock_.ticks();
  }
  // Unsigned subtraction survives a wrap of the 32-bit count: from 0xFFFFFFFE to 3 is 5 ticks.
  const std::uint32_t held = clock_.ticks() - since_;
  if (held < static_cast<std::uint32_t>(pace_ticks_ + extra_ticks_)) return false;
  buffer_ = pending_;
  pending_.reset();
  extra_ticks_ = 0;
  holding_ = false;
  ++typed_count_;
  return true;
}

KeyStroke TourKeyboard::read() {
  if (buffer_) {
    const KeyStroke k = *buffer_;
    buffer_.reset();
    return k;
  }
  return user_.read();
}

void TourKeyboard::wait_idle(std::optional<std::chrono::milliseconds> deadline) {
  // Until poll() has begun a hold there is no due tick, and the caller's deadline stands.
  if (touring_ && holding_ && !buffer_) {
    const auto due =
        clock_.until_tick(since_ + static_cast<std::uint32_t>(pace_ticks_ + extra_ticks_));
    // A clock that moves only as its keyboard waits: the user's keyboard waits a tick.
    if (!due) return user_.wait();
    if (!deadline || *due < *deadline) deadline = due;
  }
  user_.wait_idle(deadline);
}

bool TourKeyboard::more_waiting() { return touring_ ? false : user_.more_waiting(); }

}  // namespace sk
