// The resources embedded in the executable, found by name.
#pragma once

#include <string_view>

namespace forms {

// The bytes of the resource `name`; throws an Exception naming it when the executable has none.
std::string_view ResourceBytes(std::string_view name);

}  // namespace forms
