// The system's print spooler (CUPS) through its client library. The library is loaded when the
// first printout asks for its queue, not linked: linked, it and the two dozen libraries it needs
// would be loaded and initialised at every start of the program, printing or not, which took
// longer than all the rest of the start-up. Without the library, every printout finds the
// printer off line, and the reason says that the library could not be loaded.
#pragma once

#include <memory>

#include "devices/spooler.h"

namespace sk {

class CupsSpooler final : public Spooler {
 public:
  CupsSpooler();
  ~CupsSpooler() override;

  Queue default_queue() override;
  std::string submit_raw(const std::string& queue, std::span<const std::uint8_t> job) override;

  struct Library;

 private:
  // The library's calls, loaded on the first use; null when the library cannot be had.
  const Library* library();

  std::unique_ptr<Library> library_;
  bool tried_ = false;
  std::string load_error_;
};

}  // namespace sk
