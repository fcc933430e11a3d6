/*
 * Loads one layout from a temporary asset pack into a running engine and checks what gets built
 * from it. The fixture's start() registers the classes the layout names, loads the pack, pushes
 * the scene and runs a frame, after which the tests look objects up by name. Problems reported on
 * the way are collected, so tests can check that faults are announced. Other tests cover docking
 * on several screen shapes, resizing, and parsing layouts that must be refused.
 */
#include "AssetFolder.h"
#include "RuntimeHarness.h"
#include "engine/AssetLoader.h"
#include "engine/EditorButton.h"
#include "engine/EditorObject.h"
#include "engine/EditorScene.h"
#include "engine/Entity.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutBuilder.h"
#include "engine/LayoutDocument.h"
#include "engine/LayoutObject.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneDirector.h"
#include "engine/SceneLayout.h"
#include "engine/ShapeSprite.h"
#include "engine/Stage.h"
#include "engine/TextSprite.h"
#include "engine/VectorGraphicsObject.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace brazemire::engine {
namespace {

using testing::AssetFolder;
using testing::RuntimeHarness;

// Each object here serves some test below. The class test.Unregistered is left out of registration
// on purpose, a font size of 30 is given as text, and options_button stands 40 units from the
// right edge of the 1025-unit design.
constexpr const char* kTitleLayout = R"({
  "format": 1, "width": 1025, "height": 771, "background": "#fff6e3",
  "styles": {
    "label": {"type": "text", "font": "fonts/roboto", "fontSize": 28, "color": "#3b2a35", "anchor": "center"},
    "button": {"type": "image", "picture": "ui/button", "anchor": "center", "class": "test.LabelledButton"}
  },
  "layers": [
    {"name": "back", "objects": [{"name": "backdrop", "type": "fill", "width": 1025, "height": 771, "fill": "#5ec4dc"}]},
    {"name": "ui", "objects": [
      {"name": "title_label", "style": "label", "x": 512, "y": 120, "text": "Brazemire", "fontSize": 64, "bold": true},
      {"name": "continue_button", "style": "button", "x": 512, "y": 600, "properties": {"textString": "CONTINUE", "fontSize": "30"}},
      {"name": "plain_button", "style": "button", "x": 200, "y": 600},
      {"name": "options_button", "type": "image", "picture": "ui/button", "x": 985, "y": 40, "dock": ["right", "top"]},
      {"name": "panel", "type": "rect", "x": 300, "y": 200, "width": 400, "height": 300, "fill": "#fff6e3",
       "stroke": "#3b2a35", "strokeWidth": 4, "clip": true, "children": [
         {"name": "panel_text", "style": "label", "x": 200, "y": 150, "text": "Cook before three judges."}]},
      {"name": "busy_marker", "type": "empty", "x": 900, "y": 700, "hidden": true},
      {"name": "mystery", "type": "empty", "class": "test.Unregistered"},
      {"name": "sinking", "type": "image", "picture": "ui/button", "x": 100, "y": 700, "class": "engine.EditorButton"},
      {"name": "frame", "type": "ellipse", "x": 20, "y": 20, "width": 60, "height": 30, "class": "engine.Vector",
       "properties": {"fillColor": "#ff0000", "strokeWidth": 0}}
    ]}
  ],
  "templates": {"list_row": {"type": "fill", "width": 400, "height": 60, "fill": "#f6c445",
                             "children": [{"name": "row_label", "style": "label", "x": 200, "y": 30}]}}
})";

/// An editor class with a property set from the layout and one left at its default.
class LabelledButton final : public EditorObject {
public:
    // Binds the layout's property names to the members, whose defaults are already set when this
    // body runs. A property the layout leaves out therefore keeps its default.
    LabelledButton() {
        declareProperty("textString", textString);
        declareProperty("fontSize", fontSize);
    }
    std::string textString = "Default";
    double fontSize = 24;
    std::string seenAtStart;
    Point positionAtStart;

protected:
    void onStart() override {
        // Copies the text as it stands at start, which shows whether the layout's properties were
        // applied before this point.
        seenAtStart = textString;
        if (Sprite* picture = entityPointer()->sprite()) {
            positionAtStart = {picture->x, picture->y};
        }
    }
};

