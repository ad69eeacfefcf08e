/*
 * Gives each menu item its up, down, left and right links as indexes into the same vector. A first
 * round looks along the item's row and through the items whose columns overlap its own; a second
 * fills the links still at -1 with the nearest item by distance. Rows, columns and widths must be
 * set before the call, and adding or reordering items afterwards makes the links stale. Left and
 * right end up with a valid index, the item's own at worst, while up and down can stay -1.
 */
#include "screen/menu_links.h"

#include <cstdint>
#include <cstdlib>

namespace sk {
namespace {

// Farther than any two items on the screen.
constexpr int kFar = 9999;

// The last test catches an item lying wholly inside x, which the two end tests miss: with x in
// columns 10 to 20 and y in 12 to 15, neither end of x is within y.
bool columns_overlap(const MenuItemState& x, const MenuItemState& y) {
  const int x_last = x.col + x.width - 1, y_last = y.col + y.width - 1;
  const auto within_y = [&](int c) { return c >= y.col && c <= y_last; };
  return within_y(x.col) || within_y(x_last) || (y.col >= x.col && y_last <= x_last);
}

// Screen distance with rows scaled to columns, in the 16-bit arithmetic the menus always used.
int distance(const MenuItemState& x, const MenuItemState& y) {
  // Multiplying before dividing keeps the fraction as long as possible: at 80 columns and 25 rows,
  // five rows count as 16 columns, not 15. The result stays squared, which is enough for
  // comparing.
  const auto dr = static_cast<std::int16_t>((x.row - y.row) * kCols / kRows);
  const auto dc = static_cast<std::int16_t>(x.col - y.col);
  return static_cast<std::int16_t>(dr * dr + dc * dc);
}

// Same-row neighbour: smallest positive offset, else the most negative one (the row wraps).
void link_along_row(std::vector<MenuItemState>& items, std::size_t xi) {
  MenuItemState& x = items[xi];
  int right = -1, right_d = 0, left = -1, left_d = 0;
  int right_wrap = -1, right_wrap_d = 0, left_wrap = -1, left_wrap_d = 0;
  for (std::size_t yi = 0; yi < items.size(); ++yi) {
    const MenuItemState& y = items[yi];
    if (yi == xi || y.row != x.row) continue;
    const int d = y.col - x.col;
    const int i = static_cast<int>(yi);
    if (d > 0 && (right < 0 || d < right_d)) right = i, right_d = d;
    // For items in columns 5, 20 and 40, the one at 40 has offsets -35 and -20 and nothing to its
    // right, so its right link wraps to column 5. This happens whatever the menu's wrap setting
    // is.
    if (d < 0 && (right_wrap < 0 || d < right_wrap_d)) right_wrap = i, right_wrap_d = d;
    if (-d > 0 && (left < 0 || -d < left_d)) left = i, left_d = -d;
    if (-d < 0 && (left_wrap < 0 || -d < left_wrap_d)) left_wrap = i, left_wrap_d = -d;
  }
  x.right = right >= 0 ? right : right_wrap;
  x.left = left >= 0 ? left : left_wrap;
}

void link_along_column(std::vector<MenuItemState>& items, std::size_t xi, bool wraps) {
  MenuItemState& x = items[xi];
  int up = -1, up_e = 0, up_dc = 0, down = -1, down_e = 0, down_dc = 0;
  int lowest_below = -1, highest_above = -1;
  for (std::size_t yi = 0; yi < items.size(); ++yi) {
    const MenuItemState& y = items[yi];
    if (yi == xi || !columns_overlap(x, y)) continue;
    // A positive e means that y lies above. Below x the values are negative, so the nearest row
    // there has the largest e.
    const int e = x.row - y.row, dc = std::abs(y.col - x.col), i = static_cast<int>(yi);
    if (e > 0) {
      // The nearest row wins, then the smallest difference between first columns. If those tie
      // too, up takes the item further left and down the one further right: for x in column 10 and
      // overlapping items in 7 and 13, up goes to 7 and down to 13.
      const bool better =
          up < 0 || e < up_e || (e == up_e && dc < up_dc) ||
          (e == up_e && dc == up_dc && y.col < items[static_cast<std::size_t>(up)].col);
      if (better) up = i, up_e = e, up_dc = dc;
      if (highest_above < 0 || y.row < items[static_cast<std::size_t>(highest_above)].row)
        highest_above = i;
    } else if (e < 0) {
      const bool better =
          down < 0 || e > down_e || (e == down_e && dc < down_dc) ||
          (e == down_e && dc == down_dc && y.col > items[static_cast<std::size_t>(down)].col);
      if (better) down = i, down_e = e, down_dc = dc;
      if (lowest_below < 0 || y.row > items[static_cast<std::size_t>(lowest_below)].row)
        lowest_below = i;
    }
  }
  x.up = up;
  x.down = down;
  // Wrapping stays among overlapping columns: an item with none above it goes to the lowest one
  // below. If there is none either way, the link remains -1 for link_by_distance().
  if (wraps && x.up < 0) x.up = lowest_below;
  if (wraps && x.down < 0) x.down = highest_above;
}

void link_by_distance(std::vector<MenuItemState>& items, std::size_t xi) {
  MenuItemState& x = items[xi];
  // Noted before the scan because the scan itself sets these links. Testing x.up < 0 inside the
  // loop would keep the first candidate instead of the nearest.
  const bool need_up = x.up < 0, need_down = x.down < 0, need_left = x.left < 0,
             need_right = x.right < 0;
  int up_d = kFar, down_d = kFar, left_d = kFar, right_d = kFar, any = -1, any_d = kFar;
  for (std::size_t yi = 0; yi < items.size(); ++yi) {
    if (yi == xi) continue;
    const MenuItemState& y = items[yi];
    const int d = distance(x, y), i = static_cast<int>(yi);
    if (need_up && y.row < x.row && d < up_d) x.up = i, up_d = d;
    if (need_down && y.row > x.row && d < down_d) x.down = i, down_d = d;
    if (need_left && y.col < x.col && d < left_d) x.left = i, left_d = d;
    if (need_right && y.col > x.col && d < right_d) x.right = i, right_d = d;
    if (d < any_d) any = i, any_d = d;
  }
  const int self = static_cast<int>(xi);
  // In a single column nothing lies to the left or right, so both links go to the nearest item in
  // whatever direction. For items in rows 5, 6 and 7, the one in row 5 gets row 6.
  if (x.left < 0) x.left = any >= 0 ? any : self;
  if (x.right < 0) x.right = any >= 0 ? any : self;
}

}  // namespace

void link_menu_items(std::vector<MenuItemState>& items, bool wraps) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i].up = items[i].down = items[i].left = items[i].right = -1;
    link_along_row(items, i);
    link_along_column(items, i, wraps);
  }
  for (std::size_t i = 0; i < items.size(); ++i) link_by_distance(items, i);
}

}  // namespace sk
