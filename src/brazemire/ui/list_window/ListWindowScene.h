#pragma once

#include "brazemire/ui/list_window/ListWindowRow.h"
#include "engine/Connection.h"
#include "engine/PointerEvent.h"
#include "gantrel/scenes/SceneComponent.h"
#include "pallimo/utils/NavigationSwipeType.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brazemire {

class ScrollableContainer;

/// A list window over the world map: a column of rows in the layout's "selection_holder", clipped to a band of
/// "window_bg", moved by "up_arrow" and "down_arrow" or by a vertical swipe on the window, with a tap on the
/// window handed to the rows. "close_button" and the device back button close it while it is on top and not
/// held; a subclass holds it while a payment is under way, and then it takes no input either.
class ListWindowScene : public gantrel::SceneComponent {
public:
    static constexpr double kButtonSpacing = 190;
    static constexpr double kHolderScale = 0.82;
    static constexpr double kBandTop = 100;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.5;
    static constexpr const char* kArrowSound = "audio/sfx/button_default";
    static constexpr const char* kCloseSound = "audio/sfx/button_close";

    /// A swipe with an axis scrolls; one without is a tap, handed to the rows.
    void onSwipeEvent(std::optional<pallimo::NavigationSwipeType> axis, int amount);
    void scrollUp();
    void scrollDown();
    void onUpArrowClicked(const engine::PointerEvent& event);
    void onDownArrowClicked(const engine::PointerEvent& event);
    /// Closes the list, with its sound, unless something over it is on top or it is held.
    void onCloseButtonClicked(const engine::PointerEvent* event = nullptr);

    const std::shared_ptr<ScrollableContainer>& container() const { return _scrollableContainer; }
    /// How far an arrow moves the column.
    double scrollStep() const;
    bool isHeld() const { return _held; }

protected:
    /// `name` names the list's entities; rows are cut off `bandBottomMargin` above the window's bottom.
    ListWindowScene(std::string name, double bandBottomMargin);

    virtual std::size_t rowCount() const = 0;
    virtual ListWindowRow& rowAt(std::size_t index) const = 0;
    /// What closing adds before the list goes: its close signal, or the host's HUD shown again.
    virtual void onListClosing() = 0;

    /// Finds the window and wires the close button, the arrows, the swiper and the back button.
    void setupWindow();
    /// The dimmer behind the window, fading in after `delaySeconds`.
    void setupDimmer(double delaySeconds = 0);
    /// The empty column in the holder, clipped to the band; false when the layout lacks the window or the holder.
    bool setupColumn();
    void addRow(int index, const std::shared_ptr<ListWindowRow>& row);
    /// The column, transparent now, fades in whole.
    void fadeInColumn(double seconds);
    /// Reports to this list whether a payment is under way; one answered after the list has gone tells no one.
    std::function<void(bool busy)> holdWhileBusy();
    /// Closes at once, whatever is on top; only once.
    void closeList();
    void onDispose() override;

private:
    void setupCloseButton();
    void setupArrows();
    void setupSwiper();
    void setupBackButton();
    void onArrowClicked(engine::Sprite* arrow, bool up);
    /// The lowest the column may go: where the last row's plate rests on the bottom of the window's band.
    double lowestColumnY() const;

    std::string _name;
    double _bandBottomMargin;
    std::shared_ptr<ScrollableContainer> _scrollableContainer;
    engine::ImageSprite* _windowBGSprite = nullptr;
    engine::Sprite* _upArrowSprite = nullptr;
    engine::Sprite* _downArrowSprite = nullptr;
    std::optional<engine::PointerEvent> _lastRelease;
    engine::Connection _backButtonSC;
    bool _held = false;
    bool _closed = false;
};

} // namespace brazemire
