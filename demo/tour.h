// The guided tour's course: demo/tour.keys, built into the program, as an opening played once
// and a round played over and over.
#pragma once

#include <string_view>

#include "platform/tour_keyboard.h"

namespace sk {

// The text of demo/tour.keys.
std::string_view tour_text();

// The tour's steps. Without printing, the print keys (F1-F3) are left out, so a tour never
// prints unless a printer was named.
TourSteps tour_steps(bool printing);

}  // namespace sk
