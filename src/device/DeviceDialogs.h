#pragma once

#include "device/ListPicker.h"
#include "device/TextInputDialog.h"
#include "engine/Component.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::engine {
class Disposable;
class Entity;
} // namespace brazemire::engine

namespace brazemire::device {

class ModalDialog;
class Toast;

/// What a phone gives an application beside its own screens, drawn over everything the game shows: modal
/// dialogs (the list picker, the text-input dialog) and toasts. It lives on the root, where it is put on first
/// use.
///
/// Dialogs stack: the newest is in front and alone hears the keys and touches. While any is open the keys
/// go to it and to nothing else, and the device's text input is on while the front one takes text. Toasts
/// show one after another above the dialogs, and never take a touch.
class DeviceDialogs final : public engine::Component {
public:
    static constexpr engine::ComponentKind kKind = 140;
    engine::ComponentKind kind() const override { return kKind; }

    /// The host on the root of `anyEntity`'s tree, put there when there is none.
    static std::shared_ptr<DeviceDialogs> of(engine::Entity& anyEntity);

    /// Opens the list picker; `listener` hears its events while `owner` lives.
    void showListPicker(const engine::Disposable& owner, ListPickerRequest request, ListPicker::Listener listener);
    /// Opens the text-input dialog; `callback` gets the answer while `owner` lives.
    void showTextInput(const engine::Disposable& owner, TextInputRequest request, TextInputDialog::Callback callback);
    /// Shows a short text that fades by itself, after the toasts already waiting.
    void showToast(std::string text);

    /// The dialog in front, or null.
    std::shared_ptr<ModalDialog> frontDialog() const;
    /// The toast on screen, or null.
    std::shared_ptr<Toast> shownToast() const { return _toast; }

    /// Told by a dialog that it has left the screen.
    void onDialogClosed();

protected:
    void onAdded() override;
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    void open(const std::shared_ptr<ModalDialog>& dialog, const std::string& name);
    void listenToKeys();
    void followScreen();
    void settleFocus();
    void showNextToast();

    std::shared_ptr<engine::Entity> _layer;
    std::shared_ptr<engine::Entity> _dialogLayer;
    std::shared_ptr<engine::Entity> _toastLayer;
    std::vector<std::weak_ptr<ModalDialog>> _dialogs;
    std::deque<std::string> _waitingToasts;
    std::shared_ptr<Toast> _toast;
    bool _capturing = false;
    bool _typing = false;
};

} // namespace brazemire::device
