#include "terminal/program_blink.h"

#include <algorithm>
#include <array>
#include <string>

namespace sk {
namespace {

// Terminals that draw blinking text steady (rxvt-unicode shows it on a bright background).
constexpr std::array<std::string_view, 3> kSteadyTerminals = {"kitty", "alacritty", "rxvt"};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

bool names_steady_terminal(std::string_view name) {
  const std::string n = lower(name);
  return std::any_of(kSteadyTerminals.begin(), kSteadyTerminals.end(),
                     [&](std::string_view t) { return n.find(t) != std::string::npos; });
}

constexpr std::uint8_t kBlink = 0x80;

// A blinking cell in its off phase: its background alone. On a monochrome display only
// reverse video has a background to show; underline must not show on the blank either.
Cell blanked(Cell c, bool monochrome) {
  const std::uint8_t steady = c.attr & static_cast<std::uint8_t>(~kBlink);
  if (monochrome && (steady & 0x77) != 0x70) return Cell{' ', 0x07};
  return Cell{' ', steady};
}

}  // namespace

BlinkMode resolve_blink_mode(BlinkMode mode, std::string_view version, std::string_view term,
                             std::string_view term_program, bool alacritty_window) {
  if (mode != BlinkMode::Auto) return mode;
  // The terminal's own answer names it best; TERM and TERM_PROGRAM may come from elsewhere
  // (a terminal started from another one inherits them, tmux sets its own).
  const std::string_view name = version.substr(0, version.find_first_of("( "));
  const bool steady =
      !version.empty()
          ? names_steady_terminal(name)
          : names_steady_terminal(term) || names_steady_terminal(term_program) || alacritty_window;
  return steady ? BlinkMode::Program : BlinkMode::Terminal;
}

bool ProgramBlink::on_phase(Clock::time_point now) const {
  return ((now - start_) / kHalfPeriod) % 2 == 0;
}

const Console& ProgramBlink::shown(const Console& console, Clock::time_point now) {
  if (mode_ == BlinkMode::Terminal || mode_ == BlinkMode::Auto) return console;
  shown_on_ = mode_ == BlinkMode::Off || on_phase(now);
  copy_ = console;
  any_blinking_ = false;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      Cell cell = console.cell(r, c);
      if (!(cell.attr & kBlink)) continue;
      any_blinking_ = true;
      cell = shown_on_ ? Cell{cell.ch, static_cast<std::uint8_t>(cell.attr & ~kBlink)}
                       : blanked(cell, console.monochrome());
      copy_->write_cells(r, c, {&cell, 1});
    }
  }
  return *copy_;
}

bool ProgramBlink::phase_changed(Clock::time_point now) const {
  return mode_ == BlinkMode::Program && any_blinking_ && on_phase(now) != shown_on_;
}

std::optional<std::chrono::milliseconds> ProgramBlink::until_next_phase(
    Clock::time_point now) const {
  if (mode_ != BlinkMode::Program || !any_blinking_) return std::nullopt;
  const auto into = (now - start_) % kHalfPeriod;
  return std::chrono::ceil<std::chrono::milliseconds>(kHalfPeriod - into);
}

}  // namespace sk
