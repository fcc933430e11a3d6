#pragma once

#include "brazemire/data/typedefs/TexturePackPath.h"
#include "brazemire/enums/IconType.h"
#include "brazemire/enums/ResourceType.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
class ImageSprite;
class Sprite;
class Texture;
class TextSprite;
} // namespace brazemire::engine

namespace brazemire {

class DialogueWindow;
class FadedBackground;

/// The framed story window that the encounters over the world map share: a dimmed map, a picture of a room or
/// a street with a character standing in it, an icon on a plate with an amount, and the pop-up's own dialogue
/// window. It runs a fixed opening (backdrop, picture, character and icon, then the words), and closes when
/// its dialogue ends. Each encounter fills the hooks with its own pictures and words; all of them are shown
/// in the one layout "EventsScene".
class EventsScene : public gantrel::SceneComponent {
public:
    static constexpr const char* kLayoutName = "EventsScene";
    static constexpr const char* kBackgroundSheet = "backgrounds/backgrounds";
    static constexpr const char* kNPCSheet = "world_map/npcs/npcs";
    static constexpr const char* kIconSheet = "ui/icons/ui_icons";
    static constexpr const char* kNPCSound = "audio/sfx/npc";
    static constexpr double kEnterSeconds = 0.7;

    static constexpr double kBackgroundStepSeconds = 0.25;
    static constexpr double kCharacterStepSeconds = 0.5;
    static constexpr double kDialogueStepSeconds = 0.75;
    static constexpr double kFadeSeconds = 0.25;
    static constexpr double kDimSeconds = 0.7;
    static constexpr double kDimAlpha = 0.25;
    static constexpr double kCloseSeconds = 0.25;
    static constexpr double kPictureScale = 1.15;
    static constexpr double kOutlineWidth = 3;
    static constexpr double kCharacterRaise = 35;
    static constexpr double kIconMaxHeight = 300;
    static constexpr double kQuantityRaise = 20;
    static constexpr std::uint32_t kGainColour = 0x009933;
    static constexpr std::uint32_t kLossColour = 0xFF0000;

    std::string className() const override { return kLayoutName; }

    /// Whether the pop-up has begun to close; nothing it offers can be used after that.
    bool isClosing() const { return _isClosing; }

protected:
    void onStart() override;
    void onDispose() override;

    // Hooks, in the order the opening calls them.
    virtual void setupBackgroundWindowSprite();
    virtual void setupNPCSprite();
    virtual void setupIconSprite();
    virtual void startDialogue();
    virtual void onDialogueEnded();
    virtual void closeScene();
    /// What runs between the icon hook and the timeline: the choice pop-ups put their buttons in.
    virtual void afterSetupHooks() {}
    /// The opening's last step, a second in: the choice pop-ups show their buttons.
    virtual void onOpeningFinished() {}

    /// Shows the lines in the pop-up's dialogue window; without a close callback the last line stays.
    void setDialogue(const std::vector<std::string>& lines,
                     const std::optional<std::string>& characterID = std::nullopt,
                     std::function<void()> onClosed = nullptr, bool portraitFallback = true);
    void setBackgroundWindowTexture(const std::string& sheet, const std::string& item);
    /// The character's picture, standing on the lower edge of the window.
    void setNPCTexture(const TexturePackPath& path);
    void setNPCTexture(std::shared_ptr<engine::Texture> texture);
    /// Cuts a full-length figure off at the window's lower edge.
    void scissorNPCTexture();
    /// A chef, enemy, judge or the announcer stands in its pose (its own pack is brought in when the map
    /// lacks it); anyone else is the item of its id among the map's characters.
    void showCharacter(const std::string& characterID, const std::string& pose);

    void updateIconSection(const std::optional<TexturePackPath>& path, std::optional<int> quantity = std::nullopt,
                           bool invert = false);
    void updateIconSectionWithTexture(const std::shared_ptr<engine::Texture>& texture,
                                      std::optional<int> quantity = std::nullopt, bool invert = false);
    void updateIconSectionAccordingToIconType(std::optional<IconType> type);
    void updateQuantityLabel(int quantity, bool invert);
    void setIconSectionVisible(bool visible);
    void setIconSectionAlpha(double alpha);
    static std::optional<TexturePackPath> getIconTexturePackPath(std::optional<ResourceType> type,
                                                                 const std::string& resourceID);

    /// A texture of a sheet that is loaded, or null without a report.
    std::shared_ptr<engine::Texture> sheetTexture(const TexturePackPath& path) const;
    /// Delayed calls made on the pop-up's own entity go with it.
    void later(double seconds, std::function<void()> action);
    /// The pop-up's own strong reference, for callbacks that must not outlive it.
    template <typename T>
    std::weak_ptr<T> weakAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    const std::shared_ptr<DialogueWindow>& dialogueWindow() const { return _dialogueWindow; }
    const std::shared_ptr<engine::ImageSprite>& iconSprite() const { return _iconSprite; }
    const std::shared_ptr<engine::Sprite>& iconBGSprite() const { return _iconBGSprite; }
    const std::shared_ptr<engine::TextSprite>& quantityLabel() const { return _quantityLabel; }
    bool hasLayoutPiece(const char* name) const;

    bool _hideNPCSprite = false;

private:
    void setupBackgroundSprite();
    void setupDialogueWindow();
    void scheduleOpening();
    void fadeIn(engine::Sprite* sprite) const;

    std::shared_ptr<FadedBackground> _fadedBackground;
    std::shared_ptr<DialogueWindow> _dialogueWindow;
    std::shared_ptr<engine::ImageSprite> _backgroundSprite;
    std::shared_ptr<engine::ImageSprite> _npcSprite;
    std::shared_ptr<engine::ImageSprite> _iconSprite;
    std::shared_ptr<engine::Sprite> _iconBGSprite;
    std::shared_ptr<engine::TextSprite> _quantityLabel;
    double _iconLaidOutX = 0;
    double _iconLaidOutY = 0;
    bool _isClosing = false;
    bool _isClosed = false;
    /// A character's pack this pop-up brought in for its pose, released when it goes.
    std::optional<std::string> _borrowedPack;
};

} // namespace brazemire
