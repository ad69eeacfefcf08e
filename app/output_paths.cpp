/*
 * Finds out, before a run makes anything, whether its paths can be used together. path_uses
 * gathers them from the options and settings, and path_problem passes them to path_clash, then
 * checks the places of the outputs. Clashes are decided by file identity, not spelling, so links
 * and relative paths to one file are caught. The checks create nothing and give back the first
 * problem as a message, or nothing.
 */
#include "app/output_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/command_line.h"
#include "core/printable_text.h"
#include "posix/output_place.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// What two paths are compared by: device and inode for a file that exists, the normalised path for
// one that does not.
struct FileId {
  bool exists = false;
  bool stream = false;  // a device, FIFO or socket: never clashes
  dev_t dev = 0;
  ino_t ino = 0;
  fs::path normal;  // where it does not exist
};

// Follows the path to its target first, so a link and the file it leads to get one identity. A
// target that cannot be examined is treated as not existing and goes by its path.
FileId id_of(const fs::path& path) {
  FileId id;
  const OutputPlace place = find_output_place(path);
  struct stat st {};
  if (place.kind != OutputPlace::Kind::kMissing && ::stat(place.target.c_str(), &st) == 0) {
    id.exists = true;
    id.stream = !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    return id;
  }
  // A closed stream is nothing to clash with; it is refused as an output.
  id.stream = place.kind == OutputPlace::Kind::kClosedStream;
  std::error_code ec;
  id.normal = fs::weakly_canonical(fs::absolute(place.target, ec), ec).lexically_normal();
  // A trailing slash leaves an empty last part: "out/" becomes "out", so both spellings compare
  // equal.
  if (!id.normal.has_filename()) id.normal = id.normal.parent_path();
  return id;
}

// An existing file and a missing one differ by definition, so the two kinds of identity are not
// mixed.
bool same(const FileId& a, const FileId& b) {
  if (a.stream || b.stream || a.exists != b.exists) return false;
  return a.exists ? a.dev == b.dev && a.ino == b.ino : a.normal == b.normal;
}

// The directory a path's file lies in, as the file system finds it.
fs::path directory_of(const fs::path& path) {
  std::error_code ec;
  const fs::path whole = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return whole.has_parent_path() ? whole.parent_path() : fs::path(".");
}

std::string clash(const PathUse& a, const PathUse& b) {
  return a.option + " and " + b.option + " name the same file (" + printable(b.path) + ")";
}

// Takes the errno value as an argument, since building the text could change errno itself.
std::string reason(const PathUse& use, const std::string& path, int e) {
  return use.option + ": cannot write " + printable(path) + ": " + std::strerror(e);
}

