# Header-only libraries from Debian's packages. The cross compiler must not see /usr/include as a
# whole (glibc headers), so each library's own folder is mirrored into the build tree.

set(VQ_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${VQ_THIRD_PARTY_INCLUDE})
foreach(folder nlohmann stb)
  if(EXISTS /usr/include/${folder} AND NOT EXISTS ${VQ_THIRD_PARTY_INCLUDE}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${VQ_THIRD_PARTY_INCLUDE}/${folder} SYMBOLIC)
  endif()
endforeach()

add_library(vq_json INTERFACE)
target_include_directories(vq_json SYSTEM INTERFACE ${VQ_THIRD_PARTY_INCLUDE})
add_library(vq_stb INTERFACE)
target_include_directories(vq_stb SYSTEM INTERFACE ${VQ_THIRD_PARTY_INCLUDE}/stb)
