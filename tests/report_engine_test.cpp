// The report engine on small fixture reports: page start and end, counters, page breaks,
// output choice by device name, and what printer faults do to a write.
#include "print/report_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "devices/disk_report_files.h"
#include "devices/memory_printer.h"
#include "frame/procedure_table.h"
#include "frame/runtime.h"
#include "print/report_builder.h"
#include "tests/support/temp_dir.h"

namespace sk {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;

// Takes the characters without a terminating zero, so the result compares equal to exactly the
// bytes a device or file received.
Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Named files kept in memory, with every call recorded.
class FakeFiles final : public ReportFiles {
 public:
  // Answers error 2 for a name that is not in content. TheDeviceNameChoosesTheOutput relies on
  // this: "+new.txt" must first be tried for appending and then be created.
  FileOpen open_append(const std::string& name) override {
    calls.push_back("append " + name);
    if (!content.contains(name)) return {-1, 2};
    return give(name);
  }
  // A name starting with "bad" is refused with error 5 before content is touched. For other names
  // operator[] makes the entry if it is missing, and clear() empties one that was there, as
  // creating over an old file does.
  FileOpen create(const std::string& name) override {
    calls.push_back("create " + name);
    if (name.starts_with("bad")) return {-1, 5};
    content[name].clear();
    return give(name);
  }
  // Finds the file by its handle; at() throws for a number that give() did not hand out, so a
  // write to a wrong handle cannot pass unnoticed. It takes the whole span and reports no error.
  FileWrite write(int handle, std::span<const std::uint8_t> b) override {
    auto& c = content[names.at(handle)];
    c.insert(c.end(), b.begin(), b.end());
    return {b.size(), 0};
  }
  void close(int handle) override { calls.push_back("close " + std::to_string(handle)); }

  std::map<std::string, Bytes> content;
  std::map<int, std::string> names;
  std::vector<std::string> calls;

 private:
  // Numbers handles from 5 in order of opening: the first file gets 5, the second 6. close()
  // leaves the entry in names, so a number is not handed out twice.
  FileOpen give(const std::string& name) {
    const int h = 5 + static_cast<int>(names.size());
    names[h] = name;
    return {h, 0};
  }
};

struct Options {
  bool header = true, footer = true;
  int page_length = 0;
  bool global_counters = true;
  ReportVar device{};
};

// One report with an optional header "H" (1 line) and footer "F" (1 line), and a detail "D"
// of two lines.
struct Fixture {
  // Builds the definition in the order the builder's results are needed: the local counters first,
  // because the layout refers to them, then the report, then its details. Header and footer are
  // ordinary details that become special through set_header() and set_footer(). With an option
  // off, the detail still exists but is not attached to the page.
  explicit Fixture(const Options& o = {}) {
    ReportBuilder b(global_ref(Proc::PRNTQ1));
    ReportSpec layout;
    if (o.global_counters) {
      layout.line_counter.global = global::kLineNumber;
      layout.page_counter.global = global::kPageNumber;
    } else {
      line_var = b.int_var(-7);
      page_var = b.int_var(-7);
      layout.line_counter.local = line_var;
      layout.page_counter.local = page_var;
    }
    layout.device = o.device;
    layout.page_length = o.page_length;
    const PoolRef r = b.report(layout);
    const PoolRef h = b.detail(r, {band::text("H"), band::kLf}).detail;
    const PoolRef d = b.detail(r, {band::text("D"), band::kLf, band::kCr, band::kLf}).detail;
    const PoolRef f = b.detail(r, {band::text("F"), band::kLf}).detail;
    if (o.header) b.set_header(r, h);
    if (o.footer) b.set_footer(r, f);
    def = b.finish();
    report = b.offset_of(r);
    detail = b.offset_of(d);
    if (!o.global_counters) {
      line_ref = b.offset_of(line_var);
      page_ref = b.offset_of(page_var);
    }
  }

  // The engine works on the fixture's own definition, globals, printer and files, which is why the
  // tests can read handles, counters and output from the fixture afterwards. The fixture therefore
  // has to outlive the engine.
  ReportEngine engine(FaultHandler h = {}) {
    return ReportEngine({def, globals, printer, &files, std::move(h)});
  }
  // Reads the report's 16-bit handle from the definition's data, low byte first: the bytes 34 12
  // (hex) give 0x1234. The tests compare it with kPrinterHandle and kClosed to see whether the
  // report is open.
  std::uint16_t handle() const {
    const std::uint32_t at = def.data_offset(report + 12u);
    return static_cast<std::uint16_t>(def.data[at] | def.data[at + 1] << 8);
  }
  // The value starts one byte after the variable's offset. The cast to a signed type matters for
  // negative values: the bytes F9 FF (hex) give 0xFFF9, which is -7.
  std::int16_t local(Ref var) const {
    const std::uint32_t at = def.data_offset(var + 1u);
    return static_cast<std::int16_t>(def.data[at] | def.data[at + 1] << 8);
  }
  std::string printed() const { return {printer.bytes().begin(), printer.bytes().end()}; }

