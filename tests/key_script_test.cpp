// The key script: parsing tokens, lines and comments, errors with their place, and the
// scripted keyboard that types the steps.
#include "scripted/key_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/printable_text.h"
#include "input/key_codes.h"
#include "input/key_translation.h"
#include "scripted/script_keyboard.h"
#include "tests/support/temp_dir.h"

namespace sk {
namespace {

// What the key reader would make of each typed token: the script must give the same
// keystroke as the keyboard, shift state included.
TEST(KeyScript, TokensTypeTheKeysTheyName) {
  // Each row is checked in two stages: the token becomes a stroke, then translate_key turns the
  // stroke into the code in the second column.
  struct Case {
    const char* token;
    std::uint16_t code;
  };
  // In the numeric rows Ctrl adds 512 and Alt adds 1024 to the base key: Ctrl-A is 512 + 65 = 577,
  // Alt-A is 1024 + 65 = 1089. Ctrl-z gives 602 = 512 + 90, the code of the capital letter, so the
  // letter's case makes no difference there. A stroke may parse and still translate to 0, as
  // ctrl-alt-del does.
  const Case cases[] = {
      {"Enter", key::kEnter},
      {"Esc", key::kEsc},
      {"Tab", key::kTab},
      {"Shift-Tab", key::kShiftTab},
      {"Backspace", key::kBackspace},
      {"Space", ' '},
      {"Up", key::kUp},
      {"Down", key::kDown},
      {"Left", key::kLeft},
      {"Right", key::kRight},
      {"Home", key::kHome},
      {"End", key::kEnd},
      {"PgUp", key::kPgUp},
      {"PgDn", key::kPgDn},
      {"Ins", key::kIns},
      {"Del", key::kDel},
      {"F1", key::kF1},
      {"F10", key::kF10},
      {"F12", key::kF12},
      {"Shift-F1", key::kShiftF1},
      {"Ctrl-F1", 2561},
      {"Alt-F12", 3084},
      {"Ctrl-Enter", key::kCtrlEnter},
      {"Ctrl-Esc", key::kCtrlEsc},
      {"Shift-Esc", key::kShiftEsc},
      {"Shift-Enter", key::kShiftEnter},
      {"Ctrl-Space", key::kCtrlSpace},
      {"Ctrl-A", 577},
      {"Ctrl-z", 602},
      {"Ctrl-Q", key::kCtrlQ},
      {"Alt-A", 1089},
      {"Alt-Z", 1114},
      {"Alt-0", 1072},
      {"Ctrl-]", 605},
      {"Ctrl--", 557},
      {"ctrl-alt-del", 0},
      {"KpEnter", key::kEnter},
      {"Ctrl-KpEnter", key::kCtrlEnter},
      {"Kp-", key::kPadMinus},
      {"Shift-Kp-", key::kShiftPadMinus},
      {"Kp7", '7'},
      {"KpHome", key::kHome},
      {"Ctrl-PrtSc", key::kCtrlPrtSc},
      {"b", 'b'},
      {"B", 'B'},
      {"7", '7'},
      {"#", '#'},
      {"-", '-'},
      {"~", '~'},
      {"\xc3\xa9", 0x82},
      {"\xe2\x96\x91", 0xB0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    const TokenResult r = parse_key_token(c.token);
    // The step is dereferenced below, so a token that fails to parse has to end the test here.
    ASSERT_TRUE(r.step.has_value()) << r.expected;
    ASSERT_EQ(r.step->kind, ScriptStep::Kind::kKey);
    EXPECT_EQ(translate_key(r.step->stroke, false), c.code);
  }
}

TEST(KeyScript, ParsesIdleAndBreakSteps) {
  // Spaces, a tab and a newline all separate tokens, and blanks at either end add no step.
  const KeyScript s = parse_key_script("  Idle:0 Enter\tIdle:18\nctrl-break  ");
  ASSERT_TRUE(s.ok()) << s.error->message();
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_EQ(s.steps[0], (ScriptStep{.kind = ScriptStep::Kind::kIdle, .ticks = 0}));
  EXPECT_EQ(s.steps[1].stroke, (KeyStroke{0x1C0D, 0}));
  EXPECT_EQ(s.steps[2], (ScriptStep{.kind = ScriptStep::Kind::kIdle, .ticks = 18}));
  EXPECT_EQ(s.steps[3].kind, ScriptStep::Kind::kBreak);
  // A script with no tokens is valid; running out of keys is the keyboard's concern, not the
  // parser's.
  EXPECT_TRUE(parse_key_script("").ok());
}

TEST(KeyScript, ReportsTheBadTokenAndWhatWasExpected) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The token number counts from 1. The Idle rows try a missing number, trailing text, one past
  // the upper limit and a sign. The last row is a single printable character, but one that code
  // page 437 lacks, so it gets its own message.
  const Case cases[] = {
      {"Enter Foo",
       "--keys: token 2 \"Foo\": expected a key name (such as Enter, Esc, Ctrl-Enter, Up, F10, "
       "Alt-X), one printable character, Idle:N or Ctrl-Break"},
      {"Ctrl-1",
       "--keys: token 1 \"Ctrl-1\": expected a combination the PC keyboard gives a "
       "keystroke for"},
      {"Esc Esc Idle:",
       "--keys: token 3 \"Idle:\": expected Idle:N with N a whole number of "
       "clock ticks from 0 to 100000000"},
      {"Idle:12x",
       "--keys: token 1 \"Idle:12x\": expected Idle:N with N a whole number of "
       "clock ticks from 0 to 100000000"},
      {"Idle:100000001",
       "--keys: token 1 \"Idle:100000001\": expected Idle:N with N a whole "
       "number of clock ticks from 0 to 100000000"},
      {"Idle:-1",
       "--keys: token 1 \"Idle:-1\": expected Idle:N with N a whole number of "
       "clock ticks from 0 to 100000000"},
      {"\xe2\x82\xac", "--keys: token 1 \"\xe2\x82\xac\": expected a character of code page 437"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const KeyScript s = parse_key_script(c.text);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error->message(), c.message);
  }
  // Only the refusal is checked for these, not the wording: modifiers or a keypad prefix with no
  // key after them, a misspelt name, a control byte, a byte that is not valid UTF-8, and keys that
  // have no such token.
  for (const char* bad : {"Ctrl-", "Shift-Ctrl-", "Alt-Ctrl-Enterr", "\x01", "\xff", "Kp",
                          "Ctrl-\xc3\xa9", "F13", "Break"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_key_script(bad).ok());
  }
}

TEST(KeyScript, KeysFileHasLinesAndComments) {
  // Only four steps come out: the comment line and the blank line give none, a # right after a
  // blank starts a comment even with text touching it, and the \r before a line end is not part of
  // a token.
  const KeyScript good = parse_key_file(
      "# the main menu\n"
      "Down Down   # to the third item\n"
      "\n"
      "Enter #no space needed\r\n"
      "Shift-3\n",
      "demo.keys");
  ASSERT_TRUE(good.ok()) << good.error->message();
  ASSERT_EQ(good.steps.size(), 4u);
  EXPECT_EQ(good.steps[3].stroke, (KeyStroke{0x0423, shift::kLeftShift}));

  // A # inside a token does not start a comment, so a#b is reported whole. Comment lines count
  // towards the line number, while the token number starts again on each line: Esc is 1, a#b is 2.
  const KeyScript bad = parse_key_file("Down\n# fine\nEsc a#b Enter\n", "demo.keys");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error->line, 3);
  EXPECT_EQ(bad.error->token, 2);
  EXPECT_EQ(bad.error->text, "a#b");
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(bad.error->message().rfind("demo.keys:3: token 2 \"a#b\": expected", 0), 0u);
}

// However the file's bytes arrive, a token, a comment or a line end that crosses from one
// piece to the next reads as if the file came whole, errors and their places included.
TEST(KeyScript, AKeysFileReadsTheSameInPiecesOfAnySize) {
  const std::string long_token(kMaxTokenBytes + 1, 'a');
  for (const std::string& contents :
       {std::string("# menu\nDown Down   # third\n\nEnter #x\r\nShift-3 Idle:12\nEsc Flurb\n"),
        "Enter\n" + std::string(kMaxTokenBytes, 'b') + "\nUp " + long_token + " Esc\n"}) {
    const KeyScript whole = parse_key_file(contents, "demo.keys");
    ASSERT_FALSE(whole.ok());
    // Size 1 puts a boundary between every two bytes, including the \r and \n of one line end; the
    // larger sizes move the boundaries to other places.
    for (std::size_t size = 1; size < 10; ++size) {
      SCOPED_TRACE(size);
      std::string_view rest = contents;
      KeyScriptReader reader(
          [&rest, size] {
            const std::string_view piece = rest.substr(0, size);
            // The last piece may be shorter than size, and removing more than is left would be
            // undefined, so the piece's own length is used. Once rest is empty the pieces are
            // empty too.
            rest.remove_prefix(piece.size());
            return piece;
          },
          "demo.keys");
      // next() returns no step at an error as well as at the end, so error() has to be asked after
      // the loop.
      std::vector<ScriptStep> steps;
      while (const std::optional<ScriptStep> step = reader.next()) steps.push_back(*step);
      EXPECT_EQ(steps, whole.steps);
      ASSERT_TRUE(reader.error());
      EXPECT_EQ(reader.error()->message(), whole.error->message());
    }
  }
}

// A file on disk is read a buffer at a time; lines that cross from one buffer to the next
// read as in memory, and an error on the last line still says which it is.
TEST(KeyScript, FileOnDiskReadsLikeItsContents) {
  test::TempDir dir("key-file");
  std::string contents = "# long\n";
  for (int i = 0; i < 3000; ++i) contents += "Down Up     # " + std::to_string(i) + "\n";
  contents += "Enter Flurb\n";
  const std::string path = dir.file("long.keys");
  // The temporary stream closes at the end of this statement, so the whole file is written before
  // it is loaded.
  std::ofstream(path, std::ios::binary) << contents;

  const KeyScript on_disk = load_key_file(path);
  // The path is passed as the name so that both error messages can be equal in full.
  const KeyScript in_memory = parse_key_file(contents, path);
  EXPECT_EQ(on_disk.steps.size(), 6001u);
  EXPECT_EQ(on_disk.steps, in_memory.steps);
  ASSERT_FALSE(on_disk.ok());
  EXPECT_EQ(on_disk.error->message().rfind(path + ":3002: token 2 \"Flurb\": expected", 0), 0u);
  EXPECT_EQ(on_disk.error->message(), in_memory.error->message());
}

// A keys file is read a token at a time: a line of any length reads the same, and a token
// over the limit is an error that says where, without the file being held.
TEST(KeyScript, LongLinesReadAsTokensAndATooLongTokenIsAnErrorNamingItsLine) {
  test::TempDir dir("long-lines");
  const std::string path = dir.file("long.keys");
  std::string keys;
  for (int i = 0; i < 100'000; ++i) keys += "Down Up ";
  std::ofstream(path, std::ios::binary)
      << "# " << std::string(1 << 20, 'x') << "\nEnter " << keys << "Esc\n"
      << std::string(kMaxTokenBytes, 'a') << "\n";
  KeyScript s = load_key_file(path);
  // Enter, 100,000 pairs of Down and Up, and Esc: 1 + 200,000 + 1.
  EXPECT_EQ(s.steps.size(), 200'002u);
  ASSERT_FALSE(s.ok());
  // A token of exactly kMaxTokenBytes is within the limit, so it fails as an unknown key name and
  // not for its length. The message shows only its first kMaxShownChars characters.
  EXPECT_EQ(s.error->message(), path + ":3: token 1 \"" + std::string(kMaxShownChars, 'a') +
                                    "…\": expected a key name (such as Enter, Esc, Ctrl-Enter, "
                                    "Up, F10, Alt-X), one printable character, Idle:N or "
                                    "Ctrl-Break");
  std::ofstream(path, std::ios::binary)
      << "Enter\nEsc Up " << std::string(1 << 20, 'a') << " Esc\n";
  s = load_key_file(path);
  // The steps before the error are kept: Enter, Esc and Up. The Esc after the long token is not
  // read.
  EXPECT_EQ(s.steps.size(), 3u);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error->message(), path + ":2: token 3 \"" + std::string(kMaxShownChars, 'a') +
                                    "…\": a token may be at most 256 bytes long");
}

TEST(KeyScript, UnreadableFileIsAnError) {
  const KeyScript s = load_key_file("/nonexistent/dir/keys.txt");
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error->message().rfind("/nonexistent/dir/keys.txt: cannot read the keys file", 0),
            0u);
}

class ScriptKeyboardTest : public testing::Test {
 protected:
  // The keyboard works on the fixture's own list, clock and flag, which is how the tests see its
  // effects. A second call in one test would destroy the list that the first keyboard still uses.
  ScriptKeyboard keyboard_for(std::string_view text) {
    const KeyScript s = parse_key_script(text);
    EXPECT_TRUE(s.ok());
    steps_ = std::make_unique<StepList>(s.steps);
    return ScriptKeyboard(*steps_, clock_, break_flag_);
  }
  std::unique_ptr<StepList> steps_;
  HeadlessClock clock_{Date{}};
  BreakFlag break_flag_;
};

TEST_F(ScriptKeyboardTest, TypesOneKeyPerEmptyPoll) {
  ScriptKeyboard k = keyboard_for("Ctrl-Esc Idle:3 Ctrl-Break Enter");
  ASSERT_TRUE(k.poll());
  EXPECT_TRUE(k.poll());  // the same key still waits; nothing more is typed
  // Of the four steps only Ctrl-Esc has been taken; the second poll took none because that key was
  // still unread.
  EXPECT_EQ(steps_->remaining(), 3u);
  // Steps left in the script do not count as waiting keys.
  EXPECT_FALSE(k.more_waiting());
  EXPECT_EQ(k.read(), (KeyStroke{0x011B, shift::kCtrl}));

  // The idle step uses up a whole poll: it moves the clock by 3 ticks and gives no key. The break
  // after it is left for the next poll, so the flag is not yet set.
  EXPECT_FALSE(k.poll());
  EXPECT_EQ(clock_.ticks(), 3u);
  EXPECT_FALSE(break_flag_.pending());
  EXPECT_FALSE(k.poll());
  EXPECT_TRUE(break_flag_.take());
  // The break step takes no clock time.
  EXPECT_EQ(clock_.ticks(), 3u);

  ASSERT_TRUE(k.poll());
  EXPECT_EQ(k.read(), (KeyStroke{0x1C0D, 0}));
  EXPECT_THROW(k.poll(), KeysExhausted);
  // Exhaustion lasts: a further poll throws again instead of reporting that no key is there.
  EXPECT_THROW(k.poll(), KeysExhausted);
}

TEST_F(ScriptKeyboardTest, EmptyScriptIsExhaustedAtOnce) {
  // Building a keyboard on an empty list is allowed; the first poll is what throws.
  ScriptKeyboard k = keyboard_for("");
  EXPECT_THROW(k.poll(), KeysExhausted);
}

}  // namespace
}  // namespace sk
