// Events worth recording in a headless run: each key code delivered, each tone asked of the
// speaker, each Ctrl-Break. A real terminal run records nothing.
#pragma once

#include <cstdint>

namespace sk {

class Trace {
 public:
  virtual ~Trace() = default;
  virtual void key(std::uint16_t /*code*/) {}
  virtual void beep(int /*frequency*/, int /*ticks*/) {}
  virtual void break_seen() {}
};

}  // namespace sk
