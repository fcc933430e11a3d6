#pragma once

#include "brazemire/data/typedefs/MapCoordinate.h"
#include "brazemire/scenes/world_map_scene/ui/WorldMapUIRules.h"
#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "engine/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brazemire::engine {
class SceneLayout;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire::gantrel {
class HighlightableTextSprite;
class SceneComponent;
} // namespace brazemire::gantrel

namespace brazemire {

class ResourceUI;
class VedozSearchCountdownUI;
class WorldMapManager;
class WorldMapScene;
class ZazevuvedivBarUI;
struct DayChange;

/// The frame of controls over the world map: the resource strip, the calendar with the days left to the
/// awards show, the villain's meter and search countdown, and the buttons for the store, options, help,
/// social section, quest log, overview, fast travel, home base and the villain's meter. Its pictures are
/// objects of the world-map scene's layout; the HUD wires them, keeps them in step with the campaign and
/// mirrors the overview in its layers. Every control but options waits for the trigger sequence, and most
/// wait for the tutorial to have got far enough; a refused tap does nothing at all.
class WorldMapUI final : public engine::Sprite {
public:
    static constexpr const char* kChooseSound = "audio/sfx/button_choose";
    static constexpr const char* kArrowSheet = "ui/icons/ui_icons";
    static constexpr const char* kArrowItem = "arrow_pointer";
    static constexpr const char* kButtonLabelsLayer = "button_labels_layer";
    static constexpr const char* kBottomLayer = "bottom_ui_layer";
    static constexpr const char* kMinimapLayer = "minimap_layer";
    static constexpr const char* kMinimapTutorial = "world_minimap_firsttime";
    static constexpr const char* kBaseTutorial = "base_main";

    static constexpr int kDefaultAwardDays = 170;
    static constexpr int kDefaultCalendarYear = 180;
    static constexpr double kLabelsFadeDelaySeconds = 5;
    static constexpr double kLabelsFadeSeconds = 2;
    static constexpr double kMinimapTutorialDelaySeconds = 0.5;
    static constexpr double kZoomReapplyDelaySeconds = 0.25;
    static constexpr double kFadeSeconds = 0.7;

    explicit WorldMapUI(std::weak_ptr<WorldMapManager> worldMapManager);

    void showEmphasisArrow();
    void hideEmphasisArrow();
    void onZoomedInMap();
    void onZoomedOutMap();
    void showMiniIcons();
    void hideMiniIcons();
    void onDayChanged(const DayChange& change);
    void updateDaysLeftLabel(double day);
    void playButtonSFX(const std::string& path) const;
    /// Hides the elements, pushes the scene and shows them again when it closes, or at once when the scene
    /// cannot be pushed.
    void pushCovering(const std::shared_ptr<gantrel::SceneComponent>& covering, bool popEnter,
                      std::vector<std::string> packs = {});

    void onGemButtonClicked();
    void openStoreOnceItKnowsItsPrices();
    void onOptionsButtonClicked();
    void onHelpButtonClicked();
    void onFastTravelButtonClicked();
    void onBaseSceneButtonClicked();
    void onFeedbackButtonClicked();
    void onNewsButtonClicked();
    void onMinimapContainerClicked();
    void onZazevuvedivButtonClicked();

    const std::shared_ptr<ResourceUI>& resourceUI() const { return _resourceUI; }
    const std::shared_ptr<VedozSearchCountdownUI>& vedozSearchCountdownUI() const { return _vedozSearchCountdownUI; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    std::shared_ptr<WorldMapScene> worldMapScene() const;
    std::shared_ptr<engine::SceneLayout> layout() const;
    /// A new child entity of the HUD holding `component`.
    void addChildComponent(const char* name, const std::shared_ptr<engine::Component>& component);
    void connectButton(const char* objectName, void (WorldMapUI::*handler)());
    bool isHeardByInnerButton(const engine::PointerEvent& event, const std::shared_ptr<engine::Sprite>& outer,
                              void (WorldMapUI::*handler)()) const;
    void setupCalendar();
    void setupEmphasisArrow();
    void setupButtonLabels();
    void setupBackKey();
    void onBackPressed();
    bool isAllowed(WorldMapControl control) const;
    void setLayerVisible(const char* layerName, bool visible) const;
    void setObjectVisible(const char* objectName, bool visible) const;
    /// Into the social section once online: the rankings for a linked account, else the connect pop-up.
    void openSocialSection();
    /// How the rankings open the cities' monthly top chefs.
    std::function<std::shared_ptr<gantrel::SceneComponent>()> cityRankingsMaker() const;
    /// The vehicle's cell in world cells, as the location registry counts them; none before it is placed.
    std::optional<MapCoordinate> playerWorldCell() const;

    std::weak_ptr<WorldMapManager> _worldMapManager;
    std::shared_ptr<ResourceUI> _resourceUI;
    std::shared_ptr<VedozSearchCountdownUI> _vedozSearchCountdownUI;
    std::shared_ptr<ZazevuvedivBarUI> _zazevuvedivBarUI;
    std::shared_ptr<engine::TextSprite> _yearsLabel;
    std::shared_ptr<engine::TextSprite> _daysLabel;
    std::shared_ptr<engine::TextSprite> _daysLeftLabel;
    int _duzozoAwardDays = kDefaultAwardDays;
    int _calendarYear = kDefaultCalendarYear;
    std::shared_ptr<engine::Sprite> _arrowSprite;
    engine::Connection _backButtonSC;
    std::vector<std::pair<std::weak_ptr<engine::Sprite>, void (WorldMapUI::*)()>> _connectedButtons;
    /// From the social button's tap until its screen is on its way, so a second tap opens nothing more.
    bool _isOpeningSocial = false;
};

} // namespace brazemire
