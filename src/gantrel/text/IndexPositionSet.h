#pragma once

namespace brazemire::gantrel {

/// Where one highlighted word lies in a text without its markers: the indexes of its first and last character.
/// An empty word has its last index one before its first.
struct IndexPositionSet {
    explicit IndexPositionSet(int left = 0, int right = 0) : leftIndex(left), rightIndex(right) {}

    int leftIndex;
    int rightIndex;
    friend bool operator==(const IndexPositionSet&, const IndexPositionSet&) = default;
};

} // namespace brazemire::gantrel
