// The terminal front end's pieces that need no terminal: the colour mode chosen from TERM and
// COLORTERM, the terminal's answers taken out of what is typed, the notice for a terminal too
// small for the demo, and whether the locale writes UTF-8.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "terminal/locale_charset.h"
#include "terminal/replies.h"
#include "terminal/session.h"
#include "terminal/too_small_notice.h"

namespace sk {
namespace {

// Feeds fixed inputs to colour_mode_for, scan_terminal_replies and too_small_notice and checks
// what they return, with no terminal opened. The first two run through tables of cases; the notice
// is taken apart again by finding its cursor positions and the text after each. The tests share no
// state, so a new case is just a new row or a new size.
TEST(ColourMode, ChosenFromTermAndColorterm) {
  struct Case {
    const char* term;
    const char* colorterm;
    bool mono;
    ColourMode want;
  };
  // With TERM linux, COLORTERM has no say, and mono overrides both. A COLORTERM such as "yes" does
  // not count as 24-bit colour.
  const Case cases[] = {
      {"xterm-256color", "truecolor", false, ColourMode::Truecolor},
      {"xterm-kitty", "24bit", false, ColourMode::Truecolor},
      {"xterm-256color", "", false, ColourMode::Indexed16},
      {"tmux-256color", "yes", false, ColourMode::Indexed16},
      {"linux", "", false, ColourMode::Linux},
      {"linux", "truecolor", false, ColourMode::Linux},
      {"xterm-256color", "truecolor", true, ColourMode::Monochrome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " / " + c.colorterm + (c.mono ? " / mono" : ""));
    EXPECT_EQ(colour_mode_for(c.term, c.colorterm, c.mono), c.want);
  }
}

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(TerminalReplies, AnswersAreTakenOutAndTypingKept) {
  struct Case {
    const char* input;
    bool kitty, attributes;
    const char* other;
    const char* version = "";
    bool direct_colour = false;
    bool indexed_colour = false;
  };
  const Case cases[] = {
      {"\x1b[?0u\x1b[?62;22c", true, true, ""},
      {"\x1bP>|XTerm(379)\x1b\\\x1bP1$r0;48:2::1:2:3m\x1b\\\x1b[?64;1c", false, true, "",
       "XTerm(379)", true},
      {"\x1bP1$r48:2:1:2:3m\x1b\\", false, false, "", "", true},
      // Only near the colour: one of 256.
      {"\x1bP1$r0;48;5;17m\x1b\\", false, false, "", "", false, true},
      {"\x1bP0$r\x1b\\\x1b[?65;1;9c", false, true, ""},  // the query refused
      // Cut off: the keyboard gets only what tells its decoder to drop the rest.
      {"\x1bP>|kitty(0", false, false, "\x1bP>"},
      {"\x1b[?64;1;9c", false, true, ""},
      {"ab\x1b[?1u\rc\x1b[?6c\x1b[A", true, true, "ab\rc\x1b[A"},
      {"\x1b[?6", false, false, "\x1b[?6"},  // cut off: the keyboard gets it
      {"\x1b[?1x\x1bu", false, false, "\x1b[?1x\x1bu"},
      // The 8-bit forms of CSI, DCS and ST.
      {"\x9b?62;22c", false, true, ""},
      {"\x90>|XTerm(379)\x9c\x9b?1u", true, false, "", "XTerm(379)"},
      // A UTF-8 character whose bytes look like C1 controls is typing.
      {"\xc4\x9b\xc2\x90x\x9b?6c", false, true, "\xc4\x9b\xc2\x90x"},
      // Secondary attributes are taken out too.
      {"\x1b[>84;0;0c\x1b[?1;2c", false, true, ""},
      // Typing that only starts like a control string stays typing (Alt-Shift-P, then p).
      {"\x1bPp", false, false, "\x1bPp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const TerminalReplies r = scan_terminal_replies(bytes(c.input));
    EXPECT_EQ(r.kitty_keyboard, c.kitty);
    EXPECT_EQ(r.device_attributes, c.attributes);
    EXPECT_EQ(r.other, bytes(c.other));
    EXPECT_EQ(r.version, c.version);
    EXPECT_EQ(r.direct_colour, c.direct_colour);
    EXPECT_EQ(r.indexed_colour, c.indexed_colour);
  }
}

TEST(TerminalReplies, ModesAnEarlierProgramLeft) {
  // Between them, keys typed meanwhile (Ctrl-Up, Insert, rxvt's Shift-Insert) stay keys.
  const TerminalReplies r =
      scan_terminal_replies(bytes("\x1bP1$r5;10r\x1b\\\x1b[1;5A\x1b[4;1$y\x1b[2~\x1b[2$\x1b[?62c"));
  EXPECT_EQ(r.scroll_region, "5;10");
  EXPECT_TRUE(r.insert_mode);
  EXPECT_TRUE(r.device_attributes);
  EXPECT_EQ(r.other, bytes("\x1b[1;5A\x1b[2~\x1b[2$"));
  EXPECT_FALSE(scan_terminal_replies(bytes("\x1b[4;2$y")).insert_mode);
}

TEST(TerminalReplies, PiecesOfAnySizeAndLongAnswers) {
  // However the bytes are split, the same answers; a version answer far longer than any
  // terminal's is dropped whole, only its start kept.
  const std::string long_version = "\x1bP>|" + std::string(20000, 'v') + "\x1b\\";
  const std::string all =
      "k\x1b[>83;40900;0c" + long_version + "\x1bP1$r48:2:1:2:3m\x1b\\" + "\x1b[?62;22cz";
  for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
    SCOPED_TRACE(piece);
    ReplyScanner scanner;
    for (std::size_t at = 0; at < all.size(); at += piece) {
      const std::string_view part = std::string_view(all).substr(at, piece);
      scanner.feed(bytes(part));
      // Inside an answer while one is being read: "k ESC [ >" has begun one.
      if (at + part.size() == 4) {
        EXPECT_TRUE(scanner.inside_reply());
      }
    }
    EXPECT_FALSE(scanner.inside_reply());
    const TerminalReplies r = scanner.finish();
    EXPECT_EQ(r.terminal_type, 83);
    EXPECT_TRUE(r.version.starts_with("vvv") && r.version.size() < 1000) << r.version.size();
    EXPECT_TRUE(r.direct_colour);
    EXPECT_TRUE(r.device_attributes);
    EXPECT_EQ(r.other, bytes("kz"));
  }
}

TEST(TooSmallNotice, FitsAndNamesTheSize) {
  for (auto [cols, rows] : {std::pair{79, 25}, std::pair{40, 10}, std::pair{12, 3}}) {
    SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(rows));
    const std::string out = too_small_notice(cols, rows);
    // Every line is placed inside the terminal: no position beyond its rows or columns.
    std::size_t at = 0, lines = 0;
    std::string text;
    while ((at = out.find("H", at)) != std::string::npos) {
      const std::size_t csi = out.rfind("\x1b[", at);
      int r = 0, c = 0;
      if (std::sscanf(out.c_str() + csi, "\x1b[%d;%dH", &r, &c) == 2) {
        ++lines;
        const std::size_t end = out.find('\x1b', at);
        const std::string line = out.substr(at + 1, end - at - 1);
        EXPECT_GE(r, 1);
        EXPECT_LE(r, rows);
        EXPECT_GE(c, 1);
        EXPECT_LE(c - 1 + static_cast<int>(line.size()), cols) << line;
        text += line + ' ';
      }
      ++at;
    }
    EXPECT_GT(lines, 0u);
    if (rows >= 10) {
      EXPECT_NE(text.find("80 x 25"), std::string::npos) << text;
      EXPECT_NE(text.find("or press Esc to quit."), std::string::npos) << text;
      EXPECT_NE(text.find(std::to_string(cols) + " x " + std::to_string(rows)), std::string::npos)
          << text;
    }
  }
}

// The C library's order: LC_ALL, then LC_CTYPE, then LANG; a UTF-8 name counts whether or not
// that locale is installed here.
TEST(LocaleCharset, TheFirstLocaleNamedDecides) {
  struct Case {
    const char* all;
    const char* ctype;
    const char* lang;
    bool utf8;
  };
  const Case cases[] = {
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "xx_YY.utf8", true},  // not installed
      {"C", nullptr, "C.UTF-8", false},
      {"", "C.UTF-8", "C", true},  // an empty variable is no setting
      {nullptr, "POSIX", "C.UTF-8", false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.all ? c.all : "-") + " " + (c.ctype ? c.ctype : "-") + " " +
                 (c.lang ? c.lang : "-"));
    const auto set = [](const char* name, const char* value) {
      if (value)
        ::setenv(name, value, 1);
      else
        ::unsetenv(name);
    };
    set("LC_ALL", c.all);
    set("LC_CTYPE", c.ctype);
    set("LANG", c.lang);
    EXPECT_EQ(locale_uses_utf8(), c.utf8);
  }
}

}  // namespace
}  // namespace sk
