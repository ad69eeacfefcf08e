/*
 * Checks that what DefinitionBuilder writes into a descriptor can be read back by
 * DefinitionReader, and that run-length coding survives the round trip. The fixture builds one
 * definition with boxes, grouped text, a display item and a menu, and keeps the references the
 * builder returns. The tests then look up entries, fields, positions and header constants through
 * those references.
 */
#include "screen/definition_reader.h"

#include <gtest/gtest.h>

#include "screen/definition_builder.h"

namespace sk {
namespace {

TEST(RunLength, CodesLongRunsAndEveryFF) {
  const std::vector<std::uint8_t> top = {0xC9};
  std::vector<std::uint8_t> line = top;
  line.insert(line.end(), 48, 0xCD);
  line.push_back(0xBB);
  // A run is coded as 0xFF, the byte, then the count: 48 times 0xCD becomes FF CD 30. The single
  // corner bytes stay as they are.
  EXPECT_EQ(run_length_code(line), (std::vector<std::uint8_t>{0xC9, 0xFF, 0xCD, 0x30, 0xBB}));
  std::vector<std::uint8_t> side = {0xBA};
  side.insert(side.end(), 48, 0x00);
  side.push_back(0xBA);
  EXPECT_EQ(run_length_code(side), (std::vector<std::uint8_t>{0xBA, 0xFF, 0x00, 0x30, 0xBA}));
  EXPECT_EQ(expand_run_length({0xBA, 0xFF, 0x00, 0x30, 0xBA}).size(), 50u);
  EXPECT_EQ(expand_run_length({0xFF, 0x20, 0x01}), (std::vector<std::uint8_t>{0x20}));
  // 0xFF marks a run, so even a single data byte 0xFF cannot stand for itself in the code;
  // expanding must still give back exactly one.
  const std::vector<std::uint8_t> ff = {0xFF, 'a', 'a', 'a'};
  EXPECT_EQ(expand_run_length(run_length_code(ff)), ff);
}

class ReaderTest : public ::testing::Test {
 protected:
  Definition make() {
    DefinitionBuilder b(0x8028);
    b.screen({25, 50, 1, 16, 0x1B, 0x8040, 0xFF});
    b.box(15, 4, 3, 46, 0x1E);
    b.see_through(1, 45, 2, 6);
    b.text(5, 1, "╔" + frame_text::repeat("═", 48) + "╗", true);
    side_group = b.group(6, 1, 13);
    side = b.text(6, 1, "║" + frame_text::gap(48) + "║", true, side_group);
    b.placeholder(2, 13);
    b.placeholder(2, 13);
    date = b.display_item(2, 5, 0x0B, b.date_picture());
    b.menu_field(2, 13, 0x0141, b.string_var(32), 2);
    item1 = b.menu_item(7, 11, 0x0E, " One ");
    b.box(1, 1, 1, 1, 0x07);  // passed over in the item list
    item2 = b.menu_item(10, 11, 0x0E, " Two ");
    return b.finish();
  }
  // Set by make(), so a test must call it before using them.
  Ref side_group = 0, side = 0, date = 0, item1 = 0, item2 = 0;
};

TEST_F(ReaderTest, WalksEntriesBySizeAndNumbersFields) {
  const Definition def = make();
  const DefinitionReader r(def);
  ASSERT_TRUE(r.header());
  // Boxes, groups, placeholders and menu items count as entries too; the screen itself does not.
  EXPECT_EQ(r.header()->count, 12);
  EXPECT_EQ(r.entries().front().at, 0x17);
  const auto fields = r.fields();
  ASSERT_EQ(fields.size(), 3u);  // the display item is no field
  // Numbers start at 1, and the two placeholders take 1 and 2, which leaves 3 for the menu field.
  EXPECT_EQ(fields[2].number, 3);
  EXPECT_EQ(fields[2].items, (std::vector<Ref>{item1, item2}));
}

TEST_F(ReaderTest, GroupRepeatsTextDownRows) {
  const Definition def = make();
  const DefinitionReader r(def);
  const auto pos = r.positions(r.entry(side));
  ASSERT_EQ(pos.size(), 13u);
  EXPECT_EQ(pos.front(), (Position{6, 1}));
  // Thirteen rows starting at row 6 end at 6 + 13 - 1 = 18.
  EXPECT_EQ(pos.back(), (Position{18, 1}));
  const auto text = r.text(side);
  ASSERT_EQ(text.size(), 50u);
  EXPECT_EQ(text[1], 0x00);
  EXPECT_EQ(r.positions(r.entry(side_group)).size(), 1u);  // a group paints nothing itself
}

TEST_F(ReaderTest, HeaderConstantsComeLast) {
  const Definition def = make();
  const DefinitionReader r(def);
  const Ref row = r.header()->row_ref, col = r.header()->col_ref;
  EXPECT_EQ(r.value(row), 1);
  EXPECT_EQ(r.value(col), 16);
  EXPECT_EQ(col, row + 2);
  // Row and column are two-byte values side by side, and the column's two bytes end the
  // descriptor.
  EXPECT_EQ(static_cast<std::size_t>(col + 2), def.descriptor.size());
}

TEST(Reader, DefinitionWithoutScreen) {
  DefinitionBuilder b(0x8010);
  const Definition def = b.finish();
  EXPECT_FALSE(DefinitionReader(def).header());
  EXPECT_TRUE(DefinitionReader(def).entries().empty());
}

}  // namespace
}  // namespace sk
