#include "curves/BasisPath.h"

namespace {
BasisPath current = BasisPath::Fast;
}

BasisPath CurrentBasisPath() {
    return current;
}

UseBasisPath::UseBasisPath(BasisPath path) : previous_(current) {
    current = path;
}

UseBasisPath::~UseBasisPath() {
    current = previous_;
}
