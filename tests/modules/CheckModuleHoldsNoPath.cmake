# Checks that built plug-in modules hold none of the given folder paths of the build machine. A path
# compiled into a module is a place it would read from at run time, and an installed module finds
# nothing of the build machine there (or, worse, finds something on a developer's machine and so
# hides what it lacks).
#   cmake "-DMODULES=<file>;<file>..." "-DPATHS=<folder>;<folder>..." -P CheckModuleHoldsNoPath.cmake

cmake_minimum_required(VERSION 3.20)

if(NOT MODULES OR NOT PATHS)
  message(FATAL_ERROR "MODULES and PATHS are required")
endif()

set(failures "")
foreach(module ${MODULES})
  if(NOT EXISTS "${module}")
    message(FATAL_ERROR "no module at ${module}")
  endif()
  foreach(path ${PATHS})
    # The text of the path as a regular expression: every character that means something there
    # escaped.
    string(REGEX REPLACE "([][+.*()^$?|\\\\{}])" "\\\\\\1" pattern "${path}")
    # The printable runs of the binary; a compiled-in path is one of them.
    file(STRINGS "${module}" found REGEX "${pattern}" LIMIT_COUNT 1)
    if(found)
      string(APPEND failures "${module} holds the path ${path}: \"${found}\"\n")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH MODULES module_count)
message(STATUS "${module_count} module(s) hold none of: ${PATHS}")
