/*
 * Declares the one sprite that shows a location's name plate, status icons, padlock and action
 * buttons, and that answers taps on those buttons. Its manager drives it in a fixed order: show
 * and setLocationName when a cell is picked, then updateButtonsToShow before showButtons, so the
 * row belongs to the place just read. The three mini-icon switches are followed by
 * updateMiniIconPositions, and closing hides the pop-up, the buttons and the padlock one by one.
 * The click handlers take no arguments, so what they need has to come from members such as the
 * current location and the two managers.
 */
#pragma once

#include "brazemire/scenes/battle_selection_scene/BattleSelectionButton.h"
#include "engine/Json.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
// Forward declarations are enough for these types because std::shared_ptr and std::weak_ptr
// members may name incomplete types. Code that calls through the pointers has to include the full
// headers.
class Entity;
class ImageSprite;
class TextSprite;
class Texture;
} // namespace brazemire::engine

namespace brazemire::gantrel {
class Button;
} // namespace brazemire::gantrel

namespace brazemire {

// BattleSelectionButton is missing from this list because its nested ConfirmationMaker type is
// used below. A nested type cannot be declared from outside its class, so that header is included
// instead.
class BattleRadialButton;
class Competition;
class DuzozoStatsManager;
class MapLocation;
class Player;
class RadialButtonWithCost;
class WorldMapManager;
class WorldMapScene;

/// The pop-up that stands over a location's cell: the name plate, the small status icons over it and, once
/// the player stands there, the row of action buttons (market, battle, tavern, arena) or the padlock. Its
/// pieces are centred on the pop-up's origin, which its manager puts on the cell.
class LocationPopUpSprite final : public engine::Sprite {
public:
    static constexpr const char* kSheet = "world_map/map_ui/map_ui";
    static constexpr const char* kShortPlate = "ui_map_label_01";
    static constexpr const char* kLongPlate = "ui_map_label_02";
    static constexpr const char* kPadlock = "ui_map_padlock";
    static constexpr const char* kMiniLock = "ui_map_licon_lock";
    static constexpr const char* kMiniBoss = "ui_map_licon_bbattle";
    static constexpr const char* kMiniRecruit = "ui_map_licon_mission";
    static constexpr const char* kMarketButton = "ui_map_radial_market_01";
    static constexpr const char* kBattleButton = "ui_map_radial_battle_01";
    static constexpr const char* kBossBattleButton = "ui_map_radial_bbattle_01";
    static constexpr const char* kTavernButton = "ui_map_radial_tavern_01";
    static constexpr const char* kPvpButton = "ui_map_radial_pvp";

    static constexpr double kNameFontSize = 32;
    static constexpr std::uint32_t kNameColour = 0x3B2A35;
    static constexpr double kNameHeightShare = 0.35;
    /// The name keeps this much of the plate free on each side when it has to shrink to fit.
    static constexpr double kNameMargin = 12;
    static constexpr double kButtonSpacing = 15;
    static constexpr double kButtonsGap = 12;
    static constexpr double kMiniIconSpacing = 50;
    static constexpr double kMiniIconsGap = 6;
    static constexpr double kRowPopScale = 1.5;
    static constexpr double kPopSeconds = 0.5;
    static constexpr int kPvpFameLevel = 2;
    static constexpr double kFlashSeconds = 0.25;
    static constexpr double kMarketPopSeconds = 0.7;
    static constexpr double kPvpRequestDelaySeconds = 0.5;
    static constexpr double kPvpPushDelaySeconds = 0.25;
    static constexpr const char* kPvpLoadingText = "Loading...";

    static constexpr const char* kMiserTrait = "miser";
    static constexpr const char* kSelectChefSection = "world_market_selectchef";
    static constexpr const char* kAfterBattle1Part3Section = "world_afterbattle1_part3";
    static constexpr const char* kChooseSound = "audio/sfx/button_choose";
    static constexpr const char* kWhooshSound = "audio/sfx/whoosh";
    static constexpr const char* kLockSound = "audio/sfx/lock";

    LocationPopUpSprite(std::weak_ptr<WorldMapManager> worldMapManager,
                        std::shared_ptr<DuzozoStatsManager> duzozoStatsManager);

    void show();
    void hide();
    // Called on each opening, because the same sprite is reused for whichever place is picked
    // next.
    void setLocationName(const std::string& name);
    void playEnterAnimation();
    /// Reads the location's offer into the button row: the market's price, which buttons stand in it and the
    /// battle button's look.
    void updateButtonsToShow(const std::shared_ptr<MapLocation>& location);
    void updateRadiaButtonPositions();
    // The manager calls this once after setting the three mini icons. A new call that changes an
    // icon needs it again, so the row is laid out from the final set.
    void updateMiniIconPositions();
    // The manager calls updateButtonsToShow just before this. Showing the row without that step
    // would present what was read for an earlier location.
    void showButtons();
    void hideButtons();
    // Separate from showMiniLockIcon: this one concerns the padlock in the button row's place, the
    // other the small icon over the name plate.
    void showLockIcon();
    void hideLockIcon();
    // These three take the wanted state rather than toggling, so calling one twice with the same
    // value asks for the same result.
    void showMiniLockIcon(bool shown);
    void showMiniBossIcon(bool shown);
    void showMiniRecruitIcon(bool shown);

