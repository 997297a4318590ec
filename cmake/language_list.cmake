# tolvane_language_list(OUT PO_FILES...): writes OUT, a header naming the
# game's languages in the order the game numbers them: Chinese, its own
# language, first (it needs no .po file); English second, so that the two the
# game ships keep their numbers; then every other po/<code>.po by its code.
# Adding a language is dropping its .po file into po/: the glob that finds the
# files reconfigures, and this list follows. A build without a language's
# catalogue (the fuzz targets) still numbers it, and says its texts in Chinese.
function(tolvane_language_list out)
    set(codes "")
    foreach(po IN LISTS ARGN)
        get_filename_component(code "${po}" NAME_WE)
        if(NOT code MATCHES "^[a-z][a-z][a-z]?(_[A-Z][A-Z])?$")
            message(FATAL_ERROR "${po}: a translation's file is named by its language's code "
                                "(en.po, pt_BR.po)")
        endif()
        if(NOT code STREQUAL "en" AND NOT code STREQUAL "zh")
            list(APPEND codes "${code}")
        endif()
    endforeach()
    list(SORT codes)
    set(quoted "\"zh\"")
    set(count 1)
    foreach(code IN ITEMS en ${codes})
        string(APPEND quoted ", \"${code}\"")
        math(EXPR count "${count} + 1")
    endforeach()
    set(body "// Written by cmake/language_list.cmake from the files in po/; do not edit.\n")
    string(APPEND body "#pragma once\n\n")
    string(APPEND body "inline constexpr int LanguageCount = ${count};\n")
    string(APPEND body "inline constexpr const char* LanguageCodes[LanguageCount] = {${quoted}};\n")
    file(WRITE "${out}.new" "${body}")
    file(COPY_FILE "${out}.new" "${out}" ONLY_IF_DIFFERENT)
    file(REMOVE "${out}.new")
endfunction()
