#pragma once

#include "device/ModalDialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class FillSprite;
class ShapeSprite;
class Sprite;
} // namespace brazemire::engine

namespace brazemire::device {

/// What the list picker is opened with.
struct ListPickerRequest {
    std::string title;
    /// A line under the title; left out when it only repeats the title.
    std::string message;
    std::vector<std::string> items;
    std::string confirmLabel = "OK";
    std::string cancelLabel = "Cancel";
};

/// What the list picker tells its listener. Closed and Cancelled come last, once the picker is gone.
struct ListPickerEvent {
    enum class Type {
        Opened,      ///< the picker is on screen
        ListChanged, ///< the player marked a row: `index`, with `selected` set
        Closed,      ///< confirmed: `index` and `item` name the marked row, or -1 and none when none was
        Cancelled,   ///< the cancel button, the back button or a touch beside the panel
    };
    Type type = Type::Opened;
    int index = -1;
    bool selected = false;
    std::optional<std::string> item;

    /// The event as one line of text, for logs.
    std::string describe() const;
};

/// A modal single-choice list: the player marks one row and confirms it, or declines. Declining never gives
/// a choice, whatever was marked. A list longer than its box scrolls under a drag; the up and down keys move
/// the mark and Enter confirms.
class ListPicker final : public ModalDialog {
public:
    using Listener = std::function<void(const ListPickerEvent&)>;

    static constexpr double kWidth = 600;
    static constexpr double kRowHeight = 64;
    static constexpr int kMostRowsShown = 6;
    /// A press that moves further than this is a drag of the list, not a tap on a row.
    static constexpr double kDragThreshold = 12;

    ListPicker(std::shared_ptr<engine::LifeToken> owner, ListPickerRequest request, Listener listener);

    /// The marked row, or -1.
    int markedIndex() const { return _marked; }
    /// How far the list is scrolled, in design units from its top.
    double scrollOffset() const { return _scroll; }
    /// The name of row `index`'s part.
    static std::string rowName(int index);

    void onKeyDown(const platform::InputEvent& event) override;
    void onBack() override { cancel(); }

protected:
    void onStart() override;
    void buildPanel(engine::Entity& panel) override;
    void onPress(engine::Point atView) override;
    void onDrag(engine::Point atView) override;
    void onRelease(engine::Point atView) override;

private:
    double buildList(engine::Entity& content, double top);
    void buildRow(engine::Entity& rows, int index, double width);
    void mark(int index);
    void showRow(int index);
    void scrollTo(double offset);
    void confirm();
    void cancel();
    void tell(const ListPickerEvent& event);
    void answer(const ListPickerEvent& event);
    double listLocalY(engine::Point atView) const;

    ListPickerRequest _request;
    Listener _listener;
    std::shared_ptr<engine::Sprite> _rows;
    std::vector<std::shared_ptr<engine::FillSprite>> _rowFaces;
    std::vector<std::shared_ptr<engine::ShapeSprite>> _dots;
    std::shared_ptr<engine::FillSprite> _scrollBar;
    double _viewportHeight = 0;
    double _scroll = 0;
    int _marked = -1;
    bool _pressOnList = false;
    bool _pressOutside = false;
    bool _dragging = false;
    double _pressY = 0;
    double _scrollAtPress = 0;
};

} // namespace brazemire::device
