// Where a writer that goes on for the whole run (a recording, a trace) puts its bytes: an
// output file of the run, or memory in a test. A sink may hold bytes back until it is flushed.
#pragma once

#include <string_view>

namespace sk {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Both false from the first failure on; the bytes of a failed sink go nowhere.
  virtual bool write(std::string_view bytes) = 0;
  // Passes on every byte held back.
  virtual bool flush() = 0;
};

}  // namespace sk
