# Shared by the run and test scripts: the Debian packages the project needs, and how it is built.

# Building and running the program.
RUN_PACKAGES=(cmake ninja-build g++ libfltk1.3-dev libx11-dev librsvg2-bin)
# Building the packages: dpkg-shlibdeps (dpkg-dev) for the Debian package's dependencies, the Windows build,
# and makensis for its installer.
PACKAGE_PACKAGES=("${RUN_PACKAGES[@]}" dpkg-dev g++-mingw-w64-x86-64 nsis)
# Running every test: unit tests, the Linux program under Xvfb and in a terminal, the Windows build under Wine,
# the packages (gdk-pixbuf loads the scalable icon through librsvg2-common's loader, only recommended by
# librsvg2-bin's library).
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev xvfb openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick
               tmux g++-mingw-w64-x86-64 wine wine64 clang libclang-rt-14-dev valgrind python3
               "${PACKAGE_PACKAGES[@]}" git lintian desktop-file-utils appstream libgdk-pixbuf2.0-bin librsvg2-common
               icoutils unzip)

# Installs the missing packages as root; otherwise names the one command that would.
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Install them with:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

# configure_and_build BUILD_DIR [CMAKE_OPTION ...]: fails as soon as a step does, also where set -e is off.
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" && cmake --build "$dir"
}

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
