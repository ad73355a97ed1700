#include "curves/TraceRows.h"

#include <array>
#include <vector>

#include "curves/BasisRows.h"
#include "curves/TraceParameters.h"

namespace {

std::vector<double> ComputeTraceRows(std::int32_t degree) {
    const auto width = static_cast<std::size_t>(degree) + 1;
    std::vector<double> rows(width * TraceSampleCount);
    const auto& parameters = TraceParameters();
    for (std::size_t j = 0; j < parameters.size(); ++j) {
        BernsteinRow(degree, parameters[j], rows.data() + j * width);
    }
    return rows;
}

// The trace rows of the last few degrees asked for. Lives for the whole run.
// A drag traces one degree, the sub-curves another: four entries suffice.
// Each new degree replaces the entry kept longest, so a pointer that Rows()
// returned stays valid until Rows() has been asked for four other degrees
// since: long enough for the trace that asked for it.
class KeptTraceRows {
public:
    const double* Rows(std::int32_t degree) {
        for (const Entry& entry : entries_) {
            if (entry.degree == degree) {
                return entry.rows.data();
            }
        }
        Entry& entry = entries_[nextToReplace_];
        entry.rows = ComputeTraceRows(degree); // may raise; the entry is then left as it was
        entry.degree = degree;
        nextToReplace_ = (nextToReplace_ + 1) % entries_.size();
        return entry.rows.data();
    }

private:
    struct Entry {
        std::int32_t degree = -1;
        std::vector<double> rows;
    };
    std::array<Entry, 4> entries_;
    std::size_t nextToReplace_ = 0;
};

} // namespace

const double* TraceRows(std::int32_t degree) {
    if (degree < 0) {
        return nullptr; // no terms to weigh
    }
    static KeptTraceRows kept;
    return kept.Rows(degree);
}
