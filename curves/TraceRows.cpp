#include "curves/TraceRows.h"

#include <array>
#include <vector>

#include "curves/BasisRows.h"
#include "curves/TraceParameters.h"

namespace {

struct KeptRows {
    std::int32_t degree = -1;
    std::vector<double> rows;
};

// A drag traces one degree, the sub-curves another: a few entries suffice.
constexpr std::size_t KeptDegrees = 4;

std::vector<double> ComputeTraceRows(std::int32_t degree) {
    const auto width = static_cast<std::size_t>(degree) + 1;
    std::vector<double> rows(width * TraceSampleCount);
    std::vector<Extended> scratch;
    const auto& parameters = TraceParameters();
    for (std::size_t j = 0; j < parameters.size(); ++j) {
        BernsteinRow(degree, parameters[j], rows.data() + j * width, scratch);
    }
    return rows;
}

} // namespace

const double* TraceRows(std::int32_t degree) {
    static std::array<KeptRows, KeptDegrees> kept;
    static std::size_t nextToReplace = 0;
    if (degree < 0) {
        return nullptr; // no terms to weigh
    }
    for (const KeptRows& entry : kept) {
        if (entry.degree == degree) {
            return entry.rows.data();
        }
    }
    KeptRows& entry = kept[nextToReplace];
    entry.rows = ComputeTraceRows(degree); // may raise; the entry is then left as it was
    entry.degree = degree;
    nextToReplace = (nextToReplace + 1) % KeptDegrees;
    return entry.rows.data();
}
