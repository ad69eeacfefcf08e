/*
 * Writes a run-time error report to a new file in the user's state directory and returns its path,
 * or a text beginning "not written" that says why. write_error_dump opens the directory first and
 * creates the file through that descriptor, then adds facts about the machine and process to the
 * report and writes it all.
 */
#include "app/error_dump.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "posix/write_all.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

std::string reason(const std::string& what, int e) { return what + ": " + std::strerror(e); }

// The state directory, opened for making files in. The directories on the way are made 0700
// where missing; the last one is never reached through a symbolic link and must be the user's
// own, so nobody else can choose where the dump lands or read it.
struct StateDir {
  int fd = -1;
  std::string error;
};

StateDir open_state_dir(const fs::path& dir) {
  fs::path made;
  for (const fs::path& part : dir) {
    made /= part;
    // EEXIST is expected for the directories already there, including the root that begins an
    // absolute path.
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return {-1, reason(made, errno)};
  }
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // ELOOP here stands for a symbolic link as the last part, and is reported as not being a
  // directory.
  if (fd < 0) return {-1, reason(dir, errno == ELOOP ? ENOTDIR : errno)};
  struct stat st {};
  // The check is made on the open descriptor, so it holds for the very directory in which openat
  // later creates the file.
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
    ::close(fd);
    return {-1, dir.string() + ": not a directory of your own"};
  }
  return {fd, {}};
}

// A name nobody can guess beforehand: the time for the reader, and random bits.
std::string dump_name() {
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "error-%Y%m%d-%H%M%S-", &tm);
  std::uint64_t random = 0;
  // Without all eight random bytes, the clock and process id fill in. The shift binds tighter than
  // the xor, so the id lands in the upper bits.
  if (::getrandom(&random, sizeof random, 0) != sizeof random)
    random =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        static_cast<std::uint64_t>(::getpid()) << 40;
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random));
  return std::string(stamp) + hex + ".txt";
}

std::string dump_text(const std::vector<std::string>& report) {
  std::string out;
  for (const auto& line : report) out += line + '\n';
  utsname u{};
  if (uname(&u) == 0)
    out += std::string("machine: ") + u.sysname + ' ' + u.release + ' ' + u.machine + '\n';
  rusage r{};
  if (getrusage(RUSAGE_SELF, &r) == 0)
    out += "peak memory: " + std::to_string(r.ru_maxrss) + " KiB\n";
  out += "open files:";
  std::error_code fd_ec;
  // With an error code, a directory that can't be opened gives an empty list and no exception. The
  // dump file is already open, so it appears in the list itself.
  for (const auto& e : fs::directory_iterator("/proc/self/fd", fd_ec)) {
    std::error_code link_ec;
    out += "\n  " + e.path().filename().string() + " -> " +
           fs::read_symlink(e.path(), link_ec).string();
  }
  return out + '\n';
}

}  // namespace

fs::path error_dump_dir() {
  // A variable set to an empty text counts as unset.
  if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s) return fs::path(s) / "skdemo";
  if (const char* h = std::getenv("HOME"); h && *h)
    return fs::path(h) / ".local" / "state" / "skdemo";
  return {};
}

std::string write_error_dump(const std::vector<std::string>& report) {
  const fs::path dir = error_dump_dir();
  if (dir.empty()) return "not written (neither XDG_STATE_HOME nor HOME is set)";
  const StateDir state = open_state_dir(dir);
  if (state.fd < 0) return "not written (" + state.error + ")";
  std::string name;
  int fd = -1;
  // A taken name is tried again with fresh random bits, eight times at most; other errors end the
  // loop at once.
  for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
    name = dump_name();
    fd = ::openat(state.fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  // Saved before close, which may change errno.
  const int open_error = errno;
  ::close(state.fd);
  const fs::path file = dir / name;
  if (fd < 0) return "not written (" + reason(file, open_error) + ")";
  const std::string text = dump_text(report);
  const WriteAll w =
      write_all(fd, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  // Some write errors show up only when the file is closed, so this result counts too.
  const int close_error = ::close(fd) == 0 ? 0 : errno;
  // EIO stands in when the write fell short without giving an error. The partial file is left in
  // place.
  if (!w.complete(text.size()) || close_error != 0)
    return "not written in full (" +
           reason(file, w.error       ? w.error
                        : close_error ? close_error
                                      : EIO) +
           ")";
  return file.string();
}

}  // namespace sk
