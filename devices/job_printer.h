// The printer stream handed to a command the user typed, one run of the command per print job.
// The command starts at a job's first write and reads the job's bytes on its standard input; its
// output and errors go nowhere, it gets no other descriptor of the program, and it runs in a
// process group of its own, so that the terminal's Ctrl-C reaches only the program. The job
// is handed over when the command has read every byte of it and exits with status 0; one
// that ends before reading all of it, or with another status, has refused it. A command that
// cannot be started, that refuses the job, or that takes no bytes or does not finish for the
// time limit (it is stopped then), is a printer that is off line; the job's bytes are kept,
// so that a retry hands the whole job over again. The program goes on meanwhile (DeviceWait).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "core/printer.h"
#include "devices/device_wait.h"

namespace sk {

class JobPrinter final : public Printer {
 public:
  // argv[0] is looked up on PATH.
  explicit JobPrinter(std::vector<std::string> argv,
                      std::chrono::milliseconds time_limit = kDefaultPrinterTimeLimit)
      : argv_(std::move(argv)), wait_(time_limit) {}
  JobPrinter(const JobPrinter&) = delete;
  JobPrinter& operator=(const JobPrinter&) = delete;
  // A command still running (the program ends inside a printout) is ended: its process group
  // gets SIGTERM, then SIGKILL after a short grace, and it is reaped. An ending signal ends the
  // group too.
  ~JobPrinter() override;

  PrinterWrite write(std::span<const std::uint8_t> bytes) override;
  // Bytes reach the command unchanged in both modes.
  void set_raw(bool) override {}
  int end_of_job() override;
  void abandon_job() override;
  void set_while_waiting(std::function<void()> meanwhile) override {
    wait_.set_meanwhile(std::move(meanwhile));
  }

 private:
  bool start();
  // Sends bytes down the pipe; false once the command stopped taking them.
  bool send(std::span<const std::uint8_t> bytes);
  // Closes the pipe and waits: true when the command took the whole job.
  bool finish();
  // Whether the command has ended (it is reaped then).
  bool ended();
  bool exited() const;  // ended, not yet reaped
  void reap();
  // Ends the command's whole process group and reaps it.
  void stop_command();

  std::vector<std::string> argv_;
  DeviceWait wait_;
  std::vector<std::uint8_t> job_;
  pid_t child_ = -1;
  int pipe_ = -1;    // the write end, non-blocking
  int unread_ = -1;  // a read end kept open, to count what the command left unread
  bool refused_ = false;
  bool ended_ = false;
  int status_ = 0;
};

}  // namespace sk
