/*
 * Lists one category of log entries, either fights or tips, on four reusable rows whose sprites
 * are looked up by name in the scene's layout. Choosing a category, pressing an arrow or swiping
 * changes the category or page index, and updateLogEntries then hides and refills the rows from
 * the records. The fight rows also leave their location ids in a shared array, which the fast
 * travel clicks read by row number. All ways of leaving end in closeScene, which takes effect
 * once. Controls missing from the layout are skipped, so the rest of the log still works.
 */
#include "brazemire/scenes/events_log_scene/EventsLogScene.h"

#include "brazemire/data/records/CompetitionRecords.h"
#include "brazemire/data/records/TipsRecords.h"
#include "brazemire/enums/EventLogType.h"
#include "brazemire/managers/IconTypeManager.h"
#include "brazemire/managers/RecipeAssetsManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/objects/competition/Competition.h"
#include "brazemire/objects/competition/CompetitionRound.h"
#include "brazemire/objects/player/Player.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/world_map_scene/FastTravelManager.h"
#include "brazemire/scenes/world_map_scene/location/managers/LocationManager.h"
#include "brazemire/scenes/world_map_scene/map/map_objects/location/MapLocation.h"
#include "brazemire/tools/AnimationUtils.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/tools/IDUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "engine/Utf8.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/text/HighlightableTextSprite.h"
#include "gantrel/ui/creator/DropDownSelectionCO.h"
#include "gantrel/ui/drop_down_selection/DropDownSelection.h"
#include "gantrel/utils/SpriteUtils.h"
#include "pallimo/creator/ui/ButtonWithText.h"

#include <algorithm>
#include <fmt/format.h>

