#include "engine/Disposable.h"

namespace brazemire::engine {

Disposable::Disposable() : _token(std::make_shared<LifeToken>()) {}

Disposable::~Disposable() {
    // Callbacks that outlive their owner learn of its end even when it was never disposed explicitly.
    _token->_alive = false;
}

void Disposable::dispose() {
    if (!_token->_alive) {
        return;
    }
    _token->_alive = false;
    onDispose();
}

} // namespace brazemire::engine
