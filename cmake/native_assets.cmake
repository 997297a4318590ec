# The game folder's pictures, sounds and manual, as a native build of the same
# tree made them (TOLVANE_NATIVE_GAME_DIR): the builds for Windows and for the
# web take them from there, since the asset generator runs on the build
# machine only. Copied again whenever the native build draws them again.
set(TOLVANE_ASSET_STAMP "${TOLVANE_GAME_DIR}/RESOURCE/.generated")
add_custom_command(OUTPUT "${TOLVANE_ASSET_STAMP}"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${TOLVANE_GAME_DIR}/RESOURCE" "${TOLVANE_GAME_DIR}/manual"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${TOLVANE_NATIVE_GAME_DIR}/RESOURCE"
            "${TOLVANE_GAME_DIR}/RESOURCE"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${TOLVANE_NATIVE_GAME_DIR}/manual"
            "${TOLVANE_GAME_DIR}/manual"
    DEPENDS "${TOLVANE_NATIVE_GAME_DIR}/RESOURCE/.generated"
    COMMENT "Taking the RESOURCE tree and the manual from the native build"
    VERBATIM)
add_custom_target(assets ALL DEPENDS "${TOLVANE_ASSET_STAMP}")
