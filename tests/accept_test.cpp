/*
 * Drives Accept over two hand-built screens, one with a pause field and one with a six-item menu,
 * using a scripted keyboard and an in-memory console. Each accept() call completes one field:
 * placeholders go by without a key, while a pause or menu field reads keys until one completes it.
 * When the script is empty, asking for a key throws NoMoreKeys, which the tests use to stop in
 * mid-wait and look at the console. Fields are numbered from 1 in accept's results, but indexed
 * from 0 in the display.
 */
#include "input/accept.h"

#include <gtest/gtest.h>

#include "input/key_codes.h"
#include "screen/definition_builder.h"
#include "tests/support/test_platform.h"

namespace sk {
namespace {

using test::NoMoreKeys;

class AcceptTest : public ::testing::Test {
 protected:
  // Members are constructed in this order, and each is built from those above it, so the order has
  // to stay: the display and key reader need the platform, and accept needs both.
  test::TestPlatform tp;
  ScreenStack display{tp.console};
  KeyReader keys{tp.platform, InputSettings{}};
  Accept accept{display, keys};
  Definition def;

  void open_standard() {
    DefinitionBuilder b(0x8028);
    // The third and fourth values place the screen at row 5, column 10, so the pause field at 3, 5
    // within it lands on console row 5 + 3 - 1 = 7, column 10 + 5 - 1 = 14.
    b.screen({10, 40, 5, 10, 0x1B, 0x0040, 0xFF});
    b.placeholder(1, 1);
    b.pause(3, 5, 0x17, "Press Enter to Continue");
    b.placeholder(3, 30);
    def = b.finish();
    display.open(def, 3);
  }
  void open_menu() {
    DefinitionBuilder b(0x8038);
    b.screen({25, 50, 1, 16, 0x07, 0x0040, 0xFF});
    b.placeholder(2, 13);
    b.placeholder(2, 13);
    // The third field, with six items; its variable holds 32 characters, two more than the longest
    // item text.
    b.menu_field(2, 13, 0x0141, b.string_var(32), 6);
    b.menu_item(7, 11, 0x0E, "        Book List Demo        ");
    b.menu_item(10, 11, 0x0E, "   Books of Interest Screen   ");
    b.menu_item(13, 11, 0x0E, "        Dealer Screen         ");
    b.menu_item(16, 11, 0x0E, " Insert or Delete a Book Demo ");
    b.menu_item(19, 11, 0x0E, "     Where to Purchase SKP    ");
    b.menu_item(22, 12, 0x0E, "          Exit Demo          ");
    def = b.finish();
    display.open(def, 4);
  }
  // Runs the menu up to its menu field, then the given keys, and gives the item highlighted
  // while the next key was asked for (by its row), or the result.
  int highlighted_row() {
    // Only reads the colours now on the console, so the menu must already be waiting; 0x60 is the
    // selected item's colour, and 0 comes back when no item has it.
    for (const auto& item : display.current().fields[2].items)
      if (tp.console.attr_at(item.row, item.col) == 0x60) return item.row;
    return 0;
  }
};

TEST_F(AcceptTest, StandardScreenFirstAcceptCompletesFieldOneWithoutWaiting) {
  open_standard();
  accept.accept();
  EXPECT_EQ(accept.completed_field(), 1);
  EXPECT_EQ(keys.last_key(), 0);
  EXPECT_EQ(tp.keyboard.left(), 0u);
}

TEST_F(AcceptTest, PauseFieldKeys) {
  struct Case {
    PcKey key;
    std::uint8_t shift;
    bool hot;
    int completed;
    std::uint16_t last;
  } cases[] = {
      {PcKey::kEnter, 0, false, 2, key::kEnter},
      {PcKey::kEsc, 0, false, 1, key::kEsc},
      {PcKey::kUp, 0, false, 1, key::kUp},
      {PcKey::kEsc, shift::kCtrl, true, 2, key::kCtrlEsc},
      {PcKey::kA, 0, false, 2, 'a'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << int(c.key));
    // Each case starts on a freshly opened screen, so the first accept() below completes field 1
    // again and the typed key reaches the pause field.
    display.close_current();
    open_standard();
    keys.hot_keys().clear();
    keys.hot_keys().add(key::kCtrlEnter);
    keys.hot_keys().add(key::kCtrlEsc);
    accept.accept();
    tp.keyboard.type(c.key, c.shift);
    accept.accept();
    EXPECT_EQ(accept.completed_field(), c.completed);
    EXPECT_EQ(keys.last_key(), c.last);
    EXPECT_EQ(keys.hot_key_mark(), c.hot);
  }
}

TEST_F(AcceptTest, PromptIsShownOnlyWhileThePauseFieldWaits) {
  open_standard();
  accept.accept();
  EXPECT_EQ(tp.console.cell(7, 14).ch, ' ');
  EXPECT_THROW(accept.accept(), NoMoreKeys);  // it asked for a key with the prompt up
  EXPECT_EQ(tp.console.cell(7, 14).ch, 'P');
  EXPECT_EQ(tp.console.cell(7, 14).attr, 0x17);
}

TEST_F(AcceptTest, EnterThenLastFieldCompletesAtOnceKeepingTheKey) {
  open_standard();
  accept.accept();
  tp.keyboard.type(PcKey::kEnter);
  accept.accept();
  // No key is left for this call, so it would throw if the last field asked for one.
  accept.accept();
  EXPECT_EQ(accept.completed_field(), 3);
  EXPECT_EQ(keys.last_key(), key::kEnter);
}

TEST_F(AcceptTest, SelectThenCompleteModeRunsThroughWithoutPrompt) {
  open_standard();
  accept.accept();
  // Field 2 is the pause field, which would otherwise wait; in complete mode it finishes with no
  // key read, and the mode switches itself off once the last field is done.
  accept.select(2);
  accept.select_complete();
  accept.accept();
  EXPECT_EQ(accept.completed_field(), 2);
  EXPECT_EQ(keys.last_key(), 0);
  accept.accept();
  EXPECT_EQ(accept.completed_field(), 3);
  EXPECT_FALSE(display.current().complete_mode);
}

TEST_F(AcceptTest, HotKeyTableHoldsSixteen) {
  // Adds 2049 to 2065; the seventeenth, 2065, finds the table full and is dropped.
  for (int i = 1; i <= 17; ++i) keys.hot_keys().add(static_cast<std::uint16_t>(2048 + i));
  EXPECT_TRUE(keys.hot_keys().matches(2048 + 16));
  EXPECT_FALSE(keys.hot_keys().matches(2048 + 17));
  keys.hot_keys().clear();
  EXPECT_FALSE(keys.hot_keys().matches(2049));
  // A range may be given with its higher end first.
  keys.hot_keys().add(300, 290);
  EXPECT_TRUE(keys.hot_keys().matches(295));
}

TEST_F(AcceptTest, KeyWhileBlankedOnlyWakesTheDisplay) {
  // A reader of its own, with other settings than the fixture's; the 'a' is used up turning the
  // display on, so 'b' is the first key returned.
  KeyReader blanking{tp.platform, InputSettings{5, true}};
  tp.console.set_display(false);
  tp.keyboard.type(PcKey::kA);
  tp.keyboard.type(PcKey::kB);
  EXPECT_EQ(blanking.read_key(), 'b');
  EXPECT_TRUE(tp.console.display_on());
}

TEST_F(AcceptTest, MenuNeighbourLinksOfSixStackedItems) {
  open_menu();
  const auto& items = display.current().fields[2].items;
  ASSERT_EQ(items.size(), 6u);
  // Links are indexes from 0. Up and down wrap round at the ends; the last item starts one column
  // further right than the others, and Right leads to it from each of those five.
  const int up[] = {5, 0, 1, 2, 3, 4}, down[] = {1, 2, 3, 4, 5, 0};
  const int left[] = {1, 0, 1, 2, 3, 4}, right[] = {5, 5, 5, 5, 5, 4};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(items[i].up, up[i]);
    EXPECT_EQ(items[i].down, down[i]);
    EXPECT_EQ(items[i].left, left[i]);
    EXPECT_EQ(items[i].right, right[i]);
  }
}

TEST_F(AcceptTest, MenuKeysMoveTheHighlight) {
  // Items stand on rows 7, 10, 13, 16, 19 and 22, and the first is highlighted at the start. Two
  // items begin with B: from the first, B goes on to the second, and another B wraps back to row
  // 7.
  struct Case {
    std::vector<PcKey> keys;
    int row;  // highlighted while waiting for the next key
  } cases[] = {
      {{}, 7},
      {{PcKey::kDown}, 10},
      {{PcKey::kUp}, 22},
      {{PcKey::kEnd}, 22},
      {{PcKey::kEnd, PcKey::kDown}, 7},
      {{PcKey::kTab, PcKey::kTab}, 13},
      {{PcKey::kRight}, 22},
      {{PcKey::kRight, PcKey::kLeft}, 19},
      {{PcKey::kLeft}, 10},
      {{PcKey::kB}, 10},
      {{PcKey::kB, PcKey::kB}, 7},
      {{PcKey::kX}, 7},
      {{PcKey::kHome}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.keys.size() << " keys, row " << c.row);
    display.close_current();
    open_menu();
    accept.accept();
    accept.accept();
    for (PcKey k : c.keys) tp.keyboard.type(k);
    EXPECT_THROW(accept.accept(), NoMoreKeys);
    EXPECT_EQ(highlighted_row(), c.row);
  }
}

TEST_F(AcceptTest, XBeepsOnTheMenu) {
  open_menu();
  accept.accept();
  accept.accept();
  tp.keyboard.type(PcKey::kX);
  EXPECT_THROW(accept.accept(), NoMoreKeys);
  ASSERT_FALSE(tp.trace.lines().empty());
  EXPECT_EQ(tp.trace.lines().back(), "beep 150 2");
}

TEST_F(AcceptTest, MenuEnterChoosesAndRemembersTheItem) {
  open_menu();
  accept.accept();
  accept.accept();
  tp.keyboard.type(PcKey::kDown);
  tp.keyboard.type(PcKey::kDown);
  tp.keyboard.type(PcKey::kEnter);
  accept.accept();
  EXPECT_EQ(accept.completed_field(), 3);
  EXPECT_EQ(accept.menu_choice(), 3);
  // Entering the menu again starts on the item chosen last.
  accept.select(3);
  EXPECT_THROW(accept.accept(), NoMoreKeys);
  EXPECT_EQ(highlighted_row(), 13);
}

TEST_F(AcceptTest, MenuEscWalksBackOverBothPlaceholders) {
  open_menu();
  accept.accept();
  accept.accept();
  tp.keyboard.type(PcKey::kDown);
  tp.keyboard.type(PcKey::kEsc);
  accept.accept();
  // Esc ends on field 1, not 2, since the placeholder between does not stop the way back; the
  // moved highlight does not count as a choice.
  EXPECT_EQ(accept.completed_field(), 1);
  EXPECT_EQ(keys.last_key(), key::kEsc);
  EXPECT_EQ(accept.menu_choice(), 0);
}

TEST_F(AcceptTest, MenuHotKeyLeavesVariableUntilUpdate) {
  open_menu();
  keys.hot_keys().add(key::kCtrlEsc);
  accept.accept();
  accept.accept();
  tp.keyboard.type(PcKey::kDown);
  tp.keyboard.type(PcKey::kEsc, shift::kCtrl);
  accept.accept();
  EXPECT_EQ(accept.completed_field(), 3);
  EXPECT_EQ(keys.last_key(), key::kCtrlEsc);
  EXPECT_EQ(accept.menu_choice(), 0);
  // The menu field's definition holds the reference to its string variable 17 bytes in.
  const Ref var = def.u16(display.current().fields[2].at + 17u);
  EXPECT_EQ(DefinitionReader(def).string(var), std::vector<std::uint8_t>(32, ' '));
  accept.update();
  const auto v = DefinitionReader(def).string(var);
  // The item's 30 characters, padded with two spaces to the variable's 32.
  EXPECT_EQ(std::string(v.begin(), v.end()), "   Books of Interest Screen     ");
}

}  // namespace
}  // namespace sk
