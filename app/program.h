// The program: reads the command line, wires a platform (a terminal or a headless one) to the
// runtime, runs the demo and gives back its exit code.
#pragma once

namespace sk {

int run_program(int argc, char** argv);

}  // namespace sk
