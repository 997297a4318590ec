# The web build's own settings (cmake/emscripten.cmake): the game folder's
# pictures, sounds and manual taken from a native build of the same tree, as
# the Windows build does, and the sound libraries built for WebAssembly from
# Debian's sources by scripts/setup-web-libs.
if(NOT TOLVANE_NATIVE_BUILD OR NOT EXISTS "${TOLVANE_NATIVE_BUILD}/game/RESOURCE/.generated")
    message(FATAL_ERROR "The web build needs TOLVANE_NATIVE_BUILD: a native build of this tree "
                        "whose game folder holds the generated RESOURCE tree (build-test, say)")
endif()
set(TOLVANE_NATIVE_GAME_DIR "${TOLVANE_NATIVE_BUILD}/game")

# No threads: a page with threads needs cross-origin isolation headers that
# many static hosts cannot send (src/kit/common/single_thread.h). The blend's
# plain loops are vectorised for WebAssembly's 128-bit SIMD, which every
# browser of the last years runs.
add_compile_options(-msimd128)

# The sound libraries: built once per machine, then only found.
set(TOLVANE_WEB_LIBS_SCRIPT "${PROJECT_SOURCE_DIR}/scripts/setup-web-libs")
if(TOLVANE_WASM_LIBS)
    set(ENV{TOLVANE_WASM_LIBS} "${TOLVANE_WASM_LIBS}")
endif()
execute_process(COMMAND bash "${TOLVANE_WEB_LIBS_SCRIPT}"
    RESULT_VARIABLE web_libs_result
    OUTPUT_VARIABLE web_libs_output
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT web_libs_result EQUAL 0)
    message(FATAL_ERROR "scripts/setup-web-libs could not build the sound libraries for the web")
endif()
string(REPLACE "\n" ";" web_libs_lines "${web_libs_output}")
foreach(line IN LISTS web_libs_lines)
    if(line MATCHES "^([^ ]+) (.+)$")
        set(TOLVANE_WASM_PREFIX_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endif()
endforeach()

# name: the source package; target: the name the build links; library: its
# archive under the prefix's lib/.
function(tolvane_wasm_library source target library)
    set(prefix "${TOLVANE_WASM_PREFIX_${source}}")
    if(NOT prefix OR NOT EXISTS "${prefix}/lib/${library}")
        message(FATAL_ERROR "${source} for the web is missing (${prefix}/lib/${library}): "
                            "run scripts/setup-web-libs")
    endif()
    add_library(${target} STATIC IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${prefix}/lib/${library}"
        INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include")
    message(STATUS "${source} for the web: ${prefix}")
endfunction()
tolvane_wasm_library(mpg123 wasm::mpg123 libmpg123.a)
tolvane_wasm_library(libsndfile wasm::sndfile libsndfile.a)
tolvane_wasm_library(libsamplerate wasm::samplerate libsamplerate.a)

include("${PROJECT_SOURCE_DIR}/cmake/native_assets.cmake")
