# Shared by the run and test scripts: the Debian packages the project needs, and how it is built.

# The FLTK of the machine's release: 1.4 from Debian 13 on, 1.3 before it and elsewhere (Ubuntu 24.04).
debian_release=$(. /etc/os-release 2>/dev/null && [ "${ID:-}" = debian ] && echo "${VERSION_ID:-}")
if [ "${debian_release:-0}" -ge 13 ] 2>/dev/null; then FLTK_DEV=libfltk1.4-dev; else FLTK_DEV=libfltk1.3-dev; fi
# Building and running the program.
# gettext's tools make the program's catalogue of texts and compile its translations.
RUN_PACKAGES=(cmake ninja-build g++ pkg-config "$FLTK_DEV" libx11-dev libxft-dev libatk1.0-dev
              libatk-bridge2.0-dev librsvg2-bin gettext)
# FLTK 1.4 speaks Wayland too: the program asks Wayland's client library whether a compositor answers, and
# names its window's application for libdecor. Its tests run under a headless sway, with grim for screenshots
# and wtype for keys; libdecor's Cairo plugin (a Recommends of libdecor) draws a frame where a compositor draws
# none. Both lists are set whatever the FLTK, so that scripts/debian-root can name a root of Debian 13 after them.
WAYLAND_DEV_PACKAGES=(libwayland-dev libdecor-0-dev)
WAYLAND_TEST_PACKAGES=(sway grim wtype libdecor-0-plugin-1-cairo)
fltk_wayland=()
[ "$FLTK_DEV" = libfltk1.4-dev ] && fltk_wayland=("${WAYLAND_DEV_PACKAGES[@]}")
RUN_PACKAGES+=("${fltk_wayland[@]}")
# The ARM architectures the Linux program is also packaged for, cross-compiled, each with cmake/TRIPLET.cmake.
ARM_ARCHITECTURES=(arm64 armhf)
# Building the packages: dpkg-shlibdeps (dpkg-dev) for the Debian packages' dependencies, the Windows build
# with icotool (icoutils) for its icon, makensis for its installer, and for each ARM architecture Debian's
# cross compiler and that architecture's FLTK, X, Xft, ATK and its bridge (multiarch packages beside the
# build machine's own).
DEBIAN_PACKAGE_PACKAGES=("${RUN_PACKAGES[@]}" dpkg-dev)
for architecture in "${ARM_ARCHITECTURES[@]}"; do
    DEBIAN_PACKAGE_PACKAGES+=("crossbuild-essential-$architecture" "$FLTK_DEV:$architecture"
                              "libx11-dev:$architecture" "libxft-dev:$architecture" "libatk1.0-dev:$architecture"
                              "libatk-bridge2.0-dev:$architecture")
    for package in "${fltk_wayland[@]}"; do
        DEBIAN_PACKAGE_PACKAGES+=("$package:$architecture")
    done
done
PACKAGE_PACKAGES=("${DEBIAN_PACKAGE_PACKAGES[@]}" g++-mingw-w64-x86-64 nsis icoutils)
# Running every test. Packages are installed without their Recommends (which, for three architectures, would
# bring hundreds of packages nothing here uses, and once brought wine32:armhf, below); the few recommended
# packages a test needs are named:
# - libgmock-dev: the forms tests' mocks (GoogleMock is not part of libgtest-dev);
# - xauth: xvfb-run's, recommended by xvfb;
# - wine and wine64, never wine32: the tests' programs are 64-bit. Debian's /usr/bin/wine prefers a wine32
#   loader where one is installed, and with the ARM architectures added, apt satisfies wine64's Recommends
#   wine32 with wine32:armhf, an ARM program; the tests run tests/wine/bin/wine, the 64-bit loader whatever
#   else is installed;
# - fonts-wine and the X libraries that Wine's X11 driver loads at run time (libwine's Recommends): the
#   window, its fonts, its monitors (XRandR, Xinerama) and its input (XInput2);
# - librsvg2-common: gdk-pixbuf loads the scalable icon through its loader (recommended by librsvg2-2);
# - the ARM packages' programs under qemu's user-mode emulators; the screen reader tests with the session and
#   accessibility buses and pyatspi, and Orca with speech-dispatcher and espeak-ng to try it by hand;
# - locales: the sources from which the tests build the locales they run the programs in (the dialogue's bytes
#   in several, the language tests' Russian ones), and the C library's translations of the system's reasons;
# - libclang-rt-dev, the fuzzer's and sanitizers' runtime, comes from the same source package as clang, so it
#   is the runtime of whichever clang version the distribution installs;
# - mmdebstrap: the roots of other Debian releases that the Linux program is built, tested and installed in.
# LINUX_TEST_PACKAGES are those of the Linux program and its Debian packages, which a root of another
# release has too; TEST_PACKAGES adds the Windows program's, the fuzzer's and the roots'.
LINUX_TEST_PACKAGES=("${DEBIAN_PACKAGE_PACKAGES[@]}" libgtest-dev libgmock-dev xvfb xauth openbox xdotool wmctrl
                     x11-utils x11-xserver-utils imagemagick tmux valgrind python3 git lintian desktop-file-utils
                     appstream libgdk-pixbuf2.0-bin librsvg2-common unzip qemu-user-static dbus at-spi2-core
                     python3-pyatspi orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales)
[ ${#fltk_wayland[@]} -eq 0 ] || LINUX_TEST_PACKAGES+=("${WAYLAND_TEST_PACKAGES[@]}")
TEST_PACKAGES=("${LINUX_TEST_PACKAGES[@]}" g++-mingw-w64-x86-64 nsis wine wine64 fonts-wine libxrender1 libxrandr2
               libxinerama1 libxi6 libxcursor1 libxfixes3 libxcomposite1 libxxf86vm1 clang libclang-rt-dev icoutils
               mmdebstrap)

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
            echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
        else
            echo "  sudo sh -c '$(printf 'dpkg --add-architecture %s && ' "${new_architectures[@]}")apt-get update &&" \
                "apt-get install --no-install-recommends ${missing[*]}'" >&2
        fi
        exit 1
    fi
    for architecture in "${new_architectures[@]}"; do
        dpkg --add-architecture "$architecture"
    done
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_and_build BUILD_DIR [CMAKE_OPTION ...]: fails as soon as a step does, also where set -e is off.
configure_and_build() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" && cmake --build "$dir"
}

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
