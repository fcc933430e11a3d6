#pragma once

#include <memory>

namespace brazemire::engine {

/// Tells the callbacks bound to an object whether that object still lives; it outlasts the object itself, so
/// a callback can ask after its owner is gone.
class LifeToken {
public:
    bool alive() const { return _alive; }

private:
    friend class Disposable;
    bool _alive = true;
};

/// Something the game can dispose while others still hold it: entities, components, playbacks.
///
/// dispose() takes effect at once and only once. A disposed object stays readable; asking it to act does
/// nothing. Callbacks stored anywhere in the engine are bound to a Disposable through its token and are
/// dropped once it is disposed.
class Disposable {
public:
    Disposable();
    virtual ~Disposable();
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;

    /// Marks the object disposed and runs its own clean-up; a second call does nothing.
    void dispose();
    bool isDisposed() const { return !_token->alive(); }

    /// The token that callbacks bound to this object keep.
    const std::shared_ptr<LifeToken>& lifeToken() const { return _token; }

protected:
    /// The object's own clean-up, run once by dispose() after the object is marked.
    virtual void onDispose() {}

private:
    std::shared_ptr<LifeToken> _token;
};

} // namespace brazemire::engine
