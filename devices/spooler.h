// The system's print spooler as the spooler printer needs it: which queue takes the user's
// printouts and whether it can take a job now, and the hand-over of one raw job. Answers that
// are refusals carry the spooler's own words, for the user to read after the run.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace sk {

class Spooler {
 public:
  struct Queue {
    std::string name;
    std::string problem;  // why the queue cannot take a job now; empty when it can
  };

  virtual ~Spooler() = default;
  // The user's destination: LPDEST, else PRINTER, else the user's or the spooler's default.
  virtual Queue default_queue() = 0;
  // Hands the bytes to the queue as one raw job, unchanged. Empty when the spooler took the job,
  // else why not; a job that was not taken whole is cancelled, so that none of it prints.
  virtual std::string submit_raw(const std::string& queue, std::span<const std::uint8_t> job) = 0;
  // What to call while an exchange with the spooler is under way (see Printer).
  virtual void set_while_waiting(std::function<void()> /*meanwhile*/) {}
};

}  // namespace sk
