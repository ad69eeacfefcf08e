// A standard screen procedure of the demo as data: its stored definition and the variant of
// the standard skeleton it runs. Each screen's file builds one; its area turns it into the
// procedure the runtime calls.
#pragma once

#include "frame/runtime.h"
#include "frame/standard_screen.h"
#include "screen/definition.h"

namespace sk {

struct DemoScreen {
  Definition definition;
  ScreenVariant variant;
};

// Header flags of a window whose see-through and shadow boxes copy from the screen beneath.
inline constexpr std::uint16_t kCapturingWindow = hflag::kCapture | hflag::kStandard;

// The prompt of nearly every pause field of the demo.
inline constexpr const char* kContinuePrompt = "Press Enter to Continue";

inline Procedure standard_procedure(DemoScreen s) {
  return {[v = std::move(s.variant)](Runtime& rt) { standard_screen(rt, v); }, std::move(s.definition)};
}

}  // namespace sk
