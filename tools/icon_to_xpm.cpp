// Writes an icon file (.ico) as an XPM image, the form the desktop's icon theme takes:
//   icon_to_xpm INPUT.ico OUTPUT.xpm
#include "forms/exception.h"
#include "forms/icon.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const char* path)
{
    // Binary mode keeps the icon's bytes as they are; text mode on Windows would translate line
    // endings.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Exception(std::string("cannot open ") + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// An XPM colour: "None" for a transparent pixel, else #RRGGBB.
std::string XpmColour(const std::uint8_t* rgba)
{
    // Only alpha 0 counts as transparent, whatever the RGB, so such pixels share one table entry;
    // partial alpha is dropped and the pixel comes out opaque.
    if (rgba[3] == 0)
        return "None";
    // Seven characters, # and six hex digits, plus the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", rgba[0], rgba[1], rgba[2]);
    return text;
}

std::string ToXpm(const forms::IconImage& icon)
{
    static const std::string kSymbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::map<std::string, char> symbols;
    // Pixel rows are built first because the header needs the final colour count and the colour
    // table precedes the pixels.
    std::string rows;
    for (int y = 0; y < icon.height; ++y) {
        rows += "\"";
        for (int x = 0; x < icon.width; ++x) {
            // Four bytes a pixel, row by row: at width 16, x 3, y 2 is pixel 35, byte 140.
            const std::string colour = XpmColour(&icon.rgba[static_cast<std::size_t>(y * icon.width + x) * 4]);
            if (!symbols.count(colour)) {
                // The 62 symbols run out at the 63rd distinct colour, "None" included.
                if (symbols.size() == kSymbols.size())
                    throw Exception("the icon has more colours than an XPM of one character a pixel can name");
                // C++17 evaluates the right side first, so the size is read before the insertion:
                // the first colour gets '0'.
                symbols[colour] = kSymbols[symbols.size()];
            }
            rows += symbols[colour];
        }
        rows += y + 1 < icon.height ? "\",\n" : "\"\n";
    }
    std::string xpm = "/* XPM */\nstatic const char* icon[] = {\n\"" + std::to_string(icon.width) + " " +
                      std::to_string(icon.height) + " " + std::to_string(symbols.size()) + " 1\",\n";
    for (const auto& [colour, symbol] : symbols)
        xpm += std::string("\"") + symbol + " c " + colour + "\",\n";
    return xpm + rows + "};\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: icon_to_xpm INPUT.ico OUTPUT.xpm\n";
        return 2;
    }
    try {
        // Decoding finishes before the output is opened, so a bad icon doesn't truncate an
        // existing file.
        const std::string xpm = ToXpm(forms::DecodeIcon(argv[1], ReadFile(argv[1])));
        std::ofstream out(argv[2], std::ios::binary);
        // Flushing here brings out errors in buffered writes before success is reported.
        if (!(out << xpm) || !out.flush())
            throw Exception(std::string("cannot write ") + argv[2]);
    } catch (const Exception& exception) {
        std::cerr << "icon_to_xpm: " << exception.Message() << "\n";
        return 1;
    }
    return 0;
}
