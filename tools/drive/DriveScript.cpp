/*
 * Turns the text of a play script into one flat list of checked commands and runs none of them.
 * The public readers start an empty list and hand it down: a file becomes text through the
 * FileReader, the text is cut into lines, and a line adds either one command or, for an include,
 * another file's commands at that place. The first bad line fails the whole reading, with its file
 * and line in the message. Word counts and ranges are settled here, so the player of the commands
 * can index `numbers` without looking.
 */
#include "drive/DriveScript.h"

#include "engine/Json.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <map>
#include <sstream>

namespace brazemire::drive {

namespace {

using Verb = DriveCommand::Verb;
using platform::Failure;

// Bytes go through unsigned char because std::isspace is undefined for negative values, which the
// bytes of UTF-8 letters are where char is signed. An all-blank text gives an empty string.
std::string trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])) != 0) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) {
        --end;
    }
    return text.substr(begin, end - begin);
}

/// The first `count` words of a line, and what follows them with its outer blanks trimmed.
struct Split {
    std::vector<std::string> words;
    std::string rest;
};

// A short line gives fewer words than `count`, so callers check the size before they index. Blanks
// inside the rest survive: `expect text title Hello  you` with a count of 3 gives the words
// expect, text and title, and the rest keeps both blanks between Hello and you.
Split splitWords(const std::string& line, std::size_t count) {
    Split split;
    std::size_t at = 0;
    while (split.words.size() < count) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])) != 0) {
            ++at;
        }
        if (at == line.size()) {
            break;
        }
        const std::size_t begin = at;
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])) == 0) {
            ++at;
        }
        split.words.push_back(line.substr(begin, at - begin));
    }
    split.rest = trim(line.substr(at));
    return split;
}

std::vector<std::string> allWords(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// The whole word has to be consumed, so `12px` fails with `end` at the p, while `-3`, `0.5` and
// `1e3` pass. The finite test turns away `nan`, `inf` and an overflow such as `1e999`, so range
// checks on the result need not think of NaN.
platform::Result<double> number(const std::string& word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (word.empty() || end != word.c_str() + word.size() || !std::isfinite(value)) {
        return Failure{fmt::format("\"{}\" is not a number", word)};
    }
    return value;
}

/// A free text: as written, or a JSON string when quoted, so that outer blanks and quotes can be said.
platform::Result<std::string> freeText(const std::string& rest) {
    // The size test keeps a lone quote, which is both front and back, as plain text.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        auto parsed = engine::Json::parse(rest);
        if (!parsed || !parsed->isString()) {
            return Failure{fmt::format("{} is not a well-formed quoted text", rest)};
        }
        return parsed->text();
    }
    return rest;
}

// The text is only judged here and kept as written; the driver parses it again when the command is
// played, and relies on this check when it uses the result.
platform::Status checkJson(const std::string& text) {
    if (text.empty()) {
        return Failure{"a JSON value is missing"};
    }
    if (auto parsed = engine::Json::parse(text); !parsed) {
        return Failure{fmt::format("{} is not JSON: {}", text, parsed.error())};
    }
    return {};
}

/// Verbs that take only numbers, with how many they take at least and at most.
struct NumbersVerb {
    Verb verb;
    std::size_t fewest;
    std::size_t most;
};

const std::map<std::string, NumbersVerb, std::less<>>& numbersVerbs() {
    static const std::map<std::string, NumbersVerb, std::less<>> verbs{
        {"wait", {Verb::Wait, 1, 1}},
        {"sleep", {Verb::Sleep, 1, 1}},
        {"drag", {Verb::Drag, 4, 4}},
        {"tap-cell", {Verb::TapCell, 2, 2}},
    };
    return verbs;
}

/// Verbs that take one name, with how they are written.
struct NamedVerb {
    Verb verb;
    const char* usage;
};

const std::map<std::string, NamedVerb, std::less<>>& namedVerbs() {
    static const std::map<std::string, NamedVerb, std::less<>> verbs{
        {"key", {Verb::Key, "key NAME"}},
        {"text", {Verb::Text, "text NAME"}},
        {"saved", {Verb::Saved, "saved KEY"}},
        {"shot", {Verb::Shot, "shot FILE.png"}},
    };
    return verbs;
}

