#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class Component;
}

namespace brazemire::gantrel {

/// The device's list picker as the screens ask for it: a title, a message and the items, then one answer.
/// The picker's events are written to the debug overlay.
class ListDialog {
public:
    /// Called with the confirmed row's index and text, or with -1 and none when the player confirmed without
    /// marking a row.
    using SelectedCallback = std::function<void(int index, const std::optional<std::string>& item)>;
    using CanceledCallback = std::function<void()>;

    static constexpr const char* kConfirmLabel = "OK";
    static constexpr const char* kCancelLabel = "Cancel";

    /// Opens the picker. Declining it (its cancel button, the back button, a touch beside it) calls only
    /// `toCallOnCanceled`: a row marked before is never chosen. Nothing is called once `owner` is gone.
    static void show(const engine::Component& owner, const std::string& title, const std::string& message,
                     const std::vector<std::string>& items, SelectedCallback toCallOnSelectedItem = nullptr,
                     CanceledCallback toCallOnCanceled = nullptr);
};

} // namespace brazemire::gantrel
