/*
 * Shows one of two leaderboards, friends or global, in a fixed set of layout rows, with one
 * request awaited at a time. `showRankings` draws a list that is already held or asks for it; the
 * answer goes through `onRankingsAnswered`, which keeps it, has portraits added and then fills the
 * rows. `_awaiting` names the requested list, so an answer counts only while that list is awaited,
 * whether it comes from the backend or from the wait guard. A list stays held for the life of the
 * scene, so switching back to it needs no new request.
 */
#include "brazemire/scenes/social_scene/SocialRankingScene.h"

#include "brazemire/backend/GameSparksManager.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/external/SocialProfileManager.h"
#include "brazemire/managers/external/VireloManager.h"
#include "brazemire/scenes/loading_scene/LoadingOverlay.h"
#include "brazemire/scenes/social_scene/SocialLikeScene.h"
#include "brazemire/tools/UIUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/FadeTransition.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/ScriptRunner.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/MiscUtils.h"
#include "pallimo/creator/ui/ButtonWithText.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"

#include <array>

namespace brazemire {

namespace {

/// The chef each first letter of a name stands for, from "a" on.
constexpr std::array<const char*, 26> kLetterChefs{
    "vedori",   "astrid", "lordfuzzywinkles", "jamila", "belmont",  "minerva", "kasper",
    "maksim",   "jiro",   "ladymiho",         "jae",    "masterma", "kiki",    "patiparn",
    "michelle", "kimbly", "orsinia",          "padma",  "vinny",    "bigmama", "lupe",
    "papi",     "saed",   "panchito",         "asha",   "beril"};
/// The chefs for a name that starts with anything but a letter of the alphabet.
constexpr std::array<const char*, 4> kOtherChefs{"tubs", "cheswick", "otis", "gottlieb"};

/// Sizes for a label that the layout draws scaled down, so that longer ranks still fit the medal's place.
constexpr double kRankFontSize = 100;
constexpr double kTwoDigitRankFontSize = 50;
constexpr double kThreeDigitRankFontSize = 38;
constexpr int kTwoDigitRanksFrom = 10;
constexpr int kThreeDigitRanksFrom = 100;
// A list with this many entries or fewer brings up the lonely message: 0 and 1 do, 2 does not.
constexpr int kLonelyListSize = 1;

// Row parts are named by a base and a row number from 1 on: `numbered("rank_sprite_", 2)` gives
// "rank_sprite_2".
std::string numbered(const char* name, int row) {
    return std::string(name) + std::to_string(row);
}

void log(engine::Entity* anyEntity, const std::string& text) {
    if (anyEntity == nullptr) {
        return;
    }
    if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*anyEntity)) {
        overlay->log(text);
    }
}

} // namespace

// Both arguments may be empty: without a source the backend session is asked, and without a maker
// the city button does nothing.
SocialRankingScene::SocialRankingScene(CityRankingsMaker makeCityRankings, RankingsSource source)
    : _makeCityRankings(std::move(makeCityRankings)), _source(std::move(source)) {}

// Picks by first letter, ignoring case: "Bob" gives 'b', index 1, "astrid". An empty name, a digit
// or the first byte of an accented UTF-8 letter falls through to the other chefs, where
// `otherPick` decides.
std::string SocialRankingScene::portraitChefFor(std::string_view name, int otherPick) {
    if (!name.empty()) {
        const char first = name.front();
        // Plain comparisons do not depend on the locale and also cope with negative `char` values,
        // which `std::tolower` does not accept.
        const char lower = first >= 'A' && first <= 'Z' ? static_cast<char>(first - 'A' + 'a') : first;
        if (lower >= 'a' && lower <= 'z') {
            return kLetterChefs[static_cast<std::size_t>(lower - 'a')];
        }
    }
    const int count = static_cast<int>(kOtherChefs.size());
    // The doubled remainder keeps the index in range for negative picks: -1 gives -1, then 3, so
    // "gottlieb"; 6 gives 2, so "otis".
    return kOtherChefs[static_cast<std::size_t>(((otherPick % count) + count) % count)];
}

// The higher bound is tested first, because a three-digit rank passes the two-digit test as well.
// Both bounds are inclusive: 9 gets size 100, 10 gets 50 and 100 gets 38.
double SocialRankingScene::rankFontSize(int rank) {
    if (rank >= kThreeDigitRanksFrom) {
        return kThreeDigitRankFontSize;
    }
    if (rank >= kTwoDigitRanksFrom) {
        return kTwoDigitRankFontSize;
    }
    return kRankFontSize;
}

