# The guided tour's key script is data beside the demo, built into the program through a
# generated header that is made again whenever the script changes: for DIR/tour.keys under the
# source root, DIR/tour_keys.h under the build's generated/ folder, giving kTourKeys. The
# terminal build and the web build share it.
function(skdemo_embed_tour_keys target source_root keys_file)
  file(RELATIVE_PATH keys_name ${source_root} ${keys_file})
  get_filename_component(keys_dir ${keys_name} DIRECTORY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${keys_file})
  file(READ ${keys_file} SKDEMO_TOUR_KEYS)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/${keys_dir}/tour_keys.h @ONLY CONTENT
    "// Made by CMake from ${keys_name}.\n#pragma once\n#include <string_view>\nnamespace sk {\ninline constexpr std::string_view kTourKeys = R\"skdemo_tour(@SKDEMO_TOUR_KEYS@)skdemo_tour\";\n}  // namespace sk\n")
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()
