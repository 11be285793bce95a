# Sourced by ./web: the libraries the browser build links (the SDL2 family, freetype and
# SQLite), built for WebAssembly from Debian's own source packages, once per set of versions,
# into a cache folder outside the clone so that every clone on the machine shares them.
# Sets QV_WEB_PREFIX to the folder holding include/ and lib/.

# Source package and the -dev package whose version it must match, in build order.
QV_WEB_SOURCES="sqlite3:libsqlite3-dev libsdl2:libsdl2-dev freetype:libfreetype-dev \
libsdl2-image:libsdl2-image-dev libsdl2-ttf:libsdl2-ttf-dev libsdl2-mixer:libsdl2-mixer-dev"

qv_web_cache_root() { echo "${QV_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quarvel-web}"; }

# Raise this when the way the libraries are built changes: the cache key holds it.
QV_WEB_RECIPE=1

# The cache key: emscripten's version, every source version and the recipe.
qv_web_key() {
    local text="" pair
    text="emscripten $(dpkg-query -W -f='${Version}' emscripten)"
    for pair in $QV_WEB_SOURCES; do
        text="$text ${pair%%:*} $(dpkg-query -W -f='${source:Version}' "${pair#*:}")"
    done
    text="$text recipe $QV_WEB_RECIPE"
    echo "$text" | sha256sum | cut -c1-16
}

# apt-get source needs deb-src lines: those of the system's own archives are added once.
qv_web_enable_sources() {
    local list=/etc/apt/sources.list.d/quarvel-deb-src.sources f
    if [ -f "$list" ] || grep -qs '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources ||
        grep -qs '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/*.list; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "web: apt-get source needs deb-src lines; run ./web as root once to add them" >&2
        exit 1
    fi
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && { sed 's/^Types:.*/Types: deb-src/' "$f"; echo; }
    done > "$list.tmp"
    [ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >> "$list.tmp.list"
    [ -s "$list.tmp.list" ] && mv "$list.tmp.list" /etc/apt/sources.list.d/quarvel-deb-src.list
    rm -f "$list.tmp.list"
    mv "$list.tmp" "$list"
    apt-get -o DPkg::Lock::Timeout=600 update -qq
}

# Fetches a source package of the installed version (or the archive's, if that one is gone)
# into $1/src/NAME.
qv_web_fetch() {
    local root=$1 name=$2 dev=$3 version dir
    version=$(dpkg-query -W -f='${source:Version}' "$dev")
    mkdir -p "$root/fetch/$name"
    if [ -z "$(find "$root/fetch/$name" -mindepth 1 -maxdepth 1 -type d)" ]; then
        # The installed version if the archive still has it, else the archive's; the lists
        # are read again once if neither is found (deb-src lines added earlier, never read).
        (cd "$root/fetch/$name" && { apt-get source -qq "$name=$version" || apt-get source -qq "$name" ||
            { apt-get -o DPkg::Lock::Timeout=600 update -qq && apt-get source -qq "$name"; }; } >/dev/null 2>&1) || {
            echo "web: apt-get source $name failed" >&2
            exit 1
        }
    fi
    dir=$(find "$root/fetch/$name" -mindepth 1 -maxdepth 1 -type d | head -1)
    echo "$dir"
}

qv_web_cmake() {
    local src=$1 build=$2
    shift 2
    emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$QV_WEB_PREFIX" -DCMAKE_PREFIX_PATH="$QV_WEB_PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$QV_WEB_PREFIX" "$@" >"$build.log" 2>&1 &&
        cmake --build "$build" -j"$(qv_jobs)" >>"$build.log" 2>&1 &&
        cmake --install "$build" >>"$build.log" 2>&1 || {
            echo "web: building $(basename "$src") failed; see $build.log" >&2
            tail -20 "$build.log" >&2
            exit 1
        }
}

qv_web_build_one() {
    local root=$1 name=$2 src=$3 b="$1/build/$2"
    mkdir -p "$root/build"
    case "$name" in
    sqlite3)
        # The single-file form of SQLite is generated from its sources with tclsh.
        mkdir -p "$b" && (cd "$b" && "$src/configure" >"$b.log" 2>&1 && make sqlite3.c >>"$b.log" 2>&1) || {
            echo "web: generating sqlite3.c failed; see $b.log" >&2; exit 1; }
        emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED \
            -c "$b/sqlite3.c" -o "$b/sqlite3.o" && emar rcs "$QV_WEB_PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
        cp "$b/sqlite3.h" "$QV_WEB_PREFIX/include/"
        ;;
    libsdl2)
        qv_web_cmake "$src" "$b" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    freetype)
        qv_web_cmake "$src" "$b" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
            -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    libsdl2-image)
        # The game's pictures are SVG; PNG through the bundled reader.
        local formats="AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV" f off=""
        for f in $formats; do off="$off -DSDL2IMAGE_$f=OFF"; done
        # shellcheck disable=SC2086
        qv_web_cmake "$src" "$b" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
            -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON $off ;;
    libsdl2-ttf)
        qv_web_cmake "$src" "$b" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF ;;
    libsdl2-mixer)
        # The game's sounds are WAV.
        qv_web_cmake "$src" "$b" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
            -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
            -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON ;;
    esac
}

# Builds what the cache lacks; sets QV_WEB_PREFIX.
qv_web_libs() {
    local root key pair name dev src
    root=$(qv_web_cache_root)
    key=$(qv_web_key)
    QV_WEB_PREFIX="$root/$key/prefix"
    export QV_WEB_PREFIX
    [ -f "$root/$key/done" ] && return 0
    echo "== building the libraries for the browser into $root/$key (once per set of versions)"
    qv_web_enable_sources
    rm -rf "$root/$key/build" "$QV_WEB_PREFIX"
    mkdir -p "$QV_WEB_PREFIX/include" "$QV_WEB_PREFIX/lib"
    # The JSON library is headers only: the game's copy of the system's.
    cp -r /usr/include/nlohmann "$QV_WEB_PREFIX/include/"
    for pair in $QV_WEB_SOURCES; do
        name=${pair%%:*}
        dev=${pair#*:}
        src=$(qv_web_fetch "$root/$key" "$name" "$dev")
        echo "   $name ($(basename "$src"))"
        qv_web_build_one "$root/$key" "$name" "$src"
    done
    rm -rf "$root/$key/build" "$root/$key/fetch"
    touch "$root/$key/done"
}
