#include "terminal/terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace sk {
namespace {

constexpr int kMagicLegacy = 0432;     // 16-bit numbers
constexpr int kMagicExtended = 01036;  // 32-bit numbers
// Entries are a few kilobytes; the compiler refuses any above this.
constexpr std::size_t kMaxEntry = 32768;
constexpr const char* kSystemDirectories[] = {"/etc/terminfo", "/lib/terminfo",
                                              "/usr/share/terminfo"};

int short_at(std::string_view bytes, std::size_t at) {
  const auto lo = static_cast<unsigned char>(bytes[at]);
  const auto hi = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
}

std::optional<std::string> read_small_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes(kMaxEntry + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > kMaxEntry) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

}  // namespace

std::optional<Terminfo> Terminfo::parse(std::string_view bytes) {
  if (bytes.size() < 12) return std::nullopt;
  const int magic = short_at(bytes, 0);
  if (magic != kMagicLegacy && magic != kMagicExtended) return std::nullopt;
  const int names = short_at(bytes, 2), flags = short_at(bytes, 4), numbers = short_at(bytes, 6),
            strings = short_at(bytes, 8), table = short_at(bytes, 10);
  if (names < 0 || flags < 0 || numbers < 0 || strings < 0 || table < 0) return std::nullopt;
  std::size_t at = 12 + static_cast<std::size_t>(names);
  const std::size_t flags_at = at;
  at += static_cast<std::size_t>(flags);
  at += at % 2;  // numbers start on an even offset
  at += static_cast<std::size_t>(numbers) * (magic == kMagicExtended ? 4 : 2);
  const std::size_t offsets_at = at;
  at += static_cast<std::size_t>(strings) * 2;
  const std::size_t table_at = at;
  if (table_at + static_cast<std::size_t>(table) > bytes.size()) return std::nullopt;

  Terminfo t;
  for (int i = 0; i < flags; ++i) t.flags_.push_back(bytes[flags_at + i] == 1);
  t.table_ = std::string(bytes.substr(table_at, static_cast<std::size_t>(table)));
  for (int i = 0; i < strings; ++i) {
    const int offset = short_at(bytes, offsets_at + 2 * static_cast<std::size_t>(i));
    // Negative offsets mark an absent (-1) or cancelled (-2) capability; an offset past the
    // table, or a string without its terminating NUL, is a broken entry's, and taken as absent.
    const bool inside = offset >= 0 && static_cast<std::size_t>(offset) < t.table_.size() &&
                        t.table_.find('\0', static_cast<std::size_t>(offset)) != std::string::npos;
    t.offsets_.push_back(inside ? offset : -1);
  }
  return t;
}

bool Terminfo::flag(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < flags_.size() &&
         flags_[static_cast<std::size_t>(index)];
}

std::optional<std::string_view> Terminfo::string(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= offsets_.size()) return std::nullopt;
  const int offset = offsets_[static_cast<std::size_t>(index)];
  if (offset < 0) return std::nullopt;
  const std::string_view rest = std::string_view(table_).substr(static_cast<std::size_t>(offset));
  return rest.substr(0, rest.find('\0'));
}

std::vector<std::string> terminfo_directories(const char* terminfo, const char* home,
                                              const char* terminfo_dirs) {
  std::vector<std::string> dirs;
  if (terminfo && *terminfo) dirs.emplace_back(terminfo);
  if (home && *home) dirs.push_back(std::string(home) + "/.terminfo");
  bool system_listed = false;
  if (terminfo_dirs && *terminfo_dirs) {
    std::string_view list(terminfo_dirs);
    while (true) {
      const std::size_t colon = list.find(':');
      const std::string_view dir = list.substr(0, colon);
      if (dir.empty()) {
        for (const char* d : kSystemDirectories) dirs.emplace_back(d);
        system_listed = true;
      } else {
        dirs.emplace_back(dir);
      }
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  if (!system_listed)
    for (const char* d : kSystemDirectories) dirs.emplace_back(d);
  return dirs;
}

std::optional<Terminfo> load_terminfo(std::string_view name,
                                      const std::vector<std::string>& directories) {
  if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos)
    return std::nullopt;
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name.front()));
  for (const std::string& dir : directories) {
    // Entries live under their name's first letter, or on some systems its hex code.
    for (const std::string& sub : {std::string(1, name.front()), std::string(hex)}) {
      if (const auto bytes = read_small_file(dir + "/" + sub + "/" + std::string(name)))
        return Terminfo::parse(*bytes);
    }
  }
  return std::nullopt;
}

}  // namespace sk
