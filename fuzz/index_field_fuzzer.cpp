// The index field's change handler on any text with any point count: the
// first byte, taken modulo 201, is PointCount (0 for an empty input) and the
// rest is the text the user puts into the field. The field re-enters the
// handler on every write that changes its text, as the edit control does.
// Every run, nested or not, must end with the index and the text that an edit
// to the text it started on leaves; the handler writes only the empty text or
// the count's digits, runs at most twice nested and lets no error out.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/DiscriminantIndexField.h"
#include "fuzz/FuzzFailure.h"
#include "fuzz/IntegerTextReference.h"
#include "model/ControlPointTable.h"
#include "tests/support/ReenteringField.h"

namespace {

constexpr int MaxRuns = 3; // the user's edit and two nested runs

struct FieldState {
    std::int32_t index;
    std::string text;
    friend bool operator==(const FieldState&, const FieldState&) = default;
};

// A number within 2 .. count is taken as it stands; any other number gives
// the count; a text that is no number gives 3 and an empty field, unless 3
// is out of range too.
FieldState StateAfterEdit(const std::string& text, std::int32_t count) {
    const std::optional<std::int32_t> value = DecodeIntegerText(text);
    if (value && *value >= 2 && *value <= count) {
        return {*value, text};
    }
    if (!value && count >= 3) {
        return {3, ""};
    }
    return {count, std::to_string(count)};
}

std::string Describe(const FieldState& state) {
    return "index " + std::to_string(state.index) + ", text " + Quoted(state.text);
}

class CheckedField : public ReenteringField {
public:
    explicit CheckedField(std::int32_t count) : count_(count) {}

private:
    void Written(const std::string& replacement) override {
        if (!replacement.empty() && replacement != std::to_string(count_)) {
            FuzzFailure("the handler writes " + Quoted(replacement) + " with " +
                        std::to_string(count_) + " points");
        }
    }

    void BeforeRun() override {
        if (++runs_ > MaxRuns) {
            FuzzFailure("the change handler runs more than " + std::to_string(MaxRuns) +
                        " times for one edit");
        }
        startTexts_.push_back(text_);
    }

    void AfterRun() override {
        const std::string startText = startTexts_.back();
        startTexts_.pop_back();
        const FieldState reached{DiscriminantIndex, text_};
        const FieldState expected = StateAfterEdit(startText, count_);
        if (reached != expected) {
            FuzzFailure("a run on " + Quoted(startText) + " with " + std::to_string(count_) +
                        " points ends with " + Describe(reached) + ", expected " +
                        Describe(expected));
        }
    }

    std::int32_t count_;
    int runs_ = 0;
    std::vector<std::string> startTexts_; // the text each run, nested or not, started on
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::int32_t count = size == 0 ? 0 : data[0] % (MaxControlPoints + 1);
    const std::string text =
        size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    PointCount = count;
    DiscriminantIndex = INT32_MIN; // whatever it held before must not matter
    CheckedField field(count);
    try {
        field.Edit(text);
    } catch (...) {
        FuzzFailure("the handler lets an error out on " + Quoted(text) + " with " +
                    std::to_string(count) + " points");
    }
    if (PointCount != count) {
        FuzzFailure("the handler changed PointCount");
    }
    return 0;
}
