// The form description reader on the program's real TFORM1, on a form with every setting changed
// from its default, on each font style alone, and on broken descriptions.
#include "tests/forms/forms_test.h"

#include "forms/form_reader.h"
#include "forms/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The resource name is the same whatever text is read, so each expected error message below begins
// with TFORM1, even for a text made up by a test.
void Read(std::string_view text, TestForm1& form)
{
    ReadFormDescription("TFORM1", text, form, BindingsOf(form));
}

TEST(FormReader, ReadsTheMainWindow)
{
    // The form has no owner and lives on the stack. The button that the reader creates belongs to
    // the form and is destroyed with it.
    TestForm1 form(nullptr);
    Read(forms::ResourceBytes("TFORM1"), form);

    EXPECT_EQ("Form1", form.Name);
    EXPECT_EQ(192, form.Left);
    EXPECT_EQ(114, form.Top);
    EXPECT_EQ(870, form.Width);
    EXPECT_EQ(640, form.Height);
    EXPECT_EQ("Form1", form.Caption);
    EXPECT_EQ(clBtnFace, form.Color);
    EXPECT_EQ(1, form.Font.Charset);
    EXPECT_EQ(clWindowText, form.Font.Color);
    EXPECT_EQ(-11, form.Font.Height);
    EXPECT_EQ("MS Sans Serif", form.Font.Name);
    EXPECT_EQ(0u, form.Font.Style);
    EXPECT_EQ(96, form.PixelsPerInch);
    EXPECT_EQ(13, form.TextHeight);
    EXPECT_FALSE(form.OldCreateOrder);

    ASSERT_NE(nullptr, form.Button1);
    // One check for two results: the published field points at the new button, and that same
    // button is the only component on the form's list.
    EXPECT_EQ(std::vector<TComponent*>{form.Button1}, form.Components());
    EXPECT_EQ(&form, form.Button1->Owner());
    EXPECT_EQ("Button1", form.Button1->Name);
    EXPECT_EQ(344, form.Button1->Left);
    EXPECT_EQ(272, form.Button1->Top);
    EXPECT_EQ(75, form.Button1->Width);
    EXPECT_EQ(25, form.Button1->Height);
    EXPECT_EQ("Button1", form.Button1->Caption);
    EXPECT_EQ(0, form.Button1->TabOrder);

    // Reading binds the handler; firing it is the application's job.
    ASSERT_TRUE(form.OnCreate);
    EXPECT_TRUE(form.creations.empty());
    // Fired by hand, since no application takes part here. The record it leaves shows that the
    // name in the description was bound to this form's own handler.
    form.OnCreate(&form);
    ASSERT_EQ(1u, form.creations.size());
    EXPECT_EQ(&form, form.creations[0].sender);
}

// The main window's values are mostly the defaults, so this form changes each one.
TEST(FormReader, AppliesEverySetting)
{
    TestForm1 form(nullptr);
    // The text also holds what a reader could trip over: a comment before the object, a blank
    // line, CR LF line ends, and a caption containing the ':' and '=' that elsewhere mark an
    // object and a setting. Inside the quotes they must stay plain text.
    Read("# Saved on Windows: every line ends in CR LF.\r\n"
         "Main: TForm1 {\r\n"
         "\r\n"
         "    Caption = \"Sums: a = b\"\r\n"
         "    Color = clWindowText\r\n"
         "    Font.Charset = ANSI_CHARSET\r\n"
         "    Font.Color = clBtnFace\r\n"
         "    Font.Height = 16\r\n"
         "    Font.Name = \"Courier New\"\r\n"
         "    Font.Style = [fsBold, fsStrikeOut]\r\n"
         "    PixelsPerInch = 120\r\n"
         "    TextHeight = 15\r\n"
         "    Button1: TButton {\r\n"
         "        TabOrder = 3\r\n"
         "    }\r\n"
         "}\r\n",
         form);

    // The name comes from the object's header line, where it stands before the colon, and not from
    // the class or the resource.
    EXPECT_EQ("Main", form.Name);
    EXPECT_EQ("Sums: a = b", form.Caption);
    EXPECT_EQ(clWindowText, form.Color);
    EXPECT_EQ(0, form.Font.Charset);
    EXPECT_EQ(clBtnFace, form.Font.Color);
    EXPECT_EQ(16, form.Font.Height);
    EXPECT_EQ("Courier New", form.Font.Name);
    // A style is a set of bits, so the two names in the brackets are expected as one value joined
    // with a bitwise or.
    EXPECT_EQ(fsBold | fsStrikeOut, form.Font.Style);
    EXPECT_EQ(120, form.PixelsPerInch);
    EXPECT_EQ(15, form.TextHeight);
    // The description has no OnCreate line, so the handler stays empty even though the class has
    // one to offer.
    EXPECT_FALSE(form.OnCreate);
    ASSERT_NE(nullptr, form.Button1);
    EXPECT_EQ(3, form.Button1->TabOrder);
}