/// Starts after the layout's objects and records what it found.
class TitleController final : public Component {
public:
    ComponentKind kind() const override { return 17; }
    std::string buttonTextAtStart;

protected:
    void onStart() override {
        // The controller is added to the layout's own entity, so the search through the parents
        // has to include the entity it begins from.
        auto layout = entityPointer()->getComponentFromParents<SceneLayout>();
        if (auto button = layout->find<LabelledButton>("continue_button")) {
            // The button fills seenAtStart only in its own onStart(), so finding text here proves
            // that the button started first.
            buttonTextAtStart = button->seenAtStart;
        }
    }
};

class TitleScene final : public EditorScene {
public:
    TitleScene() : EditorScene("TitleScene") {}
    // Made together with the scene, so a test can reach it afterwards; it joins the tree only once
    // the layout is ready.
    std::shared_ptr<TitleController> controller = std::make_shared<TitleController>();

protected:
    void onLayoutReady(SceneLayout& layout) override { layout.entityPointer()->addComponent(controller); }
};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The files must be in the folder before start() builds the runtime on it.
        folder.addPicture("front_scene", "ui/button.png", 80, 40);
        folder.addFont("front_scene", "fonts/roboto.ttf");
        folder.addFile("front_scene", "TitleScene.scene", kTitleLayout);
    }
    // Brings the engine up to the first frame with the layout in place. The order matters: classes
    // and the problem listener come before the scene is pushed, so that building the layout finds
    // the classes and its complaints are recorded. The pack must be loaded before that too, since
    // the scene's file and picture come from it.
    void start(platform::PixelSize canvas = {1025, 771}) {
        harness.emplace(folder, canvas);
        Runtime& runtime = *harness->runtime;
        runtime.layouts().classes().add<LabelledButton>("test.LabelledButton");
        runtime.layouts().classes().add<EditorButton>("engine.EditorButton");
        runtime.layouts().classes().add<VectorGraphicsObject>("engine.Vector");
        runtime.services().signalProblem.connect(runtime.services(),
                                                 [this](const std::string& problem) { problems.push_back(problem); });
        runtime.assets().loadPack("front_scene");
        ASSERT_TRUE(harness->runUntil([&] { return runtime.assets().isPackLoaded("front_scene"); }));
        auto sceneEntity = Entity::create("TitleScene");
        sceneEntity->addComponent(scene);
        runtime.director().push(sceneEntity);
        // Gives the scene a frame in which to build its layout, which is read right after.
        harness->frames(1);
        layout = scene->layout();
        ASSERT_NE(layout, nullptr);
    }

    AssetFolder folder;
    // Empty until start(), because the canvas size differs between tests.
    std::optional<RuntimeHarness> harness;
    std::shared_ptr<TitleScene> scene = std::make_shared<TitleScene>();
    std::shared_ptr<SceneLayout> layout;
    std::vector<std::string> problems;
};

TEST_F(LayoutTest, ObjectsAreBuiltByNameWithTheirStyles) {
    start();
    auto title = layout->find<TextSprite>("title_label");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Brazemire");
    EXPECT_EQ(title->fontSize(), 64) << "the object's own key beats its style";
    EXPECT_TRUE(title->bold());
    EXPECT_EQ(title->color(), (Rgba{0x3b, 0x2a, 0x35, 255}));
    // The style asks for a centred anchor, which works out as half of the text's own width.
    EXPECT_DOUBLE_EQ(title->anchorX, title->naturalWidth() / 2);
    EXPECT_NE(layout->find<ShapeSprite>("panel"), nullptr);
    EXPECT_EQ(layout->find<TextSprite>("panel_text")->entityPointer()->parentPointer(),
              layout->findEntity("panel").get());
    EXPECT_FALSE(layout->findEntity("busy_marker")->sprite()->isVisible());
    // Both continue_button and plain_button get this class through their shared style.
    EXPECT_EQ(layout->findAll<LabelledButton>().size(), 2u);
    EXPECT_EQ(layout->findAllOfClass("test.LabelledButton").size(), 2u);
    EXPECT_NE(layout->layer("ui"), nullptr);
    // The clip is in the panel's own coordinates, so it starts at zero and not at the panel's
    // place (300, 200).
    EXPECT_EQ(layout->findEntity("panel")->sprite()->clip(), (Rect{0, 0, 400, 300}));
}

