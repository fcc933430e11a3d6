/*
 * Checks how marked phrases in a text become coloured overlays lying on their words. Two static
 * helpers do the string work: one gives each word of a phrase its own pair of markers, the other
 * takes the markers out and returns the words' positions. The sprite tests then place a text in a
 * layout and compare overlays and text glyph by glyph in view space, and once pixel by pixel. A
 * text set before the sprite has started keeps its markers until the first frame after placing.
 */
#include "gantrel/text/HighlightableTextSprite.h"

#include "engine/FillSprite.h"
#include "engine/TextLayout.h"
#include "gantrel/text/TextOverlay.h"
#include "gantrel/ui/ControlRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brazemire::gantrel {
namespace {

using brazemire::testing::ControlRun;
using brazemire::testing::kPlainLayout;

TEST(HighlightableText, MarkedPhrasesBecomeMarkedWords) {
    struct Case {
        const char* text;
        const char* split;
    };
    // A phrase is split at single spaces, so a double space yields an empty word, written as two
    // markers side by side. When two phrases touch, as in the fourth case, the first is split and
    // the second keeps its one pair. A marker without a partner stays as it is.
    const Case cases[] = {
        {"Cook the ^red hot^ soup now.", "Cook the ^red^ ^hot^ soup now."},
        {"^a b^ and ^a b^ again", "^a^ ^b^ and ^a^ ^b^ again"},
        {"^one  two^", "^one^ ^^ ^two^"},
        {"^a b^^c d^", "^a^ ^b^^c d^"},
        {"^a b^ ^c d^", "^a^ ^b^ ^c^ ^d^"},
        {"a lone ^marker here", "a lone ^marker here"},
        {"no marks at all", "no marks at all"},
        {"^crème brûlée^ à point", "^crème^ ^brûlée^ à point"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(HighlightableTextSprite::separateQuotedElements(each.text, "^"), each.split) << each.text;
    }
}

TEST(HighlightableText, OnlyTheFirstNinetyNinePhrasesAreSplit) {
    std::string text;
    // The phrases are numbered from 0, so the ninety-ninth is w98 and still split, while the
    // hundredth, w99, keeps its single pair round both words.
    for (int i = 0; i < 100; ++i) {
        text += "^w" + std::to_string(i) + " x" + std::to_string(i) + "^ ";
    }
    const std::string split = HighlightableTextSprite::separateQuotedElements(text, "^");
    EXPECT_NE(split.find("^w98^ ^x98^"), std::string::npos);
    EXPECT_NE(split.find("^w99 x99^"), std::string::npos);
}

TEST(HighlightableText, MarkersComeOutAndLeaveTheWordsPlaces) {
    struct Case {
        const char* text;
        const char* stripped;
        std::vector<IndexPositionSet> words;
    };
    // Positions are first and last index, both inclusive, in the stripped text: "red" follows the
    // nine characters of "Cook the " and takes 9 to 11. They count characters, not bytes, so the
    // accented letters of "brûlée" still give 6 to 11. An empty pair ends one before its start, as
    // 0 and -1, and a marker left without a partner stays in the text.
    const Case cases[] = {
        {"Cook the ^red^ ^hot^ soup now.",
         "Cook the red hot soup now.",
         {IndexPositionSet(9, 11), IndexPositionSet(13, 15)}},
        {"^^x", "x", {IndexPositionSet(0, -1)}},
        {"a ^b", "a ^b", {}},
        {"^a^ ^b", "a ^b", {IndexPositionSet(0, 0)}},
        {"Crème ^brûlée^!", "Crème brûlée!", {IndexPositionSet(6, 11)}},
    };
    for (const Case& each : cases) {
        // The helper strips the markers from the string it is given, so each case needs a copy
        // that can change; the next two checks look at the returned positions and at what is left
        // of the copy.
        std::string text = each.text;
        EXPECT_EQ(HighlightableTextSprite::getIndexPositionsArray(text, "^"), each.words) << each.text;
        EXPECT_EQ(text, each.stripped);
    }
}

/// A highlightable text in the game's font under a layout, as the dialogue window sets it: bold, wrapped.
struct TextInLayout {
    explicit TextInLayout(ControlRun& run, double wrapWidth = 0) : run(run) {
        // The marker for this sprite is the double quote, which makes the carets ordinary
        // characters. Building the layout runs a frame, but placing the sprite below does not.
        layout = run.build(kPlainLayout);
        sprite = std::make_shared<HighlightableTextSprite>(run.assets().getFont("fonts/roboto"), "Starting ^up^", "\"",
                                                           0xFF0000);
        sprite->setFontSize(32);
        sprite->setBold(true);
        sprite->setWrapWidth(wrapWidth);
        sprite->setXY(120, 200);
        run.place(sprite, layout->entityPointer());
    }
    /// The words the overlays show, in order.
    std::vector<std::string> words() const {
        std::vector<std::string> shown;
        for (const auto& overlay : sprite->textOverlays()) {
            shown.push_back(overlay->textSprite()->text());
        }
        return shown;
    }

    ControlRun& run;
    std::shared_ptr<engine::SceneLayout> layout;
    std::shared_ptr<HighlightableTextSprite> sprite;
};

/// Every glyph of every overlay lies, on the screen, exactly where the text draws the same character.
void expectOverlaysOnTheirWords(const HighlightableTextSprite& sprite, const std::string& label) {
    const auto& glyphs = sprite.layout().glyphs();
    // Both sides are mapped to view space, so the overlay's own offset and scale count as well as
    // those of the text above it.
    const engine::Transform textToView = sprite.viewTransform();
    for (const auto& overlay : sprite.textOverlays()) {
        const auto& own = overlay->textSprite()->layout().glyphs();
        const engine::Transform overlayToView = overlay->textSprite()->viewTransform();
        // A failed ASSERT returns from this helper only; the calling test goes on after it.
        ASSERT_FALSE(own.empty()) << label;
        const engine::Point first = overlayToView.apply({own.front().x, own.front().baseline});
        // The text's glyph that sits at the overlay's first one, if any, and then the rest of the word.
        std::size_t match = glyphs.size();
        for (std::size_t g = 0; g < glyphs.size(); ++g) {
            const engine::Point at = textToView.apply({glyphs[g].x, glyphs[g].baseline});
            if (std::abs(at.x - first.x) < 1e-6 && std::abs(at.y - first.y) < 1e-6) {
                match = g;
            }
        }
        ASSERT_LT(match, glyphs.size()) << label << ": \"" << overlay->textSprite()->text() << "\" is off its word";
        // From the matched glyph on, the word's glyphs must follow one another in the text's list,
        // with the same code points at the same places. The bound is checked before each access
        // because a wrong match near the end could run past the list.
        for (std::size_t i = 0; i < own.size(); ++i) {
            ASSERT_LT(match + i, glyphs.size());
            EXPECT_EQ(glyphs[match + i].codePoint, own[i].codePoint) << label;
            const engine::Point drawn = textToView.apply({glyphs[match + i].x, glyphs[match + i].baseline});
            const engine::Point laid = overlayToView.apply({own[i].x, own[i].baseline});
            EXPECT_NEAR(drawn.x, laid.x, 1e-6) << label << " glyph " << i;
            EXPECT_NEAR(drawn.y, laid.y, 1e-6) << label << " glyph " << i;
        }
    }
}

constexpr const char* kLongLine =
    "The judges loved your \"saffron risotto\" but the \"crème brûlée\" needs a crisper top. Bring \"three "
    "golden pears\" to the market in \"Lyon\" before the \"Thursday\" fair, and \"Vedoz's\" meter will fall.";

TEST(HighlightableText, WordsSitOnTheirWordsOverWrappedLinesOnBothScreens) {
    // The two screens differ in shape, about 1.33 to 1 and 1.78 to 1, so the layout is fitted
    // differently on each.
    for (const platform::PixelSize screen : {platform::PixelSize{1025, 771}, platform::PixelSize{1920, 1080}}) {
        ControlRun run(screen);
        TextInLayout placed(run, 520);
        placed.sprite->setText(kLongLine, false, 4);
        const std::string label = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        ASSERT_GE(placed.sprite->layout().lines().size(), 4U) << label << ": the line must wrap to test anything";
        // Six marked phrases give ten overlays, one for each word, in reading order. The
        // apostrophe belongs to its word and does not split it.
        EXPECT_EQ(placed.words(), (std::vector<std::string>{"saffron", "risotto", "crème", "brûlée", "three", "golden",
                                                            "pears", "Lyon", "Thursday", "Vedoz's"}));
        EXPECT_EQ(placed.sprite->text().find('"'), std::string::npos);
        expectOverlaysOnTheirWords(*placed.sprite, label);

        // Nothing of the text's own ink shows round a highlighted word: no dark pixel in its box.
        run.frame();
        // The frame before this draws the new text; without it the shot could not show the
        // highlights.
        auto shot = run.run().runtime().takeShot();
        ASSERT_TRUE(shot.ok());
        const platform::Image& image = shot.value();
        int redPixels = 0;
        int darkPixels = 0;
        for (const auto& overlay : placed.sprite->textOverlays()) {
            const auto& text = *overlay->textSprite();
            // The box leaves out 2 units on each side: a word 60 wide is looked at from 2 to 58.
            // This keeps the blended edge and the neighbouring letters out of the count.
            const engine::Rect box =
                text.viewTransform().mapRect({2, 2, text.naturalWidth() - 4, text.naturalHeight() - 4});
            for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y) {
                for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x) {
                    // Pixels lie row by row with four bytes each, so the pixel's index is
                    // multiplied by 4 to reach its red byte.
                    const int at = y * image.size.width + x;
                    const std::uint8_t* p = &image.rgba[static_cast<std::size_t>(at) * 4];
                    // The limits leave a gap between the two kinds, so a pixel blended from red
                    // and a light ground counts as neither.
                    redPixels += (p[0] > 200 && p[1] < 60 && p[2] < 60) ? 1 : 0;
                    darkPixels += (p[0] < 90 && p[1] < 90 && p[2] < 90) ? 1 : 0;
                }
            }
        }
        // This gives the next check its meaning: boxes that missed the words would hold no dark
        // pixels either.
        EXPECT_GT(redPixels, 100) << label;
        EXPECT_EQ(darkPixels, 0) << label;
    }
}

