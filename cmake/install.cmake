# What `cmake --install` puts under the prefix: the program, its manual page, the completions
# for bash and zsh, and the documents. With SKDEMO_DEBIAN_PACKAGE (scripts/package) the same
# files are laid out as Debian's policy wants them: the program stripped, the manual page, the
# changelog and every document over 4 KiB compressed with gzip -9n.
include(GNUInstallDirs)
option(SKDEMO_DEBIAN_PACKAGE "Install the files as the Debian package wants them" OFF)
# Directories made by the install are 755 whatever the umask, as a package's must be.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

configure_file(${CMAKE_SOURCE_DIR}/docs/skdemo.1.in ${CMAKE_BINARY_DIR}/man/skdemo.1 @ONLY)

set(compressed_files)
# Installs `file` into `destination` as `name`; compressed with gzip -9n (as name.gz) when the
# Debian layout asks for it, which ALWAYS does, and otherwise for files over 4 KiB.
function(skdemo_install_document file destination name)
  cmake_parse_arguments(PARSE_ARGV 3 arg "ALWAYS" "" "")
  file(SIZE ${file} size)
  if(NOT SKDEMO_DEBIAN_PACKAGE OR (NOT arg_ALWAYS AND size LESS_EQUAL 4096))
    install(FILES ${file} DESTINATION ${destination} RENAME ${name})
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${destination}/${name}" id)
  set(copy ${CMAKE_BINARY_DIR}/compressed/${id}/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${file}
    COMMENT "Compressing ${name}"
    VERBATIM)
  set(compressed_files ${compressed_files} ${copy}.gz PARENT_SCOPE)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

install(TARGETS skdemo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(SKDEMO_DEBIAN_PACKAGE)
  # Stripped as Debian strips its programs, without the compilers' .comment notes.
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/skdemo\" COMMAND_ERROR_IS_FATAL ANY)")
endif()
skdemo_install_document(${CMAKE_BINARY_DIR}/man/skdemo.1 ${CMAKE_INSTALL_MANDIR}/man1 skdemo.1 ALWAYS)
install(FILES ${SKDEMO_COMPLETIONS_DIR}/skdemo
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${SKDEMO_COMPLETIONS_DIR}/_skdemo
  DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

# The documents keep their places relative to each other, so that the README's links to them work
# where they are not compressed.
skdemo_install_document(${CMAKE_SOURCE_DIR}/README.md ${CMAKE_INSTALL_DOCDIR} README.md)
file(GLOB documents ${CMAKE_SOURCE_DIR}/docs/*.md)
foreach(document ${documents})
  get_filename_component(name ${document} NAME)
  skdemo_install_document(${document} ${CMAKE_INSTALL_DOCDIR}/docs ${name})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The key script the manual page's example types: the whole course of the demo.
install(FILES ${CMAKE_SOURCE_DIR}/bench/course.keys DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
skdemo_install_document(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_INSTALL_DOCDIR}
  changelog ALWAYS)

# The licence of anything bundled with skdemo (a font, say) is a file named LICENSE, LICENCE,
# COPYING or OFL beside it; each one found is installed under licences/, at the same relative
# path. Build trees and installed npm modules are not part of the source.
file(GLOB top_entries RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/*)
foreach(entry ${top_entries})
  if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${entry} OR entry MATCHES "^(build|\\.)")
    continue()
  endif()
  file(GLOB_RECURSE licences RELATIVE ${CMAKE_SOURCE_DIR}
    ${CMAKE_SOURCE_DIR}/${entry}/LICENSE* ${CMAKE_SOURCE_DIR}/${entry}/LICENCE*
    ${CMAKE_SOURCE_DIR}/${entry}/COPYING* ${CMAKE_SOURCE_DIR}/${entry}/OFL*)
  foreach(licence ${licences})
    if(licence MATCHES "(^|/)node_modules/")
      continue()
    endif()
    get_filename_component(dir ${licence} DIRECTORY)
    get_filename_component(name ${licence} NAME)
    skdemo_install_document(${CMAKE_SOURCE_DIR}/${licence} ${CMAKE_INSTALL_DOCDIR}/licences/${dir}
      ${name})
  endforeach()
endforeach()

if(SKDEMO_DEBIAN_PACKAGE)
  # What lintian reports and we keep, each with its reason, where there is any.
  if(EXISTS ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
      DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME skdemo)
  endif()
  add_custom_target(skdemo_compressed_files ALL DEPENDS ${compressed_files})
  include(${CMAKE_SOURCE_DIR}/cmake/debian_package.cmake)
endif()
