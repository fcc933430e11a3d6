/*
 * Shows the device's list picker on behalf of a component and turns its events into two optional
 * callbacks, logging each step to the debug overlay. The answer does not come as a return value
 * but through a listener handed over with the request. A Closed event leads to the selection
 * callback and a Cancelled event to the cancel callback; the other two kinds are just logged.
 */
#include "gantrel/ui/drop_down_selection/ListDialog.h"

#include "device/DeviceDialogs.h"
#include "engine/Component.h"
#include "engine/Entity.h"
#include "gantrel/debug/DebugOverlay.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <memory>

namespace brazemire::gantrel {

namespace {

/// Writes to the debug overlay of the tree `anyEntity` lives in, when it has one.
void log(engine::Entity* anyEntity, const std::string& line) {
    // Null is a normal case here: logLine passes on whatever entity the owner has at the time of
    // the event, which may be none.
    if (anyEntity == nullptr) {
        return;
    }
    if (auto overlay = engine::getRootComponent<DebugOverlay>(*anyEntity)) {
        overlay->log(line);
    }
}

} // namespace

void ListDialog::show(const engine::Component& owner, const std::string& title, const std::string& message,
                      const std::vector<std::string>& items, SelectedCallback toCallOnSelectedItem,
                      CanceledCallback toCallOnCanceled) {
    engine::Entity* entity = owner.entityPointer();
    // An owner that is disposed or on no entity gets no picker, and neither callback is called, so
    // a caller must not wait for an answer.
    if (entity == nullptr || owner.isDisposed()) {
        return;
    }
    log(entity, "Showing list");
    device::ListPickerRequest request{title, message, items, kConfirmLabel, kCancelLabel};
    // The items are joined by commas without quotes: "a" and "b" are logged as "Data is [a,b]",
    // and a comma inside an item looks like a separator.
    log(entity, fmt::format("Data is [{}]", fmt::join(items, ",")));

    // Log lines go through the owner's tree, which is alive whenever the picker still reports.
    std::weak_ptr<const engine::Component> weakOwner = owner.weak_from_this();
    auto logLine = [weakOwner](const std::string& line) {
        // The locked pointer keeps the owner alive while its entity is read and the line is
        // written; once the owner is gone, lines are dropped silently.
        if (auto alive = weakOwner.lock()) {
            log(alive->entityPointer(), line);
        }
    };
    // The listener owns the callbacks and the logger, because the parameters of show end with the
    // call. Capturing them by reference would leave it with dangling references.
    auto listener = [logLine, toCallOnSelectedItem = std::move(toCallOnSelectedItem),
                     toCallOnCanceled = std::move(toCallOnCanceled)](const device::ListPickerEvent& event) {
        switch (event.type) {
        case device::ListPickerEvent::Type::Opened:
            logLine("OPENED: " + event.describe());
            break;
        case device::ListPickerEvent::Type::ListChanged:
            logLine("LIST CHANGE: " + event.describe());
            logLine(fmt::format("selectedIndex: {}", event.index));
            logLine(fmt::format("selectedItem: {}", event.selected));
            break;
        case device::ListPickerEvent::Type::Closed:
            logLine("CLOSED: " + event.describe());
            logLine(fmt::format("selectedIndex: {}", event.index));
            // A Closed event can come without an item. The log then says "null", while the
            // callback gets the empty optional as it is, together with the index, and has to check
            // both, as DropDownSelection::onPickedItem does.
            logLine("selectedItem: " + event.item.value_or("null"));
            if (toCallOnSelectedItem) {
                toCallOnSelectedItem(event.index, event.item);
            }
            break;
        case device::ListPickerEvent::Type::Cancelled:
            logLine("Canceled: " + event.describe());
            // The cancel callback may be left out, as DropDownSelection does, and calling an empty
            // std::function would throw.
            if (toCallOnCanceled) {
                toCallOnCanceled();
            }
            break;
        }
    };
    device::DeviceDialogs::of(*entity)->showListPicker(owner, std::move(request), std::move(listener));
}

} // namespace brazemire::gantrel
