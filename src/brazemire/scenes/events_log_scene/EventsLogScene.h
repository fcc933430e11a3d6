#pragma once

#include "brazemire/enums/EventCategoryType.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"
#include "pallimo/utils/NavigationSwiper.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Sprite;
}

namespace brazemire::gantrel {
class DropDownSelection;
}

namespace brazemire {

class Competition;
class FastTravelManager;
class LocationManager;
class Player;
class Tip;
class TipsRecords;

/// The quest log over the world map: by the category picked in its drop-down, the special fights open at the
/// unlocked locations, each with a free fast travel to its place, or the tips heard in taverns, four to a page.
/// It changes nothing but where the player stands, and only through a fast travel.
class EventsLogScene final : public gantrel::SceneComponent {
public:
    static constexpr int kRowsPerPage = 4;
    static constexpr double kTutorialDelaySeconds = 0.25;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr const char* kTutorialSection = "world_questlog_firsttime";
    static constexpr const char* kTutorialAfterSection = "battle2_resultscreen";
    static constexpr const char* kDefaultSound = "audio/sfx/button_default";
    static constexpr const char* kChooseSound = "audio/sfx/button_choose";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";
    static constexpr double kTitleWrapWidth = 578;
    static constexpr double kTitleTallHeight = 45;
    static constexpr double kTitleTallScale = 0.9;
    static constexpr double kPlaceWrapWidth = 485;
    static constexpr double kRecipeIconScale = 0.85;
    static constexpr double kIconIconScale = 1.25;
    static constexpr double kFightIconHeight = 90;
    static constexpr double kRecipeTipIconHeight = 104;
    static constexpr double kOtherTipIconHeight = 100;

    /// The drop-down's labels, in the order shown (not the categories' own order).
    static constexpr std::array<EventCategoryType, 7> kShownCategories{
        EventCategoryType::BOSS_FIGHTS,   EventCategoryType::VEDOZ_LOCATION_FIGHTS, EventCategoryType::RECRUIT_FIGHTS,
        EventCategoryType::MISSIONS,      EventCategoryType::RECIPE_TIPS,           EventCategoryType::INGREDIENT_TIPS,
        EventCategoryType::CHARACTER_TIPS};

    EventsLogScene(std::shared_ptr<Player> player, std::shared_ptr<LocationManager> locationManager,
                   std::weak_ptr<FastTravelManager> fastTravelManager);
    std::string className() const override { return "EventsLogScene"; }

    /// A category's label: its name with blanks for underscores.
    static std::string labelOf(EventCategoryType category);
    /// The last page of a list of that many entries; an empty list has one empty page.
    static int determineMaxPageIndex(std::size_t count);
    /// The heard tips of a tip category, the one heard last first; ids the table no longer holds are skipped.
    static std::vector<std::string> tipsOfCategory(EventCategoryType category, const std::vector<std::string>& tipsLog,
                                                   const TipsRecords& tips);
    /// "Paris, France (112, 116)" for a place of country id "france" at that cell.
    static std::string placeText(const std::string& name, const std::string& countryID, int col, int row);

    void updateLogEntries(EventCategoryType category);
    std::vector<std::string> getTipsBasedOnCategory(EventCategoryType category) const;
    void increasePageIndex();
    void decreasePageIndex();
    void closeScene();

    void onSelectedCategory(const std::string& label);
    void onDropDownOpened();
    void onUpArrowClicked();
    void onDownArrowClicked();
    void onCloseButtonClicked();
    void onClickedFastTravelButton(int row);
    void onNavigationSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction);

    EventCategoryType currentCategory() const { return _currentCategory; }
    int pageIndex() const { return _pageIndex; }

protected:
    void onStart() override;
    void onDispose() override;

private:
    void setupDimmer();
    void setupDropDownSelection();
    void setupArrowButtons();
    void setupCloseButton();
    void setupFastTravelButtons();
    void setupNavigationSwiper();
    void setupBackButton();
    void startTutorialWhenDue();

    std::vector<std::shared_ptr<Competition>> fightsOf(EventCategoryType category) const;
    void hideRows();
    void showFight(int row, const Competition& fight);
    void showTip(int row, const Tip& tip);
    void setRowShown(const std::string& prefix, int row, bool shown) const;

    std::shared_ptr<Player> _player;
    std::shared_ptr<LocationManager> _locationManager;
    std::weak_ptr<FastTravelManager> _fastTravelManager;
    EventCategoryType _currentCategory = EventCategoryType::BOSS_FIGHTS;
    int _pageIndex = 0;
    int _maxPageIndex = 0;
    std::array<std::string, kRowsPerPage> _fastTravelLocations;
    std::shared_ptr<gantrel::DropDownSelection> _dropDownSelection;
    engine::Sprite* _upArrowSprite = nullptr;
    engine::Sprite* _downArrowSprite = nullptr;
    engine::Connection _backButtonSC;
    bool _closed = false;
};

} // namespace brazemire
