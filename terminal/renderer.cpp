#include "terminal/renderer.h"

#include <algorithm>

#include "core/cp437.h"
#include "terminal/pen_change.h"

namespace sk {

namespace {

constexpr std::string_view kSyncBegin = "\x1b[?2026h";
constexpr std::string_view kSyncEnd = "\x1b[?2026l";
constexpr std::string_view kClearScreen = "\x1b[2J";
constexpr int kEraseToEnd = 3;    // CSI K
constexpr int kEraseToStart = 4;  // CSI 1 K
// Blank runs this long or longer inside a line of text are planned on their own, where
// erasing or stepping over them may beat writing them.
constexpr int kLongBlanks = 4;

std::size_t index_of(int row, int col) {
  return static_cast<std::size_t>((row - 1) * kCols + (col - 1));
}

// CSI with one count (REP, ECH) that may be left out when it is 1.
int count_cost(int n) { return n == 1 ? 3 : n < 10 ? 4 : 5; }

void append_count(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) {
    if (n >= 10) out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
  }
  out += final;
}

// The glyph a cell is written with: blanks all as a space.
std::uint8_t written_glyph(const Drawn& d) { return is_blank(d) ? ' ' : d.ch; }

struct Glyphs {
  std::array<std::string_view, 256> bytes;
  Glyphs() {
    for (int b = 0; b < 256; ++b)
      bytes[static_cast<std::size_t>(b)] = cp437::utf8(static_cast<std::uint8_t>(b == 0 ? ' ' : b));
  }
};
const Glyphs& glyphs() {
  static const Glyphs g;
  return g;
}

}  // namespace

std::string_view TerminalRenderer::glyph_bytes(const Drawn& cell) {
  return glyphs().bytes[written_glyph(cell)];
}

// The plan for one row that has cells to change. The row is cut into items, each either
// glyphs of one pen (with the blanks that pen can write) or blanks of one look; a dynamic
// programme then finds the cheapest way through the items, its states being where the
// cursor is, which pen is set and whether an erase to the end of the line lies ahead; the
// cheapest plan's bytes are appended to the frame.
class TerminalRenderer::RowPlan {
 public:
  // Takes the row to plan, as the terminal holds it now.
  void reset(const TerminalRenderer& renderer, const Terminal& term, int row);
  // Plans the row, with the cursor's next stop after it at (then_row, then_col) (row 0: none),
  // and appends its bytes, bringing `term` up to date.
  void write(std::string& out, Terminal& term, int then_row, int then_col);

 private:
  static constexpr int kMaxItems = kCols;
  static constexpr int kMaxStates = 12 * kMaxItems + 1;

  struct Item {
    int s = 0, e = 0;  // its cells
    bool ink = false;  // glyphs (and blanks) in one pen, or blanks of one look
    bool erasable = false;
    Pen pen;             // ink: the pen; blanks: the first cell's pen
    int d1 = 0, d2 = 0;  // the first and last cell to change; 0 when none
  };
  enum class Act : std::uint8_t { Start, Skip, Write, EraseChars, EraseToEnd, EraseToStart };
  struct State {
    int cost = 0;
    Pen pen;
    bool pen_known = false;
    bool tail = false;  // an erase to the end of the line has blanked everything ahead
    std::int8_t tail_bg = 0;
    Act act = Act::Start;
    CursorPlace cursor;
    int from = -1;       // the state this one came from
    int at = 0, to = 0;  // the act's first and last cell
  };

  const Drawn& target(int col) const { return r_->next_.cells[index_of(row_, col)]; }
  bool can_write(const Pen& pen, const Item& it) const;
  bool can_erase(const Pen& pen, const Item& it) const;
  void cut();
  int run_cost(int n, int glyph) const;
  int content(int from, int to) const;
  void append_content(std::string& out, int from, int to) const;
  Pen blank_pen(const State& s, int i, bool erase) const;
  int pen_cost(const State& s, const Pen& to) const {
    return pen_change_cost(s.pen, s.pen_known, to, mode_);
  }
  void push(int boundary, const State& s);
  void step(int i, int from);