void SocialRankingScene::onStart() {
    if (entityPointer() == nullptr || !layout()) {
        return;
    }
    SocialLikeScene::setupFadedBackground(*entityPointer());
    // The rows are cleared before the list is requested, so the layout's placeholder content does
    // not show while the answer is awaited.
    hideUIRankElements();
    setupCloseButton();
    setupButtons();
    showRankings(true);
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] { onCloseButtonClicked(); });
    }
}

void SocialRankingScene::setShown(const std::string& name, bool shown) const {
    if (auto sprite = layout()->find<engine::Sprite>(name)) {
        sprite->setVisible(shown);
    }
}

void SocialRankingScene::hideUIRankElements() {
    setShown("highlight_sprite", false);
    for (int row = 1; row <= kRowCount; ++row) {
        hideRow(row);
    }
}

void SocialRankingScene::hideRow(int row) {
    // `showRow` reveals these same parts, so a part added to the rows has to be handled in both
    // places.
    for (const char* name : {"name_label_", "fame_count_", "vedoz_score_", "vedoz_icon_", "fame_icon_", "rank_label_",
                             "profile_pic_", "picture_frame_", "row_bg_"}) {
        setShown(numbered(name, row), false);
    }
    // Medal sprites are looked up for the first `kMedalCount` rows only.
    if (row <= kMedalCount) {
        setShown(numbered("rank_sprite_", row), false);
    }
}

void SocialRankingScene::setupCloseButton() {
    if (auto close = layout()->find<engine::Sprite>("close_button")) {
        close->signalPointerUp.connect(*this, [this](const engine::PointerEvent&) { onCloseButtonClicked(); });
    }
}

void SocialRankingScene::setupButtons() {
    using pallimo::creator::ButtonWithText;
    const std::pair<const char*, void (SocialRankingScene::*)()> buttons[] = {
        {"switch_rank_button", &SocialRankingScene::onSwitchRankButtonClicked},
        {"city_rank_button", &SocialRankingScene::onCityRankButtonClicked},
        {"invite_button", &SocialRankingScene::onInviteButtonClicked},
        {"follow_button", &SocialRankingScene::onFollowButtonClicked},
    };
    for (const auto& [name, action] : buttons) {
        if (auto button = layout()->find<ButtonWithText>(name)) {
            button->setToCallOnClicked([this, action = action](const engine::PointerEvent&) { (this->*action)(); });
        }
    }
    if (auto city = layout()->find<ButtonWithText>("city_rank_button")) {
        city->setText("CITY\nRANKINGS");
    }
}

// --- The lists ---------------------------------------------------------------------------------------------

void SocialRankingScene::showRankings(bool friends) {
    // Changed even when the list has yet to be fetched: `onRankingsAnswered` compares it with the
    // list that arrives to decide whether to draw.
    _isShowingFriendRankings = friends;
    // Only a null pointer means not fetched yet. An empty list is held like any other and is not
    // asked for again.
    if (const auto& held = friends ? _friendRankings : _globalRankings) {
        updateRankingEntries(held.get());
        return;
    }
    // Tests whether a value is held, not whether it is true: waiting for the global list stores
    // `false` and still counts as waiting.
    if (_awaiting) {
        return;
    }
    // Set before the request goes out, since `onRankingsAnswered` drops an answer that is not
    // awaited, even one given at once.
    _awaiting = friends;
    std::weak_ptr<SocialRankingScene> self = std::static_pointer_cast<SocialRankingScene>(shared_from_this());
    // The guard and the source get copies of this callback. It holds the scene weakly, as either
    // may call it after the scene is gone.
    RankingsAnswer answer = [self, friends](std::shared_ptr<Rankings> rankings) {
        if (auto alive = self.lock(); alive && !alive->isDisposed()) {
            alive->onRankingsAnswered(friends, std::move(rankings));
        }
    };
    if (auto scenes = sceneManager()) {
        _loadingOverlay = std::make_shared<LoadingOverlay>(kLoadingText);
        scenes->pushSceneWhenFree(
            _loadingOverlay, std::make_shared<pallimo::PopEnterTransition>(kTransitionSeconds, engine::ease::expoOut));
    }
    // However the backend fares, the wait ends; an answer after it is too late to be drawn. The overlay
    // covers this screen, whose own time stands still meanwhile, so the root keeps the time.
    _waitGuard = gantrel::MiscUtils::callWithDelay(
        &entityPointer()->topmost(), [answer] { answer(nullptr); }, kRankingsWaitSeconds);
    // Asked only after the guard exists, so that even an immediate answer finds the guard in
    // `_waitGuard` and stops it.
    if (_source) {
        _source(friends, answer);
    } else {
        askSession(friends, answer);
    }
}

