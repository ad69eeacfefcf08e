// An input file read a buffer at a time, so that a long file is never held whole. It is
// opened by the rules of read_regular_file: only a regular file of at most `limit` bytes, and
// no more than that is read even when the file grows meanwhile.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace sk {

class InputFile final {
 public:
  // Null with `error` set (in the system's words) when the file cannot be read.
  static std::unique_ptr<InputFile> open(const std::string& path, std::size_t limit,
                                         std::string& error);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The next bytes of the file, valid until the next call; empty at its end or after a read
  // that failed.
  std::string_view read();
  // Why a read failed (the file then ends early); empty while none did.
  const std::string& error() const { return error_; }

 private:
  InputFile(int fd, std::size_t limit) : fd_(fd), limit_(limit), left_(limit) {}

  int fd_;
  std::size_t limit_;
  std::size_t left_;  // bytes that may still be read
  std::string error_;
  char bytes_[16384];
};

}  // namespace sk
