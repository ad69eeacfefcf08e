#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>

#include "core/cp437.h"
#include "core/utf8.h"
#include "terminal/replies.h"

namespace sk {
namespace {

using enum PcKey;

constexpr std::uint8_t kEscByte = 0x1B;
constexpr std::uint8_t kShift = shift::kLeftShift;

// A control sequence longer than this is garbage (or a flood); it is dropped, not held.
constexpr std::size_t kMaxSequence = 64;

// Kitty's numbers for keys that have no character.
constexpr std::uint32_t kKittyPrintScreen = 57361;
constexpr std::uint32_t kKittyPause = 57362;
constexpr std::uint32_t kKittyKeypadFirst = 57399;
// clang-format off
constexpr std::array<PcKey, 29> kKittyKeypad = {
    kPad0,     kPad1,      kPad2,     kPad3,      kPad4,     kPad5,      kPad6,   kPad7,
    kPad8,     kPad9,      kPadPoint, kPadSlash,  kPadStar,  kPadMinus,  kPadPlus, kPadEnter,
    kEquals,   kComma,     kPadLeft,  kPadRight,  kPadUp,    kPadDown,   kPadPgUp, kPadPgDn,
    kPadHome,  kPadEnd,    kPadIns,   kPadDel,    kPadBegin,
};
// clang-format on

// The modifier parameter of xterm, kitty and modifyOtherKeys: 1 + (Shift 1, Alt 2, Ctrl 4);
// Super, Hyper, Meta and the lock keys have no PC counterpart and are left out.
std::uint8_t shift_of_modifier(std::uint32_t m) {
  if (m < 2) return 0;
  const std::uint32_t bits = m - 1;
  std::uint8_t s = 0;
  if (bits & 1) s |= kShift;
  if (bits & 2) s |= shift::kAlt;
  if (bits & 4) s |= shift::kCtrl;
  return s;
}

// Parameters of a control sequence: up to four, each with up to three ':' sub-parameters;
// an empty one is 0. Numbers saturate, so a huge one names no key.
struct Params {
  std::array<std::array<std::uint32_t, 3>, 4> value{};
  std::size_t count = 0;

