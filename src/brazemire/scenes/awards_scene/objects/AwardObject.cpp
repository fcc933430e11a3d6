/*
 * Shows an award's picture and works out its size and opacity afresh on every update from where it
 * stands on the screen. Because the position is read each time, a drag of the strip needs to send
 * no signal to the trophies. The card of details is a child of the trophy and so shrinks along
 * with it.
 */
#include "brazemire/scenes/awards_scene/objects/AwardObject.h"

#include "brazemire/objects/award/Award.h"
#include "brazemire/objects/chef/Chef.h"
#include "brazemire/scenes/awards_scene/objects/AwardDetails.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/TextureSheet.h"
#include "gantrel/utils/MiscUtils.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace brazemire {

AwardObject::AwardObject(std::shared_ptr<Award> award, engine::AssetLoader& assets) : _award(std::move(award)) {
    if (_award) {
        auto sheet = assets.getSheet(kAwardsSheet, false);
        // The picture has to be set before the anchor below, which is measured from its size.
        // Without an award or a sheet there is no picture.
        setTexture(sheet ? sheet->texture(pictureItemFor(*_award)) : nullptr);
    }
    // The strip places trophies by their foot.
    setAnchor(naturalWidth() / 2, naturalHeight());
    setPointerEnabled(false);
}

double AwardObject::scaleForDistance(double distance) {
    if (distance <= kFullSizeDistance) {
        return 1;
    }
    // At 250 the sum is 0.5 + 50 / 50 = 1.5 and is capped at 1, so the shrinking really begins
    // beyond 300; at 400 it gives 0.75 and at 700 it gives 0.6. The cap also takes in the huge
    // quotients just past 200.
    return std::min(1.0, kFarScale + kFalloff / (distance - kFullSizeDistance));
}

std::string AwardObject::pictureItemFor(const Award& award) {
    // The hero is recognised by the internal ID, while other awards are pictured by their award
    // ID.
    return award.getAwardInternalID() == Award::kGeoHeroID ? Award::kGeoHeroID : award.getAwardID();
}

std::string AwardObject::ownershipLine(const Award& award) {
    const std::string year = fmt::format("Year {}", award.getYearAwarded());
    const auto& owner = award.getAwardOwner();
    return owner ? owner->get_fullName() + " - " + year : year;
}

void AwardObject::onStart() {
    engine::ImageSprite::onStart();
    attachDetails();
    // Sets the size at once, so that the trophy does not wait at full size for its first update.
    followDistanceFromMiddle();
}

void AwardObject::onUpdate(double elapsedSeconds) {
    engine::ImageSprite::onUpdate(elapsedSeconds);
    followDistanceFromMiddle();
}

void AwardObject::attachDetails() {
    engine::Entity* own = entityPointer();
    // The card is made once; a trophy without an award has nothing to write on one.
    if (_details || own == nullptr || !_award) {
        return;
    }
    _details =
        std::make_shared<AwardDetails>(_award->getName(), _award->getTrophyRoomDescription(), ownershipLine(*_award));
    // In the trophy's own units, whose origin is its picture's top-left corner: the card hangs under the foot.
    _details->setXY(naturalWidth() / 2, naturalHeight() + kCardGap + AwardDetails::kHeight / 2);
    auto holder = engine::Entity::create("award details");
    own->addChild(holder);
    holder->addComponent(_details);
}

void AwardObject::followDistanceFromMiddle() {
    engine::Entity* own = entityPointer();
    auto layout = own != nullptr ? own->getComponentFromParents<engine::SceneLayout>() : nullptr;
    if (!layout) {
        return;
    }
    // Measured in the layout's own units, so the middle is the screen's middle whatever bars frame the layout.
    const engine::Transform transform = viewTransform();
    engine::Point corner{transform.tx, transform.ty};
    gantrel::MiscUtils::convertViewToGameCoordinates(corner, *layout);
    const double distance = std::abs(corner.x + naturalWidth() / 2 - layout->naturalWidth() / 2);
    const double factor = scaleForDistance(distance);
    // Opacity and size share one factor, so a trophy at 0.75 of its size is also at 0.75 opacity.
    alpha = factor;
    setScale(factor);
}

} // namespace brazemire
