# Compares every source file's project includes with the Folders table of docs/ARCHITECTURE.md and
# fails on an include the table does not allow.
#
#   cmake -DSOURCE_DIR=<project root> -P cmake/CheckLayers.cmake
#
# The table is the data. Each row names one or more folders in backticks in its first cell; its
# last cell names, in backticks, the folders that code in it may include. A file belongs to the row
# with the longest folder that starts its path; so does an included header. Including within the
# same row is always allowed, and a row covers the sub-folders that have no row of their own.
# In the last cell:
#   `some/folder/` only in `File.cpp`   allows that folder to the named files only;
#   any folder                          allows every folder (tests, tools, benchmarks).
# Angle-bracket includes (the standard library, third-party headers) are not checked, nor quoted
# includes whose first path component is no folder of the project (includes relative to the file).

cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<project root>")
endif()

set(architecture "${SOURCE_DIR}/docs/ARCHITECTURE.md")
file(READ "${architecture}" text)
# One list element per line; a semicolon in the text must not split a line.
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

function(folder_key folder out)
  string(REGEX REPLACE "[^A-Za-z0-9]" "_" key "${folder}")
  set(${out} "${key}" PARENT_SCOPE)
endfunction()

set(row_folders "")
set(in_folders_section FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^## ")
    if(line MATCHES "^## Folders")
      set(in_folders_section TRUE)
    else()
      set(in_folders_section FALSE)
    endif()
    continue()
  endif()
  if(NOT in_folders_section OR NOT line MATCHES "^\\| `")
    continue()
  endif()
  # | folders | holds | may depend on |
  string(REGEX MATCH "^\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|" row "${line}")
  if(NOT row)
    message(FATAL_ERROR "CheckLayers: a Folders row without three cells: ${line}")
  endif()
  set(folders_cell "${CMAKE_MATCH_1}")
  set(allowed_cell "${CMAKE_MATCH_3}")

  set(any FALSE)
  if(allowed_cell MATCHES "any folder")
    set(any TRUE)
  endif()
  # Allowances for named files only, then the folders allowed to the whole row.
  string(REGEX MATCHALL "`[^`]+/` only in `[^`]+`" file_allowances "${allowed_cell}")
  set(general_cell "${allowed_cell}")
  foreach(allowance IN LISTS file_allowances)
    string(REPLACE "${allowance}" "" general_cell "${general_cell}")
  endforeach()
  string(REGEX MATCHALL "`[^`]+/`" allowed "${general_cell}")
  string(REPLACE "`" "" allowed "${allowed}")

  string(REGEX MATCHALL "`[^`]+/`" folders "${folders_cell}")
  string(REPLACE "`" "" folders "${folders}")
  foreach(folder IN LISTS folders)
    list(APPEND row_folders "${folder}")
    folder_key("${folder}" key)
    set(ANY_${key} ${any})
    set(ALLOWED_${key} "${allowed}")
    set(FILE_ALLOWED_${key} "")
    foreach(allowance IN LISTS file_allowances)
      string(REGEX MATCH "`([^`]+/)` only in `([^`]+)`" parts "${allowance}")
      list(APPEND FILE_ALLOWED_${key} "${CMAKE_MATCH_2}=${CMAKE_MATCH_1}")
    endforeach()
  endforeach()
endforeach()

if(NOT row_folders)
  message(FATAL_ERROR "CheckLayers: no Folders table found in ${architecture}")
endif()

# The row of a project path: the longest row folder that starts it, or "" for none.
function(row_of path out)
  set(best "")
  string(LENGTH "${best}" best_length)
  foreach(folder IN LISTS row_folders)
    string(LENGTH "${folder}" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(start STREQUAL folder AND length GREATER best_length)
      set(best "${folder}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Every top-level folder a row names is checked; so is any other folder with sources, which then
# needs a row.
set(top_folders "")
foreach(folder IN LISTS row_folders)
  string(REGEX REPLACE "/.*" "" top "${folder}")
  list(APPEND top_folders "${top}")
endforeach()
list(REMOVE_DUPLICATES top_folders)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(FILTER sources EXCLUDE REGEX "^(build|out|resources|\\.git)/")

set(violations "")
set(files_checked 0)
foreach(source IN LISTS sources)
  row_of("${source}" own_row)
  if(own_row STREQUAL "")
    list(APPEND violations "${source}: its folder has no row in the Folders table")
    continue()
  endif()
  math(EXPR files_checked "${files_checked} + 1")
  folder_key("${own_row}" own_key)
  if(ANY_${own_key})
    continue()
  endif()
  get_filename_component(file_name "${source}" NAME)

  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(include_line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${include_line}")
    string(REGEX REPLACE "/.*" "" first "${included}")
    if(NOT included MATCHES "/" OR NOT first IN_LIST top_folders)
      continue()
    endif()
    row_of("${included}" target_row)
    if(target_row STREQUAL own_row)
      continue()
    endif()
    if(target_row STREQUAL "")
      list(APPEND violations "${source}: includes ${included}, whose folder has no row in the Folders table")
      continue()
    endif()
    if(target_row IN_LIST ALLOWED_${own_key})
      continue()
    endif()
    if("${file_name}=${target_row}" IN_LIST FILE_ALLOWED_${own_key})
      continue()
    endif()
    list(APPEND violations "${source}: includes ${included} (${target_row}), which ${own_row} may not depend on")
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  string(REPLACE ";" "\n  " listed "${violations}")
  message(FATAL_ERROR "CheckLayers: ${count} include(s) break the Folders table of docs/ARCHITECTURE.md:\n  ${listed}")
endif()
message(STATUS "CheckLayers: ${files_checked} files follow the Folders table")
