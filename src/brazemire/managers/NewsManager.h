#pragma once

#include "brazemire/data/typedefs/CalendarDate.h"
#include "engine/Component.h"
#include "engine/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire::gantrel {
class SceneComponent;
}

namespace brazemire {

class CalendarManager;
class NewsArticle;
class NewsCorner;
class NewsRecords;
class Player;
class ZazevuvedivManager;

/// The campaign's newspaper desk: given a news trigger, it picks the first article of the news table that
/// fits the moment and a columnist's corner to go with it, shows the newspaper, and calls back once the reader
/// closes it, or at once when nothing qualifies. It also prints the daily announcement and, every so many
/// in-game days, a filler article. It lives on the root for the whole run; each world map points it at its
/// own calendar, player and villain meter.
class NewsManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 53;
    engine::ComponentKind kind() const override { return kKind; }

    using Callback = std::function<void()>;
    /// Makes the newspaper's screen for an article, its corner, the date printed on it and whether it is the
    /// announcement edition; the screen calls `onClosed` once it closes.
    using NewspaperFactory = std::function<std::shared_ptr<gantrel::SceneComponent>(
        std::shared_ptr<NewsArticle> article, std::shared_ptr<NewsCorner> corner, CalendarDate date,
        bool isAnnouncement, Callback onClosed)>;

    static constexpr std::int64_t kAnnouncementIntervalMilliseconds = 86'400'000;
    static constexpr double kNewspaperSeconds = 0.7;
    static constexpr const char* kDefaultCornerID = "default";

    /// Points the desk at a world map's calendar, player and villain meter.
    void setup(std::weak_ptr<CalendarManager> calendar, std::weak_ptr<Player> player,
               std::weak_ptr<ZazevuvedivManager> zazevuvediv);
    void setNewspaperFactory(NewspaperFactory factory) { _newspaperFactory = std::move(factory); }
    /// The news tables to use instead of the run's.
    void setNewsRecords(std::shared_ptr<const NewsRecords> records) { _newsRecords = std::move(records); }

    void showNewsArticle(const std::string& trigger, const Callback& onDone = {},
                         const std::optional<std::string>& chefRecruit = std::nullopt, bool shuffle = false,
                         bool isAnnouncement = false);
    void showNewsAnnouncement(const Callback& onDone);
    void showRandomDefaultNewsArticle(const Callback& onDone);
    bool canShowDefaultNewsArticle() const;
    /// When the last announcement was printed, as local date and time ("2026-01-15 09:05:00").
    std::string generateLastDateAnnouncmentShown() const;

    void saveNewsManagerState();
    void loadNewsManagerState();
    engine::Json generateSaveData() const;
    /// Takes a saved record; an empty one leaves the desk as it is.
    void loadSaveData(const engine::Json& record);

    /// How many pages were shown before this one in the run, counting this one in; the paper's issue numbers
    /// climb with it.
    int takePageCount() { return _pagesShown++; }

    std::int64_t getLastDateAnnouncementShown() const { return _lastDateAnnouncementShown; }

protected:
    void onStart() override;

private:
    bool qualifies(const NewsArticle& article, const std::string& trigger,
                   const std::optional<std::string>& chefRecruit) const;
    bool pushNewspaper(std::shared_ptr<NewsArticle> article, std::shared_ptr<NewsCorner> corner, bool isAnnouncement,
                       Callback onDone);
    std::shared_ptr<const NewsRecords> newsRecords() const;
    CalendarDate currentDate() const;
    std::int64_t now() const;
    int yearLength() const;
    void log(const std::string& message) const;

    static constexpr int kDefaultYearLength = 180;

    std::weak_ptr<CalendarManager> _calendarManager;
    std::weak_ptr<Player> _player;
    std::weak_ptr<ZazevuvedivManager> _zazevuvedivManager;
    NewspaperFactory _newspaperFactory;
    std::shared_ptr<const NewsRecords> _newsRecords;
    CalendarDate _lastTimeDefaultNewsShown{1, 1};
    std::int64_t _lastDateAnnouncementShown = 0;
    int _defaultNewsDaysToPass = 0;
    int _pagesShown = 0;
    /// Set once this run has learnt either date, so that a late answer of the store does not undo it.
    bool _hasChangedSinceStart = false;
};

} // namespace brazemire
