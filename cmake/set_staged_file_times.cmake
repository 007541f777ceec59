# Run by CPack before it packs the staged files: sets the time of each to SOURCE_DATE_EPOCH, so that an
# archive of the same files comes out the same, whenever they were built.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND find ${CPACK_TEMPORARY_INSTALL_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
    COMMAND_ERROR_IS_FATAL ANY)
endif()