// With no words from `from` on, `numbers` stays empty: that is how an `await` without seconds asks
// for the default time.
platform::Status readNumbers(const std::vector<std::string>& words, std::size_t from, DriveCommand& command) {
    for (std::size_t i = from; i < words.size(); ++i) {
        auto value = number(words[i]);
        if (!value) {
            return Failure{value.error()};
        }
        command.numbers.push_back(*value);
    }
    return {};
}

// Needs a line with at least one word, as front() on an empty list is undefined; readInto skips
// blank lines before it calls. Verbs that take free text or JSON go back to `line`, because
// `words` has lost the blanks in between.
platform::Status parseLine(const std::string& line, DriveCommand& command) {
    const std::vector<std::string> words = allWords(line);
    const std::string& verb = words.front();
    auto expectWords = [&](std::size_t count, const std::string& usage) -> platform::Status {
        if (words.size() != count) {
            return Failure{fmt::format("usage: {}", usage)};
        }
        return {};
    };

    if (const auto found = numbersVerbs().find(verb); found != numbersVerbs().end()) {
        command.verb = found->second.verb;
        const std::size_t given = words.size() - 1;
        if (given < found->second.fewest || given > found->second.most) {
            return Failure{
                fmt::format("{} takes {} number{}", verb, found->second.fewest, found->second.fewest == 1 ? "" : "s")};
        }
        platform::Status read = readNumbers(words, 1, command);
        // `read` is tested first because numbers[0] is sure to exist only after a successful read.
        // `wait 0` is allowed, `sleep 0` is not.
        if (read && command.verb == Verb::Wait && command.numbers[0] < 0) {
            return Failure{"wait takes a number of seconds, not less than 0"};
        }
        if (read && command.verb == Verb::Sleep && command.numbers[0] <= 0) {
            return Failure{"sleep takes a number of hours above 0"};
        }
        return read;
    }
    if (verb == "await") {
        command.verb = Verb::Await;
        if (words.size() < 2 || words.size() > 3) {
            return Failure{"usage: await SCENE [SECONDS]"};
        }
        command.name = words[1];
        platform::Status read = readNumbers(words, 2, command);
        if (read && !command.numbers.empty() && command.numbers[0] <= 0) {
            return Failure{"await waits a number of seconds above 0"};
        }
        return read;
    }
    if (verb == "tap") {
        // The number of words tells the two forms apart, not their look: `tap 3` presses an object
        // named 3, `tap 3 4` a point.
        if (words.size() == 2) {
            command.verb = Verb::TapName;
            command.name = words[1];
            return {};
        }
        if (words.size() == 3) {
            command.verb = Verb::TapPoint;
            return readNumbers(words, 1, command);
        }
        return Failure{"usage: tap NAME | tap X Y"};
    }
    if (verb == "back" || verb == "scene" || verb == "restart") {
        command.verb = verb == "back" ? Verb::Back : verb == "scene" ? Verb::Scene : Verb::Restart;
        return expectWords(1, verb);
    }
    if (const auto found = namedVerbs().find(verb); found != namedVerbs().end()) {
        command.verb = found->second.verb;
        if (platform::Status counted = expectWords(2, found->second.usage); !counted) {
            return counted;
        }
        command.name = words[1];
        if (command.verb == Verb::Shot && std::filesystem::path(command.name).extension() != ".png") {
            return Failure{"a shot is written as a .png file"};
        }
        return {};
    }
    if (verb == "type") {
        command.verb = Verb::Type;
        auto text = freeText(splitWords(line, 1).rest);
        if (!text || text->empty()) {
            return Failure{text ? std::string("usage: type TEXT") : text.error()};
        }
        command.text = *text;
        return {};
    }
    if (verb == "store") {
        command.verb = Verb::Store;
        const Split split = splitWords(line, 2);
        if (split.words.size() < 2) {
            return Failure{"usage: store KEY JSON"};
        }
        command.name = split.words[1];
        command.text = split.rest;
        return checkJson(command.text);
    }
    if (verb == "expect" && words.size() >= 2 && words[1] == "text") {
        command.verb = Verb::ExpectText;
        const Split split = splitWords(line, 3);
        if (split.words.size() < 3) {
            return Failure{"usage: expect text NAME TEXT"};
        }
        command.name = split.words[2];
        // Tested before freeText, since afterwards a forgotten text and a written `""` would both
        // be empty.
        if (split.rest.empty()) {
            return Failure{"usage: expect text NAME TEXT (\"\" for an empty text)"};
        }
        auto text = freeText(split.rest);
        if (!text) {
            return Failure{text.error()};
        }
        command.text = *text;
        return {};
    }
    if (verb == "expect" && words.size() >= 2 && words[1] == "saved") {
        command.verb = Verb::ExpectSaved;
        const Split split = splitWords(line, 4);
        if (split.words.size() < 4 || (split.words[3].front() != '/')) {
            return Failure{"usage: expect saved KEY /json/pointer JSON"};
        }
        command.name = split.words[2];
        // A lone slash stands for the whole stored value: it becomes the empty pointer, along
        // which the driver takes no step.
        command.pointer = split.words[3] == "/" ? "" : split.words[3];
        command.text = split.rest;
        return checkJson(command.text);
    }
    if (verb == "expect") {
        return Failure{"usage: expect text NAME TEXT | expect saved KEY /json/pointer JSON"};
    }
    return Failure{fmt::format("\"{}\" is not a verb", verb)};
}

} // namespace

