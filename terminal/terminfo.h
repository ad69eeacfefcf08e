// A terminal's compiled terminfo entry, read straight from its file: the few boolean and
// string capabilities the renderer asks about. Reading the file ourselves costs one open and
// one read at start-up, where a terminfo library would load and interpret the whole entry.
// The format is the one the terminfo compiler writes: a header of six little-endian shorts,
// the names, the booleans, the numbers (16-bit, or 32-bit in the newer format), the string
// offsets and the string table; the extended section after them is not read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

class Terminfo {
 public:
  // Capability numbers in the compiled entry's order.
  static constexpr int kBackColorErase = 28;  // bce
  static constexpr int kEraseChars = 37;      // ech
  static constexpr int kRepeatChar = 121;     // rep

  // The entry in `bytes`, or nothing when they are not a compiled entry.
  static std::optional<Terminfo> parse(std::string_view bytes);

  bool flag(int index) const;
  // The string capability, or nothing when the entry lacks or cancels it.
  std::optional<std::string_view> string(int index) const;

 private:
  // The entry's bytes, and where its parts start in them; capabilities are looked up there
  // when asked for, since only a few ever are.
  std::string bytes_;
  std::size_t flags_at_ = 0, offsets_at_ = 0, table_at_ = 0;
  int flags_ = 0, strings_ = 0, table_size_ = 0;
};

// Where entries are looked for, in order: $TERMINFO, ~/.terminfo, each of $TERMINFO_DIRS
// (an empty element standing for the system's directories), then the system's directories.
// Arguments are the environment's values, null when unset.
std::vector<std::string> terminfo_directories(const char* terminfo, const char* home,
                                              const char* terminfo_dirs);

// The entry of the terminal named `name` from the first directory that has it; nothing for a
// name that could leave those directories (one with a slash, or starting with a dot).
std::optional<Terminfo> load_terminfo(std::string_view name,
                                      const std::vector<std::string>& directories);

}  // namespace sk
