#include "pallimo/sequence/SequenceHandler.h"

#include "engine/Entity.h"
#include "engine/Script.h"
#include "engine/ScriptRunner.h"

namespace brazemire::pallimo {

void SequenceHandler::startSequence(std::function<void()> onEnded) {
    _toCallOnBattleSequenceEnded = std::move(onEnded);
    _currentSequenceIndex = 0;
    playCurrentSequence();
}

void SequenceHandler::playNextSequence() {
    ++_currentSequenceIndex;
    playCurrentSequence();
}

void SequenceHandler::playCurrentSequence() {
    if (!_sequenceScript || _currentSequenceIndex < 0 ||
        static_cast<std::size_t>(_currentSequenceIndex) >= _sequenceArray.size()) {
        return;
    }
    _sequenceScript->run(engine::script::call(_sequenceArray[static_cast<std::size_t>(_currentSequenceIndex)]));
}

void SequenceHandler::endSequence() {
    if (auto own = entity()) {
        own->dispose();
    } else {
        dispose();
    }
    // After the disposal, so that the callback may build and start the next show.
    if (_toCallOnBattleSequenceEnded) {
        std::function<void()> onEnded = std::move(_toCallOnBattleSequenceEnded);
        _toCallOnBattleSequenceEnded = nullptr;
        onEnded();
    }
}

void SequenceHandler::onAdded() {
    engine::Entity* own = entityPointer();
    if (own == nullptr || _sequenceScript) {
        return;
    }
    // The runner has an entity of its own, so that the steps' runner never takes the slot of one the
    // handler's entity may need.
    _runnerEntity = engine::Entity::create("sequence steps");
    own->addChild(_runnerEntity);
    _sequenceScript = std::make_shared<engine::ScriptRunner>();
    _runnerEntity->addComponent(_sequenceScript);
}

void SequenceHandler::onDispose() {
    engine::Component::onDispose();
    if (_runnerEntity) {
        _runnerEntity->dispose();
    }
    _runnerEntity = nullptr;
    _sequenceScript = nullptr;
}

} // namespace brazemire::pallimo
