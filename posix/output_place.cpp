/*
 * Finds where an output path leads by following symbolic links one at a time, without opening or
 * making anything. Each name on the way is first checked for being one of the process's own
 * descriptors, and only then looked up with lstat. The walk ends at the first name that is not a
 * link, at an error, or when too many links were followed, and place.target holds the last name
 * looked at.
 */
#include "posix/output_place.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>

namespace sk {
namespace {

constexpr int kMostLinks = 40;  // as the kernel follows at most

// The path lexically made absolute and without "." and ".." (these names are resolved by
// the kernel the same way: /proc and /dev are mount points, not links).
std::string normal_absolute(const std::string& path) {
  std::string whole = path;
  if (!path.starts_with('/')) {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd)) whole = std::string(cwd) + "/" + path;
  }
  std::string out;
  std::string_view rest(whole);
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // "/a/b/../c" becomes "/a/c". At the root rfind finds nothing, and min turns that into an
      // erase at the end, which removes nothing.
      out.erase(std::min(out.size(), out.rfind('/')));
      continue;
    }
    out += '/';
    out += part;
  }
  return out.empty() ? "/" : out;
}

bool whole_number(std::string_view text, int& n) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be digits that fit an int: "7" passes, while "7x", "-1" and an empty text
  // do not.
  return ec == std::errc{} && end == text.data() + text.size() && n >= 0;
}

// The descriptor a path names by the name of a descriptor, or -1.
int descriptor_named(const std::string& path) {
  const std::string p = normal_absolute(path);
  if (p == "/dev/stdin") return 0;
  if (p == "/dev/stdout") return 1;
  if (p == "/dev/stderr") return 2;
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"})
    if (int n = 0;
        p.starts_with(prefix) && whole_number(std::string_view(p).substr(prefix.size()), n))
      return n;
  if (int n = 0; p.starts_with(own) && whole_number(std::string_view(p).substr(own.size()), n))
    return n;
  return -1;
}

std::string directory_of(const std::string& path) {
  // "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string closed_stream_words(int fd) {
  static constexpr const char* kNames[] = {"standard input", "standard output", "standard error"};
  if (fd >= 0 && fd < 3) return std::string(kNames[fd]) + " is closed";
  return "descriptor " + std::to_string(fd) + " is not open";
}

OutputPlace find_output_place(const std::string& path) {
  OutputPlace place;
  std::string at = path;
  // The first pass looks at the path itself, so a chain of 40 links still reaches its file; a 41st
  // ends in ELOOP.
  for (int links = 0; links <= kMostLinks; ++links) {
    place.target = at;
    // Checked on every pass, so a link that leads to /dev/stdout is caught as well as the name
    // itself.
    if (const int fd = descriptor_named(at); fd >= 0) {
      if (::fcntl(fd, F_GETFD) < 0) {
        place.kind = OutputPlace::Kind::kClosedStream;
        place.fd = fd;
      } else {
        place.kind = ::fstat(fd, &place.st) == 0 && S_ISDIR(place.st.st_mode)
                         ? OutputPlace::Kind::kDirectory
                         : OutputPlace::Kind::kStream;
      }
      return place;
    }
    if (::lstat(at.c_str(), &place.st) != 0) {
      place.error = errno;
      // A link whose file does not exist ends here too, with target already naming the file to be
      // made.
      place.kind = errno == ENOENT ? OutputPlace::Kind::kMissing : OutputPlace::Kind::kError;
      return place;
    }
    if (!S_ISLNK(place.st.st_mode)) {
      place.kind = S_ISDIR(place.st.st_mode)   ? OutputPlace::Kind::kDirectory
                   : S_ISREG(place.st.st_mode) ? OutputPlace::Kind::kFile
                                               : OutputPlace::Kind::kStream;
      return place;
    }
    char link[PATH_MAX];
    const ssize_t n = ::readlink(at.c_str(), link, sizeof link - 1);
    if (n < 0) {
      place.error = errno;
      place.kind = OutputPlace::Kind::kError;
      return place;
    }
    // readlink adds no terminating null, so the length comes from its result.
    const std::string to(link, static_cast<std::size_t>(n));
    // A relative link counts from the directory it lies in: "out/log" pointing to "run.txt" gives
    // "out/run.txt". When the link's own name has no slash, that is the current directory and the
    // text is used as it stands.
    at =
        to.starts_with('/') || at.find('/') == std::string::npos ? to : directory_of(at) + "/" + to;
  }
  place.kind = OutputPlace::Kind::kError;
  place.error = ELOOP;
  return place;
}

}  // namespace sk
