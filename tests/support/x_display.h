// A virtual X display of a test's own (Xvfb, on a display number it picks itself), programs
// started on it, keys typed at its focused window (xdotool) and screenshots of it read back
// as pixels (ImageMagick), so that a test can judge what a real terminal shows.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace sk::test {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::string describe(const Rgb& c);

// One screenshot of the whole display.
class Screenshot {
 public:
  Screenshot() = default;
  // From a binary PPM (P6, 8 bits a channel); empty when the bytes are no such image.
  static Screenshot from_ppm(const std::string& bytes);
  // As a binary PPM, to be looked at.
  std::string to_ppm() const;
  bool empty() const { return width_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const;
  // The pixels of a rectangle, row by row, for telling whether two looks of it differ.
  std::string area(int x, int y, int w, int h) const;

 private:
  int width_ = 0, height_ = 0;
  std::string pixels_;  // RGB, row by row
};

class XDisplay {
 public:
  XDisplay() = default;
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  // Ends every program started on the display, then the display.
  ~XDisplay();

  // Starts Xvfb with one screen of width x height; what went wrong, or empty.
  std::string start(int width, int height);
  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

  // Starts argv (looked up in PATH) on the display with `env` added to DISPLAY and PATH, its
  // output in `log`; its process id, or -1.
  pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
              const std::string& log);
  Screenshot screenshot() const;
  // An xdotool command on the display ({"key", "Return"}); whether it succeeded.
  bool xdotool(const std::vector<std::string>& args) const;
  // The first visible window of the class, waiting for it up to `timeout`; empty if none.
  std::string find_window(const std::string& window_class, std::chrono::seconds timeout) const;

 private:
  pid_t server_ = -1;
  std::string name_;
  std::vector<pid_t> programs_;
};

}  // namespace sk::test