namespace brazemire {

namespace {

// These prefixes must match the names placed in the layout, where each is followed by a row
// number. A piece that is not found under its name is skipped without an error.
constexpr const char* kTipBlock = "tip_block_";
constexpr const char* kTipLabel = "tip_label_";
constexpr const char* kIcon = "icon_";
constexpr const char* kTitleLabel = "title_label_";
constexpr const char* kLevelLabel = "level_req_label_";
constexpr const char* kPlaceLabel = "location_details_label_";
constexpr const char* kCellLabel = "xy_label_";
constexpr const char* kFastTravelIcon = "fast_travel_icon_";
constexpr const char* kFastTravelButton = "fast_travel_button_";
// hideRows walks this list to clear a row. A new kind of row piece must be added here as well, or
// it would stay on screen from the previous page or category.
constexpr std::array<const char*, 9> kRowPieces{kTipBlock,   kTipLabel,  kIcon,           kTitleLabel,      kLevelLabel,
                                                kPlaceLabel, kCellLabel, kFastTravelIcon, kFastTravelButton};

// Rows count from 0 in the code but from 1 in the layout: the prefix "icon_" with row 0 gives
// "icon_1", and with row 3 gives "icon_4".
std::string rowName(const std::string& prefix, int row) {
    return prefix + std::to_string(row + 1);
}

} // namespace

// The player and the location manager are held jointly with their other owners, but the fast
// travel manager only weakly, so it has to be locked at the moment of travel and may be gone by
// then.
EventsLogScene::EventsLogScene(std::shared_ptr<Player> player, std::shared_ptr<LocationManager> locationManager,
                               std::weak_ptr<FastTravelManager> fastTravelManager)
    : _player(std::move(player)), _locationManager(std::move(locationManager)),
      _fastTravelManager(std::move(fastTravelManager)) {}

// The label doubles as the key the drop-down hands back: onSelectedCategory turns the blanks into
// underscores again to find the category. Changing the wording here, for instance by translating
// it, would break that way back.
std::string EventsLogScene::labelOf(EventCategoryType category) {
    std::string label = EnumUtil::toString(category);
    std::replace(label.begin(), label.end(), '_', ' ');
    return label;
}

// Rounds up to whole pages and counts them from 0: 8 entries give (8 + 3) / 4 - 1 = 1, and 9 give
// 12 / 4 - 1 = 2. Without the separate case, an empty list would yield -1 and the paging would
// settle on a negative page.
int EventsLogScene::determineMaxPageIndex(std::size_t count) {
    return count == 0 ? 0 : static_cast<int>((count + kRowsPerPage - 1) / kRowsPerPage) - 1;
}

std::vector<std::string> EventsLogScene::tipsOfCategory(EventCategoryType category,
                                                        const std::vector<std::string>& tipsLog,
                                                        const TipsRecords& tips) {
    // The words are compared with the lower-cased name of each tip's icon type, so they must be
    // lower case themselves. A category that is not about tips gets no word and therefore an empty
    // list.
    const char* wanted = category == EventCategoryType::RECIPE_TIPS       ? "recipe"
                         : category == EventCategoryType::INGREDIENT_TIPS ? "ingredient"
                         : category == EventCategoryType::CHARACTER_TIPS  ? "character"
                                                                          : nullptr;
    std::vector<std::string> kept;
    if (wanted == nullptr) {
        return kept;
    }
    for (const auto& id : tipsLog) {
        const auto tip = tips.getTipByID(id);
        // A tip without an icon type belongs to no category and is left out, just like an id that
        // finds no tip.
        if (tip && tip->getTipIconType() && engine::utf8::lower(EnumUtil::toString(*tip->getTipIconType())) == wanted) {
            kept.push_back(id);
        }
    }
    // The ids were kept in log order, so a log of a, b, c that all match comes out as c, b, a and
    // the newest land on page 0.
    std::reverse(kept.begin(), kept.end());
    return kept;
}

std::string EventsLogScene::placeText(const std::string& name, const std::string& countryID, int col, int row) {
    return fmt::format("{}, {} ({}, {})", name, IDUtils::convertFromIDToName(countryID), col, row);
}

void EventsLogScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    setupDimmer();
    _currentCategory = EventCategoryType::BOSS_FIGHTS;
    // The first page is filled straight from the fields, without waiting for a selection, so the
    // log has content even when the layout has no drop-down.
    updateLogEntries(_currentCategory);
    setupDropDownSelection();
    setupArrowButtons();
    setupCloseButton();
    setupFastTravelButtons();
    setupNavigationSwiper();
    setupBackButton();
    callWithDelay(kTutorialDelaySeconds, [this] { startTutorialWhenDue(); });
}

void EventsLogScene::setupDimmer() {
    // Before the map has first shown its HUD (at the end of its trigger sequence or a first journey) it cannot
    // hide it, so in the opening lessons the HUD stays up under the log: the log dims what lies below, as the
    // map's other windows do.
    FadedBackground::dimBehind(*entityPointer(), "quest log dimmer", kDimSeconds, kDimAlpha);
}

// Both conditions are needed: the earlier section must be cleared, and this one must not be, so
// that the lesson does not return once it has been completed.
void EventsLogScene::startTutorialWhenDue() {
    auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
    if (tutorials && tutorials->hasClearedTutorial(kTutorialAfterSection) &&
        !tutorials->hasClearedTutorial(kTutorialSection)) {
        tutorials->startTutorial(kTutorialSection);
    }
}

void EventsLogScene::setupDropDownSelection() {
    auto placed = layout()->find<gantrel::DropDownSelectionCO>("drop_down_selection");
    // When there is no drop-down the pointer stays null and the log keeps showing the category set
    // in onStart.
    _dropDownSelection = placed ? placed->getDropDownSelection() : nullptr;
    if (!_dropDownSelection) {
        return;
    }
    // The labels go in as plain text in the order of kShownCategories. That order is free to
    // change, since a selection comes back as a label and not as a position.
    for (const EventCategoryType category : kShownCategories) {
        _dropDownSelection->addElement(labelOf(category));
    }
    _dropDownSelection->updateElementsStatus();
    _dropDownSelection->signalOnSelectedElement.connect(
        *this, [this](const std::string& label) { onSelectedCategory(label); });
    _dropDownSelection->signalOnDropDownOpened.connect(*this, [this] { onDropDownOpened(); });
}

