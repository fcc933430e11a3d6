#pragma once

#include <string_view>

namespace brazemire::gantrel {

/// The logging facade the whole game passes its warnings and errors to. It keeps and shows nothing: the
/// debug overlay is the only log anyone sees, and a line written here costs the player nothing.
class Debug {
public:
    static void setup(std::string_view productName) { (void)productName; }
    static void log(std::string_view message) { (void)message; }
    static void logWarning(std::string_view message) { (void)message; }
    static void logError(std::string_view message) { (void)message; }
};

} // namespace brazemire::gantrel
