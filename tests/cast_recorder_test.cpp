// Recordings of runs as asciicasts: the file is asciicast v2 with paced time stamps, one frame
// for each screen the run waited on, and the command line writes it. That `asciinema cat`
// replays it to the screen the run ended on is checked in cast_replay_test.
#include "recording/cast_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/recorded_cast.h"

namespace sk {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CastFile, IsAsciicastTwoWithOneFrameAPaceApart) {
  // Five waits (notice, welcome, menu help, menu twice), then the end: the keys ran out.
  const test::RecordedCast cast = test::record_cast("Enter Enter Enter Down", 1.5);
  ASSERT_EQ(cast.run.exit_code, 3);
  const auto lines = lines_of(cast.text);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], R"({"version": 2, "width": 80, "height": 25})");
  // The last wait and the end show the same screen, so the end adds no frame.
  ASSERT_EQ(lines.size(), 1u + 5u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].substr(0, 40));
    double t = -1;
    char kind[4] = {};
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "[%lf, \"%1[a-z]\", \"", &t, kind), 2);
    EXPECT_STREQ(kind, "o");
    EXPECT_DOUBLE_EQ(t, 1.5 * static_cast<double>(i - 1));
    EXPECT_TRUE(lines[i].ends_with("\"]"));
    EXPECT_EQ(lines[i].find('\x1b'), std::string::npos) << "control bytes are escaped in JSON";
  }
}

TEST(CastFile, JsonStringsEscapeQuotesBackslashesAndControlBytes) {
  EXPECT_EQ(json_string("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(json_string("\x1b[0m\r\n\x7f"), R"("\u001b[0m\u000d\u000a\u007f")");
  EXPECT_EQ(json_string("╔═"), "\"╔═\"");
}

TEST(CastFile, TheCommandLineWritesTheRecording) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("skdemo-cli-" + std::to_string(::getpid()) + ".cast");
  const std::string command = std::string(SKDEMO_BINARY) +
                              " --keys 'Enter Esc' --pace 0.5 --cast " + path.string() +
                              " </dev/null >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(path);
  const auto lines = lines_of(text.str());
  ASSERT_EQ(lines.size(), 4u);  // header, notice, welcome screen, the end
  EXPECT_EQ(lines[3].rfind("[1.000000, \"o\", ", 0), 0u) << lines[3];
}

}  // namespace
}  // namespace sk