  std::uint32_t get(std::size_t i, std::size_t sub = 0) const {
    return i < count ? value[i][sub] : 0;
  }
  static std::optional<Params> parse(std::span<const std::uint8_t> text) {
    Params p;
    if (text.empty()) return p;
    p.count = 1;
    std::size_t sub = 0;
    for (std::uint8_t c : text) {
      if (c == ';') {
        ++p.count;
        sub = 0;
        if (p.count > p.value.size()) return std::nullopt;
      } else if (c == ':') {
        if (++sub >= p.value[0].size()) return std::nullopt;
      } else if (c >= '0' && c <= '9') {
        std::uint32_t& v = p.value[p.count - 1][sub];
        v = v > 0xFFFFFF ? v : v * 10 + (c - '0');
      } else {
        return std::nullopt;
      }
    }
    return p;
  }
};

// Keys of `CSI n ~` (VT220, xterm, rxvt, kitty and the Linux console; the console and rxvt
// send Shift-F3 ... Shift-F10 as 25 ... 34).
struct TildeKey {
  PcKey key;
  bool shifted;
};
std::optional<TildeKey> tilde_key(std::uint32_t n) {
  switch (n) {
    case 1:
    case 7: return TildeKey{kHome, false};
    case 2: return TildeKey{kIns, false};
    case 3: return TildeKey{kDel, false};
    case 4:
    case 8: return TildeKey{kEnd, false};
    case 5: return TildeKey{kPgUp, false};
    case 6: return TildeKey{kPgDn, false};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return TildeKey{pc_key_after(kF1, static_cast<int>(n) - 11), false};
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return TildeKey{pc_key_after(kF6, static_cast<int>(n) - 17), false};
    case 23: return TildeKey{kF11, false};
    case 24: return TildeKey{kF12, false};
    case 25: return TildeKey{kF3, true};
    case 26: return TildeKey{kF4, true};
    case 28: return TildeKey{kF5, true};
    case 29: return TildeKey{kF6, true};
    case 31: return TildeKey{kF7, true};
    case 32: return TildeKey{kF8, true};
    case 33: return TildeKey{kF9, true};
    case 34: return TildeKey{kF10, true};
    default: return std::nullopt;
  }
}

// Cursor-key finals shared by CSI and SS3.
std::optional<PcKey> cursor_final(std::uint8_t f) {
  switch (f) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'E': return kPadBegin;
    case 'P': return kF1;
    case 'Q': return kF2;
    case 'R': return kF3;
    case 'S': return kF4;
    default: return std::nullopt;
  }
}

// SS3 finals of the keypad in application mode.
std::optional<PcKey> ss3_keypad(std::uint8_t f) {
  if (f >= 'p' && f <= 'y') return pc_key_after(kPad0, f - 'p');
  switch (f) {
    case 'M': return kPadEnter;
    case 'j': return kPadStar;
    case 'k': return kPadPlus;
    case 'l': return kComma;
    case 'm': return kPadMinus;
    case 'n': return kPadPoint;
    case 'o': return kPadSlash;
    case 'X': return kEquals;
    default: return std::nullopt;
  }
}

// rxvt reports Shift (CSI a-d) and Ctrl (SS3 a-d) with the arrows in lower-case finals.
std::optional<PcKey> rxvt_arrow(std::uint8_t f) {
  switch (f) {
    case 'a': return kUp;
    case 'b': return kDown;
    case 'c': return kRight;
    case 'd': return kLeft;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<KeyStroke> KeyEvent::keystroke() const {
  switch (kind) {
    case Kind::kKey: return pc_keystroke(key, shift);
    case Kind::kCharacter: return alt_keypad_keystroke(character);
    case Kind::kBreak: return std::nullopt;
  }
  return std::nullopt;
}

void KeyDecoder::feed(std::span<const std::uint8_t> bytes) {
  held_.insert(held_.end(), bytes.begin(), bytes.end());
  decode(false);
}

void KeyDecoder::expire() { decode(true); }

std::vector<KeyEvent> KeyDecoder::take() {
  std::vector<KeyEvent> out;
  out.swap(events_);
  return out;
}

void KeyDecoder::decode(bool expired) {
  std::size_t pos = 0;
  while (pos < held_.size()) {
    const std::size_t used = decode_unit(std::span(held_).subspan(pos), expired);
    if (used == 0) break;
    pos += used;
  }
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(pos));
}

std::size_t KeyDecoder::decode_unit(std::span<const std::uint8_t> in, bool expired) {
  if (in_control_string_) {
    const std::size_t used = skip_control_string(in, expired);
    if (used > 0 || in_control_string_) return used;
  }
  if (in[0] == kEscByte) return decode_escape(in, expired);
  if (in[0] == kCsi8) {
    // Decoded as ESC [ and the same bytes: what is read never reaches past kMaxSequence.
    std::array<std::uint8_t, kMaxSequence + 1> seq;
    seq[0] = kEscByte;
    const std::size_t n = std::min(in.size(), kMaxSequence);
    std::copy_n(in.begin(), n, seq.begin() + 1);
    seq[1] = '[';
    const std::size_t used = decode_csi(std::span(seq.data(), n + 1), expired);
    return used == 0 ? 0 : used - 1;
  }
  if (in[0] == kDcs8) return decode_dcs(in, 1, expired);
  if (in[0] < 0x80) {
    decode_ascii(in[0], 0);
    return 1;
  }
  return decode_utf8(in, expired);
}

std::size_t KeyDecoder::decode_escape(std::span<const std::uint8_t> in, bool expired) {
  if (in.size() == 1) {
    if (!expired) return 0;
    emit_key(kEsc, 0, true);
    return 1;
  }
  const std::uint8_t next = in[1];
  if (next == '[') return decode_csi(in, expired);
  if (next == 'O') return decode_ss3(in, expired);
  if (next == 'P') return decode_dcs(in, 2, expired);
  if (next == kEscByte) {
    // Esc pressed twice quickly; an Alt-Esc would be ignored and lose both.
    emit_key(kEsc, 0, true);
    return 1;
  }
  if (next < 0x80) {
    decode_ascii(next, shift::kAlt);
    return 2;
  }
  // Alt with a character of another layout: the PC has no such key, so the character counts.
  const std::size_t used = decode_utf8(in.subspan(1), expired);
  return used == 0 ? 0 : used + 1;
}

std::size_t KeyDecoder::decode_dcs(std::span<const std::uint8_t> in, std::size_t intro,
                                   bool expired) {
  // in: ESC P ... or DCS ... The session's start-up queries are answered with device control
  // strings (ESC P > | version ESC \, ESC P 1 $ r setting ESC \); one that comes too late for
  // the session is dropped whole, however long, rather than typed as keys. Anything else
  // after ESC P is Alt-Shift-P.
  if (in.size() == intro && !expired) return 0;
  if (in.size() == intro || !(in[intro] == '>' || (in[intro] >= '0' && in[intro] <= '9'))) {
    if (intro == 2) decode_ascii('P', shift::kAlt);
    return intro;
  }
  in_control_string_ = true;
  return intro;
}

std::size_t KeyDecoder::skip_control_string(std::span<const std::uint8_t> in, bool expired) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    const std::uint8_t b = in[i];
    if (b == kSt8) {
      in_control_string_ = false;
      return i + 1;
    }
    if (b == kEscByte) {
      if (i + 1 == in.size() && !expired) return i;  // ESC \ may be on its way
      in_control_string_ = false;
      return i + 1 < in.size() && in[i + 1] == '\\' ? i + 2 : i;
    }
    // An answer's text holds no control bytes: one is a key, typed after an answer that
    // never ended.
    if (b < 0x20 || b == 0x7F) {
      in_control_string_ = false;
      return i;
    }
  }
  return in.size();
}

