# Fails when a file of the core or the runtime includes an operating-system header.
# Called with -DFILES="a;b;...".
set(bad "")
foreach(file ${FILES})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<(unistd\\.h|termios\\.h|sys/|signal\\.h|csignal|poll\\.h|fcntl\\.h|spawn\\.h|linux/|pthread\\.h|dirent\\.h|dlfcn\\.h)")
  foreach(line ${lines})
    string(APPEND bad "  ${file}: ${line}\n")
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Operating-system headers in the core or the runtime (they belong in a front end or device folder):\n${bad}")
endif()
