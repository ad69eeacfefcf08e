#include "bench/traffic_bound.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/cp437.h"
#include "terminal/cursor_move.h"
#include "terminal/pen_change.h"

namespace sk::bench {
namespace {

constexpr int kInf = 1 << 28;
constexpr int kShowHide = 6;      // CSI ? 25 h or l
constexpr int kClear = 4;         // CSI 2 J
constexpr int kEraseToEnd = 3;    // CSI K
constexpr int kEraseLine = 4;     // CSI 1 K, CSI 2 K
constexpr int kClearOptions = 3;  // backgrounds the clear is tried in

// REP and ECH with a count that may be left out when it is 1.
int count_cost(int n) { return n == 1 ? 3 : n < 10 ? 4 : 5; }

// A step along a row from column c to column d > c: CUF, CHA, or CR and CUF.
int forward(int c, int d) {
  return std::min({count_cost(d - c), count_cost(d), 1 + count_cost(d - 1)});
}

using Cells = std::array<Drawn, kRows * kCols>;
using Keys = std::array<std::uint32_t, kRows * kCols>;

Cells shown_cells(const Console& console, ColourMode mode) {
  Cells cells;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      cells[cell_index(r, c)] =
          console.display_on() ? drawn(console.cell(r, c), mode) : drawn(Cell{' ', 0x00}, mode);
  return cells;
}

// What an erase in `pen` leaves; only pens without underline, reverse or blink erase.
bool erases(const Pen& p) { return !p.underline && !p.reverse && !p.blink; }
Drawn erased(const Pen& pen, const TerminalCaps& caps) {
  Drawn d{' ', Pen{}};
  if (caps.bce) d.pen.bg = pen.bg;
  return d;
}

// A pen with what a blank shows set from `look`: for writing the blank, or for erasing it.
Pen shaped(Pen p, const Pen& look, bool erase, ColourMode mode) {
  p.underline = look.underline;
  p.reverse = look.reverse;
  p.bg = look.bg;
  if (erase) p.underline = p.reverse = p.blink = false;
  if (!erase && mode == ColourMode::Linux) p.blink = look.blink;
  return p;
}

int pen_code(const Pen& p) {
  return (p.fg + 1) | (p.bg + 1) << 5 | p.bold << 9 | p.underline << 10 | p.reverse << 11 |
         p.blink << 12;
}

// Where a row's writing can end: the cursor, the pen, and the least cost so far.
struct Exit {
  CursorPlace cursor;
  Pen pen;
  int cost = kInf;
};

// The exact search over one row; see the header for its states and steps.
class RowSearch {
 public:
  RowSearch(const Cells& next, const Keys& next_keys, const Keys& held, int row, ColourMode mode,
            const TerminalCaps& caps, const std::vector<Exit>& entries);
  std::vector<Exit> run(const std::vector<Exit>& entries);

 private:
  struct State {
    int t, k;
    bool rep;
    int cost;
    bool holds = true;  // false: the cell here was just erased wrong, and must be written
  };
  int add_pen(const Pen& p);
  int sgr(int a, int b);
  int& cost(int c, int t, int k, bool rep) {
    return costs_[((static_cast<std::size_t>(c) * tails_.size() + static_cast<std::size_t>(t)) *
                       pens_.size() +
                   static_cast<std::size_t>(k)) *
                      2 +
                  (rep ? 1 : 0)];
  }
  bool fine(int c, int t) const {
    return (t == 0 ? held_[static_cast<std::size_t>(c)] : tails_[static_cast<std::size_t>(t)]) ==
           key_[static_cast<std::size_t>(c)];
  }
  bool writes(int k, int c) const { return writes_[static_cast<std::size_t>(k) * 82 + c]; }
  bool erase_fine(int k, int c) const {
    return erasing_[static_cast<std::size_t>(k)] &&
           erased_key_[static_cast<std::size_t>(k)] == key_[static_cast<std::size_t>(c)];
  }
  void exit_at(int c, int k, int total);
  void skips(int c, int t, int k, int base, bool first_fine);
  void erase_chars(int c, int t, int k, int base);

