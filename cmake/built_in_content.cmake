# What the build writes out for the program from content written for people (layouts/ says
# how): the stored definitions of the demo's procedures, compiled into DEFINITIONS_TARGET, and
# the guided tour's course, compiled into TOUR_TARGET, by skdemo_built_in_content(
# DEFINITIONS_TARGET TOUR_TARGET TOP). The generators run where the program is built: in a
# cross build (the web page, a package for another machine) they are built first by the build
# machine's own compiler, as a project of their own (SKDEMO_HOST_CXX names that compiler).
set(SKDEMO_HOST_CXX "c++" CACHE STRING
  "The build machine's C++ compiler, for the generators of a cross build")

function(skdemo_built_in_content definitions_target tour_target top)
  set(out ${CMAKE_BINARY_DIR}/generated)
  if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(host ${CMAKE_BINARY_DIR}/host-tools)
    # An empty toolchain file: a toolchain named in the environment is the target's, not ours.
    ExternalProject_Add(skdemo_host_tools
      SOURCE_DIR ${top}/layouts
      BINARY_DIR ${host}
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${SKDEMO_HOST_CXX}
                 -DCMAKE_TOOLCHAIN_FILE=
      BUILD_ALWAYS ON
      INSTALL_COMMAND ""
      BUILD_BYPRODUCTS ${host}/skdemo-make-definitions ${host}/skdemo-make-tour)
    set(make_definitions ${host}/skdemo-make-definitions)
    set(make_tour ${host}/skdemo-make-tour)
    set(definitions_depends skdemo_host_tools ${make_definitions})
    set(tour_depends skdemo_host_tools ${make_tour})
  else()
    set(make_definitions $<TARGET_FILE:skdemo-make-definitions>)
    set(make_tour $<TARGET_FILE:skdemo-make-tour>)
    set(definitions_depends skdemo-make-definitions)
    set(tour_depends skdemo-make-tour)
  endif()
  add_custom_command(OUTPUT ${out}/demo/stored_definitions.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/demo
    COMMAND ${make_definitions} ${out}/demo/stored_definitions.cpp
    DEPENDS ${definitions_depends}
    COMMENT "Writing out the stored definitions of the demo's procedures"
    VERBATIM)
  target_sources(${definitions_target} PRIVATE ${out}/demo/stored_definitions.cpp)
  set(keys ${top}/demo/tour/tour.keys)
  add_custom_command(OUTPUT ${out}/scripted/built_in_tour.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/scripted
    COMMAND ${make_tour} ${keys} demo/tour/tour.keys ${out}/scripted/built_in_tour.cpp
    DEPENDS ${tour_depends} ${keys}
    COMMENT "Writing out the guided tour's course"
    VERBATIM)
  target_sources(${tour_target} PRIVATE ${out}/scripted/built_in_tour.cpp)
endfunction()