  const TerminalRenderer* r_ = nullptr;
  ColourMode mode_ = ColourMode::Truecolor;
  int row_ = 1;
  // Per cell of the row (from 1): its look key, whether it must change, the glyph it is
  // written with and its length, the glyph run it is in, and the cost of the whole runs up to
  // it.
  std::array<std::uint32_t, kCols + 2> key_{};
  std::array<bool, kCols + 2> need_{};
  std::array<std::uint8_t, kCols + 2> glyph_{}, length_{};
  std::array<std::uint8_t, kCols + 2> run_start_{}, run_end_{};
  std::array<int, kCols + 2> runs_before_{};
  std::array<Item, kMaxItems> items_;
  int count_ = 0;
  bool lead_blank_ = false;  // the first item starts the row
  bool clean_tail_ = true;   // nothing follows the last item
  bool tail_blank_ = false;  // or only blanks of tail_bg_, which an erase would leave
  int tail_bg_ = 0;
  std::array<State, kMaxStates> states_;
  int state_count_ = 0;
  std::array<std::array<int, 4>, kMaxItems + 1> best_;  // per boundary, by (tail, adjacent)
  std::array<int, kMaxItems + 1> next_ink_;             // the next ink item from each item
};

void TerminalRenderer::RowPlan::reset(const TerminalRenderer& renderer, const Terminal& term,
                                      int row) {
  r_ = &renderer;
  mode_ = renderer.drawn_mode_;
  row_ = row;
  count_ = 0;
  const auto at = [](int c) { return static_cast<std::size_t>(c); };
  const std::size_t base = index_of(row, 1);
  const Glyphs& table = glyphs();
  for (int c = 1; c <= kCols; ++c) {
    const std::size_t i = base + static_cast<std::size_t>(c - 1);
    key_[at(c)] = renderer.next_.keys[i];
    need_[at(c)] = term.keys[i] != key_[at(c)];
    glyph_[at(c)] = written_glyph(renderer.next_.cells[i]);
    length_[at(c)] = static_cast<std::uint8_t>(table.bytes[glyph_[at(c)]].size());
  }
  // Runs of one written glyph, and what writing each whole run costs.
  for (int c = 1; c <= kCols;) {
    int e = c;
    while (e < kCols && glyph_[at(e + 1)] == glyph_[at(c)]) ++e;
    const int before = runs_before_[at(c - 1)];
    for (int k = c; k <= e; ++k) {
      run_start_[at(k)] = static_cast<std::uint8_t>(c);
      run_end_[at(k)] = static_cast<std::uint8_t>(e);
      runs_before_[at(k)] = before;
    }
    runs_before_[at(e)] += run_cost(e - c + 1, length_[at(c)]);
    c = e + 1;
  }
  cut();
}

bool TerminalRenderer::RowPlan::can_write(const Pen& pen, const Item& it) const {
  if (it.ink) return pen == it.pen;
  return pen.bg == it.pen.bg && !pen.underline && !pen.reverse &&
         (mode_ != ColourMode::Linux || pen.blink == it.pen.blink);
}

// An erase leaves blanks with the pen's background (or the default one, on a terminal that
// does not erase in colour) and nothing else; terminals differ in which other attributes they
// carry into erased cells, so the pen erases only with none set.
bool TerminalRenderer::RowPlan::can_erase(const Pen& pen, const Item& it) const {
  if (pen.underline || pen.reverse || pen.blink) return false;
  return (r_->caps_.bce ? pen.bg : -1) == it.pen.bg;
}

