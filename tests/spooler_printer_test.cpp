// Printing through the system's print spooler: a raw queue on an AppSocket printer that a
// listener of the test plays on loopback. The demo prints through `lp`, and the listener must
// receive exactly the printouts' bytes, one connection (one job) per printout. Needs root for
// lpadmin; starts the scheduler itself when it is not running, and stops what it started.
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
#include <mutex>
#include <thread>

#include "devices/job_printer.h"
#include "devices/memory_printer.h"
#include "devices/printer_factory.h"
#include "tests/support/headless.h"
#include "tests/support/print_run.h"

namespace sk {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Runs a command without a shell, its output discarded; gives its exit status.
int run_command(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool scheduler_answers() {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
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

class SpoolerTest : public ::testing::Test {
 protected:
  static constexpr const char* kQueue = "skdemo-test";

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to add a print queue with lpadmin";
    // One spooler test at a time on this machine: they share the queue and the scheduler.
    lock_ = ::open("/tmp/skdemo-spooler-test.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(lock_, 0);
    ASSERT_EQ(::flock(lock_, LOCK_EX), 0);
    if (!scheduler_answers()) {
      cupsd_ = ::fork();
      if (cupsd_ == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl("/usr/sbin/cupsd", "cupsd", "-f", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      for (int i = 0; i < 100 && !scheduler_answers(); ++i) std::this_thread::sleep_for(100ms);
      ASSERT_TRUE(scheduler_answers()) << "the scheduler (cupsd) did not start";
    }
    listener_ = std::make_unique<SocketPrinter>();
    ASSERT_EQ(run_command({"lpadmin", "-p", kQueue, "-E", "-v",
                           "socket://127.0.0.1:" + std::to_string(listener_->port()), "-m", "raw"}),
              0)
        << "lpadmin could not make the raw queue";
    ::setenv("LPDEST", kQueue, 1);
  }

  void TearDown() override {
    if (lock_ < 0) return;
    if (listener_) run_command({"lpadmin", "-x", kQueue});
    listener_.reset();
    if (cupsd_ > 0) {
      ::kill(cupsd_, SIGTERM);
      ::waitpid(cupsd_, nullptr, 0);
    }
    ::unsetenv("LPDEST");
    ::close(lock_);
  }

  // The printouts as the report engine hands them over, for the same keys.
  static std::vector<Bytes> expected_jobs(std::string_view keys) {
    MemoryPrinter memory;
    test::run_print_screen(keys, memory);
    return memory.jobs();
  }

  std::unique_ptr<SocketPrinter> listener_;
  pid_t cupsd_ = -1;
  int lock_ = -1;
};

TEST_F(SpoolerTest, PrintoutsReachTheRawQueueWholeAndInOrder) {
  const auto expected = expected_jobs("F1 F2 F3 Esc");
  ASSERT_EQ(expected.size(), 3u);
  const auto printer = make_printer("");  // the system spooler, to LPDEST
  const auto run = test::run_print_screen("F1 F2 F3 Esc", *printer);
  EXPECT_EQ(run.screens.size(), 4u);  // no prompt came up
  EXPECT_EQ(listener_->wait_for(3, 60s), expected);
}

TEST_F(SpoolerTest, ARefusedJobBringsUpThePromptAndRetryPrintsItWhole) {
  ASSERT_EQ(run_command({"cupsreject", kQueue}), 0);
  // The user makes the queue accept jobs again while the prompt is up.
  class Mending final : public Printer {
   public:
    PrinterWrite write(std::span<const std::uint8_t> b) override { return spooler_.write(b); }
    void set_raw(bool raw) override { spooler_.set_raw(raw); }
    int end_of_job() override {
      const int f = spooler_.end_of_job();
      if (f != kNoFault) run_command({"cupsaccept", kQueue});
      return f;
    }
    void abandon_job() override { spooler_.abandon_job(); }

   private:
    JobPrinter spooler_{spooler_command()};
  } printer;
  const auto run = test::run_print_screen("F1 R Esc", printer);
  ASSERT_EQ(run.screens.size(), 3u);
  const test::ScreenView prompt(run.screens[1]);
  EXPECT_EQ(prompt.text(9, 14, 17), "Error on Printer ");
  EXPECT_EQ(prompt.text(10, 14, 16), "Printer off-line");
  EXPECT_EQ(listener_->wait_for(1, 60s), expected_jobs("F1 Esc"));
}

}  // namespace
}  // namespace sk
