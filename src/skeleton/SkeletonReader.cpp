/*
 * Turns skeleton JSON text into shared, read-only skeleton data. readSkeleton parses the text,
 * fills a fresh data object through a short-lived reader and hands it out only when the whole
 * document was accepted. Bones, slots, skins and animations are read in that order, because each
 * later section resolves names to indexes by searching what earlier ones have stored. Outcomes
 * travel as status values that convert to true on success, and the first failure ends the reading.
 */
#include "skeleton/SkeletonReader.h"

#include "engine/Json.h"

#include <algorithm>
#include <fmt/format.h>

namespace brazemire::skeleton {

namespace {

using engine::Json;

/// Reads one document into data, stopping at the first fault, which it keeps as the reason.
class SkeletonJson {
public:
    SkeletonJson(std::string_view sourceName, const Atlas& atlas) : _source(sourceName), _atlas(atlas) {}

    // On failure data keeps whatever was stored before the fault, so the caller has to discard it.
    platform::Status read(const Json& root, SkeletonData& data) {
        if (!root.isObject()) {
            return fault("the document is not an object");
        }
        const auto header = root["skeleton"];
        data.width = header["width"].number();
        data.height = header["height"].number();
        auto status = readBones(root["bones"], data);
        if (status) {
            status = readSlots(root["slots"], data);
        }
        if (status) {
            status = readSkins(root["skins"], data);
        }
        if (status) {
            status = readAnimations(root["animations"], data);
        }
        return status;
    }

private:
    // The static helpers further down cannot reach the source name, so they return a plain
    // Failure, and readAnimations passes their reason through here.
    platform::Failure fault(std::string_view reason) const {
        return platform::Failure{fmt::format("{}: {}", _source, reason)};
    }

    // A colour that cannot be read as hexadecimal text yields the fallback rather than a failure.
    // The colour keys of animations are stricter and refuse such text.
    static SlotColor colorOf(const Json& value, SlotColor fallback) {
        const auto text = value.asText();
        if (!text) {
            return fallback;
        }
        return SlotColor::fromHex(*text).value_or(fallback);
    }

    platform::Status readBones(const Json& bones, SkeletonData& data) {
        if (!bones.isArray() || bones.size() == 0) {
            return fault("there are no bones");
        }
        for (const auto& bone : bones.elements()) {
            BoneData result;
            result.name = bone["name"].text();
            if (result.name.empty()) {
                // The bone is not stored yet, so the count of stored bones is its zero-based
                // position in the list: the third bone is reported as bone 2.
                return fault(fmt::format("bone {} has no name", data.bones.size()));
            }
            if (const auto parent = bone["parent"]; !parent.isMissing()) {
                // Only bones already stored are searched, so a parent listed further down is
                // refused. This keeps a parent's index below its child's, which placing parents
                // before children relies on.
                result.parent = data.findBone(parent.text());
                if (!result.parent) {
                    return fault(fmt::format("bone \"{}\" names parent \"{}\" before it or nowhere", result.name,
                                             parent.text()));
                }
            }
            result.length = bone["length"].number();
            result.x = bone["x"].number();
            result.y = bone["y"].number();
            result.rotation = bone["rotation"].number();
            // The neutral stretch is 1, not 0, and both inherit switches default to true, so a
            // bone that leaves these out keeps its size and follows its parent.
            result.scaleX = bone["scaleX"].number(1);
            result.scaleY = bone["scaleY"].number(1);
            result.flipX = bone["flipX"].boolean();
            result.flipY = bone["flipY"].boolean();
            result.inheritScale = bone["inheritScale"].boolean(true);
            result.inheritRotation = bone["inheritRotation"].boolean(true);
            data.bones.push_back(std::move(result));
        }
        return {};
    }

    platform::Status readSlots(const Json& slots, SkeletonData& data) {
        for (const auto& slot : slots.elements()) {
            SlotData result;
            result.name = slot["name"].text();
            const auto bone = data.findBone(slot["bone"].text());
            if (result.name.empty() || !bone) {
                return fault(
                    fmt::format("slot \"{}\" hangs on no known bone (\"{}\")", result.name, slot["bone"].text()));
            }
            result.bone = *bone;
            result.color = colorOf(slot["color"], SlotColor());
            // The name is stored without a check against any skin, since the skins are read only
            // after all slots.
            if (const auto attachment = slot["attachment"].asText()) {
                result.attachment = *attachment;
            }
            result.additive = slot["additive"].boolean();
            // The position in this list becomes the slot's index and its setup place in the draw
            // order, so slots must be stored in the order they are listed.
            data.slots.push_back(std::move(result));
        }
        return {};
    }