TEST_F(LayoutTest, EditorPropertiesAreSetBeforeStartAndOthersKeepTheirDefaults) {
    start();
    auto button = layout->find<LabelledButton>("continue_button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->seenAtStart, "CONTINUE");
    // The layout overrides the default of 24.
    EXPECT_EQ(button->fontSize, 30) << "numbers may come as text";
    auto plain = layout->find<LabelledButton>("plain_button");
    // This button has no properties at all, so the member keeps its initial value.
    EXPECT_EQ(plain->textString, "Default");
    EXPECT_EQ(button->layoutObject()->name, "continue_button");
}

TEST_F(LayoutTest, TheControllerStartsAfterThePlacedObjects) {
    start();
    EXPECT_EQ(scene->controller->buttonTextAtStart, "CONTINUE");
}

TEST_F(LayoutTest, UnknownClassesAndMissingObjectsAreReportedWithoutACrash) {
    start();
    ASSERT_FALSE(problems.empty());
    // The unregistered class is the first problem reported, while the rest of the layout is built
    // all the same.
    EXPECT_NE(problems.front().find("test.Unregistered"), std::string::npos);
    TextSprite& standIn = layout->get<TextSprite>("no_such_label");
    standIn.setText("still safe");
    EXPECT_NE(problems.back().find("no_such_label"), std::string::npos);
}

TEST_F(LayoutTest, TemplatesAreSpawnedOnDemand) {
    start();
    auto list = layout->findEntity("panel");
    // The template is built as a new child of the given entity, with its own children included.
    auto row = layout->spawn("list_row", *list);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parentPointer(), list.get());
    EXPECT_NE(row->getComponentFromChildren<TextSprite>(), nullptr);
    EXPECT_EQ(layout->spawn("no_template", *list), nullptr);
}

TEST_F(LayoutTest, AnEditorButtonSinksWhilePressedAndRisesAtAnyRelease) {
    start();
    auto picture = layout->find<ImageSprite>("sinking");
    // A point one unit inside the picture's top-left corner, turned into screen coordinates, so
    // that the press lands on it at whatever scale the stage has.
    const Point centre = picture->viewTransform().apply({1, 1});
    platform::InputEvent press;
    press.type = platform::InputEvent::Type::PointerDown;
    press.x = centre.x;
    press.y = centre.y;
    harness->platform->inject(press);
    // An injected event is handled in the next frame, so each one is followed by a frame before
    // its effect is checked.
    harness->frames(1);
    // The button sits 10 units lower while held: 700 becomes 710.
    EXPECT_EQ(picture->y.get(), 710);
    platform::InputEvent release = press;
    release.type = platform::InputEvent::Type::PointerUp;
    // Moves the release well to the left of the button, which starts at x 100. It must rise even
    // though the pointer let go elsewhere.
    release.x = 5;
    harness->platform->inject(release);
    harness->frames(1);
    EXPECT_EQ(picture->y.get(), 700);
}

