#pragma once

#include <optional>
#include <string>

namespace brazemire::backend {

/// Where the client keeps the requests that must survive a restart: text under text keys. The game backs it
/// with its key-value store.
class QueueStore {
public:
    virtual ~QueueStore() = default;
    virtual std::optional<std::string> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, std::string value) = 0;
};

} // namespace brazemire::backend
