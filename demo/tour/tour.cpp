#include "demo/tour/tour.h"

#include "demo/tour/tour_keys.h"  // generated from demo/tour/tour.keys: kTourKeys

namespace sk {

std::string_view tour_text() { return kTourKeys; }

}  // namespace sk