    platform::Status readSkins(const Json& skins, SkeletonData& data) {
        // The nesting is skin name, slot name, attachment name. A skin joins data only once all
        // its attachments have been read.
        for (const auto& [skinName, slots] : skins.members()) {
            Skin skin(skinName);
            for (const auto& [slotName, attachments] : slots.members()) {
                const auto slot = data.findSlot(slotName);
                if (!slot) {
                    return fault(fmt::format("skin \"{}\" names unknown slot \"{}\"", skinName, slotName));
                }
                for (const auto& [attachmentName, attachment] : attachments.members()) {
                    if (auto status = readAttachment(skin, *slot, attachmentName, attachment); !status) {
                        return status;
                    }
                }
            }
            data.skins.push_back(std::move(skin));
        }
        return {};
    }

    platform::Status readAttachment(Skin& skin, int slot, const std::string& name, const Json& value) {
        // An entry without a type counts as a region. Any other type, even an unknown one,
        // succeeds without adding anything, so it does not stop the reading.
        const auto type = value["type"].text("region");
        if (type != "region") {
            // Meshes, skinned meshes and bounding boxes are never drawn here; they are known and left out.
            return {};
        }
        auto attachment = std::make_shared<RegionAttachment>();
        // Each name falls back to the one before it: under the key "head" with neither name nor
        // path, the region looked up is "head"; with only the name "red/head" given, it is
        // "red/head". The path, not the key, picks the atlas region.
        attachment->name = value["name"].text(name);
        attachment->path = value["path"].text(attachment->name);
        const auto* region = _atlas.findRegion(attachment->path);
        // The lines below read the region and take its size as the default, so a missing one has
        // to end the reading here.
        if (region == nullptr) {
            return fault(
                fmt::format("attachment \"{}\" shows region \"{}\", which the atlas lacks", name, attachment->path));
        }
        attachment->region = *region;
        attachment->x = value["x"].number();
        attachment->y = value["y"].number();
        attachment->rotation = value["rotation"].number();
        attachment->scaleX = value["scaleX"].number(1);
        attachment->scaleY = value["scaleY"].number(1);
        attachment->width = value["width"].number(region->originalWidth);
        attachment->height = value["height"].number(region->originalHeight);
        attachment->color = colorOf(value["color"], SlotColor());
        // The skin files it under the entry's key, not under attachment->name, because slots and
        // attachment keys ask for it by that key. A second entry with the same slot and key would
        // replace the first.
        skin.add(slot, name, std::move(attachment));
        return {};
    }

    platform::Status readAnimations(const Json& animations, SkeletonData& data) {
        for (const auto& [name, animation] : animations.members()) {
            // One list collects the timelines of the whole animation: bones first, then slots,
            // then the draw order. The animation is stored only if all three readers succeed.
            std::vector<Timeline> timelines;
            auto status = readBoneTimelines(animation["bones"], data, timelines);
            if (status) {
                status = readSlotTimelines(animation["slots"], data, timelines);
            }
            if (status) {
                // Both spellings of the key are accepted, and "drawOrder" wins when both are
                // present.
                auto drawOrder = animation["drawOrder"];
                status = readDrawOrder(drawOrder.isMissing() ? animation["draworder"] : drawOrder, data, timelines);
            }
            if (!status) {
                // The helper's reason gains the animation name here and the source name in fault,
                // for example: hero.json: animation "walk": unknown bone "tail".
                return fault(fmt::format("animation \"{}\": {}", name, status.error()));
            }
            data.animations.emplace_back(name, std::move(timelines));
        }
        return {};
    }

    /// The curve of a key: "stepped", four Bézier numbers, or straight when absent.
    static std::optional<Curve> curveOf(const Json& key) {
        const auto curve = key["curve"];
        if (curve.isMissing()) {
            return Curve::linear();
        }
        if (curve.isString()) {
            const auto text = curve.text();
            if (text == "stepped") {
                return Curve::stepped();
            }
            // The word "linear" means the same as an absent curve; any other word is unreadable.
            return text == "linear" ? std::optional(Curve::linear()) : std::nullopt;
        }
        if (curve.isArray() && curve.size() == 4) {
            return Curve::bezier(curve[0].number(), curve[1].number(), curve[2].number(), curve[3].number());
        }
        // No curve comes back for anything else, such as an array of three numbers, and keysOf
        // turns that into a failure.
        return std::nullopt;
    }

