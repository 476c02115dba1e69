# Shared by tools/play and tools/test (sourced, not run): installs the Debian
# packages the build needs when any is missing, as root or through sudo.

# The build and its tests; the window (SDL2 with its mixer) and its voice; the
# window's tests (each starts its own Xvfb, drives it with xdotool and captures
# it with ImageMagick's import).
qm_packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev libcairo2-dev
             openjdk-17-jdk-headless
             libsdl2-dev libsdl2-mixer-dev espeak-ng
             xvfb xdotool imagemagick)

qm_install_missing() {
    local missing=()
    local p
    for p in "${qm_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing and sudo is not available: ${missing[*]}" >&2
            echo "Install them as root, then run this command again." >&2
            return 1
        fi
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q </dev/null
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

# Builds at most this many jobs at once.
qm_jobs() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    [ "$n" -gt 8 ] && n=8
    echo "$n"
}
