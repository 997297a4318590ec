# install_desktop_entry.cmake -- run by cmake --install: writes the menu entry
# with the launcher's installed path on its Exec line, installs it, and
# refreshes the icon theme's cache when the install goes straight into the
# live system (no DESTDIR: a package's own triggers do that for a staged
# install). Desktops notice a new menu entry by themselves.

# The launcher's path as the Exec key wants it: a path with a space or
# another reserved character in double quotes, '"', '`', '$' and '\' escaped
# inside them, then every '\' doubled once more for the key's own string
# escapes, and '%' doubled as the field codes require.
set(launcher "${CMAKE_INSTALL_PREFIX}/${TOLVANE_BINDIR}/tolvane-ultimate")
set(exec "${launcher}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\"" exec "${exec}")
    string(REPLACE "`" "\\`" exec "${exec}")
    string(REPLACE "$" "\\$" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(TOLVANE_EXEC "${exec}")

set(entry "${TOLVANE_DESKTOP_WORK}/${TOLVANE_APP_ID}.desktop")
configure_file("${TOLVANE_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${TOLVANE_DATADIR}/applications" TYPE FILE
    FILES "${entry}")

if("$ENV{DESTDIR}" STREQUAL "")
    find_program(TOLVANE_UPDATE_ICONS gtk-update-icon-cache)
    # Only a theme folder that has a cache goes stale: a new cache where
    # there was none would hide every icon installed later without one.
    set(theme "${CMAKE_INSTALL_PREFIX}/${TOLVANE_DATADIR}/icons/hicolor")
    if(TOLVANE_UPDATE_ICONS AND EXISTS "${theme}/icon-theme.cache")
        execute_process(COMMAND "${TOLVANE_UPDATE_ICONS}" -q -t -f "${theme}"
            RESULT_VARIABLE ignored ERROR_QUIET)
    endif()
endif()