void TerminalRenderer::RowPlan::cut() {
  int first = 0, last = 0;
  for (int c = 1; c <= kCols; ++c)
    if (need_[static_cast<std::size_t>(c)]) {
      if (!first) first = c;
      last = c;
    }
  if (!first) return;

  // Ink keys hold the pen in their low bits; blank keys are the whole look.
  constexpr std::uint32_t kBlankKey = 1u << 31, kPenBits = 0x3FFF;
  const auto at = [](int c) { return static_cast<std::size_t>(c); };
  for (int c = 1; c <= kCols;) {
    Item it;
    it.s = c;
    it.ink = !(key_[at(c)] & kBlankKey);
    it.pen = target(c).pen;
    const std::uint32_t mask = it.ink ? kPenBits : ~0u;
    const std::uint32_t want = key_[at(c)] & mask;
    int e = c;
    while (e < kCols && !(key_[at(e + 1)] & kBlankKey) == it.ink &&
           (key_[at(e + 1)] & mask) == want)
      ++e;
    it.e = e;
    c = e + 1;
    Item* prev = count_ ? &items_[static_cast<std::size_t>(count_ - 1)] : nullptr;
    // Short blanks that the pen of the glyphs beside them can write join those glyphs.
    if (!it.ink && e - it.s + 1 < kLongBlanks && prev && prev->ink && can_write(prev->pen, it)) {
      prev->e = e;
      continue;
    }
    if (it.ink && prev) {
      if (prev->ink && prev->pen == it.pen) {  // glyphs again after such blanks
        prev->e = e;
        continue;
      }
      if (!prev->ink && prev->e - prev->s + 1 < kLongBlanks && can_write(it.pen, *prev)) {
        prev->ink = true;
        prev->erasable = false;
        prev->pen = it.pen;
        prev->e = e;
        continue;
      }
    }
    it.erasable = !it.ink && (r_->caps_.bce || it.pen.bg == -1) &&
                  !(mode_ == ColourMode::Linux && it.pen.blink);
    items_[static_cast<std::size_t>(count_++)] = it;
  }

  // Only the items from the first change to the last.
  int a = 0, b = count_;
  while (items_[static_cast<std::size_t>(a)].e < first) ++a;
  while (items_[static_cast<std::size_t>(b - 1)].s > last) --b;
  // What an erase to the end of the line would also blank, after the last item: one blank
  // item at most, since items of one look never follow each other.
  clean_tail_ = b == count_;
  if (!clean_tail_) {
    const Item& after = items_[static_cast<std::size_t>(b)];
    tail_blank_ = b + 1 == count_ && after.erasable;
    tail_bg_ = after.pen.bg;
  }
  lead_blank_ = a == 0;
  std::copy(items_.begin() + a, items_.begin() + b, items_.begin());
  count_ = b - a;
  for (int i = 0; i < count_; ++i) {
    Item& it = items_[static_cast<std::size_t>(i)];
    for (int c = it.s; c <= it.e; ++c)
      if (need_[static_cast<std::size_t>(c)]) {
        if (!it.d1) it.d1 = c;
        it.d2 = c;
      }
  }
  next_ink_[static_cast<std::size_t>(count_)] = -1;
  for (int i = count_ - 1; i >= 0; --i)
    next_ink_[static_cast<std::size_t>(i)] =
        items_[static_cast<std::size_t>(i)].ink ? i : next_ink_[static_cast<std::size_t>(i + 1)];
}

// A run of n cells of one glyph: the glyph, then the rest as more glyphs or as REP, whichever
// is shorter, where the terminal repeats that glyph (multi-byte glyphs are the non-ASCII ones).
int TerminalRenderer::RowPlan::run_cost(int n, int glyph) const {
  const int again = glyph * (n - 1);
  const bool rep = r_->caps_.rep && (glyph == 1 || r_->caps_.rep_non_ascii);
  return glyph + (n > 1 && rep ? std::min(again, count_cost(n - 1)) : again);
}

// The bytes of writing cells from..to in a pen that can write them all.
int TerminalRenderer::RowPlan::content(int from, int to) const {
  const auto at = [](int c) { return static_cast<std::size_t>(c); };
  if (run_start_[at(to)] <= from) return run_cost(to - from + 1, length_[at(from)]);
  const int head_end = run_end_[at(from)], tail_start = run_start_[at(to)];
  return run_cost(head_end - from + 1, length_[at(from)]) + runs_before_[at(tail_start - 1)] -
         runs_before_[at(head_end)] + run_cost(to - tail_start + 1, length_[at(to)]);
}

