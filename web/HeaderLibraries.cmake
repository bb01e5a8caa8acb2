# The header-only Debian libraries the browser build uses, seen through a folder of
# links of its own: /usr/include itself would put the desktop's C library headers
# ahead of the browser's. The compatibility headers come before the C++ library's.
set(danceclub_headers ${PROJECT_BINARY_DIR}/header-libraries)
file(MAKE_DIRECTORY ${danceclub_headers})
foreach(library nlohmann glm stb)
  if(NOT EXISTS ${danceclub_headers}/${library})
    file(CREATE_LINK /usr/include/${library} ${danceclub_headers}/${library} SYMBOLIC)
  endif()
endforeach()

add_library(danceclub_header_libraries INTERFACE)
target_include_directories(danceclub_header_libraries SYSTEM BEFORE
                           INTERFACE ${PROJECT_SOURCE_DIR}/web/compat)
target_include_directories(danceclub_header_libraries SYSTEM INTERFACE ${danceclub_headers}
                                                                       ${danceclub_headers}/stb)
# Errors are exceptions, caught at the engine's boundary, as on the desktop.
target_compile_options(danceclub_header_libraries INTERFACE -fexceptions)
target_link_options(danceclub_header_libraries INTERFACE -fexceptions)
# The painter's pixel loops are written with SSE2 intrinsics; the browser runs them as
# WebAssembly SIMD, which every current browser has.
target_compile_options(danceclub_header_libraries INTERFACE -msimd128 -msse2)
