// Whether the user's locale writes text in UTF-8: a terminal started in another character set
// shows UTF-8 bytes as garbage and takes some of them for controls.
#pragma once

namespace sk {

// From the locale the environment names (LC_ALL, LC_CTYPE, LANG), as the C library reads it;
// a locale that is named but not installed is judged by its name.
bool locale_uses_utf8();

}  // namespace sk
