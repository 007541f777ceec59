# Sourced by the tests of the Debian package after ../harness.sh: the program's desktop id, and the check of
# the files by which a desktop knows it.
# Needs desktop-file-validate and appstreamcli.

readonly id=org.example.matrix_exercise

# expect_valid_desktop_files ROOT: the desktop entry and the AppStream metainfo below ROOT (the package's
# files unpacked, or nothing for those installed) validate.
expect_valid_desktop_files() {
    desktop-file-validate "$1/usr/share/applications/$id.desktop" || fail "desktop-file-validate failed"
    appstreamcli validate --no-net "$1/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate failed"
}