void SocialRankingScene::askSession(bool social, const RankingsAnswer& answer) {
    // Without a connection or a link the session would answer with no rows, which would read as an empty
    // board: that is no list, and the next showing asks again.
    auto session = engine::getRootComponent<GameSparksManager>(*entityPointer());
    if (!session || !session->getIsConnected() || !session->getIsAccountLinkedToFacebook()) {
        // A refusal takes the same route as a real answer, so the awaited flag, the guard and the
        // overlay are cleared in one place. The root runs the timer for the same reason as the
        // guard's.
        gantrel::MiscUtils::callWithDelay(
            &entityPointer()->topmost(), [answer] { answer(nullptr); }, 0);
        return;
    }
    // The rows move into shared ownership because the scene and the portrait callbacks both go on
    // using them.
    session->getLeaderboardRankings(
        social, [answer](Rankings rankings) { answer(std::make_shared<Rankings>(std::move(rankings))); });
}

void SocialRankingScene::onRankingsAnswered(bool friends, std::shared_ptr<Rankings> rankings) {
    // With nothing awaited, the empty value differs from both `true` and `false`, so an answer
    // that comes after the guard has fired stops here.
    if (_awaiting != friends) {
        return;
    }
    _awaiting.reset();
    // A guard left running would later deliver its null answer and could cut short a new wait for
    // the same list.
    if (_waitGuard) {
        _waitGuard->stopAll();
        _waitGuard->dispose();
        _waitGuard.reset();
    }
    if (!rankings) {
        log(entityPointer(), "No rankings were found!");
        closeLoadingOverlay();
        return;
    }
    // Held before the portraits are in, and shared with the callbacks that fill them in, so
    // pictures that arrive later land in the list the scene keeps.
    auto entries = std::move(rankings);
    (friends ? _friendRankings : _globalRankings) = entries;
    std::weak_ptr<SocialRankingScene> self = std::static_pointer_cast<SocialRankingScene>(shared_from_this());
    // Runs at once when there are no pictures to fetch, otherwise after the last one arrives. The
    // overlay stays up until then.
    addPortraitsPerEntry(entries, [self, friends, entries] {
        auto alive = self.lock();
        if (!alive || alive->isDisposed()) {
            return;
        }
        alive->closeLoadingOverlay();
        // If the other list is being shown by now, this one is just kept for the next switch.
        if (alive->_isShowingFriendRankings == friends) {
            alive->updateRankingEntries(entries.get());
        }
    });
}

void SocialRankingScene::closeLoadingOverlay() {
    if (auto scenes = sceneManager(); scenes && _loadingOverlay) {
        scenes->closeScene(*_loadingOverlay);
    }
    _loadingOverlay.reset();
}

void SocialRankingScene::addPortraitsPerEntry(const std::shared_ptr<Rankings>& entries,
                                              const std::function<void()>& done) {
    engine::Entity& root = entityPointer()->topmost();
    auto shared = root.getComponent<CharacterUtils>();
    // Stands in when the root has no shared instance. It is declared outside the loop because
    // `characters` may refer to it throughout.
    const CharacterUtils fallback;
    const CharacterUtils& characters = shared ? *shared : fallback;
    auto services = root.getComponent<engine::RuntimeServices>();
    auto pictures = root.getComponent<SocialProfileManager>();
    // The pictures are counted in a first pass and requested in a second. Were they requested
    // while counting, one that arrived at once could bring the count to zero early, and `done`
    // would run too soon and then again.
    auto pending = std::make_shared<int>(0);
    for (LeaderboardEntry& entry : *entries) {
        // An entry without a social id gets a chef's portrait, and so do all entries when there is
        // no profile manager.
        if (!entry.facebookID || !pictures) {
            const int pick = services ? services->random().below(static_cast<int>(kOtherChefs.size())) : 0;
            entry.setPortraitPath(characters.getCharacterPortraitPath(portraitChefFor(entry.name, pick)));
        } else {
            ++*pending;
        }
    }
    // With nothing pending no picture callback will come, so `done` has to be called from here.
    if (*pending == 0) {
        done();
        return;
    }
    // This build's pictures are drawn from the social id itself: the id never becomes an address or a path.
    for (std::size_t at = 0; at < entries->size(); ++at) {
        const LeaderboardEntry& entry = (*entries)[at];
        if (!entry.facebookID) {
            continue;
        }
        // `pictures` is set here: without it nothing would have been counted and the method would
        // have returned above. The callback captures `entries` to keep the list alive and finds
        // its entry by index.
        pictures->getProfilePicTexture(*entry.facebookID,
                                       [entries, at, pending, done](std::shared_ptr<engine::Texture> picture) {
                                           (*entries)[at].setPortraitTexture(std::move(picture));
                                           // A null picture counts down too, so one that is
                                           // missing does not hold up the rest. With three linked
                                           // entries, the third callback calls `done`.
                                           if (--*pending == 0) {
                                               done();
                                           }
                                       });
    }
}

