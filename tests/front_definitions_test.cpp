// The stored definitions of the front screens: MAIN's bytes where the stored form is known,
// and the shape of the main menu's definition that the accept loop relies on.
#include <gtest/gtest.h>

#include <vector>

#include "demo/stored_definitions.h"
#include "screen/definition_reader.h"

namespace sk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A range that runs past the end is reported as a failed expectation and gives back no bytes, so
// the iterators below are never formed outside the descriptor. EXPECT is used since ASSERT can't
// return from a function that has a result.
Bytes bytes_at(const Definition& d, std::size_t at, std::size_t n) {
  EXPECT_LE(at + n, d.descriptor.size());
  if (at + n > d.descriptor.size()) return {};
  return {d.descriptor.begin() + static_cast<std::ptrdiff_t>(at),
          d.descriptor.begin() + static_cast<std::ptrdiff_t>(at + n)};
}

TEST(MainDefinition, StoredBytesAreTheKnownOnes) {
  const Definition d = copy_of(stored_procedure(Proc::MAIN).definition);
  struct Known {
    std::size_t at;
    Bytes bytes;
    const char* what;
  };
  // Offsets count from the start of the descriptor, and some entries hold the offset of others,
  // low byte first. The screen header's 9A 02 and 9C 02 are 0x29A and 0x29C, the row and column
  // constants; the pause field ends in 81 02, which is 0x281, the prompt.
  const std::vector<Known> known = {
      {0x000, {0x04, 0x28, 0x80, 0x00, 0xFF, 0xFF, 0xFF}, "procedure head"},
      {0x007,
       {0x31, 0x40, 0x80, 0x1B, 0x00, 0x19, 0x32, 0x9A, 0x02, 0x9C, 0x02, 0xFF, 0xFF, 0xFF, 0x30,
        0x00},
       "screen header"},
      {0x017,
       {0x36, 0x40, 0x00, 0x1E, 0x00, 0x0F, 0x04, 0xFF, 0xFF, 0x03, 0x2E},
       "first colour box"},
      {0x02D,
       {0x36, 0x51, 0x00, 0x00, 0x00, 0x01, 0x2D, 0xFF, 0xFF, 0x02, 0x06},
       "see-through box"},
      {0x0F7,
       {0x0B, 0xE1, 0x00, 0x00, 0x00, 0x05, 0x01, 0xFF, 0xFF, 0x05, 0x00, 0x04, 0x00},
       "top frame line"},
      {0x104,
       {0x09, 0x41, 0x00, 0x00, 0x00, 0x06, 0x01, 0x0D, 0x01, 0x01, 0x01, 0xFF, 0xFF, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00},
       "repeat group"},
      {0x117,
       {0x0B, 0xE1, 0x00, 0x00, 0x00, 0x06, 0x01, 0x04, 0x01, 0x05, 0x00, 0x09, 0x00},
       "side line"},
      {0x25B,
       {0x34, 0x41, 0x00, 0x00, 0x00, 0x03, 0x0F, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0x81, 0x02},
       "pause field"},
      {0x29A, {0x0D, 0x01}, "row constant"},
      {0x29C, {0x0D, 0x10}, "column constant"},
  };
  for (const Known& k : known) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(bytes_at(d, k.at, k.bytes.size()), k.bytes);
  }

  // The second byte is the text's length, 23. With its two leading bytes the prompt takes 25
  // (0x19), so it ends at 0x29A, where the row constant starts.
  Bytes prompt = {0x12, 23};
  for (char c : std::string("Press Enter to Continue"))
    prompt.push_back(static_cast<std::uint8_t>(c));
  EXPECT_EQ(bytes_at(d, 0x281, prompt.size()), prompt);
  EXPECT_EQ(d.descriptor.size(), 0x29Eu) << "nothing follows the column constant";

  // The pool's first texts: the half blocks, the top frame line, the side line.
  const Bytes pool_start = {0xDC, 0xFF, 0xDF, 0x24, 0xC9, 0xFF, 0xCD,
                            0x30, 0xBB, 0xBA, 0xFF, 0x00, 0x30, 0xBA};
  // Stops the test here when the pool is too short, since the next check moves an iterator 14
  // bytes into it.
  ASSERT_GE(d.data.size(), pool_start.size());
  EXPECT_EQ(Bytes(d.data.begin(), d.data.begin() + static_cast<std::ptrdiff_t>(pool_start.size())),
            pool_start);
}

// The offsets lie 19 bytes apart, and 19 more from 0x26E is 0x281, where the prompt text starts.
TEST(MainDefinition, FieldsAreTheLastThreeScreenEntries) {
  const Definition d = copy_of(stored_procedure(Proc::MAIN).definition);
  const DefinitionReader r(d);
  const auto fields = r.fields();
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].at, 0x248);
  EXPECT_EQ(fields[1].at, 0x25B);
  EXPECT_EQ(fields[2].at, 0x26E);
}

TEST(WelcomeDefinition, MenuFieldIsFieldThreeWithSixItems) {
  const StoredMarks& p = stored_procedure(Proc::WELCOME).marks;
  const Definition d = copy_of(stored_procedure(Proc::WELCOME).definition);
  const DefinitionReader r(d);
  const auto fields = r.fields();
  ASSERT_EQ(fields.size(), 3u);
  // Field three has index 2. The offsets below count from its first byte: the variable's reference
  // is at 17 and the item count at 19.
  const Ref menu = fields[2].at;
  EXPECT_EQ(d.u8(menu), entry::kMenuField);
  EXPECT_EQ(d.u16(menu + 1u), 0x0141);
  EXPECT_EQ(d.u16(menu + 19u), 6);
  // The reader's own list must agree with the stored count.
  EXPECT_EQ(fields[2].items.size(), 6u);
  EXPECT_EQ(d.u16(menu + 17u), p.menu_variable);
  // The menu variable: a 32-character string.
  EXPECT_EQ(d.u8(p.menu_variable), entry::kStringVar);
  EXPECT_EQ(d.u8(p.menu_variable + 4u), 32);
  EXPECT_EQ(d.u8(p.date_display), entry::kDisplayItem);
}

}  // namespace
}  // namespace sk
