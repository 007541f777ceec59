// A compiled message catalogue, gettext's .mo format as msgfmt writes it: the translations of one language,
// looked up by their English originals. The Windows program carries one for each of its languages.
#pragma once

#include <string_view>
#include <vector>

namespace runtime {

class MessageCatalogue {
public:
    struct Message {
        std::string_view original;
        std::string_view translation;
    };

    // Reads the catalogue in BYTES, which must outlive it. A file that is not a catalogue, or is damaged,
    // throws Exception naming SOURCE and what is wrong.
    MessageCatalogue(std::string_view bytes, std::string_view source);

    // The translation of ORIGINAL; empty when the catalogue has none.
    std::string_view TranslationOf(std::string_view original) const;

    // Every message with a translation, by original in byte order. The header, whose original is empty,
    // is not among them.
    const std::vector<Message>& Messages() const { return messages_; }

private:
    std::vector<Message> messages_;
};

}  // namespace runtime
