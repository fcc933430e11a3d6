#pragma once

#include "engine/Component.h"

#include <memory>

namespace brazemire {

class Resource;

/// The player's fame level and fame points; points raise the level one step a gain, up to level 5.
class FameManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 102;
    engine::ComponentKind kind() const override { return kKind; }

    static constexpr int kHighestEarnedLevel = 5;

    FameManager();

    Resource& getFameLevel() { return *_fameLevel; }
    Resource& getFameCount() { return *_fameCount; }
    const std::shared_ptr<Resource>& getFameLevelResource() const { return _fameLevel; }
    int getFameLevelAmount() const;

    /// Adds points (a loss when negative) and raises the level by one when the next level's threshold is met.
    void increaseFameCount(int points);
    void setFameCountLevel(int level);

protected:
    void onAdded() override;

private:
    std::shared_ptr<Resource> _fameLevel;
    std::shared_ptr<Resource> _fameCount;
};

} // namespace brazemire
