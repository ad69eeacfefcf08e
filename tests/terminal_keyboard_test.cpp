// The terminal keyboard over a pipe standing in for the terminal: decoding across reads, the
// ESC wait, the BIOS-sized buffer, Ctrl-Break, a supplied shift state, the end of input, and
// a noted signal that comes just before the keyboard sleeps.
#include "terminal/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string_view>

namespace sk {
namespace {

class PipeInput final : public TerminalInput {
 public:
  PipeInput() {
    if (::pipe(fds_) != 0) ADD_FAILURE() << "pipe";
  }
  ~PipeInput() override {
    ::close(fds_[0]);
    if (fds_[1] >= 0) ::close(fds_[1]);
  }
  int input_fd() const override { return fds_[0]; }
  std::vector<std::uint8_t> take_early_input() override { return std::move(early); }
  void service() override { ++services; }
  const sigset_t* noted_signals() const override { return noted ? &*noted : nullptr; }
  bool service_pending() const override {
    if (on_last_look) on_last_look();
    return false;
  }

  void type(std::string_view bytes) {
    ASSERT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The descriptor is reset so that the destructor does not close it a second time.
  void hang_up() {
    ::close(fds_[1]);
    fds_[1] = -1;
  }

  std::vector<std::uint8_t> early;
  int services = 0;
  std::optional<sigset_t> noted;
  std::function<void()> on_last_look;  // when the keyboard looks for a noted signal

 private:
  int fds_[2] = {-1, -1};
};

class TerminalKeyboardTest : public testing::Test {
 protected:
  // The default of an hour keeps the ESC wait from running out during a test, so an unfinished
  // sequence stays pending; only the test of the wait itself passes a short one.
  TerminalKeyboard make(std::chrono::milliseconds esc_timeout = std::chrono::hours(1),
                        std::function<std::uint8_t()> shift_state = {}) {
    TerminalKeyboard::Options options;
    options.esc_timeout = esc_timeout;
    options.shift_state = std::move(shift_state);
    return TerminalKeyboard(input_, break_flag_, std::move(options));
  }
  PipeInput input_;
  BreakFlag break_flag_;
};

TEST_F(TerminalKeyboardTest, ReadsEarlyInputThenTheTerminalInOrder) {
  input_.early = {'a'};
  TerminalKeyboard k = make();
  input_.type("\x1b[A\r");
  ASSERT_TRUE(k.poll());
  EXPECT_EQ(k.read(), (KeyStroke{0x1E61, 0}));
  EXPECT_TRUE(k.more_waiting());
  EXPECT_EQ(k.read(), (KeyStroke{0x48E0, 0}));
  EXPECT_TRUE(k.more_waiting());
  EXPECT_EQ(k.read(), (KeyStroke{0x1C0D, 0}));
  EXPECT_FALSE(k.more_waiting());
  EXPECT_FALSE(k.poll());
}

// Ctrl-Right comes in three pieces, and the polls in between must report nothing rather than an
// Esc or stray characters. The 5 is 1 plus 4 for Ctrl.
TEST_F(TerminalKeyboardTest, SequenceSplitAcrossReadsWaitsForItsRest) {
  TerminalKeyboard k = make();
  input_.type("\x1b");
  EXPECT_FALSE(k.poll());
  input_.type("[1;5");
  EXPECT_FALSE(k.poll());
  input_.type("C");
  ASSERT_TRUE(k.poll());
  EXPECT_EQ(k.read(), (KeyStroke{0x74E0, shift::kCtrl}));
}

TEST_F(TerminalKeyboardTest, LoneEscIsEscAfterTheWait) {
  TerminalKeyboard k = make(std::chrono::milliseconds(1));
  input_.type("\x1b");
  // The ESC could still begin a sequence at this point, so the result is not checked; after wait()
  // it must come out as Esc.
  k.poll();
  k.wait();
  ASSERT_TRUE(k.poll());
  EXPECT_EQ(k.read(), (KeyStroke{0x011B, 0}));
  EXPECT_GE(input_.services, 1);
}

TEST_F(TerminalKeyboardTest, CtrlCRaisesBreakInsteadOfAKey) {
  TerminalKeyboard k = make();
  input_.type("\x03");
  EXPECT_FALSE(k.poll());
  EXPECT_TRUE(break_flag_.take());
}

// At file scope because sa_handler takes a plain function pointer, which a lambda can become only
// without captures; the type is one that a signal handler may write.
volatile std::sig_atomic_t stops = 0;

TEST_F(TerminalKeyboardTest, CtrlZReportedAsAKeyStillSuspends) {
  struct sigaction on_stop {
  }, before{};
  // Replaces the default action of SIGTSTP, which would stop the test process itself.
  on_stop.sa_handler = [](int) { stops = stops + 1; };
  ASSERT_EQ(::sigaction(SIGTSTP, &on_stop, &before), 0);
  TerminalKeyboard k = make();
  input_.type(
      "\x1b[122;5u"
      "z");  // kitty's Ctrl-Z, then a plain z
  ASSERT_TRUE(k.poll());
  // The first keystroke out is the plain z, so Ctrl-Z left none of its own in the buffer.
  EXPECT_EQ(k.read().character(), 'z');
  ::sigaction(SIGTSTP, &before, nullptr);
  EXPECT_EQ(stops, 1);
}

TEST_F(TerminalKeyboardTest, BufferHoldsFifteenKeystrokesLikeTheBios) {
  TerminalKeyboard k = make();
  input_.type(std::string(20, 'x'));
  int keys = 0;
  // All 20 bytes are in the pipe before the first poll, and each read frees a place; still only 15
  // come out, so the other five are dropped rather than delivered later.
  while (k.poll()) {
    EXPECT_EQ(k.read(), (KeyStroke{0x2D78, 0}));
    ++keys;
  }
  EXPECT_EQ(keys, 15);
}

TEST_F(TerminalKeyboardTest, SuppliedShiftStateTellsAmbiguousKeysApart) {
  std::uint8_t held = shift::kCtrl;
  // Captured by reference, so that changing held between keys changes what the keyboard is told
  // for the next one.
  TerminalKeyboard k = make(std::chrono::hours(1), [&held] { return held; });
  input_.type("\r");
  ASSERT_TRUE(k.poll());
  EXPECT_EQ(k.read(), (KeyStroke{0x1C0A, shift::kCtrl}));
  held = shift::kLeftShift;
  input_.type("\x1b[A");  // the console sends Shift-Up as plain Up
  ASSERT_TRUE(k.poll());
  EXPECT_EQ(k.read(), (KeyStroke{0x48E0, shift::kLeftShift}));
  held = shift::kCtrl;
  input_.type("a\x1b[1;2B");  // bytes that say their modifiers keep them
  ASSERT_TRUE(k.poll());
  EXPECT_EQ(k.read(), (KeyStroke{0x1E61, 0}));
  EXPECT_EQ(k.read(), (KeyStroke{0x50E0, shift::kLeftShift}));
}

TEST_F(TerminalKeyboardTest, EndOfInputIsAnError) {
  TerminalKeyboard k = make();
  input_.type("b");
  input_.hang_up();
  ASSERT_TRUE(k.poll());  // what came before the end is still read
  EXPECT_EQ(k.read(), (KeyStroke{0x3062, 0}));
  // The end shows only after the last keystroke has been read, and it is reported again on the
  // next poll rather than once.
  EXPECT_THROW(k.poll(), TerminalInputClosed);
  EXPECT_THROW(k.poll(), TerminalInputClosed);
}

TEST(TerminalKeyboardOptions, ShiftStateOnlyOnTheLinuxConsole) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // An empty std::function tests false, which is how the options say that there is no shift state
  // to ask for.
  EXPECT_FALSE(TerminalKeyboard::Options::for_terminal(fds[0], "xterm-256color").shift_state);
  // A pipe is no console: the ioctl is refused, so there is no shift state to read.
  EXPECT_FALSE(TerminalKeyboard::Options::for_terminal(fds[0], "linux").shift_state);
  ::close(fds[0]);
  ::close(fds[1]);
}

volatile std::sig_atomic_t g_signal_came = 0;
volatile std::sig_atomic_t g_looked = 0;

TEST_F(TerminalKeyboardTest, ASignalComingJustBeforeTheSleepWakesIt) {
  // The signal is sent while the keyboard takes its last look; it must reach the program
  // only once the keyboard sleeps, which it then wakes, however long the sleep was to be.
  struct sigaction note {
  }, before{};
  note.sa_handler = [](int) { g_signal_came = g_looked; };
  sigemptyset(&note.sa_mask);
  ASSERT_EQ(::sigaction(SIGUSR2, &note, &before), 0);
  sigset_t usr2;
  sigemptyset(&usr2);
  sigaddset(&usr2, SIGUSR2);
  input_.noted = usr2;
  input_.on_last_look = [] {
    g_looked = 0;
    ::raise(SIGUSR2);
    g_looked = 1;
  };
  TerminalKeyboard k = make();
  k.wait_idle(std::chrono::seconds(10));
  EXPECT_EQ(g_signal_came, 1) << "the signal came before the sleep, which it did not wake";
  EXPECT_EQ(input_.services, 1);
  sigset_t now;
  ::pthread_sigmask(SIG_BLOCK, nullptr, &now);
  EXPECT_FALSE(sigismember(&now, SIGUSR2)) << "the signal stays held back";
  ::sigaction(SIGUSR2, &before, nullptr);
}

}  // namespace
}  // namespace sk