std::size_t KeyDecoder::decode_csi(std::span<const std::uint8_t> in, bool expired) {
  // in: ESC [ ...
  if (in.size() == 2) {
    if (!expired) return 0;
    emit_key(kLeftBracket, shift::kAlt);
    return 2;
  }
  if (in[2] == '[') {
    // The Linux console's F1-F5: ESC [ [ A ... ESC [ [ E.
    if (in.size() == 3) return expired ? 3 : 0;
    const std::uint8_t f = in[3];
    if (f >= 'A' && f <= 'E') emit_key(pc_key_after(kF1, f - 'A'), 0, true);
    return f >= 0x40 && f <= 0x7E ? 4 : 3;
  }
  // Scanning stops at kMaxSequence whatever has arrived, so that how the input was split
  // into reads never changes what it decodes to.
  const std::size_t limit = std::min(in.size(), kMaxSequence);
  std::size_t i = 2;
  const bool private_form = in[i] >= '<' && in[i] <= '?';
  if (private_form) ++i;
  const std::size_t params_begin = i;
  while (i < limit && in[i] >= 0x30 && in[i] <= 0x3F) ++i;
  const std::size_t params_end = i;
  bool rxvt_shift = false;
  while (i < limit && in[i] >= 0x20 && in[i] <= 0x2F) {
    // rxvt ends a shifted `~` key with '$'; elsewhere '$' only opens a reply's final.
    if (in[i] == '$' && !private_form && i == params_end && params_end > params_begin) {
      rxvt_shift = true;
      break;
    }
    ++i;
  }
  if (i == kMaxSequence) return i;
  if (i == in.size()) return expired ? i : 0;
  const std::uint8_t f = in[i];
  if (!rxvt_shift && (f < 0x40 || f > 0x7E)) return i;  // broken off; the byte starts anew
  if (!private_form) dispatch_csi(in.subspan(params_begin, params_end - params_begin), f);
  return i + 1;
}

