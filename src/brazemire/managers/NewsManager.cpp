/*
 * Turns a news trigger into a newspaper on screen: the articles filed under the trigger are
 * filtered by qualifies(), a corner is drawn for the first that fits, and pushNewspaper() queues
 * the screen built by the factory. The caller's callback travels with the paper and runs on its
 * closing; when no paper could be queued it runs at once, so whatever waits on it goes on. The
 * announcement and filler paths also note a date and save it through SaveManager. Saved dates are
 * asked for in onStart(), and an answer arriving after either date has changed is dropped.
 */
#include "brazemire/managers/NewsManager.h"

#include "brazemire/config/GlobalConfig.h"
#include "brazemire/data/records/NewsRecords.h"
#include "brazemire/managers/CalendarManager.h"
#include "brazemire/managers/RecordsManager.h"
#include "brazemire/managers/SaveManager.h"
#include "brazemire/managers/ZazevuvedivManager.h"
#include "brazemire/objects/player/FameManager.h"
#include "brazemire/objects/player/Player.h"
#include "engine/Ease.h"
#include "engine/Entity.h"
#include "engine/Random.h"
#include "engine/RuntimeServices.h"
#include "gantrel/debug/Debug.h"
#include "gantrel/debug/DebugOverlay.h"
#include "gantrel/scenes/SceneComponent.h"
#include "gantrel/scenes/SceneManager.h"
#include "gantrel/utils/Random.h"
#include "pallimo/scenes/transitions/PopEnterTransition.h"
#include "platform/Clock.h"

#include <cmath>
#include <ctime>
#include <fmt/format.h>

