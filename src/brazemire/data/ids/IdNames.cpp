/*
 * Converts between ids and shown names by splitting at separators and changing case.
 */
#include "brazemire/data/ids/IdNames.h"

#include "engine/Utf8.h"

namespace brazemire {

std::string IdNames::capitalizeFirstLetterOfWord(std::string_view word) {
    if (word.empty()) {
        return {};
    }
    // Decoding moves the offset past the first character, so one of several bytes is upper-cased
    // whole instead of being cut.
    std::size_t offset = 0;
    engine::utf8::decode(word, offset);
    return engine::utf8::upper(word.substr(0, offset)) + engine::utf8::lower(word.substr(offset));
}

std::string IdNames::convertFromIDToName(std::string_view id) {
    std::string name;
    std::size_t start = 0;
    while (true) {
        std::size_t end = start;
        while (end < id.size() && id[end] != '_' && id[end] != ' ') {
            ++end;
        }
        // For "a__b" the middle word is empty and adds nothing, but both separators add a blank,
        // giving "A" and "B" two blanks apart.
        name += capitalizeFirstLetterOfWord(id.substr(start, end - start));
        if (end >= id.size()) {
            return name;
        }
        name += ' ';
        start = end + 1;
    }
}

std::string IdNames::convertFromNameToID(std::string_view name) {
    std::string id(name);
    for (char& c : id) {
        if (c == ' ') {
            c = '_';
        }
    }
    return engine::utf8::lower(id);
}

} // namespace brazemire