TEST(HighlightableText, TextWithoutMarksShowsAsItIs) {
    ControlRun run;
    TextInLayout placed(run, 300);
    placed.sprite->setText("Plain words only");
    EXPECT_EQ(placed.sprite->text(), "Plain words only");
    EXPECT_TRUE(placed.sprite->textOverlays().empty());
    // An empty text is kept as a single space, not as an empty string.
    placed.sprite->setText("");
    EXPECT_EQ(placed.sprite->text(), " ");
    placed.sprite->setText("a lone \"marker");
    EXPECT_EQ(placed.sprite->text(), "a lone \"marker");
    EXPECT_TRUE(placed.sprite->textOverlays().empty());
}

TEST(HighlightableText, EachTextReplacesTheLastOnesHighlights) {
    ControlRun run;
    TextInLayout placed(run, 400);
    placed.sprite->setText("Stir the \"slow cooked onions\" and the \"onions\" again");
    EXPECT_EQ(placed.words(), (std::vector<std::string>{"slow", "cooked", "onions", "onions"}));
    // This must be a copy of the list, since the next setText replaces the overlays and the old
    // ones are examined afterwards.
    const auto first = placed.sprite->textOverlays();
    // The word "onions" occurs twice, and its second overlay must stand at the second place, not
    // on the first match again.
    EXPECT_NE(first[2]->x.get(), first[3]->x.get()) << "one overlay at each place";
    expectOverlaysOnTheirWords(*placed.sprite, "repeated word");

    placed.sprite->setText("Then \"serve\"");
    EXPECT_EQ(placed.words(), std::vector<std::string>{"serve"});
    for (const auto& old : first) {
        EXPECT_TRUE(old->isDisposed() || !old->entity());
    }
}

