#pragma once

// How the curve values are computed. The fast path shares the Bernstein
// work between terms, coordinates and samples and gives the same doubles,
// pixels and errors bit for bit; the reference calls Bernstein() for every
// term, as the plain formulas read. The reference stays as the oracle that
// the differential tests and the benchmarks hold the fast path against.
enum class BasisPath { Fast, Reference };

// Selects a path for as long as it lives; CurveCache (curves/FastPathCache.h)
// holds the switch and is the one place that reads it.
class UseBasisPath {
public:
    explicit UseBasisPath(BasisPath path);
    ~UseBasisPath();
    UseBasisPath(const UseBasisPath&) = delete;
    UseBasisPath& operator=(const UseBasisPath&) = delete;

private:
    BasisPath previous_;
};
