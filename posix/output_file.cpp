/*
 * Writes an output through a buffer, either into a temporary file that commit() renames over the
 * target, or straight into a stream or a file behind a standard descriptor. open() chooses between
 * the two; write(), flush() and put() then pass the bytes down, and the first failure is kept and
 * refuses later writes. Without a successful commit() the destructor removes the temporary file. A
 * table of pending outputs is shared with the signal handler, and whichever side exchanges an
 * entry for null deals with it.
 */
#include "posix/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "posix/ending_signals.h"
#include "posix/output_place.h"
#include "posix/write_all.h"

namespace sk {
namespace {

// What the signal handler needs of an output being written, prepared beforehand: it may
// only rename, unlink and write.
struct Pending {
  std::string temp, target, note;
  bool keep = false;
};

constexpr std::size_t kSlots = 64;
std::array<std::atomic<Pending*>, kSlots> g_pending{};

void on_ending_signal() {
  for (auto& slot : g_pending) {
    // The entry is taken out but not freed, since delete is not async-signal-safe and the process
    // is ending anyway.
    Pending* p = slot.exchange(nullptr);
    if (!p) continue;
    // Bytes still in the output's buffer are not written here; a kept file holds only what was
    // flushed. If the rename fails, the file is removed like the others.
    if (p->keep && ::rename(p->temp.c_str(), p->target.c_str()) == 0)
      write_all(STDERR_FILENO,
                {reinterpret_cast<const std::uint8_t*>(p->note.data()), p->note.size()});
    else
      ::unlink(p->temp.c_str());
  }
}

int remember(Pending* p) {
  ending_signals::set_action(ending_signals::Stage::kOutputs, on_ending_signal);
  for (std::size_t i = 0; i < kSlots; ++i) {
    // Reset on each pass, because a failed exchange overwrites it with the slot's present
    // occupant.
    Pending* none = nullptr;
    if (g_pending[i].compare_exchange_strong(none, p)) return static_cast<int>(i);
  }
  return -1;  // more outputs at once than slots: this one is not seen by the handler
}

mode_t new_file_mode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666 &
  // ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string reason(const std::string& path, int e) {
  return "cannot write " + path + ": " + std::strerror(e);
}

// Whether st is the file behind standard input, output or error: written in place, since
// renaming over it would leave the descriptor with the old file.
bool is_standard_stream(const struct stat& st) {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    struct stat s {};
    // Device and inode are compared, not names, so another path to the same file is recognised
    // too.
    if (::fstat(fd, &s) == 0 && s.st_dev == st.st_dev && s.st_ino == st.st_ino) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::open(const std::string& path, IfCutShort if_cut_short,
                                             std::string& error, const std::string& shown) {
  const std::string& name = shown.empty() ? path : shown;
  using Kind = OutputPlace::Kind;
  const OutputPlace place = find_output_place(path);
  const struct stat& st = place.st;
  switch (place.kind) {
    case Kind::kDirectory: error = reason(name, EISDIR); return nullptr;
    case Kind::kError: error = reason(name, place.error); return nullptr;
    case Kind::kClosedStream:
      error = "cannot write " + name + ": " + closed_stream_words(place.fd);
      return nullptr;
    default: break;
  }
  const bool exists = place.kind != Kind::kMissing;
  // For a missing target st describes nothing, hence the test of exists first.
  if (place.kind == Kind::kStream || (exists && is_standard_stream(st))) {
    // O_APPEND puts each write at the end of a file that a standard descriptor may also be
    // writing; O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      error = reason(name, errno);
      return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(name, {}, fd, -1));
  }
  // The file a symbolic link names is replaced or made, and the link kept.
  const std::string& target = place.target;
  const std::size_t slash = target.rfind('/');
  // "out/a.html" splits into "out/" and "a.html", giving the template "out/.a.html.skdemo-XXXXXX".
  // Staying in the target's directory keeps the later rename within one file system.
  const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp = (dir == "." ? "" : dir) + "." + file + ".skdemo-XXXXXX";
  // mkostemp writes the chosen name into temp itself, so the copies taken below hold the real
  // name.
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = reason(name, errno);
    return nullptr;
  }
  ::fchmod(fd, exists ? (st.st_mode & 07777) : new_file_mode());
  auto* pending = new Pending{
      temp, target, "skdemo: the run was cut short; " + name + " holds what it wrote until then\n",
      if_cut_short == IfCutShort::kKeepPartial};
  const int slot = remember(pending);
  if (slot < 0) delete pending;
  auto out = std::unique_ptr<OutputFile>(new OutputFile(name, target, fd, slot));
  out->temp_ = temp;
  return out;
}

std::string OutputFile::replace(const std::string& path, std::string_view contents,
                                const std::string& shown) {
  std::string error;
  const std::unique_ptr<OutputFile> out = open(path, IfCutShort::kRemove, error, shown);
  if (!out) return error;
  // On failure out goes out of scope uncommitted, and its destructor removes the temporary file.
  if (!out->write(contents) || !out->commit()) return out->error();
  return {};
}

OutputFile::OutputFile(std::string shown, std::string target, int fd, int slot)
    : shown_(std::move(shown)), target_(std::move(target)), fd_(fd), slot_(slot) {}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
  forget();
}

void OutputFile::forget() {
  if (slot_ < 0) return;
  // If the handler has already taken the entry, the exchange gives null and the delete does
  // nothing.
  delete g_pending[static_cast<std::size_t>(slot_)].exchange(nullptr);
  slot_ = -1;
}

void OutputFile::fail(int errno_value) {
  // Only the first failure is kept. A failure without an errno, such as a short write, is reported
  // as EIO.
  if (error_.empty()) error_ = reason(shown_, errno_value ? errno_value : EIO);
}

bool OutputFile::write(std::string_view bytes) {
  // With 16000 bytes held, 384 are free: 1000 more first flush the buffer and are then held
  // themselves.
  if (bytes.size() > sizeof buffer_ - held_) {
    if (!flush()) return false;
    // What would fill the buffer on its own goes straight through.
    if (bytes.size() >= sizeof buffer_) return put(bytes);
  }
  if (!error_.empty()) return false;
  std::memcpy(buffer_ + held_, bytes.data(), bytes.size());
  held_ += bytes.size();
  return true;
}

bool OutputFile::flush() {
  const std::string_view held(buffer_, held_);
  // Emptied before the write, so bytes that fail are dropped and not tried again.
  held_ = 0;
  return held.empty() ? error_.empty() : put(held);
}

bool OutputFile::put(std::string_view bytes) {
  if (!error_.empty() || fd_ < 0) return false;
  const WriteAll w =
      write_all(fd_, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  if (!w.complete(bytes.size())) fail(w.error);
  return error_.empty();
}

bool OutputFile::commit() {
  flush();
  // close can still report a write error, so it comes before the rename; after an error the old
  // target stays untouched.
  if (fd_ >= 0 && ::close(fd_) != 0) fail(errno);
  fd_ = -1;
  if (!temp_.empty() && error_.empty()) {
    forget();  // from here on a signal must not move the file again
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
      fail(errno);
    else
      temp_.clear();
  }
  return error_.empty();
}

}  // namespace sk
