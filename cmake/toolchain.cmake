# Compiler cache, fast linker, warnings as errors, sanitizer switch.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

set(ZMK_SANITIZE "" CACHE STRING "Sanitizers to build with, such as address,undefined")
if(ZMK_SANITIZE)
  add_compile_options(-fsanitize=${ZMK_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${ZMK_SANITIZE})
  set(ZMK_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
  # The build's drawing steps end after the graphics driver has unloaded its own libraries,
  # whose leaks then have no name a suppression could match.
  set(ZMK_DRAWING_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

set(ZMK_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-unused-parameter -Wno-restrict
  -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)  # g++ 12 reports these wrongly at -O2
