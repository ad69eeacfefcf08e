// The key decoder: terminal bytes in, PC keystrokes (word/shift state) and breaks out.
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace sk {
namespace {

// The span only borrows the characters, so the string must live until feed() returns. The length
// comes from the view, which lets a NUL byte through as input.
std::span<const std::uint8_t> bytes_of(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Events as "WORD/SHIFT" in hex, "break", or "none" for a combination the BIOS discards.
std::string render(const std::vector<KeyEvent>& events) {
  std::string out;
  for (const KeyEvent& e : events) {
    // A space goes before each event but the first, so no events at all give an empty string,
    // which the table uses for input that types nothing.
    if (!out.empty()) out += ' ';
    // Breaks are sorted out first; what is left either has a keystroke or is shown as "none".
    if (e.kind == KeyEvent::Kind::kBreak) {
      out += "break";
    } else if (const auto k = e.keystroke()) {
      // Four hex digits, a slash, two digits and the closing NUL take 8 of the 16 bytes.
      char text[16];
      std::snprintf(text, sizeof text, "%04X/%02X", k->word, k->shift);
      out += text;
    } else {
      out += "none";
    }
  }
  return out;
}

// Feeds all the bytes at once. expire() has to come before take(): it stands for the timeout that
// settles what is still held, such as a lone ESC, which would otherwise be missing from the
// result.
std::string decode_whole(std::string_view input) {
  KeyDecoder d;
  d.feed(bytes_of(input));
  d.expire();
  return render(d.take());
}

// Takes the events after every byte but lets the timeout pass only at the end, so a sequence has
// to survive any number of take() calls while it is incomplete.
std::string decode_bytewise(std::string_view input) {
  KeyDecoder d;
  std::vector<KeyEvent> events;
  for (std::size_t i = 0; i < input.size(); ++i) {
    d.feed(bytes_of(input.substr(i, 1)));
    for (const KeyEvent& e : d.take()) events.push_back(e);
  }
  d.expire();
  for (const KeyEvent& e : d.take()) events.push_back(e);
  return render(events);
}

// The bytes are a string_view so that a NUL can be a case: "\0"sv has length 1, while the plain
// literal would convert to an empty view.
struct Case {
  const char* what;
  std::string_view bytes;
  const char* expected;
};

using namespace std::string_view_literals;

// In the shift state 02 is Shift, 04 Ctrl and 08 Alt, so Alt-Shift-a gives 0A. A modifier
// parameter in a sequence is one more than its own bits, Shift 1, Alt 2, Ctrl 4: 5 is Ctrl and 6
// Ctrl with Shift. In 69 the remaining 68 is 64 for a lock key and 4 for Ctrl, and only Ctrl
// counts. Some literals are split because a hex escape takes in every hex digit after it: "\x1ba"
// would be one character.
const Case kCases[] = {
    // Control bytes and text.
    {"Enter", "\r", "1C0D/00"},
    {"Tab", "\t", "0F09/00"},
    {"Backspace DEL", "\x7f", "0E08/00"},
    {"Backspace BS", "\b", "0E08/00"},
    {"Space", " ", "3920/00"},
    {"letter", "a", "1E61/00"},
    {"capital", "A", "1E41/02"},
    {"shifted digit", "!", "0221/02"},
    {"Ctrl-A", "\x01", "1E01/04"},
    {"Ctrl-Z", "\x1a", "2C1A/04"},
    {"Ctrl-C is Ctrl-Break", "\x03", "break"},
    {"Ctrl-J stands in for Ctrl-Enter", "\n", "1C0A/04"},
    {"Ctrl-] stands in for Ctrl-Esc", "\x1d", "011B/04"},
    {"Ctrl-\\ stands in for Shift-Esc", "\x1c", "011B/02"},
    {"Ctrl-Space", "\0"sv, "3920/04"},
    {"Ctrl-6", "\x1e", "071E/04"},
    {"Ctrl-minus", "\x1f", "0C1F/04"},
    {"several keys", "ab\r", "1E61/00 3062/00 1C0D/00"},
    // Esc and Alt as an ESC prefix.
    {"lone Esc", "\x1b", "011B/00"},
    {"Esc twice", "\x1b\x1b", "011B/00 011B/00"},
    {"Alt-a",
     "\x1b"
     "a",
     "1E00/08"},
    {"Alt-Shift-a",
     "\x1b"
     "A",
     "1E00/0A"},
    {"Alt-Enter", "\x1b\r", "1C00/08"},
    {"Alt-Ctrl-A", "\x1b\x01", "1E00/0C"},
    {"Esc then cursor key", "\x1b\x1b[A", "011B/00 48E0/00"},
    // Legacy xterm and VT forms.
    {"Up", "\x1b[A", "48E0/00"},
    {"Down with Shift", "\x1b[1;2B", "50E0/02"},
    {"Ctrl-Left", "\x1b[1;5D", "73E0/04"},
    {"Alt-Right", "\x1b[1;3C", "9D00/08"},
    {"Home", "\x1b[H", "47E0/00"},
    {"End", "\x1b[F", "4FE0/00"},
    {"Ctrl-Home", "\x1b[1;5H", "77E0/04"},
    {"application Up", "\x1bOA", "48E0/00"},
    {"F1 SS3", "\x1bOP", "3B00/00"},
    {"F4 SS3", "\x1bOS", "3E00/00"},
    {"Shift-F1", "\x1b[1;2P", "5400/02"},
    {"Ctrl-F3", "\x1b[1;5R", "6000/04"},
    {"old SS3 modifier", "\x1bO5P", "5E00/04"},
    {"F5", "\x1b[15~", "3F00/00"},
    {"F10", "\x1b[21~", "4400/00"},
    {"Alt-F12", "\x1b[24;3~", "8C00/08"},
    {"Ins", "\x1b[2~", "52E0/00"},
    {"Ctrl-Del", "\x1b[3;5~", "93E0/04"},
    {"PgUp", "\x1b[5~", "49E0/00"},
    {"Ctrl-PgDn", "\x1b[6;5~", "76E0/04"},
    {"Home VT220", "\x1b[1~", "47E0/00"},
    {"End rxvt", "\x1b[8~", "4FE0/00"},
    {"Shift-Tab", "\x1b[Z", "0F00/02"},
    {"keypad Enter", "\x1bOM", "E00D/00"},
    {"keypad 7", "\x1bOw", "4737/00"},
    {"keypad minus", "\x1bOm", "4A2D/00"},
    // The Linux console.
    {"console F1", "\x1b[[A", "3B00/00"},
    {"console F5", "\x1b[[E", "3F00/00"},
    {"console Shift-F3", "\x1b[25~", "5600/02"},
    {"console Shift-F10", "\x1b[34~", "5D00/02"},
    {"console keypad 5", "\x1b[G", "4C00/00"},
    // rxvt.
    {"rxvt Ctrl-F1", "\x1b[11^", "5E00/04"},
    {"rxvt Shift-Del", "\x1b[3$", "53E0/02"},
    {"rxvt Shift-Up", "\x1b[a", "48E0/02"},
    {"rxvt Ctrl-Left", "\x1bOd", "73E0/04"},
    // The kitty keyboard protocol.
    {"kitty Esc", "\x1b[27u", "011B/00"},
    {"kitty Ctrl-Esc", "\x1b[27;5u", "011B/04"},
    {"kitty Shift-Esc", "\x1b[27;2u", "011B/02"},
    {"kitty Ctrl-Enter", "\x1b[13;5u", "1C0A/04"},
    {"kitty Shift-Enter", "\x1b[13;2u", "1C0D/02"},
    {"kitty Pause", "\x1b[57362u", "break"},
    {"kitty Ctrl-Pause", "\x1b[57362;5u", "break"},
    {"kitty Ctrl-C", "\x1b[99;5u", "break"},
    {"kitty Ctrl-a", "\x1b[97;5u", "1E01/04"},
    {"kitty Ctrl-Shift-a", "\x1b[97;6u", "1E01/06"},
    {"kitty Alt-a", "\x1b[97;3u", "1E00/08"},
    {"kitty Ctrl-1", "\x1b[49;5u", "none"},
    {"kitty Shift-Tab", "\x1b[9;2u", "0F00/02"},
    {"kitty F3", "\x1b[13~", "3D00/00"},
    {"kitty keypad Enter", "\x1b[57414u", "E00D/00"},
    {"kitty Ctrl-keypad Enter", "\x1b[57414;5u", "E00A/04"},
    {"kitty keypad 0", "\x1b[57399u", "5230/00"},
    {"kitty keypad Left", "\x1b[57417u", "4B00/00"},
    {"kitty PrtSc with Ctrl", "\x1b[57361;5u", "7200/04"},
    {"kitty lock keys are no modifiers", "\x1b[97;69u", "1E01/04"},
    {"kitty alternate key", "\x1b[97:65;6u", "1E01/06"},
    {"kitty release", "\x1b[97;5:3u", ""},
    {"kitty Shift key alone", "\x1b[57441;2u", ""},
    // xterm modifyOtherKeys.
    {"modifyOtherKeys Ctrl-Enter", "\x1b[27;5;13~", "1C0A/04"},
    {"modifyOtherKeys Ctrl-Esc", "\x1b[27;5;27~", "011B/04"},
    {"modifyOtherKeys Ctrl-Shift-A", "\x1b[27;6;65~", "1E01/06"},
    {"modifyOtherKeys Ctrl-Backspace", "\x1b[27;5;127~", "0E7F/04"},
    // UTF-8: characters with a code page 437 byte, as Alt-keypad entries.
    {"e acute", "\xc3\xa9", "0082/00"},
    {"one half", "\xc2\xbd", "00AB/00"},
    {"box drawing", "\xe2\x95\x90", "00CD/00"},
    {"no byte for it", "\xe2\x82\xac", ""},
    {"Alt with e acute", "\x1b\xc3\xa9", "0082/00"},
    {"stray continuation",
     "\x80"
     "a",
     "1E61/00"},
    {"cut-off character",
     "\xc3"
     "a",
     "1E61/00"},
    {"overlong", "\xe0\x80\xaf", ""},
    {"surrogate", "\xed\xa0\x80", ""},
    {"invalid lead", "\xff\xfe", ""},
    // Garbage and replies that are no keys.
    {"device attributes reply", "\x1b[?62;22c", ""},
    {"focus report", "\x1b[I", ""},
    {"bracketed paste", "\x1b[200~ab\x1b[201~", "1E61/00 3062/00"},
    {"unknown tilde key", "\x1b[99~", ""},
    {"too many parameters", "\x1b[1;2;3;4;5A", ""},
    {"broken-off sequence", "\x1b[1;5\x1b[A", "48E0/00"},
    {"cut-off sequence", "\x1b[1;5", ""},
    {"ESC [ alone is Alt-[", "\x1b[", "1A00/08"},
    {"ESC O alone is Alt-Shift-O", "\x1bO", "1800/0A"},
    {"ESC O and no final", "\x1bOZ", "1800/0A 2C5A/02"},
    {"console prefix cut off", "\x1b[[", ""},
    // Answers to the start-up queries that came too late are no keys; ESC P alone is a key.
    {"version reply", "\x1bP>|XTerm(379)\x1b\\", ""},
    {"setting reply", "\x1bP1$r0;48:2::1:2:3m\x1b\\a", "1E61/00"},
    {"refused setting reply", "\x1bP0$r\x1b\\", ""},
    {"ESC P alone is Alt-Shift-P", "\x1bP", "1900/0A"},
    {"ESC P and a letter", "\x1bPa", "1900/0A 1E61/00"},
    {"a reply that never ended, then Enter", "\x1bP>|XTerm(3\r", "1C0D/00"},
    // The 8-bit forms of CSI, DCS and ST that terminals in 8-bit mode send.
    {"8-bit attributes reply", "\x9b?62;22c", ""},
    {"8-bit version reply",
     "\x90>|XTerm(379)\x9c"
     "a",
     "1E61/00"},
    {"8-bit cursor key",
     "\x9b"
     "A",
     "48E0/00"},
};

class DecoderCase : public testing::TestWithParam<Case> {};

// Both ways must give the same events, since a terminal's bytes may arrive split at any point.
TEST_P(DecoderCase, DecodesAtOnceAndSplit) {
  const Case& c = GetParam();
  EXPECT_EQ(decode_whole(c.bytes), c.expected);
  EXPECT_EQ(decode_bytewise(c.bytes), c.expected) << "fed one byte at a time";
}

// Test names may hold only letters, digits and underscores, so other characters are replaced; the
// index keeps names apart that become equal. "Ctrl-A", the ninth case, becomes Ctrl_A_8.
std::string case_name(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p) {
    // The cast matters because isalnum is undefined for a negative char.
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  }
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecoderCase, testing::ValuesIn(kCases), case_name);

// An ESC byte may be the key itself or the start of a sequence, and only the next byte or the
// timeout can tell. The first half completes a sequence over three feeds, the second lets the
// timeout decide.
TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder d;
  d.feed(bytes_of("\x1b"));
  EXPECT_TRUE(d.take().empty());
  EXPECT_TRUE(d.holding());
  // Still open: ESC [ would be Alt-[ if nothing followed.
  d.feed(bytes_of("["));
  EXPECT_TRUE(d.take().empty());
  d.feed(bytes_of("B"));
  EXPECT_EQ(render(d.take()), "50E0/00");
  EXPECT_FALSE(d.holding());

  // The same decoder is used again, which also shows that the finished sequence left nothing
  // behind.
  d.feed(bytes_of("\x1b"));
  d.expire();
  EXPECT_EQ(render(d.take()), "011B/00");
  EXPECT_FALSE(d.holding());
}

// A terminal may send the same bytes for Enter with and without a modifier, so such keys are
// marked as unknown. A letter shows Shift by its case, an ESC prefix shows Alt, and the numbered
// forms state their modifiers or, like ESC [27u, have none by leaving them out.
TEST(KeyDecoder, MarksKeysWhoseBytesCarryNoModifiers) {
  const auto unknown = [](std::string_view bytes) {
    KeyDecoder d;
    d.feed(bytes_of(bytes));
    d.expire();
    const std::vector<KeyEvent> events = d.take();
    // The size is checked first, so an input that gives no event is never indexed.
    return events.size() == 1 && events[0].shift_unknown;
  };
  EXPECT_TRUE(unknown("\r"));
  EXPECT_TRUE(unknown("\x1b"));
  EXPECT_TRUE(unknown(" "));
  EXPECT_TRUE(unknown("\x1b[A"));
  EXPECT_TRUE(unknown("\x1b[[B"));
  EXPECT_FALSE(unknown("\x1b[1;5A"));
  EXPECT_FALSE(unknown("\x1b[27u"));
  EXPECT_FALSE(unknown("a"));
  EXPECT_FALSE(unknown("\x1b\r"));
}

// The two openings are the 7-bit and the 8-bit form of the same kind of answer.
TEST(KeyDecoder, LateAnswersOfAnyLengthAreDropped) {
  // A long answer arrives in many reads, with the short wait for the rest passing between
  // them; none of it is typed, and the key after it is.
  for (const std::string intro : {"\x1bP>|", "\x90>|"}) {
    KeyDecoder d;
    d.feed(bytes_of(intro));
    for (int i = 0; i < 100; ++i) {
      // 100 reads of 300 bytes make 30,000, with the timeout passing after each. If it ended the
      // answer, the rest would be typed as the letter v.
      d.feed(bytes_of(std::string(300, 'v')));
      d.expire();
    }
    // ESC and a backslash end the answer; the a after them is the one key that may come out.
    d.feed(bytes_of("\x1b\\a"));
    d.expire();
    EXPECT_EQ(render(d.take()), "1E61/00");
  }
}

// 200 digits with no final byte must not keep the decoder waiting. The A that follows would
// complete a cursor key if the sequence were still open; here it has to come out as a plain
// capital A.
TEST(KeyDecoder, OverlongSequenceIsNotHeldForever) {
  KeyDecoder d;
  const std::string flood = "\x1b[" + std::string(200, '1');
  d.feed(bytes_of(flood));
  d.feed(bytes_of("A"));
  d.expire();
  EXPECT_FALSE(d.holding());
  const std::vector<KeyEvent> events = d.take();
  // back() needs at least one event. Only the last is compared, so what becomes of the digits is
  // left open.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(render({events.back()}), "1E41/02");
}

}  // namespace
}  // namespace sk
