/*
 * Swaps underscores for blanks and capitalises each word, or swaps blanks for underscores and
 * lowers the letters.
 */
#include "brazemire/tools/IDUtils.h"

#include "engine/Utf8.h"
#include "gantrel/utils/StringUtils.h"

#include <algorithm>

namespace brazemire {

std::string IDUtils::convertFromIDToName(std::string_view id) {
    std::string spaced(id);
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    // Every piece between blanks is capitalised on its own; empty pieces keep doubled blanks doubled.
    std::string name;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = spaced.find(' ', start);
        // On the last piece blank is npos, and substr cuts the oversized length to the end of the
        // text. An empty id has one empty piece, and so has the end of an id that closes with an
        // underscore.
        const std::string_view piece = std::string_view(spaced).substr(start, blank - start);
        name += gantrel::StringUtils::capitalizeFirstLetterOfWord(piece);
        if (blank == std::string::npos) {
            return name;
        }
        name += ' ';
        start = blank + 1;
    }
}

std::string IDUtils::convertFromNameToID(std::string_view name) {
    std::string id(name);
    std::replace(id.begin(), id.end(), ' ', '_');
    return engine::utf8::lower(id);
}

} // namespace brazemire
