#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `text` as a message shows it, on one line whatever bytes it holds: cut
// after `most` characters with "…", and every character that would not show
// as itself written as an escape: \t, \r, \n, \\, \", \xNN for a control
// character or a byte that is no UTF-8, \uXXXX for a control or an
// invisible character beyond ASCII.
std::string ShownText(std::string_view text, std::size_t most = std::string_view::npos);

// ShownText in double quotes, cut after ShownWordLength characters.
std::string QuotedWord(std::string_view word);

constexpr std::size_t ShownWordLength = 60;
