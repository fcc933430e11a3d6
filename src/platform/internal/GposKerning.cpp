/*
 * Turns a font's GPOS table into kerning that can be looked up by glyph pair. Reading goes from
 * the kern features to the lookups they name, then to each pair subtable, which is stored either
 * as listed pairs or as a matrix of glyph classes. The lookup later walks the stored subtables in
 * the order they were read, so that order is part of the result. Adjustments stay in the font's
 * own units, unscaled.
 */
#include "platform/internal/GposKerning.h"

#include <algorithm>
#include <bit>
#include <set>

namespace brazemire::platform::internal {

namespace {

constexpr std::uint16_t kPairAdjustment = 2;
constexpr std::uint16_t kExtension = 9;
constexpr std::uint16_t kXPlacementAndYPlacement = 0x0003;
constexpr std::uint16_t kXAdvance = 0x0004;

// The left glyph fills the high half, so (5, 7) gives 0x00050007 and differs from (7, 5).
std::uint32_t pairKey(std::uint16_t left, std::uint16_t right) {
    return static_cast<std::uint32_t>(left) << 16 | right;
}

} // namespace

/// Reads big-endian numbers at offsets into the table; anything past its end reads as zero, so a damaged font
/// gives wrong kerning at worst, never a read outside the table.
class GposReader {
public:
    explicit GposReader(std::span<const std::uint8_t> table) : _table(table) {}

    std::uint16_t u16(std::size_t at) const {
        return at + 2 <= _table.size() ? static_cast<std::uint16_t>(_table[at] << 8 | _table[at + 1]) : 0;
    }
    std::uint32_t u32(std::size_t at) const { return static_cast<std::uint32_t>(u16(at)) << 16 | u16(at + 2); }

    GposKerning read() const {
        GposKerning kerning;
        // The header holds the offsets of the feature list and the lookup list, counted from the
        // table's start. An empty or cut-off table reads as zero here and gives kerning without
        // subtables.
        const std::size_t features = u16(6);
        const std::size_t lookups = u16(8);
        if (features == 0 || lookups == 0) {
            return kerning;
        }
        // Several kern features may name the same lookup. The set drops the repeats and yields
        // ascending indices, which fixes the order in which subtables are tried.
        for (std::uint16_t index : kernLookups(features)) {
            const std::size_t lookup = lookups + u16(lookups + 2 + 2 * static_cast<std::size_t>(index));
            readLookup(lookup, kerning);
        }
        return kerning;
    }

private:
    std::set<std::uint16_t> kernLookups(std::size_t features) const {
        std::set<std::uint16_t> indices;
        const std::size_t count = u16(features);
        for (std::size_t i = 0; i < count; ++i) {
            // A feature record takes 6 bytes: a 4-byte tag and a 2-byte offset counted from the
            // feature list, not from the record.
            const std::size_t record = features + 2 + 6 * i;
            if (u32(record) != 0x6B65726E) { // "kern"
                continue;
            }
            const std::size_t feature = features + u16(record + 4);
            const std::size_t lookupCount = u16(feature + 2);
            for (std::size_t j = 0; j < lookupCount; ++j) {
                indices.insert(u16(feature + 4 + 2 * j));
            }
        }
        return indices;
    }

    void readLookup(std::size_t lookup, GposKerning& kerning) const {
        const std::uint16_t type = u16(lookup);
        const std::size_t subtableCount = u16(lookup + 4);
        for (std::size_t i = 0; i < subtableCount; ++i) {
            std::size_t subtable = lookup + u16(lookup + 6 + 2 * i);
            std::uint16_t subtableType = type;
            // An extension subtable only points onward: it gives the real type and a 32-bit offset
            // counted from its own start, for data out of reach of 16-bit offsets.
            if (type == kExtension) {
                subtableType = u16(subtable + 2);
                subtable += u32(subtable + 4);
            }
            if (subtableType == kPairAdjustment) {
                readPairSubtable(subtable, kerning);
            }
        }
    }

    // Each bit set in a value format stands for one 2-byte field, so format 0x0005 takes 4 bytes.
    static std::size_t valueSize(std::uint16_t format) { return 2 * static_cast<std::size_t>(std::popcount(format)); }

    std::int16_t xAdvance(std::size_t value, std::uint16_t format) const {
        if ((format & kXAdvance) == 0) {
            return 0;
        }
        // Fields are stored in bit order, so the advance follows whichever placements are present.
        // Format 0x0005 has one of them and the advance lies 2 bytes in; format 0x0004 has it at
        // 0. The cast brings back the sign, as 0xFFF6 means -10.
        return static_cast<std::int16_t>(u16(value + valueSize(format & kXPlacementAndYPlacement)));
    }

    void readPairSubtable(std::size_t subtable, GposKerning& kerning) const {
        GposKerning::Subtable read;
        read.coverage = coverage(subtable + u16(subtable + 2));
        const std::uint16_t format1 = u16(subtable + 4);
        const std::uint16_t format2 = u16(subtable + 6);
        // Only the left glyph's advance is used, but the right glyph's value still takes room in
        // every record and must be stepped over.
        const std::size_t recordSize = valueSize(format1) + valueSize(format2);
        if (u16(subtable) == 1) {
            readListedPairs(subtable, format1, recordSize, read);
        } else if (u16(subtable) == 2) {
            readClassPairs(subtable, format1, recordSize, read);
        } else {
            // A subtable of another format is dropped whole, so its coverage cannot stop the
            // search in adjustment().
            return;
        }
        kerning._subtables.push_back(std::move(read));
    }

