# noctara_shell_schema(HEADER OUTPUT): the registry's names of HEADER (common/settings/RegistrySchema.h)
# as a shell file the Wine scripts source, one variable a name, each named like its constant:
#   kProfilesKey='SOFTWARE\QLM\Noctara\Perfil_Energetico'
# Key paths lose their leading backslash ("from the root"), as the registry layer strips it, so that
# they follow HKLM\ or HKEY_LOCAL_MACHINE\ as written. Made when configuring, and again whenever the
# header changes, so that a name changed there changes the scripts.
function(noctara_shell_schema header output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(READ ${header} text)
  # A declaration may break its line after the "=".
  string(REGEX MATCHALL "constexpr const char\\* k[A-Za-z0-9]+ =[ \n]*\"[^\"]*\"" declarations "${text}")
  # Every name of the header, or none: one written in another form would be missing from the scripts.
  string(REGEX MATCHALL "constexpr" all "${text}")
  list(LENGTH all expected)
  list(LENGTH declarations found)
  if(found EQUAL 0 OR NOT found EQUAL expected)
    message(FATAL_ERROR "${found} of the ${expected} names of ${header} read: write each as the others are")
  endif()
  set(lines "# Made from ${header} when configuring: edit the header, not this file.\n")
  foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE "^constexpr const char\\* (k[A-Za-z0-9]+) =[ \n]*\"([^\"]*)\"$" "\\1;\\2" parts
                         "${declaration}")
    list(GET parts 0 name)
    list(LENGTH parts count)
    set(value "")
    if(count GREATER 1)
      list(GET parts 1 value)
    endif()
    string(REPLACE "\\\\" "\\" value "${value}")
    string(REGEX REPLACE "^\\\\" "" value "${value}")
    if(value MATCHES "'")
      message(FATAL_ERROR "${name} in ${header} holds a quote, which the shell file cannot carry: ${value}")
    endif()
    string(APPEND lines "${name}='${value}'\n")
  endforeach()
  # Written only when it changes, so that nothing that depends on it is made again for nothing.
  set(old "")
  if(EXISTS ${output})
    file(READ ${output} old)
  endif()
  if(NOT old STREQUAL lines)
    file(WRITE ${output} "${lines}")
  endif()
endfunction()
