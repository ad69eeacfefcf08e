// What of a terminal's answers to the start-up queries becomes keys: none of it, however the
// answers arrive. A pseudo-terminal plays a terminal that answers late, in pieces split across
// the session's wait, at great length, without an end, or in 8-bit form, while the user types
// around them; the program on it (the session and its keyboard alone) writes down every key.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/pty_terminal.h"
#include "tests/support/temp_dir.h"

namespace sk {
namespace {

using namespace std::chrono_literals;

constexpr auto kTimeout = 10s;

// Bytes the played terminal types, this long after the program asked for the attributes.
struct Piece {
  std::chrono::milliseconds at;
  std::string bytes;
};

struct Case {
  const char* what;
  std::vector<Piece> pieces;
  const char* keys;  // what the program took as typed, q included
};

TEST(TerminalReplies, NeverBecomeKeys) {
  const std::string attributes = "\x1b[?62;22c";
  const Case cases[] = {
      {"the attributes answer split across the wait", {{400ms, "\x1b[?62;"}, {700ms, "22c"}}, "q"},
      {"the version answer split across the wait",
       {{300ms, "\x1bP>|XTerm(3"}, {650ms, "79)\x1b\\" + attributes}},
       "q"},
      {"a version answer of 20 KB",
       {{50ms, "\x1bP>|" + std::string(20000, 'v') + "\x1b\\" + attributes}},
       "q"},
      {"a version answer without its end", {{50ms, "\x1bP>|XTerm(379)" + attributes}}, "q"},
      {"8-bit attributes", {{50ms, "\x9b?62;22c"}}, "q"},
      {"8-bit version and attributes", {{50ms, "\x90>|XTerm(379)\x9c\x9b?62;22c"}}, "q"},
      {"typing around the answers", {{50ms, "a" + attributes + "b"}}, "abq"},
      {"a long version answer after the wait",
       {{50ms, attributes}, {900ms, "\x1bP>|" + std::string(5000, 'v') + "\x1b\\"}},
       "q"},
      {"8-bit attributes after the wait", {{800ms, "\x9b?62;22c"}}, "q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir("replies");
    test::PtyTerminal pty;
    const std::string keys = dir.file("keys");
    const std::string error =
        pty.start({std::string(SKDEMO_TEST_PROGRAMS) + "/skdemo_typed_keys", keys},
                  test::clean_environment(dir.path().string(), {"TERM=xterm-256color"}),
                  test::TerminalAnswers{"", "", ""});
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(
        pty.play_until([&] { return pty.output().find("\x1b[c") != std::string::npos; }, kTimeout));
    const auto asked = std::chrono::steady_clock::now();
    for (const Piece& p : c.pieces) {
      pty.play_for(std::chrono::duration_cast<std::chrono::milliseconds>(
          asked + p.at - std::chrono::steady_clock::now()));
      pty.type(p.bytes);
    }
    pty.play_for(200ms);
    pty.type("q");
    EXPECT_EQ(pty.wait_exit(kTimeout), 0);
    EXPECT_EQ(test::read_file(keys), c.keys);
  }
}

}  // namespace
}  // namespace sk
