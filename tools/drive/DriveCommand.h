#pragma once

#include <string>
#include <vector>

namespace brazemire::drive {

/// One step of a play script, read and checked before anything runs.
struct DriveCommand {
    enum class Verb {
        Wait,
        Sleep,
        Await,
        TapName,
        TapPoint,
        Drag,
        TapCell,
        Back,
        Key,
        Type,
        Scene,
        Text,
        Saved,
        ExpectText,
        ExpectSaved,
        Store,
        Shot,
        Restart,
    };

    Verb verb = Verb::Wait;
    /// "file:line", for the message of a failure.
    std::string where;
    /// The line as written.
    std::string source;
    /// Seconds, coordinates or a cell, by verb.
    std::vector<double> numbers;
    /// A scene, an object, a key name, a stored key or a file.
    std::string name;
    /// Typed text, an expected text, or JSON.
    std::string text;
    /// The JSON pointer of `expect saved`.
    std::string pointer;
};

} // namespace brazemire::drive
