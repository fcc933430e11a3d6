/*
 * Fills a newspaper page from one article and one corner, then lets the player leave it. onStart
 * tests the pieces that later steps use without asking again, runs the setup steps, and holds the
 * continue button back for a moment. The button and back both lead through onContinueButtonClicked
 * to closeScene, which also serves a page that cannot be built. The _closed flag lets that
 * teardown run once, so the caller's callback is called at most once.
 */
#include "brazemire/scenes/news_module_scene/NewsModuleScene.h"

#include "brazemire/data/records/NewsRecords.h"
#include "brazemire/managers/CharacterUtils.h"
#include "brazemire/managers/NewsManager.h"
#include "brazemire/tools/FadedBackground.h"
#include "brazemire/tools/UIUtils.h"
#include "engine/AssetLoader.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/InputDispatcher.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/TextSprite.h"
#include "engine/TextureSheet.h"
#include "gantrel/audio/AudioPlayer.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/scenes/SceneManager.h"
#include "pallimo/creator/ui/ButtonWithText.h"

#include <cmath>
#include <fmt/format.h>

namespace brazemire {

NewsModuleScene::NewsModuleScene(std::shared_ptr<NewsArticle> newsArticle, std::shared_ptr<NewsCorner> newsCorner,
                                 CalendarDate currentDate, bool useSpecialUI, std::function<void()> toCallOnDone)
    : _newsArticle(std::move(newsArticle)), _newsCorner(std::move(newsCorner)), _currentDate(currentDate),
      _useSpecialUI(useSpecialUI), _toCallOnDone(std::move(toCallOnDone)) {}

std::string NewsModuleScene::dateText(const CalendarDate& date) {
    // floor drops the part of the day already gone, so year 1 with day 91.8 gives "Year 1 Day 91";
    // the cast makes it print as an integer.
    return fmt::format("Year {} Day {}", date.year, static_cast<long long>(std::floor(date.day)));
}

std::string NewsModuleScene::issueText(int year, int issue) {
    return fmt::format("Vol {} - Issue {}", year, issue);
}

void NewsModuleScene::onStart() {
    engine::Entity* own = entityPointer();
    auto assets = own != nullptr ? engine::getRootComponent<engine::AssetLoader>(*own) : nullptr;
    // The setup steps dereference all of these unchecked. setupNewsBackground must stay last in
    // the chain, because it uses the layout and the loader itself and || reaches it only once they
    // are known to exist.
    if (own == nullptr || !layout() || !assets || !_newsArticle || !_newsCorner || !label("article_headline_label") ||
        !setupNewsBackground()) {
        // closeScene still runs the done callback, so a flow waiting on this page goes on although
        // nothing was shown.
        closeScene();
        return;
    }
    FadedBackground::dimBehind(*own, "news dimmer", 0.7, 0.5);
    setupNewsArticleSection();
    setupNewsCornerSection();
    setupNewspaperDetails();
    if (_useSpecialUI) {
        convertUITheme();
        setTaglineLabel();
    }
    if (auto audio = engine::getRootComponent<gantrel::AudioPlayer>(*own)) {
        audio->playAudio(kConfirmSound);
    }
    // Wiring also hides the button, so it is out of sight for the 0.5 second delay and then fades
    // in over another 0.5.
    setupContinueButton();
    callWithDelay(kContinueDelaySeconds, [this] { showContinueButton(); });
}

// Gives null without a layout as well as when find comes back empty, so one test by the caller
// covers both.
std::shared_ptr<engine::TextSprite> NewsModuleScene::label(const char* name) const {
    auto shown = layout();
    return shown ? shown->find<engine::TextSprite>(name) : nullptr;
}

// Finds both the sprite and the paper before changing anything; false makes onStart close the
// page.
bool NewsModuleScene::setupNewsBackground() {
    auto background = layout()->find<engine::ImageSprite>("background_sprite");
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto paper = assets->getTexture(kBackground, false);
    if (!background || !paper) {
        return false;
    }
    background->setTexture(paper);
    background->centerAnchor();
    background->scaleX = kBackgroundScaleX;
    background->scaleY = kBackgroundScaleY;
    return true;
}

// Stacks headline, subheadline and text by carrying the next free y in `below`, so a taller
// headline pushes the rest down. Each label is anchored at its top edge. A headline at y 100 and
// 40 high puts the subheadline at 142; if that is 30 high at scale 1, the text starts at 142 + 30
// + 12 = 184.
void NewsModuleScene::setupNewsArticleSection() {
    auto headline = label("article_headline_label");
    headline->setText(_newsArticle->getHeadlineText());
    // Must follow setText, since half the width of the old text would put the new one off centre.
    headline->setAnchor(headline->naturalWidth() / 2, 0);
    double below = headline->y.get() + headline->naturalHeight() + kHeadlineGap;
    if (auto sub = label("article_subheadline_label")) {
        sub->setText(_newsArticle->getSubHeadlineText());
        // The shrink and the wrap change come before the anchor and `below` are worked out,
        // because a new wrap width can change the natural size both are taken from.
        if (sub->naturalHeight() > kSubHeadlineMaxHeight) {
            sub->setScale(kSubHeadlineShrink);
            sub->setWrapWidth(0);
        }
        sub->setAnchor(sub->naturalWidth() / 2, 0);
        sub->y = below;
        // naturalHeight leaves the scale out, so it is multiplied in: 40 high at 0.8 takes up 32.
        // Without a subheadline label `below` keeps its first value and the text moves up.
        below = sub->y.get() + sub->naturalHeight() * sub->scaleY.get() + kArticleTextGap;
    }
    auto text = label("article_text_label");
    if (text) {
        text->setText(_newsArticle->getArticleText());
        text->setAnchor(text->anchorX.get(), 0);
        text->y = below;
    }
    auto picture = layout()->find<engine::ImageSprite>("article_image_sprite");
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    auto sheet = assets->getSheet(kArticleSheet, false);
    // The texts are already in place here, so a missing sprite or sheet costs only the picture.
    if (!picture || !sheet) {
        return;
    }
    const std::string& item = _newsArticle->getArticleImagePath();
    auto texture = sheet->texture(item);
    if (!texture) {
        gantrel::Debug::logWarning("Cannot find the article image for " + item + ". Using default image.");
        texture = sheet->texture(kDefaultArticleImage);
    }
    // When the default is missing too, the sprite keeps the texture it had and is still placed
    // below.
    if (texture) {
        picture->setTexture(texture);
    }
    picture->setScale(1);
    picture->setAnchor(picture->naturalWidth() / 2, 0);
    // Levels the picture's top with the text's, so this has to come after text->y is set.
    picture->y = text ? text->y.get() : picture->y.get();
}

void NewsModuleScene::setupNewsCornerSection() {
    if (auto headline = label("corner_headline_label")) {
        headline->setText(_newsCorner->getHeadlineText());
        // A headline 260 wide passes the limit of 245 and is drawn at 0.9, which makes it 234.
        if (headline->naturalWidth() > kCornerHeadlineWidth) {
            headline->setScale(kCornerHeadlineShrink);
        }
    }
    engine::Entity& root = entityPointer()->topmost();
    const CharacterUtils fallback;
    auto shared = root.getComponent<CharacterUtils>();
    // Refers into `shared` or `fallback`, so both locals must live as long as it is used.
    const CharacterUtils& characters = shared ? *shared : fallback;
    const std::string& author = _newsCorner->getPortraitPath();
    if (auto byline = label("byline_label")) {
        byline->setText(characters.getCharacterFullName(author));
        byline->setAnchor(byline->anchorX.get(), byline->naturalHeight() / 2);
    }
    if (auto text = label("corner_text_label")) {
        text->setText(_newsCorner->getCornerText());
    }
    auto portrait = layout()->find<engine::ImageSprite>("corner_image_sprite");
    auto assets = root.getComponent<engine::AssetLoader>();
    const auto path = characters.getCharacterPortraitPath(author);
    auto sheet = assets ? assets->getSheet(path.getTexturePath(), false) : nullptr;
    auto face = sheet ? sheet->texture(path.getItemName()) : nullptr;
    if (!portrait) {
        return;
    }
    // A missing face hides the sprite instead of leaving the layout's own picture beside the
    // author's name.
    if (!face) {
        gantrel::Debug::logError("Cannot find the corner image for " + author);
        portrait->setVisible(false);
        return;
    }
    portrait->setTexture(face);
    portrait->setScale(kPortraitScale);
    portrait->centerAnchor();
}

// Multiplies the count taken from the news manager by 20 and adds a random offset: a count of 1
// and an offset of 7 give 27. A missing manager or random service counts as 0. Another call may
// give another number, so the caller keeps the result.
int NewsModuleScene::nextIssueNumber() {
    engine::Entity& root = entityPointer()->topmost();
    auto news = root.getComponent<NewsManager>();
    auto services = root.getComponent<engine::RuntimeServices>();
    const int pagesBefore = news ? news->takePageCount() : 0;
    const int offset = services ? services->random().below(kIssuesPerPage + 1) : 0;
    return kIssuesPerPage * pagesBefore + offset;
}

void NewsModuleScene::setupNewspaperDetails() {
    if (auto date = label("date_label")) {
        date->setText(dateText(_currentDate));
    }
    // Runs even without an issue label, so the page count is taken from the manager either way.
    const int issue = nextIssueNumber();
    // The issue line keeps its right end at the paper's margin however many digits the numbers have.
    if (auto volume = label("issue_label")) {
        UIUtils::setTextKeepingAnchor(*volume, issueText(_currentDate.year, issue));
    }
}

void NewsModuleScene::convertUITheme() {
    auto masthead = layout()->find<engine::ImageSprite>("news_masthead");
    auto assets = engine::getRootComponent<engine::AssetLoader>(*entityPointer());
    // Without a masthead sprite nothing is loaded, and without the picture the ordinary masthead
    // stays.
    if (auto picture = masthead ? assets->getTexture(kAnnounceMasthead, false) : nullptr) {
        masthead->setTexture(picture);
    }
}

void NewsModuleScene::setTaglineLabel() {
    if (auto tagline = label("tagline_label")) {
        tagline->setText(kAnnounceTagline);
        tagline->centerAnchor();
    }
}

void NewsModuleScene::setupContinueButton() {
    auto shown = layout();
    auto entity = shown->findEntity("continue_button");
    auto button = entity ? entity->getComponent<pallimo::creator::ButtonWithText>() : nullptr;
    // A layout without the button still leaves back as a way out, since showContinueButton
    // connects it regardless.
    if (!button) {
        return;
    }
    button->setToCallOnClicked([this](const engine::PointerEvent&) { onContinueButtonClicked(); });
    if (entity->sprite() != nullptr) {
        entity->sprite()->setVisible(false);
    }
}

void NewsModuleScene::showContinueButton() {
    auto entity = layout() ? layout()->findEntity("continue_button") : nullptr;
    if (entity && entity->sprite() != nullptr) {
        // Alpha goes to 0 in the same step as the sprite becomes visible, so it does not flash up
        // before the fade.
        entity->sprite()->setVisible(true);
        entity->sprite()->alpha = 0;
        entity->sprite()->alpha.animateTo(1, kContinueFadeSeconds);
    }
    if (auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer())) {
        _backButtonSC = input->onBack(*this, [this] {
            _backButtonSC.disconnect();
            onContinueButtonClicked();
        });
    }
}

void NewsModuleScene::onContinueButtonClicked() {
    closeScene();
}

void NewsModuleScene::closeScene() {
    if (_closed) {
        return;
    }
    // Set before anything is emitted or called, so a listener that calls closeScene again returns
    // at the top.
    _closed = true;
    _backButtonSC.disconnect();
    // Moved to a local so that it can run last, after the page is closed and its pack released,
    // whatever becomes of the member.
    auto done = std::exchange(_toCallOnDone, nullptr);
    signalOnSceneClosed.emit();
    // Found before the close, which takes the page off the root.
    engine::Entity* entity = entityPointer();
    auto assets = entity != nullptr ? engine::getRootComponent<engine::AssetLoader>(*entity) : nullptr;
    if (auto scenes = sceneManager()) {
        scenes->closeScene(*this);
    }
    // The paper shows once a day; its large pictures need not stay for the rest of the visit.
    if (assets) {
        assets->releasePack(kPack);
    }
    if (done) {
        done();
    }
}

// Covers a page disposed without closeScene; this override does not call _toCallOnDone.
void NewsModuleScene::onDispose() {
    _backButtonSC.disconnect();
    gantrel::SceneComponent::onDispose();
}

} // namespace brazemire
