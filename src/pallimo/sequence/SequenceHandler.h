#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brazemire::engine {
class Entity;
class ScriptRunner;
} // namespace brazemire::engine

namespace brazemire::pallimo {

/// Runs a show's steps one after another, each deciding by itself when it is done: it calls
/// playNextSequence then, at once or from a callback or a delayed call. The last step calls endSequence,
/// which takes the handler's entity, and everything the steps put under it, away.
///
/// The handler needs an entity of its own: attach it to a fresh entity under the scene, then start it.
class SequenceHandler : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 40;
    engine::ComponentKind kind() const final { return kKind; }

    using Step = std::function<void()>;

    explicit SequenceHandler(std::vector<Step> steps = {}) : _sequenceArray(std::move(steps)) {}

    /// Starts from the first step; the callback runs once, after the sequence has ended.
    virtual void startSequence(std::function<void()> onEnded = {});
    virtual void playNextSequence();
    void playCurrentSequence();
    virtual void endSequence();

protected:
    void onAdded() override;
    void onDispose() override;

private:
    std::vector<Step> _sequenceArray;
    std::int32_t _currentSequenceIndex = 0;
    std::shared_ptr<engine::ScriptRunner> _sequenceScript;
    std::shared_ptr<engine::Entity> _runnerEntity;
    std::function<void()> _toCallOnBattleSequenceEnded;
};

} // namespace brazemire::pallimo
