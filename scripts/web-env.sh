#!/usr/bin/env bash
# Sourced after scripts/qt-source.sh by the scripts that build for the browser: the environment
# Debian's emscripten and Qt's configure need. Sets web_toolchain, EMSDK and NODE_PATH.

web_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Qt's configure looks for an Emscripten SDK; Debian lays emscripten out differently, so a small
# folder stands in for the SDK and points at Debian's emcc.
export EMSDK=$qt_cache/emsdk
if [ ! -x "$EMSDK/emscripten/emcc" ]; then
    mkdir -p "$EMSDK/emscripten"
    echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$EMSDK/.emscripten"
    ln -sf /usr/bin/emcc "$EMSDK/emscripten/emcc"
fi

# emcc is a Python program: run it on Debian's Python, not through a version manager's shim, which
# costs most of a second on every call of a build's thousand.
if [ -x /usr/bin/python3 ]; then
    export EMSDK_PYTHON=/usr/bin/python3
fi

# emcc runs on node and needs Debian's node modules, also where another node comes first on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
