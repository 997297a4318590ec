# Runs two builds of one program with the same arguments and fails unless
# both succeed and print the same last line: the web build's soak against the
# native one's.
#   cmake "-DFIRST=command|arg|..." "-DSECOND=command|arg|..." -P same_result_line.cmake
foreach(which FIRST SECOND)
    string(REPLACE "|" ";" ${which} "${${which}}")
    execute_process(COMMAND ${${which}} RESULT_VARIABLE result OUTPUT_VARIABLE output
        ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${${which}} failed (${result}):\n${output}${errors}")
    endif()
    string(STRIP "${output}" output)
    string(REGEX REPLACE "^.*\n" "" ${which}_LINE "${output}")
    message(STATUS "${${which}_LINE}")
endforeach()
if(NOT FIRST_LINE STREQUAL SECOND_LINE)
    message(FATAL_ERROR "The two builds differ:\n  ${FIRST_LINE}\n  ${SECOND_LINE}")
endif()
