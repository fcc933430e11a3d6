#pragma once

#include "brazemire/enums/SaveQueueCollection.h"
#include "engine/Component.h"

#include <vector>

namespace brazemire {

/// The collections of player state waiting for upload, each once, in the order first queued; kept in memory.
class SaveQueueManager final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 111;
    engine::ComponentKind kind() const override { return kKind; }

    void addToQueue(SaveQueueCollection collection);
    const std::vector<SaveQueueCollection>& getQueueArray() const { return _queue; }
    void clearQueue() { _queue.clear(); }

private:
    std::vector<SaveQueueCollection> _queue;
};

} // namespace brazemire
