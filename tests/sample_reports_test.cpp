// The three sample printouts, byte for byte as the band tables give them, and what printing
// leaves in the globals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "devices/memory_printer.h"
#include "tests/support/print_run.h"

namespace sk {
namespace {

using test::run_print_screen;

// A run of blanks, used for the columns. The count must not be negative, since the cast would turn
// it into a huge size.
std::string b(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string x(int n) { return std::string(static_cast<std::size_t>(n), 'X'); }
// These are strings and not literals because expressions such as CR + LF need a string on at least
// one side of the plus sign.
const std::string CR = "\r", LF = "\n", FF = "\f";

// The caller gives the gap because the titles differ in length. Title and gap add up to 51
// characters in PRNTQ1 (21 + 30) and to 50 in the other two (21 + 29 and 17 + 33), so the mark
// starts one column further right in PRNTQ1.
std::string title_block(const std::string& date, const std::string& title, int gap,
                        const std::string& mark) {
  return b(9) + "The Shelfkeeperium" + b(32) + "Date :" + b(1) + date + LF +  //
         CR + b(9) + title + b(gap) + mark + CR + LF +                        //
         LF + CR;
}

std::string prntq1(const std::string& date) {
  std::string s = title_block(date, "Quick Print by Author", 30, "DEMO Version");
  s += b(9) + "Author" + b(44) + "Cond." + b(3) + "Edition" + LF;
  s += CR + b(12) + "ISBN #" + b(5) + "Title" + LF;
  s += LF;
  // 26 lines make 13 books of two lines each, the author on even numbers and the title on odd
  // ones. The last line differs from the other title lines by a CR before its line feed.
  for (int line = 4; line <= 29; ++line) {
    if (line % 2 == 0)
      s += CR + b(8) + "Mr. Nice Guy" + b(39) + "MT" + b(8) + "Ltd" + LF;
    else
      s += CR + b(12) + "123456ABC" + b(2) + "Book Title will print here " + x(24) +
           (line == 29 ? CR : "") + LF;
  }
  s += CR;
  s += CR + CR;  // details X and Y
  s += CR;       // the page end before the notes
  s += LF + LF + CR + b(7) + "NOTE," + LF;
  s += CR + b(7) + "All books in the collection will print using this option." + LF;
  s += CR + b(65) + "Page 1" + CR + LF + LF + CR + FF + CR;
  return s;
}

std::string prntq2(const std::string& date) {
  std::string s = title_block(date, "Quick Print by ISBN #", 29, "DEMO VERSION");
  s += b(9) + "ISBN #" + b(7) + "Title" + LF;
  s += CR + b(22) + "Author" + LF;
  s += LF;
  for (int line = 4; line <= 33; ++line) {
    if (line % 2 == 0)
      s += CR + b(9) + "123456ABC" + b(4) + "The Book Title will print here " + x(21) + LF;
    else
      s += CR + b(22) + "The Book Author will print here " + x(13) + (line == 33 ? CR : "") + LF;
  }
  s += LF + CR;
  s += CR + LF + CR + CR;  // details X and Y
  s += CR;
  s += b(9) + "NOTE:" + LF;
  s += CR + b(9) + "All Books in the collection will print using this option." + LF;
  s += CR + b(69) + "Page 1" + CR + LF + LF + CR + FF + CR;
  return s;
}

std::string prntel(const std::string& date) {
  std::string s = title_block(date, "Expanded Printout", 33, "DEMO VERSION");
  s += b(11) + "Title : Book Title Here" + LF;
  s += CR + b(10) + "Author : Author Here XXXXXXXXx" + LF;
  s += CR + b(9) + "Subject : Subject Here XXXXXXXXXXXXXXXXXXX" + LF;
  s += CR + b(19) + "Line 2 of Subject" + LF;
  s += CR + b(19) + "Line 3 of Subject" + LF;
  s += LF;
  s += CR + b(8) + "Description : Line 1 of Description XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX" + LF;
  // Adds seven lines, 2 to 8, after the first one above. The chain starts with a string, so n is
  // appended as a digit character and not added as a number.
  for (char n = '2'; n <= '8'; ++n) s += CR + b(22) + "Line " + n + " of Description" + LF;
  s += LF;
  s += CR + b(9) + "Date Published : 1991" + b(21) + "Cover Type : Paper" + LF;
  s += CR + b(10) + "ISBN # : 123456ABC" + b(28) + "Pages : 12,123,12" + LF;
  s += CR + b(9) + "Edition : Limited" + LF;
  s += LF;
  s += CR + b(9) + "Additional Information" + LF;
  s += LF;
  s += CR + b(9) + "Date Purchased : 12/92" + b(4) + "for" + b(2) + "$100,000.00" + LF;
  s += CR + b(9) + "Condition at Purchase : MT" + LF;
  s += CR + b(9) + "Location : R4,S5" + LF;
  s += CR + b(9) + "Comments : Line 1 of Additional Data" + LF;
  for (char n = '2'; n <= '8'; ++n) s += CR + b(20) + "Line " + n + " of Additional Data" + LF;
  s += LF;
  s += CR + b(9) + "Last valued at : $100,001.00 on 12/92" + LF;
  s += CR + b(9) + "Condition when valued : MT" + CR + LF;
  s += LF + LF + CR;
  s += CR + LF + CR + CR;  // details X and Y
  s += CR;
  s += b(9) + "NOTE:" + LF;
  s += CR + b(9) + "ONLY the book that is highlighted in the list will print." + LF;
  // All three printouts end like this: two line feeds, CR, form feed, CR. The form feed is thus
  // the last character but one.
  s += CR + b(9) + "This page will also print in the entry area." + CR + LF + LF + CR + FF + CR;
  return s;
}

std::string text_of(const std::vector<std::uint8_t>& v) { return {v.begin(), v.end()}; }

// Holds a function instead of a finished text, so the text can be built for the date of the run.
// Size and counts are written out as numbers and check the expected text as well as the output: a
// slip made in both would still show here.
struct PrintoutCase {
  const char* key;
  const char* procedure;
  std::string (*expected)(const std::string&);
  std::size_t size;
  long line_feeds;
  int line_number;
};

// The final line number is two less than the number of line feeds in each row, for example 36 and
// 38 for PRNTQ1.
const PrintoutCase kPrintouts[] = {
    {"F1", "PRNTQ1", prntq1, 2373, 38, 36},
    {"F2", "PRNTQ2", prntq2, 2558, 42, 40},
    {"F3", "PRNTEL", prntel, 1690, 45, 43},
};

TEST(SampleReports, EachPrintKeyPrintsItsPageByteForByte) {
  for (const PrintoutCase& c : kPrintouts) {
    SCOPED_TRACE(c.key);
    MemoryPrinter printer;
    const auto run = run_print_screen(std::string(c.key) + " Esc", printer);
    EXPECT_EQ(run.exit_code, 0);
    const std::string out = text_of(printer.bytes());
    EXPECT_EQ(out, c.expected(" 1/05/92"));
    EXPECT_EQ(out.size(), c.size);
    EXPECT_EQ(std::ranges::count(out, '\n'), c.line_feeds);
    EXPECT_EQ(std::ranges::count(out, '\f'), 1);
    // Together with the count of 1 above, this places the page eject at the very end, followed by
    // a single CR.
    EXPECT_EQ(out.find('\f'), out.size() - 2);
    // Every line is at most 75 characters wide.
    std::size_t width = 0, widest = 0;
    for (char ch : out) {
      width = ch == '\r' || ch == '\n' || ch == '\f' ? 0 : width + 1;
      widest = std::max(widest, width);
    }
    // The limit is reached by the page line of PRNTQ2: 69 blanks and the 6 characters of "Page 1".
    EXPECT_LE(widest, 75u);
    // Stops the test here if the number is wrong, because the lines below read the first entry.
    ASSERT_EQ(run.printouts.size(), 1u);
    EXPECT_EQ(run.printouts[0].procedure, c.procedure);
    EXPECT_EQ(run.printouts[0].line_number, c.line_number);
    EXPECT_EQ(run.printouts[0].page_number, 1);
    // The whole printout is one print job.
    ASSERT_EQ(printer.jobs().size(), 1u);
    EXPECT_EQ(text_of(printer.jobs()[0]), out);
  }
}

// The month is padded with a blank and the day with a zero, as in " 7/04/92". A date that cannot
// be shown keeps the slashes and the width of 8, so the columns behind it do not move.
TEST(SampleReports, TheTitleBlockShowsTheDateOfEachCall) {
  const std::pair<Date, std::string> cases[] = {
      {{1992, 7, 4}, " 7/04/92"},
      {{1991, 12, 20}, "12/20/91"},
      {{2100, 3, 1}, "  /  /  "},  // no valid day number after 2099
  };
  for (const auto& [date, shown] : cases) {
    SCOPED_TRACE(shown);
    MemoryPrinter printer;
    run_print_screen("F3 Esc", printer, {.date = date});
    // The date starts at 66: 9 blanks, 18 characters of name, 32 blanks, 6 for "Date :" and 1
    // blank. substr() throws if the output is shorter than that.
    EXPECT_EQ(text_of(printer.bytes()).substr(66, 8), shown);
  }
}

TEST(SampleReports, F1TwiceGivesTwoWholePrintoutsEachOnPageOne) {
  MemoryPrinter printer;
  const auto run = run_print_screen("F1 F1 Esc", printer);
  ASSERT_EQ(printer.jobs().size(), 2u);
  EXPECT_EQ(text_of(printer.jobs()[0]), prntq1(" 1/05/92"));
  // Comparing the jobs with each other shows that nothing carries over from the first printout;
  // the second one's last line says "Page 1" too.
  EXPECT_EQ(printer.jobs()[1], printer.jobs()[0]);
  ASSERT_EQ(run.printouts.size(), 2u);
  for (const auto& p : run.printouts) EXPECT_EQ(p.page_number, 1);
}

TEST(SampleReports, F1F2F3InOneVisitPrintInKeyOrderAndLeaveTheGlobalsAsFound) {
  MemoryPrinter printer;
  const auto run = run_print_screen("F1 F2 F3 F1 Esc", printer);
  ASSERT_EQ(printer.jobs().size(), 4u);
  EXPECT_EQ(text_of(printer.jobs()[0]), prntq1(" 1/05/92"));
  EXPECT_EQ(text_of(printer.jobs()[1]), prntq2(" 1/05/92"));
  EXPECT_EQ(text_of(printer.jobs()[2]), prntel(" 1/05/92"));
  ASSERT_EQ(run.printouts.size(), 4u);
  const int lines[] = {36, 40, 43, 36};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(run.printouts[i].procedure);
    EXPECT_EQ(run.printouts[i].line_number, lines[i]);
    // The device name is still all blanks after each printout, and a blank name is what sends a
    // report to the printer.
    EXPECT_EQ(run.printouts[i].device_name, std::string(30, ' '));
    EXPECT_EQ(run.printouts[i].action, 2);  // printing does not touch ACTION
  }
  // Raw at start, raw and cooked around each of the two reports of each printout, cooked at
  // the end.
  std::vector<bool> modes{true};
  // Four printouts of two reports make eight pairs; with the first and last entries that is 18
  // switches. The two reports of a printout still share one job, as the four jobs above show.
  for (int i = 0; i < 8; ++i) modes.insert(modes.end(), {true, false});
  modes.push_back(false);
  EXPECT_EQ(printer.modes(), modes);
}

struct LeaveCase {
  const char* keys;
  int action_after;
};

// Enter ends the screen with action 0 and Esc with 2, with or without Ctrl. The keys x and F4
// start no printout and do not leave the screen, so the key after them decides the action.
TEST(SampleReports, LeavingThePrintScreenPrintsNothing) {
  const LeaveCase cases[] = {
      {"Enter", 0}, {"Ctrl-Enter", 0}, {"Esc", 2}, {"Ctrl-Esc", 2}, {"x Esc", 2}, {"F4 Enter", 0},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.keys);
    MemoryPrinter printer;
    const auto run = run_print_screen(c.keys, printer);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.action_after, c.action_after);
    EXPECT_TRUE(printer.bytes().empty());
  }
}

}  // namespace
}  // namespace sk
