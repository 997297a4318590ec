# The Windows build's own files: the program's icon, version and manifest,
# and the game folder's pictures, sounds and manual, taken from a native
# build of the same tree (TOLVANE_NATIVE_BUILD), since the asset generator
# runs on the build machine.
if(NOT TOLVANE_NATIVE_BUILD OR NOT EXISTS "${TOLVANE_NATIVE_BUILD}/game/RESOURCE/.generated")
    message(FATAL_ERROR "The Windows build needs TOLVANE_NATIVE_BUILD: a native build of this tree "
                        "whose game folder holds the generated RESOURCE tree (scripts/package does both)")
endif()
set(TOLVANE_NATIVE_GAME_DIR "${TOLVANE_NATIVE_BUILD}/game")

set(TOLVANE_WINDOWS_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
string(REPLACE "." "," TOLVANE_WINDOWS_VERSION_COMMAS "${TOLVANE_WINDOWS_VERSION}")
set(TOLVANE_WINDOWS_ICON "${CMAKE_BINARY_DIR}/Tolvane-Ultimate.ico")
set(TOLVANE_WINDOWS_MANIFEST "${CMAKE_BINARY_DIR}/Tolvane-Ultimate.manifest")
configure_file("${CMAKE_CURRENT_LIST_DIR}/Tolvane-Ultimate.manifest" "${TOLVANE_WINDOWS_MANIFEST}"
    @ONLY)
set(TOLVANE_WINDOWS_RESOURCES "${CMAKE_BINARY_DIR}/tolvane-ultimate.rc")
configure_file("${CMAKE_CURRENT_LIST_DIR}/tolvane-ultimate.rc.in" "${TOLVANE_WINDOWS_RESOURCES}"
    @ONLY)

# The icon: the generator's square pictures from 16 to 256 pixels in one file.
find_program(ICOTOOL icotool REQUIRED)
set(TOLVANE_ICON_PNGS "")
foreach(size 16 24 32 48 64 128 256)
    list(APPEND TOLVANE_ICON_PNGS
        "${TOLVANE_NATIVE_BUILD}/icons/hicolor/${size}x${size}/apps/${TOLVANE_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT "${TOLVANE_WINDOWS_ICON}"
    COMMAND "${ICOTOOL}" -c -o "${TOLVANE_WINDOWS_ICON}" ${TOLVANE_ICON_PNGS}
    DEPENDS ${TOLVANE_ICON_PNGS}
    COMMENT "Making the program's icon"
    VERBATIM)
add_custom_target(windows_icon DEPENDS "${TOLVANE_WINDOWS_ICON}")
set_source_files_properties("${TOLVANE_WINDOWS_RESOURCES}" PROPERTIES
    OBJECT_DEPENDS "${TOLVANE_WINDOWS_ICON};${TOLVANE_WINDOWS_MANIFEST}")

include("${PROJECT_SOURCE_DIR}/cmake/native_assets.cmake")
