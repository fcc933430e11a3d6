#pragma once

#include "brazemire/map/travel/map_objects/MapObject.h"

#include <memory>
#include <string>

namespace brazemire::engine {
class Json;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

/// A friend of the player as the backend knows them.
struct FriendRecord {
    std::string facebookID;
    std::string uid;
    std::string displayName;

    engine::Json toJson() const;
    /// Members that are not text read as "".
    static FriendRecord fromJson(const engine::Json& object);
    friend bool operator==(const FriendRecord&, const FriendRecord&) = default;
};

/// A friend camping on the map: a small camp with the friend's picture above it. It fades in once the
/// picture request has answered and only then takes taps; a tap consumes it, and it fades away and leaves its
/// cell.
class CamperMapObject final : public MapObject {
public:
    static constexpr const char* kCampItem = "camp_01_a";
    static constexpr const char* kCampAtlas = "world_map/city_art/city_art";
    static constexpr double kCampScale = 1.5;
    /// The camp sits this many map units above the cell's middle.
    static constexpr double kCampRise = 15;
    static constexpr double kPictureScale = 1.5;
    /// The picture's middle stands this many cell heights above the object's origin.
    static constexpr double kPictureRise = 0.4;
    static constexpr double kOutlineWidth = 2;
    static constexpr double kFadeSeconds = 1;

    CamperMapObject(FriendRecord camperUser, const std::shared_ptr<tiled::TiledMap>& tiledMap, int tileWidth,
                    int tileHeight);

    /// Fades out and, a second later, leaves its cell; it stays in the scene, unseen, until the scene ends.
    void consume();
    bool getIsConsumed() const { return _isConsumed; }
    bool getIsSetupComplete() const { return _isSetupComplete; }
    const FriendRecord& getCamperUser() const { return _camperUser; }
    void setupProfilePic(const std::shared_ptr<engine::Texture>& texture);

protected:
    void onStart() override;
    void setupImageSprite() override;

private:
    void onProfilePicAnswered(const std::shared_ptr<engine::Texture>& texture);

    FriendRecord _camperUser;
    bool _isConsumed = false;
    bool _isSetupComplete = false;
};

} // namespace brazemire
