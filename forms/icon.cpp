#include "forms/icon.h"

#include "runtime/exception.h"
#include "runtime/translation.h"

#include <string>

namespace forms {
namespace {

using runtime::Translated;

class ByteReader {
public:
    ByteReader(std::string_view source, std::string_view bytes) : source_(source), bytes_(bytes) {}

    std::uint32_t Byte(std::size_t offset) const
    {
        if (offset >= bytes_.size())
            Fail(Translated("the file ends early"));
        return static_cast<std::uint8_t>(bytes_[offset]);
    }
    std::uint32_t Word(std::size_t offset) const { return Byte(offset) | Byte(offset + 1) << 8; }
    std::uint32_t DoubleWord(std::size_t offset) const { return Word(offset) | Word(offset + 2) << 16; }

    [[noreturn]] void Fail(const std::string& problem) const
    {
        throw Exception(Translated("{1}: not a usable icon: {2}", {source_, problem}));
    }

private:
    std::string_view source_;
    std::string_view bytes_;
};

// Rows of a bitmap are padded to 4 bytes and stored bottom row first.
std::size_t RowBytes(int width, std::uint32_t bits_per_pixel)
{
    // Rounds up to whole 32-bit units: 33 pixels of 1 bit give 64 / 32 * 4 = 8 bytes.
    return (static_cast<std::size_t>(width) * bits_per_pixel + 31) / 32 * 4;
}

std::uint32_t PixelBits(const ByteReader& in, std::size_t row_start, int x, std::uint32_t bits_per_pixel)
{
    const std::size_t bit = static_cast<std::size_t>(x) * bits_per_pixel;
    const std::uint32_t byte = in.Byte(row_start + bit / 8);
    // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 starts at bit 12, so byte 1 is
    // shifted by 0 and its low half kept. This needs a depth of 1, 4 or 8, where no pixel crosses
    // a byte.
    return byte >> (8 - bits_per_pixel - bit % 8) & ((1u << bits_per_pixel) - 1);
}

}  // namespace

IconImage DecodeIcon(std::string_view source, std::string_view bytes)
{
    const ByteReader in(source, bytes);
    if (in.Word(0) != 0 || in.Word(2) != 1 || in.Word(4) == 0)
        in.Fail(Translated("no icon directory"));
    const std::size_t image = in.DoubleWord(6 + 12);  // the first entry's offset
    if (in.DoubleWord(image) != 40)
        in.Fail(Translated("the image is not a bitmap"));
    const auto width = static_cast<int>(in.DoubleWord(image + 4));
    const auto height = static_cast<int>(in.DoubleWord(image + 8) / 2);  // the colour bitmap, then the mask
    const std::uint32_t bits_per_pixel = in.Word(image + 14);
    if (width <= 0 || width > 256 || height <= 0 || height > 256)
        in.Fail(Translated("the size is out of range"));
    if (bits_per_pixel != 1 && bits_per_pixel != 4 && bits_per_pixel != 8)
        in.Fail(Translated("{1} bits a pixel is not a palette image", {std::to_string(bits_per_pixel)}));
    if (in.DoubleWord(image + 16) != 0)
        in.Fail(Translated("the bitmap is compressed"));

    const std::size_t palette = image + 40;
    const std::uint32_t used_colours = in.DoubleWord(image + 32);
    const std::uint32_t colours = used_colours ? used_colours : 1u << bits_per_pixel;
    if (colours > 1u << bits_per_pixel)
        in.Fail(Translated("the palette holds more colours than its pixels can name"));
    const std::size_t colour_bitmap = palette + std::size_t{4} * colours;
    const std::size_t mask = colour_bitmap + RowBytes(width, bits_per_pixel) * static_cast<std::size_t>(height);

    IconImage icon{width, height, {}};
    icon.rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const auto stored_row = static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t index = PixelBits(in, colour_bitmap + stored_row * RowBytes(width, bits_per_pixel), x, bits_per_pixel);
            if (index >= colours)
                in.Fail(Translated("a pixel's colour is outside the palette"));
            const bool transparent = PixelBits(in, mask + stored_row * RowBytes(width, 1), x, 1) != 0;
            const std::size_t entry = palette + std::size_t{4} * index;  // blue, green, red, unused
            icon.rgba.push_back(static_cast<std::uint8_t>(in.Byte(entry + 2)));
            icon.rgba.push_back(static_cast<std::uint8_t>(in.Byte(entry + 1)));
            icon.rgba.push_back(static_cast<std::uint8_t>(in.Byte(entry)));
            icon.rgba.push_back(transparent ? 0 : 255);
        }
    }
    return icon;
}

}  // namespace forms
