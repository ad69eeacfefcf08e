// Texts of definitions and system boxes, written in UTF-8, as the code page 437 bytes the
// console holds.
#include "core/cp437.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Cp437, EncodesGlyphsToTheirBytes) {
  struct Case {
    std::string_view text;
    Bytes bytes;
  };
  for (const Case& c : {Case{"Ab 1", {'A', 'b', ' ', '1'}}, Case{"╔═╗", {0xC9, 0xCD, 0xBB}},
                        Case{"6¼%", {'6', 0xAC, '%'}}, Case{"►↑▄", {0x10, 0x18, 0xDC}},
                        Case{std::string_view("a\0b", 3), {'a', 0x00, 'b'}}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(cp437::encode(c.text), c.bytes);
    EXPECT_EQ(cp437::encode(cp437::decode(c.bytes)), c.bytes);
  }
}

TEST(Cp437, RefusesTextThatIsNotUtf8OrHasNoByte) {
  for (std::string_view bad : {"\xE2\x95", "\x80", "a\xC3(", "\xC0\x80", "\xF0\x9F\x98\x80", "€"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bad)));
    EXPECT_THROW(cp437::encode(bad), std::invalid_argument);
  }
}

}  // namespace
}  // namespace sk
