// The table of resources compiled into the executable, written by the build (embed_resources in CMake).
#pragma once

#include <cstddef>
#include <string_view>

namespace forms {

struct EmbeddedResource {
    std::string_view name;
    std::string_view bytes;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

}  // namespace forms
