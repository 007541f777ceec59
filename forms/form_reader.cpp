/*
 * Turns the text of a form description into a filled-in TForm in two passes. Parser reads the text
 * line by line into a tree of ObjectNode and checks only its shape; Applier then walks the tree,
 * stores each setting through a table row chosen by its key, and creates a button for each child
 * object. Values sits between the two, converting a parsed value to the type a member takes or
 * failing. Nodes and settings carry their line numbers, so that an error found in the second pass
 * can still name its line.
 */
#include "forms/form_reader.h"

#include "forms/density.h"
#include "runtime/exception.h"
#include "runtime/translation.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

using runtime::Translatable;
using runtime::Translated;

// The kind tells which of the other members holds the value; the rest stay empty or zero. Strings
// and names share the text member, so only the kind tells "true" in quotes from the bare name
// true.
struct Value {
    enum class Kind { kInteger, kString, kName, kSet } kind;
    std::string text;                // the string's characters, or the name
    int number = 0;                  // for kInteger
    std::vector<std::string> names;  // for kSet
};

// The key is kept whole, dots included: Font.Name is one key, matched as such in the settings
// tables.
struct Setting {
    int line;
    std::string key;
    Value value;
};

// Settings and children go into separate lists, each in the order written, so how the two were
// interleaved in the text is lost. The line is that of the object's header.
struct ObjectNode {
    int line;
    std::string name;
    std::string class_name;
    std::vector<Setting> settings;
    std::vector<ObjectNode> children;
};

class ReadError : public Exception {
public:
    ReadError(std::string_view source, int line, const std::string& problem)
        : Exception(Translated("{1}, line {2}: {3}", {source, std::to_string(line), problem})) {}
};

// ---- Parsing: text to a tree of objects ----

