/*
 * Derives a geography from the trait id and puts its display name into template texts.
 */
#include "brazemire/objects/chef/GeoChefTrait.h"

#include "brazemire/tools/IDUtils.h"

namespace brazemire {

std::string GeoChefTrait::getGeographyString() const {
    // An id without an underscore is returned whole.
    return getTraitID().substr(0, getTraitID().find('_'));
}

std::string GeoChefTrait::replaceGeoTag(const std::string& text) const {
    static constexpr std::string_view kTag = "[geo]";
    const std::string name = IDUtils::convertFromIDToName(getGeographyString());
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(kTag); at != std::string::npos; at = text.find(kTag, start)) {
        result.append(text, start, at - start).append(name);
        // The search resumes behind the tag in the source text, so an inserted name is not
        // searched again.
        start = at + kTag.size();
    }
    return result.append(text, start);
}

} // namespace brazemire