void TerminalRenderer::RowPlan::append_content(std::string& out, int from, int to) const {
  for (int c = from; c <= to;) {
    const int n = std::min<int>(run_end_[static_cast<std::size_t>(c)], to) - c + 1;
    const std::string_view g = glyphs().bytes[glyph_[static_cast<std::size_t>(c)]];
    const int glyph = static_cast<int>(g.size());
    if (run_cost(n, glyph) < glyph * n) {
      // REP straight after its glyph: nothing in between may change what it repeats.
      out += g;
      append_count(out, n - 1, 'b');
    } else {
      for (int k = 0; k < n; ++k) out += g;
    }
    c += n;
  }
}

// The pen for writing (or erasing) blank item i from state s, when the pen set cannot: the
// pen the next glyphs need, if it can; the pen set with only what the blanks show changed; or
// a reset to just that. The cheapest, counting the change on to the next glyphs' pen.
Pen TerminalRenderer::RowPlan::blank_pen(const State& s, int i, bool erase) const {
  const Item& it = items_[static_cast<std::size_t>(i)];
  const int n = next_ink_[static_cast<std::size_t>(i)];
  const Pen* next_ink = n >= 0 ? &items_[static_cast<std::size_t>(n)].pen : nullptr;
  auto shaped = [&](Pen p) {
    p.underline = p.reverse = false;
    if (erase) {
      p.blink = false;
      if (r_->caps_.bce) p.bg = it.pen.bg;  // otherwise any background erases to the default
    } else {
      p.bg = it.pen.bg;
      if (mode_ == ColourMode::Linux) p.blink = it.pen.blink;
    }
    return p;
  };
  Pen candidates[3];
  int count = 0;
  if (s.pen_known) candidates[count++] = shaped(s.pen);
  candidates[count++] = shaped(Pen{});
  if (next_ink && (erase ? can_erase(*next_ink, it) : can_write(*next_ink, it)))
    candidates[count++] = *next_ink;
  Pen best = candidates[0];
  int best_cost = 1 << 20;
  for (int k = 0; k < count; ++k) {
    const Pen& p = candidates[k];
    int cost = pen_cost(s, p);
    if (next_ink) cost += pen_change_cost(p, true, *next_ink, mode_);
    if (cost < best_cost) best_cost = cost, best = p;
  }
  return best;
}

void TerminalRenderer::RowPlan::push(int boundary, const State& s) {
  const Item* it = boundary < count_ ? &items_[static_cast<std::size_t>(boundary)] : nullptr;
  const bool adjacent = it && s.cursor.row == row_ && s.cursor.exact && s.cursor.col == it->s;
  int& best = best_[static_cast<std::size_t>(boundary)][(s.tail ? 2 : 0) + (adjacent ? 1 : 0)];
  // A state whose pen is not the one the next glyphs need still has that change to make.
  auto value = [&](const State& x) {
    return x.cost + (it && it->ink ? pen_change_cost(x.pen, x.pen_known, it->pen, mode_) : 0);
  };
  if (best >= 0 && value(states_[static_cast<std::size_t>(best)]) <= value(s)) return;
  best = state_count_;
  states_[static_cast<std::size_t>(state_count_++)] = s;
}

