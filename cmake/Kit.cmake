# Everything shipped ends up in one folder, NOCTARA_KIT_DIR, from which the scripts zip the kit.
# Program folders name their programs here; kit/ gathers them, whenever anything is built.
function(noctara_add_to_kit target)
  set_property(GLOBAL APPEND PROPERTY NOCTARA_KIT_PROGRAMS ${target})
endfunction()

# A target that writes other files of the kit into NOCTARA_KIT_DIR itself: building the kit
# builds it too.
function(noctara_add_files_to_kit target)
  set_property(GLOBAL APPEND PROPERTY NOCTARA_KIT_FILE_TARGETS ${target})
endfunction()
