#include "web/web_presenter.h"

#include <cstddef>

#include "web/page_calls.h"

namespace sk {

// Cells are handed over as they lie in memory: character, then attribute.
static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0 && offsetof(Cell, attr) == 1);

void WebPresenter::present(const Console& console) {
  const Cursor& cursor = console.cursor();
  skdemo_page_present(&console.cells().front().ch, cursor.row, cursor.col,
                      cursor.shape == CursorShape::Normal, console.display_on(), console.border(),
                      waits_, touring_ && touring_());
}

}  // namespace sk
