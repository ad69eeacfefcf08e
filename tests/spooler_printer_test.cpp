// Printing through the system's print spooler. First the spooler printer on a stand-in spooler:
// when it asks for the queue, what it collects, what it hands over and when. Then the real
// thing: a raw queue of the system's spooler on an AppSocket printer that a listener of the
// test plays on loopback, which must receive exactly the printouts' bytes, one connection (one
// job) per printout, whatever the user answered at the printer-error prompt. Those need root
// for lpadmin; they start the scheduler when it is not running, and stop what they started.
#include "devices/spooler_printer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "devices/cups_spooler.h"
#include "devices/memory_printer.h"
#include "devices/printer_factory.h"
#include "tests/support/child_process.h"
#include "tests/support/headless.h"
#include "tests/support/print_run.h"

namespace sk {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A spooler that answers from a script: each lookup of the queue takes the next problem (none
// when the script has run out), each hand-over the next refusal.
struct ScriptedSpooler {
  std::vector<std::string> problems, refusals;
  int lookups = 0;
  std::vector<std::pair<std::string, std::string>> taken;  // queue and job, as handed over

  std::unique_ptr<Spooler> spooler() {
    class View final : public Spooler {
     public:
      explicit View(ScriptedSpooler& s) : s_(s) {}
      Queue default_queue() override {
        ++s_.lookups;
        return {"queue" + std::to_string(s_.lookups), next(s_.problems)};
      }
      std::string submit_raw(const std::string& queue, std::span<const std::uint8_t> job) override {
        std::string refusal = next(s_.refusals);
        if (refusal.empty()) s_.taken.emplace_back(queue, std::string(job.begin(), job.end()));
        return refusal;
      }

     private:
      static std::string next(std::vector<std::string>& answers) {
        if (answers.empty()) return {};
        std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
      }
      ScriptedSpooler& s_;
    };
    return std::make_unique<View>(*this);
  }
};

using Taken = std::vector<std::pair<std::string, std::string>>;

TEST(SpoolerPrinter, APrintoutAsksForItsQueueAtTheFirstWriteAndGoesThereAsOneJob) {
  ScriptedSpooler s;
  SpoolerPrinter p(s.spooler());
  EXPECT_EQ(p.end_of_job(), kNoFault);  // nothing written: no job, no question
  EXPECT_EQ(s.lookups, 0);
  const PrinterWrite w = p.write(bytes("one "));
  EXPECT_EQ(w.accepted, 4u);
  EXPECT_EQ(w.fault, kNoFault);
  p.write(bytes("job"));
  EXPECT_EQ(s.lookups, 1);
  EXPECT_TRUE(s.taken.empty());  // nothing leaves before the printout ends
  EXPECT_EQ(p.end_of_job(), kNoFault);
  p.write(bytes("two"));
  EXPECT_EQ(p.end_of_job(), kNoFault);
  EXPECT_EQ(s.taken, (Taken{{"queue1", "one job"}, {"queue2", "two"}}));
  EXPECT_EQ(p.fault_reason(), "");
}

TEST(SpoolerPrinter, WhileTheQueueCannotTakeJobsEveryWriteIsOffLineAndTakesNothing) {
  ScriptedSpooler s;
  s.problems = {"the print queue \"q\" is stopped", "no default destination"};
  SpoolerPrinter p(s.spooler());
  for (const char* reason : {"the print queue \"q\" is stopped", "no default destination"}) {
    const PrinterWrite w = p.write(bytes("lost"));
    EXPECT_EQ(w.accepted, 0u);
    EXPECT_EQ(w.fault, fault::kNotReady);
    EXPECT_EQ(p.fault_reason(), reason);
  }
  // The queue takes jobs again: the printout runs on from this write.
  EXPECT_EQ(p.write(bytes("kept")).fault, kNoFault);
  EXPECT_EQ(p.fault_reason(), "");
  EXPECT_EQ(p.end_of_job(), kNoFault);
  EXPECT_EQ(s.taken, (Taken{{"queue3", "kept"}}));
}

TEST(SpoolerPrinter, ARefusedJobIsKeptForARetryAndSentOnceOrAbandoned) {
  ScriptedSpooler s;
  s.refusals = {"Destination \"q\" is not accepting jobs.", "refused"};
  SpoolerPrinter p(s.spooler());
  p.write(bytes("whole "));
  p.write(bytes("job"));
  EXPECT_EQ(p.end_of_job(), fault::kNotReady);
  EXPECT_EQ(p.fault_reason(), "Destination \"q\" is not accepting jobs.");
  EXPECT_EQ(p.end_of_job(), fault::kNotReady);
  EXPECT_EQ(p.end_of_job(), kNoFault);  // the third try is taken, whole, to the same queue
  EXPECT_EQ(p.fault_reason(), "");
  s.refusals = {"refused"};
  p.write(bytes("lost"));
  EXPECT_EQ(p.end_of_job(), fault::kNotReady);
  p.abandon_job();
  p.write(bytes("next"));
  EXPECT_EQ(p.end_of_job(), kNoFault);
  EXPECT_EQ(s.taken, (Taken{{"queue1", "whole job"}, {"queue3", "next"}}));
}

TEST(SpoolerPrinter, APrintoutCutShortIsHandedOverAsItStandsButARefusedOneIsNot) {
  ScriptedSpooler s;
  { SpoolerPrinter(s.spooler()).write(bytes("title only")); }
  EXPECT_EQ(s.taken, (Taken{{"queue1", "title only"}}));
  s.refusals = {"refused"};
  {
    SpoolerPrinter p(s.spooler());
    p.write(bytes("refused"));
    EXPECT_EQ(p.end_of_job(), fault::kNotReady);
  }
  EXPECT_EQ(s.taken.size(), 1u);
  // A hand-over that fails for want of memory there ends nothing.
  class Failing final : public Spooler {
    Queue default_queue() override { return {"q", {}}; }
    std::string submit_raw(const std::string&, std::span<const std::uint8_t>) override {
      throw std::bad_alloc();
    }
  };
  { SpoolerPrinter(std::make_unique<Failing>()).write(bytes("title only")); }
}

// A print server on a unix socket, which CUPS_SERVER names while it lives: it takes every
// connection and reads what comes, and never answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path_.c_str());
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    ::setenv("CUPS_SERVER", path_.c_str(), 1);
    thread_ = std::thread([this] { serve(); });
  }
  ~SilentServer() {
    stop_ = true;
    thread_.join();
    for (const int c : clients_) ::close(c);
    ::close(fd_);
    ::unlink(path_.c_str());
    ::unsetenv("CUPS_SERVER");
  }
  const std::string& path() const { return path_; }