TEST_F(LayoutTest, AVectorObjectDrawsItsShapeWithItsOwnColours) {
    start();
    auto vector = layout->find<VectorGraphicsObject>("frame");
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(vector->fillColor(), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(vector->strokeColor(), colorFromRgb(0x999999)) << "left at its default";
    ASSERT_NE(vector->shape(), nullptr);
    // The layout sets the stroke width to 0, so nothing is added to the ellipse's 60 units.
    EXPECT_NEAR(vector->shape()->naturalWidth(), 60, 1e-9);
}

// A screen size and the left edge of the visible area it should give, in design units. The edge is
// negative when the screen is wider in shape than the design.
struct AspectCase {
    platform::PixelSize canvas;
    double visibleLeft;
};

class DockingTest : public LayoutTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(DockingTest, DockedWidgetsKeepToTheRealScreenEdges) {
    const AspectCase& c = GetParam();
    start(c.canvas);
    const Stage& stage = harness->runtime->stage();
    const Rect visible = stage.visibleArea();
    EXPECT_NEAR(visible.x, c.visibleLeft, 0.01);
    // On a 2560 by 1080 canvas the visible area ends near 1426.28, so the button moves from 985 to
    // about 1386.28.
    auto options = layout->find<ImageSprite>("options_button");
    // Docked right and top: the same distance from the visible area's right and top edges as in the design.
    EXPECT_NEAR(options->x, 985 + visible.right() - 1025, 1e-9);
    EXPECT_NEAR(options->y, 40 + visible.y, 1e-9);
    const Point onScreen = options->viewTransform().apply({0, 0});
    // In pixels the gap to the right edge is the design's 40 units times the stage scale, about 56
    // on the widest canvas.
    EXPECT_NEAR(onScreen.x, c.canvas.width - (1025 - 985) * stage.scale(), 0.5);
    auto title = layout->find<TextSprite>("title_label");
    EXPECT_EQ(title->x.get(), 512) << "undocked objects keep their place";
}

TEST_F(LayoutTest, AResizeFitsTheLayoutAgainAndKeepsDockedWidgetsAtTheEdges) {
    start();
    auto options = layout->find<ImageSprite>("options_button");
    // At this point the canvas matches the design, so docking has shifted nothing and y goes from
    // 40 to 45.
    options->y.set(options->y + 5); // moved by code since the layout was built
    harness->runtime->stage().setOutputSize({2560, 1080});
    const Rect visible = harness->runtime->stage().visibleArea();
    // The new canvas is wider in shape than the design, so height sets the scale: 1080 / 771,
    // about 1.4. No frame runs in between, so the layout has to follow the resize at once.
    EXPECT_DOUBLE_EQ(layout->scaleX, 1080.0 / 771);
    EXPECT_NEAR(options->x, 985 + visible.right() - 1025, 1e-9);
    EXPECT_NEAR(options->y, 45, 1e-9) << "the shift docking makes is added to where code put it";
}

INSTANTIATE_TEST_SUITE_P(Aspects, DockingTest,
                         ::testing::Values(AspectCase{{1025, 771}, 0}, AspectCase{{1000, 800}, 0},
                                           AspectCase{{2560, 1080}, (1025 - 2560 * 771.0 / 1080) / 2},
                                           AspectCase{{1920, 1080}, (1025 - 1920 * 771.0 / 1080) / 2}));

// Four ways a layout is refused: an unknown object type, a style that is not defined, an unknown
// dock side, and a colour given as a word. The first also checks that the error names both the
// object and the source, so a mistake can be traced.
TEST(LayoutDocumentTest, BadLayoutsFailNamingTheObject) {
    const auto unknownType =
        LayoutDocument::parse(R"({"layers": [{"objects": [{"name": "x", "type": "blob"}]}]})", "A.scene");
    ASSERT_FALSE(unknownType.ok());
    EXPECT_NE(unknownType.error().find("\"x\""), std::string::npos);
    EXPECT_NE(unknownType.error().find("A.scene"), std::string::npos);
    EXPECT_FALSE(
        LayoutDocument::parse(R"({"layers": [{"objects": [{"name": "y", "style": "nope"}]}]})", "B.scene").ok());
    EXPECT_FALSE(
        LayoutDocument::parse(R"({"layers": [{"objects": [{"name": "z", "dock": "middle"}]}]})", "C.scene").ok());
    EXPECT_FALSE(LayoutDocument::parse(R"({"background": "blue"})", "D.scene").ok());
}

} // namespace
} // namespace brazemire::engine
