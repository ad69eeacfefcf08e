# The stored definitions of the demo's procedures: skdemo-make-definitions (layouts/) writes
# them out as a generated source, which skdemo_stored_definitions(TARGET TOP) compiles into
# TARGET. The generator runs where the program is built: in a cross build (the web page, a
# package for another machine) it is built first by the build machine's own compiler, as a
# project of its own (SKDEMO_HOST_CXX names that compiler).
set(SKDEMO_HOST_CXX "c++" CACHE STRING
  "The build machine's C++ compiler, for the generator of a cross build")

function(skdemo_stored_definitions target top)
  set(out ${CMAKE_BINARY_DIR}/generated/demo/stored_definitions.cpp)
  if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(host ${CMAKE_BINARY_DIR}/host-tools)
    # An empty toolchain file: a toolchain named in the environment is the target's, not ours.
    ExternalProject_Add(skdemo_host_definitions
      SOURCE_DIR ${top}/layouts
      BINARY_DIR ${host}
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${SKDEMO_HOST_CXX}
                 -DCMAKE_TOOLCHAIN_FILE=
      BUILD_ALWAYS ON
      INSTALL_COMMAND ""
      BUILD_BYPRODUCTS ${host}/skdemo-make-definitions)
    set(generator ${host}/skdemo-make-definitions)
    set(depends skdemo_host_definitions ${host}/skdemo-make-definitions)
  else()
    set(generator $<TARGET_FILE:skdemo-make-definitions>)
    set(depends skdemo-make-definitions)
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/demo
    COMMAND ${generator} ${out}
    DEPENDS ${depends}
    COMMENT "Writing out the stored definitions of the demo's procedures"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