    void readListedPairs(std::size_t subtable, std::uint16_t format1, std::size_t recordSize,
                         GposKerning::Subtable& read) const {
        const std::size_t setCount = u16(subtable + 8);
        for (const auto& [glyph, coverageIndex] : read.coverage) {
            if (coverageIndex >= setCount) {
                continue;
            }
            // The coverage index, not the glyph number, selects the set of pairs for a left glyph.
            const std::size_t set = subtable + u16(subtable + 10 + 2 * static_cast<std::size_t>(coverageIndex));
            const std::size_t pairCount = u16(set);
            for (std::size_t i = 0; i < pairCount; ++i) {
                // Each record is the right glyph's 2 bytes followed by the values: with a
                // recordSize of 2, record 3 starts at set + 2 + 12.
                const std::size_t record = set + 2 + i * (2 + recordSize);
                // If a pair is listed twice, emplace keeps the first.
                read.pairs.emplace(pairKey(glyph, u16(record)), xAdvance(record + 2, format1));
            }
        }
    }

    void readClassPairs(std::size_t subtable, std::uint16_t format1, std::size_t recordSize,
                        GposKerning::Subtable& read) const {
        read.byClass = true;
        read.leftClasses = classes(subtable + u16(subtable + 8));
        read.rightClasses = classes(subtable + u16(subtable + 10));
        const std::size_t leftCount = u16(subtable + 12);
        read.rightClassCount = u16(subtable + 14);
        read.classAdjustments.resize(leftCount * read.rightClassCount);
        for (std::size_t left = 0; left < leftCount; ++left) {
            for (std::size_t right = 0; right < read.rightClassCount; ++right) {
                // The matrix is stored row by row, one row for each left class. With 3 right
                // classes, left 2 and right 1 give entry 7, which at a recordSize of 2 starts at
                // subtable + 16 + 14.
                const std::size_t record = subtable + 16 + (left * read.rightClassCount + right) * recordSize;
                read.classAdjustments[left * read.rightClassCount + right] = xAdvance(record, format1);
            }
        }
    }

    // Maps each covered glyph to its coverage index. Format 1 lists glyphs, and the position is
    // the index; format 2 lists ranges, so 10 to 12 with start index 4 gives 10→4, 11→5 and 12→6.
    std::unordered_map<std::uint16_t, std::uint16_t> coverage(std::size_t table) const {
        std::unordered_map<std::uint16_t, std::uint16_t> glyphs;
        const std::size_t count = u16(table + 2);
        if (u16(table) == 1) {
            for (std::size_t i = 0; i < count; ++i) {
                glyphs.emplace(u16(table + 4 + 2 * i), static_cast<std::uint16_t>(i));
            }
        } else if (u16(table) == 2) {
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t range = table + 4 + 6 * i;
                const std::uint16_t first = u16(range);
                const std::uint16_t last = u16(range + 2);
                const std::uint16_t startIndex = u16(range + 4);
                // The counter is wider than a glyph number: a 16-bit one would wrap at a last
                // glyph of 65535 and never end the loop.
                for (std::uint32_t glyph = first; glyph <= last; ++glyph) {
                    glyphs.emplace(static_cast<std::uint16_t>(glyph),
                                   static_cast<std::uint16_t>(startIndex + (glyph - first)));
                }
            }
        }
        return glyphs;
    }

    // Maps glyphs to classes, from a run of consecutive glyphs (format 1) or from ranges (format
    // 2). A glyph the table leaves out gets no entry, which the lookup takes as class 0.
    std::unordered_map<std::uint16_t, std::uint16_t> classes(std::size_t table) const {
        std::unordered_map<std::uint16_t, std::uint16_t> glyphClasses;
        if (u16(table) == 1) {
            const std::uint16_t first = u16(table + 2);
            const std::size_t count = u16(table + 4);
            for (std::size_t i = 0; i < count; ++i) {
                glyphClasses.emplace(static_cast<std::uint16_t>(first + i), u16(table + 6 + 2 * i));
            }
        } else if (u16(table) == 2) {
            const std::size_t count = u16(table + 2);
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t range = table + 4 + 6 * i;
                for (std::uint32_t glyph = u16(range); glyph <= u16(range + 2); ++glyph) {
                    glyphClasses.emplace(static_cast<std::uint16_t>(glyph), u16(range + 4));
                }
            }
        }
        return glyphClasses;
    }

    std::span<const std::uint8_t> _table;
};

GposKerning GposKerning::read(std::span<const std::uint8_t> table) {
    return GposReader(table).read();
}

int GposKerning::adjustment(std::uint16_t left, std::uint16_t right) const {
    // The first subtable that knows the pair decides it, as a shaping engine would.
    for (const Subtable& subtable : _subtables) {
        if (!subtable.coverage.contains(left)) {
            continue;
        }
        if (!subtable.byClass) {
            // A covered left glyph without this pair leaves the search open, so a later subtable
            // may still decide.
            if (auto found = subtable.pairs.find(pairKey(left, right)); found != subtable.pairs.end()) {
                return found->second;
            }
            continue;
        }
        const auto classOf = [](const auto& classes, std::uint16_t glyph) -> std::size_t {
            const auto found = classes.find(glyph);
            return found == classes.end() ? 0 : found->second;
        };
        // A class subtable settles every pair whose left glyph it covers, even with a zero, and
        // later subtables are not asked. With 3 right classes, left class 1 and right class 2 read
        // entry 5.
        const std::size_t at =
            classOf(subtable.leftClasses, left) * subtable.rightClassCount + classOf(subtable.rightClasses, right);
        return at < subtable.classAdjustments.size() ? subtable.classAdjustments[at] : 0;
    }
    return 0;
}

} // namespace brazemire::platform::internal