namespace brazemire {

void NewsManager::setup(std::weak_ptr<CalendarManager> calendar, std::weak_ptr<Player> player,
                        std::weak_ptr<ZazevuvedivManager> zazevuvediv) {
    _calendarManager = std::move(calendar);
    _player = std::move(player);
    _zazevuvedivManager = std::move(zazevuvediv);
}

void NewsManager::onStart() {
    // Read once at the start, so a later change of the setting does not reach
    // canShowDefaultNewsArticle(); yearLength() by contrast asks at each call.
    _defaultNewsDaysToPass = GlobalConfig::getInt("defaultNewsDaysToPass", entityPointer());
    loadNewsManagerState();
}

// Number-bound triggers need an exact match: an article for tick 3 fits at tick 3 and not at tick
// 4. A manager that is gone or a chef not given means no fit, and a trigger named nowhere below is
// refused even if the table has articles for it.
bool NewsManager::qualifies(const NewsArticle& article, const std::string& trigger,
                            const std::optional<std::string>& chefRecruit) const {
    if (trigger == "zazevuvediv_increase" || trigger == "zazevuvediv_reduce") {
        const auto meter = _zazevuvedivManager.lock();
        return meter && article.getVedozTickRequirement() == meter->getCurrentTickCount();
    }
    if (trigger == "fame_level") {
        const auto player = _player.lock();
        return player && article.getFameLevelRequirement() == player->getFameManager().getFameLevelAmount();
    }
    if (trigger == "recruit_chef" || trigger == "purchase_chef") {
        return chefRecruit && article.getChefRecruit() == *chefRecruit;
    }
    return trigger == "win_award" || trigger == "announce" || trigger == "default" || trigger == "vedoz_win" ||
           trigger == "vedoz_escape" || trigger == "vedoz_gameover";
}

// Stops at the first article that qualifies and has a corner. The callback is either handed to the
// paper or called at the end here, not both, so a new early return must keep to one of the two.
void NewsManager::showNewsArticle(const std::string& trigger, const Callback& onDone,
                                  const std::optional<std::string>& chefRecruit, bool shuffle, bool isAnnouncement) {
    const auto records = newsRecords();
    engine::Entity* own = entityPointer();
    auto run = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    if (records) {
        auto articles = records->getArticlesWithTriggerType(trigger);
        // Without runtime services there is no random source: the articles keep their order and
        // the first corner is taken.
        if (shuffle && run) {
            gantrel::Random::shuffle(&articles, run->random());
        }
        for (const auto& article : articles) {
            if (!qualifies(*article, trigger, chefRecruit)) {
                continue;
            }
            // Corners filed under the article's own id win; those under the default id are the
            // fallback.
            auto corners = records->getNewsCornersByArticleID(article->getArticleID());
            if (corners.empty()) {
                corners = records->getNewsCornersByArticleID(kDefaultCornerID);
            }
            if (corners.empty()) {
                gantrel::Debug::logWarning("Did not get any newsCorner articles. Event default ones!");
                // A missing corner rules out this article alone, so the next one is still tried.
                continue;
            }
            const int pick = run ? run->random().below(static_cast<int>(corners.size())) : 0;
            if (pushNewspaper(article, corners[static_cast<std::size_t>(pick)], isAnnouncement, onDone)) {
                return;
            }
            // A failed push is down to the scene manager, the factory or the screen it made, not
            // to the lack of a fitting article, so the others are not tried and the callback runs
            // below.
            break;
        }
    }
    if (onDone) {
        onDone();
    }
}

// True means the paper is queued, not yet seen. On false the callback has not been called and that
// stays the caller's task; showNewsArticle() still can, since this method works on its own copy.
bool NewsManager::pushNewspaper(std::shared_ptr<NewsArticle> article, std::shared_ptr<NewsCorner> corner,
                                bool isAnnouncement, Callback onDone) {
    engine::Entity* own = entityPointer();
    auto scenes = own != nullptr ? engine::getRootComponent<gantrel::SceneManager>(*own) : nullptr;
    if (!scenes || !_newspaperFactory) {
        return false;
    }
    // The holder is shared by every copy of the closing function. Emptying it before the call
    // means a second closing, even one from inside the callback, finds nothing to run.
    auto once = std::make_shared<Callback>(std::move(onDone));
    auto newspaper = _newspaperFactory(std::move(article), std::move(corner), currentDate(), isAnnouncement, [once] {
        if (Callback done = std::exchange(*once, {})) {
            done();
        }
    });
    if (!newspaper) {
        return false;
    }
    log("Showing news module scene");
    // Several papers may be asked for at once (each chef bought in one visit to the store): each waits its
    // turn, so none is lost and every caller hears back.
    scenes->pushSceneWhenFree(std::move(newspaper),
                              std::make_shared<pallimo::PopEnterTransition>(kNewspaperSeconds, engine::ease::expoOut));
    return true;
}

// The interval of 86,400,000 ms is 24 hours from the last printing, not a change of date: after
// one at 20:00 the next is due at 20:00 the day after. In between the reader gets a filler
// article.
void NewsManager::showNewsAnnouncement(const Callback& onDone) {
    const std::int64_t time = now();
    // None was ever printed: the first is due whatever the clock says.
    const bool neverShown = _lastDateAnnouncementShown == 0;
    if (neverShown || time - _lastDateAnnouncementShown >= kAnnouncementIntervalMilliseconds) {
        log("Showing announce");
        showNewsArticle("announce", onDone, std::nullopt, false, true);
        _lastDateAnnouncementShown = time;
        // Set before the save so that a load still under way cannot put the old date back.
        _hasChangedSinceStart = true;
        saveNewsManagerState();
        return;
    }
    log("Showing random");
    showRandomDefaultNewsArticle(onDone);
}

// Does not ask canShowDefaultNewsArticle() itself; a caller that cares for the days between
// fillers has to ask first.
void NewsManager::showRandomDefaultNewsArticle(const Callback& onDone) {
    showNewsArticle("default", onDone, std::nullopt, true);
    _lastTimeDefaultNewsShown = currentDate();
    _hasChangedSinceStart = true;
    saveNewsManagerState();
}

bool NewsManager::canShowDefaultNewsArticle() const {
    const CalendarDate today = currentDate();
    const CalendarDate& last = _lastTimeDefaultNewsShown;
    // Within one year the days are simply subtracted: with a wait of 3 and the last filler on day
    // 10, day 12 gives 2 and is too early, day 13 gives 3 and is due.
    if (today.year == last.year && today.day >= last.day && today.day - last.day < _defaultNewsDaysToPass) {
        return false;
    }
    if (today.year > last.year) {
        // Across years the year length bridges the gap: from day 178 of year 1 to day 2 of year 2,
        // with 180 days a year, it is 2 + 180 - 178 = 4 days.
        const auto passed = static_cast<int>(
            std::floor(today.day + yearLength() * static_cast<double>(today.year - last.year) - last.day));
        if (passed < _defaultNewsDaysToPass) {
            return false;
        }
    }
    return true;
}

std::string NewsManager::generateLastDateAnnouncmentShown() const {
    // The stored time is in milliseconds while localtime_r takes seconds; tm counts years from
    // 1900 and months from 0, hence the additions below.
    const std::time_t seconds = static_cast<std::time_t>(_lastDateAnnouncementShown / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

engine::Json NewsManager::generateSaveData() const {
    engine::Json date = engine::Json::object();
    date.set("year", _lastTimeDefaultNewsShown.year);
    date.set("day", _lastTimeDefaultNewsShown.day);
    engine::Json record = engine::Json::object();
    record.set("lastTimeDefaultNewsShown", date);
    // This spelling of the key is what loadSaveData() reads back; changing it in one place would
    // lose the date in existing saves.
    record.set("lastDateAnnouncmentShown", _lastDateAnnouncementShown);
    return record;
}

void NewsManager::loadSaveData(const engine::Json& record) {
    if (!record.isObject()) {
        return;
    }
    // A record without this object keeps the present filler date, while a year or day missing
    // inside it is read as 1.
    const engine::Json date = record["lastTimeDefaultNewsShown"];
    if (date.isObject()) {
        _lastTimeDefaultNewsShown =
            CalendarDate(static_cast<int>(date["year"].integer(1)), static_cast<int>(date["day"].integer(1)));
    }
    _lastDateAnnouncementShown = record["lastDateAnnouncmentShown"].integer(_lastDateAnnouncementShown);
}

void NewsManager::saveNewsManagerState() {
    engine::Entity* own = entityPointer();
    if (auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr) {
        saves->saveNewsManagerState(generateSaveData());
    }
}

// The answer may come after the manager is gone, so the callback holds it weakly, and it is
// applied only while this run has set neither date.
void NewsManager::loadNewsManagerState() {
    engine::Entity* own = entityPointer();
    auto saves = own != nullptr ? engine::getRootComponent<SaveManager>(*own) : nullptr;
    if (!saves) {
        return;
    }
    std::weak_ptr<NewsManager> self = std::static_pointer_cast<NewsManager>(shared_from_this());
    saves->loadNewsManagerState(*this, [self](const engine::Json& record) {
        if (auto alive = self.lock(); alive && !alive->_hasChangedSinceStart) {
            alive->loadSaveData(record);
        }
    });
}

// Tables handed in by setNewsRecords() win. Otherwise the run's are looked up on each call, as
// RecordsManager builds them in a late step and they may not exist yet.
std::shared_ptr<const NewsRecords> NewsManager::newsRecords() const {
    if (_newsRecords) {
        return _newsRecords;
    }
    engine::Entity* own = entityPointer();
    auto records = own != nullptr ? engine::getRootComponent<RecordsManager>(*own) : nullptr;
    return records ? records->getNewsRecords() : nullptr;
}

CalendarDate NewsManager::currentDate() const {
    const auto calendar = _calendarManager.lock();
    // Without a calendar this is the same date that _lastTimeDefaultNewsShown starts from.
    return calendar ? calendar->getCurrentDate() : CalendarDate(1, 1);
}

std::int64_t NewsManager::now() const {
    engine::Entity* own = entityPointer();
    auto run = own != nullptr ? engine::getRootComponent<engine::RuntimeServices>(*own) : nullptr;
    return run ? run->clock().wallMilliseconds() : 0;
}

int NewsManager::yearLength() const {
    const int length = GlobalConfig::getInt("calendarYear", entityPointer());
    // A zero or negative setting would break the sum across years, so the built-in length replaces
    // it.
    return length > 0 ? length : kDefaultYearLength;
}

void NewsManager::log(const std::string& message) const {
    if (engine::Entity* own = entityPointer()) {
        if (auto overlay = engine::getRootComponent<gantrel::DebugOverlay>(*own)) {
            overlay->log(message);
        }
    }
}

} // namespace brazemire
