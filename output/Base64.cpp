/*
 * Encodes three bytes at a time as four 6-bit digits taken from a 24-bit group.
 */
#include "output/Base64.h"

#include <algorithm>
#include <cstdint>

std::string Base64(std::string_view bytes) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each started group of three yields four characters; 4 bytes reserve (4+2)/3·4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(bytes.size() - i, 3);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            // A short last group is filled with zero bytes, so its bits sit high.
            group = group << 8 | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0u);
        }
        // count bytes fill count + 1 digits; '=' stands for the rest.
        for (std::size_t j = 0; j < 4; ++j) {
            // One byte yields two digits then "==".
            text += j <= count ? digits[group >> (18 - 6 * j) & 0x3F] : '=';
        }
    }
    return text;
}
