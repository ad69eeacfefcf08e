// Named files that reports may write to, addressed by DOS-style handles (5 and up; 4 is the
// printer). Failures come back as DOS error numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sk {

struct FileOpen {
  int handle = -1;  // -1 when the open failed
  int error = 0;    // DOS error number when it failed
};

struct FileWrite {
  std::size_t accepted = 0;
  int error = 0;  // DOS error number when the write failed
};

class ReportFiles {
 public:
  virtual ~ReportFiles() = default;
  // An existing file, for writing at its end.
  virtual FileOpen open_append(const std::string& name) = 0;
  // The file created, or emptied when it exists.
  virtual FileOpen create(const std::string& name) = 0;
  virtual FileWrite write(int handle, std::span<const std::uint8_t> bytes) = 0;
  virtual void close(int handle) = 0;
};

}  // namespace sk
