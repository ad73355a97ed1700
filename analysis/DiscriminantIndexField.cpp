#include "analysis/DiscriminantIndexField.h"

#include "model/ControlPointTable.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"

// Each write below that changes the text runs this handler again, nested
// inside the write; the run goes on with the index that nested run left.
void ApplyDiscriminantIndexText(TextField& field) {
    try {
        DiscriminantIndex = StrToInt(field.Text());
    } catch (const EConvertError&) {
        // Not a number: no message, point 3 and an empty field.
        DiscriminantIndex = 3;
        field.SetText("");
    }
    if (DiscriminantIndex < 2 || DiscriminantIndex > PointCount) {
        DiscriminantIndex = PointCount;
        field.SetText(FloatToStr(PointCount));
    }
}

void SetInitialDiscriminantIndex() {
    DiscriminantIndex = 4;
}
