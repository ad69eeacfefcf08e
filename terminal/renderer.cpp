#include "terminal/renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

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

// CSI with one count (REP, ECH) that may be left out when it is 1.
int count_cost(int n) { return n == 1 ? 3 : n < 10 ? 4 : 5; }

// The switch into the line-drawing set and back, at most, for a run of its glyphs; an
// encoding with longer switches draws those glyphs as their ASCII stand-ins.
constexpr std::size_t kMaxSwitch = 12;

// A frame's bytes are written with plain stores into room made for the worst case: a row
// of items each with a move, a change of pen and an erase, and for each cell at most four
// bytes of glyph or REP, or a glyph of the line-drawing set switched in and out around it;
// the frame's clear and cursor around its rows; and the scratch a pen change may leave past
// the frame's end.
constexpr std::size_t kRowRoom =
    kCols * (CursorMove::kMaxBytes + kMaxPenChange + 5) + (1 + kMaxSwitch) * kCols;
constexpr std::size_t kFrameRoom =
    kRows * kRowRoom + kMaxPenChange + CursorMove::kMaxBytes + 64 + kPenChangeRoom;

char* put(char* out, std::string_view bytes) {
  for (const char c : bytes) *out++ = c;
  return out;
}

char* put_count(char* out, int n, char final) {
  *out++ = '\x1b';
  *out++ = '[';
  if (n != 1) {
    if (n >= 10) *out++ = static_cast<char>('0' + n / 10);
    *out++ = static_cast<char>('0' + n % 10);
  }
  *out++ = final;
  return out;
}

// Room for N values of a plain type that are each written before they are read, left unset
// when it is made: its bytes are untouched until used.
template <class T, std::size_t N>
class Unset {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  T& operator[](std::size_t i) { return std::launder(reinterpret_cast<T*>(bytes_))[i]; }
  const T& operator[](std::size_t i) const {
    return std::launder(reinterpret_cast<const T*>(bytes_))[i];
  }

 private:
  alignas(T) std::byte bytes_[N * sizeof(T)];
};

// Scans along a row of look keys, four keys a step while they last: most rows are long runs
// of one look, and scanning them is much of a frame's work.
std::uint64_t two_keys(const std::uint32_t* keys) {
  std::uint64_t pair;
  std::memcpy(&pair, keys, sizeof pair);
  return pair;
}

// How many keys from keys[at] on, up to keys[last], have (key & mask) == want.
int matching(const std::uint32_t* keys, int at, int last, std::uint32_t want, std::uint32_t mask) {
  const std::uint64_t want2 = want * 0x1'0000'0001u, mask2 = mask * 0x1'0000'0001u;
  int c = at;
  while (c + 3 <= last &&
         !(((two_keys(keys + c) ^ want2) | (two_keys(keys + c + 2) ^ want2)) & mask2))
    c += 4;
  while (c <= last && (keys[c] & mask) == want) ++c;
  return c - at;
}

// How many keys from index `at` on, up to `last`, the two rows have alike.
int alike(const std::uint32_t* a, const std::uint32_t* b, int at, int last) {
  int c = at;
  while (c + 3 <= last && two_keys(a + c) == two_keys(b + c) &&
         two_keys(a + c + 2) == two_keys(b + c + 2))
    c += 4;
  while (c <= last && a[c] == b[c]) ++c;
  return c - at;
}

// The length of the run of one key from keys[at], up to keys[last]: most runs of text are
// one glyph long, and are told at once.
int run_length(const std::uint32_t* keys, int at, int last) {
  if (at == last || keys[at + 1] != keys[at]) return 1;
  return 2 + matching(keys, at + 2, last, keys[at], ~0u);
}

// The glyph a cell with this look key is written with: a blank as a space.
std::uint8_t glyph_of(std::uint32_t key) {
  return key >> 31 ? ' ' : static_cast<std::uint8_t>(key >> 16);
}

// Ink keys hold the pen in their low bits; blank keys are the whole look.
std::uint32_t item_key(std::uint32_t key) { return key >> 31 ? key : key & 0x3FFF; }

// The cost of moving along a row from a column (0: from the last column, not exactly known)
// to another, as CursorMove finds it; made at compile time, since the planner asks for many.
// (On one row the dearest move, CUP, never beats CHA, so the row itself does not count.)
using RowMoveCosts = std::array<std::array<std::uint8_t, kCols + 1>, kCols + 1>;
constexpr RowMoveCosts kRowMoves = [] {
  RowMoveCosts t{};
  for (int from = 0; from <= kCols; ++from)
    for (int to = 1; to <= kCols; ++to)
      t[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)] = static_cast<std::uint8_t>(
          CursorMove(CursorPlace{1, from == 0 ? kCols : from, from != 0}, 1, to).cost());
  return t;
}();

