# Included by the toolchain files of the Linux program's other Debian architectures, which set
# CMAKE_SYSTEM_PROCESSOR, CMAKE_LIBRARY_ARCHITECTURE (the multiarch triplet) and
# CPACK_DEBIAN_PACKAGE_ARCHITECTURE (which CPack would otherwise take from the build machine). Debian's cross
# compiler for the triplet (crossbuild-essential-<architecture>) builds; FLTK and X come from that
# architecture's multiarch packages (libfltk1.3-dev:<architecture>), whose libraries lie in
# /usr/lib/<triplet> beside the build machine's own, where the compiler and CMake look for them by the triplet.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${CMAKE_LIBRARY_ARCHITECTURE}-gcc)
set(CMAKE_CXX_COMPILER ${CMAKE_LIBRARY_ARCHITECTURE}-g++)
# GNUInstallDirs picks the multiarch library folder only for a build of the machine's own architecture.
set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries")
# pkg-config reads that architecture's package files (GLib, ATK and the AT-SPI bridge), not the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:/usr/share/pkgconfig)
