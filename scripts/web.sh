#!/usr/bin/env bash
# The browser form of the game (WebAssembly through Emscripten).
#
#   bash scripts/web.sh build                 libraries (once, cached) and the game into build-web/
#   bash scripts/web.sh serve [PORT] [--host ADDR]
#                                             serves build-web/ on 127.0.0.1 (another address only
#                                             with --host) with the isolation headers
#   bash scripts/web.sh play FILE [--profile DIR] [--output-dir DIR] [--config FILE] [--fresh]
#                                             runs a play script in headless Chromium; exits as
#                                             `tovisna --script` does (0 held, 1 failed, 2 script wrong)
#   bash scripts/web.sh ci                    build, then the browser play scripts under tests/web/
#                                             and the live tests (tests/web/*.mjs: real touches,
#                                             refused storage, the photo download)
#
# Every library is built from Debian's source packages once into a cache outside the repository,
# keyed by the package versions: ${TOVISNA_WEB_CACHE:-$HOME/.cache/tovisna-web}.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${TOVISNA_WEB_CACHE:-$HOME/.cache/tovisna-web}
build_dir=${BUILD_DIR:-$root/build-web}
jobs=${TOVISNA_WEB_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}

say() { echo "web.sh: $*" >&2; }
die() {
    say "$*"
    exit 1
}

