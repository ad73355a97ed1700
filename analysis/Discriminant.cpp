#include "analysis/Discriminant.h"
void DrawDiscriminant(TCanvas&) {}
