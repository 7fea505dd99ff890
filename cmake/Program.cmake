# The programs and files of the kit, each with the same Windows conventions.
#
# noctara_add_program(NAME DESCRIPTION TEXT SOURCES ... [LIBRARIES ...] [WINDOWS] [KIT]
#                     [LEVEL asInvoker|requireAdministrator])
#   WINDOWS      a window program (no console); without it, a console program
#   KIT          shipped in the kit
#   LEVEL        the execution level its manifest asks for; asInvoker when not given
#   DESCRIPTION  the file description of its version resource
# Every program gets an embedded manifest (Common Controls 6, Windows Vista and 7 supported, the
# execution level) and a version resource with the project's version; warnings are errors. The
# execution level is written in the asm.v2 namespace, which Windows XP reads without complaint.
#
# noctara_add_logic(NAME SOURCES ... LIBRARIES ...): a program's logic as a static library over the
# system and window interfaces, warnings as errors; on the host it joins the unit tests.
#
# noctara_program_folder(NAME DESCRIPTION TEXT [WINDOWS] [KIT] [LEVEL ...] [LIBRARIES ...]
#                        [WINDOWS_LIBRARIES ...]): a program's folder. Its sources but main.cpp are
#   its logic, the library NAME_logic (in lower case) over LIBRARIES; on Windows main.cpp makes the
#   program NAME, linked with its logic and WINDOWS_LIBRARIES (the Win32 layers).
#
# noctara_folder_sources(VARIABLE [FOLDER]): the .cpp files of a folder (the current one when not
#   given) but main.cpp: how every folder names its sources, so a new file needs no list edited.
#
# noctara_version_resource(NAME FILE DESCRIPTION FILETYPE): the version resource of one file,
# generated as ${CMAKE_CURRENT_BINARY_DIR}/NAME.version.rc (FILETYPE 1 for a program, 2 for a DLL).
set(NOCTARA_COMPANY "QLM" CACHE STRING "The company named in the version resources")
set(NOCTARA_PROGRAM_TEMPLATES ${CMAKE_CURRENT_LIST_DIR}/program)

function(noctara_add_logic name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_library(${name} STATIC ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC ${arg_LIBRARIES})
  noctara_warnings(${name})
  if(NOT WIN32)
    set_property(GLOBAL APPEND PROPERTY NOCTARA_UNIT_LIBRARIES ${name})
  endif()
endfunction()

function(noctara_folder_sources variable)
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(folder ${ARGV1})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(REMOVE_ITEM sources ${folder}/main.cpp)
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

function(noctara_version_resource name file description filetype)
  set(NOCTARA_RESOURCE_NAME ${name})
  set(NOCTARA_RESOURCE_FILE ${file})
  set(NOCTARA_RESOURCE_DESCRIPTION ${description})
  set(NOCTARA_RESOURCE_FILETYPE ${filetype})
  configure_file(${NOCTARA_PROGRAM_TEMPLATES}/Version.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.version.rc @ONLY)
endfunction()

function(noctara_add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWS;KIT" "LEVEL;DESCRIPTION" "SOURCES;LIBRARIES")
  if(NOT arg_DESCRIPTION OR NOT arg_SOURCES)
    message(FATAL_ERROR "noctara_add_program(${name}): DESCRIPTION and SOURCES are needed")
  endif()
  if(NOT arg_LEVEL)
    set(arg_LEVEL asInvoker)
  endif()
  if(NOT arg_LEVEL MATCHES "^(asInvoker|requireAdministrator)$")
    message(FATAL_ERROR "noctara_add_program(${name}): LEVEL ${arg_LEVEL} is neither asInvoker nor requireAdministrator")
  endif()
  set(NOCTARA_RESOURCE_NAME ${name})
  set(NOCTARA_RESOURCE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  set(NOCTARA_RESOURCE_DESCRIPTION ${arg_DESCRIPTION})
  set(NOCTARA_RESOURCE_LEVEL ${arg_LEVEL})
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(NOCTARA_MANIFEST_ARCH x86)
  else()
    set(NOCTARA_MANIFEST_ARCH amd64)
  endif()
  noctara_version_resource(${name} ${name}.exe "${arg_DESCRIPTION}" 1)
  configure_file(${NOCTARA_PROGRAM_TEMPLATES}/Program.manifest.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest @ONLY)
  configure_file(${NOCTARA_PROGRAM_TEMPLATES}/Program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc @ONLY)

  if(arg_WINDOWS)
    add_executable(${name} WIN32 ${arg_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  else()
    add_executable(${name} ${arg_SOURCES} ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  endif()
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  noctara_warnings(${name})
  if(arg_KIT)
    noctara_add_to_kit(${name})
  endif()
endfunction()

function(noctara_program_folder name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWS;KIT" "LEVEL;DESCRIPTION" "LIBRARIES;WINDOWS_LIBRARIES")
  string(TOLOWER ${name}_logic logic)
  noctara_folder_sources(logic_sources)
  noctara_add_logic(${logic} SOURCES ${logic_sources} LIBRARIES ${arg_LIBRARIES})
  if(NOT WIN32)
    return()
  endif()
  set(flags)
  foreach(flag WINDOWS KIT)
    if(arg_${flag})
      list(APPEND flags ${flag})
    endif()
  endforeach()
  if(arg_LEVEL)
    list(APPEND flags LEVEL ${arg_LEVEL})
  endif()
  noctara_add_program(${name} ${flags} DESCRIPTION "${arg_DESCRIPTION}" SOURCES main.cpp
                      LIBRARIES ${logic} ${arg_WINDOWS_LIBRARIES})
endfunction()
