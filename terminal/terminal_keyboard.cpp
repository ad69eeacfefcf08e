#include "terminal/terminal_keyboard.h"

#include <linux/tiocl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace sk {
namespace {

// About one clock tick: the key reader counts idle ticks between waits.
constexpr int kTickMs = 55;
// A flood of input is read in bounded portions so that the program keeps running.
constexpr int kMaxReadsPerPump = 16;

// The Linux console's shift state (KG_SHIFT bit 0, KG_CTRL bit 2, KG_ALT bit 3; AltGr, bit 1,
// types characters and is no PC modifier), or nothing when the ioctl is refused.
std::optional<std::uint8_t> console_shift_state(int fd) {
  char arg = TIOCL_GETSHIFTSTATE;
  if (::ioctl(fd, TIOCLINUX, &arg) != 0) return std::nullopt;
  const auto s = static_cast<unsigned char>(arg);
  std::uint8_t state = 0;
  if (s & 0x01) state |= shift::kLeftShift;
  if (s & 0x04) state |= shift::kCtrl;
  if (s & 0x08) state |= shift::kAlt;
  return state;
}

}  // namespace

TerminalKeyboard::Options TerminalKeyboard::Options::for_terminal(int fd, std::string_view term) {
  Options options;
  if (term == "linux" && console_shift_state(fd)) {
    options.shift_state = [fd] { return console_shift_state(fd).value_or(0); };
  }
  return options;
}

TerminalKeyboard::TerminalKeyboard(TerminalInput& input, BreakFlag& break_flag, Options options)
    : input_(input),
      break_flag_(break_flag),
      options_(std::move(options)),
      last_input_(std::chrono::steady_clock::now()) {}

bool TerminalKeyboard::poll() {
  pump();
  if (quit_ || input_.quit_asked()) throw TerminalQuit();
  // Keys read before the input ended are still handed out.
  if (buffer_.empty() && !closed_.empty()) throw TerminalInputClosed("terminal input " + closed_);
  return !buffer_.empty();
}

KeyStroke TerminalKeyboard::read() {
  // Reading without a waiting key is a caller's slip; like the BIOS, hand back nothing.
  if (buffer_.empty()) return {};
  const KeyStroke k = buffer_.front();
  buffer_.pop_front();
  return k;
}

bool TerminalKeyboard::more_waiting() {
  pump();
  return !buffer_.empty();
}

void TerminalKeyboard::wait() { wait_idle(std::chrono::milliseconds(kTickMs)); }

void TerminalKeyboard::wait_idle(std::optional<std::chrono::milliseconds> deadline) {
  take_early();
  // -1: poll(2) waits for input or a signal alone.
  std::int64_t timeout = deadline ? std::max<std::int64_t>(deadline->count(), 0) : -1;
  const auto sooner = [&timeout](std::int64_t ms) {
    ms = std::max<std::int64_t>(ms, 0);
    timeout = timeout < 0 ? ms : std::min(timeout, ms);
  };
  if (decoder_.holding()) {
    const auto due = last_input_ + options_.esc_timeout - std::chrono::steady_clock::now();
    sooner(std::chrono::ceil<std::chrono::milliseconds>(due).count());
  }
  if (const auto due = input_.service_due()) sooner(due->count());
  const sigset_t* noted = input_.noted_signals();
  sigset_t before;
  if (noted) ::pthread_sigmask(SIG_BLOCK, noted, &before);
  if (input_.service_pending() || break_flag_.pending()) timeout = 0;
  pollfd p{input_.input_fd(), POLLIN, 0};
  const timespec span{static_cast<time_t>(timeout / 1000),
                      static_cast<long>(timeout % 1000) * 1000000};
  // The noted signals are let in for the sleep alone; EINTR is a wake-up like any other.
  ::ppoll(&p, 1, timeout < 0 ? nullptr : &span, noted ? &before : nullptr);
  if (noted) ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  // What arrived is read before a resize is serviced: keys typed while the terminal was too
  // small are dropped even when it has grown since.
  pump();
  input_.service();
}

// What came before the keyboard existed goes first; asked for only at the first look at the
// keys, so that the session can read the terminal's answers as late as that.
void TerminalKeyboard::take_early() {
  if (early_taken_) return;
  early_taken_ = true;
  decoder_.feed(input_.take_early_input());
  collect();
}

void TerminalKeyboard::pump() {
  take_early();
  // The descriptor stays blocking: it may share its open file with the terminal's output,
  // which must not turn non-blocking. poll(2) with no timeout says when read(2) will not wait.
  const int fd = input_.input_fd();
  const auto close_input = [this](std::string why) {
    if (closed_.empty()) closed_ = std::move(why);
  };
  std::array<std::uint8_t, 256> bytes{};
  for (int reads = 0; closed_.empty() && reads < kMaxReadsPerPump; ++reads) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 0);
    if (ready < 0) {
      if (errno == EINTR) continue;
      close_input(std::strerror(errno));
      break;
    }
    if (ready == 0) break;
    if (p.revents & POLLNVAL) {
      close_input("is not open");
      break;
    }
    const ssize_t n = ::read(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno != EINTR && errno != EAGAIN) close_input(std::strerror(errno));
      break;
    }
    if (n == 0) {
      close_input("has ended");
      break;
    }
    decoder_.feed(std::span(bytes.data(), static_cast<std::size_t>(n)));
    last_input_ = std::chrono::steady_clock::now();
    if (static_cast<std::size_t>(n) < bytes.size()) break;
  }
  if (decoder_.holding() && (!closed_.empty() || std::chrono::steady_clock::now() - last_input_ >=
                                                     options_.esc_timeout)) {
    decoder_.expire();
  }
  collect();
}

void TerminalKeyboard::collect() {
  for (KeyEvent e : decoder_.take()) {
    const bool ignored = input_.keys_ignored();
    if (ignored && (e.kind == KeyEvent::Kind::kBreak ||
                    (e.kind == KeyEvent::Kind::kKey && e.key == PcKey::kEsc))) {
      quit_ = true;
      continue;
    }
    if (e.kind == KeyEvent::Kind::kBreak) {
      break_flag_.raise();
      continue;
    }
    // The terminal's line discipline turns a typed Ctrl-Z into a stop signal; a keyboard
    // protocol reports it as a key instead, so it is turned into the signal here.
    if (e.kind == KeyEvent::Kind::kKey && e.key == PcKey::kZ && e.shift == shift::kCtrl) {
      std::raise(SIGTSTP);
      continue;
    }
    if (e.kind == KeyEvent::Kind::kKey && e.shift_unknown && options_.shift_state) {
      e.shift = options_.shift_state();
    }
    if (ignored) continue;
    const std::optional<KeyStroke> k = e.keystroke();
    if (k && buffer_.size() < kBufferSize) buffer_.push_back(*k);
  }
}

}  // namespace sk
