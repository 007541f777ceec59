# The packages, made with CPack: on Linux a Debian package; in the Windows build an installer (NSIS) and a
# portable zip. scripts/package builds them all. Every package carries the licence, and given the same
# source and SOURCE_DATE_EPOCH every package file comes out the same, byte for byte.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR ${MATRIX_VENDOR})
set(CPACK_PACKAGE_CONTACT "${MATRIX_VENDOR} <developers@matrix-exercise.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "exercise on an 8 x 8 integer matrix: a terminal dialogue, then a window")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_OUTPUT_FILE_PREFIX packages)
# Archives keep the staged files' times, which differ from build to build: they are set to SOURCE_DATE_EPOCH
# first.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/set_staged_file_times.cmake)

if(WIN32)
  # windows_readme(OUTPUT INPUT...): a README for Windows in the build folder, the texts of the INPUTs (in the
  # source folder, configured with the project's variables) one after the other, as Notepad reads them: CRLF
  # line ends, and UTF-8 with a byte order mark, without which it would not take Cyrillic letters for UTF-8.
  function(windows_readme output)
    string(ASCII 239 187 191 text)
    set(separator "")
    foreach(input IN LISTS ARGN)
      file(READ ${PROJECT_SOURCE_DIR}/${input} part)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${input})
      string(APPEND text "${separator}${part}")
      set(separator "\n\n")
    endforeach()
    file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY NEWLINE_STYLE CRLF)
  endfunction()

  # Each package gets a README of its own: the zip one in English, then in Russian, for whoever unpacks it;
  # the installer the one of its language, from READMES.
  set(readmes ${CMAKE_CURRENT_BINARY_DIR}/installer-readmes)
  windows_readme(README.txt packaging/README-zip.txt.in packaging/README-zip.ru.txt.in)
  windows_readme(${readmes}/English.txt packaging/README-installer.txt.in)
  windows_readme(${readmes}/Russian.txt packaging/README-installer.ru.txt.in)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)
  # Read by the installer's script: the folders of its READMEs and of its texts in each language.
  set(CPACK_MATRIX_INSTALLER_READMES ${readmes})
  set(CPACK_MATRIX_INSTALLER_TEXTS ${PROJECT_SOURCE_DIR}/packaging)

  set(CPACK_GENERATOR NSIS ZIP)
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY ${MATRIX_DISPLAY_NAME})
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
  # The installer's script is the project's own, packaging/NSIS.template.in: CPack's asks for administrator
  # rights and knows only installations for everyone.
  set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging)
  # Only 64-bit Windows programs run where the installer is tested, so makensis builds a 64-bit installer.
  set(CPACK_NSIS_EXECUTABLE ${PROJECT_SOURCE_DIR}/packaging/makensis-amd64)
  set(CPACK_NSIS_PACKAGE_NAME ${MATRIX_DISPLAY_NAME})
  set(CPACK_NSIS_DISPLAY_NAME ${MATRIX_DISPLAY_NAME})
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/mainicon.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/mainicon.ico)
  # The program, which the Start-menu shortcut and the Finish page start and whose icon "Apps and features"
  # shows.
  set(CPACK_NSIS_INSTALLED_ICON_NAME ${PROJECT_NAME}.exe)
  set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
  # Read by the installer's script: the mutex by which it finds the program running, and the copyright of
  # its version information.
  set(CPACK_MATRIX_RUNNING_MUTEX ${MATRIX_RUNNING_MUTEX})
  set(CPACK_MATRIX_COPYRIGHT ${MATRIX_COPYRIGHT})
else()
  set(doc_folder ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
  set(MATRIX_MAINTAINER ${CPACK_PACKAGE_CONTACT})
  execute_process(COMMAND date -u -R -d ${MATRIX_RELEASE_DATE} OUTPUT_VARIABLE MATRIX_RELEASE_DATE_RFC2822
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in changelog @ONLY)
  include(GzipFile)
  set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
  gzip_file(${CMAKE_CURRENT_BINARY_DIR}/changelog ${changelog})
  add_custom_target(compressed_changelog ALL DEPENDS ${changelog})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog} DESTINATION ${doc_folder})

  set(CPACK_GENERATOR DEB)
  # The Windows program is linked stripped, and stripping it again would write a new time stamp into it; the
  # Linux build keeps its symbols until here.
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_PACKAGE_VERSION ${MATRIX_PACKAGE_VERSION})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The extended description, which CPack puts below the summary.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small program that runs an exercise on an 8 x 8 matrix of integers as a
dialogue in the terminal: the matrix is typed in or filled with random
numbers; the program reports every index whose row equals its column,
multiplies the smallest element by ten and prints the sum of every row with
a negative element. Then it shows a window with one button until it is
closed.
.
The dialogue runs without an X display; only the window needs one.")
  # Dependencies as dpkg-shlibdeps finds them in the program and its FLTK module.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()

include(CPack)
