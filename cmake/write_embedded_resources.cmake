# Writes OUTPUT, a C++ file with the table of embedded resources that forms/resources_from_table.cpp reads.
# RESOURCES is a list of NAME=FILE separated by |.
string(REPLACE "|" ";" resources "${RESOURCES}")
set(arrays "")
set(entries "")
set(index 0)
foreach(pair IN LISTS resources)
  string(FIND "${pair}" "=" equals)
  string(SUBSTRING "${pair}" 0 ${equals} name)
  math(EXPR after "${equals} + 1")
  string(SUBSTRING "${pair}" ${after} -1 file)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "const char kResource${index}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${name}\", {kResource${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Generated from the program's resource files; do not edit.\n"
  "#include \"forms/resource_table.h\"\n\nnamespace {\n${arrays}}  // namespace\n\n"
  "const forms::ResourceTableEntry forms::kResourceTable[] = {\n${entries}};\n"
  "const std::size_t forms::kResourceTableSize = ${index};\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
