# Test executables: one per folder, registered as one CTest test so that each costs one process
# start under wine.

if(CMAKE_CROSSCOMPILING)
  if(NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
  set(VQ_GTEST_LIBS gtest gtest_main)
else()
  find_package(GTest REQUIRED)
  set(VQ_GTEST_LIBS GTest::gtest GTest::gtest_main)
endif()

# The test programs of each label, to build only those: vq_tests_<label> (e.g. vq_tests_threads,
# the programs a ThreadSanitizer build runs).
set(VQ_TEST_LABELS threads realtime)
foreach(label ${VQ_TEST_LABELS})
  add_custom_target(vq_tests_${label})
endforeach()

# vq_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [NO_MAIN] [OWN_MODULE_HANDLE]
#             [COUNTS_ALLOCATIONS])
# LABELS lets a run pick tests out, e.g. `ctest -L threads` in a ThreadSanitizer build, and adds the
# program to vq_tests_<label> where that target exists.
# OWN_MODULE_HANDLE: the test compiles an entry that defines the module handle itself.
# COUNTS_ALLOCATIONS: the program's global allocation functions count (tests/support/
# AllocationCounter.h), for the whole program.
function(vq_add_test name)
  cmake_parse_arguments(ARG "NO_MAIN;OWN_MODULE_HANDLE;COUNTS_ALLOCATIONS" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_COUNTS_ALLOCATIONS)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/AllocationCounter.cpp)
  endif()
  target_compile_options(${name} PRIVATE ${VQ_WARNINGS})
  if(ARG_NO_MAIN)
    list(REMOVE_ITEM VQ_GTEST_LIBS gtest_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${VQ_GTEST_LIBS})
  if(WIN32)
    # The program stands in for the plug-in's DLL: its module handle and the fonts in its resources.
    if(NOT ARG_OWN_MODULE_HANDLE)
      target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/ProgramModuleHandle.cpp)
    endif()
    target_link_libraries(${name} PRIVATE vq_font_resources)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  # Under wine the slowest test needs seconds; a stalled wine start is cut short and run again.
  if(CMAKE_CROSSCOMPILING)
    set(timeout 120)
  else()
    set(timeout 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout}
    ENVIRONMENT "WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    foreach(label ${ARG_LABELS})
      if(TARGET vq_tests_${label})
        add_dependencies(vq_tests_${label} ${name})
      endif()
    endforeach()
  endif()
endfunction()

# vq_folder_test(<name> <folder> LIBS ... [LABELS ...] [COUNTS_ALLOCATIONS]): every .cpp of
# <folder> in one test executable.
function(vq_folder_test name folder)
  cmake_parse_arguments(ARG "COUNTS_ALLOCATIONS" "" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(options)
  if(ARG_COUNTS_ALLOCATIONS)
    set(options COUNTS_ALLOCATIONS)
  endif()
  if(sources)
    vq_add_test(${name} SOURCES ${sources} LIBS ${ARG_LIBS} LABELS ${ARG_LABELS} ${options})
  endif()
endfunction()