// --- The rows ----------------------------------------------------------------------------------------------

void SocialRankingScene::updateRankingEntries(const Rankings* entries) {
    // The message does not replace the rows: the entry of a one-entry list is still drawn below.
    if (entries == nullptr || entries->size() <= static_cast<std::size_t>(kLonelyListSize)) {
        showLonelyMessage();
    } else {
        hideLonelyMessage();
    }
    auto session = engine::getRootComponent<GameSparksManager>(*entityPointer());
    // Empty when there is no session or no logged-in id; `showRow` then highlights nothing.
    const std::string ownId = session ? session->getLoggedInID().value_or("") : std::string();
    for (int row = 1; row <= kRowCount; ++row) {
        const std::size_t at = static_cast<std::size_t>(row - 1);
        // Row 1 shows entry 0. Entries beyond the last row are not drawn, and spare rows are
        // hidden so that nothing remains from a longer list shown before.
        if (entries != nullptr && at < entries->size()) {
            showRow(row, (*entries)[at], ownId);
        } else {
            hideRow(row);
        }
    }
}

void SocialRankingScene::showRow(int row, const LeaderboardEntry& entry, const std::string& ownId) {
    if (auto name = layout()->find<engine::TextSprite>(numbered("name_label_", row))) {
        name->setText(entry.name);
        // The width is read after the new text is set. A name twice as wide as `kNameWidth` is
        // drawn at 0.5; one that fits goes back to 1.0, because the label may still carry the
        // scale of an earlier name.
        name->setScale(name->naturalWidth() > kNameWidth ? kNameWidth / name->naturalWidth() : 1.0);
    }
    if (auto score = layout()->find<engine::TextSprite>(numbered("vedoz_score_", row))) {
        score->setText(UIUtils::convertToThousandKString(entry.score));
    }
    if (auto fame = layout()->find<engine::TextSprite>(numbered("fame_count_", row))) {
        fame->setText(UIUtils::convertToThousandKString(entry.fame));
    }
    for (const char* name :
         {"name_label_", "vedoz_score_", "fame_count_", "vedoz_icon_", "fame_icon_", "picture_frame_", "row_bg_"}) {
        setShown(numbered(name, row), true);
    }
    showPicture(row, entry);
    // The entry's rank decides, not its row: a first row whose rank is above `kMedalCount` hides
    // its medal and prints the number instead.
    const bool medalled = entry.rank >= 1 && entry.rank <= kMedalCount;
    if (row <= kMedalCount) {
        setShown(numbered("rank_sprite_", row), medalled);
    }
    if (auto rank = layout()->find<engine::TextSprite>(numbered("rank_label_", row))) {
        rank->setVisible(!medalled);
        if (!medalled) {
            rank->setFontSize(rankFontSize(entry.rank));
            rank->setText(std::to_string(entry.rank));
            // Centred last, since the font size and the text both change the label's extent.
            rank->centerAnchor();
        }
    }
    // The highlight is only ever turned on here. `showLonelyMessage` and a switch of lists turn it
    // off beforehand, as the new list may not contain the player.
    if (!ownId.empty() && entry.id == ownId) {
        auto highlight = layout()->find<engine::Sprite>("highlight_sprite");
        auto icon = layout()->find<engine::Sprite>(numbered("vedoz_icon_", row));
        // With the icon at y 100, height 40, anchor 0 and scale 0.5, the highlight goes to 100 +
        // (20 - 0) * 0.5 = 110; with the anchor at 20 it goes to 100.
        if (highlight && icon) {
            highlight->setVisible(true);
            // The icon's middle, whatever its anchor: the highlight is anchored at its own middle.
            highlight->y = icon->y.get() + (icon->naturalHeight() / 2 - icon->anchorY.get()) * icon->scaleY.get();
        }
    }
}

