/*
 * Gives a form its dimmed backdrop, its text-input dialogs and the fitting of text into its
 * fields. The helpers keep no state: the form passes itself in, stores the entries it receives and
 * calls show() again to refresh a label. Dimming and asking do nothing for a form without an
 * entity.
 */
#include "brazemire/scenes/login_scene/FormFields.h"

#include "brazemire/tools/FadedBackground.h"
#include "device/DeviceDialogs.h"
#include "engine/Entity.h"
#include "engine/SceneLayout.h"
#include "engine/Sprite.h"
#include "engine/TextSprite.h"
#include "engine/Utf8.h"
#include "gantrel/scenes/SceneComponent.h"

namespace brazemire {

void FormFields::dimBackground(gantrel::SceneComponent& form) {
    engine::Entity* own = form.entityPointer();
    if (own == nullptr) {
        return;
    }
    // Beneath the form's own objects, so that only the screens below are dimmed.
    FadedBackground::dimBehind(*own, "faded background", kDimSeconds, kDimAlpha);
}

void FormFields::show(engine::TextSprite& label, const std::string& text) {
    label.setText(text);
    const double width = label.naturalWidth();
    // Text 920 wide is scaled by 460 / 920 = 0.5, while text 300 wide stays at 1.0. The scale is
    // set on each call, so a short entry after a long one returns to full size.
    label.setScale(width > kFieldTextWidth ? kFieldTextWidth / width : 1.0);
    label.centerAnchor();
}

void FormFields::ask(gantrel::SceneComponent& form, const Question& question,
                     std::function<void(std::optional<std::string> entry)> onClosed) {
    engine::Entity* own = form.entityPointer();
    if (own == nullptr) {
        return;
    }
    device::TextInputRequest request;
    request.title = question.title;
    request.message = question.message;
    request.prompt = question.prompt;
    request.maxCharacters = kMaxCharacters;
    request.secure = question.secure;
    device::DeviceDialogs::of(*own)->showTextInput(
        form, std::move(request), [onClosed = std::move(onClosed)](const device::TextInputResult& result) {
            // A confirmed empty text is still an entry; only a declined dialog gives nullopt.
            onClosed(result.confirmed ? std::optional(result.text) : std::nullopt);
        });
}

void FormFields::alsoOpenFrom(gantrel::SceneComponent& form, const engine::SceneLayout& layout, const char* boxName,
                              std::function<void()> open) {
    if (auto box = layout.find<engine::Sprite>(boxName)) {
        box->signalPointerUp.connect(form, [open = std::move(open)](const engine::PointerEvent&) { open(); });
    }
}

std::string FormFields::masked(const std::string& password) {
    // Counts UTF-8 characters rather than bytes, so a two-byte letter shows as one asterisk.
    return std::string(engine::utf8::length(password), '*');
}

} // namespace brazemire
