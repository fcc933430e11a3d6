#pragma once

#include "brazemire/enums/GSAuthenticationType.h"
#include "engine/Connection.h"
#include "engine/Json.h"
#include "engine/PointerEvent.h"
#include "gantrel/scenes/SceneComponent.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brazemire::engine {
class Entity;
class Sprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire {

class WorldMapScene;

/// Last month's top chef of every arena city, five cities a page: picture, name, arena fame, and the city.
/// The logged-in leader of a city who has not claimed yet gets a claim button for the month's gems there.
/// Everything a leader's device sent is shown as plain text; a leader's social-network picture is drawn from
/// the id by the social profiles, so the id never becomes an address or a path.
class PvpTopChefsScene final : public gantrel::SceneComponent {
public:
    static constexpr const char* kSceneName = "PvpTopChefsScene";
    static constexpr const char* kFirstTimeTutorial = "pvpsocial_firsttime";
    static constexpr const char* kArrowSound = "audio/sfx/button_default";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";
    static constexpr int kRowsPerPage = 5;
    static constexpr int kLeadersPerCity = 1;
    static constexpr double kTutorialDelaySeconds = 0.25;
    static constexpr double kProfilePictureScale = 1.5;
    static constexpr double kPortraitScale = 0.62;

    explicit PvpTopChefsScene(const std::shared_ptr<WorldMapScene>& worldMapScene);

    std::string className() const override { return kSceneName; }

    void updatePage();
    void onUpArrowClicked(const engine::PointerEvent* event = nullptr);
    void onDownArrowClicked(const engine::PointerEvent* event = nullptr);
    void onNavigationSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction);
    void onClaimRewardButtonClicked(const std::string& locationID, int row);
    void loadProfilePicsPack();
    void onCloseButtonClicked(const engine::PointerEvent* event = nullptr);

    /// The key of the month before the one of that wall-clock time (UTC), such as "2025-12" in January 2026.
    static std::string getPreviousPvpMonth(std::int64_t wallMilliseconds);
    static int pageCount(std::size_t cityCount);
    /// Whether the logged-in player may claim as this leader entry.
    static bool canClaim(const engine::Json& leaderEntry, std::optional<GSAuthenticationType> loginType,
                         const std::optional<std::string>& loggedInID);
    /// The social-network id of each leader entry that has one, by the entry's uid.
    static std::map<std::string, std::string> profilePictureIds(const engine::Json& leaders,
                                                                const std::vector<std::string>& cities);
    std::shared_ptr<engine::Texture> getOpponentIconTexture(const std::string& characterId);
    std::shared_ptr<engine::Texture> getCityIconTexture(const std::string& cityPictureName);

    int pageIndex() const { return _pageIndex; }
    const std::vector<std::string>& locations() const { return _locationsArray; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupControls();
    void askForLeaders();
    void drawRow(int row, const std::string& locationID);
    void hideRow(int row);
    void showClaimButton(int row, bool shown);
    void clickArrow(engine::Sprite* arrow);
    void refreshGemCount();
    std::string monthKey() const;
    engine::Sprite* rowSprite(const char* prefix, int row) const;
    std::weak_ptr<PvpTopChefsScene> weakSelf();

    std::weak_ptr<WorldMapScene> _worldMapScene;
    std::vector<std::string> _locationsArray;
    engine::Json _leaders;
    /// The leaders' profile pictures by uid, once all of them have arrived.
    std::optional<std::map<std::string, std::shared_ptr<engine::Texture>>> _profilePicsPack;
    int _pageIndex = 0;
    engine::Sprite* _upArrowSprite = nullptr;
    engine::Sprite* _downArrowSprite = nullptr;
    engine::Connection _backButtonSC;
    bool _closed = false;
    /// The cities whose claims wait for the backend's answer.
    std::set<std::string> _claimingCities;
};

} // namespace brazemire
