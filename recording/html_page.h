// The console as a self-contained HTML page: the 80 x 25 cells in the console font (embedded
// in the page) with the exact VGA colours, blinking cells blinking through a CSS animation, the
// cursor where it stands. Each run of cells of one look is one <span> whose inline style gives its
// colours, so the page reads back without a style sheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"

namespace sk {

std::string html_page(const Console& console, std::string_view title);

// A page linking the given pages (file names beside it) in order.
std::string html_index(const std::vector<std::string>& pages, std::string_view title);

}  // namespace sk
