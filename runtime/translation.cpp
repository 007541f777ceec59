/*
 * Fills a message's numbered places in one pass over the text, so a "{1}" inside an argument is
 * copied as it stands.
 */
#include "runtime/translation.h"

namespace runtime {

std::string Substituted(std::string_view text, std::initializer_list<std::string_view> arguments)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool numbered = text[at] == '{' && at + 2 < text.size() && text[at + 1] >= '1' &&
                              text[at + 1] <= '9' && text[at + 2] == '}';
        // An index of arguments.size() means nothing to insert; "{3}" with two arguments gives 2,
        // which fails the test below too and stays as text.
        const std::size_t index = numbered ? static_cast<std::size_t>(text[at + 1] - '1') : arguments.size();
        if (index < arguments.size()) {
            result.append(arguments.begin()[index]);
            // The loop's own step passes the third character.
            at += 2;
        } else {
            result += text[at];
        }
    }
    return result;
}

}  // namespace runtime
