/*
 * Sets CurveCache's path for one scope and restores the previous path afterward.
 */
#include "curves/BasisPath.h"

#include "curves/FastPathCache.h"

UseBasisPath::UseBasisPath(BasisPath path) : previous_(CurveCache.path_) {
    CurveCache.path_ = path;
}

UseBasisPath::~UseBasisPath() {
    CurveCache.path_ = previous_;
}