void EventsLogScene::setupArrowButtons() {
    _upArrowSprite = placedSprite("up_arrow");
    _downArrowSprite = placedSprite("down_arrow");
    if (_upArrowSprite != nullptr) {
        _upArrowSprite->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onUpArrowClicked(); });
    }
    if (_downArrowSprite != nullptr) {
        _downArrowSprite->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onDownArrowClicked(); });
    }
}

void EventsLogScene::setupCloseButton() {
    if (engine::Sprite* close = placedSprite("close_button")) {
        close->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
}

// The handlers are connected once and capture just the row number. The location is looked up when
// the click comes, so turning a page needs no rewiring. Button and icon share one handler, and if
// a single press reached both, the second call would find the log already closed.
void EventsLogScene::setupFastTravelButtons() {
    for (int row = 0; row < kRowsPerPage; ++row) {
        if (auto button = layout()->find<pallimo::creator::ButtonWithText>(rowName(kFastTravelButton, row))) {
            button->setToCallOnClicked([this, row](const engine::PointerEvent&) { onClickedFastTravelButton(row); });
        }
        if (engine::Sprite* icon = placedSprite(rowName(kFastTravelIcon, row))) {
            icon->signalPointerUp.connect(*this,
                                          [this, row](const engine::PointerEvent&) { onClickedFastTravelButton(row); });
        }
    }
}

void EventsLogScene::setupNavigationSwiper() {
    auto area = layout()->findEntity("background_sprite");
    if (!area || area->sprite() == nullptr) {
        return;
    }
    // The swiper takes shared ownership of a sprite, while the entity hands out a raw pointer, so
    // the owning pointer is recovered through shared_from_this and cast back to Sprite.
    auto swiper = std::make_shared<pallimo::NavigationSwiper>(
        std::static_pointer_cast<engine::Sprite>(area->sprite()->shared_from_this()),
        pallimo::NavigationSwipeType::VERTICAL);
    swiper->signalOnNavigationSwipeEvent.connect(*this,
                                                 [this](std::optional<pallimo::NavigationSwipeType> axis,
                                                        int direction) { onNavigationSwipeEvent(axis, direction); });
    auto holder = engine::Entity::create("quest log swiper");
    entityPointer()->addChild(holder);
    holder->addComponent(swiper);
}

void EventsLogScene::setupBackButton() {
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        // The connection is kept so that closeScene and onDispose can cut it; a back press after
        // that no longer reaches this scene.
        _backButtonSC = input->onBack(*this, [this] { closeScene(); });
    }
}

// --- The rows ---------------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<Competition>> EventsLogScene::fightsOf(EventCategoryType category) const {
    engine::Entity* own = entityPointer();
    auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
    auto services = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    const auto competitions = records ? records->getCompetitionRecords() : nullptr;
    // Everything dereferenced below is checked here. If a piece is missing the list is empty,
    // which the log shows as a single blank page.
    if (!competitions || !services || !_player || !_locationManager) {
        return {};
    }
    // Nothing is cached: the fights are asked for anew on each refill, page turns included, so the
    // list and the last page index follow the current player and unlocked locations.
    return competitions->getValidSpecialCompetitions(category, *_player, _locationManager->getUnlockedLocationIDs(true),
                                                     services->random());
}

std::vector<std::string> EventsLogScene::getTipsBasedOnCategory(EventCategoryType category) const {
    engine::Entity* own = entityPointer();
    auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
    const auto tips = records ? records->getTipRecords() : nullptr;
    if (!tips || !_player) {
        return {};
    }
    return tipsOfCategory(category, _player->getTipsLogArray(), *tips);
}

void EventsLogScene::setRowShown(const std::string& prefix, int row, bool shown) const {
    if (engine::Sprite* sprite = placedSprite(rowName(prefix, row))) {
        sprite->setVisible(shown);
    }
}