    /// The keys of one timeline, in time order; each must carry a time and a readable curve.
    static platform::Result<std::vector<Json>> keysOf(const Json& keys, std::string_view what) {
        if (!keys.isArray() || keys.size() == 0) {
            return platform::Failure{fmt::format("{} has no keys", what)};
        }
        auto list = keys.elements();
        // Starting at -1 lets a first key at time 0 pass the order check.
        double last = -1;
        for (const auto& key : list) {
            const auto time = key["time"].asNumber();
            // Only a smaller time is refused, so 0, 0.5, 0.5 passes and 0.5, 0.2 does not.
            // Timeline::keyAt finds keys by binary search and depends on this order.
            if (!time || *time < last) {
                return platform::Failure{fmt::format("{} has a key without a time, or out of order", what)};
            }
            // The curve is only tested here. The timeline readers call curveOf again and
            // dereference its result without a check, which holds only because of this test.
            if (!curveOf(key)) {
                return platform::Failure{fmt::format("{} has a curve that is not \"stepped\" or four numbers", what)};
            }
            last = *time;
        }
        return list;
    }

    static platform::Status readBoneTimelines(const Json& bones, const SkeletonData& data,
                                              std::vector<Timeline>& timelines) {
        for (const auto& [boneName, kinds] : bones.members()) {
            const auto bone = data.findBone(boneName);
            if (!bone) {
                return platform::Failure{fmt::format("unknown bone \"{}\"", boneName)};
            }
            for (const auto& [kind, keys] : kinds.members()) {
                const bool rotate = kind == "rotate";
                if (!rotate && kind != "translate" && kind != "scale") {
                    // Other kinds are skipped before their keys are looked at, so faults inside
                    // them do not fail the skeleton.
                    continue;
                }
                const auto list = keysOf(keys, fmt::format("{} of bone \"{}\"", kind, boneName));
                if (!list) {
                    return platform::Failure{list.error()};
                }
                const auto timelineKind = rotate            ? Timeline::Kind::Rotate
                                          : kind == "scale" ? Timeline::Kind::Scale
                                                            : Timeline::Kind::Translate;
                // An absent x or y takes the value that leaves the setup pose alone: scale keys
                // multiply the setup scale, so 1, and translate keys are added to the setup place,
                // so 0. A scale key holding only x = 2 becomes (2, 1).
                const double rest = timelineKind == Timeline::Kind::Scale ? 1 : 0;
                Timeline timeline(timelineKind, *bone);
                for (const auto& key : *list) {
                    const double time = key["time"].number();
                    if (rotate) {
                        timeline.addKey(time, {key["angle"].number()}, *curveOf(key));
                    } else {
                        timeline.addKey(time, {key["x"].number(rest), key["y"].number(rest)}, *curveOf(key));
                    }
                }
                timelines.push_back(std::move(timeline));
            }
        }
        return {};
    }

    static platform::Status readSlotTimelines(const Json& slots, const SkeletonData& data,
                                              std::vector<Timeline>& timelines) {
        for (const auto& [slotName, kinds] : slots.members()) {
            const auto slot = data.findSlot(slotName);
            if (!slot) {
                return platform::Failure{fmt::format("unknown slot \"{}\"", slotName)};
            }
            for (const auto& [kind, keys] : kinds.members()) {
                if (kind != "attachment" && kind != "color") {
                    continue;
                }
                const auto list = keysOf(keys, fmt::format("{} of slot \"{}\"", kind, slotName));
                if (!list) {
                    return platform::Failure{list.error()};
                }
                if (kind == "attachment") {
                    Timeline timeline(Timeline::Kind::Attachment, *slot);
                    for (const auto& key : *list) {
                        // Attachments switch at once, so the key's curve is not kept, although
                        // keysOf still required a readable one. A key whose name is not text
                        // empties the slot.
                        timeline.addAttachmentKey(key["time"].number(), key["name"].asText());
                    }
                    timelines.push_back(std::move(timeline));
                    continue;
                }
                Timeline timeline(Timeline::Kind::Color, *slot);
                for (const auto& key : *list) {
                    const auto color = SlotColor::fromHex(key["color"].text());
                    if (!color) {
                        return platform::Failure{fmt::format("colour of slot \"{}\" is not rrggbbaa", slotName)};
                    }
                    // The channels go in as r, g, b, a, the component order 0 to 3 that
                    // Timeline::applyColor reads back.
                    timeline.addKey(key["time"].number(), {color->r, color->g, color->b, color->a}, *curveOf(key));
                }
                timelines.push_back(std::move(timeline));
            }
        }
        return {};
    }

