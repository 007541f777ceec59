// Resources on platforms without a resource section: a table the build compiles into the executable.
#include "resources.h"

#include "embedded_resources.h"
#include "exception.h"

#include <string>

namespace forms {

std::string_view ResourceBytes(std::string_view name)
{
    for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i)
        if (kEmbeddedResources[i].name == name)
            return kEmbeddedResources[i].bytes;
    throw Exception("the program has no resource named '" + std::string(name) + "'");
}

}  // namespace forms
