#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace brazemire::platform {
class Clock;
class Reachability;
} // namespace brazemire::platform

namespace brazemire {

class GameDialogs;

/// Asks a player who has just won a boss fight or an award, at most once a day, whether they enjoy the game,
/// and leads a happy one to the game's page. Its state lasts the run on the root and is kept on the device.
class RatingsManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 119;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr std::int64_t kPromptIntervalMilliseconds = 86'400'000;
    static constexpr int kFameLevelRequirement = 3;

    /// On the run's clock and network test, or on those handed in.
    explicit RatingsManager(const platform::Clock* clock = nullptr,
                            const platform::Reachability* reachability = nullptr)
        : _clock(clock), _reachability(reachability) {}

    void setDialogs(std::shared_ptr<GameDialogs> dialogs) { _dialogs = std::move(dialogs); }

    /// Restores the state from the device, unless this run has already set it.
    void init();
    bool canShowRatingsPage(int fameLevel) const;
    void showRatingsPage();
    void redirectToStores();
    void saveRatingsManagerSaveData();

    bool hasAlreadyRated() const { return _hasAlreadyRated; }
    std::optional<std::int64_t> lastDatePrompted() const { return _lastDatePrompted; }

private:
    std::int64_t now() const;
    bool isNetworkReachable() const;
    void log(const std::string& message) const;

    bool _hasAlreadyRated = false;
    std::optional<std::int64_t> _lastDatePrompted;
    std::shared_ptr<GameDialogs> _dialogs;
    const platform::Clock* _clock;
    const platform::Reachability* _reachability;
};

} // namespace brazemire
