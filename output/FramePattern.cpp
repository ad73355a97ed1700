/*
 * Parses a printf-style frame pattern once and splits it into the folder, the text before the
 * number and the text after it. It checks that the pattern has exactly one number, that the number
 * is in the file's name, and that the name ends in .png. FileName and Name then only join those
 * pieces around the padded number: for "frames/f-%04d.png" the pieces are "frames/", "f-" and
 * ".png", with four digits.
 */
#include "output/FramePattern.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// A larger N is refused; a number with more digits than N is written in full, unpadded.
constexpr int MaxDigits = 10;

[[noreturn]] void Refuse(std::string_view pattern, const std::string& what) {
    throw FramePatternError("the frame pattern \"" + std::string(pattern) + "\" " + what);
}

// Compares the last four characters without regard to case, so "F.PNG" passes; a name shorter than
// ".png" fails.
bool EndsInPng(std::string_view name) {
    constexpr std::string_view png = ".png";
    return name.size() >= png.size() &&
           std::equal(png.begin(), png.end(), name.end() - png.size(), [](char lower, char any) {
               return std::tolower(static_cast<unsigned char>(any)) == lower;
           });
}

} // namespace

FramePattern::FramePattern(std::string_view pattern) {
    const std::string allowed = "one %d, or %0Nd with N from 1 to " + std::to_string(MaxDigits) +
                                ", numbers the frames, as in frames/f-%04d.png; %% is a percent "
                                "sign";
    std::string text; // the pattern with its %% made %
    std::size_t numberAt = std::string::npos;
    int numbers = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            text += pattern[i];
            continue;
        }
        std::size_t end = i + 1;
        if (end < pattern.size() && pattern[end] == '%') {
            text += '%';
            i = end;
            continue;
        }
        int digits = 1;
        if (end < pattern.size() && pattern[end] == '0') {
            const char* const first = pattern.data() + end + 1;
            const auto [last, error] =
                std::from_chars(first, pattern.data() + pattern.size(), digits);
            end = static_cast<std::size_t>(last - pattern.data());
            // After %0 the width is read as a decimal. A width that begins with another 0 (%00d,
            // %004d), one that does not parse, or one over MaxDigits sets digits to 0, which the
            // check below refuses; end is left at the character after the width, which must be d.
            if (error != std::errc() || *first == '0' || digits > MaxDigits) {
                digits = 0;
            }
        }
        if (digits == 0 || end >= pattern.size() || pattern[end] != 'd') {
            // Quotes from the % through the character that failed, clamped to the pattern's end:
            // in "a%4x.png" it quotes "%4".
            const std::string_view wrong = pattern.substr(i, std::min(pattern.size(), end + 1) - i);
            Refuse(pattern,
                   "has \"" + std::string(wrong) + "\", which numbers nothing: " + allowed);
        }
        ++numbers;
        // The number's place is kept in the unescaped text, so the slash test and the split below
        // index text, not the pattern.
        numberAt = text.size();
        digits_ = digits;
        i = end;
    }
    if (numbers != 1) {
        Refuse(pattern,
               (numbers == 0 ? "has no number: " : "has more than one number: ") + allowed);
    }
    const std::size_t slash = text.rfind('/');
    // A slash at or after the number puts the number in a folder's name: "f%d/x.png" has text
    // "f/x.png", with the slash and the number both at 1.
    if (slash != std::string::npos && slash >= numberAt) {
        Refuse(pattern, "numbers its folder: the number goes in the file's name");
    }
    if (!EndsInPng(text)) {
        Refuse(pattern, "does not end in .png: the frames are PNG images");
    }
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    folder_ = text.substr(0, name);
    before_ = text.substr(name, numberAt - name);
    after_ = text.substr(numberAt);
}

std::string FramePattern::FileName(std::int64_t number) const {
    char digits[24];
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    const std::size_t count = static_cast<std::size_t>(end - digits);
    // Pads with zeros up to digits_: 7 with four digits gives "0007", while 12345 stays "12345".
    const std::size_t zeros = count < static_cast<std::size_t>(digits_) ? digits_ - count : 0;
    return before_ + std::string(zeros, '0') + std::string(digits, count) + after_;
}
