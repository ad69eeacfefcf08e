#include "devices/cups_spooler.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <string_view>

#include "core/printable_text.h"
#include "posix/quiet_sigpipe.h"

namespace sk {

static_assert(CUPS_VERSION_MAJOR == 2, "the library is loaded by the name of its version 2");

// Every call of the library this file makes. Each becomes a member of Library of the type the
// library's own header declares, so the compiler checks every call as if it were linked.
// clang-format off
#define SK_CUPS_CALLS(X) \
  X(cupsServer) \
  X(ippPort) \
  X(cupsEncryption) \
  X(cupsSetPasswordCB2) \
  X(httpConnect2) \
  X(httpSetTimeout) \
  X(httpClose) \
  X(cupsLastErrorString) \
  X(cupsGetNamedDest) \
  X(cupsGetOption) \
  X(cupsFreeDests) \
  X(cupsCreateJob) \
  X(cupsStartDocument) \
  X(cupsWriteRequestData) \
  X(cupsFinishDocument) \
  X(cupsCancelJob2)
// clang-format on

struct CupsSpooler::Library {
#define SK_CUPS_MEMBER(call) decltype(&::call) call = nullptr;
  SK_CUPS_CALLS(SK_CUPS_MEMBER)
#undef SK_CUPS_MEMBER
};

namespace {

using Library = CupsSpooler::Library;

constexpr const char* kLibraryName = "libcups.so.2";
constexpr const char* kJobTitle = "skdemo";
// A spooler that does not answer holds the program for a bounded time only.
constexpr int kConnectMilliseconds = 10'000;
constexpr double kAnswerSeconds = 30.0;

template <class Call>
bool bind(void* handle, const char* name, Call& call) {
  call = reinterpret_cast<Call>(::dlsym(handle, name));
  return call != nullptr;
}

// The library would ask for a password on the terminal, which belongs to the demo: a queue
// that wants one refuses the job instead.
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }
// Called when the spooler has not answered within the limit: give up the request.
int give_up(http_t*, void*) { return 0; }

// Text from outside (the spooler's status messages, the server's name from the environment) as
// it may go to the user's terminal, cut where it runs long.
constexpr std::size_t kLongestShown = 200;
std::string shown(std::string_view text) { return printable(text, kLongestShown); }

// What the library says about its last failed call.
std::string library_words(const Library& cups) {
  const char* words = cups.cupsLastErrorString();
  return words && *words ? shown(words) : "the print spooler gave no reason";
}

// A connection of its own for each exchange, closed after it: nothing of the spooler's stays
// open between printouts, and no descriptor of it reaches a print command.
class Connection {
 public:
  explicit Connection(const Library& cups) : cups_(cups) {
    cups.cupsSetPasswordCB2(no_password, nullptr);
    http_ = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                              cups.cupsEncryption(), 1, kConnectMilliseconds, nullptr);
    if (http_) cups.httpSetTimeout(http_, kAnswerSeconds, give_up, nullptr);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    if (http_) cups_.httpClose(http_);
  }
  explicit operator bool() const { return http_ != nullptr; }
  http_t* get() const { return http_; }
  std::string failure() const {
    return "cannot reach the print spooler at " + shown(cups_.cupsServer()) + ": " +
           library_words(cups_);
  }

 private:
  const Library& cups_;
  http_t* http_ = nullptr;
};

// Why a queue that exists cannot take a job now, or empty.
std::string queue_problem(const Library& cups, const cups_dest_t& dest) {
  const auto option = [&](const char* name) {
    const char* value = cups.cupsGetOption(name, dest.num_options, dest.options);
    return std::string_view(value ? value : "");
  };
  const std::string queue = "the print queue \"" + shown(dest.name) + "\"";
  if (option("printer-is-accepting-jobs") == "false") return queue + " is not accepting jobs";
  if (option("printer-state") == std::to_string(IPP_PSTATE_STOPPED)) {
    const std::string_view reasons = option("printer-state-reasons");
    return queue + " is stopped" +
           (reasons.empty() || reasons == "none" ? "" : " (" + shown(reasons) + ")");
  }
  return {};
}

}  // namespace

CupsSpooler::CupsSpooler() = default;
CupsSpooler::~CupsSpooler() = default;

const Library* CupsSpooler::library() {
  if (tried_) return library_.get();
  tried_ = true;
  // Never closed: the library and the libraries it brings keep state for the whole process.
  void* handle = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    load_error_ =
        std::string("cannot load the print spooler's library: ") + (why ? why : kLibraryName);
    return nullptr;
  }
  auto cups = std::make_unique<Library>();
  const char* missing = nullptr;
#define SK_CUPS_BIND(call) \
  if (!bind(handle, #call, cups->call) && !missing) missing = #call;
  SK_CUPS_CALLS(SK_CUPS_BIND)
#undef SK_CUPS_BIND
  if (missing) {
    load_error_ = std::string(kLibraryName) + " has no " + missing;
    return nullptr;
  }
  library_ = std::move(cups);
  return library_.get();
}

// Each exchange runs under QuietSigpipe: the library writes to its sockets with nothing against
// SIGPIPE, and on its first use it sets the signal ignored for the whole process.
Spooler::Queue CupsSpooler::default_queue() {
  const QuietSigpipe quiet;
  const Library* cups = library();
  if (!cups) return {{}, load_error_};
  const Connection c(*cups);
  if (!c) return {{}, c.failure()};
  cups_dest_t* dest = cups->cupsGetNamedDest(c.get(), nullptr, nullptr);
  if (!dest) return {{}, library_words(*cups)};
  Queue q{dest->name, queue_problem(*cups, *dest)};
  cups->cupsFreeDests(1, dest);
  return q;
}

std::string CupsSpooler::submit_raw(const std::string& queue, std::span<const std::uint8_t> job) {
  const QuietSigpipe quiet;
  const Library* cups = library();
  if (!cups) return load_error_;
  const char* name = queue.c_str();
  int id = 0;
  std::string refusal;
  {
    const Connection c(*cups);
    if (!c) return c.failure();
    id = cups->cupsCreateJob(c.get(), name, kJobTitle, 0, nullptr);
    if (id == 0) return library_words(*cups);
    const bool taken =
        cups->cupsStartDocument(c.get(), name, id, kJobTitle, CUPS_FORMAT_RAW, 1) ==
            HTTP_STATUS_CONTINUE &&
        cups->cupsWriteRequestData(c.get(), reinterpret_cast<const char*>(job.data()),
                                   job.size()) == HTTP_STATUS_CONTINUE &&
        cups->cupsFinishDocument(c.get(), name) <= IPP_STATUS_OK_CONFLICTING;
    if (taken) return {};
    refusal = library_words(*cups);
  }
  // The job was made but its document did not arrive whole: cancel it, over a fresh
  // connection, as the one that failed may be in any state.
  const Connection c(*cups);
  if (c) cups->cupsCancelJob2(c.get(), name, id, 0);
  return refusal;
}

}  // namespace sk
