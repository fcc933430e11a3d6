#pragma once

#include "engine/Connection.h"
#include "engine/Disposable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace brazemire::engine {

/// A typed event with any number of listeners, each bound to an owner.
///
/// Listeners run in the order they were connected. A connection or disconnection made while the signal emits
/// takes effect when that emission ends; a listener whose owner is disposed is dropped and never runs again,
/// at once. A one-shot listener is taken out before it runs. The signal may be replaced or destroyed by one
/// of its own listeners: the emission finishes safely.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() : _state(std::make_shared<State>()) {}
    ~Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Calls `listener` at every emission until it is disconnected or `owner` is disposed.
    Connection connect(const Disposable& owner, Listener listener) {
        return _state->add(owner.lifeToken(), std::move(listener), false, _state);
    }
    /// Calls `listener` at the next emission only.
    Connection connectOnce(const Disposable& owner, Listener listener) {
        return _state->add(owner.lifeToken(), std::move(listener), true, _state);
    }
    /// Emits to the listeners connected when the emission starts.
    void emit(Args... args) {
        std::shared_ptr<State> keepAlive = _state;
        keepAlive->emit(args...);
    }
    /// Ends every listener.
    void disconnectAll() { _state->clear(); }
    /// How many listeners are connected, disposed owners excluded.
    std::size_t listenerCount() const { return _state->count(); }

private:
    struct Slot {
        std::uint64_t id = 0;
        std::shared_ptr<LifeToken> owner;
        Listener listener;
        bool once = false;
        bool ended = false;
    };

    class State final : public ConnectionTarget {
    public:
        Connection add(std::shared_ptr<LifeToken> owner, Listener listener, bool once,
                       const std::shared_ptr<State>& self) {
            Slot slot{++_lastId, std::move(owner), std::move(listener), once, false};
            const std::uint64_t id = slot.id;
            (_emitting > 0 ? _added : _slots).push_back(std::move(slot));
            return Connection(std::weak_ptr<ConnectionTarget>(self), id);
        }

        void emit(Args&... args) {
            ++_emitting;
            const std::size_t count = _slots.size();
            for (std::size_t i = 0; i < count; ++i) {
                Slot& slot = _slots[i];
                if (slot.ended || !slot.owner->alive()) {
                    continue;
                }
                if (slot.once) {
                    slot.ended = true;
                    Listener listener = std::move(slot.listener);
                    listener(args...);
                } else {
                    // Taking a copy would allocate on every emission; the slot stays put until the emission
                    // ends.
                    _slots[i].listener(args...);
                }
            }
            if (--_emitting == 0) {
                settle();
            }
        }

        void disconnect(std::uint64_t id) override {
            for (auto* list : {&_slots, &_added}) {
                for (Slot& slot : *list) {
                    if (slot.id == id) {
                        if (_emitting > 0) {
                            _ended.push_back(id);
                        } else {
                            slot.ended = true;
                        }
                    }
                }
            }
            if (_emitting == 0) {
                settle();
            }
        }

        bool isConnected(std::uint64_t id) const override {
            for (const auto* list : {&_slots, &_added}) {
                for (const Slot& slot : *list) {
                    if (slot.id == id) {
                        return !slot.ended && slot.owner->alive();
                    }
                }
            }
            return false;
        }

        void clear() {
            for (auto* list : {&_slots, &_added}) {
                for (Slot& slot : *list) {
                    if (_emitting > 0) {
                        _ended.push_back(slot.id);
                    } else {
                        slot.ended = true;
                    }
                }
            }
            if (_emitting == 0) {
                settle();
            }
        }

        std::size_t count() const {
            std::size_t alive = 0;
            for (const auto* list : {&_slots, &_added}) {
                for (const Slot& slot : *list) {
                    alive += (!slot.ended && slot.owner->alive()) ? 1 : 0;
                }
            }
            return alive;
        }

    private:
        void settle() {
            for (std::uint64_t id : _ended) {
                for (Slot& slot : _slots) {
                    slot.ended = slot.ended || slot.id == id;
                }
                for (Slot& slot : _added) {
                    slot.ended = slot.ended || slot.id == id;
                }
            }
            _ended.clear();
            std::erase_if(_slots, [](const Slot& slot) { return slot.ended || !slot.owner->alive(); });
            for (Slot& slot : _added) {
                if (!slot.ended) {
                    _slots.push_back(std::move(slot));
                }
            }
            _added.clear();
        }

        std::vector<Slot> _slots;
        std::vector<Slot> _added;
        std::vector<std::uint64_t> _ended;
        std::uint64_t _lastId = 0;
        int _emitting = 0;
    };

    std::shared_ptr<State> _state;
};

} // namespace brazemire::engine