// A directory in which files can be made, or the errno why not.
int writable_directory(const fs::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  // Making an entry in a directory needs both write and search permission.
  return ::access(dir.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

}  // namespace

// Wants four digits or more before the first dot: "0001.txt" and "12345.html" pass, "123.txt" and
// "0001.old.txt" do not.
bool is_screens_file_name(const std::string& name) {
  if (name == "index.html") return true;
  const std::size_t dot = name.find('.');
  if (dot < 4 || dot == std::string::npos) return false;
  for (std::size_t i = 0; i < dot; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  const std::string ext = name.substr(dot);
  return ext == ".txt" || ext == ".html";
}

// ids runs parallel to uses, so one index serves both. The kind of use plays no part in the first
// comparison: two inputs that are one file clash as well.
std::optional<std::string> path_clash(const std::vector<PathUse>& uses) {
  std::vector<FileId> ids;
  for (const PathUse& u : uses) ids.push_back(id_of(u.path));
  for (std::size_t i = 0; i < uses.size(); ++i) {
    for (std::size_t j = i + 1; j < uses.size(); ++j)
      if (same(ids[i], ids[j])) return clash(uses[i], uses[j]);
    if (uses[i].kind != PathUse::Kind::kScreensDir) continue;
    // A file the run's screens directory holds would be replaced or removed.
    for (std::size_t j = 0; j < uses.size(); ++j) {
      // Starts again from the first use, because a file listed before the directory can lie in it
      // too.
      if (j == i || uses[j].kind == PathUse::Kind::kScreensDir || ids[j].stream) continue;
      const fs::path p(uses[j].path);
      // With --screens out, --trace out/0003.txt is refused, while out/trace.txt is allowed
      // because the run's dumps do not use that name.
      if (is_screens_file_name(p.filename().string()) && same(id_of(directory_of(p)), ids[i]))
        return uses[j].option + " names " + printable(uses[j].path) + ", a file that " +
               uses[i].option + " " + printable(uses[i].path) + " writes";
    }
  }
  return std::nullopt;
}

// Sorts by what the path leads to now. Cases that settle the matter return from the switch; a
// missing target goes on to the check of the directory it would be made in.
std::optional<std::string> output_place_error(const PathUse& use) {
  using Kind = OutputPlace::Kind;
  const OutputPlace place = find_output_place(use.path);
  const bool screens_dir = use.kind == PathUse::Kind::kScreensDir;
  switch (place.kind) {
    case Kind::kClosedStream:
      return use.option + ": cannot write " + printable(use.path) + ": " +
             closed_stream_words(place.fd);
    case Kind::kError: return reason(use, use.path, place.error);
    case Kind::kDirectory:
      if (!screens_dir) return reason(use, use.path, EISDIR);
      // An existing screens directory must itself take new files.
      if (const int e = writable_directory(place.target)) return reason(use, use.path, e);
      return std::nullopt;
    case Kind::kStream:
      if (screens_dir) return reason(use, use.path, ENOTDIR);
      if (::access(use.path.c_str(), W_OK) != 0) return reason(use, use.path, errno);
      return std::nullopt;  // written in place
    case Kind::kFile:
      if (screens_dir) return reason(use, use.path, ENOTDIR);
      // Asked of the file as well as its directory: replacing it would need permission on the
      // directory alone, so a read-only file would otherwise be overwritten.
      if (::access(place.target.c_str(), W_OK) != 0) return reason(use, use.path, errno);
      // A regular file is replaced by a new one made beside it.
      if (const int e = writable_directory(directory_of(place.target)))
        return reason(use, use.path, e);
      return std::nullopt;
    case Kind::kMissing: break;
  }
  // A missing screens directory is made, with any missing directories above it.
  const fs::path path(place.target);
  fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (screens_dir) {
    std::error_code ec;
    dir = fs::absolute(path, ec);
    struct stat st {};
    // Climbs to the nearest directory that exists: for a/b/c with only a present, a is checked.
    // Any error but ENOENT stops the climb, so a plain file in the middle of the path is reported
    // by the check below.
    while (dir.has_parent_path() && ::stat(dir.c_str(), &st) != 0 && errno == ENOENT &&
           dir != dir.parent_path())
      dir = dir.parent_path();
  }
  if (const int e = writable_directory(dir)) {
    // A link to a file not made yet names both: the fault may lie with either.
    if (place.target != use.path)
      return use.option + ": cannot write " + printable(use.path) + " (a link to " +
             printable(place.target) + "): " + std::strerror(e);
    return reason(use, use.path, e);
  }
  return std::nullopt;
}

// The order here decides which clash is reported first and which option its message names first.
std::vector<PathUse> path_uses(const Options& o, const std::optional<std::string>& printer,
                               bool printer_from_settings, const std::string& settings_path) {
  using Kind = PathUse::Kind;
  std::vector<PathUse> uses;
  // A key file given as "-" is not a path and is left out.
  if (o.keys_file && *o.keys_file != "-")
    uses.push_back({"--keys-file", *o.keys_file, Kind::kInput});
  // Listed only if present, as a missing settings file is no input to protect.
  if (!settings_path.empty() && ::access(settings_path.c_str(), F_OK) == 0)
    uses.push_back({"the settings file", settings_path, Kind::kInput});
  const auto output = [&](const char* option, const std::string& path, Kind kind = Kind::kOutput) {
    if (!path.empty()) uses.push_back({option, path, kind});
  };
  output("--screen", o.screen_path);
  output("--screens", o.screens_dir, Kind::kScreensDir);
  output("--trace", o.trace_path);
  output("--cast", o.cast_path);
  // Pages that go into the screens directory are covered by the --screens entry; listing them
  // again would make the two clash.
  if (!o.html_pages_in_screens_dir()) output("--html", o.html_path);
  // A destination that starts with '|' is a command and has no path to compare.
  if (printer && !printer->empty() && !printer->starts_with('|'))
    output(printer_from_settings ? "the printer setting" : "--printer", *printer, Kind::kPrinter);
  return uses;
}

// Clashes come first. A printer file takes part in those but not in the place check, which is for
// outputs and the screens directory; a terminal run tests the printer's destination separately.
std::optional<std::string> path_problem(const std::vector<PathUse>& uses) {
  if (auto problem = path_clash(uses)) return problem;
  for (const PathUse& use : uses)
    if (use.kind == PathUse::Kind::kOutput || use.kind == PathUse::Kind::kScreensDir)
      if (auto problem = output_place_error(use)) return problem;
  return std::nullopt;
}

}  // namespace sk
