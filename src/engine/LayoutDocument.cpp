/*
 * Reads a layout file's JSON into records that LayoutBuilder turns into entities.
 * LayoutDocument::parse reads the size and background, then passes each layer object and template
 * to one Reader. The Reader lays the object's own members over its named style, checks the result
 * and descends into children the same way. Missing keys keep defaults, but the first object found
 * invalid fails the whole document with a message naming the file and the object.
 */
#include "engine/LayoutDocument.h"

#include "engine/Json.h"

#include <algorithm>
#include <array>

namespace brazemire::engine {

namespace {

// The types an object may have; any other fails the file. A new type needs an entry here and a
// branch in spriteFor, which would otherwise give it a plain Sprite.
constexpr std::array<std::string_view, 9> kTypes{"empty",   "image",   "pattern",  "fill", "rect",
                                                 "ellipse", "polygon", "polyline", "text"};

/// A colour written as text in one of the forms colorFromText reads, or as a number 0xRRGGBB.
std::optional<Rgba> colorOf(const Json& value) {
    // JSON has no hexadecimal numbers, so a colour given as a number appears in decimal: 16711680
    // is 0xFF0000.
    if (value.isNumber()) {
        return colorFromRgb(static_cast<std::uint32_t>(value.integer()));
    }
    return colorFromText(value.text());
}

// Keeps a view of the source name and a reference to the styles, so both must outlive it.
// `failure()` has meaning only after `object` has returned none.
class Reader {
public:
    Reader(std::string_view sourceName, const Json& styles) : _source(sourceName), _styles(styles) {}

    /// Reads one object; a failure leaves a message naming the file and the object.
    std::optional<LayoutObject> object(const Json& own) {
        Json merged = Json::object();
        if (own.contains("style")) {
            const Json style = _styles[own["style"].text()];
            if (!style.isObject()) {
                return failed(own, "uses the style \"" + own["style"].text() + "\", which the file does not define");
            }
            for (const auto& [key, value] : style.members()) {
                merged.set(key, value);
            }
        }
        // Own members go in last and win key by key: a style with fontSize 20 and a colour, under
        // an object with fontSize 30, gives 30 and the style's colour. Nested values such as
        // "properties" are replaced whole, not merged. A style that itself names a style is not
        // followed.
        for (const auto& [key, value] : own.members()) {
            merged.set(key, value);
        }
        return read(merged);
    }

    const std::string& failure() const { return _failure; }

private:
    // Records the message and returns none, so a check can fail in a single return statement.
    std::optional<LayoutObject> failed(const Json& object, const std::string& why) {
        _failure = std::string(_source) + ": object \"" + object["name"].text("(unnamed)") + "\" " + why;
        return std::nullopt;
    }

    std::optional<LayoutObject> read(const Json& j) {
        LayoutObject o;
        o.name = j["name"].text();
        o.type = j["type"].text("empty");
        if (std::find(kTypes.begin(), kTypes.end(), o.type) == kTypes.end()) {
            return failed(j, "has the unknown type \"" + o.type + "\"");
        }
        o.x = j["x"].number(0);
        o.y = j["y"].number(0);
        o.width = j["width"].number(0);
        o.height = j["height"].number(0);
        o.scaleX = o.scaleY = j["scale"].number(1);
        // "scale" sets both axes and then serves as the fallback for each: scale 2 with scaleY 3
        // gives 2 across and 3 down.
        o.scaleX = j["scaleX"].number(o.scaleX);
        o.scaleY = j["scaleY"].number(o.scaleY);
        o.rotation = j["rotation"].number(0);
        o.alpha = j["alpha"].number(1);
        o.visible = !j["hidden"].boolean(false);
        o.pointerEnabled = j["input"].boolean(true);
        o.clip = j["clip"].boolean(false);
        if (!readAnchor(j["anchor"], o)) {
            return failed(j, "has an anchor that is neither \"center\", [x, y] nor {\"fraction\": [x, y]}");
        }
        if (!readDock(j["dock"], o.dock)) {
            return failed(j, "docks to an edge other than left, right, top or bottom");
        }
        o.picture = j["picture"].text();
        // A source that is not an array is ignored; an array must have exactly four entries.
        if (const Json source = j["source"]; source.isArray()) {
            if (source.size() != 4) {
                return failed(j, "has a source that is not [x, y, width, height]");
            }
            o.sourceRect = Rect{source[0].number(), source[1].number(), source[2].number(), source[3].number()};
        }
        if (!readColor(j, "fill", o.fillColor) || !readColor(j, "stroke", o.strokeColor) ||
            !readColor(j, "color", o.textColor)) {
            return failed(j, "has a colour that is not \"#rrggbb\", \"#rrggbbaa\" or \"0xRRGGBB\"");
        }
        o.strokeWidth = j["strokeWidth"].number(0);
        for (const Json& point : j["points"].elements()) {
            // A coordinate missing from a point reads as 0.
            o.points.push_back({point[0].number(), point[1].number()});
        }
        o.text = j["text"].text();
        o.font = j["font"].text();
        o.fontSize = j["fontSize"].number(o.fontSize);
        o.bold = j["bold"].boolean(false);
        o.wrapWidth = j["wrapWidth"].number(0);
        o.lineSpacing = j["lineSpacing"].number(1);
        o.align = j["align"].text("left");
        if (o.align != "left" && o.align != "center" && o.align != "right") {
            return failed(j, "aligns its text \"" + o.align + "\", not left, center or right");
        }
        if (const Json outline = j["outline"]; outline.isObject()) {
            o.outlineWidth = outline["width"].number(0);
            if (!readColor(outline, "color", o.outlineColor)) {
                return failed(j, "has an outline colour that cannot be read");
            }
        }
        o.className = j["class"].text();
        // Ends up an object whatever the file holds, so the builder can walk its members without a
        // check.
        o.properties = j["properties"].isObject() ? j["properties"] : Json::object();
        for (const Json& child : j["children"].elements()) {
            // Children go through `object`, not `read`, so they can use styles too. When one
            // fails, its message is already recorded and names the child, so it is passed up
            // unchanged.
            auto built = object(child);
            if (!built) {
                return std::nullopt;
            }
            o.children.push_back(std::move(*built));
        }
        return o;
    }

