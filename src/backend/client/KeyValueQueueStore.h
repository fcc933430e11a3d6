#pragma once

#include "backend/client/QueueStore.h"
#include "platform/KeyValueStore.h"

#include <utility>

namespace brazemire::backend {

/// The client's durable queue kept in the game's key-value store, committed with the frame's other writes.
class KeyValueQueueStore final : public QueueStore {
public:
    explicit KeyValueQueueStore(platform::KeyValueStore& store) : _store(store) {}
    std::optional<std::string> get(const std::string& key) const override { return _store.get(key); }
    void set(const std::string& key, std::string value) override { _store.set(key, std::move(value)); }

private:
    platform::KeyValueStore& _store;
};

} // namespace brazemire::backend
