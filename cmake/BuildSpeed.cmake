# Building faster without changing what is built.
#
# A compiler cache when one is installed (scripts/setup.sh installs ccache): a build folder made
# again, or a second clone, compiles only what changed. Paths under the source folder are hashed
# as relative ones, so that another clone's objects are found; the sloppiness lets the sources of
# a precompiled header be cached too.
find_program(NOCTARA_CCACHE ccache)
if(NOCTARA_CCACHE)
  foreach(language C CXX)
    if(NOT CMAKE_${language}_COMPILER_LAUNCHER)
      set(CMAKE_${language}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
          CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${NOCTARA_CCACHE})
    endif()
  endforeach()
endif()

# noctara_windows_headers(TARGET): the Windows headers (common/system/win32/WindowsHeader.h)
# parsed once for all of the target's sources instead of once for each; they are most of the
# time a source of the system layer takes to compile.
function(noctara_windows_headers target)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/common/system/win32/WindowsHeader.h)
endfunction()

# noctara_gtest_headers(TARGET): GoogleTest's header parsed once for all of a test program's sources.
function(noctara_gtest_headers target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
endfunction()
