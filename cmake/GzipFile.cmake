# gzip_file(SOURCE OUTPUT): a build step that compresses SOURCE into OUTPUT as Debian installs man pages and
# changelogs: at the highest level, and without the file's name and time (-n), so that OUTPUT depends on
# SOURCE's content alone.
function(gzip_file source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND sh -c "gzip -9n <\"$1\" >\"$2\"" sh ${source} ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()