// Every way on from state `from` over item i.
void TerminalRenderer::RowPlan::step(int i, int from) {
  const State s = states_[static_cast<std::size_t>(from)];
  const Item& it = items_[static_cast<std::size_t>(i)];
  int d1 = it.d1, d2 = it.d2;
  if (s.tail) {
    const bool covered =
        !it.ink && it.pen.bg == s.tail_bg && !(mode_ == ColourMode::Linux && it.pen.blink);
    d1 = covered ? 0 : it.s;
    d2 = covered ? 0 : it.e;
  }
  auto next = [&](Act act, int at, int to, const Pen& pen) {
    State n = s;
    n.from = from;
    n.act = act;
    n.at = at;
    n.to = to;
    n.pen = pen;
    n.pen_known = true;
    n.cost += pen_cost(s, pen);
    return n;
  };
  auto written = [&](State n, int to) {
    n.cursor = {row_, std::min(to + 1, kCols), to < kCols};
    return n;
  };
  const bool at_start = s.cursor.row == row_ && s.cursor.exact && s.cursor.col == it.s;
  const Pen write_pen =
      it.ink ? it.pen : (s.pen_known && can_write(s.pen, it) ? s.pen : blank_pen(s, i, false));
  if (!d1) {
    State skip = s;
    skip.from = from;
    skip.act = Act::Skip;
    push(i + 1, skip);
    // Writing a short item again keeps the cursor moving with the writing.
    if (at_start && it.e - it.s < kLongBlanks) {
      State n = written(next(Act::Write, it.s, it.e, write_pen), it.e);
      n.cost += content(it.s, it.e);
      push(i + 1, n);
    }
    return;
  }

  // From the cursor's cell, the item's start or its first change; up to its last change or
  // its end, which the next item follows.
  int starts[2] = {at_start ? it.s : d1, 0};
  if (it.s < d1) starts[1] = at_start ? d1 : it.s;
  const int ends[2] = {d2, it.e > d2 ? it.e : 0};
  const bool erase = it.erasable;
  const Pen erase_pen =
      !erase ? Pen{} : (s.pen_known && can_erase(s.pen, it) ? s.pen : blank_pen(s, i, true));
  for (int w : starts) {
    if (!w) continue;
    const int move = CursorMove(s.cursor, row_, w).cost();
    for (int y : ends) {
      if (!y) continue;
      State n = written(next(Act::Write, w, y, write_pen), y);
      n.cost += move + content(w, y);
      push(i + 1, n);
    }
    if (!erase) continue;
    State n = next(Act::EraseChars, w, d2, erase_pen);
    n.cursor = {row_, w, true};
    n.cost += move;
    if (r_->caps_.ech) {
      State x = n;
      x.cost += count_cost(d2 - w + 1);
      push(i + 1, x);
    }
    if (clean_tail_ || (tail_blank_ && tail_bg_ == it.pen.bg)) {
      n.act = Act::EraseToEnd;
      n.cost += kEraseToEnd;
      n.tail = true;
      n.tail_bg = it.pen.bg;
      push(i + 1, n);
    }
  }
  if (i == 0 && erase && lead_blank_) {
    State n = next(Act::EraseToStart, d2, d2, erase_pen);
    n.cursor = {row_, d2, true};
    n.cost += CursorMove(s.cursor, row_, d2).cost() + kEraseToStart;
    push(i + 1, n);
  }
}

void TerminalRenderer::RowPlan::write(std::string& out, Terminal& term, int then_row,
                                      int then_col) {
  for (int i = 0; i <= count_; ++i) best_[static_cast<std::size_t>(i)] = {-1, -1, -1, -1};
  State& start = states_[0];
  start = State{};
  start.pen = term.pen;
  start.pen_known = term.pen_known;
  start.cursor = term.cursor;
  state_count_ = 1;
  best_[0][0] = 0;
  for (int i = 0; i < count_; ++i)
    for (int k : best_[static_cast<std::size_t>(i)])
      if (k >= 0) step(i, k);

  int chosen = -1, chosen_cost = 0;
  for (int k : best_[static_cast<std::size_t>(count_)]) {
    if (k < 0) continue;
    const State& s = states_[static_cast<std::size_t>(k)];
    const int cost = s.cost + (then_row ? CursorMove(s.cursor, then_row, then_col).cost() : 0);
    if (chosen < 0 || cost < chosen_cost) chosen = k, chosen_cost = cost;
  }

  std::array<int, kMaxItems> path;
  int steps = 0;
  for (int k = chosen; k > 0; k = states_[static_cast<std::size_t>(k)].from)
    path[static_cast<std::size_t>(steps++)] = k;
  while (steps > 0) {
    const State& s = states_[static_cast<std::size_t>(path[static_cast<std::size_t>(--steps)])];
    if (s.act == Act::Skip) continue;
    CursorMove(term.cursor, row_, s.at).append(out);
    append_pen_change(out, term.pen, term.pen_known, s.pen, mode_);
    switch (s.act) {
      case Act::Write: append_content(out, s.at, s.to); break;
      case Act::EraseChars: append_count(out, s.to - s.at + 1, 'X'); break;
      case Act::EraseToEnd: out += "\x1b[K"; break;
      case Act::EraseToStart: out += "\x1b[1K"; break;
      case Act::Start:
      case Act::Skip: break;
    }
    term.pen = s.pen;
    term.pen_known = true;
    term.cursor = s.cursor;
  }
  const std::size_t base = index_of(row_, 1);
  std::copy_n(r_->next_.keys.begin() + static_cast<std::ptrdiff_t>(base), kCols,
              term.keys.begin() + static_cast<std::ptrdiff_t>(base));
}

