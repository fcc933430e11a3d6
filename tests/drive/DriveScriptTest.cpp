/*
 * Checks how play scripts become lists of DriveCommand, without starting a game. Text goes in
 * either straight through readText or by way of Scripts, which answers the reader's file requests
 * from memory so that readFile and include lines need no disk. What comes back is either the
 * commands in playing order or an error. Both carry the place they came from as script:line, and
 * the tests compare that place exactly.
 */
#include "drive/DriveScript.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace brazemire::drive {
namespace {

using Verb = DriveCommand::Verb;

/// Scripts held in memory by path, as the reader sees files.
class Scripts {
public:
    // Putting a path again replaces its text. The key is kept as given while the reader looks up a
    // normalized path, so paths put here must already be in normal form, such as
    // plays/parts/more.play.
    void put(const std::string& path, std::string text) { _files[path] = std::move(text); }
    DriveScript reader() const {
        // The lambda holds a pointer to this object, so the Scripts has to outlive the reader. It
        // looks into _files on each call, so a file put later is seen as well.
        return DriveScript([this](const std::filesystem::path& path) -> platform::Result<std::string> {
            const auto found = _files.find(path.lexically_normal().string());
            if (found == _files.end()) {
                return platform::Failure{"cannot read " + path.string()};
            }
            return found->second;
        });
    }

private:
    std::map<std::string, std::string> _files;
};

DriveCommand only(const std::string& line) {
    // The temporary Scripts lives until the end of this statement, which covers the whole read. It
    // holds no files, so an include line would fail here.
    auto commands = Scripts().reader().readText(line, "t.play", "");
    EXPECT_TRUE(commands) << (commands ? "" : commands.error());
    EXPECT_EQ(commands ? commands->size() : 0U, 1U) << line;
    // After a failed read the expectations above have already recorded it. A default command lets
    // the caller go on with its next case instead of taking the front of an empty list.
    return commands && !commands->empty() ? commands->front() : DriveCommand{};
}

TEST(DriveScript, ReadsEveryVerbWithItsArguments) {
    struct Case {
        std::string line;
        Verb verb;
        std::vector<double> numbers;
        std::string name;
        std::string text;
        std::string pointer;
    };
    // Unquoted text loses the spaces at its ends but keeps those inside, so "type  Chef  Ana "
    // gives "Chef  Ana", while quotes keep the outer spaces too. The verb tap becomes TapName or
    // TapPoint depending on whether a name or two numbers follow. The pointer / on its own arrives
    // as an empty pointer.
    const std::vector<Case> cases{
        {"wait 1.5", Verb::Wait, {1.5}, "", "", ""},
        {"await TitleScene", Verb::Await, {}, "TitleScene", "", ""},
        {"await TitleScene 5", Verb::Await, {5}, "TitleScene", "", ""},
        {"tap play_button", Verb::TapName, {}, "play_button", "", ""},
        {"tap 512 -3.25", Verb::TapPoint, {512, -3.25}, "", "", ""},
        {"drag 1 2 3 4", Verb::Drag, {1, 2, 3, 4}, "", "", ""},
        {"sleep 24", Verb::Sleep, {24}, "", "", ""},
        {"tap-cell -4 7", Verb::TapCell, {-4, 7}, "", "", ""},
        {"back", Verb::Back, {}, "", "", ""},
        {"key f1", Verb::Key, {}, "f1", "", ""},
        {"type  Chef  Ana ", Verb::Type, {}, "", "Chef  Ana", ""},
        {R"(type " padded ")", Verb::Type, {}, "", " padded ", ""},
        {"scene", Verb::Scene, {}, "", "", ""},
        {"text title_label", Verb::Text, {}, "title_label", "", ""},
        {"saved gameOptions", Verb::Saved, {}, "gameOptions", "", ""},
        {"expect text title_label Cook your way", Verb::ExpectText, {}, "title_label", "Cook your way", ""},
        {R"(expect text message_label "")", Verb::ExpectText, {}, "message_label", "", ""},
        {"expect saved gameOptions /isMuted true", Verb::ExpectSaved, {}, "gameOptions", "true", "/isMuted"},
        {R"(expect saved currentDay / {"day": 3})", Verb::ExpectSaved, {}, "currentDay", R"({"day": 3})", ""},
        {R"(store gameOptions {"isMuted": true})", Verb::Store, {}, "gameOptions", R"({"isMuted": true})", ""},
        {"shot shots/title.png", Verb::Shot, {}, "shots/title.png", "", ""},
        {"restart", Verb::Restart, {}, "", "", ""},
    };
    for (const Case& c : cases) {
        const DriveCommand command = only(c.line);
        EXPECT_EQ(command.verb, c.verb) << c.line;
        EXPECT_EQ(command.numbers, c.numbers) << c.line;
        EXPECT_EQ(command.name, c.name) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
        EXPECT_EQ(command.pointer, c.pointer) << c.line;
        EXPECT_EQ(command.where, "t.play:1") << c.line;
    }
}

TEST(DriveScript, AWrongLineIsRefusedBeforeAnythingRunsAndNamed) {
    const std::vector<std::string> wrong{
        "jump 3",
        "wait",
        "wait -1",
        "wait soon",
        "sleep",
        "sleep 0",
        "await",
        "await A 0",
        "tap",
        "tap 1 2 3",
        "tap 1 x",
        "drag 1 2 3",
        "tap-cell 1",
        "back now",
        "key",
        "type",
        "text",
        "expect",
        "expect text a",
        "expect saved k /p",
        "expect saved k p 1",
        "store k",
        "store k {oops",
        "shot a.jpg",
        "include",
    };
    for (const std::string& line : wrong) {
        // The wrong line is the fourth, after a good command, a comment and a blank line, so all
        // of these must count as lines for the error to start with s.play:4. The good commands
        // around it must not come back as a partial list.
        auto commands = Scripts().reader().readText("wait 1\n# fine so far\n\n" + line + "\nwait 1\n", "s.play", "");
        ASSERT_FALSE(commands) << line;
        EXPECT_EQ(commands.error().rfind("s.play:4: ", 0), 0U) << line << " -> " << commands.error();
    }
}

TEST(DriveScript, IncludesReadTheirFileInPlaceRelativeToTheScriptThatNamesThem) {
    Scripts scripts;
    scripts.put("plays/main.play", "wait 1\ninclude parts/setup.play\nscene\n");
    scripts.put("plays/parts/setup.play", "store k 1\ninclude more.play\n");
    scripts.put("plays/parts/more.play", "back\n");
    auto commands = scripts.reader().readFile("plays/main.play");
    ASSERT_TRUE(commands) << commands.error();
    std::vector<std::string> where;
    for (const auto& command : *commands) {
        where.push_back(command.where);
    }
    EXPECT_EQ(where, (std::vector<std::string>{"plays/main.play:1", "plays/parts/setup.play:1",
                                               "plays/parts/more.play:1", "plays/main.play:3"}));

    // A script that includes itself would never end, so the reader has to give up at some depth
    // and say so.
    scripts.put("plays/loop.play", "include loop.play\n");
    auto looping = scripts.reader().readFile("plays/loop.play");
    ASSERT_FALSE(looping);
    EXPECT_NE(looping.error().find("deeper"), std::string::npos) << looping.error();

    scripts.put("plays/broken.play", "wait 1\ninclude missing.play\n");
    auto missing = scripts.reader().readFile("plays/broken.play");
    ASSERT_FALSE(missing);
    // The failure is put down to the include line, and the path shown is already resolved:
    // missing.play named from plays/broken.play becomes plays/missing.play.
    EXPECT_EQ(missing.error().rfind("plays/broken.play:2: cannot read plays/missing.play", 0), 0U) << missing.error();
}

} // namespace
} // namespace brazemire::drive