// Clears all nine pieces of all four rows, after which showFight and showTip reveal just what they
// manage to fill. This is why a short last page leaves blank rows, and why a fight row shows no
// tip block.
void EventsLogScene::hideRows() {
    for (int row = 0; row < kRowsPerPage; ++row) {
        for (const char* piece : kRowPieces) {
            setRowShown(piece, row, false);
        }
    }
}

void EventsLogScene::updateLogEntries(EventCategoryType category) {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    hideRows();
    // The ids must be reset together with the rows. Otherwise a row that now holds a tip or
    // nothing would still carry the location of the fight it showed before.
    _fastTravelLocations = {};
    if (logTypeOf(category) != EventLogType::TIP) {
        const auto fights = fightsOf(category);
        _maxPageIndex = determineMaxPageIndex(fights.size());
        for (int row = 0; row < kRowsPerPage; ++row) {
            // The page index shifts the row into the full list: on page 2, row 1 shows entry 1 + 4
            // * 2 = 9, the tenth. Indexes past the end leave their rows hidden.
            const int shown = row + kRowsPerPage * _pageIndex;
            const auto at = static_cast<std::size_t>(shown);
            // A null entry leaves its row blank but still takes up a place, so the entries after
            // it keep their rows.
            if (at < fights.size() && fights[at]) {
                showFight(row, *fights[at]);
            }
        }
        return;
    }
    const auto tipIDs = getTipsBasedOnCategory(category);
    _maxPageIndex = determineMaxPageIndex(tipIDs.size());
    engine::Entity* own = entityPointer();
    auto records = engine::getRootComponent<RecordsManager>(*own);
    const auto tips = records ? records->getTipRecords() : nullptr;
    for (int row = 0; row < kRowsPerPage && tips; ++row) {
        const int shown = row + kRowsPerPage * _pageIndex;
        const auto at = static_cast<std::size_t>(shown);
        if (at >= tipIDs.size()) {
            break;
        }
        if (const auto tip = tips->getTipByID(tipIDs[at])) {
            showTip(row, *tip);
        }
    }
}

void EventsLogScene::showFight(int row, const Competition& fight) {
    // The first round stands for the whole fight, supplying name, level, place and icon. Without
    // it the row stays hidden and its location id stays empty.
    const auto round = fight.getCompetitionRound(1);
    if (!round) {
        return;
    }
    if (auto title = layout()->find<engine::TextSprite>(rowName(kTitleLabel, row))) {
        // The wrap width and text come before the height is read, because the height depends on
        // both. A title taller than 45 is drawn at 0.9; setting 1.0 otherwise matters too, as the
        // same label may have been shrunk for an earlier fight.
        title->setWrapWidth(kTitleWrapWidth);
        title->setText(engine::utf8::upper(round->getCompetitionName().value_or("")));
        title->setScale(title->naturalHeight() > kTitleTallHeight ? kTitleTallScale : 1.0);
        title->setVisible(true);
    }
    if (auto level = layout()->find<engine::TextSprite>(rowName(kLevelLabel, row))) {
        level->setText("LVL " + std::to_string(round->getCompetitionLevel()));
        level->setVisible(true);
    }
    const std::string locationID = round->getLocationID().value_or("");
    const auto location = _locationManager ? _locationManager->getMapLocationByID(locationID) : nullptr;
    // The label keeps its hidden state when the location is not found. A location without a name
    // falls back to its id.
    if (auto place = layout()->find<engine::TextSprite>(rowName(kPlaceLabel, row)); place && location) {
        place->setWrapWidth(kPlaceWrapWidth);
        place->setText(placeText(location->get_name().value_or(locationID), location->getCountry().value_or(""),
                                 location->get_col(), location->get_row()));
        place->setVisible(true);
    }
    if (auto cell = layout()->find<engine::TextSprite>(rowName(kCellLabel, row))) {
        // The place text already ends with the column and row, so the separate cell label is
        // emptied and left hidden.
        cell->setText("");
    }
    auto icon = layout()->find<engine::ImageSprite>(rowName(kIcon, row));
    auto icons = engine::getRootComponent<IconTypeManager>(*entityPointer());
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    const auto& iconName = round->getCompetitionIcon();
    const auto iconType = round->getCompetitionIconType();
    if (icon && icons && assets && iconName) {
        const auto path = icons->getIconTypePath(iconType, *iconName);
        const auto sheet = path ? assets->getSheet(path->getTexturePath(), false) : nullptr;
        // Each lookup depends on the one before: path, then sheet, then texture. If one of them
        // fails the icon stays hidden instead of showing the picture left from an earlier entry.
        if (auto picture = sheet ? sheet->texture(path->getItemName()) : nullptr) {
            icon->setTexture(picture);
            icon->centerAnchor();
            icon->setScale(iconType == IconType::RECIPE ? kRecipeIconScale
                           : iconType == IconType::ICON ? kIconIconScale
                                                        : 1.0);
            // The limit applies to the height after scaling. A recipe picture 100 high becomes 85
            // at 0.85 and is kept, while one 120 high becomes 102 and is fitted to 90.
            if (icon->naturalHeight() * icon->scaleY > kFightIconHeight) {
                gantrel::SpriteUtils::scaleToFitHeight(*icon, kFightIconHeight);
            }
            icon->setVisible(true);
        }
    }
    setRowShown(kFastTravelButton, row, true);
    setRowShown(kFastTravelIcon, row, true);
    // This is the id that onClickedFastTravelButton reads for the row; an empty one makes the
    // click do nothing.
    _fastTravelLocations[static_cast<std::size_t>(row)] = locationID;
}

