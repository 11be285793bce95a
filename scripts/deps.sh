# Shared by ./play and ./test: makes sure the Debian packages the game needs are installed.
# As root it installs what is missing with apt-get; otherwise it prints the exact line to run.
QV_PACKAGES="cmake make g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
libsqlite3-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev fonts-quicksand"

# The fuzz targets need clang 16 with its libFuzzer runtime (clang 14 cannot compile the
# tree); only ./test and scripts/fuzz.sh ask for them, not ./play.
QV_FUZZ_PACKAGES="clang-16 libclang-rt-16-dev"

qv_missing_packages() {
    local missing=""
    for p in $QV_PACKAGES "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $p"
        fi
    done
    echo "$missing"
}

qv_ensure_packages() {
    local missing
    missing=$(qv_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing:$missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq $missing >/dev/null || {
            echo "apt-get could not install:$missing" >&2
            exit 1
        }
    else
        echo "Some packages are missing. Install them with:" >&2
        echo "  sudo apt-get install -y$missing" >&2
        exit 1
    fi
}

# QV_JOBS caps the parallel jobs (a shared machine); the default is one per core.
qv_jobs() { echo "${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
