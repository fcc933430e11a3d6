#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace brazemire::platform::internal {

/// Pair kerning from a font's OpenType positioning table, for fonts (Roboto among them) that keep their
/// kerning there rather than in the old table FreeType reads by itself. Only the horizontal advance of the
/// first glyph of a pair is read, which is all that kerning moves.
class GposKerning {
public:
    /// Reads the pair adjustments of every "kern" feature; a table it cannot make sense of gives no kerning.
    static GposKerning read(std::span<const std::uint8_t> table);

    /// The change of advance between two glyphs, in font units.
    int adjustment(std::uint16_t left, std::uint16_t right) const;

private:
    struct Subtable {
        std::unordered_map<std::uint16_t, std::uint16_t> coverage; ///< glyph to coverage index
        // Format 1: adjustments of listed pairs.
        std::unordered_map<std::uint32_t, std::int16_t> pairs;
        // Format 2: adjustments between classes of glyphs.
        bool byClass = false;
        std::unordered_map<std::uint16_t, std::uint16_t> leftClasses;
        std::unordered_map<std::uint16_t, std::uint16_t> rightClasses;
        std::uint16_t rightClassCount = 0;
        std::vector<std::int16_t> classAdjustments;
    };

    std::vector<Subtable> _subtables;
    friend class GposReader;
};

} // namespace brazemire::platform::internal