void SocialRankingScene::showPicture(int row, const LeaderboardEntry& entry) {
    auto picture = layout()->find<engine::ImageSprite>(numbered("profile_pic_", row));
    if (!picture) {
        return;
    }
    // A fetched texture takes precedence; the portrait path is tried only without one, and the two
    // sources have different scales.
    std::shared_ptr<engine::Texture> texture = entry.portraitTexture;
    double scale = kProfilePicScale;
    if (!texture && entry.portraitPath) {
        auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
        auto sheet = assets ? assets->getSheet(entry.portraitPath->getTexturePath(), false) : nullptr;
        texture = sheet ? sheet->texture(entry.portraitPath->getItemName()) : nullptr;
        scale = kPortraitScale;
    }
    // With no texture from either source the sprite is hidden, or the picture of the row's
    // previous entry would stay beside the new name.
    picture->setVisible(texture != nullptr);
    if (texture) {
        picture->setTexture(texture);
        picture->setScale(scale);
        picture->centerAnchor();
    }
}

void SocialRankingScene::showLonelyMessage() {
    setShown("lonely_label", true);
    setShown("lonely_header", true);
    setShown("highlight_sprite", false);
}

void SocialRankingScene::hideLonelyMessage() {
    setShown("lonely_label", false);
    setShown("lonely_header", false);
}

void SocialRankingScene::updatePageLabels() {
    if (auto header = layout()->find<engine::TextSprite>("header_label")) {
        header->setText(_isShowingFriendRankings ? kFriendsHeader : kGlobalHeader);
        header->centerAnchor();
    }
    if (auto button = layout()->find<pallimo::creator::ButtonWithText>("switch_rank_button")) {
        // The button names the list it leads to, which is the opposite of the one in the header.
        button->setText(_isShowingFriendRankings ? kGlobalHeader : kFriendsHeader);
    }
}

// --- The buttons -------------------------------------------------------------------------------------------

void SocialRankingScene::onSwitchRankButtonClicked() {
    // Switching is refused during a wait, so the list on show and the awaited one cannot drift
    // apart.
    if (_closed || _awaiting) {
        return;
    }
    setShown("highlight_sprite", false);
    // Has to come before the labels, which read the flag that `showRankings` sets.
    showRankings(!_isShowingFriendRankings);
    updatePageLabels();
}

void SocialRankingScene::onCityRankButtonClicked() {
    auto scenes = sceneManager();
    if (_closed || !scenes) {
        return;
    }
    auto cityRankings = _makeCityRankings ? _makeCityRankings() : nullptr;
    // A maker may also return null; then no scene is pushed.
    if (!cityRankings) {
        return;
    }
    scenes->pushScene(cityRankings,
                      std::make_shared<pallimo::PopEnterTransition>(kTransitionSeconds, engine::ease::expoOut));
}

void SocialRankingScene::onInviteButtonClicked() {
    if (auto social = engine::getRootComponent<VireloManager>(*entityPointer()); social && !_closed) {
        social->showAppInviteDialog();
    }
}

void SocialRankingScene::onFollowButtonClicked() {
    if (auto scenes = sceneManager(); scenes && !_closed) {
        // This scene stays open underneath, and its own close handler does nothing until it is on
        // top again.
        scenes->pushScene(std::make_shared<SocialLikeScene>(),
                          std::make_shared<engine::FadeTransition>(kTransitionSeconds));
    }
}

void SocialRankingScene::onCloseButtonClicked() {
    auto scenes = sceneManager();
    // Keeps a back press from closing this scene from beneath the overlay or a pop-up that it has
    // opened.
    if (_closed || !scenes || !scenes->isTopScene(*this)) {
        return;
    }
    // Set before the signal goes out, so a second call made by a listener returns at the test
    // above.
    _closed = true;
    _backButtonSC.disconnect();
    signalOnSceneClosed.emit();
    scenes->closeScene(*this);
}

void SocialRankingScene::onDispose() {
    _backButtonSC.disconnect();
    // The guard runs on the root entity and not on this scene, so it would go on ticking after the
    // scene is gone unless it is stopped here.
    if (_waitGuard) {
        _waitGuard->stopAll();
        _waitGuard->dispose();
    }
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
