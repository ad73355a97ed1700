/*
 * Keeps the Bernstein rows at the trace parameters for up to four degrees. A degree's rows are
 * computed once, and entries are replaced in turn. TraceRows() reaches the one kept set through
 * CurveCache.
 */
#include "curves/TraceRows.h"

#include "curves/BasisRows.h"
#include "curves/FastPathCache.h"
#include "curves/TraceParameters.h"

namespace {

std::vector<double> ComputeTraceRows(std::int32_t degree) {
    // Each row holds degree + 1 values, so degree 3 gives width 4 and 4 * 1001 = 4004 doubles.
    const auto width = static_cast<std::size_t>(degree) + 1;
    std::vector<double> rows(width * TraceSampleCount);
    const auto& parameters = TraceParameters();
    for (std::size_t j = 0; j < parameters.size(); ++j) {
        BernsteinRow(degree, parameters[j], rows.data() + j * width);
    }
    return rows;
}

} // namespace

const double* KeptTraceRows::Rows(std::int32_t degree) {
    if (degree < 0) {
        return nullptr; // no terms to weigh
    }
    for (const Entry& entry : entries_) {
        if (entry.degree == degree) {
            return entry.rows.data();
        }
    }
    Entry& entry = entries_[nextToReplace_];
    entry.rows = ComputeTraceRows(degree); // may raise; the entry is then left as it was
    entry.degree = degree;
    // Cycles 0, 1, 2, 3, 0, so the entry filled longest ago is the next one replaced.
    nextToReplace_ = (nextToReplace_ + 1) % entries_.size();
    return entry.rows.data();
}

const double* TraceRows(std::int32_t degree) {
    return CurveCache.TraceRows(degree);
}
