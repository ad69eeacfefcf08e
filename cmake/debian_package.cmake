# The Debian package that scripts/package makes with CPack: skdemo_VERSION_ARCH.deb in the
# build directory. Its version and maintainer come from the latest entry of packaging/changelog,
# which must be for the project's version; its dependencies are worked out from the program by
# dpkg-shlibdeps.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog changelog)
list(GET changelog 0 latest)
if(NOT latest MATCHES "^skdemo \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with an entry 'skdemo (VERSION) ...'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's latest entry is for ${CMAKE_MATCH_1}, the project is "
    "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION}")
endif()
set(maintainer)
foreach(line ${changelog})
  if(line MATCHES "^ -- (.+ <[^>]+>)  ")
    set(maintainer ${CMAKE_MATCH_1})
    break()
  endif()
endforeach()
if(NOT maintainer)
  message(FATAL_ERROR "packaging/changelog: the latest entry has no ' -- NAME <ADDRESS>  DATE' line")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skdemo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${maintainer})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${maintainer})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The default printer is the print spooler, reached through its client library, which the
# program loads only when a printout starts (so dpkg-shlibdeps cannot see it); without it the
# spooler's printer is off-line. Recordings play back with asciinema.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcups2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "asciinema")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "self-running demo of a book-collection manager
skdemo is a keyboard-driven demonstration of Shelfkeeperium, a manager for a
collection of books, shown full-screen in an 80 x 25 text console in colour or
monochrome: a welcome screen, a main menu, five areas of sample screens with
explanatory windows and help screens, and a print-routines screen that prints
three sample reports.
.
It runs in any modern terminal, can play itself as a tour, and runs headless
from a key script, writing screen dumps, traces, asciicast recordings and HTML
pages.")
include(CPack)
