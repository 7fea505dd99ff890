# Everything shipped ends up in one folder, NOCTARA_KIT_DIR, from which the scripts zip the kit.
function(noctara_add_to_kit target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NOCTARA_KIT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${NOCTARA_KIT_DIR}/
    VERBATIM)
endfunction()