void EventsLogScene::showTip(int row, const Tip& tip) {
    setRowShown(kTipBlock, row, true);
    // The placed marker holds the text on a child, so both must show.
    setRowShown(kTipLabel, row, true);
    if (auto text = layout()->find<gantrel::HighlightableTextSprite>(rowName(kTipLabel, row))) {
        text->setText(tip.getTipText());
        text->setPointerEnabled(false);
        text->setVisible(true);
    }
    auto icon = layout()->find<engine::ImageSprite>(rowName(kIcon, row));
    if (!icon) {
        return;
    }
    engine::Entity& own = *entityPointer();
    const auto type = tip.getTipIconType();
    if (type == IconType::RECIPE) {
        auto assets = engine::getRootComponent<engine::AssetLoader>(own);
        if (!assets) {
            return;
        }
        // The callback holds the icon weakly, so a pending picture does not keep the icon alive,
        // and it checks for disposal before touching it.
        std::weak_ptr<engine::ImageSprite> weak = icon;
        // The scale goes back to 1 before fitting, so that nothing left by an earlier entry
        // remains. The fit runs for the texture set at once and again for the one the callback
        // delivers, since the two may differ in size.
        const auto fit = [](engine::ImageSprite& shown) {
            shown.centerAnchor();
            shown.setScale(1);
            gantrel::SpriteUtils::scaleToFitHeight(shown, kRecipeTipIconHeight);
        };
        icon->setTexture(RecipeAssetsManager::getRecipeTexture(
            tip.getTipIconName(), *assets, *this, [weak, fit](const std::shared_ptr<engine::Texture>& loaded) {
                if (auto shown = weak.lock(); shown && loaded && !shown->isDisposed()) {
                    shown->setTexture(loaded);
                    fit(*shown);
                }
            }));
        fit(*icon);
        icon->setVisible(true);
        return;
    }
    auto icons = engine::getRootComponent<IconTypeManager>(own);
    auto assets = engine::getRootComponent<engine::AssetLoader>(own);
    const auto path = icons ? icons->getIconTypePath(type, tip.getTipIconName()) : std::nullopt;
    const auto sheet = path && assets ? assets->getSheet(path->getTexturePath(), false) : nullptr;
    if (auto picture = sheet ? sheet->texture(path->getItemName()) : nullptr) {
        icon->setTexture(picture);
        icon->centerAnchor();
        icon->setScale(1);
        gantrel::SpriteUtils::scaleToFitHeight(*icon, kOtherTipIconHeight);
        icon->setVisible(true);
    }
}

