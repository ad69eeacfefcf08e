// The system's own boxes as a guard: what lay beneath comes back when the box goes, except when
// an exception ends the run, and the box's colour on colour and monochrome displays.
#include "screen/system_box.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace {

// Draws boxes on a console in memory and compares single cells, character and attribute, with what
// the box should leave there. The guard tests fill the console with painted(), let a SystemBox go
// by scope, exception or close(), and look at the cells again; the others call draw_system_box,
// whose drawing stays. kShadowed covers rows 3 to 6 and columns 5 to 14, so the far corner of its
// shadow is (7, 15).
constexpr SystemBoxShape kShadowed{.top = 3, .left = 5, .rows = 4, .cols = 10, .shadow = true};

// Neighbouring rows get different letters, row 7 an 'h', so a cell put back into the wrong row
// shows; the cursor is parked away from the boxes.
Console painted() {
  Console c;
  for (int r = 1; r <= kRows; ++r)
    for (int col = 1; col <= kCols; ++col)
      c.write_text(r, col, std::vector<std::uint8_t>{static_cast<std::uint8_t>('a' + r % 26)}, 0x1E,
                   false);
  c.set_cursor(20, 30);
  return c;
}

TEST(SystemBox, PutsBackTheCellsUnderItAndItsShadowAndTheCursor) {
  Console c = painted();
  const std::vector<Cell> before(c.cells().begin(), c.cells().end());
  {
    SystemBox box(c, kShadowed);
    box.put(4, 6, "Hi");
    c.set_cursor(4, 8);
    EXPECT_EQ(c.cell(3, 5), (Cell{0xC9, 0x4F}));
    EXPECT_EQ(c.cell(6, 14), (Cell{0xBC, 0x4F}));
    EXPECT_EQ(c.cell(4, 6), (Cell{'H', 0x4F}));
    EXPECT_EQ(c.cell(7, 15).attr, 0x08);  // the shadow's corner keeps its character
    EXPECT_EQ(c.cell(7, 15).ch, before[6 * kCols + 14].ch);
  }
  EXPECT_EQ(std::vector<Cell>(c.cells().begin(), c.cells().end()), before);
  EXPECT_EQ(c.cursor().row, 20);
  EXPECT_EQ(c.cursor().col, 30);
}

// Unwinding destroys the box before the catch block is entered, so its destructor runs because of
// the exception and must leave the frame standing.
TEST(SystemBox, StaysUpWhenAnExceptionEndsTheRun) {
  Console c = painted();
  try {
    SystemBox box(c, kShadowed);
    throw std::runtime_error("the run ends");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(c.cell(3, 5), (Cell{0xC9, 0x4F}));
}

TEST(SystemBox, ClosedBeforeAnExceptionStaysClosed) {
  Console c = painted();
  const Cell corner = c.cell(3, 5);
  try {
    SystemBox box(c, kShadowed);
    box.close();
    throw std::runtime_error("quit");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(c.cell(3, 5), corner);
}

// A colour display gives 0x4F under either rule; only a monochrome one tells kReverse, 0x70, from
// kMapped, 0x0F.
TEST(SystemBox, ColourOnEachDisplay) {
  struct Case {
    bool mono;
    OnMonochrome rule;
    std::uint8_t attr;
  };
  for (const Case& k :
       {Case{false, OnMonochrome::kReverse, 0x4F}, Case{false, OnMonochrome::kMapped, 0x4F},
        Case{true, OnMonochrome::kReverse, 0x70}, Case{true, OnMonochrome::kMapped, 0x0F}}) {
    Console c(k.mono);
    SystemBoxShape shape = kShadowed;
    shape.on_monochrome = k.rule;
    const std::uint8_t attr = draw_system_box(c, shape);
    EXPECT_EQ(attr, k.attr);
    EXPECT_EQ(c.cell(4, 6), (Cell{' ', k.attr}));
    // A monochrome display shows no shadow.
    EXPECT_EQ(c.cell(7, 15).attr, k.mono ? 0x07 : 0x08);
  }
}

TEST(SystemBox, UnframedIsBlanksAndSwitchesTheDisplayOn) {
  Console c = painted();
  c.set_display(false);
  // Covers rows 8 to 8 + 3 - 1 = 10 and columns 11 to 11 + 60 - 1 = 70; row 11 must keep the
  // painted 0x1E.
  draw_system_box(c, {.top = 8, .left = 11, .rows = 3, .cols = 60, .framed = false});
  EXPECT_TRUE(c.display_on());
  EXPECT_EQ(c.cell(8, 11), (Cell{' ', 0x4F}));
  EXPECT_EQ(c.cell(10, 70), (Cell{' ', 0x4F}));
  EXPECT_EQ(c.cell(11, 11).attr, 0x1E);
}

}  // namespace
}  // namespace sk
