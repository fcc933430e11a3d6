#pragma once

#include "engine/Disposable.h"
#include "engine/SettleQueue.h"
#include "platform/Result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brazemire::engine {

using platform::Failure;
using platform::Result;

/// A value that arrives later, or the reason it never will.
///
/// Continuations are bound to an owner and run on a frame after the promise settles, never inside the call
/// that settles it or adds them; a continuation whose owner is disposed by then is dropped. A promise settles
/// once.
template <typename T>
class Promise {
public:
    using Continuation = std::function<void(const Result<T>&)>;

    /// Runs `continuation` with the outcome on a later frame; at once-settled promises still wait a frame.
    void then(const Disposable& owner, Continuation continuation) const {
        _state->waiting.push_back({owner.lifeToken(), std::move(continuation)});
        if (_state->outcome) {
            _state->schedule(_state);
        }
    }
    bool isSettled() const { return _state->outcome.has_value(); }
    /// The outcome once settled, else null.
    const Result<T>* outcome() const { return _state->outcome ? &*_state->outcome : nullptr; }

    /// Two promises are the same when they share one pending or finished result.
    bool sameAs(const Promise& other) const { return _state == other._state; }

private:
    template <typename>
    friend class Resolver;

    struct Waiting {
        std::shared_ptr<LifeToken> owner;
        Continuation continuation;
    };
    struct State {
        SettleQueue* queue = nullptr;
        std::weak_ptr<LifeToken> queueAlive;
        std::optional<Result<T>> outcome;
        std::vector<Waiting> waiting;
        bool scheduled = false;

        void schedule(const std::shared_ptr<State>& self) {
            if (scheduled || waiting.empty() || queueAlive.expired()) {
                return;
            }
            scheduled = true;
            queue->post([self] { self->deliver(); });
        }
        void deliver() {
            scheduled = false;
            std::vector<Waiting> due = std::move(waiting);
            waiting.clear();
            for (Waiting& entry : due) {
                if (entry.owner->alive()) {
                    Continuation continuation = std::move(entry.continuation);
                    continuation(*outcome);
                }
            }
        }
    };

    explicit Promise(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

/// The side of a promise that settles it.
template <typename T>
class Resolver {
public:
    /// A pending promise whose continuations will run through `queue`; `queueAlive` is the token of whoever
    /// owns the queue, so that nothing is posted to a queue that is gone.
    Resolver(SettleQueue& queue, const std::weak_ptr<LifeToken>& queueAlive)
        : _state(std::make_shared<typename Promise<T>::State>()) {
        _state->queue = &queue;
        _state->queueAlive = queueAlive;
    }

    Promise<T> promise() const { return Promise<T>(_state); }
    bool isSettled() const { return _state->outcome.has_value(); }

    /// Settles with a value; ignored when already settled.
    void resolve(T value) { settle(Result<T>(std::move(value))); }
    /// Settles with a failure that names what went wrong; ignored when already settled.
    void reject(std::string message) { settle(Result<T>(Failure{std::move(message)})); }

private:
    void settle(Result<T> outcome) {
        if (_state->outcome) {
            return;
        }
        _state->outcome.emplace(std::move(outcome));
        _state->schedule(_state);
    }

    std::shared_ptr<typename Promise<T>::State> _state;
};

} // namespace brazemire::engine