// --- Paging and answers -----------------------------------------------------------------------------------------

void EventsLogScene::increasePageIndex() {
    // The limit was set by the latest updateLogEntries. With 9 entries the pages run 0, 1, 2, and
    // a further step stays on 2 and simply redraws it.
    _pageIndex = std::min(_pageIndex + 1, _maxPageIndex);
    updateLogEntries(_currentCategory);
}

void EventsLogScene::decreasePageIndex() {
    _pageIndex = std::max(_pageIndex - 1, 0);
    updateLogEntries(_currentCategory);
}

void EventsLogScene::onSelectedCategory(const std::string& label) {
    playSound(kChooseSound);
    std::string name = label;
    // Reverses labelOf: "RECIPE TIPS" becomes "RECIPE_TIPS" again. A label that matches no
    // category leaves the log as it is, though the sound has already played.
    std::replace(name.begin(), name.end(), ' ', '_');
    const auto category = EnumUtil::getEnumConstructorFromString<EventCategoryType>(name);
    if (!category) {
        return;
    }
    // The page must be reset before the refill, which reads it. Page 2 of a long list could
    // otherwise lie beyond the end of a shorter one and come up blank.
    _pageIndex = 0;
    _currentCategory = *category;
    updateLogEntries(_currentCategory);
}

void EventsLogScene::onDropDownOpened() {
    playSound(kDefaultSound);
}

void EventsLogScene::onUpArrowClicked() {
    playSound(kDefaultSound);
    if (_upArrowSprite != nullptr) {
        AnimationUtils::playSpriteClickedAnimation(*_upArrowSprite->entity(), *_upArrowSprite);
    }
    decreasePageIndex();
}

void EventsLogScene::onDownArrowClicked() {
    playSound(kDefaultSound);
    if (_downArrowSprite != nullptr) {
        AnimationUtils::playSpriteClickedAnimation(*_downArrowSprite->entity(), *_downArrowSprite);
    }
    increasePageIndex();
}

void EventsLogScene::onNavigationSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int direction) {
    // The finger moving up brings the next page, as the down arrow does.
    if (!axis) {
        return;
    }
    // Only the sign of the direction counts, so one swipe turns one page however large the value,
    // and 0 turns none.
    if (direction < 0) {
        increasePageIndex();
    } else if (direction > 0) {
        decreasePageIndex();
    }
}

void EventsLogScene::onCloseButtonClicked() {
    // closeScene has the same guard, but checking here as well keeps a second press from playing
    // the sound again.
    if (_closed) {
        return;
    }
    playSound(kCloseSound);
    closeScene();
}

void EventsLogScene::onClickedFastTravelButton(int row) {
    if (row < 0 || row >= kRowsPerPage || _closed) {
        return;
    }
    // The id is copied and the manager locked before closing, because closeScene notifies
    // listeners and pops this scene. After that call the method works with these locals alone and
    // touches no member.
    const std::string locationID = _fastTravelLocations[static_cast<std::size_t>(row)];
    if (locationID.empty()) {
        return;
    }
    auto travel = _fastTravelManager.lock();
    closeScene();
    if (travel) {
        travel->fastTravelToLocation(locationID);
    }
}

void EventsLogScene::closeScene() {
    if (_closed) {
        return;
    }
    // Set before the signal goes out, so a listener that calls closeScene again returns at once
    // and the scene is not popped twice. Listeners hear of the closing before the pop.
    _closed = true;
    _backButtonSC.disconnect();
    signalOnSceneClosed.emit();
    if (auto scenes = sceneManager()) {
        // This pops whichever scene is in front and names none, so it relies on the log being the
        // front scene when it closes.
        scenes->popFrontScene();
    }
}

void EventsLogScene::onDispose() {
    // Repeated here for a scene that is disposed without having gone through closeScene. The base
    // class does its own disposal last.
    _backButtonSC.disconnect();
    _dropDownSelection.reset();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