std::string_view Trim(std::string_view s)
{
    // The carriage return counts as blank because lines are split at the newline alone: text with
    // CRLF line ends leaves one at the end of each line.
    const auto first = s.find_first_not_of(" \t\r");
    // A blank string must leave here: substr would throw on a start of npos. Past this point a
    // last non-blank character is sure to exist.
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool IsName(std::string_view s)
{
    // Plain ASCII ranges, so the result does not depend on the locale, and the bytes of a UTF-8
    // letter beyond ASCII are refused.
    auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    if (s.empty() || !is_letter(s.front()))
        return false;
    for (char c : s)
        if (!is_letter(c) && !is_digit(c))
            return false;
    return true;
}

// A setting's key: a name, or names joined by dots (Font.Name).
bool IsKey(std::string_view s)
{
    // Each turn checks the part before a dot and drops it; the last part is left for the return.
    // For Font.Name it checks Font, then Name. A leading, doubled or trailing dot leaves an empty
    // part, which IsName refuses.
    for (std::size_t dot; (dot = s.find('.')) != std::string_view::npos; s.remove_prefix(dot + 1))
        if (!IsName(s.substr(0, dot)))
            return false;
    return IsName(s);
}

// A recursive descent parser whose unit is the line: a header, a setting or a closing brace each
// takes one. It consumes its text, so it serves for one parse. The nodes hold copies of their
// strings and do not depend on the text afterwards.
class Parser {
public:
    Parser(std::string_view source, std::string_view text) : source_(source), text_(text) {}

    ObjectNode ParseRoot()
    {
        std::string_view line;
        // No line was found to blame, so this error names the source only.
        if (!NextLine(line))
            throw Exception(Translated("{1}: the description is empty", {source_}));
        ObjectNode root = ParseObjectHeader(line);
        ParseObjectBody(root);
        // Blank lines and comments may still follow the form, as NextLine skips them. A second
        // object or a surplus closing brace is an error.
        if (NextLine(line))
            throw ReadError(source_, line_number_, Translated("text after the end of the form's object"));
        return root;
    }

private:
    // The next line that is not blank or a # comment, trimmed.
    bool NextLine(std::string_view& line)
    {
        while (!text_.empty()) {
            const auto end = text_.find('\n');
            line = Trim(text_.substr(0, end));
            // The last line may lack its newline; then all that remains is consumed, and the next
            // call finds nothing.
            text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
            // Counted before the line is judged, so that skipped lines count too and the number
            // matches the one an editor shows.
            ++line_number_;
            // Only a # that starts the line makes a comment. One further on belongs to the
            // setting, so it can stand in a string, but a remark after a value makes the value
            // invalid.
            if (!line.empty() && line.front() != '#')
                return true;
        }
        return false;
    }

    // Blames the line read last. An error about an earlier line has to throw ReadError with that
    // line itself.
    [[noreturn]] void Fail(const std::string& problem) const { throw ReadError(source_, line_number_, problem); }

    // "Name: Class {"
    ObjectNode ParseObjectHeader(std::string_view line) const
    {
        const auto colon = line.find(':');
        // NextLine hands out no empty line, so back() has a character to read.
        if (colon == std::string_view::npos || line.back() != '{')
            Fail(Translated("expected an object, as 'Name: Class {', or a setting, as 'Name = value'"));
        const std::string_view name = Trim(line.substr(0, colon));
        // Takes what lies between the colon and the brace. In 'Button1: TButton {' the size is 18
        // and the colon is at 7, so 9 characters are taken and trimmed to TButton. The brace comes
        // after the colon, so the length cannot fall below zero.
        const std::string_view class_name = Trim(line.substr(colon + 1, line.size() - colon - 2));
        if (!IsName(name) || !IsName(class_name))
            Fail(Translated("an object needs a name and a class, as 'Button1: TButton {'"));
        return {line_number_, std::string(name), std::string(class_name), {}, {}};
    }

    // Reads up to the brace that closes this object, which must stand alone on its line. The
    // header has been read already; nested objects are read by recursion.
    void ParseObjectBody(ObjectNode& object)
    {
        std::string_view line;
        while (NextLine(line)) {
            if (line == "}")
                return;
            // An equals sign anywhere makes the line a setting, so a string value may hold colons
            // and braces without being taken for a header.
            if (line.find('=') == std::string_view::npos) {
                object.children.push_back(ParseObjectHeader(line));
                // The reference to the new child stays valid during the recursion, which adds to
                // the child's own lists and not to the one that holds it.
                ParseObjectBody(object.children.back());
            } else {
                object.settings.push_back(ParseSetting(line));
            }
        }
        // The text has run out, so the line read last would say little; the header's line is given
        // instead. With several objects open, the innermost is the one reported.
        throw ReadError(source_, object.line, Translated("the object '{1}' is not closed with '}'", {object.name}));
    }

    // "Key = value"
    Setting ParseSetting(std::string_view line) const
    {
        // The first equals sign divides the line, so the value may contain more: Caption = "a=b"
        // gives the key Caption and the value "a=b".
        const auto equals = line.find('=');
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (!IsKey(key))
            Fail(Translated("'{1}' is not a setting's name", {key}));
        // ParseValue and ParseSet look at the first and last characters without a check of their
        // own, and rely on this one.
        if (value.empty())
            Fail(Translated("'{1}' has no value", {key}));
        return {line_number_, std::string(key), ParseValue(value)};
    }

    // The first character decides between string and set; what is left is tried as a name and then
    // as a number. The text must not be empty.
    Value ParseValue(std::string_view text) const
    {
        if (text.front() == '"') {
            // The size check catches a lone quote, which is both first and last character. There
            // are no escapes: a backslash stands for itself, and a string cannot contain a double
            // quote. An empty pair of quotes is a valid, empty string.
            if (text.size() < 2 || text.back() != '"' || text.substr(1, text.size() - 2).find('"') != std::string_view::npos)
                Fail(Translated("a string must be one text in double quotes"));
            return {Value::Kind::kString, std::string(text.substr(1, text.size() - 2)), 0, {}};
        }
        if (text.front() == '[')
            return ParseSet(text);
        if (IsName(text))
            return {Value::Kind::kName, std::string(text), 0, {}};
        int number = 0;
        // Reads decimal digits with an optional minus; a plus sign is not accepted.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // Tested before the general failure below, which would otherwise report a number that is
        // too large as no number at all.
        if (error == std::errc::result_out_of_range)
            Fail(Translated("the number {1} is out of range", {text}));
        // from_chars stops without error at the first character it cannot use, so 12px would pass
        // as 12 if the end were not compared.
        if (error != std::errc() || end != text.data() + text.size())
            Fail(Translated("'{1}' is not a number, a \"string\", a name or a [set]", {text}));
        return {Value::Kind::kInteger, {}, number, {}};
    }

    // "[name, name]"
    Value ParseSet(std::string_view text) const
    {
        // With the opening bracket already seen, this also proves that there are at least two
        // characters: a lone '[' fails here, before 2 is taken from the size.
        if (text.back() != ']')
            Fail(Translated("a set must end with ']'"));
        Value set{Value::Kind::kSet, {}, 0, {}};
        std::string_view items = Trim(text.substr(1, text.size() - 2));
        // An empty set, [], skips the loop and is valid.
        while (!items.empty()) {
            const auto comma = items.find(',');
            const std::string_view item = Trim(items.substr(0, comma));
            if (!IsName(item))
                Fail(Translated("a set holds names separated by commas"));
            set.names.emplace_back(item);
            items = comma == std::string_view::npos ? std::string_view() : Trim(items.substr(comma + 1));
            // A comma must be followed by another name. After [fsBold,] nothing is left, and the
            // loop would end and accept it. A doubled comma is caught above, as an empty name.
            if (comma != std::string_view::npos && items.empty())
                Fail(Translated("a set holds names separated by commas"));
        }
        return set;
    }

    std::string_view source_;
    std::string_view text_;
    // The number of the line read last, counted from 1; zero until the first is read.
    int line_number_ = 0;
};

// ---- Applying: the tree to the form and its components ----

template <class T>
struct Named {
    std::string_view name;
    T value;
};

// The value of the entry of that name, or null.
template <class T, std::size_t N>
const T* Find(std::string_view name, const Named<T> (&table)[N])
{
    // Names are compared exactly, upper and lower case included. The tables are short, so a linear
    // search serves.
    for (const Named<T>& entry : table)
        if (entry.name == name)
            return &entry.value;
    return nullptr;
}

const Named<TColor> kColours[] = {{"clBtnFace", clBtnFace}, {"clWindowText", clWindowText}};
const Named<int> kCharsets[] = {{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}};
const Named<unsigned> kFontStyles[] = {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};
// The truth values are ordinary names in a description, not a kind of their own, so they are
// looked up like colours.
const Named<bool> kBooleans[] = {{"false", false}, {"true", true}};

// Reads a setting's value as the member it sets takes it; a value of another kind, or out of its range,
// fails with the description's name and the line.
class Values {
public:
    Values(std::string_view source, const FormBindings& bindings) : source_(source), bindings_(bindings) {}

    [[noreturn]] void Fail(int line, const std::string& problem) const { throw ReadError(source_, line, problem); }

    int Integer(const Setting& s) const
    {
        // The wording goes in as English text; Expect translates it only when the check fails.
        Expect(s, Value::Kind::kInteger, Translatable("a number"));
        return s.value.number;
    }

    // The density the form is laid out at, which its places and sizes are scaled from.
    int PixelsPerInch(const Setting& s) const
    {
        const int pixels_per_inch = Integer(s);
        if (pixels_per_inch < forms::kFewestPixelsPerInch || pixels_per_inch > forms::kMostPixelsPerInch)
            Fail(s.line, Translated("'PixelsPerInch' must be from {1} to {2}, not {3}",
                                    {std::to_string(forms::kFewestPixelsPerInch),
                                     std::to_string(forms::kMostPixelsPerInch), std::to_string(pixels_per_inch)}));
        return pixels_per_inch;
    }

    std::string String(const Setting& s) const
    {
        Expect(s, Value::Kind::kString, Translatable("a \"string\""));
        return s.value.text;
    }

    template <class T, std::size_t N>
    T Lookup(const Setting& s, const Named<T> (&table)[N], const char* what) const
    {
        Expect(s, Value::Kind::kName, Translatable("a name"));
        return LookupName(s.line, s.value.text, table, what);
    }

    unsigned FontStyle(const Setting& s) const
    {
        Expect(s, Value::Kind::kSet, Translatable("a [set] of font styles"));
        unsigned style = 0;
        // An empty set gives 0, no style at all, and a style named twice changes nothing.
        for (const std::string& name : s.value.names)
            style |= LookupName(s.line, name, kFontStyles, Translatable("font style"));
        return style;
    }

    // The creation event always fires once construction is complete; the old order is not supported.
    bool CreateOrder(const Setting& s) const
    {
        // The setting may still be written as false, which is stored; only true is refused.
        if (Lookup(s, kBooleans, Translatable("truth value")))
            Fail(s.line,
                 Translated("OldCreateOrder = true is not supported: OnCreate fires once construction is complete"));
        return false;
    }

    TNotifyEvent Handler(const Setting& s) const
    {
        Expect(s, Value::Kind::kName, Translatable("the name of a handler"));
        // The name is resolved while the description is read, so a misspelt handler is reported
        // with its line and not when the event is due.
        TNotifyEvent handler = bindings_.find_handler(s.value.text);
        if (!handler)
            Fail(s.line, Translated("no handler named '{1}' in {2}", {s.value.text, bindings_.class_name}));
        return handler;
    }

private:
    // WHAT, in English, names the kind of value the setting takes.
    void Expect(const Setting& s, Value::Kind kind, const char* what) const
    {
        if (s.value.kind != kind)
            Fail(s.line, Translated("'{1}' takes {2}", {s.key, Translated(what)}));
    }

    // Takes the line and name apart from a Setting, since a set's names are looked up one by one
    // and share one setting. It needs no return at the end because Fail does not return.
    template <class T, std::size_t N>
    T LookupName(int line, const std::string& name, const Named<T> (&table)[N], const char* what) const
    {
        if (const T* value = Find(name, table))
            return *value;
        Fail(line, Translated("unknown {1} '{2}'", {Translated(what), name}));
    }

    std::string_view source_;
    const FormBindings& bindings_;
};

// Each class's settings, a row a setting: its key, and how its value is read and stored.
template <class Target>
using Store = void (*)(const Values& values, const Setting& s, Target& target);

// Every control's, a form's and a button's alike.
const Named<Store<TControl>> kControlSettings[] = {
    {"Left", [](const Values& v, const Setting& s, TControl& c) { c.Left = v.Integer(s); }},
    {"Top", [](const Values& v, const Setting& s, TControl& c) { c.Top = v.Integer(s); }},
    {"Width", [](const Values& v, const Setting& s, TControl& c) { c.Width = v.Integer(s); }},
    {"Height", [](const Values& v, const Setting& s, TControl& c) { c.Height = v.Integer(s); }},
    {"Caption", [](const Values& v, const Setting& s, TControl& c) { c.Caption = v.String(s); }},
};

// Only what a button adds. Apply falls back to the control's table for the rest, so a row there
// serves forms and buttons both.
const Named<Store<TButton>> kButtonSettings[] = {
    {"TabOrder", [](const Values& v, const Setting& s, TButton& b) { b.TabOrder = v.Integer(s); }},
};

// To support another setting, add a row: the lambda captures nothing and so converts to the plain
// function pointer in Store. A dotted key has no special handling; its lambda names the nested
// member.
const Named<Store<TForm>> kFormSettings[] = {
    {"Color",
     [](const Values& v, const Setting& s, TForm& f) { f.Color = v.Lookup(s, kColours, Translatable("colour")); }},
    {"Font.Charset",
     [](const Values& v, const Setting& s, TForm& f) {
         f.Font.Charset = v.Lookup(s, kCharsets, Translatable("character set"));
     }},
    {"Font.Color",
     [](const Values& v, const Setting& s, TForm& f) { f.Font.Color = v.Lookup(s, kColours, Translatable("colour")); }},
    {"Font.Height", [](const Values& v, const Setting& s, TForm& f) { f.Font.Height = v.Integer(s); }},
    {"Font.Name", [](const Values& v, const Setting& s, TForm& f) { f.Font.Name = v.String(s); }},
    {"Font.Style", [](const Values& v, const Setting& s, TForm& f) { f.Font.Style = v.FontStyle(s); }},
    {"PixelsPerInch", [](const Values& v, const Setting& s, TForm& f) { f.PixelsPerInch = v.PixelsPerInch(s); }},
    {"TextHeight", [](const Values& v, const Setting& s, TForm& f) { f.TextHeight = v.Integer(s); }},
    {"OldCreateOrder", [](const Values& v, const Setting& s, TForm& f) { f.OldCreateOrder = v.CreateOrder(s); }},
    {"OnCreate", [](const Values& v, const Setting& s, TForm& f) { f.OnCreate = v.Handler(s); }},
};

// Applies a setting through the row of its key, in the class's own table or else in every control's.
template <class Target, std::size_t N>
void Apply(const Values& values, const Setting& s, Target& target, const Named<Store<Target>> (&table)[N],
           std::string_view class_name)
{
    // The class's own table comes first, so a row there would take precedence over a control's row
    // with the same key.
    if (const Store<Target>* store = Find(s.key, table))
        (*store)(values, s, target);
    else if (const Store<TControl>* control_store = Find(s.key, kControlSettings))
        (*control_store)(values, s, target);
    else
        values.Fail(s.line, Translated("unknown setting '{1}' for a {2}", {s.key, class_name}));
}

class Applier {
public:
    Applier(std::string_view source, const FormBindings& bindings) : values_(source, bindings), bindings_(bindings) {}

    void ApplyForm(const ObjectNode& root, TForm& form) const
    {
        if (root.class_name != bindings_.class_name)
            values_.Fail(root.line,
                         Translated("the form's class is {1}, not {2}", {bindings_.class_name, root.class_name}));
        form.Name = root.name;
        // Settings apply in the order written, and a key given twice is not refused: the later
        // value overwrites the earlier. All of the form's settings are in place before its first
        // button is made.
        for (const Setting& setting : root.settings)
            Apply(values_, setting, form, kFormSettings, bindings_.class_name);
        for (const ObjectNode& child : root.children)
            CreateButton(child, form);
    }

private:
    void CreateButton(const ObjectNode& object, TForm& form) const
    {
        if (object.class_name != "TButton")
            values_.Fail(object.line, Translated("unknown class '{1}'", {object.class_name}));
        if (!object.children.empty())
            values_.Fail(object.children.front().line, Translated("a TButton holds no objects"));
        // Checked before the new button exists, so it cannot be found as its own duplicate. The
        // search covers whatever components the form holds, not only those from this description.
        for (const TComponent* component : form.Components())
            if (component->Name == object.name)
                values_.Fail(object.line, Translated("a second component named '{1}'", {object.name}));
        // The button is handed to the form at construction; nothing here deletes it, even when a
        // later step throws.
        auto* button = new TButton(&form);
        button->Name = object.name;
        for (const Setting& setting : object.settings)
            Apply(values_, setting, *button, kButtonSettings, "TButton");
        // Done last, so the form's field is set only once the button's settings have all been
        // applied. A false result means that the class has no field of that name to take it.
        if (!bindings_.assign_field(object.name, *button))
            values_.Fail(object.line,
                         Translated("{1} has no published TButton field '{2}'", {bindings_.class_name, object.name}));
    }

    Values values_;
    const FormBindings& bindings_;
};

}  // namespace

void ReadFormDescription(std::string_view source, std::string_view text, TForm& form, const FormBindings& bindings)
{
    // ParseRoot is an argument, so the whole text is parsed before ApplyForm starts: a syntax
    // error leaves the form untouched. An error while applying leaves in place what was set before
    // it.
    Applier(source, bindings).ApplyForm(Parser(source, text).ParseRoot(), form);
}
