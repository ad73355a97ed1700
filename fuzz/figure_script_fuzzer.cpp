// Figure scripts of any bytes, parsed whole and checked by the first pass
// that keeps nothing: both throw nothing but FigureScriptError, they agree
// on the line and the message, the line is one of the script's, and the
// message is one line of valid UTF-8 with no control character, at most
// LongestMessage bytes, whatever the script held.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzFailure.h"
#include "script/FigureScript.h"

namespace {

// The longest fixed text, "no button has the caption ", and a word of 60
// characters, each shown in at most 6 bytes ("\u202E"), in quotes with "…".
constexpr std::size_t LongestMessage = 400;

// Decodes UTF-8 on its own: false for a byte that starts or continues no
// sequence, an overlong form, a surrogate, or a code point past U+10FFFF;
// false too for a C0 or C1 control character or DEL.
bool OneLineOfText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80       ? 1
                           : byte >> 5 == 6  ? 2
                           : byte >> 4 == 14 ? 3
                           : byte >> 3 == 30 ? 4
                                             : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        std::uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next >> 6 != 2) {
                return false;
            }
            code = code << 6 | (next & 0x3F);
        }
        constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ||
            code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            return false;
        }
        i += length;
    }
    return true;
}

// What a run ends with: the number of lines, or the error's line and message.
template <class Run> std::string Outcome(const std::string& script, const char* what, Run run) {
    try {
        return "lines " + std::to_string(run());
    } catch (const FigureScriptError& error) {
        const std::string message = error.what();
        if (message.size() > LongestMessage || !OneLineOfText(message)) {
            FuzzFailure(std::string(what) + " says " + Quoted(message) + " of " + Quoted(script));
        }
        return "line " + std::to_string(error.Line()) + ": " + message;
    } catch (...) {
        FuzzFailure(std::string(what) + " throws something other than FigureScriptError on " +
                    Quoted(script));
    }
}

// The lines as an editor counts them: each ends at LF, CR LF or a lone CR,
// and a byte-order mark at the start is none of the text.
int LineCount(std::string_view script) {
    if (script.starts_with("\xEF\xBB\xBF")) {
        script.remove_prefix(3);
    }
    int lines = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '\n' ||
            (script[i] == '\r' && (i + 1 == script.size() || script[i + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines + (script.empty() || script.back() == '\n' || script.back() == '\r' ? 0 : 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    const std::string parsed = Outcome(script, "ParseFigureScript", [&] {
        ParseFigureScript(script);
        return LineCount(script);
    });
    const std::string checked =
        Outcome(script, "CheckFigureScript", [&] { return CheckFigureScript(script); });
    if (parsed != checked) {
        FuzzFailure("the parse ends with " + Quoted(parsed) + ", the check with " +
                    Quoted(checked) + " on " + Quoted(script));
    }
    const int lines = LineCount(script);
    if (checked.starts_with("line ")) {
        const int line = std::stoi(checked.substr(5));
        if (line < 1 || line > lines) {
            FuzzFailure("an error at line " + std::to_string(line) + " of " +
                        std::to_string(lines) + " in " + Quoted(script));
        }
    }
    return 0;
}
