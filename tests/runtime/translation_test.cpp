// Tests of the program's translations: the numbered arguments put into a message, the compiled catalogue
// read and refused where damaged, and each language's catalogue as the build made it from its .po file.
#include "runtime/exception.h"
#include "runtime/message_catalogue.h"
#include "runtime/translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using runtime::MessageCatalogue;

TEST(Substituted, PutsEachNumberedArgumentInItsPlace)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case kCases[] = {
        {"{1} failed: {2}", "a failed: b"},
        {"{2} before {1}", "b before a"},
        {"{1}{1}", "aa"},
        // Only a digit from 1 to 9 between braces is a place; a place without its argument stays as it is.
        {"'}' and '{' and {0} and {3} and {x}", "'}' and '{' and {0} and {3} and {x}"},
        {"ends with {", "ends with {"},
        {"ends with {1", "ends with {1"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.expected, runtime::Substituted(c.text, {"a", "b"})) << c.text;
}

TEST(Substituted, LeavesTheArgumentsBracesAlone)
{
    EXPECT_EQ("x {2} y", runtime::Substituted("x {1} y", {"{2}", "z"}));
}

// A catalogue as msgfmt lays it out: the header, the tables of originals and of translations, the strings.
std::string CatalogueOf(const std::vector<std::pair<std::string, std::string>>& messages)
{
    std::string strings;
    std::vector<std::uint32_t> originals;
    std::vector<std::uint32_t> translations;
    const std::uint32_t tables_end = static_cast<std::uint32_t>(28 + 16 * messages.size());
    auto add = [&](const std::string& text, std::vector<std::uint32_t>& table) {
        table.push_back(static_cast<std::uint32_t>(text.size()));
        table.push_back(tables_end + static_cast<std::uint32_t>(strings.size()));
        strings += text;
        strings += '\0';
    };
    for (const auto& message : messages)
        add(message.first, originals);
    for (const auto& message : messages)
        add(message.second, translations);
    std::vector<std::uint32_t> words = {0x950412de, 0, static_cast<std::uint32_t>(messages.size()), 28,
                                        static_cast<std::uint32_t>(28 + 8 * messages.size()), 0, 0};
    words.insert(words.end(), originals.begin(), originals.end());
    words.insert(words.end(), translations.begin(), translations.end());
    std::string bytes;
    for (const std::uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(word >> shift & 0xFF);
    return bytes + strings;
}

TEST(MessageCatalogue, FindsTheTranslationOfEachOriginal)
{
    const std::string bytes = CatalogueOf({{"", "Language: xx\n"}, {"apple", "pomme"}, {"pear", "poire"}});
    const MessageCatalogue catalogue(bytes, "xx");
    EXPECT_EQ("pomme", catalogue.TranslationOf("apple"));
    EXPECT_EQ("poire", catalogue.TranslationOf("pear"));
    EXPECT_EQ("", catalogue.TranslationOf("plum"));
    EXPECT_EQ("", catalogue.TranslationOf(""));  // the header is no message
    EXPECT_EQ(2u, catalogue.Messages().size());
}

TEST(MessageCatalogue, RefusesAFileThatIsNoCatalogueOrIsDamaged)
{
    const std::string good = CatalogueOf({{"", "h"}, {"apple", "pomme"}, {"pear", "poire"}});
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    std::string wrong_magic = good;
    wrong_magic[0] = 'x';
    std::string revision_two = good;
    revision_two[6] = 2;
    std::string string_outside = good;
    string_outside[28 + 8 + 4 + 1] = 0x7F;  // the second original's offset, far past the end
    std::string unterminated = good;
    unterminated.back() = 'x';  // the last translation's zero byte
    std::string too_many = good;
    too_many[8] = 9;
    const Case kCases[] = {
        {"empty", "", "xx is not a message catalogue"},
        {"another file", wrong_magic, "xx is not a message catalogue"},
        {"a later format", revision_two, "the message catalogue xx is damaged: its format's revision is 2, not 0 or 1"},
        {"a string past the end", string_outside,
         "the message catalogue xx is damaged: message 1 lies outside the file"},
        {"a string without its end", unterminated,
         "the message catalogue xx is damaged: message 2 lies outside the file"},
        {"more messages than tables", too_many, "the message catalogue xx is damaged: message 3 lies outside the file"},
        {"cut in its tables", good.substr(0, 32), "the message catalogue xx is damaged: it ends before byte 36"},
        {"out of order", CatalogueOf({{"", "h"}, {"pear", "poire"}, {"apple", "pomme"}}),
         "the message catalogue xx is damaged: its messages are not in order at message 2"},
        {"an original twice", CatalogueOf({{"", "h"}, {"apple", "pomme"}, {"apple", "pomme"}}),
         "the message catalogue xx is damaged: its messages are not in order at message 2"},
    };
    for (const Case& c : kCases) {
        try {
            MessageCatalogue catalogue(c.bytes, "xx");
            ADD_FAILURE() << c.what << ": taken";
        } catch (const Exception& error) {
            EXPECT_EQ(c.message, error.Message()) << c.what;
        }
    }
}

// The numbered places of a message, in order, as "{1}{2}".
std::string PlacesOf(std::string_view text)
{
    std::vector<std::string> places;
    for (std::size_t at = 0; at + 2 < text.size(); ++at)
        if (text[at] == '{' && text[at + 1] >= '1' && text[at + 1] <= '9' && text[at + 2] == '}')
            places.emplace_back(text.substr(at, 3));
    std::sort(places.begin(), places.end());
    std::string joined;
    for (const std::string& place : places)
        joined += place;
    return joined;
}

// Every translation has each of its original's numbered places, no other, as often: a place lost or misnumbered
// would drop or repeat what the message says. The catalogues are those the build compiled, named by
// MATRIX_CATALOGUES.
TEST(BuiltCatalogues, KeepEachMessagesPlaces)
{
    std::istringstream paths(MATRIX_CATALOGUES);
    int catalogues = 0;
    for (std::string path; std::getline(paths, path, ';'); ++catalogues) {
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const MessageCatalogue catalogue(bytes, path);
        EXPECT_FALSE(catalogue.Messages().empty()) << path;
        for (const MessageCatalogue::Message& message : catalogue.Messages())
            EXPECT_EQ(PlacesOf(message.original), PlacesOf(message.translation))
                << path << ": " << message.original << "\n -> " << message.translation;
    }
    EXPECT_GT(catalogues, 0);
}

}  // namespace