apt_install() {
    local missing=()
    for package in "$@"; do
        [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" = "install ok installed" ] || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}" >/dev/null
}

# Source packages come from the same archive as the binary ones.
ensure_deb_src() {
    if apt-get source --print-uris -qq zlib 2>/dev/null | awk '/\.dsc/ { found = 1 } END { exit !found }'; then
        return 0
    fi
    say "adding a deb-src entry for Debian's source packages"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$codename" "$codename" | "${sudo[@]}" tee /etc/apt/sources.list.d/tovisna-src.sources >/dev/null
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null
}

setup_toolchain() {
    apt_install emscripten node-acorn dpkg-dev chromium cmake make python3 gzip \
        fonts-dejavu-core fonts-comfortaa nlohmann-json3-dev libglm-dev
    # emcc's JavaScript passes need acorn from Debian's node modules, whichever node runs them.
    local acorn
    # (awk reads the whole list: a reader that stops early breaks dpkg's pipe under pipefail)
    acorn=$(dpkg -L node-acorn | awk '/\/acorn$/ && !found { print; found = 1 }')
    export NODE_PATH=${acorn%/acorn}${NODE_PATH:+:$NODE_PATH}
    command -v emcc >/dev/null || die "emcc is missing after installing emscripten"
}

# Debian source packages the browser build needs, in build order.
source_packages=(zlib libpng1.6 freetype sqlite3 box2d libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)
# Raise when a library's recipe below changes, so the cache is rebuilt.
recipe=3

source_version() {
    # The .dsc named in apt's answer is <package>_<version>.dsc.
    apt-get source --print-uris -qq "$1" | awk '$2 ~ /\.dsc$/ && !found { sub(/\.dsc$/, "", $2); sub(/^[^_]*_/, "", $2); print $2; found = 1 }'
}

lib_key() {
    local text="recipe=$recipe emcc=$(emcc -dumpversion)"
    for package in "${source_packages[@]}"; do
        local version
        version=$(source_version "$package")
        [ -n "$version" ] || die "no source package $package in the archive"
        text+=" $package=$version"
    done
    echo "$text"
}

# Fetches, unpacks and remembers where a source package lies.
fetch_source() {
    local package=$1 dir=$2
    mkdir -p "$dir"
    if [ ! -f "$dir/.unpacked" ]; then
        (cd "$dir" && apt-get source -qq "$package" >/dev/null 2>&1) || (cd "$dir" && apt-get source -q "$package")
        touch "$dir/.unpacked"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d | awk 'NR == 1'
}

common_flags="-O2 -pthread"

cmake_lib() {
    local name=$1 src=$2
    shift 2
    local out="$libs/build/$name"
    emcmake cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="$common_flags" -DCMAKE_CXX_FLAGS="$common_flags" "$@" >"$libs/log/$name.configure" 2>&1 ||
        {
            tail -30 "$libs/log/$name.configure" >&2
            die "configuring $name failed (log: $libs/log/$name.configure)"
        }
    cmake --build "$out" -j"$jobs" >"$libs/log/$name.build" 2>&1 && cmake --install "$out" >>"$libs/log/$name.build" 2>&1 ||
        {
            tail -30 "$libs/log/$name.build" >&2
            die "building $name failed (log: $libs/log/$name.build)"
        }
}

build_lib() {
    local package=$1
    [ -f "$prefix/.done-$package" ] && return 0
    local started=$SECONDS src
    src=$(fetch_source "$package" "$libs/src/$package")
    case $package in
    zlib)
        # Debian's zlib source drops the files its CMake project lists for Windows: compile it directly.
        local out="$libs/build/zlib" file
        mkdir -p "$out" "$prefix/lib" "$prefix/include"
        # zlib's own CMake renames zconf.h away when it runs in the source folder.
        if [ -f "$src/zconf.h" ]; then cp "$src/zconf.h" "$prefix/include/"; else cp "$src/zconf.h.included" "$prefix/include/zconf.h"; fi
        for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
            inftrees trees uncompr zutil; do
            emcc $common_flags -DHAVE_UNISTD_H -I"$prefix/include" -c "$src/$file.c" -o "$out/$file.o"
        done
        emar rcs "$prefix/lib/libz.a" "$out"/*.o
        cp "$src/zlib.h" "$prefix/include/"
        ;;
    libpng1.6) cmake_lib libpng "$src" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
        -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    # FreeType's own copy of zlib would clash with the real one at link time.
    freetype) cmake_lib freetype "$src" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    box2d) cmake_lib box2d "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF ;;
    sqlite3)
        # The source package holds the separate sources; the one-file amalgamation is made natively.
        local amalgam="$libs/build/sqlite3"
        mkdir -p "$amalgam"
        if [ ! -f "$amalgam/sqlite3.c" ]; then
            (cd "$amalgam" && "$src/configure" >"$libs/log/sqlite3.configure" 2>&1 &&
                make sqlite3.c >"$libs/log/sqlite3.build" 2>&1) || die "making sqlite3.c failed (logs in $libs/log)"
        fi
        emcc $common_flags -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
            -c "$amalgam/sqlite3.c" -o "$amalgam/sqlite3.o"
        mkdir -p "$prefix/lib" "$prefix/include"
        emar rcs "$prefix/lib/libsqlite3.a" "$amalgam/sqlite3.o"
        cp "$amalgam/sqlite3.h" "$amalgam/sqlite3ext.h" "$prefix/include/"
        ;;
    libsdl2) cmake_lib sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON \
        -DSDL_PTHREADS=ON -DSDL_PTHREADS_SEM=ON ;;
    libsdl2-image) cmake_lib sdl2_image "$src" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF ;;
    libsdl2-ttf) cmake_lib sdl2_ttf "$src" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_FREETYPE=ON ;;
    libsdl2-mixer) cmake_lib sdl2_mixer "$src" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
        -DSDL2MIXER_WAVE=ON ;;
    esac
    touch "$prefix/.done-$package"
    say "$package built in $((SECONDS - started)) s"
}

build_libs() {
    ensure_deb_src
    local key hash
    key=$(lib_key)
    hash=$(echo "$key" | sha256sum | cut -c1-16)
    libs="$cache/libs-$hash"
    prefix="$libs/prefix"
    mkdir -p "$libs/log" "$prefix/include"
    echo "$key" >"$libs/KEY"
    if [ -f "$libs/.complete" ]; then
        return 0
    fi
    local started=$SECONDS
    say "building the libraries into $libs (once for these package versions)"
    # Header-only libraries come from Debian's packages as they are.
    cp -r /usr/include/nlohmann /usr/include/glm "$prefix/include/"
    # Three independent chains side by side, each library in a shell of its own so any failing step
    # stops it; the SDL libraries wait for SDL itself.
    export libs prefix
    chain() {
        local package
        for package in "$@"; do
            "$BASH" "$0" _lib "$package" || return 1
        done
    }
    local pids=() failed=0
    chain zlib libpng1.6 freetype &
    pids+=($!)
    chain sqlite3 box2d &
    pids+=($!)
    chain libsdl2 &
    pids+=($!)
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    [ $failed -eq 0 ] || die "a library failed to build"
    pids=()
    for package in libsdl2-image libsdl2-ttf libsdl2-mixer; do
        chain "$package" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    [ $failed -eq 0 ] || die "a library failed to build"
    touch "$libs/.complete"
    say "libraries built in $((SECONDS - started)) s"
}

build_game() {
    local started=$SECONDS launcher=()
    # Through ccache, as the desktop build: a fresh clone (CI's) compiles only what changed.
    command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    emcmake cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTOVISNA_WEB_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "${launcher[@]}" >"$build_dir/configure.log" 2>&1 ||
        {
            tail -40 "$build_dir/configure.log" >&2
            die "configuring the browser build failed"
        }
    cmake --build "$build_dir" -j"$jobs" || die "building the browser form failed"
    say "built into $build_dir in $((SECONDS - started)) s"
}

setup_driver() {
    apt_install chromium nodejs
    local tools="$root/tools/web"
    if [ ! -d "$tools/node_modules/puppeteer-core" ] || [ "$tools/package-lock.json" -nt "$tools/node_modules/.package-lock.json" ]; then
        say "installing the browser driver's npm packages"
        (cd "$tools" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
            die "npm could not install the driver's packages"
    fi
}

command=${1:-}
[ $# -gt 0 ] && shift
case $command in
build)
    setup_toolchain
    build_libs
    mkdir -p "$build_dir"
    build_game
    ;;
_lib)
    # One library, from build_libs (libs and prefix come in the environment).
    setup_toolchain
    build_lib "$1"
    ;;
serve)
    port=8000
    host=127.0.0.1
    while [ $# -gt 0 ]; do
        case $1 in
        --host)
            [ $# -ge 2 ] || die "--host needs an address"
            host=$2
            shift 2
            ;;
        [0-9]*)
            port=$1
            shift
            ;;
        *) die "serve: unknown option $1 (serve [PORT] [--host ADDR])" ;;
        esac
    done
    [ -f "$build_dir/index.html" ] || die "no browser build in $build_dir: run bash scripts/web.sh build"
    exec node "$root/tools/web/serve.mjs" "$build_dir" --port "$port" --host "$host"
    ;;
play)
    [ $# -ge 1 ] || die "play needs a script: play FILE [--profile DIR]"
    [ -f "$build_dir/index.html" ] || die "no browser build in $build_dir: run bash scripts/web.sh build"
    setup_driver
    exec node "$root/tools/web/play.mjs" "$@" --build "$build_dir"
    ;;
ci)
    # The browser form built and its play scripts run in headless Chromium; every failure is listed
    # and fails the step.
    started=$SECONDS
    setup_toolchain
    build_libs
    mkdir -p "$build_dir"
    build_game
    setup_driver
    out=${TOVISNA_WEB_OUT:-$build_dir/ci-out}
    rm -rf "$out"
    mkdir -p "$out"
    passed=0
    failed=()
    run_play() {
        local name=$1
        shift
        say "play $name"
        if node "$root/tools/web/play.mjs" "$@" --build "$build_dir" --report "$out/$name.json" >"$out/$name.log" 2>&1; then
            passed=$((passed + 1))
        else
            failed+=("$name")
            sed 's/^/    /' "$out/$name.log" | tail -20 >&2
        fi
    }
    # A test driven through the browser's own input rather than a script: the game on the page's
    # animation frames, real touch events on its canvas.
    run_live() {
        local name=$1
        shift
        say "live $name"
        if BUILD_DIR="$build_dir" node "$@" --build "$build_dir" --output-dir "$out/$name" >"$out/$name.log" 2>&1; then
            passed=$((passed + 1))
        else
            failed+=("$name")
            sed 's/^/    /' "$out/$name.log" | tail -30 >&2
        fi
    }
    profile="$out/profile"
    run_play tour "$root/tests/web/tour.play" --fresh --output-dir "$out/tour"
    run_play spa_new_player "$root/tests/play/spa_new_player.play" --fresh --output-dir "$out/spa"
    run_play keep_first "$root/tests/web/keep_first.play" --fresh --profile "$profile" --output-dir "$out/keep"
    run_play keep_again "$root/tests/web/keep_again.play" --profile "$profile" --output-dir "$out/keep"
    run_play photo_two_captures "$root/tests/play/photo_two_captures.play" --fresh --output-dir "$out/photo"
    run_play promo_cards "$root/tests/web/promo_cards.play" --fresh --promo --output-dir "$out/promo"
    run_play playthrough "$root/tests/play/playthrough.play" --fresh --output-dir "$out/playthrough"
    run_live spa_by_touch "$root/tests/web/spa_by_touch.mjs"
    run_live storage_and_photos "$root/tests/web/storage_and_photos.mjs"
    say "pictures and logs in $out; $((SECONDS - started)) s"
    echo "web: ${passed} passed, ${#failed[@]} failed"
    [ ${#failed[@]} -eq 0 ] || die "browser play scripts failed: ${failed[*]}"
    ;;
libs)
    setup_toolchain
    build_libs
    echo "$prefix"
    ;;
*)
    sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
