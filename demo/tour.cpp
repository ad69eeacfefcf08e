#include "demo/tour.h"

#include "demo/tour_keys.h"  // generated from demo/tour.keys: kTourKeys

namespace sk {

std::string_view tour_text() { return kTourKeys; }

}  // namespace sk
