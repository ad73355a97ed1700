// The record's table of shapes by key against a multiset: random inserts and
// erases on few keys, so that runs of slots collide, wrap round the end of
// the table and close up after erases.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "output/GeometryIndex.h"

namespace {

std::vector<std::uint32_t> ShapesUnder(GeometryIndex& index, std::uint64_t key) {
    std::vector<std::uint32_t> shapes;
    index.ForEach(key, [&](std::uint32_t& shape) {
        shapes.push_back(shape);
        return false;
    });
    std::sort(shapes.begin(), shapes.end());
    return shapes;
}

TEST(GeometryIndex, HoldsWhatAMultisetHolds) {
    std::mt19937_64 random(7);
    GeometryIndex index;
    std::multiset<std::pair<std::uint64_t, std::uint32_t>> expected;
    // Keys that share their low bits, and so their home slot, and ones next to the end.
    const std::uint64_t keys[] = {1, 65, 129, 63, 127, 0, 2, 1u << 20, 3, 62};
    for (std::uint32_t step = 0; step < 20000; ++step) {
        const std::uint64_t key = keys[random() % std::size(keys)];
        if (random() % 3 != 0) {
            index.Insert(key, step);
            expected.insert({key, step});
        } else {
            // Take out every other shape under the key, and renumber the rest.
            bool erase = true;
            index.ForEach(key, [&](std::uint32_t& shape) {
                erase = !erase;
                expected.erase(expected.find({key, shape}));
                if (!erase) {
                    shape ^= 1u << 30;
                    expected.insert({key, shape});
                }
                return erase;
            });
        }
        if (step % 97 == 0) {
            for (const std::uint64_t k : keys) {
                std::vector<std::uint32_t> want;
                for (const auto& [keyOf, shape] : expected) {
                    if (keyOf == k) {
                        want.push_back(shape);
                    }
                }
                ASSERT_EQ(ShapesUnder(index, k), want) << "key " << k << " at step " << step;
            }
        }
        if (step == 10000) {
            index.Clear();
            expected.clear();
        }
    }
}

} // namespace
