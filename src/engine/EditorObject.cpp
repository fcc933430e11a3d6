/*
 * Connects property names to a subclass's fields and converts layout JSON into them. Each
 * declareProperty() overload stores a name with a closure that checks the value, writes the field
 * only when it fits and reports whether it did. setProperty() finds the closure by name and runs
 * it. The closures hold references to the fields, so a declared field must live as long as this
 * object, as a member does.
 */
#include "engine/EditorObject.h"

#include <cmath>

namespace brazemire::engine {

bool EditorObject::setProperty(std::string_view name, const Json& value) {
    // The first match decides, so if a name is declared twice the later binding is never reached.
    for (const Property& property : _properties) {
        if (property.name == name) {
            return property.assign(value);
        }
    }
    return false;
}

void EditorObject::declareProperty(std::string name, double& field) {
    // Declaring does not touch the field: whatever its initialiser gave it stays as the default
    // until a fitting value arrives.
    _properties.push_back({std::move(name), [&field](const Json& value) {
                               const auto number = value.asNumber();
                               if (number) {
                                   field = *number;
                               }
                               return number.has_value();
                           }});
}

void EditorObject::declareProperty(std::string name, int& field) {
    _properties.push_back({std::move(name), [&field](const Json& value) {
                               const auto number = value.asNumber();
                               // Converting a double outside int's range is undefined behaviour,
                               // so a magnitude above 2147483647 is refused before the cast. The
                               // test is symmetric, so -2147483648 is refused as well.
                               if (!number || std::abs(*number) > 2147483647.0) {
                                   return false;
                               }
                               // Fractions are cut toward zero: 2.9 becomes 2 and -2.9 becomes -2.
                               field = static_cast<int>(std::trunc(*number));
                               return true;
                           }});
}

void EditorObject::declareProperty(std::string name, bool& field) {
    _properties.push_back({std::move(name), [&field](const Json& value) {
                               const auto flag = value.asBoolean();
                               if (flag) {
                                   field = *flag;
                               }
                               return flag.has_value();
                           }});
}

void EditorObject::declareProperty(std::string name, std::string& field) {
    _properties.push_back({std::move(name), [&field](const Json& value) {
                               const auto text = value.asText();
                               if (text) {
                                   field = *text;
                               }
                               return text.has_value();
                           }});
}

void EditorObject::declareProperty(std::string name, std::optional<std::string>& field) {
    _properties.push_back({std::move(name), [&field](const Json& value) {
                               // Null counts as a fitting value here and clears the field, so a
                               // layout can take away a default text. It is tested first because
                               // the text path below only ever sets the field.
                               if (value.isNull()) {
                                   field.reset();
                                   return true;
                               }
                               const auto text = value.asText();
                               if (text) {
                                   field = *text;
                               }
                               return text.has_value();
                           }});
}

void EditorObject::declareProperty(std::string name, Rgba& field) {
    _properties.push_back({std::move(name), [&field](const Json& value) {
                               // JSON has no hexadecimal literals, so orange 0xFF8000 arrives as
                               // the number 16744448. Every value that is not a number takes the
                               // text path, and when that yields no colour the field is kept.
                               const auto color =
                                   value.isNumber()
                                       ? std::optional<Rgba>(colorFromRgb(static_cast<std::uint32_t>(value.integer())))
                                       : colorFromText(value.text());
                               if (color) {
                                   field = *color;
                               }
                               return color.has_value();
                           }});
}

} // namespace brazemire::engine