TerminalRenderer::TerminalRenderer(ColourMode mode, TerminalCaps caps)
    : mode_(mode), caps_(caps), plan_(std::make_unique<RowPlan>()) {}
TerminalRenderer::~TerminalRenderer() = default;
TerminalRenderer::TerminalRenderer(TerminalRenderer&&) noexcept = default;

void TerminalRenderer::set_mode(ColourMode mode) {
  mode_ = mode;
  force_full_repaint();
}

void TerminalRenderer::build(const Console& console, ColourMode mode) {
  if (!table_ready_ || table_mode_ != mode) {
    for (int a = 0; a < 256; ++a) {
      const Drawn d = drawn(Cell{'A', static_cast<std::uint8_t>(a)}, mode);
      by_attr_[static_cast<std::size_t>(a)] = d;
      hides_glyph_[static_cast<std::size_t>(a)] = d.ch != 'A';
    }
    table_mode_ = mode;
    table_ready_ = true;
  }
  const std::span<const Cell> cells = console.cells();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Drawn d = by_attr_[cells[i].attr];
    if (!hides_glyph_[cells[i].attr]) d.ch = cells[i].ch;
    next_.cells[i] = d;
    next_.keys[i] = look_key(d, mode);
  }
}

TerminalRenderer::ClearChoice TerminalRenderer::best_clear(const Terminal& term) const {
  // Blanks by the background an erase can leave them in (index bg + 1; 0 is the default).
  // A blank's key is its background + 1, with bit 4 for a blink that shows.
  std::array<int, 32> count{};
  const Drawn* first_ink = nullptr;
  for (std::size_t i = 0; i < next_.keys.size(); ++i) {
    const std::uint32_t key = next_.keys[i];
    if (key >> 31)
      ++count[key & 31];
    else if (!first_ink)
      first_ink = &next_.cells[i];
  }
  if (!caps_.bce) std::fill(count.begin() + 1, count.end(), 0);  // only the default erases
  std::fill(count.begin() + 16, count.end(), 0);                 // nor blink
  const auto most = std::max_element(count.begin(), count.end());
  ClearChoice choice;
  choice.cells_right = *most;
  const auto bg = static_cast<std::int8_t>(most - count.begin() - 1);
  // The pen to erase in that makes the change on to the first glyphs cheapest.
  Pen candidates[3];
  int n = 0;
  candidates[n].bg = bg;
  ++n;
  if (term.pen_known) {
    candidates[n] = term.pen;
    candidates[n].bg = bg;
    candidates[n].underline = candidates[n].reverse = candidates[n].blink = false;
    ++n;
  }
  if (caps_.bce && first_ink && first_ink->pen.bg == bg && !first_ink->pen.underline &&
      !first_ink->pen.reverse && !first_ink->pen.blink)
    candidates[n++] = first_ink->pen;
  int best_cost = 1 << 20;
  for (int k = 0; k < n; ++k) {
    int cost = pen_change_cost(term.pen, term.pen_known, candidates[k], drawn_mode_);
    if (first_ink) cost += pen_change_cost(candidates[k], true, first_ink->pen, drawn_mode_);
    if (cost < best_cost) best_cost = cost, choice.pen = candidates[k];
  }
  return choice;
}

