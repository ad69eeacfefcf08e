#include "terminal/locale_charset.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace sk {
namespace {

bool names_utf8(std::string_view s) {
  std::string lower;
  for (char c : s) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// The locale name that decides the character set, as the C library picks it.
std::string_view ctype_locale_name() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return {};
}

}  // namespace

bool locale_uses_utf8() {
  // A name that says UTF-8 decides it whether or not that locale is installed, without
  // loading the locale's files.
  if (names_utf8(ctype_locale_name())) return true;
  // A locale object of its own: the program's global locale stays as it is.
  if (locale_t l = newlocale(LC_CTYPE_MASK, "", locale_t{}); l != locale_t{}) {
    const bool utf8 = names_utf8(nl_langinfo_l(CODESET, l));
    freelocale(l);
    return utf8;
  }
  return names_utf8(ctype_locale_name());
}

}  // namespace sk