    /// What opens a competition's confirmation from the battle list; without one the rows open nothing.
    void setBattleConfirmationMaker(BattleSelectionButton::ConfirmationMaker maker) {
        _makeConfirmation = std::move(maker);
    }

    // The four click handlers share the signature void(), which is what makeButton expects of a
    // handler. A handler with a parameter would not fit its member pointer.
    void onMarketButtonClicked();
    void onBattleButtonClicked();
    void onTavernButtonClicked();
    void onPvpButtonClicked();

    // What the pop-up shows, for its manager and for tests.
    const std::vector<std::shared_ptr<gantrel::Button>>& radialButtons() const { return _radialButtons; }
    // These accessors return references to the members themselves. A caller that wants to keep a
    // piece beyond the pop-up's life has to copy the shared_ptr.
    const std::shared_ptr<RadialButtonWithCost>& marketButton() const { return _marketButton; }
    const std::shared_ptr<BattleRadialButton>& battleButton() const { return _battleButton; }
    const std::shared_ptr<RadialButtonWithCost>& tavernButton() const { return _tavernButton; }
    const std::shared_ptr<RadialButtonWithCost>& pvpButton() const { return _pvpButton; }
    const std::shared_ptr<engine::Sprite>& radialButtonsHolder() const { return _radialButtonsHolder; }
    const std::shared_ptr<engine::ImageSprite>& lockIcon() const { return _lockIcon; }
    const std::shared_ptr<engine::ImageSprite>& mapLabelBackground() const { return _mapLabelBackground; }
    const std::shared_ptr<engine::TextSprite>& mapLabel() const { return _mapLabel; }
    const std::shared_ptr<engine::ImageSprite>& miniLockIcon() const { return _miniLockIcon; }
    const std::shared_ptr<engine::ImageSprite>& miniBossIcon() const { return _miniBossIcon; }
    const std::shared_ptr<engine::ImageSprite>& miniRecruitIcon() const { return _miniRecruitIcon; }
    const std::shared_ptr<MapLocation>& currentLocation() const { return _currentLocation; }
    int currentMarketPrice() const;

protected:
    void onStart() override;

private:
    std::shared_ptr<engine::Texture> picture(const char* item) const;
    std::shared_ptr<engine::Entity> addPiece(engine::Entity& parent, const std::string& name,
                                             const std::shared_ptr<engine::Sprite>& sprite) const;
    // T cannot be deduced from the arguments, so a call has to name it, as in
    // makeButton<BattleRadialButton>(...). The body is not in the header, so only a source file
    // that contains the definition can instantiate it.
    template <typename T>
    std::shared_ptr<T> makeButton(engine::Entity& parent, const char* item, void (LocationPopUpSprite::*handler)());
    void buildNamePlate();
    void buildButtonRow();
    void buildLockIcon();
    void buildMiniIcons();
    void fitNameOnPlate();
    void playSound(const char* path) const;
    std::shared_ptr<WorldMapScene> worldMapScene() const;
    bool hasClearedTutorial(const char* section) const;
    void showMessage(std::string header, std::string body);
    void openMarket(int price);
    void openBattleList();
    void openTavern();
    void openPvpRankings();
    void requestPvpRankDetails();
    // The location is passed in with the details, so the rankings can be opened for a given place
    // without relying on what _currentLocation holds at that moment.
    void pushPvpRankings(const engine::Json& rankDetails, const std::shared_ptr<MapLocation>& location,
                         const std::string& competitionID);

    // Weak, so the pop-up does not keep the map's manager alive. Code that uses it has to lock it
    // and cope with null.
    std::weak_ptr<WorldMapManager> _worldMapManager;
    // Shared, unlike the manager above: the pop-up keeps the stats manager alive for as long as it
    // holds this pointer.
    std::shared_ptr<DuzozoStatsManager> _duzozoStatsManager;
    std::shared_ptr<MapLocation> _currentLocation;
    bool _hasMiserTrait = false;
    BattleSelectionButton::ConfirmationMaker _makeConfirmation;
    std::vector<std::shared_ptr<gantrel::Button>> _radialButtons;
    std::shared_ptr<RadialButtonWithCost> _marketButton;
    std::shared_ptr<BattleRadialButton> _battleButton;
    std::shared_ptr<RadialButtonWithCost> _tavernButton;
    std::shared_ptr<RadialButtonWithCost> _pvpButton;
    std::shared_ptr<engine::Sprite> _radialButtonsHolder;
    std::shared_ptr<engine::ImageSprite> _mapLabelBackground;
    std::shared_ptr<engine::TextSprite> _mapLabel;
    // Both plate textures are held beside the sprite that shows a plate, so the one not on display
    // stays alive too.
    std::shared_ptr<engine::Texture> _shortMapLabelTexture;
    std::shared_ptr<engine::Texture> _longMapLabelTexture;
    std::shared_ptr<engine::ImageSprite> _lockIcon;
    std::shared_ptr<engine::Sprite> _miniIconSection;
    std::shared_ptr<engine::ImageSprite> _miniLockIcon;
    std::shared_ptr<engine::ImageSprite> _miniBossIcon;
    std::shared_ptr<engine::ImageSprite> _miniRecruitIcon;
};

} // namespace brazemire
