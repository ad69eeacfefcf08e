// The system's print spooler (CUPS) through its client library. The library is loaded when the
// first printout asks for its queue, not linked: linked, it and the two dozen libraries it needs
// would be loaded and initialised at every start of the program, printing or not, which took
// longer than all the rest of the start-up. Without the library, every printout finds the
// printer off line, and the reason says that the library could not be loaded.
//
// The library's calls block until the spooler answers. Each exchange therefore runs on a thread
// of its own while the program waits for it as for any printer (DeviceWait): the screen and the
// keys stay alive, Ctrl-Break brings up the stop box, and a spooler that has not finished the
// exchange within the time limit is given up on, as a printer off line.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devices/device_wait.h"
#include "devices/spooler.h"

namespace sk {

class CupsSpooler final : public Spooler {
 public:
  explicit CupsSpooler(std::chrono::milliseconds time_limit = kDefaultPrinterTimeLimit);
  ~CupsSpooler() override;

  Queue default_queue() override;
  std::string submit_raw(const std::string& queue, std::span<const std::uint8_t> job) override;
  void set_while_waiting(std::function<void()> meanwhile) override {
    wait_.set_meanwhile(std::move(meanwhile));
  }

  struct Library;
  struct Exchange;

 private:
  // The library's calls, loaded on the first use; null when the library cannot be had.
  std::shared_ptr<const Library> library();
  // Runs work on a thread of its own and waits for it; gives none when it finished, else why
  // not (the spooler did not answer in time, no thread could be had).
  std::optional<std::string> run(const std::function<void(const Library&, Exchange&)>& work);

  std::shared_ptr<const Library> library_;
  bool tried_ = false;
  std::string load_error_;
  DeviceWait wait_;
};

}  // namespace sk