void KeyDecoder::dispatch_csi(std::span<const std::uint8_t> text, std::uint8_t f) {
  const std::optional<Params> parsed = Params::parse(text);
  if (!parsed) return;
  const Params& p = *parsed;
  if (p.get(1, 1) == 3) return;  // a key release (kitty reports them only when asked)
  const bool has_modifier = p.count >= 2;
  const std::uint8_t mods = shift_of_modifier(p.get(1));

  if (const std::optional<PcKey> key = cursor_final(f)) {
    emit_key(*key, mods, !has_modifier);
    return;
  }
  if (f == 'G') {  // the Linux console's keypad 5
    emit_key(kPadBegin, 0, true);
    return;
  }
  if (f == 'Z') {
    emit_key(kTab, static_cast<std::uint8_t>(mods | kShift));
    return;
  }
  if (const std::optional<PcKey> key = rxvt_arrow(f)) {
    emit_key(*key, kShift);
    return;
  }
  if (f == 'u') {
    emit_code_point(p.get(0), mods);
    return;
  }
  if (f == '~' || f == '^' || f == '$' || f == '@') {
    const std::uint32_t n = p.get(0);
    if (n == 27 && p.count >= 3) {  // modifyOtherKeys: CSI 27 ; mods ; key ~
      emit_code_point(p.get(2), mods);
      return;
    }
    const std::optional<TildeKey> key = tilde_key(n);
    if (!key) return;  // bracketed-paste marks and keys the PC lacks
    std::uint8_t s = mods;
    if (key->shifted || f == '$' || f == '@') s |= kShift;
    if (f == '^' || f == '@') s |= shift::kCtrl;
    emit_key(key->key, s, !has_modifier && f == '~' && !key->shifted);
  }
  // Anything else (focus reports, mouse, replies) is not a key.
}

std::size_t KeyDecoder::decode_ss3(std::span<const std::uint8_t> in, bool expired) {
  // in: ESC O ...; old terminals put a modifier digit in front of the final.
  std::size_t i = 2;
  while (i < in.size() && i < 6 && ((in[i] >= '0' && in[i] <= '9') || in[i] == ';')) ++i;
  if (i == in.size() && !expired) return 0;
  std::optional<PcKey> key;
  std::uint8_t mods = 0;
  bool unknown = i == 2;
  if (i < in.size()) {
    const std::uint8_t f = in[i];
    key = cursor_final(f);
    if (!key) key = ss3_keypad(f);
    if (!key && (key = rxvt_arrow(f))) {
      mods = shift::kCtrl;
      unknown = false;
    }
    if (key && i > 2) {
      std::uint32_t m = 0;
      for (std::size_t j = 2; j < i; ++j) m = in[j] == ';' ? 0 : m * 10 + (in[j] - '0');
      mods = shift_of_modifier(m);
    }
  }
  if (!key) {
    // Not a sequence after all: Alt-Shift-O, and what follows is decoded on its own.
    emit_key(kO, static_cast<std::uint8_t>(shift::kAlt | kShift));
    return 2;
  }
  emit_key(*key, mods, unknown);
  return i + 1;
}

std::size_t KeyDecoder::decode_utf8(std::span<const std::uint8_t> in, bool expired) {
  const Utf8Read r = read_utf8(in);
  switch (r.status) {
    case Utf8Read::Status::kOk: emit_character(r.cp); return r.length;
    case Utf8Read::Status::kIncomplete: return expired ? r.length : 0;
    case Utf8Read::Status::kInvalid: return r.length;
  }
  return r.length;
}