TEST(FormReader, ReadsEachFontStyleAlone)
{
    struct Style {
        const char* text;
        unsigned style;
    };
    // The combined set in the test above would look the same if the reader had swapped fsBold and
    // fsStrikeOut, because both bits are set either way. One style at a time shows such a mix-up.
    const Style styles[] = {
        {"[fsBold]", fsBold},
        {"[fsItalic]", fsItalic},
        {"[fsUnderline]", fsUnderline},
        {"[fsStrikeOut]", fsStrikeOut},
    };
    for (const Style& c : styles) {
        SCOPED_TRACE(c.text);
        // A new form for each style, so that no bit set by an earlier round can remain.
        TestForm1 form(nullptr);
        Read(std::string("Form1: TForm1 {\n    Font.Style = ") + c.text + "\n}\n", form);
        EXPECT_EQ(c.style, form.Font.Style);
    }
}

// The bounds themselves are densities a form may be laid out at; one beyond each is refused below.
TEST(FormReader, AcceptsTheFewestAndTheMostPixelsPerInch)
{
    // Both ends belong to the range. The broken descriptions below include 47 and 481, so a limit
    // that moves by one in either direction fails one of the two tests.
    for (const int pixels_per_inch : {48, 480}) {
        SCOPED_TRACE(pixels_per_inch);
        TestForm1 form(nullptr);
        Read("Form1: TForm1 {\n    PixelsPerInch = " + std::to_string(pixels_per_inch) + "\n}\n", form);
        EXPECT_EQ(pixels_per_inch, form.PixelsPerInch);
    }
}

std::string ErrorReading(std::string_view text)
{
    // Each text gets its own form, because a reading that fails part of the way may already have
    // changed some settings or created a button.
    TestForm1 form(nullptr);
    return ErrorFrom([&] { Read(text, form); });
}

// The message is compared as a whole, with its line number, so rewording an error in the reader
// means changing its row here too.
struct BadDescription {
    const char* text;
    const char* message;
};