 private:
  void serve() {
    while (!stop_) {
      std::vector<pollfd> fds{{fd_, POLLIN, 0}};
      for (const int c : clients_) fds.push_back({c, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
      if (fds[0].revents & POLLIN)
        clients_.push_back(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
      char buf[4096];
      for (std::size_t i = 1; i < fds.size(); ++i)
        if (fds[i].revents & POLLIN) [[maybe_unused]]
          auto n = ::read(fds[i].fd, buf, sizeof buf);
    }
  }
  const std::string path_ = "/tmp/skdemo-silent-spooler-" + std::to_string(::getpid()) + ".sock";
  int fd_ = -1;
  std::vector<int> clients_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(SpoolerOnItsSocket, ASilentSpoolerIsWaitedForLikeAnyPrinterAndGivenUpAtTheTimeLimit) {
  const SilentServer silent;
  struct Quit {};  // as the stop box's Esc ends the program
  const struct {
    const char* exchange;
    std::function<std::string(Spooler&)> run;
  } cases[] = {
      {"the queue", [](Spooler& s) { return s.default_queue().problem; }},
      {"the job", [](Spooler& s) { return s.submit_raw("q", bytes("a printout")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exchange);
    CupsSpooler spooler(1s);
    int looks = 0;
    spooler.set_while_waiting([&] { ++looks; });
    EXPECT_EQ(c.run(spooler),
              "the print spooler at " + silent.path() + " did not answer within 1 s");
    EXPECT_GT(looks, 20);  // the screen and the keys were looked after all along
    // Ctrl-Break's stop box comes up in the wait, and quitting there ends it at once.
    spooler.set_while_waiting([&] {
      if (++looks > 30) throw Quit{};
    });
    looks = 0;
    EXPECT_THROW(c.run(spooler), Quit);
    EXPECT_EQ(looks, 31);
  }
}

TEST(SpoolerOnItsSocket, WhatTheSpoolerPrinterSaysHasControlCodesEscaped) {
  // The server's name comes from the environment, and goes into the reason shown after the run.
  ::setenv("CUPS_SERVER",
           "/tmp/skdemo-no-such\x1b]0;x\x07-\xc2\x9b"
           "2J.sock",
           1);
  const auto printer = make_printer("", 5s);
  EXPECT_EQ(printer->write(bytes("x")).fault, fault::kNotReady);
  ::unsetenv("CUPS_SERVER");
  EXPECT_EQ(
      printer->fault_reason().rfind(
          "cannot reach the print spooler at /tmp/skdemo-no-such\\x1b]0;x\\x07-\\u009b2J.sock: ",
          0),
      0u)
      << printer->fault_reason();
}

// Runs a command without a shell, its output discarded; gives its exit status.
int run_command(const std::vector<std::string>& argv) {
  return test::run_child(argv, true).exit_code;
}

std::set<std::string> open_descriptors() {
  std::set<std::string> fds;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
    fds.insert(e.path().filename());
  return fds;
}

void (*sigpipe_handler())(int) {
  struct sigaction now {};
  ::sigaction(SIGPIPE, nullptr, &now);
  return now.sa_handler;
}

bool scheduler_answers() {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strcpy(a.sun_path, "/run/cups/cups.sock");
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

// An AppSocket printer on loopback: every connection is one job, read to its end.
class SocketPrinter {
 public:
  SocketPrinter() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    ::listen(fd_, 8);
    thread_ = std::thread([this] { serve(); });
  }
  ~SocketPrinter() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }
  // The jobs received, once there are n of them (or what came within the timeout).
  std::vector<Bytes> wait_for(std::size_t n, std::chrono::seconds timeout) {
    std::unique_lock lock(m_);
    cv_.wait_for(lock, timeout, [&] { return jobs_.size() >= n; });
    return jobs_;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      Bytes job;
      std::uint8_t buf[4096];
      for (ssize_t r; (r = ::read(c, buf, sizeof buf)) > 0;) job.insert(job.end(), buf, buf + r);
      ::close(c);
      std::lock_guard lock(m_);
      jobs_.push_back(std::move(job));
      cv_.notify_all();
    }
  }
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<Bytes> jobs_;
};

// The spooler printer with the user at the prompt: at the first fault the user mends the
// queue with a command, as before pressing R. `after_first_write` runs once the printout's
// first write has been taken (to spoil the queue while the printout is under way). Records
// where each fault came and why.
class UserAtThePrompt final : public Printer {
 public:
  UserAtThePrompt(std::vector<std::string> mend, std::vector<std::string> after_first_write = {})
      : mend_(std::move(mend)), after_first_write_(std::move(after_first_write)) {}
  PrinterWrite write(std::span<const std::uint8_t> b) override {
    ++writes_;
    const PrinterWrite w = printer_->write(b);
    if (w.fault != kNoFault) {
      faulted("write " + std::to_string(writes_));
    } else if (!after_first_write_.empty()) {
      run_command(after_first_write_);
      after_first_write_.clear();
    }
    return w;
  }
  void set_raw(bool raw) override { printer_->set_raw(raw); }
  int end_of_job() override {
    const int f = printer_->end_of_job();
    if (f != kNoFault) faulted("job end");
    return f;
  }
  void abandon_job() override { printer_->abandon_job(); }

  std::vector<std::string> faults;  // "write N" or "job end", then ": " and the reason

 private:
  void faulted(const std::string& where) {
    faults.push_back(where + ": " + printer_->fault_reason());
    if (!mend_.empty()) run_command(mend_);
    mend_.clear();
  }
  std::unique_ptr<Printer> printer_ = make_printer("");  // the system spooler, to LPDEST
  std::vector<std::string> mend_, after_first_write_;
  int writes_ = 0;
};

class SpoolerTest : public ::testing::Test {
 protected:
  // A queue of this test process's own: other runs of the tests may share the scheduler.
  const std::string queue_ = "skdemo-test-" + std::to_string(::getpid());

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to add a print queue with lpadmin";
    // One spooler test at a time on this machine: whoever started the scheduler stops it.
    lock_ = ::open("/tmp/skdemo-spooler-test.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(lock_, 0);
    ASSERT_EQ(::flock(lock_, LOCK_EX), 0);
    if (!scheduler_answers()) {
      cupsd_ = ::fork();
      if (cupsd_ == 0) {
        // Its own session, no standard input, its messages in its own log.
        ::setsid();
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl("/usr/sbin/cupsd", "cupsd", "-f", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      for (int i = 0; i < 100 && !scheduler_answers(); ++i) std::this_thread::sleep_for(100ms);
      ASSERT_TRUE(scheduler_answers()) << "the scheduler (cupsd) did not start";
    }
    remove_stale_queues();
    listener_ = std::make_unique<SocketPrinter>();
    ASSERT_EQ(run_command({"lpadmin", "-p", queue_, "-E", "-v",
                           "socket://127.0.0.1:" + std::to_string(listener_->port()), "-m", "raw"}),
              0)
        << "lpadmin could not make the raw queue";
    ::setenv("LPDEST", queue_.c_str(), 1);
  }

  void TearDown() override {
    if (lock_ < 0) return;
    if (listener_) run_command({"lpadmin", "-x", queue_});
    listener_.reset();
    if (cupsd_ > 0) {
      ::kill(cupsd_, SIGTERM);
      ::waitpid(cupsd_, nullptr, 0);
    }
    ::unsetenv("LPDEST");
    ::close(lock_);
  }

  // Queues that a test run cut short left behind: none of them is in use while we hold the lock.
  static void remove_stale_queues() {
    std::istringstream names(test::run_child({"lpstat", "-e"}).output);
    for (std::string name; std::getline(names, name);)
      if (name.starts_with("skdemo-test")) run_command({"lpadmin", "-x", name});
  }

  // The printouts as the report engine hands them over for the same keys, to a printer that
  // fails its first `failed_writes` writes with "Printer off-line".
  static std::vector<Bytes> expected_jobs(std::string_view keys, int failed_writes = 0) {
    MemoryPrinter memory;
    memory.fail_writes(failed_writes, fault::kNotReady);
    test::run_print_screen(keys, memory);
    return memory.jobs();
  }

  static void expect_off_line_prompt(const std::string& screen) {
    const test::ScreenView prompt(screen);
    EXPECT_EQ(prompt.text(9, 14, 17), "Error on Printer ");
    EXPECT_EQ(prompt.text(10, 14, 16), "Printer off-line");
  }

  std::unique_ptr<SocketPrinter> listener_;
  pid_t cupsd_ = -1;
  int lock_ = -1;
};

TEST_F(SpoolerTest, PrintoutsReachTheRawQueueWholeAndInOrder) {
  const auto expected = expected_jobs("F1 F2 F3 Esc");
  ASSERT_EQ(expected.size(), 3u);
  const auto fds = open_descriptors();
  const auto sigpipe = sigpipe_handler();
  const auto printer = make_printer("");
  const auto run = test::run_print_screen("F1 F2 F3 Esc", *printer);
  EXPECT_EQ(run.screens.size(), 4u);  // no prompt came up
  EXPECT_EQ(listener_->wait_for(3, 60s), expected);
  // Nothing of the spooler's stays with the program: no descriptor, no change to SIGPIPE.
  EXPECT_EQ(open_descriptors(), fds);
  EXPECT_EQ(sigpipe_handler(), sigpipe);
}

TEST_F(SpoolerTest, AQueueThatCannotTakeJobsIsOffLineAtTheFirstWriteAndRetryPrintsItAll) {
  const struct {
    const char *spoil, *mend, *reason;
  } cases[] = {{"cupsreject", "cupsaccept", "is not accepting jobs"},
               {"cupsdisable", "cupsenable", "is stopped"}};
  std::size_t printed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spoil);
    ASSERT_EQ(run_command({c.spoil, queue_}), 0);
    UserAtThePrompt printer({c.mend, queue_});
    const auto run = test::run_print_screen("F1 R Esc", printer);
    ASSERT_EQ(run.screens.size(), 3u);
    expect_off_line_prompt(run.screens[1]);
    ASSERT_EQ(printer.faults.size(), 1u);
    EXPECT_TRUE(
        printer.faults[0].starts_with("write 1: the print queue \"" + queue_ + "\" " + c.reason))
        << printer.faults[0];
    const auto jobs = listener_->wait_for(++printed, 60s);
    ASSERT_EQ(jobs.size(), printed);
    EXPECT_EQ(jobs.back(), expected_jobs("F1 Esc").at(0));
  }
}

TEST_F(SpoolerTest, IgnoreOrFailAtTheFirstWriteLetsThePrintoutRunOn) {
  std::size_t printed = 0;
  for (const char* answer : {"I", "F"}) {
    SCOPED_TRACE(answer);
    const std::string keys = std::string("F1 ") + answer + " Esc";
    ASSERT_EQ(run_command({"cupsreject", queue_}), 0);
    UserAtThePrompt printer({"cupsaccept", queue_});
    const auto run = test::run_print_screen(keys, printer);
    ASSERT_EQ(run.screens.size(), 3u);
    expect_off_line_prompt(run.screens[1]);
    ASSERT_EQ(printer.faults.size(), 1u);
    EXPECT_TRUE(printer.faults[0].starts_with("write 1: ")) << printer.faults[0];
    // The title block that the first write held is gone; the rest of the printout came.
    const auto expected = expected_jobs(keys, 1);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_LT(expected[0].size(), expected_jobs("F1 Esc").at(0).size());
    const auto jobs = listener_->wait_for(++printed, 60s);
    ASSERT_EQ(jobs.size(), printed);
    EXPECT_EQ(jobs.back(), expected[0]);
  }
}

TEST_F(SpoolerTest, AJobRefusedAtItsHandOverIsSentWholeOnRetryAndOnlyOnce) {
  // The queue stops taking jobs once the printout has started, and is mended at the prompt.
  UserAtThePrompt printer({"cupsaccept", queue_}, {"cupsreject", queue_});
  const auto run = test::run_print_screen("F1 R F2 Esc", printer);
  ASSERT_EQ(run.screens.size(), 4u);
  expect_off_line_prompt(run.screens[1]);
  ASSERT_EQ(printer.faults.size(), 1u);
  EXPECT_TRUE(printer.faults[0].starts_with("job end: ")) << printer.faults[0];
  EXPECT_NE(printer.faults[0].find(queue_), std::string::npos) << printer.faults[0];
  // Had the first printout gone twice, the second job would not be the F2 printout.
  EXPECT_EQ(listener_->wait_for(2, 60s), expected_jobs("F1 F2 Esc"));
}

TEST_F(SpoolerTest, AMissingQueueIsOffLineAtTheFirstWriteWithTheSpoolersReason) {
  ::setenv("LPDEST", (queue_ + "-missing").c_str(), 1);
  const auto printer = make_printer("");
  const PrinterWrite w = printer->write(bytes("x"));
  EXPECT_EQ(w.accepted, 0u);
  EXPECT_EQ(w.fault, fault::kNotReady);
  EXPECT_NE(printer->fault_reason(), "");
  EXPECT_EQ(printer->end_of_job(), kNoFault);  // nothing was taken, so there is no job
}

}  // namespace
}  // namespace sk