int row_move_cost(const CursorPlace& from, int to) {
  return kRowMoves[static_cast<std::size_t>(from.exact ? from.col : 0)]
                  [static_cast<std::size_t>(to)];
}

// Each attribute's look in a mode: whether it hides the glyph, the look key of a blank in it,
// and the pen's bits of any other look key. Made at compile time.
struct AttrLook {
  bool hides_glyph = false;
  std::uint32_t blank_key = 0, pen_bits = 0;
};

constexpr std::array<AttrLook, 256> make_looks(ColourMode mode) {
  std::array<AttrLook, 256> looks{};
  for (int a = 0; a < 256; ++a) {
    const Drawn d = drawn(Cell{'A', static_cast<std::uint8_t>(a)}, mode);
    AttrLook& look = looks[static_cast<std::size_t>(a)];
    look.hides_glyph = d.ch != 'A';
    look.blank_key = look_key(Drawn{' ', d.pen}, mode);
    look.pen_bits = look_key(Drawn{'A', d.pen}, mode) & 0xFFFF;
  }
  return looks;
}

const std::array<AttrLook, 256>& attribute_looks(ColourMode mode) {
  // Truecolor and Indexed256 draw alike, differing only in how colours are sent.
  static constexpr std::array<AttrLook, 256> kColour = make_looks(ColourMode::Truecolor),
                                             kLinux = make_looks(ColourMode::Linux),
                                             kMonochrome = make_looks(ColourMode::Monochrome);
  switch (mode) {
    case ColourMode::Truecolor:
    case ColourMode::Indexed256:
    case ColourMode::Indexed16: return kColour;
    case ColourMode::Linux: return kLinux;
    case ColourMode::Monochrome: break;
  }
  return kMonochrome;
}

}  // namespace

TerminalRenderer::Glyphs::Glyphs(const GlyphEncoding& encoding) {
  const std::size_t switch_bytes = encoding.switch_bytes().size();
  switches_ = switch_bytes <= kMaxSwitch;
  switch_cost_ = switches_ ? static_cast<int>(switch_bytes) : 0;
}

const TerminalRenderer::Glyphs::Glyph& TerminalRenderer::Glyphs::look_up(
    std::uint8_t g, const GlyphEncoding& encoding) const {
  const auto ch = static_cast<std::uint8_t>(g == 0 ? ' ' : g);
  const std::string_view bytes = encoding.unswitched_bytes(ch, switches_);
  Glyph& glyph = table_[g];
  glyph.length = static_cast<std::uint8_t>(std::min<std::size_t>(bytes.size(), 4));
  std::copy_n(bytes.begin(), glyph.length, glyph.bytes.begin());
  glyph.line_set = switches_ && encoding.in_line_set(ch);
  return glyph;
}

// The plan for one row that has cells to change. The row is cut into items, each either
// glyphs of one pen (with the blanks that pen can write) or blanks of one look; a dynamic
// programme then finds the cheapest way through the items, its states being where the
// cursor is, which pen is set and whether an erase to the end of the line lies ahead; the
// cheapest plan's bytes are appended to the frame. The last few plans are kept, and a row
// alike one of theirs is written by its plan, where that is provably the plan a search of its
// own would choose.
class TerminalRenderer::RowPlan {
  struct Kept;

 public:
  // Takes the row to plan, as the terminal holds it now; `first` is its first cell to change.
  // `cleared`: the terminal holds the row as a clear screen left it, every cell alike.
  void reset(const TerminalRenderer& renderer, const Terminal& term, int row, int first,
             bool cleared);
  // Plans the row, with the cursor's next stop after it at (then_row, then_col) (row 0: none),
  // and writes its bytes at `out` (with kRowRoom), bringing `term` up to date; returns the end.
  char* write(char* out, Terminal& term, int then_row, int then_col);

  // A plan of the last few rows planned that row `row` can be written by, the terminal
  // standing as `term` and the cursor's next stop being (then_row, then_col); none when no
  // plan will do. One will when its row has the same cells to show and the same cells held
  // (the caller's part: so they are on a cleared screen), the terminal stands alike relative
  // to the two rows, and every move the search costs costs the same for both: then the search
  // would weigh every way alike. A screen of boxes has many rows alike.
  const Kept* same_plan(const Terminal& term, int row, int then_row, int then_col) const;
  // Writes row `row` by that plan, as write would; returns the end.
  char* write_again(char* out, Terminal& term, int row, const Kept& plan);
  // Drops the plans kept: for a new frame, whose terminal is not the last one's.
  void forget() { kept_count_ = 0; }

