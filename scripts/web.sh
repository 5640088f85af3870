#!/usr/bin/env bash
# Builds the program for the browser (WebAssembly) on Debian and checks it in real browsers:
#  - installs what is missing: Chromium, Firefox ESR, WebKitGTK's WebDriver and MiniBrowser,
#    Node.js, Liberation Sans (scripts/packages.sh);
#  - builds Qt 6.8 for WebAssembly once, in a Debian 13 root with its emscripten, into the cache
#    folder of the Windows Qt (scripts/web-qt68.sh, scripts/web-root.sh);
#  - builds the program in build/web, in that root, its build-time tools natively, and leaves the
#    static site
#    in build/web/site: index.html, the program's .js and .wasm named by their content's hash
#    (with .br and .gz beside them), the web app manifest, the icons and the service worker;
#  - serves the site on 127.0.0.1 and runs the browser tests (tests/web) in each engine: headless
#    Chromium, and Firefox and WebKitGTK in windows on a private X server; their screenshots go to
#    build/web/ENGINE/page-*.png.
# Usage: scripts/web.sh [test [ENGINE...]]  build and test, in the engines named (chromium,
#                                           firefox, webkit) or in all three
#        scripts/web.sh serve [PORT]        serve build/web/site on 127.0.0.1 (default port 8080)
#        scripts/web.sh bench [RUNS]        build, and the builds each saving is measured against
#                                           (in build/web-variants), then print the browser's
#                                           figures (bench/web_bench.js)
#        scripts/web.sh soak                build, then the soak in headless Chromium
#                                           (tests/web/soak.js), as scripts/soak.sh web sets it
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$top/build/web
mode=${1:-test}

"$top/scripts/packages.sh" chromium firefox-esr webkit2gtk-driver nodejs python3 \
    fonts-liberation2 brotli

# shellcheck source=scripts/ready-line.sh
source "$top/scripts/ready-line.sh"

# Serves `folder` on 127.0.0.1 in the background, as any static web server would, on a port that
# the system gives this server alone, and sets `port` to it once the server listens there.
serve() { # folder
    local announced
    announced=$(mktemp)
    python3 -c '
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
    print(server.server_address[1], flush=True)
    server.serve_forever()' "$1" >"$announced" 2>/dev/null &
    server=$!
    port=$(ready_line "$announced" "$server" 100 0.1) # once the server listens
    rm -f "$announced"
    if [ -z "$port" ]; then
        echo "The web server did not start" >&2
        exit 1
    fi
}

if [ "$mode" = serve ]; then
    [ -f "$build/site/index.html" ] || { echo "No site yet: run scripts/web.sh first" >&2; exit 1; }
    port=${2:-8080}
    echo "The lab: http://127.0.0.1:$port/ (Ctrl+C ends)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$build/site" "$port"
fi

qt=$("$top/scripts/web-qt68.sh")

# Runs `command` in the Debian 13 root, with the clone and Qt mounted, and the SDK that Qt's
# CMake looks for: Debian's emscripten, whose .emscripten lies there.
in_root() { # command...
    "$top/scripts/web-root.sh" --bind "$qt" env EMSDK=/usr/share/emscripten "$@"
}

# Configures `folder` against the root's Qt for the browser, with the plugins that Debian's Qt
# would otherwise leave out, and builds it.
build_site() { # folder cmake-option...
    # A build made against another Qt (an earlier recipe) keeps that Qt's paths in its cache: it
    # starts over.
    if [ -f "$1/CMakeCache.txt" ] && ! grep -q "^Qt6_DIR:PATH=$qt/" "$1/CMakeCache.txt"; then
        rm -rf "$1"
    fi
    in_root "$qt/bin/qt-cmake" -S "$top" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF -DRHEOSTAT_WERROR=ON \
        -DRHEOSTAT_WEB_FONTS_DIR=/usr/share/fonts/truetype/liberation "${@:2}" >/dev/null
}
build_site "$build"
in_root cmake --build "$build"

# shellcheck source=scripts/xvfb.sh
source "$top/scripts/xvfb.sh"
server= xvfb_pid=
places=$build/src/control_places.json # where the form puts each control, for the tests to point at
trap 'kill $server $xvfb_pid 2>/dev/null || true' EXIT
case $mode in
test)
    node "$top/tests/web/devtools_pipe_test.js"
    serve "$build"
    start_xvfb 3840x2400 # room for a page of 1920 × 1080 at a ratio of 2 and the browser's bars
    node "$top/tests/web/browser_tests.js" "http://127.0.0.1:$port" "$build/src/pictures" "$places" \
        "$build" "${@:2}"
    # A short soak in Chromium, of a seed that used to crash the page as the lab was closed.
    if [ $# -le 1 ] || [[ " ${*:2} " == *" chromium "* ]]; then
        SOAK_EVENTS=20000 SOAK_SEED=5 node "$top/tests/web/soak.js" "http://127.0.0.1:$port" \
            "$build/src/pictures" "$places" "$build"
    fi
    ls -l "$build"/site "$build"/*/page-*.png
    ;;
soak)
    serve "$build"
    node "$top/tests/web/soak.js" "http://127.0.0.1:$port" "$build/src/pictures" "$places" "$build"
    ;;
bench)
    in_root cmake --build "$build" --target startup_lab_site startup_minimal_site
    # The builds each saving is measured against: -O2 with the whole fonts, then with the fonts
    # subset; -Oz in place of -Os; and Qt at its own level in place of -Os, a Qt of its own (built
    # once, as long as the first). Each in a build folder of its own, built as build/web is.
    variants=$top/build/web-variants
    variant() { # NAME CMAKE_OPTION...
        build_site "$variants/$1" "${@:2}"
        in_root cmake --build "$variants/$1" --target rheostat_site
    }
    variant O2 -DRHEOSTAT_WEB_OPTIMISATION=O2 -DRHEOSTAT_WEB_WASM_OPT=OFF \
        -DRHEOSTAT_WEB_FONT_SUBSET=OFF
    rm -rf "$variants/before" && mkdir -p "$variants/before" && cp -r "$variants/O2/site" "$variants/before"
    variant O2 -DRHEOSTAT_WEB_FONT_SUBSET=ON
    variant Oz -DRHEOSTAT_WEB_OPTIMISATION=Oz
    node "$top/bench/web_bench.js" "$build" "$variants" "${2:-5}"
    ;;
*)
    echo "usage: scripts/web.sh [test [ENGINE...] | serve [PORT] | bench [RUNS] | soak]" >&2
    exit 2
    ;;
esac
