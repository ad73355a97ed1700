#pragma once

#include <string>
#include <string_view>

// `bytes` in base64 (RFC 4648), padded with '=', in one line.
std::string Base64(std::string_view bytes);
