// Where the terminfo library will find a terminal's compiled entry, and whether that file is
// safe to hand it. The library reads everything the program takes from terminfo; this file
// only stands guard in front of it: the system's library (ncurses 6.4 on Debian 12) reads past
// its buffers on some malformed entries, and blocks for good in open(2) on a FIFO put where an
// entry should be. So before the library is asked, the entry it would read is looked up in
// the same directories, in the same order, and must be a regular file of an entry's size whose
// header and tables fit together; anything else is taken as no entry at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Where entries are looked for, in order: $TERMINFO, ~/.terminfo, each of $TERMINFO_DIRS
// (an empty element standing for the system's directories), then the system's directories.
// Arguments are the environment's values, null when unset.
std::vector<std::string> terminfo_directories(const char* terminfo, const char* home,
                                              const char* terminfo_dirs);
// The same from this process's environment.
std::vector<std::string> terminfo_directories_from_environment();

// The path of the first file named for `name` in `directories` (under the name's first
// letter), or nothing; nothing too for a name that could leave those directories (one with a
// slash, or starting with a dot).
std::optional<std::string> find_terminfo_entry(std::string_view name,
                                               const std::vector<std::string>& directories);

// Whether the bytes are a compiled entry whose parts all lie inside it: sizes that add up,
// the names and every string table ending in a NUL, every string offset inside its table,
// in the base section and in the extended one.
bool sane_terminfo_entry(std::string_view bytes);

// Whether the file at `path` is a regular file of at most an entry's greatest size, read
// without blocking, that holds a sane entry.
bool sane_terminfo_file(const std::string& path);

}  // namespace sk
