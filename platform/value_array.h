// A list with 1-based indexes; an index below 1 or past the end is a fatal run-time error.
#pragma once

#include "platform/runtime.h"

#include <cstdint>
#include <vector>

namespace platform {

template <typename T>
class ValueArray {
public:
    ValueArray() = default;
    explicit ValueArray(std::size_t count) : items_(count) {}

    std::int64_t Count() const { return static_cast<std::int64_t>(items_.size()); }
    bool Empty() const { return items_.empty(); }

    T& operator[](std::int64_t index) { return items_[Checked(index)]; }
    const T& operator[](std::int64_t index) const { return items_[Checked(index)]; }

    void Append(T value) { items_.push_back(std::move(value)); }
    // A new length: the entries before it stay, new ones are empty.
    void Resize(std::size_t count) { items_.resize(count); }
    void Clear() { items_.clear(); }
    // Drops `count` items from `index` on.
    void Remove(std::int64_t index, std::int64_t count = 1)
    {
        auto first = Checked(index);
        auto last = std::min<std::size_t>(items_.size(), first + static_cast<std::size_t>(count));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(first),
                     items_.begin() + static_cast<std::ptrdiff_t>(last));
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::size_t Checked(std::int64_t index) const
    {
        if (index < 1 || index > Count())
            RaiseIndexOutOfRange(index, Count());
        return static_cast<std::size_t>(index - 1);
    }
    std::vector<T> items_;
};

}  // namespace platform
