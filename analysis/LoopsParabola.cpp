#include "analysis/LoopsParabola.h"
void DrawLoopsParabola(TCanvas&) {}
