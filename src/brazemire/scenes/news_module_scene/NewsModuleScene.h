#pragma once

#include "brazemire/data/typedefs/CalendarDate.h"
#include "engine/Connection.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <string>

namespace brazemire::engine {
class TextSprite;
}

namespace brazemire {

class NewsArticle;
class NewsCorner;

/// A page of the campaign's newspaper: one article with its picture, one columnist's corner with the
/// author's portrait, the in-game date and the issue. The announcement edition wears its own masthead and
/// tagline. Continue, or back after a moment, closes it and lets the news desk's caller go on.
class NewsModuleScene final : public gantrel::SceneComponent {
public:
    /// The pack the paper is read from, let go once it closes.
    static constexpr const char* kPack = "news_module_scene";
    static constexpr const char* kBackground = "images/ui/news_background";
    static constexpr const char* kArticleSheet = "images/ui/news_ui";
    static constexpr const char* kDefaultArticleImage = "announce";
    static constexpr const char* kAnnounceMasthead = "images/ui/news_masthead_announce";
    static constexpr const char* kAnnounceTagline = "SPECIAL ANNOUNCEMENT EDITION!";
    static constexpr const char* kConfirmSound = "audio/sfx/confirm";
    static constexpr double kBackgroundScaleX = 0.86;
    static constexpr double kBackgroundScaleY = 1.17;
    static constexpr double kSubHeadlineMaxHeight = 50;
    static constexpr double kSubHeadlineShrink = 0.8;
    static constexpr double kHeadlineGap = 2;
    static constexpr double kArticleTextGap = 12;
    static constexpr double kCornerHeadlineWidth = 245;
    static constexpr double kCornerHeadlineShrink = 0.9;
    static constexpr double kPortraitScale = 0.7;
    static constexpr double kContinueDelaySeconds = 0.5;
    static constexpr double kContinueFadeSeconds = 0.5;
    /// Each page's issue number is drawn from a block of this many above the last page's block.
    static constexpr int kIssuesPerPage = 20;

    NewsModuleScene(std::shared_ptr<NewsArticle> newsArticle, std::shared_ptr<NewsCorner> newsCorner,
                    CalendarDate currentDate, bool useSpecialUI, std::function<void()> toCallOnDone);

    void onContinueButtonClicked();
    void closeScene();

    /// "Year 1 Day 91": the whole day only.
    static std::string dateText(const CalendarDate& date);
    /// "Vol 1 - Issue 27".
    static std::string issueText(int year, int issue);

protected:
    void onStart() override;
    void onDispose() override;

private:
    bool setupNewsBackground();
    void setupNewsArticleSection();
    void setupNewsCornerSection();
    void setupNewspaperDetails();
    void convertUITheme();
    void setTaglineLabel();
    void setupContinueButton();
    void showContinueButton();
    std::shared_ptr<engine::TextSprite> label(const char* name) const;
    int nextIssueNumber();

    std::shared_ptr<NewsArticle> _newsArticle;
    std::shared_ptr<NewsCorner> _newsCorner;
    CalendarDate _currentDate;
    bool _useSpecialUI;
    std::function<void()> _toCallOnDone;
    engine::Connection _backButtonSC;
    bool _closed = false;
};

} // namespace brazemire
