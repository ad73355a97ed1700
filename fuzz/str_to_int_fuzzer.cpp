// StrToInt on any bytes against the decoder of the accepted forms: the same
// value, or EConvertError from both. Any other error escapes and counts as a
// crash.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzFailure.h"
#include "fuzz/IntegerTextReference.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"

namespace {

std::string Describe(const std::optional<std::int32_t>& value) {
    return value ? std::to_string(*value) : std::string("EConvertError");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<std::int32_t> converted;
    try {
        converted = StrToInt(text);
    } catch (const EConvertError&) {
        converted = std::nullopt;
    }
    const std::optional<std::int32_t> expected = DecodeIntegerText(text);
    if (converted != expected) {
        FuzzFailure("StrToInt(" + Quoted(text) + ") gives " + Describe(converted) + ", expected " +
                    Describe(expected));
    }
    return 0;
}
