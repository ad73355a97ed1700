#include "platform/Conversions.h"
#include "platform/Errors.h"
std::int32_t StrToInt(const std::string&) { throw EConvertError("not yet"); }
std::string FloatToStr(Extended) { return ""; }
