#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A target found a fault: say what it saw and abort, which makes libFuzzer
// keep the input and the replay of a corpus fail.
[[noreturn]] inline void FuzzFailure(const std::string& what) {
    std::fprintf(stderr, "\nFAULT: %s\n", what.c_str());
    std::abort();
}

// The text with its bytes shown, so that spaces and control characters stay
// visible in a report.
inline std::string Quoted(const std::string& text) {
    std::string shown = "\"";
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            shown += escape;
        }
    }
    return shown + "\"";
}