TEST(HighlightableText, ATextGivenBeforeThePlacingIsHighlightedAtTheStart) {
    ControlRun run;
    auto layout = run.build(kPlainLayout);
    auto sprite = std::make_shared<HighlightableTextSprite>(run.assets().getFont("fonts/roboto"), " ", "\"", 0xFF0000);
    // The sprite has no entity yet, so the text is only kept; the highlights are built in the
    // frame after the placing.
    sprite->setText("Season the \"broth\" well");
    EXPECT_EQ(sprite->text(), "Season the \"broth\" well") << "the markers show until the start";
    run.place(sprite, layout->entityPointer());
    run.frame();
    EXPECT_EQ(sprite->text(), "Season the broth well");
    ASSERT_EQ(sprite->textOverlays().size(), 1U);
    EXPECT_EQ(sprite->textOverlays().front()->textSprite()->text(), "broth");
    expectOverlaysOnTheirWords(*sprite, "given before the placing");
}

TEST(HighlightableText, BuildsTheHighlightsAtTheStartAndForcedOntoOneLine) {
    ControlRun run;
    TextInLayout placed(run, 200);
    EXPECT_EQ(placed.sprite->text(), "Starting ^up^") << "the given text shows until the start";
    auto layout = run.build(kPlainLayout);
    // Here the marked text comes through the constructor, and a second colour asks for a
    // background behind each word.
    auto sprite = std::make_shared<HighlightableTextSprite>(run.assets().getFont("fonts/roboto"),
                                                            "Add \"one pinch\" of salt", "\"", 0xFF0000, 0xf6c445);
    EXPECT_EQ(sprite->text(), "Add \"one pinch\" of salt");
    run.place(sprite, layout->entityPointer());
    run.frame();
    EXPECT_EQ(sprite->text(), "Add one pinch of salt");
    ASSERT_EQ(sprite->textOverlays().size(), 2U);
    const auto& backed = *sprite->textOverlays().front();
    ASSERT_TRUE(backed.backgroundSprite());
    // The background is 2 units wider than its word.
    EXPECT_DOUBLE_EQ(backed.backgroundSprite()->naturalWidth(), backed.textSprite()->naturalWidth() + 2);
    expectOverlaysOnTheirWords(*sprite, "at start");

    sprite->setWrapWidth(120);
    // With the flag set, overlays get a y of 0 even where the text wraps.
    sprite->setText("Add a \"pinch\" of \"salt\" and \"pepper\" now", true);
    // More than one line is required first, so that a y of 0 comes from the flag and not from a
    // text that happened to fit.
    ASSERT_GT(sprite->layout().lines().size(), 1U);
    for (const auto& overlay : sprite->textOverlays()) {
        EXPECT_DOUBLE_EQ(overlay->y, 0) << overlay->textSprite()->text();
    }
}

} // namespace
} // namespace brazemire::gantrel
