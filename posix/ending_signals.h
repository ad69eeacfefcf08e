// Every signal whose default action ends the process (a kill, a hang-up, Ctrl-C where no
// terminal session catches it, a crash, SIGUSR1, SIGALRM, a real-time signal ...) first runs
// the program's last actions, then ends the process by the same signal as before: the
// terminal is given back, and outputs still being written are removed or kept as partial.
// SIGPIPE and SIGXFSZ are ignored instead: the program handles the failed write itself
// (EPIPE, EFBIG). Actions run in the signal handler, so they must be async-signal-safe.
#pragma once

namespace sk::ending_signals {

// The order in which the last actions run: the terminal first, so that what follows is
// written to the user's own screen; then the print command still running, then the outputs.
enum class Stage { kTerminal, kCommands, kOutputs, kCount };
using Action = void (*)();

// Installs the handlers; later calls do nothing.
void install();
// Sets (or, with nullptr, clears) the action of a stage.
void set_action(Stage stage, Action action);
// Whether sig ends the process by default and is handled here.
bool handles(int sig);

}  // namespace sk::ending_signals
