/* skdemo-startup-reference: the least a program must do to show skdemo's first frame on a
 * terminal, as a yardstick for skdemo's start-up. It sets raw mode, writes what skdemo writes
 * before its keyboard query and the query itself, waits for the terminal's answer to the
 * device attributes request (as skdemo does, up to half a second), then writes what skdemo
 * writes after it, its first frame included. skdemo-startup hands it those bytes, as skdemo
 * wrote them in a run before, and measures both the same way.
 *   skdemo-startup-reference BEFORE AFTER */
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

static struct termios saved;

static void give_back(int sig) {
  (void)sig;
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  _exit(0);
}

static int write_all(const char* bytes) {
  size_t left = strlen(bytes);
  while (left > 0) {
    const ssize_t n = write(STDOUT_FILENO, bytes, left);
    if (n <= 0) return -1;
    bytes += n;
    left -= (size_t)n;
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 1;
  struct termios raw = saved;
  cfmakeraw(&raw);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return 1;
  signal(SIGTERM, give_back);
  if (write_all(argv[1]) != 0) return 1;
  /* The answer ends with the 'c' of CSI ? ... c. */
  char buf[256];
  int answered = 0;
  for (int waited = 0; waited < 500 && !answered; waited += 10) {
    struct pollfd p = {STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    for (ssize_t i = 0; i < n; ++i) answered = answered || buf[i] == 'c';
  }
  if (write_all(argv[2]) != 0) return 1;
  pause();
  give_back(0);
  return 0;
}
