#pragma once

#include <cstdint>

// The Bernstein rows of one degree at the tracer's fixed parameters: row j
// holds B(0 .. degree, degree, TraceParameters()[j]) and starts at
// rows[j * (degree + 1)]. The parameters never change, so the rows of the
// few degrees in use are kept; a new degree costs one pass of BernsteinRow.
// The rows stay valid until four other degrees have been asked for; a null
// pointer for a negative degree (no terms). Raises EOverflow from degree 171
// on, as the basis does.
const double* TraceRows(std::int32_t degree);
