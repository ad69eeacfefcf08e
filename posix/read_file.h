// Reading an input file whole (a key file, the settings file). Only a regular file of at most
// `limit` bytes is read, so that a device such as /dev/zero, a FIFO nobody writes to or a
// huge file can neither fill the memory nor hang the program; standard input is read up to
// the same limit. A failure says why, in the system's words.
#pragma once

#include <cstddef>
#include <string>

namespace sk {

struct FileContents {
  std::string text;
  std::string error;     // empty when the text was read
  bool missing = false;  // the file does not exist (error says so too)
};

FileContents read_regular_file(const std::string& path, std::size_t limit);
// Opens path for reading by the same rules: the descriptor, or -1 with `failure` saying why.
int open_regular_file(const std::string& path, std::size_t limit, FileContents& failure);
// "larger than N MiB"
std::string too_large(std::size_t limit);
// Reads fd to its end.
FileContents read_to_end(int fd, std::size_t limit);

}  // namespace sk
