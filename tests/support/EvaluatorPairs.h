// The three evaluator pairs of the table's curves, named, for the tests
// that go over all of them.
#pragma once

#include "curves/CurveEvaluators.h"

struct EvaluatorPair {
    const char* name;
    CurveEvaluator x, y;
};

inline const EvaluatorPair EvaluatorPairs[] = {{"curve", CurveX, CurveY},
                                               {"leading", LeadingSubCurveX, LeadingSubCurveY},
                                               {"trailing", TrailingSubCurveX, TrailingSubCurveY}};
