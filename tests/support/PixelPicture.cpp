// Pixel pictures: a part of the canvas as text, compared row by row.
#include "tests/support/PixelPicture.h"

#include <sstream>

// Only these exact colors have a letter; any other value, however close in shade, shows as '?'.
char PixelChar(TColor color) {
    switch (color) {
    case clWhite:
        return '.';
    case clBlack:
        return '#';
    case clRed:
        return 'R';
    case clBlue:
        return 'B';
    case clAqua:
        return 'A';
    default:
        return '?';
    }
}

Picture WhitePicture(int width, int height) {
    return Picture(static_cast<std::size_t>(height),
                   std::string(static_cast<std::size_t>(width), '.'));
}

// Rows run from top downwards, each read left to right through canvas.Pixel, one character per
// pixel.
Picture PictureOf(const TCanvas& canvas, int left, int top, int width, int height) {
    Picture picture;
    for (int y = top; y < top + height; ++y) {
        std::string row;
        for (int x = left; x < left + width; ++x) {
            row += PixelChar(canvas.Pixel(x, y));
        }
        picture.push_back(row);
    }
    return picture;
}

::testing::AssertionResult ShowsPicture(const TCanvas& canvas, int left, int top,
                                        const Picture& expected) {
    // The width comes from the first expected row and the height from the row count, so the actual
    // picture has the same number of rows and the listing below can pair them; an empty expected
    // picture reads nothing and passes.
    const int width = expected.empty() ? 0 : static_cast<int>(expected.front().size());
    const Picture actual = PictureOf(canvas, left, top, width, static_cast<int>(expected.size()));
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream message;
    message << "picture at (" << left << ", " << top << ")\n  expected"
            << std::string(width > 6 ? width - 6 : 1, ' ') << "   actual\n";
    // Each row prints both versions, and a row that differs is flagged with "<" so that the
    // failing rows stand out.
    for (std::size_t row = 0; row < expected.size(); ++row) {
        message << "  " << expected[row] << "   " << actual[row]
                << (expected[row] == actual[row] ? "" : "   <") << '\n';
    }
    return ::testing::AssertionFailure() << message.str();
}
