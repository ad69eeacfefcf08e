// The answers a terminal gives to the queries the session sends at start: the scroll region
// and insert mode an earlier program may have left (DCS 1 $ r top ; bottom r ST, CSI 4 ; n $ y),
// the kitty keyboard flags report (CSI ? flags u), the terminal's name and version (DCS > |
// text ST), the SGR setting read back after a 24-bit background was set (DCS 1 $ r params m
// ST), the secondary device attributes (CSI > type ; ... c) and the primary ones (CSI ? ... c),
// which every terminal sends and so ends the wait. Terminals in 8-bit mode send CSI, DCS and ST as
// the single bytes 0x9B, 0x90 and 0x9C; both forms are known. Anything else that arrived meanwhile
// is the user's typing and is kept, in order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// The 8-bit forms of ESC [ (CSI), ESC P (DCS) and ESC \ (ST) that terminals in 8-bit mode
// send, in answers and in keys alike.
inline constexpr std::uint8_t kCsi8 = 0x9B;
inline constexpr std::uint8_t kDcs8 = 0x90;
inline constexpr std::uint8_t kSt8 = 0x9C;

// The 24-bit background the session sets before it reads the SGR setting back: a terminal
// that takes 24-bit colour reports this colour again, others an approximation or nothing.
inline constexpr std::string_view kDirectColourProbe = "\x1b[48;2;1;2;3m";

struct TerminalReplies {
  bool kitty_keyboard = false;      // the terminal reported its keyboard flags
  bool device_attributes = false;   // the terminal answered the attributes request
  bool direct_colour = false;       // the SGR setting came back with the probe's colour
  bool indexed_colour = false;      // or as one of 256 colours, the nearest the terminal has
  std::string version;              // e.g. "XTerm(379)", "kitty(0.26.5)"; empty: no answer
  int terminal_type = -1;           // the secondary attributes' first number; -1: no answer
  std::string scroll_region;        // "top;bottom"; empty: no answer
  bool insert_mode = false;         // the terminal said insert mode was set
  std::vector<std::uint8_t> other;  // bytes that belong to no answer
};

// Takes the answers out of the bytes as they arrive, in pieces of any size.
class ReplyScanner {
 public:
  void feed(std::span<const std::uint8_t> bytes);
  // The bytes so far end inside something that is becoming an answer.
  bool inside_reply() const { return state_ >= State::kQuery; }
  const TerminalReplies& replies() const { return replies_; }
  // The answers, once no more bytes will be fed here. An answer cut off at the end is kept
  // for the keyboard only as its first bytes, which tell the key decoder to drop the rest
  // when it arrives; an introducer that might be a key (a lone ESC) is kept as typed.
  TerminalReplies finish();

 private:
  enum class State : std::uint8_t {
    kText,      // typing
    kUtf8,      // inside a UTF-8 character, `utf8_left_` bytes to go
    kEscape,    // after ESC
    kCsi,       // after ESC [ or CSI
    kQuery,     // inside CSI ? ..., CSI > ... or CSI digits, an answer from here on
    kDcsStart,  // after ESC P or DCS
    kDcs,       // inside a device control string
    kDcsEscape  // after ESC inside it
  };
  void step(std::uint8_t b);
  void to_other();  // the held bytes were typing after all
  void end_query(std::uint8_t final_byte);
  void end_control_string();

  State state_ = State::kText;
  int utf8_left_ = 0;
  std::vector<std::uint8_t> held_;  // the bytes of what may be an answer, as they came
  std::string text_;                // a control string's text, up to kMaxText
  TerminalReplies replies_;
};

// The answers in `bytes`, all of them there.
TerminalReplies scan_terminal_replies(std::span<const std::uint8_t> bytes);

}  // namespace sk
