#include "output/GeometryIndex.h"

#include <algorithm>

void GeometryIndex::Insert(std::uint64_t key, std::uint32_t shape) {
    if (2 * (used_ + 1) > slots_.size()) {
        Grow();
    }
    std::size_t i = Home(key);
    while (slots_[i].shape != Empty) {
        i = (i + 1) & (slots_.size() - 1);
    }
    slots_[i] = Slot{key, shape};
    ++used_;
}

// Linear probing without tombstones: each slot after the freed one that
// would be found from its home through the gap moves back into it.
void GeometryIndex::EraseAt(std::size_t i) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t j = (i + 1) & mask; slots_[j].shape != Empty; j = (j + 1) & mask) {
        const std::size_t home = Home(slots_[j].key);
        // Whether home lies cyclically in (i, j]: then the slot stays.
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (!stays) {
            slots_[i] = slots_[j];
            i = j;
        }
    }
    slots_[i].shape = Empty;
    --used_;
}

void GeometryIndex::Grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()), Slot{0, Empty});
    old.swap(slots_);
    used_ = 0;
    for (const Slot& slot : old) {
        if (slot.shape != Empty) {
            Insert(slot.key, slot.shape);
        }
    }
}

void GeometryIndex::Clear() {
    for (Slot& slot : slots_) {
        slot.shape = Empty;
    }
    used_ = 0;
}

void GeometryIndex::Release() {
    std::vector<Slot>().swap(slots_);
    used_ = 0;
}
