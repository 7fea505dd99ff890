# The window programs' pictures, drawn at build time by our own generator, which is built for and
# run on the build machine. Included by the window layer with NOCTARA_ART_DIR, the folder the
# pictures go to, set; defines NOCTARA_ART_FILES and the target noctara_ui_art_files.
find_program(NOCTARA_HOST_CXX NAMES c++ g++ clang++)
if(NOT NOCTARA_HOST_CXX)
  message(FATAL_ERROR "A C++ compiler for the build machine (c++, g++ or clang++) is needed to draw the pictures")
endif()
set(NOCTARA_ART_GENERATOR ${NOCTARA_ART_DIR}/artgen)
set(NOCTARA_ART_SOURCE ${CMAKE_CURRENT_LIST_DIR}/ArtGen.cpp)
set(NOCTARA_ART_FILES laptops emblem_es emblem_va glyph_save glyph_exit glyph_restore glyph_back glyph_next glyph_about
  splash lang_es lang_va banner side slide01 slide02 slide03 slide04 slide05 slide06 slide07 slide08 slide09 install_background
  glyph_remove uninstall_banner uninstall_side)
list(TRANSFORM NOCTARA_ART_FILES PREPEND ${NOCTARA_ART_DIR}/)
list(TRANSFORM NOCTARA_ART_FILES APPEND .bmp)
add_custom_command(OUTPUT ${NOCTARA_ART_GENERATOR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${NOCTARA_ART_DIR}
  COMMAND ${NOCTARA_HOST_CXX} -std=c++17 -O2 -Wall -Wextra -Wshadow -Werror
          -o ${NOCTARA_ART_GENERATOR} ${NOCTARA_ART_SOURCE}
  DEPENDS ${NOCTARA_ART_SOURCE}
  COMMENT "Building the picture generator for the build machine")
add_custom_command(OUTPUT ${NOCTARA_ART_FILES}
  COMMAND ${NOCTARA_ART_GENERATOR} ${NOCTARA_ART_DIR}
  DEPENDS ${NOCTARA_ART_GENERATOR}
  COMMENT "Drawing the pictures")
add_custom_target(noctara_ui_art_files DEPENDS ${NOCTARA_ART_FILES})
