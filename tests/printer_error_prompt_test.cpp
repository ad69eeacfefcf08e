// The printer-error prompt, headless, on real printer streams that fail: a file in a missing
// directory (off line) and /dev/full (out of paper), answered with each of R, A, F and I.
#include "print/printer_error_prompt.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "devices/file_printer.h"
#include "tests/support/headless.h"
#include "tests/support/print_run.h"
#include "tests/support/temp_dir.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using test::run_print_screen;
using test::ScreenView;

class PromptTest : public ::testing::Test {
 protected:
  std::string missing_path() const { return (dir_ / "queue" / "out.prn").string(); }
  test::TempDir tmp_{"prompt"};
  const fs::path& dir_ = tmp_.path();
};

bool shows_prompt(const ScreenView& s) { return s.text(9, 14, 17) == "Error on Printer "; }

int prompts(const test::PrintRun& run) {
  int n = 0;
  for (const auto& s : run.screens) n += shows_prompt(ScreenView(s));
  return n;
}

TEST_F(PromptTest, TheOffLinePromptLooksAsTheSystemDrawsIt) {
  FilePrinter printer(missing_path());
  const auto run = run_print_screen("F1 x A", printer);
  ASSERT_EQ(run.screens.size(), 3u);
  const ScreenView before = ScreenView(run.screens[0]);
  const ScreenView p = ScreenView(run.screens[1]);
  ASSERT_TRUE(shows_prompt(p));
  EXPECT_EQ(p.text(7, 12, 3), "╔══");
  EXPECT_EQ(p.text(7, 64, 2), "═╗");
  EXPECT_EQ(p.text(12, 12, 1), "║");
  EXPECT_EQ(p.text(12, 65, 1), "║");
  EXPECT_EQ(p.text(15, 12, 2), "╚═");
  EXPECT_EQ(p.text(15, 65, 1), "╝");
  EXPECT_EQ(p.text(10, 14, 16), "Printer off-line");
  EXPECT_EQ(p.text(11, 14, 7), "Action:");
  EXPECT_EQ(p.text(11, 30, 33), "(R)etry  - After correcting error");
  EXPECT_EQ(p.text(12, 30, 28), "(A)bort  - End this program!");
  EXPECT_EQ(p.text(13, 30, 34), "(F)ail   - Return error to program");
  EXPECT_EQ(p.text(14, 30, 33), "(I)gnore - Error is not important");
  for (int r = 7; r <= 15; ++r)
    for (int c = 12; c <= 65; ++c) {
      const bool letter = c == 31 && r >= 11 && r <= 14;
      ASSERT_EQ(p.attr(r, c), letter ? 0xCF : 0x4F) << r << "," << c;
    }
  // The shadow: right and below, the characters kept, dark grey on black.
  for (int r = 8; r <= 16; ++r) {
    EXPECT_EQ(p.attr(r, 66), 0x08) << r;
    EXPECT_EQ(p.text(r, 66, 1), before.text(r, 66, 1)) << r;
  }
  for (int c = 13; c <= 65; ++c) {
    EXPECT_EQ(p.attr(16, c), 0x08) << c;
    EXPECT_EQ(p.text(16, c, 1), before.text(16, c, 1)) << c;
  }
  EXPECT_EQ(p.attr(7, 66), before.attr(7, 66));
  EXPECT_EQ(p.attr(16, 12), before.attr(16, 12));
  EXPECT_EQ(p.cursor_line(), "cursor 11 21 normal");
  // "x" is no answer: the default beep, and the prompt waits again.
  EXPECT_TRUE(shows_prompt(ScreenView(run.screens[2])));
  EXPECT_EQ(std::count(run.trace.begin(), run.trace.end(), "beep 150 2"), 1);
}

TEST_F(PromptTest, RetryAfterTheFaultIsMendedPrintsTheWholePrintoutOnce) {
  // The user makes the printer ready while the prompt is up: the directory appears.
  class Mending final : public Printer {
   public:
    Mending(std::string path, fs::path dir) : file_(std::move(path)), dir_(std::move(dir)) {}
    PrinterWrite write(std::span<const std::uint8_t> b) override {
      const PrinterWrite w = file_.write(b);
      if (w.fault != kNoFault) fs::create_directories(dir_);
      return w;
    }
    void set_raw(bool) override {}

   private:
    FilePrinter file_;
    fs::path dir_;
  };
  Mending printer(missing_path(), dir_ / "queue");
  const auto run = run_print_screen("F1 r Esc", printer);
  EXPECT_EQ(prompts(run), 1);
  EXPECT_EQ(test::read_file(missing_path()).size(), 2373u);
  // The screen beneath the prompt is back as it was.
  EXPECT_EQ(run.screens.back(), run.screens.front());
  EXPECT_EQ(run.exit_code, 0);
}

TEST_F(PromptTest, OnAFullDiskRetryAsksAgainAndAbortEndsTheProgramAtOnce) {
  FilePrinter printer("/dev/full");
  const auto run = run_print_screen("F2 R R A", printer);
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.screens.size(), 4u);  // the print screen, then the prompt three times
  EXPECT_EQ(prompts(run), 3);
  EXPECT_EQ(ScreenView(run.screens[1]).text(10, 14, 20), "Printer out of paper");
  EXPECT_EQ(run.action_after, -1);  // PRNTME never returned
  EXPECT_TRUE(run.printouts.empty());
  // As at a normal end: the cursor at row 25, column 1; the prompt gone.
  EXPECT_EQ(ScreenView(run.final_screen).cursor_line().rfind("cursor 25 1", 0), 0u);
  EXPECT_FALSE(shows_prompt(ScreenView(run.final_screen)));
}

TEST_F(PromptTest, FailAbandonsEachWriteAndTheDeviceNameIsBlankAfterwards) {
  FilePrinter printer("/dev/full");
  // Title block, listing body, detail X, detail Y, the page end's CR (the notes are abandoned
  // with it).
  const auto run = run_print_screen("F1 F f F F F Esc", printer);
  EXPECT_EQ(prompts(run), 5);
  ASSERT_EQ(run.printouts.size(), 1u);
  EXPECT_EQ(run.printouts[0].device_name, std::string(30, ' '));
  EXPECT_EQ(run.printouts[0].page_number, 1);
  EXPECT_EQ(run.screens.back(), run.screens.front());
  EXPECT_EQ(run.action_after, 2);
}

TEST_F(PromptTest, IgnoreLetsThePrintoutRunOnPastEveryWrite) {
  FilePrinter printer(missing_path());
  const auto run = run_print_screen("F3 I I i I I I Enter", printer);
  EXPECT_EQ(prompts(run), 6);  // every write of the printout, the notes too
  ASSERT_EQ(run.printouts.size(), 1u);
  EXPECT_EQ(run.printouts[0].line_number, 43);  // as if every write had been done
  EXPECT_EQ(run.printouts[0].device_name, std::string(30, ' '));
  EXPECT_EQ(run.action_after, 0);
  EXPECT_FALSE(fs::exists(missing_path()));
}

TEST(PromptMessages, ThePrinterShowsOutOfPaperOrOffLine) {
  EXPECT_EQ(printer_fault_message(fault::kOutOfPaper), "Printer out of paper");
  for (int f : {0, 2, 4, 8, 12}) EXPECT_EQ(printer_fault_message(f), "Printer off-line") << f;
}

}  // namespace
}  // namespace sk
