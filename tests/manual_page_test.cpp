// The manual page as the build makes it: it renders without a warning, it carries the program's
// version, and its OPTIONS entries are exactly the options skdemo --help lists, so that neither
// gains or loses an option without the other.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/child_process.h"
#include "tests/support/long_options.h"
#include "tests/support/temp_dir.h"

namespace sk::test {
namespace {

const std::string kPage = SKDEMO_BUILD_DIR "/man/skdemo.1";

ChildResult groff(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"groff", "-man"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(kPage);
  return run_child(argv, true);
}

// The options named in the tags of the OPTIONS entries (the line after each .TP), read from the
// page's source, where a tag is told from its text without doubt.
std::set<std::string> page_options() {
  std::istringstream lines(read_file(kPage));
  std::string tags, line;
  bool in_options = false, tag_next = false;
  while (std::getline(lines, line)) {
    if (line.starts_with(".SH")) in_options = line == ".SH OPTIONS";
    if (!in_options) continue;
    if (tag_next) {
      for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.replace(at, 2, "-");
      tags += line + "\n";
    }
    tag_next = line == ".TP";
  }
  return long_options_in(tags);
}

TEST(ManualPage, RendersWithoutAWarning) {
  const ChildResult r = groff({"-ww", "-z"});
  ASSERT_TRUE(r.started) << "groff is needed: run scripts/install-deps test\n" << r.output;
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output, "");
}

TEST(ManualPage, CarriesTheProgramsVersion) {
  std::string version = run_child({SKDEMO_BINARY, "--version"}).output;
  ASSERT_NE(version.find('\n'), std::string::npos);
  version.resize(version.find('\n'));  // its first line: "skdemo VERSION"
  const ChildResult page = groff({"-Tutf8", "-P-cbou"});
  ASSERT_EQ(page.exit_code, 0) << page.output;
  EXPECT_NE(page.output.find(version), std::string::npos) << version;
}

TEST(ManualPage, HasAnEntryForEveryOptionOfHelpAndNoOther) {
  const ChildResult help = run_child({SKDEMO_BINARY, "--help"});
  ASSERT_EQ(help.exit_code, 0);
  const std::set<std::string> listed = long_options_in(help.output);
  ASSERT_GT(listed.size(), 10u) << help.output;
  EXPECT_EQ(option_differences(listed, page_options(), "the manual page's OPTIONS"), "");
}

}  // namespace
}  // namespace sk::test
