// The table of resources compiled into the executable, written by the build (embed_resources in CMake).
#pragma once

#include <cstddef>
#include <string_view>

namespace forms {

struct ResourceTableEntry {
    std::string_view name;
    std::string_view bytes;
};

extern const ResourceTableEntry kResourceTable[];
extern const std::size_t kResourceTableSize;

}  // namespace forms
