# Run by CPack before it packs the staged files: the installer's files get the installer's README, which
# tells how to remove the program, in the place of the zip's.
if(CPACK_GENERATOR STREQUAL "NSIS")
  file(COPY_FILE ${CPACK_MATRIX_INSTALLER_README} ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/README.txt)
endif()
