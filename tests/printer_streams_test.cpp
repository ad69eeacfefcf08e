// The printer streams behind --printer and the spooler: a file appended to, a command run per
// job, and the faults each turns into.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "devices/file_printer.h"
#include "devices/job_printer.h"
#include "devices/printer_factory.h"
#include "tests/support/child_process.h"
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

TEST_F(PrinterStreams, AFifoWithoutAReaderIsOffLineAtOnceAndAStalledOneAfterTheTimeLimit) {
  const std::string fifo = path("printer.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FilePrinter p(fifo, std::chrono::milliseconds(200));
  int waits = 0;
  p.set_while_waiting([&] { ++waits; });
  EXPECT_EQ(p.write(bytes("x")).fault, fault::kNotReady);  // no reader: no wait in open(2)
  // A reader that never reads: the FIFO fills, and the printer gives up after the limit.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const Bytes big(1 << 20, 'x');
  const PrinterWrite w = p.write(big);
  EXPECT_EQ(w.fault, fault::kNotReady);
  EXPECT_GT(w.accepted, 0u);
  EXPECT_LT(w.accepted, big.size());
  EXPECT_GT(waits, 0);  // the program went on meanwhile
  ::close(reader);
}

TEST_F(PrinterStreams, ACommandThatDoesNotFinishInTimeIsStoppedAndOffLine) {
  const std::string pid_file = path("pid");
  JobPrinter p({"/bin/sh", "-c", "echo $$ > '" + pid_file + "'; exec sleep 1000"},
               std::chrono::milliseconds(300));
  int waits = 0;
  p.set_while_waiting([&] { ++waits; });
  p.write(bytes("x"));
  EXPECT_EQ(p.end_of_job(), fault::kNotReady);
  EXPECT_GT(waits, 0);
  const int pid = std::stoi(read(pid_file));
  EXPECT_NE(::kill(pid, 0), 0);  // stopped and reaped
}

TEST_F(PrinterStreams, WhetherACommandTookTheJobIsDecidedTheSameWayEveryTime) {
  const struct {
    const char* command;
    int fault;
  } cases[] = {
      {"|true", fault::kNotReady},       // ends without reading
      {"|head -c 1", fault::kNotReady},  // reads only part of it
      {"|cat >/dev/null; exit 3", fault::kNotReady},
      {"|cat >/dev/null", kNoFault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    for (int i = 0; i < 30; ++i) {
      auto p = make_printer(c.command);
      p->write(bytes("a printout\r\n\f"));
      ASSERT_EQ(p->end_of_job(), c.fault) << "run " << i;
    }
  }
}

TEST_F(PrinterStreams, ACommandGetsOnlyItsStandardDescriptorsAndAProcessGroupOfItsOwn) {
  // A descriptor this process has without close-on-exec, as one inherited from a shell.
  const int inherited = ::open("/dev/null", O_RDONLY);
  const std::string out = path("seen");
  // The shell's process group, and every descriptor above 2 it holds (tested while no
  // redirection of its own is open).
  auto p = make_printer("|cat > /dev/null; echo $$ $(cut -d' ' -f5 /proc/$$/stat) > '" + out +
                        "'; n=3; while [ $n -lt 256 ]; do test -e /proc/$$/fd/$n && echo $n >> '" +
                        out + "'; n=$((n+1)); done");
  p->write(bytes("x"));
  EXPECT_EQ(p->end_of_job(), kNoFault);
  ::close(inherited);
  std::istringstream seen(read(out));
  std::string pid, group, more;
  seen >> pid >> group;
  EXPECT_EQ(pid, group);
  EXPECT_NE(std::to_string(::getpgrp()), group);
  EXPECT_FALSE(seen >> more) << read(out);
}

// How many processes of a process group are still running (a zombie has ended).
int running_in_group(int group) {
  int running = 0;
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::ifstream in(e.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat) || stat.rfind(')') == std::string::npos) continue;
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    char state = 0;
    int parent = 0, pgrp = 0;
    if (fields >> state >> parent >> pgrp && pgrp == group && state != 'Z') ++running;
  }
  return running;
}

int pid_in(const std::string& file) {
  for (int i = 0; i < 500 && !fs::exists(file); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the line written whole
  std::ifstream in(file);
  int pid = 0;
  in >> pid;
  return pid;
}

// A print command that takes no bytes and does not end by itself, in a shell that waits for
// it (or that ignores SIGTERM, as does what it starts): the program ends while it waits.
TEST_F(PrinterStreams, ACommandStillRunningWhenTheProgramEndsIsEndedWithItsWholeGroup) {
  for (const char* trap : {"", "trap '' TERM; "}) {
    SCOPED_TRACE(trap);
    const std::string pid_file = path(*trap ? "pid-trapped" : "pid-plain");
    struct Quit {};  // as the stop box's Esc ends the program
    {
      JobPrinter p({"/bin/sh", "-c",
                    std::string(trap) + "echo $$ > '" + pid_file + "'; sleep 40; cat >/dev/null"});
      p.set_while_waiting([&] {
        if (fs::exists(pid_file)) throw Quit{};
      });
      p.write(bytes("a printout"));
      EXPECT_THROW(p.end_of_job(), Quit);
    }
    const int group = pid_in(pid_file);
    ASSERT_GT(group, 0);
    EXPECT_EQ(running_in_group(group), 0);
  }
  // The program ended by a signal while it waits for the command.
  const std::string print_routines =
      "Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter F1";
  for (const int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    fs::remove(path("pid"));
    fs::remove(path("skdemo.pid"));
    std::thread ender([&] {
      if (const int program = pid_in(path("skdemo.pid")); program > 0 && pid_in(path("pid")) > 0)
        ::kill(program, sig);
    });
    const test::ChildResult r = test::run_child(
        {"sh", "-c", "echo $$ > \"$0\"; exec \"$@\"", path("skdemo.pid"), SKDEMO_BINARY, "--keys",
         print_routines, "--printer", "|echo $$ > '" + path("pid") + "'; sleep 40; cat >/dev/null"},
        true);
    ender.join();
    EXPECT_EQ(r.signal, sig) << r.output;
    const int group = pid_in(path("pid"));
    ASSERT_GT(group, 0);
    int running = running_in_group(group);
    for (int i = 0; i < 200 && running > 0; ++i) {  // the signal reaches the group at once,
      std::this_thread::sleep_for(std::chrono::milliseconds(10));  // ending takes a moment
      running = running_in_group(group);
    }
    EXPECT_EQ(running, 0);
  }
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
