// A byte sink that keeps what it is given in memory, to look at after a run.
#pragma once

#include <string>
#include <string_view>

#include "posix/byte_sink.h"

namespace sk::test {

class StringSink final : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    bytes_ += bytes;
    return true;
  }
  bool flush() override { return true; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace sk::test
