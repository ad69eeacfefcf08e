#include "terminal/terminfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace sk {
namespace {

constexpr int kMagicLegacy = 0432;     // 16-bit numbers
constexpr int kMagicExtended = 01036;  // 32-bit numbers
// The compiler writes no entry above this, and the library reads none.
constexpr std::size_t kMaxEntry = 32768;
constexpr const char* kSystemDirectories[] = {"/etc/terminfo", "/lib/terminfo",
                                              "/usr/share/terminfo"};

// A cursor over the entry's bytes that refuses to step past their end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool has(std::size_t n) const { return n <= bytes_.size() - at_; }
  std::size_t at() const { return at_; }
  std::size_t left() const { return bytes_.size() - at_; }
  int short_at(std::size_t at) const {
    const auto lo = static_cast<unsigned char>(bytes_[at]);
    const auto hi = static_cast<unsigned char>(bytes_[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
  }
  // The next `n` shorts, all of them >= 0, or false.
  bool counts(int* out, std::size_t n) {
    if (!has(2 * n)) return false;
    for (std::size_t i = 0; i < n; ++i)
      if ((out[i] = short_at(at_ + 2 * i)) < 0) return false;
    at_ += 2 * n;
    return true;
  }
  bool skip(std::size_t n) {
    if (!has(n)) return false;
    at_ += n;
    return true;
  }
  void align() { at_ += at_ % 2 != 0 && has(1) ? 1 : 0; }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// `count` string offsets at the reader, then a table of `size` bytes: every offset absent
// (-1), cancelled (-2) or inside the table, and the table ending in a NUL, so no string read
// from it runs past its end. The table holds a NUL-ended string for each offset not absent or
// cancelled; `absent` counts those that are.
bool sane_strings(Reader& r, int count, std::size_t size, int* absent = nullptr) {
  const std::size_t offsets_at = r.at();
  if (!r.skip(2 * static_cast<std::size_t>(count))) return false;
  int strings = 0, missing = 0;
  for (int i = 0; i < count; ++i) {
    const int offset = r.short_at(offsets_at + 2 * static_cast<std::size_t>(i));
    if (offset < -2 || (offset >= 0 && static_cast<std::size_t>(offset) >= size)) return false;
    (offset >= 0 ? strings : missing) += 1;
  }
  if (absent) *absent = missing;
  const std::size_t table_at = r.at();
  if (!r.has(size)) return false;
  const std::string_view table = r.bytes().substr(table_at, size);
  if (size != 0 && table.back() != '\0') return false;
  int nuls = 0;
  for (char c : table) nuls += c == '\0';
  return nuls >= strings && r.skip(size);
}

}  // namespace

bool sane_terminfo_entry(std::string_view bytes) {
  Reader r(bytes);
  int header[6];
  if (!r.counts(header, 6)) return false;
  const int magic = header[0];
  if (magic != kMagicLegacy && magic != kMagicExtended) return false;
  const std::size_t number_size = magic == kMagicExtended ? 4 : 2;
  const int names = header[1], flags = header[2], numbers = header[3], strings = header[4],
            table = header[5];
  // The names end in a NUL inside their own part.
  if (names == 0 || !r.has(static_cast<std::size_t>(names)) ||
      bytes[r.at() + static_cast<std::size_t>(names) - 1] != '\0')
    return false;
  if (!r.skip(static_cast<std::size_t>(names)) || !r.skip(static_cast<std::size_t>(flags)))
    return false;
  r.align();
  if (!r.skip(static_cast<std::size_t>(numbers) * number_size)) return false;
  if (!sane_strings(r, strings, static_cast<std::size_t>(table))) return false;
  r.align();
  if (r.left() == 0) return true;

  // The extended section: counts of flags, numbers and strings, the number of string offsets
  // and the size of the table they point into. The offsets are the strings' and then every
  // extended name's; an absent string has no name, and takes two bytes more in the table
  // than its size says, as the compiler writes it.
  int ext[5];
  if (!r.counts(ext, 5)) return false;
  const int ext_flags = ext[0], ext_numbers = ext[1], ext_strings = ext[2], offsets = ext[3],
            ext_table = ext[4];
  if (!r.skip(static_cast<std::size_t>(ext_flags))) return false;
  r.align();
  if (!r.skip(static_cast<std::size_t>(ext_numbers) * number_size)) return false;
  // The table runs to the end of the entry.
  const std::size_t offsets_size = 2 * static_cast<std::size_t>(offsets);
  const std::size_t table_size = r.left() >= offsets_size ? r.left() - offsets_size : 0;
  const std::size_t offsets_at = r.at();
  int absent = 0;
  if (!sane_strings(r, offsets, table_size, &absent)) return false;
  if (r.left() != 0 || offsets != 2 * ext_strings + ext_flags + ext_numbers - absent ||
      table_size != static_cast<std::size_t>(ext_table) + 2 * static_cast<std::size_t>(absent))
    return false;
  // The names' offsets count from the end of the last string, which the library finds as
  // this does; each name must start inside the table.
  const std::string_view ext_text = bytes.substr(offsets_at + offsets_size);
  std::size_t names_at = 0;
  for (int i = 0; i < ext_strings; ++i) {
    const int offset = r.short_at(offsets_at + 2 * static_cast<std::size_t>(i));
    if (offset >= 0)
      names_at = std::max(names_at, ext_text.find('\0', static_cast<std::size_t>(offset)) + 1);
  }
  for (int i = ext_strings; i < offsets; ++i) {
    const int offset = r.short_at(offsets_at + 2 * static_cast<std::size_t>(i));
    if (offset < 0 || names_at + static_cast<std::size_t>(offset) >= ext_text.size()) return false;
  }
  return true;
}

bool sane_terminfo_file(const std::string& path) {
  // Not blocking: a FIFO or a device opens at once, and is refused by its type.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  bool sane = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::size_t>(st.st_size) <= kMaxEntry;
  if (sane) {
    std::array<char, kMaxEntry + 1> buf;  // not cleared: only what is read is used
    std::size_t got = 0;
    while (got < buf.size()) {
      const ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    sane = got <= kMaxEntry && sane_terminfo_entry({buf.data(), got});
  }
  ::close(fd);
  return sane;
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

std::vector<std::string> terminfo_directories_from_environment() {
  return terminfo_directories(std::getenv("TERMINFO"), std::getenv("HOME"),
                              std::getenv("TERMINFO_DIRS"));
}

std::optional<std::string> find_terminfo_entry(std::string_view name,
                                               const std::vector<std::string>& directories) {
  if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos)
    return std::nullopt;
  // Under the name's first letter; the library on this system looks nowhere else (the hex
  // code of the letter is for file systems that ignore case).
  for (const std::string& dir : directories) {
    const std::string path = dir + "/" + name.front() + "/" + std::string(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return path;
  }
  return std::nullopt;
}

}  // namespace sk