std::string TerminalRenderer::draw(Terminal& term, bool clear) {
  std::string body;
  body.reserve(4096);
  if (clear) {
    const ClearChoice c = best_clear(term);
    append_pen_change(body, term.pen, term.pen_known, c.pen, drawn_mode_);
    body += kClearScreen;
    term.pen = c.pen;
    term.pen_known = true;
    Drawn erased{' ', Pen{}};
    if (caps_.bce) erased.pen.bg = c.pen.bg;
    term.keys.fill(look_key(erased, drawn_mode_));
  }
  // Each row's plan looks ahead to where the next changed row starts.
  std::array<int, kRows + 1> starts{};
  for (int r = 1; r <= kRows; ++r) {
    const std::size_t base = index_of(r, 1);
    for (int c = 0; c < kCols; ++c)
      if (term.keys[base + static_cast<std::size_t>(c)] !=
          next_.keys[base + static_cast<std::size_t>(c)]) {
        starts[static_cast<std::size_t>(r)] = c + 1;
        break;
      }
  }
  for (int r = 1; r <= kRows; ++r) {
    if (!starts[static_cast<std::size_t>(r)]) continue;
    int n = r + 1;
    while (n <= kRows && !starts[static_cast<std::size_t>(n)]) ++n;
    plan_->reset(*this, term, r);
    plan_->write(body, term, n <= kRows ? n : 0,
                 n <= kRows ? starts[static_cast<std::size_t>(n)] : 0);
  }
  return body;
}

std::string TerminalRenderer::render(const Console& console) {
  const ColourMode mode = console.monochrome() ? ColourMode::Monochrome : mode_;
  if (mode != drawn_mode_) {
    drawn_mode_ = mode;
    known_ = false;
  }

  Cursor want = console.cursor();
  if (console.display_on()) {
    build(console, mode);
  } else {
    // A switched-off display is black; the model keeps its contents for when it comes back.
    next_.cells.fill(drawn(Cell{' ', 0x00}, mode));
    next_.keys.fill(look_key(next_.cells[0], mode));
    want.shape = CursorShape::Hidden;
  }

  const bool full = !known_;
  std::string body;
  if (full) {
    term_.pen_known = false;
    term_.cursor = CursorPlace{};  // wherever it was; nothing relative may follow
    body = draw(term_, true);
  } else {
    int wrong = 0;
    for (std::size_t i = 0; i < next_.keys.size(); ++i)
      wrong += term_.keys[i] != next_.keys[i] ? 1 : 0;
    // A frame that changes most cells may be cheaper from a clear screen.
    if (wrong > 0 && kRows * kCols - best_clear(term_).cells_right < wrong) {
      Terminal cleared = term_;
      std::string from_clear = draw(cleared, true);
      body = draw(term_, false);
      if (from_clear.size() < body.size()) {
        body = std::move(from_clear);
        term_ = cleared;
      }
    } else if (wrong > 0) {
      body = draw(term_, false);
    }
  }

  if (want.shape == CursorShape::Normal) {
    CursorMove(term_.cursor, want.row, want.col).append(body);
    term_.cursor = {want.row, want.col, true};
  }
  if (full || want.shape != cursor_.shape)
    body += want.shape == CursorShape::Normal ? "\x1b[?25h" : "\x1b[?25l";

  cursor_ = want;
  known_ = true;
  if (body.empty()) return body;
  std::string out;
  out.reserve(body.size() + kSyncBegin.size() + kSyncEnd.size());
  out += kSyncBegin;
  out += body;
  out += kSyncEnd;
  return out;
}

}  // namespace sk
