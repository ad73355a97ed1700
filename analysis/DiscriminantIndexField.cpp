#include "analysis/DiscriminantIndexField.h"
#include "app/ControlPointTable.h"
void ApplyDiscriminantIndexText(TextField&) {}
void SetInitialDiscriminantIndex() { DiscriminantIndex = 4; }