    static platform::Status readDrawOrder(const Json& keys, const SkeletonData& data,
                                          std::vector<Timeline>& timelines) {
        // A missing draw order is no fault; the animation simply gets no such timeline.
        if (keys.isMissing()) {
            return {};
        }
        const auto list = keysOf(keys, "the draw order");
        if (!list) {
            return platform::Failure{list.error()};
        }
        // The target 0 is only a filler, since Timeline::apply does not read it for a draw order.
        Timeline timeline(Timeline::Kind::DrawOrder, 0);
        for (const auto& key : *list) {
            const auto order = orderOf(key["offsets"], data);
            if (!order) {
                return platform::Failure{order.error()};
            }
            timeline.addDrawOrderKey(key["time"].number(), *order);
        }
        timelines.push_back(std::move(timeline));
        return {};
    }

    /// The slot order a draw-order key asks for: each named slot moves by its offset from its setup place, and the
    /// others fill the gaps in setup order. Empty for a key without offsets, which restores the setup order.
    static platform::Result<std::vector<int>> orderOf(const Json& offsets, const SkeletonData& data) {
        if (offsets.isMissing()) {
            return std::vector<int>();
        }
        const int count = static_cast<int>(data.slots.size());
        // The list runs from place to slot index, and -1 marks a place that is still free.
        std::vector<int> order(data.slots.size(), -1);
        std::vector<int> unchanged;
        // The lowest slot not yet dealt with, that is, neither moved nor put among the unchanged.
        int next = 0;
        for (const auto& offset : offsets.elements()) {
            const auto slot = data.findSlot(offset["slot"].text());
            // Offsets must name slots in setup order, because next only moves forward. A slot
            // named twice lies below next the second time and is refused too.
            if (!slot || *slot < next) {
                return platform::Failure{
                    fmt::format("draw order names slot \"{}\" unknown or out of order", offset["slot"].text())};
            }
            while (next < *slot) {
                unchanged.push_back(next++);
            }
            const int place = *slot + static_cast<int>(offset["offset"].integer());
            // Both bounds are checked before the list is indexed. With 4 slots, slot 1 may move by
            // -1 to 2; an offset of 3 would give place 4 and fails.
            if (place < 0 || place >= count || order[static_cast<std::size_t>(place)] != -1) {
                return platform::Failure{
                    fmt::format("draw order moves slot \"{}\" off the list or onto another", offset["slot"].text())};
            }
            // After the loop above next equals the named slot, so this stores that slot's index
            // and steps past it.
            order[static_cast<std::size_t>(place)] = next++;
        }
        while (next < count) {
            unchanged.push_back(next++);
        }
        // Free places are filled from the back with the unchanged slots, also taken from the back,
        // which keeps their setup order. With 4 slots and slot 1 moved by 2, order starts as -1,
        // -1, -1, 1 and unchanged as 0, 2, 3, giving 0, 2, 3, 1. Each moved slot takes exactly one
        // place, so the free places and the unchanged slots are equal in number and remaining
        // cannot run out.
        auto remaining = unchanged.rbegin();
        for (auto place = order.rbegin(); place != order.rend(); ++place) {
            if (*place == -1) {
                *place = *remaining++;
            }
        }
        return order;
    }

    // Only a view and a reference are kept, so the source name and the atlas must outlive the
    // reader. readSkeleton meets this by using it as a temporary within one expression.
    std::string_view _source;
    const Atlas& _atlas;
};

} // namespace

platform::Result<std::shared_ptr<const SkeletonData>> readSkeleton(std::string_view text, std::string_view sourceName,
                                                                   const Atlas& atlas, std::string name) {
    const auto document = Json::parse(text, sourceName);
    if (!document) {
        return platform::Failure{document.error()};
    }
    // The object is mutable only inside this function. A failure drops it with whatever was read
    // so far, and success hands it out as const.
    auto data = std::make_shared<SkeletonData>();
    data->name = std::move(name);
    if (auto status = SkeletonJson(sourceName, atlas).read(*document, *data); !status) {
        return platform::Failure{status.error()};
    }
    return std::shared_ptr<const SkeletonData>(std::move(data));
}

} // namespace brazemire::skeleton
