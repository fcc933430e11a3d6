/*
 * Gives the base class one picture for both land and sea, each centred by half a tile plus fixed
 * shifts.
 */
#include "brazemire/map/travel/map_objects/vedoz/VedozMapObject.h"

namespace brazemire {

void VedozMapObject::setupImageSprite() {
    const double width = get_tileWidth();
    const double height = get_tileHeight();
    setupVehiclePictures(kAirshipArt, {-width / 2 - kAirshipShiftLeft, -height / 2 - kAirshipRise}, kAirshipArt,
                         {-width / 2 - kSeaShiftLeft, -height / 2});
}

} // namespace brazemire
