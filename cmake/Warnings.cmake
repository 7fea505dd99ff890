# Warnings on and fatal in every configuration; third-party code (GoogleTest) is built apart.
function(noctara_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Werror)
endfunction()
