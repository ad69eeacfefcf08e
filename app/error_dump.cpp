#include "app/error_dump.h"

#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace sk {

std::string version_text() {
#ifdef SKDEMO_VERSION
  return std::string("skdemo ") + SKDEMO_VERSION;
#else
  return "skdemo";
#endif
}

RuntimeOptions program_runtime_options(const InputSettings& input) {
  RuntimeOptions options;
  options.input = input;
  options.version_text = version_text();
  options.write_dump = write_error_dump;
  return options;
}

std::string write_error_dump(const std::vector<std::string>& report) {
  namespace fs = std::filesystem;
  fs::path dir;
  if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s) {
    dir = fs::path(s) / "skdemo";
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    dir = fs::path(h) / ".local" / "state" / "skdemo";
  } else {
    return {};
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return {};
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char name[64];
  std::strftime(name, sizeof name, "error-%Y%m%d-%H%M%S", &tm);
  const fs::path file = dir / (std::string(name) + "-" + std::to_string(getpid()) + ".txt");
  std::ofstream out(file);
  if (!out) return {};
  for (const auto& line : report) out << line << '\n';
  utsname u{};
  if (uname(&u) == 0)
    out << "machine: " << u.sysname << ' ' << u.release << ' ' << u.machine << '\n';
  rusage r{};
  if (getrusage(RUSAGE_SELF, &r) == 0) out << "peak memory: " << r.ru_maxrss << " KiB\n";
  out << "open files:";
  std::error_code fd_ec;
  for (const auto& e : fs::directory_iterator("/proc/self/fd", fd_ec)) {
    std::error_code link_ec;
    out << "\n  " << e.path().filename().string() << " -> "
        << fs::read_symlink(e.path(), link_ec).string();
  }
  out << '\n';
  return out ? file.string() : std::string();
}

}  // namespace sk
