// The printer stream handed to a command the user typed, one run of the command per print job.
// The command starts at a job's first write and reads the job's bytes on its standard input; the
// job is handed over when the command has read them all and exits with status 0. A command
// that cannot be started, or that refuses the job, is a printer that is off line; the job's
// bytes are kept, so that a retry hands the whole job over again.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "core/printer.h"

namespace sk {

class JobPrinter final : public Printer {
 public:
  // argv[0] is looked up on PATH.
  explicit JobPrinter(std::vector<std::string> argv) : argv_(std::move(argv)) {}
  JobPrinter(const JobPrinter&) = delete;
  JobPrinter& operator=(const JobPrinter&) = delete;
  // A job still being written is handed over as it stands.
  ~JobPrinter() override;

  PrinterWrite write(std::span<const std::uint8_t> bytes) override;
  // Bytes reach the command unchanged in both modes.
  void set_raw(bool) override {}
  int end_of_job() override;
  void abandon_job() override;

 private:
  bool start();
  // Sends bytes down the pipe; false once the command stopped reading.
  bool send(std::span<const std::uint8_t> bytes);
  // Closes the pipe and waits: true when the command took the job.
  bool finish();

  std::vector<std::string> argv_;
  std::vector<std::uint8_t> job_;
  pid_t child_ = -1;
  int pipe_ = -1;
  bool broken_ = false;
};

}  // namespace sk