void KeyDecoder::decode_ascii(std::uint8_t b, std::uint8_t extra) {
  const auto with = [extra](std::uint8_t s) { return static_cast<std::uint8_t>(s | extra); };
  // Keys whose byte says nothing of the modifiers; an Alt prefix is the one thing known.
  const bool unknown = extra == 0;
  switch (b) {
    case 0x00: emit_key(kSpace, with(shift::kCtrl)); return;
    case 0x08:
    case 0x7F: emit_key(kBackspace, extra, unknown); return;
    case 0x09: emit_key(kTab, extra, unknown); return;
    case 0x0D: emit_key(kEnter, extra, unknown); return;
    case 0x1C: emit_key(kBackslash, with(shift::kCtrl)); return;
    case 0x1D: emit_key(kRightBracket, with(shift::kCtrl)); return;
    case 0x1E: emit_key(k6, with(shift::kCtrl)); return;
    case 0x1F: emit_key(kMinus, with(shift::kCtrl)); return;
    case ' ': emit_key(kSpace, extra, unknown); return;
    default: break;
  }
  if (b >= 0x01 && b <= 0x1A) {
    emit_key(pc_key_after(kA, b - 1), with(shift::kCtrl));
    return;
  }
  if (const std::optional<TypedChar> t = pc_key_for_char(static_cast<char>(b))) {
    emit_key(t->key, with(t->shifted ? kShift : 0));
  }
}

void KeyDecoder::emit_code_point(std::uint32_t cp, std::uint8_t mods) {
  switch (cp) {
    case 8:
    case 127: emit_key(kBackspace, mods); return;
    case 9: emit_key(kTab, mods); return;
    case 13: emit_key(kEnter, mods); return;
    case 27: emit_key(kEsc, mods); return;
    case 32: emit_key(kSpace, mods); return;
    case kKittyPrintScreen: emit_key(kPrintScreen, mods); return;
    case kKittyPause: events_.push_back({.kind = KeyEvent::Kind::kBreak}); return;
    default: break;
  }
  if (cp > 32 && cp < 127) {
    if (const std::optional<TypedChar> t = pc_key_for_char(static_cast<char>(cp))) {
      emit_key(t->key, static_cast<std::uint8_t>(mods | (t->shifted ? kShift : 0)));
    }
    return;
  }
  if (cp >= kKittyKeypadFirst && cp < kKittyKeypadFirst + kKittyKeypad.size()) {
    emit_key(kKittyKeypad[cp - kKittyKeypadFirst], mods);
    return;
  }
  // Text of other layouts; with Ctrl or Alt it has no PC meaning. Kitty's other private-use
  // numbers (modifier keys, media keys, F13 and up) are not PC keys either.
  if (cp >= 0xA0 && (mods & (shift::kCtrl | shift::kAlt)) == 0) emit_character(cp);
}

void KeyDecoder::emit_character(char32_t cp) {
  if (cp >= 0xE000 && cp <= 0xF8FF) return;  // private use: kitty's key numbers, no glyph
  if (const std::optional<std::uint8_t> b = cp437::byte_of(cp)) {
    events_.push_back({.kind = KeyEvent::Kind::kCharacter, .character = *b});
  }
}

void KeyDecoder::emit_key(PcKey key, std::uint8_t s, bool shift_unknown) {
  // The stand-in chords, whichever encoding brought them.
  const bool ctrl_only_chord = (s & shift::kCtrl) && !(s & shift::kAlt);
  if (ctrl_only_chord) {
    switch (key) {
      case kC: events_.push_back({.kind = KeyEvent::Kind::kBreak}); return;
      case kJ:
        key = kEnter;
        s = shift::kCtrl;
        break;
      case kRightBracket:
        key = kEsc;
        s = shift::kCtrl;
        break;
      case kBackslash:
        key = kEsc;
        s = kShift;
        break;
      default: break;
    }
  }
  events_.push_back(
      {.kind = KeyEvent::Kind::kKey, .key = key, .shift = s, .shift_unknown = shift_unknown});
}

}  // namespace sk