  int row_;
  ColourMode mode_;
  TerminalCaps caps_;
  std::array<std::uint32_t, kCols + 2> key_{}, held_{};
  std::array<std::uint8_t, kCols + 2> glyph_{}, length_{};
  std::vector<Pen> pens_;
  std::map<int, int> index_;
  std::vector<std::uint32_t> erased_key_;
  std::vector<bool> erasing_;
  std::vector<bool> writes_;
  std::vector<int> sgr_;
  std::vector<std::uint32_t> tails_;  // [0] unused: no erase ahead
  std::vector<int> costs_;
  std::vector<std::array<bool, kCols + 2>> rest_fine_;  // by tail: cells c..80 all fine
  std::map<std::pair<int, int>, int> exits_;            // (column, pen) -> cost
};

RowSearch::RowSearch(const Cells& next, const Keys& next_keys, const Keys& held, int row,
                     ColourMode mode, const TerminalCaps& caps, const std::vector<Exit>& entries)
    : row_(row), mode_(mode), caps_(caps) {
  std::map<int, Pen> looks;
  for (int c = 1; c <= kCols; ++c) {
    const std::size_t i = cell_index(row, c);
    const Drawn& d = next[i];
    key_[static_cast<std::size_t>(c)] = next_keys[i];
    held_[static_cast<std::size_t>(c)] = held[i];
    glyph_[static_cast<std::size_t>(c)] = is_blank(d) ? ' ' : d.ch;
    length_[static_cast<std::size_t>(c)] =
        static_cast<std::uint8_t>(cp437::utf8(glyph_[static_cast<std::size_t>(c)]).size());
    add_pen(d.pen);
    if (is_blank(d)) looks.emplace(pen_code(d.pen), d.pen);
  }
  std::vector<Pen> bases = pens_;
  for (const Exit& e : entries) {
    add_pen(e.pen);
    bases.push_back(e.pen);
  }
  bases.push_back(Pen{});
  for (const Pen& b : bases)
    for (const auto& [code, look] : looks) {
      add_pen(shaped(b, look, false, mode));
      Pen steady = b;
      steady.blink = false;
      add_pen(shaped(steady, look, false, mode));
      add_pen(shaped(b, look, true, mode));
    }
  const std::size_t k_count = pens_.size();
  erased_key_.resize(k_count);
  erasing_.resize(k_count);
  writes_.assign(k_count * 82, false);
  tails_.push_back(0);
  for (std::size_t k = 0; k < k_count; ++k) {
    erasing_[k] = erases(pens_[k]);
    erased_key_[k] = look_key(erased(pens_[k], caps), mode);
    for (int c = 1; c <= kCols; ++c)
      writes_[k * 82 + static_cast<std::size_t>(c)] =
          look_key(Drawn{glyph_[static_cast<std::size_t>(c)], pens_[k]}, mode) ==
          key_[static_cast<std::size_t>(c)];
    // An erase to the end of the line matters only in a look some cell of the row has.
    if (erasing_[k] && std::find(tails_.begin(), tails_.end(), erased_key_[k]) == tails_.end() &&
        std::find(key_.begin() + 1, key_.begin() + kCols + 1, erased_key_[k]) !=
            key_.begin() + kCols + 1)
      tails_.push_back(erased_key_[k]);
  }
  sgr_.assign(k_count * k_count, -1);
  costs_.assign(82 * tails_.size() * k_count * 2, kInf);
  rest_fine_.resize(tails_.size());
  for (std::size_t t = 0; t < tails_.size(); ++t) {
    rest_fine_[t][kCols + 1] = true;
    for (int c = kCols; c >= 1; --c)
      rest_fine_[t][static_cast<std::size_t>(c)] =
          rest_fine_[t][static_cast<std::size_t>(c + 1)] && fine(c, static_cast<int>(t));
  }
}

int RowSearch::add_pen(const Pen& p) {
  const auto [it, added] = index_.emplace(pen_code(p), static_cast<int>(pens_.size()));
  if (added) pens_.push_back(p);
  return it->second;
}

int RowSearch::sgr(int a, int b) {
  int& s = sgr_[static_cast<std::size_t>(a) * pens_.size() + static_cast<std::size_t>(b)];
  if (s < 0)
    s = pen_change_cost(pens_[static_cast<std::size_t>(a)], true,
                        pens_[static_cast<std::size_t>(b)], mode_);
  return s;
}

void RowSearch::exit_at(int c, int k, int total) {
  int& e = exits_.try_emplace({c, k}, kInf).first->second;
  e = std::min(e, total);
}

// Steps forward from c over cells that look right (cell c itself taken as right when
// `first_fine`), landing where writing goes on, or ending the row.
void RowSearch::skips(int c, int t, int k, int base, bool first_fine) {
  for (int d = c + 1; d <= kCols + 1; ++d) {
    if (!(fine(d - 1, t) || (first_fine && d - 1 == c))) return;
    if (d <= kCols) {
      int& to = cost(d, t, k, false);
      to = std::min(to, base + forward(c, d));
    }
  }
  exit_at(c, k, base);  // every cell from c on looks right
}

// ECH at c in pen k: each count that covers every cell to change before the next landing
// place, with cells in it that an erase leaves right.
void RowSearch::erase_chars(int c, int t, int k, int base) {
  int last = 0;          // the last cell the erase must cover
  bool blocked = false;  // a cell the erase would spoil lies past `last`
  for (int j = c; j <= kCols; ++j) {
    if (!fine(j, t)) {
      if (blocked || !erase_fine(k, j)) return;
      last = j;
    } else if (!erase_fine(k, j)) {
      blocked = true;
    }
    if (!last) continue;
    const int erase = base + count_cost(last - c + 1);
    if (j < kCols) {
      int& to = cost(j + 1, t, k, false);
      to = std::min(to, erase + forward(c, j + 1));
    }
    if (rest_fine_[static_cast<std::size_t>(t)][static_cast<std::size_t>(j + 1)])
      exit_at(c, k, erase);
  }
}

std::vector<Exit> RowSearch::run(const std::vector<Exit>& entries) {
  const int k_count = static_cast<int>(pens_.size());
  const int t_count = static_cast<int>(tails_.size());
  int first = 1;  // writing must start at or before the first cell to change
  while (first <= kCols && fine(first, 0)) ++first;

  // Into the row: at each column up to the first change, or erasing its start (EL 1) or all
  // of it (EL 2) there, when the cells before it erase right.
  std::map<int, std::array<int, kCols + 1>> arrive;  // by pen: the least cost at each column
  for (const Exit& e : entries) {
    auto [it, added] = arrive.try_emplace(index_.at(pen_code(e.pen)));
    if (added) it->second.fill(kInf);
    for (int x = 1; x <= kCols; ++x)
      it->second[static_cast<std::size_t>(x)] = std::min(
          it->second[static_cast<std::size_t>(x)], e.cost + CursorMove(e.cursor, row_, x).cost());
  }
  std::vector<State> erased_start;  // by EL 1: the states at the erase's column
  std::vector<int> erased_at;
  for (const auto& [k, a] : arrive)
    for (int x = 1; x <= first; ++x) {
      int& to = cost(x, 0, k, false);
      to = std::min(to, a[static_cast<std::size_t>(x)]);
    }
  for (int e = 0; e < k_count; ++e) {
    if (!erase_fine(e, 1)) continue;
    int lead = 1;  // cells 1..lead erase right
    while (lead < kCols && erase_fine(e, lead + 1)) ++lead;
    const auto tail =
        std::find(tails_.begin() + 1, tails_.end(), erased_key_[static_cast<std::size_t>(e)]);
    for (int x = 2; x <= std::min(lead + 1, kCols); ++x) {
      int v = kInf;
      for (const auto& [k, a] : arrive)
        if (a[static_cast<std::size_t>(x)] < kInf)
          v = std::min(v, a[static_cast<std::size_t>(x)] + sgr(k, e) + kEraseLine);
      if (v >= kInf) continue;
      erased_start.push_back({0, e, false, v, x <= lead});
      erased_at.push_back(x);
      if (tail != tails_.end()) {
        int& to = cost(x, static_cast<int>(tail - tails_.begin()), e, false);
        to = std::min(to, v);
      }
    }
  }

  std::vector<State> at;
  for (int c = 1; c <= kCols; ++c) {
    at.clear();
    for (int t = 0; t < t_count; ++t)
      for (int k = 0; k < k_count; ++k)
        for (bool rep : {false, true})
          if (const int v = cost(c, t, k, rep); v < kInf) at.push_back({t, k, rep, v});
    // A state that another reaches more cheaply by changing the pen here is not needed.
    std::vector<State> kept;
    for (const State& s : at) {
      bool dominated = false;
      for (const State& o : at)
        if (&o != &s && o.t == s.t && !s.rep && o.cost + sgr(o.k, s.k) < s.cost) dominated = true;
      if (!dominated) kept.push_back(s);
    }
    // After erasing the start of the line here: write this cell, or step on from it if the
    // erase left it right.
    for (std::size_t i = 0; i < erased_start.size(); ++i) {
      if (erased_at[i] != c) continue;
      if (erased_start[i].holds) skips(c, 0, erased_start[i].k, erased_start[i].cost, true);
      kept.push_back(erased_start[i]);
      kept.back().holds = false;
    }
    // Erase to the end of the line, in a pen changed to here.
    for (int e = 0; e < k_count; ++e) {
      if (!erasing_[static_cast<std::size_t>(e)]) continue;
      const auto tail =
          std::find(tails_.begin() + 1, tails_.end(), erased_key_[static_cast<std::size_t>(e)]);
      if (tail == tails_.end()) continue;
      const int nt = static_cast<int>(tail - tails_.begin());
      int best = kInf;
      for (const State& s : kept) best = std::min(best, s.cost + sgr(s.k, e));
      if (best < kInf && best + kEraseToEnd < cost(c, nt, e, false)) {
        cost(c, nt, e, false) = best + kEraseToEnd;
        kept.push_back({nt, e, false, best + kEraseToEnd});
      }
    }
    for (int t = 0; t < t_count; ++t) {
      bool any = false;
      for (const State& s : kept) any = any || s.t == t;
      if (!any) continue;
      // Every pen changed to here, for what follows a change at once.
      const bool repeatable =
          caps_.rep && (length_[static_cast<std::size_t>(c)] == 1 || caps_.rep_non_ascii);
      for (int k = 0; k < k_count; ++k) {
        const bool erase_here = caps_.ech && erase_fine(k, c);
        if (!writes(k, c) && !erase_here) continue;
        int v = kInf;
        for (const State& s : kept)
          if (s.t == t) v = std::min(v, s.cost + sgr(s.k, k));
        if (v >= kInf) continue;
        if (writes(k, c)) {
          const bool next_rep = repeatable && c < kCols;
          int& to = cost(c + 1, t, k, next_rep);
          to = std::min(to, v + length_[static_cast<std::size_t>(c)]);
        }
        if (erase_here) erase_chars(c, t, k, v);
      }
      for (const State& s : kept) {
        if (s.t != t || !s.holds) continue;
        skips(c, t, s.k, s.cost, false);
        if (!s.rep) continue;
        const std::uint8_t g = glyph_[static_cast<std::size_t>(c - 1)];
        for (int n = 1; c + n - 1 <= kCols; ++n) {
          const int cell = c + n - 1;
          if (glyph_[static_cast<std::size_t>(cell)] != g || !writes(s.k, cell)) break;
          int& to = cost(c + n, t, s.k, c + n <= kCols);
          to = std::min(to, s.cost + count_cost(n));
        }
      }
    }
  }
  // Past the last column: the row is done, the cursor's column not exact.
  for (int t = 0; t < t_count; ++t)
    for (int k = 0; k < k_count; ++k)
      for (bool rep : {false, true})
        if (const int v = cost(kCols + 1, t, k, rep); v < kInf) exit_at(kCols + 1, k, v);

  std::vector<Exit> out;
  for (const auto& [place, v] : exits_) {
    const auto [col, k] = place;
    Exit e;
    e.cursor = col > kCols ? CursorPlace{row_, kCols, false} : CursorPlace{row_, col, true};
    e.pen = pens_[static_cast<std::size_t>(k)];
    e.cost = v;
    out.push_back(e);
  }
  // An ending that another reaches more cheaply at the same place by a pen change is not needed.
  std::vector<Exit> kept;
  for (const Exit& e : out) {
    bool dominated = false;
    for (const Exit& o : out)
      if (&o != &e && o.cursor.col == e.cursor.col && o.cursor.exact == e.cursor.exact &&
          o.cost + pen_change_cost(o.pen, true, e.pen, mode_) < e.cost)
        dominated = true;
    if (!dominated) kept.push_back(e);
  }
  return kept;
}

}  // namespace

Keys frame_keys(const Console& console, ColourMode mode) {
  const ColourMode shown = console.monochrome() ? ColourMode::Monochrome : mode;
  const Cells cells = shown_cells(console, shown);
  Keys keys;
  for (std::size_t i = 0; i < cells.size(); ++i) keys[i] = look_key(cells[i], shown);
  return keys;
}

std::size_t tight_bound(const TerminalState& from, const Console& console, ColourMode mode,
                        TerminalCaps caps) {
  if (console.monochrome()) mode = ColourMode::Monochrome;
  const Cells next = shown_cells(console, mode);
  const Keys keys = frame_keys(console, mode);
  Cursor want = console.cursor();
  if (!console.display_on()) want.shape = CursorShape::Hidden;
  const int cursor_bytes = !from.known || want.shape != from.shape ? kShowHide : 0;

  // The writing of every changed row, from these starting points over what the terminal holds.
  auto rows = [&](const Keys& held, std::vector<Exit> exits) {
    for (int r = 1; r <= kRows; ++r) {
      bool changed = false;
      for (int c = 1; c <= kCols && !changed; ++c)
        changed = held[cell_index(r, c)] != keys[cell_index(r, c)];
      if (!changed) continue;
      RowSearch row(next, keys, held, r, mode, caps, exits);
      exits = row.run(exits);
    }
    int best = kInf;
    for (const Exit& e : exits)
      best = std::min(best, e.cost + (want.shape == CursorShape::Normal
                                          ? CursorMove(e.cursor, want.row, want.col).cost()
                                          : 0));
    return best;
  };

  const CursorPlace start =
      from.known ? CursorPlace{from.row, from.col, from.exact} : CursorPlace{};
  int best = kInf;
  if (from.known) best = rows(from.keys, {Exit{start, from.pen, 0}});

  // A clear in one of the commonest backgrounds that blanks can be erased to.
  std::map<std::uint32_t, int> blanks;
  for (std::size_t i = 0; i < next.size(); ++i)
    if (erases(next[i].pen) && is_blank(next[i]) && (caps.bce || next[i].pen.bg == -1) &&
        look_key(erased(next[i].pen, caps), mode) == keys[i])
      ++blanks[keys[i]];
  std::vector<std::pair<int, std::uint32_t>> by_count;
  for (const auto& [key, n] : blanks) by_count.emplace_back(n, key);
  std::sort(by_count.rbegin(), by_count.rend());
  if (by_count.empty()) by_count.emplace_back(0, look_key(Drawn{' ', Pen{}}, mode));
  if (by_count.size() > kClearOptions) by_count.resize(kClearOptions);
  for (const auto& [n, key] : by_count) {
    // The pens that erase to that look, from those in play.
    std::vector<Pen> candidates = {Pen{}, from.pen};
    for (const Drawn& d : next) candidates.push_back(d.pen);
    std::vector<Exit> starts;
    std::map<int, bool> seen;
    for (Pen p : candidates) {
      p.underline = p.reverse = p.blink = false;
      if (caps.bce) {
        for (const Drawn& d : next)
          if (is_blank(d) && look_key(erased(d.pen, caps), mode) == key) {
            p.bg = d.pen.bg;
            break;
          }
      }
      if (look_key(erased(p, caps), mode) != key || seen[pen_code(p)]) continue;
      seen[pen_code(p)] = true;
      starts.push_back(Exit{start, p, pen_change_cost(from.pen, from.known, p, mode) + kClear});
    }
    Keys cleared;
    cleared.fill(key);
    best = std::min(best, rows(cleared, starts));
  }
  return static_cast<std::size_t>(best + cursor_bytes);
}

}  // namespace sk::bench
