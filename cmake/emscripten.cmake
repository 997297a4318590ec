# The web build: Debian's own Emscripten, with this machine's Node.js.
#
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
#         -DTOLVANE_NATIVE_BUILD=$PWD/build-test
#
# Emscripten's own toolchain file, with two of its settings mended for the
# Node.js 20 this runs on:
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# It runs programs (CTest's tests, configure checks) under
# "node --experimental-wasm-threads", a flag Node 20 rejects with exit 9; and
# Node 20's global fetch breaks the 3.1.6 loader, which then cannot read its
# own .wasm file beside it.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch"
    CACHE STRING "How programs built for the web run on this machine" FORCE)

# The link runs Emscripten's JavaScript optimiser under Node, which needs
# Debian's node modules (acorn) that Node does not search by itself: the
# build sets the variable for its links, so nobody has to export it. emcc is
# a Python program, run by Debian's Python rather than whatever "python3"
# comes first on the PATH (a version manager's shim costs every call).
set(TOLVANE_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where Debian keeps the node modules emcc needs")
set(TOLVANE_EMCC_ENV env "NODE_PATH=${TOLVANE_NODE_PATH}")
if(EXISTS /usr/bin/python3)
    list(APPEND TOLVANE_EMCC_ENV "EMSDK_PYTHON=/usr/bin/python3")
    set(ENV{EMSDK_PYTHON} /usr/bin/python3)
endif()
set(CMAKE_C_COMPILER_LAUNCHER ${TOLVANE_EMCC_ENV})
set(CMAKE_CXX_COMPILER_LAUNCHER ${TOLVANE_EMCC_ENV})
set(CMAKE_C_LINKER_LAUNCHER ${TOLVANE_EMCC_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${TOLVANE_EMCC_ENV})

# Emscripten's ports would be downloaded into its frozen cache and fail: the
# libraries the game needs are built from Debian's sources instead
# (scripts/setup-web-libs) and found under this folder.
set(TOLVANE_WASM_LIBS "" CACHE PATH
    "The libraries built for the web by scripts/setup-web-libs (empty: its default folder)")
