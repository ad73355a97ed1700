#include "script/ShownText.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the UTF-8 sequence at the start of `text` and its code
// point; 0 when the first byte starts none (a stray continuation byte, an
// overlong form, a surrogate, a code point past U+10FFFF, a cut sequence).
std::size_t Utf8Sequence(std::string_view text, char32_t& code) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80; // the bounds of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return length;
}

// Characters that show nothing, or move the text about, in a terminal:
// the C1 controls, the zero-width ones, the line and paragraph separators,
// the bidirectional controls and the byte-order mark.
bool Invisible(char32_t code) {
    return (code >= 0x80 && code <= 0x9F) || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x2069) ||
           code == 0xFEFF;
}

void AppendEscape(std::string& shown, const char* format, unsigned value) {
    char escape[12];
    std::snprintf(escape, sizeof escape, format, value);
    shown += escape;
}

} // namespace

std::string ShownText(std::string_view text, std::size_t most) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        if (characters == most) {
            return shown + "\u2026";
        }
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(text.substr(i), code);
        if (length == 0) {
            AppendEscape(shown, "\\x%02X", static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        switch (code) {
        case '\t':
            shown += "\\t";
            break;
        case '\r':
            shown += "\\r";
            break;
        case '\n':
            shown += "\\n";
            break;
        case '\\':
            shown += "\\\\";
            break;
        case '"':
            shown += "\\\"";
            break;
        default:
            if (code < 0x20 || code == 0x7F) {
                AppendEscape(shown, "\\x%02X", static_cast<unsigned>(code));
            } else if (Invisible(code)) {
                AppendEscape(shown, "\\u%04X", static_cast<unsigned>(code));
            } else {
                shown += text.substr(i, length);
            }
        }
        i += length;
    }
    return shown;
}

std::string QuotedWord(std::string_view word) {
    return "\"" + ShownText(word, ShownWordLength) + "\"";
}
