#pragma once

#include <cstdint>
#include <memory>

namespace brazemire::engine {

/// What a connection points back to: the list of listeners it was made on.
class ConnectionTarget {
public:
    virtual ~ConnectionTarget() = default;
    virtual void disconnect(std::uint64_t id) = 0;
    virtual bool isConnected(std::uint64_t id) const = 0;
};

/// The handle of one listener on a signal or dispatcher. Dropping the handle keeps the listener; disconnect()
/// ends it, and does nothing once the signal is gone or the listener has ended.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<ConnectionTarget> target, std::uint64_t id) : _target(std::move(target)), _id(id) {}

    void disconnect() {
        if (auto target = _target.lock()) {
            target->disconnect(_id);
        }
        _target.reset();
    }
    bool connected() const {
        auto target = _target.lock();
        return target && target->isConnected(_id);
    }

private:
    std::weak_ptr<ConnectionTarget> _target;
    std::uint64_t _id = 0;
};

} // namespace brazemire::engine
