/*
 * Fills the layout from the meter and the search as they stand on opening and does not follow
 * later changes. onStart first checks the parts that the helpers use unchecked, then shows search
 * and meter, and wires the button and back to the same close. The text builders put markers around
 * the part to highlight.
 */
#include "brazemire/scenes/zazevuvediv_scene/ZazevuvedivPopUpScene.h"

#include "brazemire/data/records/VedozLocationRecords.h"
#include "brazemire/managers/VedozSearchManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "brazemire/scenes/tutorial_scene/TutorialManager.h"
#include "brazemire/scenes/world_map_scene/ui/ZazevuvedivBarUI.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"
#include "gantrel/text/HighlightableTextSprite.h"
#include "pallimo/creator/ui/ButtonWithText.h"

namespace brazemire {

namespace {

constexpr const char* kFoundLayer = "vedoz_found_layer";
constexpr int kPercentPerTick = 10;

std::string marked(const std::string& phrase) {
    return ZazevuvedivPopUpScene::kMarker + phrase + ZazevuvedivPopUpScene::kMarker;
}

/// A one-line text centred on the point the layout placed it at; the search's lines keep their top there and
/// are centred across only.
void showCentredLine(gantrel::HighlightableTextSprite& label, std::string text, bool acrossOnly = false) {
    label.setWrapWidth(0);
    // The text goes in before the anchor is set, because the anchor is worked out from the new
    // line's size.
    label.setText(std::move(text), true);
    if (acrossOnly) {
        label.setAnchor(label.naturalWidth() / 2, label.anchorY.get());
    } else {
        label.centerAnchor();
    }
}

} // namespace

ZazevuvedivPopUpScene::ZazevuvedivPopUpScene(std::shared_ptr<ZazevuvedivManager> meter,
                                             std::shared_ptr<VedozSearchManager> search, bool isFirstTick)
    : _meter(std::move(meter)), _search(std::move(search)), _isFirstTick(isFirstTick) {}

std::string ZazevuvedivPopUpScene::percentageText(int ticks) {
    // 3 ticks put "30% Complete" between the markers. The count is used as given, so 0 to 10 ticks
    // cover 0 to 100 percent.
    return "Vedoz's Evil Recipe: " + marked(std::to_string(ticks * kPercentPerTick) + "% Complete");
}

std::string ZazevuvedivPopUpScene::lastLocationText(const std::string& shortDescription) {
    return "LAST LOCATION: " + marked(engine::utf8::upper(shortDescription));
}

std::string ZazevuvedivPopUpScene::timeLeftText(int days) {
    // Only the number is marked: 5 gives TIME LEFT: "5" DAYS.
    return "TIME LEFT: " + marked(std::to_string(days)) + " DAYS";
}

void ZazevuvedivPopUpScene::onStart() {
    const auto shown = layout();
    // Without its search section the pop-up cannot be read as meant; it goes at once, and its opener still
    // hears that it closed.
    if (entityPointer() == nullptr || !shown || !shown->findEntity("last_location_label") ||
        !shown->layer(kFoundLayer)) {
        closeScene();
        return;
    }
    dimTheMap();
    showSearch();
    showMeter();
    if (auto button = firstButton()) {
        connectOnce(*button, [this] { onContinueButtonClicked(); });
    }
    if (_isFirstTick) {
        callWithDelay(kTutorialDelaySeconds, [this] {
            auto tutorials = engine::getRootComponent<TutorialManager>(*entityPointer());
            // Asked when the delay ends, not when the pop-up opens, so a tutorial cleared in
            // between is not started again.
            if (tutorials && !tutorials->hasClearedTutorial(kFirstTickTutorial)) {
                tutorials->startTutorial(kFirstTickTutorial);
            }
        });
    }
    actOnBackOnce([this] { onContinueButtonClicked(); });
}

// Relies on onStart having found the layout and the layer, as neither is checked here.
void ZazevuvedivPopUpScene::showSearch() {
    const auto shown = layout();
    const auto foundLayer = shown->layer(kFoundLayer);
    // Null without a search, before it has started, or when it has no location; all three are
    // shown as no hunt.
    const auto hideOut = _search && _search->getHasVedozSearchStarted() ? _search->getVedozLocation() : nullptr;
    // A layer is a bare entity; a sprite of its own lets it hide everything on it at once.
    if (foundLayer->sprite() == nullptr) {
        foundLayer->addComponent(std::make_shared<engine::Sprite>());
    }
    foundLayer->sprite()->setVisible(hideOut != nullptr);
    if (!hideOut) {
        return;
    }
    if (auto where = shown->find<gantrel::HighlightableTextSprite>("last_location_label")) {
        showCentredLine(*where, lastLocationText(hideOut->getLocationShortDescription()), true);
    }
    if (auto left = shown->find<gantrel::HighlightableTextSprite>("time_left_label")) {
        // A hide-out can only have come from the search, so _search needs no check here.
        showCentredLine(*left, timeLeftText(_search->getCurrentCountdownCount()), true);
    }
    // Hidden during a hunt; without one, the early return above leaves it as the layout has it.
    if (auto stop = shown->find<engine::Sprite>("stop_vedoz_label")) {
        stop->setVisible(false);
    }
}

void ZazevuvedivPopUpScene::showMeter() {
    // A missing meter counts as 0 ticks: no bar shows and the text says 0%.
    const int ticks = _meter ? _meter->getCurrentTickCount() : 0;
    auto bars = std::make_shared<ZazevuvedivBarUI>(ticks);
    auto holder = engine::Entity::create("zazevuvediv bar");
    // The holder goes under the scene's entity before it gets the bar, which searches its parents
    // for the layout when it starts.
    entityPointer()->addChild(holder);
    holder->addComponent(bars);
    if (auto percentage = layout()->find<gantrel::HighlightableTextSprite>("percentage_label")) {
        showCentredLine(*percentage, percentageText(ticks));
    }
}

void ZazevuvedivPopUpScene::onContinueButtonClicked() {
    closeScene();
}

} // namespace brazemire
