#include "devices/cups_spooler.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <exception>
#include <string_view>
#include <system_error>
#include <thread>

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

// One exchange, shared by the thread that runs it and the program that waits for it: a thread
// that the program gave up on may still be inside the library, and finishes on its own.
struct CupsSpooler::Exchange {
  std::atomic<bool> done{false};
  std::atomic<bool> given_up{false};
  int cancel = 0;  // the library's own flag for a connection under way; set through atomic_ref
  std::exception_ptr failure;

  void give_up() {
    given_up.store(true);
    std::atomic_ref<int>(cancel).store(1);
  }
};

namespace {

using Library = CupsSpooler::Library;
using Exchange = CupsSpooler::Exchange;

constexpr const char* kLibraryName = "libcups.so.2";
constexpr const char* kJobTitle = "skdemo";
// How often a thread waiting inside the library looks whether the program has given it up.
constexpr double kLookSeconds = 0.1;
// How long a given-up exchange is waited for before its thread is left to finish alone.
constexpr auto kGiveUpGrace = std::chrono::milliseconds(500);

template <class Call>
bool bind(void* handle, const char* name, Call& call) {
  call = reinterpret_cast<Call>(::dlsym(handle, name));
  return call != nullptr;
}

// The library would ask for a password on the terminal, which belongs to the demo: a queue
// that wants one refuses the job instead.
const char* no_password(const char*, http_t*, const char*, const char*, void*) { return nullptr; }
// Called each time the spooler has been silent for kLookSeconds: wait on unless given up.
int keep_waiting(http_t*, void* exchange) {
  return static_cast<const Exchange*>(exchange)->given_up.load() ? 0 : 1;
}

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
  Connection(const Library& cups, Exchange& exchange, int connect_ms) : cups_(cups) {
    cups.cupsSetPasswordCB2(no_password, nullptr);
    http_ = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                              cups.cupsEncryption(), 1, connect_ms, &exchange.cancel);
    if (http_) cups.httpSetTimeout(http_, kLookSeconds, keep_waiting, &exchange);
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

CupsSpooler::CupsSpooler(std::chrono::milliseconds time_limit) : wait_(time_limit) {}
CupsSpooler::~CupsSpooler() = default;

std::shared_ptr<const Library> CupsSpooler::library() {
  if (tried_) return library_;
  tried_ = true;
  // Never closed: the library and the libraries it brings keep state for the whole process.
  void* handle = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    load_error_ =
        std::string("cannot load the print spooler's library: ") + (why ? why : kLibraryName);
    return nullptr;
  }
  auto cups = std::make_shared<Library>();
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
  return library_;
}

std::optional<std::string> CupsSpooler::run(
    const std::function<void(const Library&, Exchange&)>& work) {
  const auto exchange = std::make_shared<Exchange>();
  const std::shared_ptr<const Library> cups = library_;
  std::thread worker;
  try {
    worker = std::thread([exchange, cups, work] {
      // Signals are the program's, not this thread's; each exchange under QuietSigpipe, as the
      // library writes to its sockets with nothing against SIGPIPE, and on its first use sets
      // the signal ignored for the whole process.
      sigset_t all;
      ::sigfillset(&all);
      ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
      const QuietSigpipe quiet;
      try {
        work(*cups, *exchange);
      } catch (...) {
        exchange->failure = std::current_exception();
      }
      exchange->done.store(true);
    });
  } catch (const std::system_error& e) {
    return std::string("cannot reach the print spooler: ") + e.what();
  }
  // The program waits as for any printer; a wait cut short (the stop box's Esc) or over the
  // limit leaves the thread to end by itself, and the library gives up at its next look.
  struct Leave {
    std::thread& worker;
    Exchange& exchange;
    ~Leave() {
      if (!exchange.done.load()) {
        exchange.give_up();
        DeviceWait(kGiveUpGrace).until(-1, 0, [this] { return exchange.done.load(); });
      }
      if (exchange.done.load())
        worker.join();
      else
        worker.detach();
    }
  } leave{worker, *exchange};
  if (wait_.until(-1, 0, [&] { return exchange->done.load(); }) == DeviceWait::Result::kTimedOut)
    return "the print spooler at " + shown(cups->cupsServer()) + " did not answer within " +
           std::to_string(std::chrono::duration_cast<std::chrono::seconds>(wait_.limit()).count()) +
           " s";
  if (exchange->failure) std::rethrow_exception(exchange->failure);
  return std::nullopt;
}

Spooler::Queue CupsSpooler::default_queue() {
  if (!library()) return {{}, load_error_};
  const int connect_ms = static_cast<int>(wait_.limit().count());
  // The thread may outlive this call: what it finds goes where both can reach it.
  const auto queue = std::make_shared<Queue>();
  if (std::optional<std::string> late =
          run([connect_ms, queue](const Library& cups, Exchange& exchange) {
            const Connection c(cups, exchange, connect_ms);
            if (!c) {
              queue->problem = c.failure();
              return;
            }
            cups_dest_t* dest = cups.cupsGetNamedDest(c.get(), nullptr, nullptr);
            if (!dest) {
              queue->problem = library_words(cups);
              return;
            }
            *queue = {dest->name, queue_problem(cups, *dest)};
            cups.cupsFreeDests(1, dest);
          }))
    return {{}, std::move(*late)};
  return *queue;
}

std::string CupsSpooler::submit_raw(const std::string& queue, std::span<const std::uint8_t> job) {
  if (!library()) return load_error_;
  const int connect_ms = static_cast<int>(wait_.limit().count());
  // The thread may outlive this call: it works on copies, and answers where both can reach.
  const auto refusal = std::make_shared<std::string>();
  const auto hand_over = [connect_ms, queue,
                          job = std::vector<std::uint8_t>(job.begin(), job.end()),
                          refusal](const Library& cups, Exchange& exchange) {
    const char* name = queue.c_str();
    int id = 0;
    {
      const Connection c(cups, exchange, connect_ms);
      if (!c) {
        *refusal = c.failure();
        return;
      }
      id = cups.cupsCreateJob(c.get(), name, kJobTitle, 0, nullptr);
      if (id == 0) {
        *refusal = library_words(cups);
        return;
      }
      const bool taken =
          cups.cupsStartDocument(c.get(), name, id, kJobTitle, CUPS_FORMAT_RAW, 1) ==
              HTTP_STATUS_CONTINUE &&
          cups.cupsWriteRequestData(c.get(), reinterpret_cast<const char*>(job.data()),
                                    job.size()) == HTTP_STATUS_CONTINUE &&
          cups.cupsFinishDocument(c.get(), name) <= IPP_STATUS_OK_CONFLICTING;
      if (taken) return;
      *refusal = library_words(cups);
    }
    // The job was made but its document did not arrive whole: cancel it, over a fresh
    // connection, as the one that failed may be in any state.
    const Connection c(cups, exchange, connect_ms);
    if (c) cups.cupsCancelJob2(c.get(), name, id, 0);
  };
  if (std::optional<std::string> late = run(hand_over)) return std::move(*late);
  return *refusal;
}

}  // namespace sk
