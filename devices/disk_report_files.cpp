#include "devices/disk_report_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "posix/write_all.h"

namespace sk {

int dos_error(int e) {
  switch (e) {
    case ENOENT: return 2;   // file not found
    case ENOTDIR: return 3;  // path not found
    case EMFILE:
    case ENFILE: return 4;  // too many open files
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;  // access denied
    case EBADF: return 6;   // invalid handle
    case ENOMEM: return 8;  // insufficient memory
    default: return 31;     // general failure
  }
}

DiskReportFiles::~DiskReportFiles() {
  for (const auto& [handle, fd] : fds_) ::close(fd);
}

FileOpen DiskReportFiles::open_with(const std::string& name, int flags) {
  if (name.empty() || name.find('\0') != std::string::npos) return {-1, 2};
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return {-1, dos_error(errno)};
  // The lowest handle above the standard ones, as DOS hands them out.
  int handle = 5;
  while (fds_.contains(handle)) ++handle;
  fds_[handle] = fd;
  return {handle, 0};
}

FileOpen DiskReportFiles::open_append(const std::string& name) {
  return open_with(name, O_WRONLY | O_APPEND);
}

FileOpen DiskReportFiles::create(const std::string& name) {
  return open_with(name, O_WRONLY | O_CREAT | O_TRUNC);
}

FileWrite DiskReportFiles::write(int handle, std::span<const std::uint8_t> bytes) {
  const auto it = fds_.find(handle);
  if (it == fds_.end()) return {0, 6};
  const WriteAll w = write_all(it->second, bytes);
  // A full disk takes what fits; the caller sees the short count.
  if (w.error == 0 || w.error == ENOSPC) return {w.written, 0};
  return {w.written, dos_error(w.error)};
}

void DiskReportFiles::close(int handle) {
  const auto it = fds_.find(handle);
  if (it == fds_.end()) return;
  ::close(it->second);
  fds_.erase(it);
}

}  // namespace sk
