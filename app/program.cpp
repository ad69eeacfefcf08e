#include "app/program.h"

namespace sk {

int run_program(int, char**) { return 0; }

}  // namespace sk
