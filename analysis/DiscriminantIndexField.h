#pragma once

#include "platform/TextField.h"

// The change handler of the index field: the field's text becomes
// DiscriminantIndex, kept between 2 and PointCount, rewriting the field
// where it has to.
void ApplyDiscriminantIndexText(TextField& field);

// The window's first activation: the index starts at 4.
void SetInitialDiscriminantIndex();
