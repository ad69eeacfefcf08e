// HTML pages of screens, read back: every cell's glyph, colours, blinking and the cursor must
// be what the screen dump of the same moment says; and the command line writes a page per
// wait with an index, or the page of the final screen.
#include "recording/html_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "recording/base64.h"
#include "recording/screen_dump.h"
#include "tests/support/headless.h"

namespace sk {
namespace {

// One cell as the page shows it.
struct PageCell {
  // A string rather than a char, because a glyph such as a frame corner takes several bytes in
  // UTF-8.
  std::string glyph;
  std::string fg, bg;
  bool blink = false;
  bool cursor = false;
};

// Undoes the escaping in one pass from left to right. Text that has been decoded is not looked at
// again, so "&amp;lt;" becomes "&lt;" and not "<". Bytes that start none of the four entities are
// copied as they are, which carries UTF-8 sequences through intact.
std::string decoded(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    static const std::array<std::pair<std::string_view, char>, 4> kEntities = {
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}}};
    bool entity = false;
    for (const auto& [name, c] : kEntities)
      if (s.compare(i, name.size(), name) == 0) {
        out += c;
        i += name.size();
        entity = true;
        break;
      }
    if (!entity) out += s[i++];
  }
  return out;
}

// The page's 25 rows of cells; fails the test when the page is not made of styled spans.
std::vector<std::vector<PageCell>> read_page(const std::string& page) {
  std::vector<std::vector<PageCell>> rows;
  const std::size_t begin = page.find("<pre class=\"screen\">"), end = page.find("</pre>");
  EXPECT_NE(begin, std::string::npos);
  EXPECT_NE(end, std::string::npos);
  // The expectations above only record a failure, and ASSERT cannot be used in a function that
  // returns a value. Without this return the page would be cut at meaningless positions.
  if (begin == std::string::npos || end == std::string::npos) return rows;
  // 20 is the length of the opening pre tag, so the text starts with the first row's first span.
  std::istringstream in(page.substr(begin + 20, end - begin - 20));
  // The groups are the optional classes, the foreground, the background and the text. The text can
  // be matched up to the next '<' because a literal one is escaped in the page.
  static const std::regex span(
      R"re(<span(?: class="([a-z ]*)")? style="color:(#[0-9a-f]{6});background:(#[0-9a-f]{6})">([^<]*)</span>)re");
  for (std::string line; std::getline(in, line);) {
    std::vector<PageCell> row;
    std::size_t at = 0;
    for (std::sregex_iterator it(line.begin(), line.end(), span), stop; it != stop; ++it) {
      const std::smatch& m = *it;
      // The iterator silently skips whatever does not match, so each span must begin where the
      // last one ended. The check after the loop does the same for text behind the last span.
      EXPECT_EQ(static_cast<std::size_t>(m.position()), at)
          << "stray text in row " << rows.size() + 1;
      at = static_cast<std::size_t>(m.position() + m.length());
      // A span without a class attribute leaves this group unmatched, which gives an empty string
      // and so neither blinking nor cursor.
      const std::string classes = m[1];
      // One span may hold a run of cells that share their style, and each glyph becomes a cell of
      // its own. Decoding comes first so that an entity counts as one cell.
      for (const std::string& g : test::glyphs_of(decoded(m[4])))
        row.push_back({g, m[2], m[3], classes.find("blink") != std::string::npos,
                       classes.find("cursor") != std::string::npos});
    }
    EXPECT_EQ(at, line.size()) << "stray text in row " << rows.size() + 1;
    rows.push_back(std::move(row));
  }
  return rows;
}

// The VGA palette, written down here apart from the program's own table.
std::string vga(int colour) {
  static const char* const kHex[16] = {
      "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
      "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};
  return kHex[colour & 15];
}

// A console made from a screen dump.
Console console_of(const test::ScreenView& dump) {
  // html_page needs a Console, while a headless run hands over its screens as dump text, so the
  // cells and cursor are put back one by one.
  Console c;
  for (int r = 1; r <= kRows; ++r)
    for (int col = 1; col <= kCols; ++col) {
      // at(0) throws if the glyph encodes to nothing, where plain indexing would read past the
      // end.
      const Cell cell{cp437::encode(dump.text(r, col, 1)).at(0), dump.attr(r, col)};
      c.write_cells(r, col, std::span(&cell, 1));
    }
  int row = 0, col = 0;
  char shape[8] = {};
  // The width 7 leaves room for the terminator in the 8-byte buffer. If the line does not match,
  // the shape stays empty and counts as hidden, as does any word other than "normal".
  std::sscanf(dump.cursor_line().c_str(), "cursor %d %d %7s", &row, &col, shape);
  c.set_cursor_state(
      {row, col, std::string(shape) == "normal" ? CursorShape::Normal : CursorShape::Hidden});
  return c;
}

void expect_page_shows(const std::string& page, const std::string& dump_text) {
  const test::ScreenView dump(dump_text);
  const auto rows = read_page(page);
  // The row count here and the column count below are asserted before indexing. A failed ASSERT
  // leaves only this function, so the calling test runs on.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows));
  int row = 0, col = 0;
  char shape[8] = {};
  std::sscanf(dump.cursor_line().c_str(), "cursor %d %d %7s", &row, &col, shape);
  int wrong = 0;
  for (int r = 1; r <= kRows; ++r) {
    ASSERT_EQ(rows[r - 1].size(), static_cast<std::size_t>(kCols)) << "row " << r;
    for (int c = 1; c <= kCols; ++c) {
      const PageCell& is = rows[r - 1][c - 1];
      const int attr = dump.attr(r, c);
      const bool cursor = std::string(shape) == "normal" && r == row && c == col;
      // The low four bits of the attribute are the foreground, the next three the background and
      // the top bit blinking. For 0x9E that is colour 14 (#ffff55) on colour 1 (#0000aa),
      // blinking.
      const bool right = is.glyph == dump.text(r, c, 1) && is.fg == vga(attr & 15) &&
                         is.bg == vga((attr >> 4) & 7) && is.blink == ((attr & 0x80) != 0) &&
                         is.cursor == cursor;
      // Only the first five wrong cells are described, to keep the output readable, but all of
      // them are counted for the check at the end.
      if (!right && ++wrong <= 5)
        ADD_FAILURE() << "row " << r << " col " << c << ": dump has '" << dump.text(r, c, 1)
                      << "' attr " << attr << ", page has '" << is.glyph << "' " << is.fg << " on "
                      << is.bg << (is.blink ? " blink" : "") << (is.cursor ? " cursor" : "");
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(HtmlPage, HoldsEveryCellsGlyphAndColourAsTheDumpSays) {
  // Notice, welcome screen, menu help (with blinking words), main menu with item 2 lit.
  const test::HeadlessRun run = test::run_headless("Enter Enter Down");
  // Three keys give four screens, since the wait at which the keys run out is recorded too.
  ASSERT_EQ(run.screens.size(), 4u);
  for (std::size_t i = 0; i < run.screens.size(); ++i) {
    SCOPED_TRACE("wait " + std::to_string(i + 1));
    const test::ScreenView dump(run.screens[i]);
    expect_page_shows(html_page(console_of(dump), "t"), run.screens[i]);
  }
}

TEST(HtmlPage, ShowsACursorWhereTheConsoleHasOne) {
  Console c;
  // The text holds all four characters that need an entity. The cursor is put on column 6, the
  // '<', so that one cell is escaped, blinking and under the cursor at once.
  c.write_text(3, 5, cp437::encode("A<&>\"B"), 0x9E, false);
  c.set_cursor(3, 6);
  c.set_cursor_shape(CursorShape::Normal);
  const std::string page = html_page(c, "a <title> & more");
  expect_page_shows(page, screen_dump(c));
  EXPECT_NE(page.find("<title>a &lt;title&gt; &amp; more</title>"), std::string::npos);
}

// Binary mode keeps the bytes unchanged, which the font comparison needs. A file that cannot be
// opened gives an empty string, not an error.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Base64, EncodesTheStandardVectors) {
  // The lengths 0 to 6 cover every remainder modulo 3, and so both forms of padding. The last pair
  // has bytes above 0x7F, which would go wrong if taken as signed, and yields the '/' digit.
  const std::pair<std::string_view, std::string_view> cases[] = {{"", ""},
                                                                 {"f", "Zg=="},
                                                                 {"fo", "Zm8="},
                                                                 {"foo", "Zm9v"},
                                                                 {"foob", "Zm9vYg=="},
                                                                 {"fooba", "Zm9vYmE="},
                                                                 {"foobar", "Zm9vYmFy"},
                                                                 {"\xff\xfe", "//4="}};
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(base64(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())),
              expected)
        << text;
}

TEST(HtmlPage, IsSelfContainedAndMakesBlinkingCellsBlink) {
  Console c;
  const std::string page = html_page(c, "t");
  for (const char* outside : {"<link", "src=", "<script"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  // The one URL is the console font itself, carried in the page.
  const std::string font = slurp(std::string(SKDEMO_SOURCE_DIR) + "/font/unifont-cp437.woff2");
  // Stops the test when the font cannot be read, since the search below would then be for an empty
  // payload.
  ASSERT_FALSE(font.empty());
  const std::string embedded =
      "url(data:font/woff2;base64," +
      base64(std::span(reinterpret_cast<const std::uint8_t*>(font.data()), font.size())) + ")";
  EXPECT_NE(page.find(embedded), std::string::npos);
  // The first and the last occurrence coincide, so the page has exactly one url( and it is the
  // embedded font.
  EXPECT_EQ(page.find("url("), page.rfind("url("));
  EXPECT_TRUE(std::regex_search(page, std::regex(R"(font-family: "skdemo cp437")")));
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_TRUE(std::regex_search(page, std::regex(R"(\.blink \{ animation: (\w+) [^}]*infinite)")));
  // A transparent text colour hides the glyph and leaves the cell's background in place.
  EXPECT_TRUE(std::regex_search(page, std::regex(R"(@keyframes blink \{[^}]*color: transparent)")));
  EXPECT_TRUE(std::regex_search(page, std::regex(R"(font-family:[^;]*monospace)")));
}

class HtmlCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's directory.
    // SetUp only clears the path and does not create it, so a test that needs the directory
    // beforehand makes it itself.
    dir_ = std::filesystem::temp_directory_path() / ("skdemo-html-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  int skdemo(const std::string& args) {
    // The arguments pass through a shell, so a key script with spaces has to be quoted by the
    // caller. WEXITSTATUS takes the program's exit code out of the status that system returns.
    return WEXITSTATUS(std::system(
        (std::string(SKDEMO_BINARY) + " " + args + " </dev/null >/dev/null 2>&1").c_str()));
  }
  std::filesystem::path dir_;
};

TEST_F(HtmlCommandLine, WritesAPageBesideEachDumpAndAnIndexInOrder) {
  // Exit code 3 is what a run gives when its keys are used up while the program still waits. The
  // directory does not exist yet at this point.
  ASSERT_EQ(skdemo("--keys 'Enter Enter Enter' --screens " + dir_.string() + " --html " +
                   dir_.string() + "/"),
            3);
  const std::string index = slurp(dir_ / "index.html");
  std::vector<std::string> linked;
  const std::regex link(R"re(<a href="([^"]+)">)re");
  for (std::sregex_iterator it(index.begin(), index.end(), link), stop; it != stop; ++it)
    linked.push_back((*it)[1]);
  // The links are collected in the order they appear, so comparing the lists checks the order of
  // the index as well as its completeness.
  EXPECT_EQ(linked, (std::vector<std::string>{"0001.html", "0002.html", "0003.html", "0004.html"}));
  for (const char* n : {"0001", "0004"}) {
    SCOPED_TRACE(n);
    expect_page_shows(slurp(dir_ / (std::string(n) + ".html")),
                      slurp(dir_ / (std::string(n) + ".txt")));
  }
}

TEST_F(HtmlCommandLine, WithScreenWritesThePageOfTheFinalScreen) {
  // The test makes the directory here, as the fixture has only removed it and both output files go
  // into it.
  std::filesystem::create_directories(dir_);
  const std::string dump = (dir_ / "end.txt").string(), page = (dir_ / "end.html").string();
  // With --screen, --html names a single file, not a directory as in the test above.
  ASSERT_EQ(skdemo("--keys 'Enter Enter' --screen " + dump + " --html " + page), 3);
  expect_page_shows(slurp(page), slurp(dump));
}

}  // namespace
}  // namespace sk
