// A screen procedure of the demo as data: its stored definition and its row of the standard
// screen procedure (leaf or chain, setup overlay, next screen, extra keys, date refresh).
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "frame/runtime.h"
#include "frame/standard_screen.h"
#include "screen/definition_builder.h"

namespace sk {

struct ScreenProcedure {
  Definition definition;
  ScreenVariant variant;
};

// The two variants: a leaf screen returns from its last field, a chain screen calls its next
// screen from there. Extra keys and the date refresh are set on the result where a screen has them.
ScreenVariant leaf_screen(std::optional<Proc> setup = std::nullopt);
ScreenVariant chain_screen(Proc setup, Proc next);

// The procedure whose code is the standard screen procedure run with the variant.
Procedure as_procedure(ScreenProcedure s);

// The prompt of nearly every pause field of the demo.
inline constexpr std::string_view kContinuePrompt = "Press Enter to Continue";

// Header flags of a window whose see-through and shadow boxes copy from the screen beneath.
inline constexpr std::uint16_t kCapturingWindow = hflag::kCapture | hflag::kStandard;

struct At {
  int row = 0, col = 0;
};

// The three fields of every standard screen: the first field, the pause field with its
// prompt, the last field.
void add_standard_fields(DefinitionBuilder& b, At first, At pause, std::uint8_t pause_colour,
                         At last, std::string_view prompt = kContinuePrompt);

struct TextAt {
  int row = 0, col = 0;
  std::string_view glyphs;
};

// Plain texts in the order given.
void add_texts(DefinitionBuilder& b, std::initializer_list<TextAt> texts);

}  // namespace sk
