// The printer streams behind --printer and the spooler: a file appended to, a command run per
// job, and the faults each turns into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "devices/file_printer.h"
#include "devices/job_printer.h"
#include "devices/printer_factory.h"
#include "tests/support/temp_dir.h"

namespace sk {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

class PrinterStreams : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return tmp_.file(name); }
  static std::string read(const std::string& p) { return test::read_file(p); }
  test::TempDir tmp_{"streams"};
  const fs::path& dir_ = tmp_.path();
};

TEST_F(PrinterStreams, AFileIsCreatedWhenMissingAndAppendedTo) {
  std::ofstream(path("old.prn")) << "old|";
  for (const char* name : {"old.prn", "new.prn"}) {
    SCOPED_TRACE(name);
    auto p = make_printer(path(name));
    const PrinterWrite w = p->write(bytes("a\r\n\f"));
    EXPECT_EQ(w.fault, kNoFault);
    EXPECT_EQ(w.accepted, 4u);
    EXPECT_EQ(p->end_of_job(), kNoFault);
  }
  EXPECT_EQ(read(path("old.prn")), "old|a\r\n\f");
  EXPECT_EQ(read(path("new.prn")), "a\r\n\f");
}

TEST_F(PrinterStreams, FileFaultsAreOffLineOrOutOfPaper) {
  FilePrinter missing(path("no-dir/out.prn"));
  EXPECT_EQ(missing.write(bytes("x")).fault, fault::kNotReady);
  fs::create_directories(dir_ / "no-dir");
  EXPECT_EQ(missing.write(bytes("x")).fault, kNoFault);  // the open is tried again
  FilePrinter full("/dev/full");
  const PrinterWrite w = full.write(bytes("x"));
  EXPECT_EQ(w.fault, fault::kOutOfPaper);
  EXPECT_EQ(w.accepted, 0u);
}

TEST_F(PrinterStreams, ACommandRunsOncePerJobAndReadsItsBytes) {
  const std::string out = path("jobs.txt");
  auto p = make_printer("|cat >> '" + out + "'; echo END >> '" + out + "'");
  p->write(bytes("one "));
  p->write(bytes("job\n"));
  EXPECT_EQ(p->end_of_job(), kNoFault);
  p->write(bytes("two\n"));
  EXPECT_EQ(p->end_of_job(), kNoFault);
  EXPECT_EQ(read(out), "one job\nEND\ntwo\nEND\n");
}

TEST_F(PrinterStreams, ARefusedJobIsKeptAndRetriedWhole) {
  // The command refuses the first job (no flag file yet) and takes the next attempt.
  const std::string flag = path("ready"), out = path("taken.txt");
  auto p = make_printer("|test -e '" + flag + "' || exit 1; cat > '" + out + "'");
  p->write(bytes("whole "));
  p->write(bytes("job"));
  EXPECT_EQ(p->end_of_job(), fault::kNotReady);
  std::ofstream(flag) << "";
  EXPECT_EQ(p->end_of_job(), kNoFault);
  EXPECT_EQ(read(out), "whole job");
  // An abandoned job is gone: the next job holds only its own bytes.
  fs::remove(flag);
  p->write(bytes("lost"));
  EXPECT_EQ(p->end_of_job(), fault::kNotReady);
  p->abandon_job();
  std::ofstream(flag) << "";
  p->write(bytes("next"));
  EXPECT_EQ(p->end_of_job(), kNoFault);
  EXPECT_EQ(read(out), "next");
}

TEST_F(PrinterStreams, ACommandThatStopsReadingRefusesTheJobWithoutHarmingTheProgram) {
  auto p = make_printer("|exit 0");
  const Bytes big(1 << 20, 'x');  // more than a pipe holds
  EXPECT_EQ(p->write(big).fault, kNoFault);
  EXPECT_EQ(p->end_of_job(), fault::kNotReady);
}

TEST_F(PrinterStreams, AMissingSpoolerIsAPrinterOffLine) {
  JobPrinter p({"skdemo-no-such-spooler", "-o", "raw"});
  const PrinterWrite w = p.write(bytes("x"));
  EXPECT_EQ(w.fault, fault::kNotReady);
  EXPECT_EQ(w.accepted, 0u);
  EXPECT_EQ(p.end_of_job(), kNoFault);  // nothing was taken, so there is no job
}

TEST(PrinterDestination, AnEmptyCommandIsAnError) {
  EXPECT_TRUE(printer_destination_error("|"));
  EXPECT_TRUE(printer_destination_error("|   "));
  EXPECT_FALSE(printer_destination_error(""));
  EXPECT_FALSE(printer_destination_error("/tmp/out.prn"));
  EXPECT_FALSE(printer_destination_error("|lp -o raw"));
}

}  // namespace
}  // namespace sk
