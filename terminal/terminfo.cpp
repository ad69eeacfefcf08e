/*
 * Finds a terminal's compiled terminfo entry on disk and answers lookups in it without the
 * terminfo library. The directory list is built from environment values passed in, load_terminfo
 * searches it in order, and parse checks the layout of the first file that can be read. The parsed
 * object keeps its own copy of the bytes plus section offsets, and flag and string read from that
 * copy on demand, relying on the bounds parse has established.
 */
#include "terminal/terminfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace sk {
namespace {

constexpr int kMagicLegacy = 0432;     // 16-bit numbers
constexpr int kMagicExtended = 01036;  // 32-bit numbers
// Entries are a few kilobytes; the compiler refuses any above this.
constexpr std::size_t kMaxEntry = 32768;
constexpr const char* kSystemDirectories[] = {"/etc/terminfo", "/lib/terminfo",
                                              "/usr/share/terminfo"};

// Little-endian and signed whatever the host: bytes FF FF give -1, and 1A 01 give 0x011A, which is
// octal 0432. The caller must make sure that at + 1 is inside the bytes.
int short_at(std::string_view bytes, std::size_t at) {
  const auto lo = static_cast<unsigned char>(bytes[at]);
  const auto hi = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
}

std::optional<std::string> read_small_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // One byte larger than the limit, so an oversized file shows itself by filling the buffer
  // instead of passing as a cut-off entry.
  std::array<char, kMaxEntry + 1> buf;  // not cleared: only what is read is used
  std::size_t got = 0;
  while (got < buf.size()) {
    const ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > kMaxEntry) return std::nullopt;
  return std::string(buf.data(), got);
}

}  // namespace

std::optional<Terminfo> Terminfo::parse(std::string_view bytes) {
  if (bytes.size() < 12) return std::nullopt;
  const int magic = short_at(bytes, 0);
  if (magic != kMagicLegacy && magic != kMagicExtended) return std::nullopt;
  const int names = short_at(bytes, 2), flags = short_at(bytes, 4), numbers = short_at(bytes, 6),
            strings = short_at(bytes, 8), table = short_at(bytes, 10);
  if (names < 0 || flags < 0 || numbers < 0 || strings < 0 || table < 0) return std::nullopt;
  Terminfo t;
  // Sections follow the 12-byte header back to back: names, flags, numbers, string offsets, string
  // table. With 5 name bytes and 10 flags, the flags start at 17 and end at 27, so the numbers
  // start at 28.
  std::size_t at = 12 + static_cast<std::size_t>(names);
  t.flags_at_ = at;
  at += static_cast<std::size_t>(flags);
  at += at % 2;  // numbers start on an even offset
  at += static_cast<std::size_t>(numbers) * (magic == kMagicExtended ? 4 : 2);
  t.offsets_at_ = at;
  at += static_cast<std::size_t>(strings) * 2;
  t.table_at_ = at;
  // Offsets only grow, so this one check on the table's end covers every earlier section too.
  // Bytes after the table are dropped.
  if (t.table_at_ + static_cast<std::size_t>(table) > bytes.size()) return std::nullopt;
  t.flags_ = flags;
  t.strings_ = strings;
  t.table_size_ = table;
  t.bytes_ = std::string(bytes.substr(0, t.table_at_ + static_cast<std::size_t>(table)));
  return t;
}

bool Terminfo::flag(int index) const {
  return index >= 0 && index < flags_ && bytes_[flags_at_ + static_cast<std::size_t>(index)] == 1;
}

// The view points into this object's bytes, so it must not outlive the object.
std::optional<std::string_view> Terminfo::string(int index) const {
  if (index < 0 || index >= strings_) return std::nullopt;
  const int offset = short_at(bytes_, offsets_at_ + 2 * static_cast<std::size_t>(index));
  // Negative offsets mark an absent (-1) or cancelled (-2) capability; an offset past the
  // table, or a string without its terminating NUL, is a broken entry's, and taken as absent.
  if (offset < 0 || offset >= table_size_) return std::nullopt;
  const std::string_view table =
      std::string_view(bytes_).substr(table_at_, static_cast<std::size_t>(table_size_));
  const std::size_t end = table.find('\0', static_cast<std::size_t>(offset));
  if (end == std::string_view::npos) return std::nullopt;
  return table.substr(static_cast<std::size_t>(offset), end - static_cast<std::size_t>(offset));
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
      // An empty item stands for the system directories at that place: "/a::/b" gives /a, the
      // three system ones, then /b. A list without an empty item gets them at the end.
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
  // The name becomes part of a path, so a slash or leading dot is refused to keep the lookup
  // inside the given directories.
  if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos)
    return std::nullopt;
  char hex[3];
  // The cast keeps a byte above 0x7f from being sign-extended, so two digits and the NUL fit. For
  // "xterm" the subdirectories tried are "x", then "78".
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(name.front()));
  for (const std::string& dir : directories) {
    // Entries live under their name's first letter, or on some systems its hex code.
    for (const std::string& sub : {std::string(1, name.front()), std::string(hex)}) {
      // The first readable file settles the search: if parse refuses it, the result is empty and
      // later directories are not tried.
      if (const auto bytes = read_small_file(dir + "/" + sub + "/" + std::string(name)))
        return Terminfo::parse(*bytes);
    }
  }
  return std::nullopt;
}

}  // namespace sk