DriveScript::DriveScript(FileReader reader) : _reader(std::move(reader)) {}

platform::Result<std::vector<DriveCommand>> DriveScript::readFile(const std::filesystem::path& path) const {
    std::vector<DriveCommand> commands;
    // On a failure the list may hold the commands before the bad line; it is dropped here, so a
    // caller gets the whole script or nothing.
    if (platform::Status read = readFileInto(path, 0, commands); !read) {
        return Failure{read.error()};
    }
    return commands;
}

platform::Result<std::vector<DriveCommand>> DriveScript::readText(const std::string& text, const std::string& name,
                                                                  const std::filesystem::path& folder) const {
    std::vector<DriveCommand> commands;
    if (platform::Status read = readInto(text, name, folder, 0, commands); !read) {
        return Failure{read.error()};
    }
    return commands;
}

// A file's includes are looked up beside that file, not beside the one that included it, as its
// own parent folder is handed on.
platform::Status DriveScript::readFileInto(const std::filesystem::path& path, int depth,
                                           std::vector<DriveCommand>& commands) const {
    auto text = _reader(path);
    if (!text) {
        return Failure{text.error()};
    }
    return readInto(*text, path.string(), path.parent_path(), depth, commands);
}

platform::Status DriveScript::readInto(const std::string& text, const std::string& name,
                                       const std::filesystem::path& folder, int depth,
                                       std::vector<DriveCommand>& commands) const {
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the file.
        ++number;
        const std::string where = fmt::format("{}:{}", name, number);
        const std::string content = trim(line);
        // A `#` counts at the start of the line alone; further on it belongs to the command, so
        // `back # note` is three words and fails.
        if (content.empty() || content.front() == '#') {
            continue;
        }
        const Split include = splitWords(content, 1);
        if (include.words.front() == "include") {
            if (include.rest.empty()) {
                return Failure{fmt::format("{}: usage: include FILE", where)};
            }
            // The script read first has depth 0 and one at depth 16 may include nothing more, so a
            // script that includes itself ends in this message instead of overflowing the stack.
            if (depth >= kMaxIncludeDepth) {
                return Failure{fmt::format("{}: includes nest deeper than {}; does a script include itself?", where,
                                           kMaxIncludeDepth)};
            }
            // The whole rest is the path, so it may hold blanks, and an absolute one replaces
            // `folder`. Each level puts its own place before the message, as in `a.txt:3: b.txt:7:
            // ...`, which shows the way to the bad line.
            if (platform::Status read = readFileInto(folder / include.rest, depth + 1, commands); !read) {
                return Failure{fmt::format("{}: {}", where, read.error())};
            }
            continue;
        }
        DriveCommand command;
        command.where = where;
        command.source = content;
        if (platform::Status parsed = parseLine(content, command); !parsed) {
            return Failure{fmt::format("{}: {}: {}", where, content, parsed.error())};
        }
        commands.push_back(std::move(command));
    }
    return {};
}

} // namespace brazemire::drive
