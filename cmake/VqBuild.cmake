# Compiler settings shared by every target, and a helper that builds one folder into one library.

set(VQ_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# Every product and sum is rounded on its own, as written: no fused multiply-add, so results are
# bit-identical across compilers, targets and instruction sets.
add_compile_options(-ffp-contract=off)
if(VQ_WERROR)
  list(APPEND VQ_WARNINGS -Werror)
endif()

if(VQ_SANITIZE)
  # The sanitizers' checks feed GCC 12's object-size analysis with impossible sizes, which it then
  # reports on correct standard-library code; those reports stay warnings here.
  list(APPEND VQ_WARNINGS -Wno-error=stringop-overflow -Wno-error=restrict -Wno-error=array-bounds)
  add_compile_options(-fsanitize=${VQ_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${VQ_SANITIZE})
endif()

if(CMAKE_CROSSCOMPILING AND WIN32)
  # Modules and tests must run without MinGW runtime DLLs next to them.
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# vq_folder_library(<name> <folder> [DEPS ...])
# Builds every .cpp of <folder> (not its sub-folders) into a static library; a folder without
# sources yet becomes an interface library so that dependants link either way.
function(vq_folder_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${VQ_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
