#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The drawing record's shapes by a key of their geometry, several to a key:
// an open-addressed table, since a drag looks up every shape it draws and a
// table of nodes costs a cache miss or two each time.
class GeometryIndex {
public:
    void Insert(std::uint64_t key, std::uint32_t shape);

    // Calls visit(shape) for each shape under `key`; visit may change the
    // shape it is given, and returns true to take it out of the table.
    template <class Visit> void ForEach(std::uint64_t key, Visit visit) {
        if (slots_.empty()) {
            return;
        }
        std::size_t i = Home(key);
        while (slots_[i].shape != Empty) {
            if (slots_[i].key == key && visit(slots_[i].shape)) {
                EraseAt(i); // a later slot may have moved into i: look at it again
                continue;
            }
            i = (i + 1) & (slots_.size() - 1);
        }
    }

    // Forgets every shape, keeping the memory.
    void Clear();
    // Forgets every shape and gives the memory back.
    void Release();

    std::size_t MemoryBytes() const { return slots_.capacity() * sizeof(Slot); }

private:
    static constexpr std::uint32_t Empty = UINT32_MAX;
    struct Slot {
        std::uint64_t key;
        std::uint32_t shape; // Empty where the slot is free
    };

    std::size_t Home(std::uint64_t key) const { return key & (slots_.size() - 1); }
    void EraseAt(std::size_t i);
    void Grow();

    std::vector<Slot> slots_; // a power of two of them, at most half in use
    std::size_t used_ = 0;
};
