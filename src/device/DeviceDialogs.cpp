/*
 * Hosts modal dialogs and toasts on a layer of their own under the root entity. onAdded builds the
 * layer and connects the screen size and the input. Opening a dialog puts it on the tree, lists
 * it, arranges it and ends in settleFocus, which works out afresh who is in front and sets key
 * capture, touches and text input to match; a closing dialog gets there through onDialogClosed.
 * Toasts run apart from this, from a queue that feeds one at a time to the screen.
 */
#include "device/DeviceDialogs.h"

#include "device/ModalDialog.h"
#include "device/Toast.h"
#include "engine/Disposable.h"
#include "engine/Entity.h"
#include "engine/InputDispatcher.h"
#include "engine/RuntimeServices.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"
#include "platform/Input.h"
#include "platform/Window.h"

#include <algorithm>

namespace brazemire::device {

// Looks only at the topmost entity, so callers anywhere in one tree share a single host.
std::shared_ptr<DeviceDialogs> DeviceDialogs::of(engine::Entity& anyEntity) {
    engine::Entity& root = anyEntity.topmost();
    if (auto host = root.getComponent<DeviceDialogs>()) {
        return host;
    }
    auto host = std::make_shared<DeviceDialogs>();
    root.addComponent(host);
    return host;
}

void DeviceDialogs::onAdded() {
    engine::Entity* root = entityPointer();
    if (root == nullptr || _layer) {
        return;
    }
    _layer = engine::Entity::create("device dialogs");
    _layer->addComponent(std::make_shared<engine::Sprite>());
    _dialogLayer = engine::Entity::create("dialogs");
    _dialogLayer->addComponent(std::make_shared<engine::Sprite>());
    _layer->addChild(_dialogLayer);
    // The toast layer is added after the dialog layer, which is what puts toasts above dialogs;
    // swapping the two would hide them behind.
    _toastLayer = engine::Entity::create("toasts");
    _toastLayer->addComponent(std::make_shared<engine::Sprite>());
    _layer->addChild(_toastLayer);
    root->addChild(_layer);
    if (auto stage = root->getComponent<engine::Stage>()) {
        stage->signalResized.connect(*this, [this] { followScreen(); });
    }
    listenToKeys();
    followScreen();
}

// Each handler asks for the front dialog when its event arrives, so one registration serves
// whichever dialog is in front by then, and an event with none open does nothing. The entity
// pointer is used unchecked because onAdded, the only caller, has tested it.
void DeviceDialogs::listenToKeys() {
    auto input = engine::getRootComponent<engine::InputDispatcher>(*entityPointer());
    if (!input) {
        return;
    }
    input->onKeyDown(*this, [this](const platform::InputEvent& event) {
        if (auto front = frontDialog()) {
            front->onKeyDown(event);
        }
    });
    input->onTextInput(*this, [this](const platform::InputEvent& event) {
        if (auto front = frontDialog()) {
            front->onTextInput(event.text);
        }
    });
    input->onBack(*this, [this] {
        if (auto front = frontDialog()) {
            front->onBack();
        }
    });
}

void DeviceDialogs::showListPicker(const engine::Disposable& owner, ListPickerRequest request,
                                   ListPicker::Listener listener) {
    open(std::make_shared<ListPicker>(owner.lifeToken(), std::move(request), std::move(listener)), "list picker");
}

void DeviceDialogs::showTextInput(const engine::Disposable& owner, TextInputRequest request,
                                  TextInputDialog::Callback callback) {
    open(std::make_shared<TextInputDialog>(owner.lifeToken(), std::move(request), std::move(callback)), "text input");
}

void DeviceDialogs::open(const std::shared_ptr<ModalDialog>& dialog, const std::string& name) {
    // Without a layer, or once the host is disposed, the request is dropped; it is not queued as a
    // toast would be.
    if (!_dialogLayer || isDisposed()) {
        return;
    }
    // The dialog is built on the tree, where it finds the font and the kit pictures.
    auto entity = engine::Entity::create(name);
    _dialogLayer->addChild(entity);
    entity->addComponent(dialog);
    // The list holds the dialog weakly, so it does not keep a closed one alive. Whoever reads the
    // list has to lock each entry and skip those that are gone or disposed.
    _dialogs.push_back(dialog);
    _layer->moveToFront();
    followScreen();
    settleFocus();
}

void DeviceDialogs::showToast(std::string text) {
    // The text is queued even when nothing is showing, so toasts keep their order of arrival and
    // one asked for before the layer exists waits for a later showToast.
    _waitingToasts.push_back(std::move(text));
    if (!_toast) {
        showNextToast();
    }
}

void DeviceDialogs::showNextToast() {
    if (_waitingToasts.empty() || !_toastLayer) {
        return;
    }
    auto entity = engine::Entity::create("toast");
    _toastLayer->addChild(entity);
    _toast = std::make_shared<Toast>(std::move(_waitingToasts.front()));
    _waitingToasts.pop_front();
    entity->addComponent(_toast);
    // The entity is reached through _toast, so it is disposed before the pointer is reset. The
    // reset must happen too: showToast starts a toast only while _toast is empty, and with no text
    // waiting nothing else would clear it.
    _toast->signalFinished.connectOnce(*this, [this] {
        if (_toast) {
            if (auto shown = _toast->entity()) {
                shown->dispose();
            }
            _toast.reset();
        }
        showNextToast();
    });
    _layer->moveToFront();
    followScreen();
}

std::shared_ptr<ModalDialog> DeviceDialogs::frontDialog() const {
    for (auto at = _dialogs.rbegin(); at != _dialogs.rend(); ++at) {
        if (auto dialog = at->lock(); dialog && !dialog->isDisposed()) {
            return dialog;
        }
    }
    return nullptr;
}

void DeviceDialogs::onDialogClosed() {
    settleFocus();
}

// The loop runs over a copy because a dismissed dialog may report through onDialogClosed, and
// settleFocus then erases from _dialogs, which would invalidate the iterators of a loop over the
// list itself.
void DeviceDialogs::onUpdate(double elapsedSeconds) {
    (void)elapsedSeconds;
    // A dialog whose asker has gone would answer no one: it goes too.
    for (const auto& weak : std::vector<std::weak_ptr<ModalDialog>>(_dialogs)) {
        if (auto dialog = weak.lock(); dialog && !dialog->isDisposed() && !dialog->isOwnerAlive()) {
            dialog->dismiss();
        }
    }
}

void DeviceDialogs::onDispose() {
    // The layer goes first, so that settleFocus then finds no dialog in front, the case in which
    // it gives back the keys and stops text input.
    if (_layer) {
        _layer->dispose();
    }
    settleFocus();
    engine::Component::onDispose();
}

void DeviceDialogs::followScreen() {
    engine::Entity* root = entityPointer();
    auto stage = root != nullptr ? root->getComponent<engine::Stage>() : nullptr;
    if (!stage || !_layer) {
        return;
    }
    // The layer's units are the layouts' design units, so dialogs sit where a layout's objects would.
    engine::Sprite* layer = _layer->sprite();
    // With a design origin of (100, 0) and a scale of 2, the layer's point (10, 20) lands at (120,
    // 40) on the stage.
    layer->setXY(stage->designOrigin().x, stage->designOrigin().y);
    layer->setScale(stage->scale());
    const engine::Rect visible = stage->visibleArea();
    for (const auto& weak : _dialogs) {
        if (auto dialog = weak.lock(); dialog && !dialog->isDisposed()) {
            dialog->arrange(visible);
        }
    }
    if (_toast) {
        _toast->arrange(visible);
    }
}

void DeviceDialogs::settleFocus() {
    // Pruning keeps the order of opening, which frontDialog relies on when it searches from the
    // back.
    std::erase_if(_dialogs, [](const std::weak_ptr<ModalDialog>& weak) {
        auto dialog = weak.lock();
        return !dialog || dialog->isDisposed();
    });
    engine::Entity* root = entityPointer();
    auto input = root != nullptr ? root->getComponent<engine::InputDispatcher>() : nullptr;
    auto run = root != nullptr ? root->getComponent<engine::RuntimeServices>() : nullptr;
    const auto front = isDisposed() ? nullptr : frontDialog();
    if (input) {
        // Capture changes only between no dialog and some dialog. Opening A captures the keys,
        // opening B over it and closing B change nothing, and closing A releases them.
        if (front && !_capturing) {
            input->captureKeys(*this);
        } else if (!front && _capturing) {
            input->releaseKeys(*this);
        }
    }
    _capturing = front != nullptr;
    // Only the dialog in front hears touches; the ones behind it wait.
    for (const auto& weak : _dialogs) {
        if (auto dialog = weak.lock(); dialog && dialog->entityPointer() != nullptr) {
            if (engine::Sprite* sprite = dialog->entityPointer()->sprite()) {
                sprite->setPointerEnabled(dialog == front);
            }
        }
    }
    const bool typing = front && front->takesText();
    // The window is told only when the need changes, so going from one text dialog straight to
    // another leaves text input running, while a list picker opened over a text dialog stops it
    // until the picker closes.
    if (run && typing != _typing) {
        if (typing) {
            run->window().startTextInput();
        } else {
            run->window().stopTextInput();
        }
    }
    _typing = typing;
}

} // namespace brazemire::device
