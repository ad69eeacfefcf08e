// Report files on this machine's disk. A name is only ever a plain file: it is opened with
// open(2) and never run or interpreted.
#pragma once

#include <map>

#include "core/report_files.h"

namespace sk {

// The files of this machine.
class DiskReportFiles final : public ReportFiles {
 public:
  DiskReportFiles() = default;
  DiskReportFiles(const DiskReportFiles&) = delete;
  DiskReportFiles& operator=(const DiskReportFiles&) = delete;
  ~DiskReportFiles() override;

  FileOpen open_append(const std::string& name) override;
  FileOpen create(const std::string& name) override;
  FileWrite write(int handle, std::span<const std::uint8_t> bytes) override;
  void close(int handle) override;

 private:
  FileOpen open_with(const std::string& name, int flags);
  std::map<int, int> fds_;  // handle -> file descriptor
};

// The DOS error number that stands for an errno value.
int dos_error(int errno_value);

}  // namespace sk
