// The icon decoder on the program's own icon, on copies of it broken one byte at a time, and on a
// smaller icon built here.
//
// The icon file: a 6-byte header (its type at byte 2), one 16-byte directory entry, then at byte 22 the
// image's 40-byte header (bits a pixel at 36, compression at 38, colours used at 54), a 16-colour
// palette, the 32x32 pixels at 4 bits each bottom row first, and from byte 638 the transparency mask.
#include "tests/forms/forms_test.h"

#include "forms/icon.h"
#include "forms/resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using Rgba = std::array<int, 4>;

Rgba PixelAt(const forms::IconImage& icon, int x, int y)
{
    const auto at = static_cast<std::size_t>(4 * (y * icon.width + x));
    return {icon.rgba[at], icon.rgba[at + 1], icon.rgba[at + 2], icon.rgba[at + 3]};
}

std::string ProgramIcon() { return std::string(forms::ResourceBytes("MAINICON")); }

std::string WithByte(std::string bytes, std::size_t offset, char value)
{
    bytes.at(offset) = value;
    return bytes;
}

std::string ErrorDecoding(const std::string& bytes)
{
    return ErrorFrom([&] { forms::DecodeIcon("mainicon.ico", bytes); });
}

void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> 8 * i & 0xFF);
}

// A 16x16 icon of 4 bits a pixel, whose column x has colour x of a palette of `colours` entries; colour i
// is red 17 i, green 255 - 17 i, blue i. The pixels on the diagonal from the top left are transparent.
// A colour row is 8 bytes, but a mask row is 2 bytes of bits then 2 of padding.
std::string SixteenColumnIcon(std::uint32_t colours)
{
    std::string bytes;
    for (std::uint32_t word : {0u, 1u, 1u})  // an icon file of one image
        AppendLittleEndian(bytes, word, 2);
    bytes += std::string{16, 16, 0, 0};  // the entry: width, height, no colour count, reserved
    AppendLittleEndian(bytes, 1, 2);     // planes
    AppendLittleEndian(bytes, 4, 2);     // bits a pixel
    AppendLittleEndian(bytes, 40 + 4 * colours + 16 * 8 + 16 * 4, 4);
    AppendLittleEndian(bytes, 22, 4);    // the image's offset

    // The image header: its size, the width, the height of the colours and the mask together, one plane,
    // 4 bits a pixel, then compression, image size, horizontal and vertical resolution, colours used and
    // colours important.
    for (std::uint32_t field : {40u, 16u, 32u})
        AppendLittleEndian(bytes, field, 4);
    AppendLittleEndian(bytes, 1, 2);
    AppendLittleEndian(bytes, 4, 2);
    for (std::uint32_t field : {0u, 0u, 0u, 0u, colours, 0u})
        AppendLittleEndian(bytes, field, 4);

    for (std::uint32_t i = 0; i < colours; ++i)
        bytes += std::string{static_cast<char>(i), static_cast<char>(255 - 17 * i), static_cast<char>(17 * i), 0};
    for (int row = 0; row < 16; ++row)  // every row alike, two pixels a byte, the left one high
        for (int x = 0; x < 16; x += 2)
            bytes += static_cast<char>(x << 4 | (x + 1));
    for (int stored_row = 0; stored_row < 16; ++stored_row) {  // bottom row first
        const int transparent_x = 15 - stored_row;
        const std::uint32_t bits = 0x8000u >> transparent_x;
        bytes += std::string{static_cast<char>(bits >> 8), static_cast<char>(bits & 0xFF), 0, 0};
    }
    return bytes;
}

// The icon is an 8x8 grid of 4-pixel cells: three rows and columns of the cell's colour, then a navy
// grid line. The cells on the diagonal are blue, the one in column 2 of row 5 red, the others white.
TEST(DecodeIcon, DecodesTheProgramIcon)
{
    const forms::IconImage icon = forms::DecodeIcon("MAINICON", ProgramIcon());
    ASSERT_EQ(32, icon.width);
    ASSERT_EQ(32, icon.height);
    ASSERT_EQ(32u * 32u * 4u, icon.rgba.size());

    constexpr Rgba kBlue{0, 0, 255, 255};
    constexpr Rgba kNavy{0, 0, 128, 255};
    constexpr Rgba kRed{255, 0, 0, 255};
    constexpr Rgba kWhite{255, 255, 255, 255};
    EXPECT_EQ(kBlue, PixelAt(icon, 0, 0));
    EXPECT_EQ(kNavy, PixelAt(icon, 3, 0));
    EXPECT_EQ(kNavy, PixelAt(icon, 0, 3));
    EXPECT_EQ(kWhite, PixelAt(icon, 4, 0));
    EXPECT_EQ(kRed, PixelAt(icon, 8, 20));
    EXPECT_EQ(kRed, PixelAt(icon, 10, 22));
    EXPECT_EQ(kNavy, PixelAt(icon, 11, 20));
    EXPECT_EQ(kNavy, PixelAt(icon, 8, 23));
    EXPECT_EQ(kBlue, PixelAt(icon, 28, 28));
    EXPECT_EQ(kNavy, PixelAt(icon, 31, 31));

    int not_opaque = 0;
    for (std::size_t alpha = 3; alpha < icon.rgba.size(); alpha += 4)
        not_opaque += icon.rgba[alpha] != 255;
    EXPECT_EQ(0, not_opaque);
}

