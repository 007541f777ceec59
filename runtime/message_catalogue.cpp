#include "runtime/message_catalogue.h"

#include "runtime/exception.h"
#include "runtime/translation.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace runtime {
namespace {

// The file starts with these words, little-endian as msgfmt writes them on the machines the program is
// built on: the magic number, the format's revision, the number of messages, and where the tables of
// originals and of translations start. Each table holds, for each message, its length and its offset.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::size_t kHeaderBytes = 20;

class CatalogueBytes {
public:
    CatalogueBytes(std::string_view bytes, std::string_view source) : bytes_(bytes), source_(source) {}

    [[noreturn]] void Fail(const std::string& why) const
    {
        throw Exception(Translated("the message catalogue {1} is damaged: {2}", {source_, why}));
    }

    std::uint32_t WordAt(std::size_t offset) const
    {
        if (offset > bytes_.size() || bytes_.size() - offset < 4)
            Fail(Translated("it ends before byte {1}", {std::to_string(offset + 4)}));
        std::uint32_t word = 0;
        for (std::size_t i = 4; i-- > 0;)
            word = word << 8 | static_cast<unsigned char>(bytes_[offset + i]);
        return word;
    }

    // The string that entry INDEX of the table at TABLE describes, which ends with a zero byte.
    std::string_view StringAt(std::size_t table, std::size_t index) const
    {
        const std::size_t length = WordAt(table + 8 * index);
        const std::size_t offset = WordAt(table + 8 * index + 4);
        if (offset > bytes_.size() || bytes_.size() - offset <= length || bytes_[offset + length] != '\0')
            Fail(Translated("message {1} lies outside the file", {std::to_string(index)}));
        return bytes_.substr(offset, length);
    }

private:
    std::string_view bytes_;
    std::string_view source_;
};

}  // namespace

MessageCatalogue::MessageCatalogue(std::string_view bytes, std::string_view source)
{
    const CatalogueBytes file(bytes, source);
    if (bytes.size() < kHeaderBytes || file.WordAt(0) != kMagic)
        throw Exception(Translated("{1} is not a message catalogue", {source}));
    if (file.WordAt(4) >> 16 > 1)
        file.Fail(Translated("its format's revision is {1}, not 0 or 1", {std::to_string(file.WordAt(4) >> 16)}));
    const std::size_t count = file.WordAt(8);
    const std::size_t originals = file.WordAt(12);
    const std::size_t translations = file.WordAt(16);
    // Looking a message up takes the originals to be in order, as msgfmt writes them.
    std::string_view previous;
    for (std::size_t index = 0; index < count; ++index) {
        const Message message{file.StringAt(originals, index), file.StringAt(translations, index)};
        if (index > 0 && message.original <= previous)
            file.Fail(Translated("its messages are not in order at message {1}", {std::to_string(index)}));
        previous = message.original;
        if (!message.original.empty())
            messages_.push_back(message);
    }
}

std::string_view MessageCatalogue::TranslationOf(std::string_view original) const
{
    const auto found =
        std::lower_bound(messages_.begin(), messages_.end(), original,
                         [](const Message& message, std::string_view key) { return message.original < key; });
    return found != messages_.end() && found->original == original ? found->translation : std::string_view();
}

}  // namespace runtime