 private:
  static constexpr int kMaxItems = kCols;
  static constexpr int kMaxStates = 4 * (kMaxItems + 1) + 1;  // the start and four a boundary

  struct Item {
    int s, e;           // its cells
    bool ink;           // glyphs (and blanks) in one pen, or blanks of one look
    bool erasable;      // blanks an erase leaves as they should be
    Pen pen;            // ink: the pen; blanks: what of it they show
    std::uint32_t key;  // ink: the pen's bits; blanks: their look key
    int d1, d2;         // the first and last cell to change; 0 when none
    // The bytes of writing it from its start or first change (+0, +2) to its last change
    // or its end (+0, +1); -1 until asked.
    std::array<int, 4> content;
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

  // The acts of a row's chosen plan, and what it was chosen from: the terminal before it, the
  // cursor's next stop after it, and where every way the search weighed at the end left the
  // cursor.
  struct Kept {
    struct Step {  // small, so that the kept plans touch little of their room
      Act act;
      bool exact;  // the cursor after it: at column col of the row, exactly or not
      std::uint8_t at, to, col;
      Pen pen;
    };
    int row;
    Pen pen;
    bool pen_known;
    CursorPlace cursor;
    int then_row, then_col;
    std::array<CursorPlace, 4> end;
    int ends;
    std::array<Step, kMaxItems> act;
    int acts;
  };

  bool needs(int c) const { return next_[c] != held_[c]; }
  bool can_write(const Pen& pen, const Item& it) const;
  bool can_write_blank(const Pen& pen, std::uint32_t key) const {
    return pen.bg == static_cast<int>(key & 15) - 1 && !pen.underline && !pen.reverse &&
           (mode_ != ColourMode::Linux || pen.blink == ((key & 16) != 0));
  }
  bool can_erase(const Pen& pen, const Item& it) const;
  bool erasable_blank(std::uint32_t key) const;
  void cut(int lo, int hi, bool cleared);
  const Glyphs::Glyph& glyph_look(std::uint8_t g) const { return (*glyphs_)(g, r_->encoding_); }
  int run_cost(int n, const Glyphs::Glyph& glyph) const;
  int content(Item& it, int from, int to) const;
  char* write_content(char* out, int from, int to) const;
  Pen blank_pen(const State& s, int i, bool erase) const;
  int pen_cost(const State& s, const Pen& to) const { return change(s.pen, s.pen_known, to); }
  int change(const Pen& from, bool known, const Pen& to) const {
    return pen_change_cost(from, known, to, mode_);
  }
  int move(const CursorPlace& from, int col) const {
    if (from.row != row_) return CursorMove(from, row_, col).cost();
    return row_move_cost(from, col);
  }
  void push(int boundary, const State& s);
  void step(int i, int from);
  char* write_plan(char* out, Terminal& term, const Kept& plan);

