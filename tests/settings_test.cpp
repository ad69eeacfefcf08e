/*
 * Parses settings texts held in strings and checks both parts of the result, the settings taken
 * and the problems named. A bad line adds one problem and leaves its setting unset, while good
 * lines still count.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(Settings, ReadsEveryNameAndSkipsComments) {
  const SettingsFile f = parse_settings(
      "# mine\nblank-ticks = 0\nsound=off  # quiet\nprinter = |lp -o raw\n"
      "printer-timeout = 5\nblink = program\ncolour-depth = 256\n",
      "s");
  EXPECT_TRUE(f.problems.empty());
  EXPECT_EQ(f.settings.printer_timeout, 5);
  EXPECT_EQ(f.settings.blink, BlinkMode::Program);
  EXPECT_EQ(f.settings.colour_depth, ColourMode::Indexed256);
  // An unset optional does not equal 0, so this shows that the 0 was stored.
  EXPECT_EQ(f.settings.blank_ticks, 0);
  EXPECT_EQ(f.settings.sound, false);
  EXPECT_EQ(f.settings.printer, "|lp -o raw");
}

TEST(Settings, BadLinesAreNamedAndChangeNothingElse) {
  const SettingsFile f = parse_settings(
      "sound = on\nblank-ticks = soon\nvolume = 11\nnonsense\nprinter-timeout = 0\nblink = fast\n"
      "colour-depth = 8bit\n",
      "/home/u/s");
  // ASSERT, because the checks below index as far as problems[5].
  ASSERT_EQ(f.problems.size(), 6u);
  EXPECT_EQ(
      f.problems[0],
      "settings file /home/u/s line 2: blank-ticks wants a whole number of clock ticks, 0 or more");
  EXPECT_NE(f.problems[1].find("line 3: unknown setting 'volume'"), std::string::npos);
  EXPECT_NE(f.problems[2].find("line 4"), std::string::npos);
  EXPECT_EQ(
      f.problems[3],
      "settings file /home/u/s line 5: printer-timeout wants a whole number of seconds from 1 "
      "to 3600");
  EXPECT_NE(f.problems[4].find("line 6: blink wants terminal, program or off"), std::string::npos);
  EXPECT_FALSE(f.settings.blink);
  EXPECT_NE(f.problems[5].find("line 7: colour-depth wants 24bit, 256 or 16"), std::string::npos);
  EXPECT_FALSE(f.settings.colour_depth);
  EXPECT_EQ(f.settings.sound, true);
  EXPECT_FALSE(f.settings.blank_ticks);
}

}  // namespace
}  // namespace sk