  Definition def;
  GlobalRecord globals;
  MemoryPrinter printer;
  FakeFiles files;
  Ref report = 0, detail = 0, line_ref = 0, page_ref = 0;
  PoolRef line_var, page_var;
};

// The handle changes on open and close although no byte is sent, so the state of a report does not
// depend on its having a header or footer. The CR that otherwise ends a page is left out as well.
TEST(ReportEngine, OpeningWithoutHeaderWritesNothingAndClosingWithoutFooterNotEvenACr) {
  Fixture f({.header = false, .footer = false});
  auto e = f.engine();
  e.open_report(f.report);
  EXPECT_TRUE(f.printer.bytes().empty());
  EXPECT_EQ(f.handle(), report::kPrinterHandle);
  e.close_report(f.report);
  EXPECT_TRUE(f.printer.bytes().empty());
  EXPECT_EQ(f.handle(), report::kClosed);
}

TEST(ReportEngine, PageLengthZeroEndsThePageWithOneCrBeforeTheFooter) {
  Fixture f;
  auto e = f.engine();
  e.open_report(f.report);
  e.print(f.detail);
  e.print(f.detail);
  e.close_report(f.report);
  // The last "\r" before F comes from the page end; the earlier ones belong to the detail's own
  // bands. With no page length there are no fill lines between that CR and the footer.
  EXPECT_EQ(f.printed(), "H\nD\n\r\nD\n\r\n\rF\n");
  // 1, then header lines + 1, then 2 lines a detail, then the footer's line.
  EXPECT_EQ(f.globals.line_number(), 2 + 2 + 2 + 1);
  EXPECT_EQ(f.globals.page_number(), 1);
}

TEST(ReportEngine, ClosingAClosedReportWritesNothing) {
  Fixture f;
  auto e = f.engine();
  e.close_report(f.report);
  EXPECT_TRUE(f.printer.bytes().empty());
  // Even the switch to raw mode is skipped, so closing a report that is not open does not reach
  // the printer at all.
  EXPECT_TRUE(f.printer.modes().empty());
  EXPECT_EQ(f.handle(), report::kClosed);
}

TEST(ReportEngine, OpeningAnOpenReportNeitherRestartsThePageCounterNorPrintsTheHeader) {
  Fixture f;
  auto e = f.engine();
  e.open_report(f.report);
  e.print(f.detail);
  e.open_report(f.report);
  // One H shows that the second open did nothing. The line counter agrees: 2 after the header,
  // plus 2 for the detail, and no restart.
  EXPECT_EQ(f.printed(), "H\nD\n\r\n");
  EXPECT_EQ(f.globals.page_number(), 1);
  EXPECT_EQ(f.globals.line_number(), 4);
}

TEST(ReportEngine, PrintOpensItsReportAndWritesTheHeaderFirst) {
  Fixture f;
  auto e = f.engine();
  e.print(f.detail);
  EXPECT_EQ(f.printed(), "H\nD\n\r\n");
  EXPECT_EQ(f.globals.line_number(), 1 + 1 + 2);  // header lines + 1 + detail lines
  EXPECT_EQ(f.globals.page_number(), 1);
  // The single entry is the switch to raw when the report was opened. The switch back comes with
  // close_report(), which is not called here.
  EXPECT_THAT(f.printer.modes(), ElementsAre(true));
}

TEST(ReportEngine, LocalCountersWorkLikeGlobalOnesAndAReopenedReportStartsAtPageOne) {
  Fixture f({.global_counters = false});
  auto e = f.engine();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    e.print(f.detail);
    EXPECT_EQ(f.local(f.line_ref), 4);
    EXPECT_EQ(f.local(f.page_ref), 1);
    e.close_report(f.report);
    EXPECT_EQ(f.local(f.line_ref), 5);
  }
  EXPECT_EQ(f.globals.line_number(), 0);  // the globals are untouched
}

TEST(ReportEngine, APageLengthBreaksPagesWithFillLinesAndANewHeader) {
  Fixture f({.page_length = 3});
  auto e = f.engine();
  e.print(f.detail);  // H, D: 2 lines on the page
  e.print(f.detail);  // 2 + 2 > 3: end the page (fill 1) and start page 2
  // Closing ends the page just as a break does, with CR, fill and footer, so both pages consist of
  // the same ten bytes. The page counter stays at 2 because closing starts no further page.
  e.close_report(f.report);
  EXPECT_EQ(f.printed(),
            "H\nD\n\r\n"  // page 1
            "\r\nF\n"     // its end: CR, 1 fill line, footer
            "H\nD\n\r\n"  // page 2
            "\r\nF\n");   // its end
  EXPECT_EQ(f.globals.page_number(), 2);
  // Page 2 started at 2 (header + 1), the detail, 1 fill line, the footer.
  EXPECT_EQ(f.globals.line_number(), 2 + 2 + 1 + 1);
}

