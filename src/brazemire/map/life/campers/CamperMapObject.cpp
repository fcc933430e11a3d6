/*
 * Draws one friend's camp, keeps it unseen until the picture request has answered, and takes it
 * off its cell after it is consumed. onStart asks for the picture, and an answer with or without
 * one goes through onProfilePicAnswered, which starts the fade-in and opens the camp to taps. The
 * two flags only go from false to true, and CamperManager reads both before it calls consume. The
 * record's JSON form, also here, is what the manager saves.
 */
#include "brazemire/map/life/campers/CamperMapObject.h"

#include "brazemire/managers/external/SocialProfileManager.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/Json.h"
#include "engine/ShapeSprite.h"
#include "engine/Texture.h"
#include "engine/TextureSheet.h"
#include "gantrel/utils/DrawingUtils.h"
#include "gantrel/utils/MiscUtils.h"
#include "tiled/TileData.h"

namespace brazemire {
namespace {

constexpr std::uint32_t kOutlineColor = 0x000000;

} // namespace

engine::Json FriendRecord::toJson() const {
    engine::Json object = engine::Json::object();
    object.set("facebookID", facebookID);
    object.set("uid", uid);
    object.set("displayName", displayName);
    return object;
}

// The keys must match those in toJson. All three fields are strings filled by position, so a
// changed order would still compile and mix them up.
FriendRecord FriendRecord::fromJson(const engine::Json& object) {
    const auto text = [&object](const char* key) {
        const engine::Json value = object[key];
        return value.isString() ? value.text() : std::string();
    };
    return FriendRecord{text("facebookID"), text("uid"), text("displayName")};
}

CamperMapObject::CamperMapObject(FriendRecord camperUser, const std::shared_ptr<tiled::TiledMap>& tiledMap,
                                 int tileWidth, int tileHeight)
    : MapObject(tiledMap, tileWidth, tileHeight), _camperUser(std::move(camperUser)) {}

void CamperMapObject::setupImageSprite() {
    const auto store = assets();
    const auto sheet = store ? store->getSheet(kCampAtlas, false) : nullptr;
    auto texture = sheet ? sheet->texture(kCampItem) : nullptr;
    // Without this art the camp picture is left out, but the object can still fade in and take
    // taps.
    if (!texture) {
        return;
    }
    _imageSprite = std::make_shared<engine::ImageSprite>(std::move(texture));
    _imageSprite->centerAnchor();
    // For a cell of 128 by 64 this gives x = 64 and y = 32 - 15 = 17; a smaller y is higher up.
    _imageSprite->setXY(get_tileWidth() / 2, get_tileHeight() / 2 - kCampRise);
    _imageSprite->setScale(kCampScale);
    _imageSprite->setPointerEnabled(false);
    addPicture(_imageSprite, "camp_picture");
}

void CamperMapObject::onStart() {
    MapObject::onStart();
    // Set before the request, because an answer that came at once would start the fade-in, and a
    // later 0 would undo it.
    alpha = 0;
    auto* at = entityPointer();
    auto profiles = at != nullptr ? engine::getRootComponent<SocialProfileManager>(*at) : nullptr;
    if (!profiles) {
        onProfilePicAnswered(nullptr);
        return;
    }
    std::weak_ptr<CamperMapObject> self = std::static_pointer_cast<CamperMapObject>(shared_from_this());
    profiles->getProfilePicTexture(_camperUser.facebookID, [self](const std::shared_ptr<engine::Texture>& texture) {
        // A picture that arrives after the map has gone has no camp to go on.
        if (auto camper = self.lock(); camper && !camper->isDisposed()) {
            camper->onProfilePicAnswered(texture);
        }
    });
}

void CamperMapObject::onProfilePicAnswered(const std::shared_ptr<engine::Texture>& texture) {
    if (texture) {
        setupProfilePic(texture);
    }
    alpha.animateTo(1, kFadeSeconds);
    // Set when the fade-in starts, not when it ends, and also without a picture, so a request
    // answered with null does not leave a camp that ignores taps.
    _isSetupComplete = true;
}

void CamperMapObject::setupProfilePic(const std::shared_ptr<engine::Texture>& texture) {
    auto* at = entityPointer();
    if (at == nullptr || !texture) {
        return;
    }
    auto picture = std::make_shared<engine::ImageSprite>(texture);
    picture->centerAnchor();
    picture->setXY(get_tileWidth() / 2, -kPictureRise * get_tileHeight());
    picture->setScale(kPictureScale);
    picture->setPointerEnabled(false);
    auto holder = engine::Entity::create("profile_picture");
    holder->addComponent(picture);
    at->addChild(holder);
    auto outline = std::make_shared<engine::ShapeSprite>();
    gantrel::DrawingUtils::strokeRect(*outline, kOutlineColor, 0, 0, picture->naturalWidth(), picture->naturalHeight(),
                                      static_cast<int>(kOutlineWidth));
    outline->setPointerEnabled(false);
    auto outlineHolder = engine::Entity::create("profile_outline");
    outlineHolder->addComponent(outline);
    holder->addChild(outlineHolder);
}

void CamperMapObject::consume() {
    // A second call ends here, so the fade and the removal are scheduled only once.
    if (_isConsumed) {
        return;
    }
    _isConsumed = true;
    alpha.animateTo(0, kFadeSeconds);
    std::weak_ptr<CamperMapObject> self = std::static_pointer_cast<CamperMapObject>(shared_from_this());
    gantrel::MiscUtils::callWithDelay(
        entityPointer(),
        [self] {
            auto camper = self.lock();
            const auto cell = camper ? camper->get_tileParent() : nullptr;
            // The camper leaves the cell's residents and then drops its own link, so neither side
            // still refers to the other. With no cell there is nothing to undo.
            if (cell) {
                cell->removeResident(std::static_pointer_cast<tiled::TileResident>(camper));
                camper->setTileParent(nullptr);
            }
        },
        kFadeSeconds);
}

} // namespace brazemire
