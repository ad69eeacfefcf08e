// A test-only allocator, loaded with LD_PRELOAD, that makes one chosen allocation fail, as it
// would when memory runs out: SKDEMO_FAIL_ALLOCATION=N fails the Nth call of malloc, calloc,
// realloc or the aligned allocators in the process (from 1; 0 or unset: none fails). With
// SKDEMO_COUNT_ALLOCATIONS=PATH it writes how many calls there were to PATH at the end, so
// that a script can choose its points over a whole run. The program's threads share the count.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace {

std::atomic<unsigned long> g_calls{0};
unsigned long g_fail_at = 0;  // read once, before main

// Whether this call is the one that fails.
bool fails() {
  const unsigned long n = g_calls.fetch_add(1, std::memory_order_relaxed) + 1;
  if (n != g_fail_at || g_fail_at == 0) return false;
  errno = ENOMEM;
  return true;
}

// The environment is read before the program's own code runs; getenv allocates nothing.
__attribute__((constructor)) void start() {
  if (const char* at = std::getenv("SKDEMO_FAIL_ALLOCATION"))
    g_fail_at = std::strtoul(at, nullptr, 10);
}

__attribute__((destructor)) void finish() {
  const char* path = std::getenv("SKDEMO_COUNT_ALLOCATIONS");
  if (!path || !*path) return;
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%lu\n", g_calls.load());
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t w = ::write(fd, text, static_cast<std::size_t>(n));
  ::close(fd);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return fails() ? nullptr : __libc_malloc(size); }
void* calloc(std::size_t n, std::size_t size) { return fails() ? nullptr : __libc_calloc(n, size); }
void* realloc(void* p, std::size_t size) { return fails() ? nullptr : __libc_realloc(p, size); }
void* memalign(std::size_t alignment, std::size_t size) {
  return fails() ? nullptr : __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (fails()) return ENOMEM;
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

}  // extern "C"