TEST(ReportEngine, ThePrinterStreamIsNeverClosedAndSwitchesRawAndCookedPerReport) {
  Fixture f;
  auto e = f.engine();
  for (int i = 0; i < 3; ++i) {
    e.open_report(f.report);
    e.close_report(f.report);
  }
  // Each open adds true and each close adds false, so three rounds give three pairs.
  EXPECT_THAT(f.printer.modes(), ElementsAre(true, false, true, false, true, false));
  EXPECT_TRUE(f.files.calls.empty());
  EXPECT_EQ(f.printer.jobs().size(), 3u);  // the procedure's only report ends a job each time
}

// One device name and what it should lead to. The calls leave out the closing of the file, which
// the test adds to the expected number itself.
struct DeviceCase {
  std::string device;
  std::vector<std::string> calls;
  bool to_printer;
  std::uint16_t error_after_open;
};

// A report still opens when its device name is of no use: a blank name, a lone "+" and a file that
// cannot be created end up at the printer, with error 3 or 5 left in last_error(). Blanks around
// the name after a "+" are dropped, so "+  old.txt " appends to "old.txt".
TEST(ReportEngine, TheDeviceNameChoosesTheOutput) {
  const DeviceCase cases[] = {
      {"", {}, true, 3},
      {"+", {}, true, 3},
      {"out.txt", {"create out.txt"}, false, 0},
      {"+  old.txt ", {"append old.txt"}, false, 0},
      {"+new.txt", {"append new.txt", "create new.txt"}, false, 0},
      {"bad.txt", {"create bad.txt"}, true, 5},
      // A name is a file, whatever it looks like.
      {"|rm -rf x", {"create |rm -rf x"}, false, 0},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE("device \"" + c.device + "\"");
    Fixture f({.device = {.global = global::kDeviceName}});
    f.files.content["old.txt"] = bytes("old");
    auto name = f.globals.device_name();
    // The name is a field of fixed width without a terminator, so the part behind a short name has
    // to hold blanks.
    std::ranges::fill(name, ' ');
    std::ranges::copy(c.device, name.begin());
    auto e = f.engine();
    e.open_report(f.report);
    EXPECT_EQ(e.last_error(), c.error_after_open);
    e.close_report(f.report);
    // A report that went to a file makes one more call than the case lists, the close. For
    // "+new.txt" that is append, create and close, 3 in all.
    EXPECT_EQ(f.files.calls.size(), c.calls.size() + (c.to_printer ? 0 : 1));
    for (std::size_t i = 0; i < c.calls.size(); ++i) EXPECT_EQ(f.files.calls[i], c.calls[i]);
    EXPECT_EQ(f.printer.bytes().empty(), !c.to_printer);
  }
}

TEST(ReportEngine, AppendingKeepsAFilesContent) {
  Fixture f({.device = {.global = global::kDeviceName}});
  f.files.content["old.txt"] = bytes("old");
  auto name = f.globals.device_name();
  std::ranges::copy(std::string_view("+old.txt"), name.begin());
  auto e = f.engine();
  e.print(f.detail);
  e.close_report(f.report);
  EXPECT_EQ(f.files.content["old.txt"], bytes("oldH\nD\n\r\n\rF\n"));
  EXPECT_EQ(f.files.calls.back(), "close 5");
  EXPECT_TRUE(f.printer.modes().empty());  // a file is no character device
}

TEST(ReportEngine, PosixFilesAppendToExistingFilesAndCreateOthers) {
  const test::TempDir tmp("files");
  const auto& dir = tmp.path();
  const std::string old = (dir / "old.txt").string(), fresh = (dir / "fresh.txt").string();
  // The temporary stream is destroyed at the end of the statement, which flushes and closes it.
  // The text is thus on disk before DiskReportFiles opens the same path.
  std::ofstream(old) << "old";
  std::ofstream(fresh) << "stale";
  DiskReportFiles files;
  const FileOpen a = files.open_append(old);
  const FileOpen c = files.create(fresh);
  ASSERT_EQ(a.handle, 5);
  ASSERT_EQ(c.handle, 6);
  // The plus sign is plain data here. It means appending only at the start of a device name, which
  // this test does not use.
  files.write(a.handle, bytes("+new"));
  files.write(c.handle, bytes("new"));
  files.close(a.handle);
  files.close(c.handle);
  EXPECT_EQ(files.open_append((dir / "missing").string()).error, 2);
  EXPECT_EQ(files.create((dir / "no-dir" / "x").string()).error, 2);
  EXPECT_EQ(test::read_file(old), "old+new");
  EXPECT_EQ(test::read_file(fresh), "new");
}

