#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The Bernstein rows of one degree at the tracer's fixed parameters: row j
// holds B(0 .. degree, degree, TraceParameters()[j]) and starts at
// rows[j * (degree + 1)]. The parameters never change, so the rows of the
// few degrees in use are kept (in CurveCache, curves/FastPathCache.h); a new
// degree costs one pass of BernsteinRow. The rows stay valid until four
// other degrees have been asked for; a null pointer for a negative degree
// (no terms). Raises EOverflow from degree 171 on, as the basis does.
const double* TraceRows(std::int32_t degree);

// The rows of the last four degrees asked for. A drag traces one degree,
// the sub-curves another: four entries suffice. Each new degree replaces
// the entry kept longest.
class KeptTraceRows {
public:
    const double* Rows(std::int32_t degree);

private:
    struct Entry {
        std::int32_t degree = -1;
        std::vector<double> rows;
    };
    std::array<Entry, 4> entries_;
    std::size_t nextToReplace_ = 0;
};