    static bool readColor(const Json& j, std::string_view key, Rgba& into) {
        // A missing key counts as success and leaves the default in place; only a colour that is
        // present but unreadable fails.
        if (!j.contains(key)) {
            return true;
        }
        const auto color = colorOf(j[key]);
        if (color) {
            into = *color;
        }
        return color.has_value();
    }

    // "center" and {"fraction": [1, 0]} are kept as fractions, because the size may depend on a
    // picture and is only known in buildObject; [10, 20] is stored as given. An explicit null is
    // refused, as only a missing anchor is skipped.
    static bool readAnchor(const Json& anchor, LayoutObject& o) {
        if (anchor.isAbsent()) {
            return true;
        }
        if (anchor.text() == "center") {
            o.relativeAnchor = Point{0.5, 0.5};
            return true;
        }
        if (anchor.isArray() && anchor.size() == 2) {
            o.anchorX = anchor[0].number();
            o.anchorY = anchor[1].number();
            return true;
        }
        if (const Json fraction = anchor["fraction"]; fraction.isArray() && fraction.size() == 2) {
            o.relativeAnchor = Point{fraction[0].number(), fraction[1].number()};
            return true;
        }
        return false;
    }

    static bool readDock(const Json& dock, Dock& into) {
        std::vector<std::string> edges;
        if (dock.isString()) {
            edges.push_back(dock.text());
        }
        // For a text this loop finds no elements, so "left" and ["left", "top"] share the check
        // below. A dock that is neither text nor array adds no edge and passes.
        for (const Json& edge : dock.elements()) {
            edges.push_back(edge.text());
        }
        for (const std::string& edge : edges) {
            if (edge == "left") {
                into.left = true;
            } else if (edge == "right") {
                into.right = true;
            } else if (edge == "top") {
                into.top = true;
            } else if (edge == "bottom") {
                into.bottom = true;
            } else {
                return false;
            }
        }
        return true;
    }

    std::string_view _source;
    const Json& _styles;
    std::string _failure;
};

} // namespace

platform::Result<std::shared_ptr<const LayoutDocument>> LayoutDocument::parse(std::string_view text,
                                                                              std::string_view sourceName) {
    auto json = Json::parse(text, sourceName);
    if (!json.ok()) {
        return platform::Failure{json.error()};
    }
    const Json& root = json.value();
    auto document = std::make_shared<LayoutDocument>();
    // Without a width in the file, the document keeps its initial one; the height works the same
    // way.
    document->_width = root["width"].number(document->_width);
    document->_height = root["height"].number(document->_height);
    if (root.contains("background")) {
        document->_background = colorOf(root["background"]);
        if (!document->_background) {
            return platform::Failure{std::string(sourceName) + ": the background colour cannot be read"};
        }
    }
    // Named so that it outlives the Reader, which refers to it. If the file has no styles this is
    // absent, and any object naming a style then fails.
    const Json styles = root["styles"];
    Reader reader(sourceName, styles);
    for (const Json& layer : root["layers"].elements()) {
        Layer built{layer["name"].text(), {}};
        for (const Json& object : layer["objects"].elements()) {
            auto read = reader.object(object);
            if (!read) {
                return platform::Failure{reader.failure()};
            }
            built.objects.push_back(std::move(*read));
        }
        document->_layers.push_back(std::move(built));
    }
    for (const auto& [name, object] : root["templates"].members()) {
        auto read = reader.object(object);
        if (!read) {
            return platform::Failure{reader.failure()};
        }
        // A template without a name of its own takes its key, so {"row": {"type": "image"}} yields
        // a record named "row".
        if (read->name.empty()) {
            read->name = name;
        }
        document->_templates[name] = std::move(*read);
    }
    // Handed out as const: built objects keep pointers to records inside, which changes to the
    // layers or templates could leave dangling.
    return std::shared_ptr<const LayoutDocument>(std::move(document));
}

// The pointer leads into this document and is valid only while the document lives; null when no
// template has the name.
const LayoutObject* LayoutDocument::findTemplate(std::string_view name) const {
    auto found = _templates.find(name);
    return found == _templates.end() ? nullptr : &found->second;
}

} // namespace brazemire::engine