// Two writes in a row fail with one byte taken each time. Sending the whole buffer again after the
// first fault would print a second H; the exact output shows that no byte is lost or doubled. Once
// a retry has succeeded, no error remains.
TEST(ReportEngine, RetryResumesFromTheFirstByteTheDeviceDidNotTake) {
  Fixture f;
  f.printer.fail_writes(2, fault::kOutOfPaper, 1);
  std::vector<int> faults;
  auto e = f.engine([&](int fault) {
    faults.push_back(fault);
    return FaultChoice::Retry;
  });
  e.print(f.detail);
  EXPECT_EQ(f.printed(), "H\nD\n\r\n");
  EXPECT_THAT(faults, ElementsAre(9, 9));
  EXPECT_EQ(e.last_error(), 0);
}

TEST(ReportEngine, IgnoreTreatsTheWriteAsDone) {
  Fixture f;
  f.printer.fail_writes(1, fault::kNotReady, 1);  // the header's first byte only
  auto e = f.engine([](int) { return FaultChoice::Ignore; });
  e.print(f.detail);
  // The header's line feed is lost: the device took H, and Ignore gives up the rest of that write
  // without trying again. The detail follows directly.
  EXPECT_EQ(f.printed(), "HD\n\r\n");
  EXPECT_EQ(f.globals.line_number(), 4);  // as after a header that was written
  EXPECT_EQ(e.last_error(), 0);
}

TEST(ReportEngine, FailRecordsTheErrorAndAbandonsTheStep) {
  Fixture f;
  auto e = f.engine([](int) { return FaultChoice::Fail; });
  e.print(f.detail);
  f.printer.fail_writes(1, fault::kNotReady);  // the page end's CR
  e.close_report(f.report);
  EXPECT_EQ(e.last_error(), 21);
  EXPECT_EQ(f.printed(), "H\nD\n\r\n");    // no footer after the failed CR
  EXPECT_EQ(f.handle(), report::kClosed);  // the report is closed all the same
  // The report was closed in spite of the fault, so this print has to open it again, and the
  // earlier error 21 is gone once it succeeds.
  e.print(f.detail);
  EXPECT_EQ(e.last_error(), 0);  // each statement starts afresh
}

// Abort leaves print() by an exception, so nothing after the failing write runs. The exit code is
// 0, as for a normal end.
TEST(ReportEngine, AbortEndsTheProgramAtOnce) {
  Fixture f;
  f.printer.fail_writes(1, fault::kNotReady);
  auto e = f.engine([](int) { return FaultChoice::Abort; });
  try {
    e.print(f.detail);
    FAIL() << "no ProgramExit";
  } catch (const ProgramExit& x) {
    EXPECT_EQ(x.code, 0);
  }
  EXPECT_TRUE(f.printer.bytes().empty());
}

// Here the fault comes when the job is handed over, after its bytes were accepted. Retry must hand
// over the complete job again; one prompt and one job with the full text show that it is neither
// cut nor doubled.
TEST(ReportEngine, AJobTheSpoolerRefusedIsRetriedWhole) {
  Fixture f;
  f.printer.fail_jobs(1, fault::kNotReady);
  int prompts = 0;
  auto e = f.engine([&](int) {
    ++prompts;
    return FaultChoice::Retry;
  });
  e.print(f.detail);
  e.close_report(f.report);
  EXPECT_EQ(prompts, 1);
  ASSERT_EQ(f.printer.jobs().size(), 1u);
  EXPECT_EQ(f.printer.jobs()[0], bytes("H\nD\n\r\n\rF\n"));
}

TEST(ReportEngine, AShortWriteWithoutAFaultSetsError5) {
  Fixture f;
  // A device that takes less than it was given and reports nothing.
  class Short final : public Printer {
   public:
    PrinterWrite write(std::span<const std::uint8_t> b) override {
      // The two bytes of the header "H\n" give 1 taken. As no fault is reported, the engine can
      // notice the loss only by comparing the count with what it sent.
      return {b.size() / 2, kNoFault};
    }
    void set_raw(bool) override {}
  } shorty;
  // Neither files nor a fault handler are given: the report goes to the printer, and no fault is
  // raised that would need an answer.
  ReportEngine e({f.def, f.globals, shorty, nullptr, {}});
  e.print(f.detail);
  EXPECT_EQ(e.last_error(), report::kShortWrite);
}

}  // namespace
}  // namespace sk
