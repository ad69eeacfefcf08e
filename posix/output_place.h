// Where the bytes of an output named by a path would go, found without making anything. A
// symbolic link is followed to the file it names, which is written and the link kept, also
// when that file does not exist yet. A name of one of the program's own descriptors
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is that descriptor or nothing: when it is closed
// the name is never opened, so that no file can take the place of the system's own link.
#pragma once

#include <sys/stat.h>

#include <string>

namespace sk {

struct OutputPlace {
  enum class Kind {
    kMissing,       // nothing there yet: a new file is made at `target`
    kFile,          // a regular file, replaced by a new one made beside it
    kDirectory,     // a directory
    kStream,        // a device, FIFO, socket or open descriptor: written in place, by name
    kClosedStream,  // the name of a descriptor that is not open
    kError,         // the path cannot be followed (errno in `error`)
  };
  Kind kind = Kind::kError;
  std::string target;  // the path with every symbolic link followed
  struct stat st {};   // of the target, where it exists
  int fd = -1;         // kClosedStream: the descriptor the path names
  int error = 0;       // kError
};

OutputPlace find_output_place(const std::string& path);

// "standard output is closed", "descriptor 7 is not open".
std::string closed_stream_words(int fd);

}  // namespace sk