  const TerminalRenderer* r_ = nullptr;
  const Glyphs* glyphs_ = nullptr;
  bool rep_ascii_ = false, rep_other_ = false;  // REP of ASCII glyphs, and of the others
  ColourMode mode_ = ColourMode::Truecolor;
  int row_ = 1;
  // The row's look keys to show and as the terminal holds them, indexed from column 1.
  const std::uint32_t* next_ = nullptr;
  const std::uint32_t* held_ = nullptr;
  const std::uint32_t* first_next_ = nullptr;  // the frame's keys, indexed as next_ is
  int count_ = 0;
  bool lead_blank_ = false;  // the first item starts the row
  bool clean_tail_ = true;   // nothing follows the last item
  bool tail_blank_ = false;  // or only blanks of tail_bg_, which an erase would leave
  int tail_bg_ = 0;
  int state_count_ = 0;
  int kept_count_ = 0;  // plans made this frame, of which the last kKept are kept
  // The room below is touched only as far as a row uses it, from its start: the small tables
  // first, so that a frame touches few pages.
  std::array<std::array<int, 4>, kMaxItems + 1> best_;  // per boundary, by (tail, adjacent)
  std::array<int, kMaxItems + 1> next_ink_;             // the next ink item from each item
  std::array<Item, kMaxItems> items_;
  // The plans of this frame's last few rows planned, left unset until made.
  static constexpr int kKept = 4;
  Unset<Kept, kKept> kept_;
  // Left unset when the plan is made: a row's states are each written before they are read,
  // and most rows use few of them.
  Unset<State, kMaxStates> states_;
};

void TerminalRenderer::RowPlan::reset(const TerminalRenderer& renderer, const Terminal& term,
                                      int row, int first, bool cleared) {
  r_ = &renderer;
  glyphs_ = &renderer.glyphs_;
  rep_ascii_ = renderer.caps_.rep;
  rep_other_ = renderer.caps_.rep && renderer.caps_.rep_non_ascii;
  mode_ = renderer.drawn_mode_;
  row_ = row;
  const std::size_t base = cell_index(row, 1);
  next_ = renderer.next_.keys.data() + base - 1;
  first_next_ = renderer.next_.keys.data() - 1;
  held_ = term.keys.data() + base - 1;
  int last = kCols;
  while (!needs(last)) --last;
  // The cells to plan: from the start of the glyphs or blanks the first change is in to the
  // end of those the last change is in.
  int lo = first;
  while (lo > 1 && item_key(next_[lo - 1]) == item_key(next_[lo])) --lo;
  int hi = last;
  while (hi < kCols && item_key(next_[hi + 1]) == item_key(next_[hi])) ++hi;
  lead_blank_ = lo == 1;
  // What an erase to the end of the line would also blank after them: nothing, or blanks of
  // one look that an erase leaves.
  clean_tail_ = hi == kCols;
  tail_blank_ = false;
  if (!clean_tail_) {
    const std::uint32_t rest = next_[hi + 1];
    tail_blank_ =
        erasable_blank(rest) && matching(next_, hi + 2, kCols, rest, ~0u) == kCols - hi - 1;
    tail_bg_ = static_cast<int>(rest & 15) - 1;
  }
  cut(lo, hi, cleared);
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

// A blank's key that an erase leaves: one of a background the terminal erases to, without a
// blink that shows.
bool TerminalRenderer::RowPlan::erasable_blank(std::uint32_t key) const {
  return key >> 31 && (r_->caps_.bce || (key & 15) == 0) && !(key & 16);
}

void TerminalRenderer::RowPlan::cut(int lo, int hi, bool cleared) {
  count_ = 0;
  for (int c = lo; c <= hi;) {
    // The next run of one pen's glyphs or of blanks of one look, made in the next place.
    Item& it = items_[static_cast<std::size_t>(count_)];
    const std::uint32_t first = next_[c];
    const std::uint32_t want = item_key(first);
    it.s = c;
    it.ink = !(first >> 31);
    // Its end, and what writing it whole costs, run by run of one look (so of one glyph).
    // Blanks of one look are one run. Glyphs go on while item_key(k) == want, told without
    // its branch: a blank key (bit 31 set) never equals an ink item's pen bits, which bit 31
    // kept tells apart.
    int e = c, whole = 0;
    do {
      const int n = run_length(next_, e, hi);
      whole += run_cost(n, glyph_look(glyph_of(next_[e])));
      e += n;
    } while (it.ink && e <= hi && (next_[e] & 0x80003FFFu) == want);
    it.e = --e;
    c = e + 1;
    // Its first and last change, looked for from either end: most items change whole. Over
    // a cleared row, blanks of the clear's look change nothing and all else changes whole.
    int d1 = 0, d2 = 0;
    if (cleared) {
      if (it.ink || first != held_[it.s]) d1 = it.s, d2 = e;
    } else if (const int same = alike(next_, held_, it.s, e); it.s + same <= e) {
      d1 = it.s + same;
      d2 = e;
      while (!needs(d2)) --d2;
    }
    Item* prev = count_ ? &items_[static_cast<std::size_t>(count_ - 1)] : nullptr;
    auto join = [&] {  // the run becomes the end of prev; no run of one look spans the two
      prev->e = e;
      prev->content[1] += whole;
      if (d1) {
        if (!prev->d1) prev->d1 = d1;
        prev->d2 = d2;
      }
    };
    // Short blanks that the pen of the glyphs beside them can write join those glyphs.
    if (prev) {
      const bool short_blanks = !it.ink && e - it.s + 1 < kLongBlanks;
      if (short_blanks && prev->ink && can_write_blank(prev->pen, first)) {
        join();
        continue;
      }
      if (it.ink && prev->ink && prev->key == want) {  // glyphs again after such blanks
        join();
        continue;
      }
      if (it.ink && !prev->ink && prev->e - prev->s + 1 < kLongBlanks &&
          can_write_blank(pen_of_look(first), next_[prev->s])) {
        prev->ink = true;
        prev->erasable = false;
        prev->pen = pen_of_look(first);
        prev->key = want;
        join();
        continue;
      }
    }
    it.key = want;
    it.erasable = erasable_blank(first);
    it.pen = pen_of_look(first);
    it.d1 = d1;
    it.d2 = d2;
    it.content = {-1, whole, -1, -1};
    ++count_;
  }
  next_ink_[static_cast<std::size_t>(count_)] = -1;
  for (int i = count_ - 1; i >= 0; --i)
    next_ink_[static_cast<std::size_t>(i)] =
        items_[static_cast<std::size_t>(i)].ink ? i : next_ink_[static_cast<std::size_t>(i + 1)];
}

// A run of n cells of one glyph: the glyph, then the rest as more glyphs or as REP, whichever
// is shorter, where the terminal repeats that glyph (multi-byte glyphs are the non-ASCII ones).
// A glyph of the line-drawing set is written n times with the set switched in around the run:
// REP is not trusted to repeat it as drawn.
int TerminalRenderer::RowPlan::run_cost(int n, const Glyphs::Glyph& look) const {
  const int glyph = look.length;
  if (look.line_set) return glyphs_->switch_cost() + glyph * n;
  if (n == 1) return glyph;
  const int again = glyph * (n - 1);
  const bool rep = glyph == 1 ? rep_ascii_ : rep_other_;
  return glyph + (rep ? std::min(again, count_cost(n - 1)) : again);
}

// The bytes of writing cells from..to of an item, in a pen that can write them all.
int TerminalRenderer::RowPlan::content(Item& it, int from, int to) const {
  int& memo = it.content[static_cast<std::size_t>((from == it.s ? 0 : 2) + (to == it.e ? 1 : 0))];
  if (memo >= 0) return memo;
  int cost = 0;
  for (int c = from; c <= to;) {
    // A run of one look is a run of one glyph; the few runs of one glyph in two looks
    // (blanks beside underlined ones) are written as two.
    const std::uint32_t key = next_[c];
    const int n = run_length(next_, c, to);
    cost += run_cost(n, glyph_look(glyph_of(key)));
    c += n;
  }
  return memo = cost;
}

char* TerminalRenderer::RowPlan::write_content(char* out, int from, int to) const {
  for (int c = from; c <= to;) {
    const std::uint32_t key = next_[c];
    const int n = run_length(next_, c, to);
    const std::uint8_t g = glyph_of(key);
    const Glyphs::Glyph& look = glyph_look(g);
    const char* bytes = look.bytes.data();
    const int glyph = look.length;
    c += n;
    if (look.line_set) {
      out = put(out, r_->encoding_.enter_bytes());
      for (int k = 0; k < n; ++k) *out++ = bytes[0];
      out = put(out, r_->encoding_.leave_bytes());
      continue;
    }
    // Four bytes stored, the glyph's kept: the room always has them.
    std::copy_n(bytes, 4, out);
    out += glyph;
    if (n == 1) continue;
    if (run_cost(n, look) < glyph * n) {
      // REP straight after its glyph: nothing in between may change what it repeats.
      out = put_count(out, n - 1, 'b');
    } else {
      for (int k = 1; k < n; ++k) std::copy_n(bytes, 4, out), out += glyph;
    }
  }
  return out;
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
    if (next_ink) cost += change(p, true, *next_ink);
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
    return x.cost + (it && it->ink ? change(x.pen, x.pen_known, it->pen) : 0);
  };
  if (best >= 0) {
    // The state it beats was made for this boundary too, and nothing comes from it yet.
    if (value(states_[static_cast<std::size_t>(best)]) > value(s))
      states_[static_cast<std::size_t>(best)] = s;
    return;
  }
  best = state_count_;
  states_[static_cast<std::size_t>(state_count_++)] = s;
}

// Every way on from state `from` over item i.
void TerminalRenderer::RowPlan::step(int i, int from) {
  const State s = states_[static_cast<std::size_t>(from)];
  Item& it = items_[static_cast<std::size_t>(i)];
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
      n.cost += content(it, it.s, it.e);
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
    const int to_w = move(s.cursor, w);
    for (int y : ends) {
      if (!y) continue;
      State n = written(next(Act::Write, w, y, write_pen), y);
      n.cost += to_w + content(it, w, y);
      push(i + 1, n);
    }
    if (!erase) continue;
    State n = next(Act::EraseChars, w, d2, erase_pen);
    n.cursor = {row_, w, true};
    n.cost += to_w;
    if (r_->caps_.ech) {
      State x = n;
      x.cost += count_cost(d2 - w + 1);
      push(i + 1, x);
    }
    // In a wider window the erase goes on past the console's last column.
    const bool stays_inside = !r_->wider_ || erase_pen.bg < 0;
    if (stays_inside && (clean_tail_ || (tail_blank_ && tail_bg_ == it.pen.bg))) {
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
    n.cost += move(s.cursor, d2) + kEraseToStart;
    push(i + 1, n);
  }
}

char* TerminalRenderer::RowPlan::write(char* out, Terminal& term, int then_row, int then_col) {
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

  Kept& plan = kept_[static_cast<std::size_t>(kept_count_++ % kKept)];
  plan.row = row_;
  plan.pen = term.pen;
  plan.pen_known = term.pen_known;
  plan.cursor = term.cursor;
  plan.then_row = then_row;
  plan.then_col = then_col;
  plan.ends = 0;
  for (int k : best_[static_cast<std::size_t>(count_)])
    if (k >= 0)
      plan.end[static_cast<std::size_t>(plan.ends++)] = states_[static_cast<std::size_t>(k)].cursor;
  plan.acts = 0;
  for (int k = chosen; k > 0; k = states_[static_cast<std::size_t>(k)].from) {
    const State& s = states_[static_cast<std::size_t>(k)];
    if (s.act == Act::Skip) continue;
    plan.act[static_cast<std::size_t>(plan.acts++)] = {s.act,
                                                       s.cursor.exact,
                                                       static_cast<std::uint8_t>(s.at),
                                                       static_cast<std::uint8_t>(s.to),
                                                       static_cast<std::uint8_t>(s.cursor.col),
                                                       s.pen};
  }
  std::reverse(plan.act.begin(), plan.act.begin() + plan.acts);
  return write_plan(out, term, plan);
}

char* TerminalRenderer::RowPlan::write_plan(char* out, Terminal& term, const Kept& plan) {
  for (int i = 0; i < plan.acts; ++i) {
    const Kept::Step& s = plan.act[static_cast<std::size_t>(i)];
    out = CursorMove(term.cursor, row_, s.at).write(out);
    out = write_pen_change(out, term.pen, term.pen_known, s.pen, mode_);
    switch (s.act) {
      case Act::Write: out = write_content(out, s.at, s.to); break;
      case Act::EraseChars: out = put_count(out, s.to - s.at + 1, 'X'); break;
      case Act::EraseToEnd: out = put(out, "\x1b[K"); break;
      case Act::EraseToStart: out = put(out, "\x1b[1K"); break;
      case Act::Start:
      case Act::Skip: break;
    }
    term.pen = s.pen;
    term.pen_known = true;
    term.cursor = {row_, s.col, s.exact};
  }
  std::copy_n(next_ + 1, kCols,
              term.keys.begin() + static_cast<std::ptrdiff_t>(cell_index(row_, 1)));
  return out;
}

const TerminalRenderer::RowPlan::Kept* TerminalRenderer::RowPlan::same_plan(const Terminal& term,
                                                                            int row, int then_row,
                                                                            int then_col) const {
  if (kept_count_ == 0) return nullptr;
  // Moves onto a row cost by how far they go, or by the row's digits where they name it.
  auto digits = [](int r) { return r >= 10 ? 2 : 1; };
  const std::uint32_t* cells = first_next_ + cell_index(row, 1);
  auto fits = [&](const Kept& plan) {
    // A cell midway tells most rows apart at once.
    const std::uint32_t* planned = first_next_ + cell_index(plan.row, 1);
    if (cells[kCols / 2] != planned[kCols / 2]) return false;
    const int shift = row - plan.row;
    const CursorPlace& c = term.cursor;
    const CursorPlace& e = plan.cursor;
    if (term.pen != plan.pen || term.pen_known != plan.pen_known ||
        digits(row) != digits(plan.row) || c.col != e.col || c.exact != e.exact ||
        (c.row == 0) != (e.row == 0) || (c.row != 0 && c.row - e.row != shift) ||
        (then_row == 0) != (plan.then_row == 0) ||
        (then_row != 0 && (then_row - plan.then_row != shift || then_col != plan.then_col)))
      return false;
    if (alike(cells, planned, 1, kCols) != kCols) return false;
    if (then_row == 0 || digits(then_row) == digits(plan.then_row)) return true;
    // The plan was chosen by the move on from where each way ends, which may name its row.
    for (int k = 0; k < plan.ends; ++k) {
      const CursorPlace& end = plan.end[static_cast<std::size_t>(k)];
      if (CursorMove(end, plan.then_row, then_col).cost() !=
          CursorMove(CursorPlace{row, end.col, end.exact}, then_row, then_col).cost())
        return false;
    }
    return true;
  };
  for (int k = 0; k < std::min(kept_count_, kKept); ++k)
    if (fits(kept_[static_cast<std::size_t>(k)])) return &kept_[static_cast<std::size_t>(k)];
  return nullptr;
}

char* TerminalRenderer::RowPlan::write_again(char* out, Terminal& term, int row, const Kept& plan) {
  next_ = first_next_ + cell_index(row, 1);
  held_ = term.keys.data() + cell_index(row, 1) - 1;
  row_ = row;
  return write_plan(out, term, plan);
}

TerminalRenderer::TerminalRenderer(ColourMode mode, TerminalCaps caps, GlyphEncoding glyphs)
    : mode_(mode), caps_(caps), encoding_(std::move(glyphs)), glyphs_(encoding_) {}
TerminalRenderer::~TerminalRenderer() = default;
TerminalRenderer::TerminalRenderer(TerminalRenderer&&) noexcept = default;

void TerminalRenderer::set_mode(ColourMode mode) {
  mode_ = mode;
  force_full_repaint();
}

void TerminalRenderer::set_window(int cols, int rows) {
  const bool wider = cols > kCols, bigger = wider || rows > kRows;
  if (wider == wider_ && bigger == bigger_) return;
  wider_ = wider;
  bigger_ = bigger;
  force_full_repaint();
}

void TerminalRenderer::set_glyphs(GlyphEncoding glyphs) {
  encoding_ = std::move(glyphs);
  glyphs_ = Glyphs(encoding_);
  force_full_repaint();
}

void TerminalRenderer::build(const Console& console, ColourMode mode) {
  const std::array<AttrLook, 256>& looks = attribute_looks(mode);
  next_.first_ink = -1;
  // Counted four ways, by the cell's place, so that neighbours of one look do not wait on
  // each other's count; four cells a turn, each with its own count.
  std::array<std::array<int, 32>, 4> blanks{};
  const std::span<const Cell> cells = console.cells();
  auto key_cell = [&](std::size_t i, std::array<int, 32>& count) {
    const AttrLook& look = looks[cells[i].attr];
    const std::uint8_t ch = cells[i].ch;
    // A space, 0x00, or a glyph the look hides: chosen without a branch, which would guess
    // wrong at every edge between text and blanks.
    const std::uint32_t blank = static_cast<std::uint32_t>((ch | 0x20) == 0x20) | look.hides_glyph;
    const std::uint32_t mask = 0u - blank;
    const std::uint32_t key =
        (look.blank_key & mask) | ((static_cast<std::uint32_t>(ch) << 16 | look.pen_bits) & ~mask);
    next_.keys[i] = key;
    count[key & 31] += static_cast<int>(blank);
    return blank;
  };
  // Most cells come in long runs of one cell: four cells that repeat the one before them
  // take its key at once.
  static_assert(sizeof(Cell) == 2 && kRows * kCols % 4 == 0);
  auto four_cells = [&](std::size_t at) {
    std::uint64_t four;
    std::memcpy(&four, &cells[at], sizeof four);
    return four;
  };
  auto keyed = [&](std::size_t at) {
    std::uint32_t blank = 0;
    for (std::size_t k = 0; k < 4; ++k) blank = key_cell(at + k, blanks[k]);
    // The last cell of the four, four times over, and whether it counted as a blank.
    return std::pair((four_cells(at) >> 48) * 0x0001'0001'0001'0001u, static_cast<int>(blank));
  };
  auto [repeat, repeat_blank] = keyed(0);
  for (std::size_t i = 4; i < cells.size(); i += 4) {
    if (four_cells(i) != repeat) {
      std::tie(repeat, repeat_blank) = keyed(i);
      continue;
    }
    const std::uint32_t key = next_.keys[i - 1];
    std::fill_n(next_.keys.begin() + static_cast<std::ptrdiff_t>(i), 4, key);
    blanks[0][key & 31] += repeat_blank * 4;
  }
  for (std::size_t k = 0; k < 32; ++k)
    next_.blanks[k] = blanks[0][k] + blanks[1][k] + blanks[2][k] + blanks[3][k];
  for (std::size_t i = 0; i < cells.size() && next_.first_ink < 0; ++i)
    if (!(next_.keys[i] >> 31)) next_.first_ink = static_cast<int>(i);
}

TerminalRenderer::ClearChoice TerminalRenderer::best_clear(const Terminal& term) const {
  // The blanks an erase can leave: of the default background, or of any where erases are
  // in colour and reach no cell beyond the console; not with a blink that shows (bit 4).
  const int looks = caps_.bce && !bigger_ ? 16 : 1;
  const auto most = std::max_element(next_.blanks.begin(), next_.blanks.begin() + looks);
  ClearChoice choice;
  choice.cells_right = *most;
  const auto bg = static_cast<std::int8_t>(most - next_.blanks.begin() - 1);
  const bool ink = next_.first_ink >= 0;
  const Pen first =
      ink ? pen_of_look(next_.keys[static_cast<std::size_t>(next_.first_ink)]) : Pen{};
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
  if (caps_.bce && ink && first.bg == bg && !first.underline && !first.reverse && !first.blink)
    candidates[n++] = first;
  int best_cost = 1 << 20;
  for (int k = 0; k < n; ++k) {
    int cost = pen_change_cost(term.pen, term.pen_known, candidates[k], drawn_mode_);
    if (ink) cost += pen_change_cost(candidates[k], true, first, drawn_mode_);
    if (cost < best_cost) best_cost = cost, choice.pen = candidates[k];
  }
  return choice;
}

char* TerminalRenderer::draw(Terminal& term, bool clear, char* out) {
  if (clear) {
    const ClearChoice c = best_clear(term);
    out = write_pen_change(out, term.pen, term.pen_known, c.pen, drawn_mode_);
    out = put(out, kClearScreen);
    term.pen = c.pen;
    term.pen_known = true;
    Drawn erased{' ', Pen{}};
    if (caps_.bce) erased.pen.bg = c.pen.bg;
    term.keys.fill(look_key(erased, drawn_mode_));
  }
  // Each row's plan looks ahead to where the next changed row starts.
  std::array<int, kRows + 1> starts{};
  for (int r = 1; r <= kRows; ++r) {
    const std::size_t base = cell_index(r, 1);
    const int same = alike(term.keys.data() + base, next_.keys.data() + base, 0, kCols - 1);
    if (same < kCols) starts[static_cast<std::size_t>(r)] = same + 1;
  }
  if (plan_) plan_->forget();
  for (int r = 1; r <= kRows; ++r) {
    if (!starts[static_cast<std::size_t>(r)]) continue;
    int n = r + 1;
    while (n <= kRows && !starts[static_cast<std::size_t>(n)]) ++n;
    const int then_row = n <= kRows ? n : 0;
    const int then_col = n <= kRows ? starts[static_cast<std::size_t>(n)] : 0;
    // Default-initialised: most of its room is written before it is read.
    if (!plan_) plan_.reset(new RowPlan);
    // On a cleared screen every row is held alike, so a row alike one planned a little
    // before may be written by its plan.
    if (const auto* plan = clear ? plan_->same_plan(term, r, then_row, then_col) : nullptr) {
      out = plan_->write_again(out, term, r, *plan);
      continue;
    }
    plan_->reset(*this, term, r, starts[static_cast<std::size_t>(r)], clear);
    out = plan_->write(out, term, then_row, then_col);
  }
  return out;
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
    const std::uint32_t black = look_key(drawn(Cell{' ', 0x00}, mode), mode);
    next_.keys.fill(black);
    next_.blanks.fill(0);
    next_.blanks[black & 31] = kRows * kCols;
    next_.first_ink = -1;
    want.shape = CursorShape::Hidden;
  }

  // Left unset: a frame touches only the room it writes.
  if (!bytes_) bytes_.reset(new char[kFrameRoom]);
  char* const start = bytes_.get();
  char* const body = put(start, kSyncBegin);
  char* out = body;
  const bool full = !known_;
  if (full) {
    term_.pen_known = false;
    term_.cursor = CursorPlace{};  // wherever it was; nothing relative may follow
    out = draw(term_, true, out);
  } else {
    int wrong = 0;
    for (std::size_t i = 0; i < next_.keys.size(); ++i)
      wrong += term_.keys[i] != next_.keys[i] ? 1 : 0;
    // A frame that changes most cells may be cheaper from a clear screen: far fewer cells to
    // write after it is, about as many may be either, and both are tried.
    const int after_clear = kRows * kCols - best_clear(term_).cells_right;
    if (wrong > 0 && after_clear * 2 < wrong) {
      out = draw(term_, true, out);
    } else if (wrong > 0 && after_clear < wrong) {
      Terminal cleared = term_;
      if (!other_bytes_) other_bytes_.reset(new char[kFrameRoom]);
      char* const other = other_bytes_.get();
      char* const other_end = draw(cleared, true, other);
      out = draw(term_, false, out);
      if (other_end - other < out - body) {
        out = std::copy(other, other_end, body);
        term_ = cleared;
      }
    } else if (wrong > 0) {
      out = draw(term_, false, out);
    }
  }

  if (want.shape == CursorShape::Normal) {
    out = CursorMove(term_.cursor, want.row, want.col).write(out);
    term_.cursor = {want.row, want.col, true};
  }
  if (full || want.shape != cursor_.shape)
    out = put(out, want.shape == CursorShape::Normal ? "\x1b[?25h" : "\x1b[?25l");

  cursor_ = want;
  known_ = true;
  if (out == body) return {};
  out = put(out, kSyncEnd);
  return std::string(start, out);
}

}  // namespace sk
