#include <cstdio>
#include <exception>
#include <new>

#include "app/program.h"

// Whatever goes wrong, the user gets one line and an exit code, never an abort with a core dump.
int main(int argc, char** argv) {
  try {
    return sk::run_program(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("skdemo: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skdemo: %s\n", e.what());
  } catch (...) {
    std::fputs("skdemo: stopped by an unexpected failure\n", stderr);
  }
  return 1;
}
