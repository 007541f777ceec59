# Shared by the run and test scripts: the Debian packages the project needs, and how it is built.

# Building and running the program.
RUN_PACKAGES=(cmake ninja-build g++ pkg-config libfltk1.3-dev libx11-dev libxft-dev libatk1.0-dev
              libatk-bridge2.0-dev librsvg2-bin)
# The ARM architectures the Linux program is also packaged for, cross-compiled, each with cmake/TRIPLET.cmake.
ARM_ARCHITECTURES=(arm64 armhf)
# Building the packages: dpkg-shlibdeps (dpkg-dev) for the Debian packages' dependencies, the Windows build,
# makensis for its installer, and for each ARM architecture Debian's cross compiler and that architecture's
# FLTK, X, Xft, ATK and its bridge (multiarch packages beside the build machine's own).
PACKAGE_PACKAGES=("${RUN_PACKAGES[@]}" dpkg-dev g++-mingw-w64-x86-64 nsis)
for architecture in "${ARM_ARCHITECTURES[@]}"; do
    PACKAGE_PACKAGES+=("crossbuild-essential-$architecture" "libfltk1.3-dev:$architecture" "libx11-dev:$architecture"
                       "libxft-dev:$architecture" "libatk1.0-dev:$architecture" "libatk-bridge2.0-dev:$architecture")
done
# Running every test: unit tests, the Linux program under Xvfb and in a terminal, the Windows build under Wine,
# the packages (gdk-pixbuf loads the scalable icon through librsvg2-common's loader, only recommended by
# librsvg2-bin's library), the ARM packages' programs under qemu's user-mode emulators, the screen reader tests
# (the session and accessibility buses, pyatspi; Orca with speech-dispatcher and espeak-ng to try it by hand).
# libclang-rt-dev, the fuzzer's and sanitizers' runtime, comes from the same source package as clang, so it is
# the runtime of whichever clang version the distribution installs.
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev xvfb openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick
               tmux g++-mingw-w64-x86-64 wine wine64 clang libclang-rt-dev valgrind python3
               "${PACKAGE_PACKAGES[@]}" git lintian desktop-file-utils appstream libgdk-pixbuf2.0-bin librsvg2-common
               icoutils unzip qemu-user-static dbus at-spi2-core python3-pyatspi orca speech-dispatcher espeak-ng)

# Installs the missing packages as root; otherwise names the one command that would. A package of another
# architecture (NAME:ARCHITECTURE) needs that architecture added to dpkg, and the package lists updated, first.
ensure_packages() {
    local missing=() new_architectures=() package architecture
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    for package in "${missing[@]}"; do
        [[ $package == *:* ]] || continue
        architecture=${package##*:}
        [ "$architecture" = "$(dpkg --print-architecture)" ] && continue
        dpkg --print-foreign-architectures | grep -qxF "$architecture" ||
            [[ " ${new_architectures[*]} " == *" $architecture "* ]] || new_architectures+=("$architecture")
    done
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Install them with:" >&2
        if [ ${#new_architectures[@]} -eq 0 ]; then
            echo "  sudo apt-get install ${missing[*]}" >&2
        else
            echo "  sudo sh -c '$(printf 'dpkg --add-architecture %s && ' "${new_architectures[@]}")apt-get update &&" \
                "apt-get install ${missing[*]}'" >&2
        fi
        exit 1
    fi
    for architecture in "${new_architectures[@]}"; do
        dpkg --add-architecture "$architecture"
    done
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