// Each of these goes between "Form1: TForm1 {" on line 1 and a closing "}", so it starts on line 2.
const BadDescription kBadBodies[] = {
    {"    Label1: TLabel {\n    }\n", "TFORM1, line 2: unknown class 'TLabel'"},
    {"    Visible = true\n", "TFORM1, line 2: unknown setting 'Visible' for a TForm1"},
    {"    TabOrder = 1\n", "TFORM1, line 2: unknown setting 'TabOrder' for a TForm1"},
    {"    Button1: TButton {\n        Color = clBtnFace\n    }\n", "TFORM1, line 3: unknown setting 'Color' for a TButton"},
    {"    Width = \"x\"\n", "TFORM1, line 2: 'Width' takes a number"},
    {"    Caption = Form1\n", "TFORM1, line 2: 'Caption' takes a \"string\""},
    {"    Font.Style = fsBold\n", "TFORM1, line 2: 'Font.Style' takes a [set] of font styles"},
    {"    Color = clPurple\n", "TFORM1, line 2: unknown colour 'clPurple'"},
    {"    Font.Charset = OEM_CHARSET\n", "TFORM1, line 2: unknown character set 'OEM_CHARSET'"},
    {"    Font.Style = [fsBold, fsShadow]\n", "TFORM1, line 2: unknown font style 'fsShadow'"},
    {"    OnCreate = FormShow\n", "TFORM1, line 2: no handler named 'FormShow' in TForm1"},
    {"    Width = 4294967296\n", "TFORM1, line 2: the number 4294967296 is out of range"},
    {"    PixelsPerInch = 0\n", "TFORM1, line 2: 'PixelsPerInch' must be from 48 to 480, not 0"},
    {"    PixelsPerInch = -96\n", "TFORM1, line 2: 'PixelsPerInch' must be from 48 to 480, not -96"},
    {"    PixelsPerInch = 47\n", "TFORM1, line 2: 'PixelsPerInch' must be from 48 to 480, not 47"},
    {"    PixelsPerInch = 481\n", "TFORM1, line 2: 'PixelsPerInch' must be from 48 to 480, not 481"},
    {"    Width = 12px\n", "TFORM1, line 2: '12px' is not a number, a \"string\", a name or a [set]"},
    {"    Width =\n", "TFORM1, line 2: 'Width' has no value"},
    {"    Font..Name = \"Arial\"\n", "TFORM1, line 2: 'Font..Name' is not a setting's name"},
    {"    Caption = \"Form1\n", "TFORM1, line 2: a string must be one text in double quotes"},
    {"    Font.Style = [fsBold\n", "TFORM1, line 2: a set must end with ']'"},
    {"    Font.Style = [fsBold,]\n", "TFORM1, line 2: a set holds names separated by commas"},
    {"    OldCreateOrder = true\n",
     "TFORM1, line 2: OldCreateOrder = true is not supported: OnCreate fires once construction is complete"},
    {"    Button1 TButton {\n    }\n",
     "TFORM1, line 2: expected an object, as 'Name: Class {', or a setting, as 'Name = value'"},
    {"    Button1: {\n    }\n", "TFORM1, line 2: an object needs a name and a class, as 'Button1: TButton {'"},
    {"    Button2: TButton {\n    }\n", "TFORM1, line 2: TForm1 has no published TButton field 'Button2'"},
    {"    Button1: TButton {\n        Inner: TButton {\n        }\n    }\n", "TFORM1, line 3: a TButton holds no objects"},
    {"    Button1: TButton {\n    }\n    Button1: TButton {\n    }\n", "TFORM1, line 4: a second component named 'Button1'"},
};

TEST(FormReader, RejectsBrokenSettingsAndObjects)
{
    for (const BadDescription& c : kBadBodies) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.message, ErrorReading(std::string("Form1: TForm1 {\n") + c.text + "}\n"));
    }
}

const BadDescription kBadDescriptions[] = {
    {"Form2: TForm2 {\n}\n", "TFORM1, line 1: the form's class is TForm1, not TForm2"},
    {"Form1: TForm1 {\n    Width = 1\n", "TFORM1, line 1: the object 'Form1' is not closed with '}'"},
    {"Form1: TForm1 {\n}\n\n}\n", "TFORM1, line 4: text after the end of the form's object"},
    {"Form1 = TForm1\n", "TFORM1, line 1: expected an object, as 'Name: Class {', or a setting, as 'Name = value'"},
    {"# Nothing but a comment.\n\n", "TFORM1: the description is empty"},
    {"", "TFORM1: the description is empty"},
};

TEST(FormReader, RejectsBrokenDescriptions)
{
    for (const BadDescription& c : kBadDescriptions) {
        // The text names the failing row in the test's output. For the last row it is empty, so
        // there the expected message has to identify the case.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.message, ErrorReading(c.text));
    }
}

}  // namespace
