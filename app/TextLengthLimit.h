#pragma once

#include <QLineEdit>

// Lets `field` hold any text of up to `longest` characters, whole. A change
// that would make it longer (a paste, a drop, a keystroke) is refused as a
// whole and leaves the field as it was: nothing is ever cut to fit, so the
// change handler sees only texts the user entered.
void RefuseTextsLongerThan(QLineEdit& field, int longest);
