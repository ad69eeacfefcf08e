// A run-time error stops the program with a report and exit code 255. Statements raise it as
// an exception; the program frame catches it once, shows the report and ends the run.
#pragma once

#include <stdexcept>
#include <string>

namespace sk {

namespace error {
inline constexpr int kInsufficientMemory = 8;
inline constexpr int kNoOpenScreen = 58;
inline constexpr int kVirtualMemory = 68;
}  // namespace error

class RunTimeError : public std::runtime_error {
 public:
  explicit RunTimeError(int code, std::string detail = {})
      : std::runtime_error(message_for(code)), code_(code), detail_(std::move(detail)) {}
  int code() const { return code_; }
  const std::string& detail() const { return detail_; }

  static std::string message_for(int code) {
    switch (code) {
      case error::kInsufficientMemory: return "INSUFFICIENT MEMORY";
      case error::kNoOpenScreen: return "NO OPEN SCREEN";
      case error::kVirtualMemory: return "VIRTUAL MEMORY ERROR";
      default: return "RUN-TIME ERROR";
    }
  }

 private:
  int code_;
  std::string detail_;
};

}  // namespace sk
