// Resources on platforms without a resource section: a table the build compiles into the executable.
#include "forms/resources.h"

#include "forms/resource_table.h"
#include "runtime/exception.h"
#include "runtime/translation.h"

#include <string>

namespace forms {

std::string_view ResourceBytes(std::string_view name)
{
    for (std::size_t i = 0; i < kResourceTableSize; ++i)
        if (kResourceTable[i].name == name)
            return kResourceTable[i].bytes;
    throw Exception(runtime::Translated("the program has no resource named '{1}'", {name}));
}

}  // namespace forms