// The mask's first row is the bottom one, its first bit the leftmost pixel.
TEST(DecodeIcon, AMaskBitMakesItsPixelTransparent)
{
    const forms::IconImage icon = forms::DecodeIcon("MAINICON", WithByte(ProgramIcon(), 638, '\x80'));
    EXPECT_EQ((Rgba{0, 0, 128, 0}), PixelAt(icon, 0, 31));
    EXPECT_EQ((Rgba{0, 0, 128, 255}), PixelAt(icon, 1, 31));
    EXPECT_EQ((Rgba{0, 0, 255, 255}), PixelAt(icon, 0, 0));
}

TEST(DecodeIcon, DecodesAnIconWhoseMaskRowsArePadded)
{
    const forms::IconImage icon = forms::DecodeIcon("sixteen.ico", SixteenColumnIcon(16));
    ASSERT_EQ(16, icon.width);
    ASSERT_EQ(16, icon.height);
    ASSERT_EQ(16u * 16u * 4u, icon.rgba.size());

    EXPECT_EQ((Rgba{0, 255, 0, 0}), PixelAt(icon, 0, 0));
    EXPECT_EQ((Rgba{17, 238, 1, 255}), PixelAt(icon, 1, 0));
    EXPECT_EQ((Rgba{255, 0, 15, 255}), PixelAt(icon, 15, 0));
    EXPECT_EQ((Rgba{119, 136, 7, 0}), PixelAt(icon, 7, 7));
    EXPECT_EQ((Rgba{136, 119, 8, 255}), PixelAt(icon, 8, 7));
    EXPECT_EQ((Rgba{136, 119, 8, 0}), PixelAt(icon, 8, 8));
    EXPECT_EQ((Rgba{0, 255, 0, 255}), PixelAt(icon, 0, 15));
    EXPECT_EQ((Rgba{255, 0, 15, 0}), PixelAt(icon, 15, 15));

    int transparent = 0;
    for (std::size_t alpha = 3; alpha < icon.rgba.size(); alpha += 4)
        transparent += icon.rgba[alpha] == 0;
    EXPECT_EQ(16, transparent);
}

TEST(DecodeIcon, RejectsFilesThatAreNotAPaletteIcon)
{
    const std::string icon = ProgramIcon();
    struct Broken {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Broken cases[] = {
        {"empty", "", "mainicon.ico: not a usable icon: the file ends early"},
        {"cut off in the pixels", icon.substr(0, 400), "mainicon.ico: not a usable icon: the file ends early"},
        {"a cursor", WithByte(icon, 2, 2), "mainicon.ico: not a usable icon: no icon directory"},
        {"a PNG image", WithByte(icon, 22, '\x89'), "mainicon.ico: not a usable icon: the image is not a bitmap"},
        {"24 bits a pixel", WithByte(icon, 36, 24), "mainicon.ico: not a usable icon: 24 bits a pixel is not a palette image"},
        {"run-length compressed", WithByte(icon, 38, 2), "mainicon.ico: not a usable icon: the bitmap is compressed"},
        {"pixels of colour 15 in a palette of 15", SixteenColumnIcon(15),
         "mainicon.ico: not a usable icon: a pixel's colour is outside the palette"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.message, ErrorDecoding(c.bytes));
    }
}

// The image header claims 2^30 palette colours, far more than the 766-byte file holds.
TEST(DecodeIcon, RejectsAPaletteLongerThanTheFile)
{
    EXPECT_THAT(ErrorDecoding(WithByte(ProgramIcon(), 57, '\x40')), ::testing::StartsWith("mainicon.ico: not a usable icon: "));
}

}  // namespace
