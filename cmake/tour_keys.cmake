# The guided tour's key script is data beside the demo, built into the program through a
# generated header (demo/tour_keys.h under the build's generated/ folder, giving kTourKeys)
# that is made again whenever the script changes. The terminal build and the web build share it.
function(skdemo_embed_tour_keys target keys_file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${keys_file})
  file(READ ${keys_file} SKDEMO_TOUR_KEYS)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/demo/tour_keys.h @ONLY CONTENT
    "// Made by CMake from demo/tour.keys.\n#pragma once\n#include <string_view>\nnamespace sk {\ninline constexpr std::string_view kTourKeys = R\"skdemo_tour(@SKDEMO_TOUR_KEYS@)skdemo_tour\";\n}  // namespace sk\n")
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()
