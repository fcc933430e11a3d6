/*
 * Turns a layout document into a tree of entities: one for the layout, one per layer and one per
 * placed object, nested as the records are. The build by name finds the document through the
 * root's AssetLoader and hands it to the build by document, which calls buildObject for each
 * record; that recurses into children. Each object gets a sprite from spriteFor and, if it names a
 * class, a component from the registry. Unknown classes and refused properties are reported and
 * building goes on. The tree is fitted to the stage and started only once it is complete.
 */
#include "engine/LayoutBuilder.h"

#include "engine/AssetLoader.h"
#include "engine/EditorObject.h"
#include "engine/Entity.h"
#include "engine/FillSprite.h"
#include "engine/Font.h"
#include "engine/ImageSprite.h"
#include "engine/LayoutDocument.h"
#include "engine/PatternSprite.h"
#include "engine/RuntimeServices.h"
#include "engine/SceneLayout.h"
#include "engine/ShapeSprite.h"
#include "engine/Stage.h"
#include "engine/TextSprite.h"
#include "engine/Texture.h"
#include "engine/TextureSheet.h"
#include "engine/TreeWalk.h"

namespace brazemire::engine {

namespace {

// Without a RuntimeServices on the root the message is dropped, so building works without one.
void report(Entity& anywhere, const std::string& message) {
    if (auto services = getRootComponent<RuntimeServices>(anywhere)) {
        services->reportProblem(message);
    }
}

/// A picture named "sheet#item" comes from a texture-packer sheet, any other name from the packs.
std::shared_ptr<Texture> pictureOf(AssetLoader* assets, const std::string& name) {
    if (!assets || name.empty()) {
        return nullptr;
    }
    // Split at the first '#': "ui#button" asks for the sheet "ui" and its picture "button".
    const std::size_t hash = name.find('#');
    if (hash == std::string::npos) {
        return assets->getTexture(name);
    }
    auto sheet = assets->getSheet(name.substr(0, hash));
    auto texture = sheet ? sheet->texture(name.substr(hash + 1)) : nullptr;
    // Signals the full name only when the sheet was found but lacks the picture; for a sheet that
    // was not found, nothing is emitted here.
    if (sheet && !texture) {
        assets->signalMissing.emit(name);
    }
    return texture;
}

TextAlign alignOf(const std::string& align) {
    if (align == "center") {
        return TextAlign::Center;
    }
    return align == "right" ? TextAlign::Right : TextAlign::Left;
}

// Never returns null, which buildObject relies on: "empty" and any type without a branch here give
// a plain Sprite. Shapes are drawn in a local box starting at 0, 0; the position comes later from
// setXY.
std::shared_ptr<Sprite> spriteFor(const LayoutObject& o, AssetLoader* assets) {
    if (o.type == "image") {
        auto sprite = std::make_shared<ImageSprite>(pictureOf(assets, o.picture));
        if (o.sourceRect) {
            sprite->setSourceRect(o.sourceRect);
        }
        return sprite;
    }
    if (o.type == "pattern") {
        return std::make_shared<PatternSprite>(pictureOf(assets, o.picture), o.width, o.height);
    }
    if (o.type == "fill") {
        return std::make_shared<FillSprite>(o.fillColor, o.width, o.height);
    }
    if (o.type == "text") {
        auto font = assets && !o.font.empty() ? assets->getFont(o.font) : nullptr;
        auto text = std::make_shared<TextSprite>(font, o.text, o.fontSize);
        text->setColor(o.textColor);
        text->setBold(o.bold);
        text->setWrapWidth(o.wrapWidth);
        text->setLineSpacing(o.lineSpacing);
        text->setAlign(alignOf(o.align));
        text->setOutline(o.outlineWidth, o.outlineColor);
        return text;
    }
    if (o.type == "rect" || o.type == "ellipse" || o.type == "polygon" || o.type == "polyline") {
        auto shape = std::make_shared<ShapeSprite>();
        const Rect box{0, 0, o.width, o.height};
        const bool stroked = o.strokeWidth > 0;
        if (o.type == "rect") {
            shape->fillRect(box, o.fillColor);
            if (stroked) {
                shape->strokeRect(box, o.strokeColor, o.strokeWidth);
            }
        } else if (o.type == "ellipse") {
            shape->fillEllipse(box, o.fillColor);
            if (stroked) {
                shape->strokeEllipse(box, o.strokeColor, o.strokeWidth);
            }
        } else if (o.type == "polygon") {
            shape->fillPolygon(o.points, o.fillColor);
            if (stroked) {
                shape->strokePolyline(o.points, true, o.strokeColor, o.strokeWidth);
            }
        } else {
            // A polyline has no fill, so its stroke is at least 1 wide; with the reader's default
            // width of 0 it would otherwise have nothing to show.
            shape->strokePolyline(o.points, false, o.strokeColor, std::max(o.strokeWidth, 1.0));
        }
        return shape;
    }
    return std::make_shared<Sprite>();
}

} // namespace

std::shared_ptr<SceneLayout> LayoutBuilder::build(const std::string& layoutName, Entity& parent) {
    auto assets = getRootComponent<AssetLoader>(parent);
    auto document = assets ? assets->getLayout(layoutName) : nullptr;
    if (!document) {
        report(parent, "No loaded pack holds the layout \"" + layoutName + "\"");
        return nullptr;
    }
    return build(document, layoutName, parent);
}

std::shared_ptr<SceneLayout> LayoutBuilder::build(const std::shared_ptr<const LayoutDocument>& document,
                                                  const std::string& name, Entity& parent) {
    // Returns null without a report, unlike a name that no pack holds.
    if (!document || parent.isDisposed()) {
        return nullptr;
    }
    auto entity = Entity::create(name);
    auto layout = std::make_shared<SceneLayout>(document, name);
    entity->addComponent(layout);
    // Entities are attached from the top down, so the root lookups in buildObject start from an
    // entity that already hangs in the parent's tree.
    parent.addChild(entity);
    for (const LayoutDocument::Layer& layer : document->layers()) {
        auto layerEntity = Entity::create(layer.name);
        entity->addChild(layerEntity);
        layout->registerLayer(layer.name, layerEntity);
        for (const LayoutObject& record : layer.objects) {
            buildObject(record, *layout, *layerEntity);
        }
    }
    if (auto stage = getRootComponent<Stage>(parent)) {
        layout->fitTo(*stage);
    }
    // Placed objects start now, before whatever controller the caller adds next.
    TreeWalk().start(*entity);
    return layout;
}

std::shared_ptr<Entity> LayoutBuilder::buildObject(const LayoutObject& record, SceneLayout& layout, Entity& parent) {
    auto assets = getRootComponent<AssetLoader>(parent);
    auto entity = Entity::create(record.name);
    std::shared_ptr<Sprite> sprite = spriteFor(record, assets.get());
    // A width or height of 0 or less falls back to the sprite's natural size. The result serves
    // the relative anchor and the clip below; it does not resize the sprite.
    const double width = record.width > 0 ? record.width : sprite->naturalWidth();
    const double height = record.height > 0 ? record.height : sprite->naturalHeight();
    sprite->setXY(record.x, record.y);
    sprite->scaleX.set(record.scaleX);
    sprite->scaleY.set(record.scaleY);
    sprite->rotation.set(record.rotation);
    sprite->alpha.set(record.alpha);
    sprite->setVisible(record.visible);
    sprite->setPointerEnabled(record.pointerEnabled);
    // A relative anchor is a fraction of that size: "center" on a 200 by 100 picture gives the
    // anchor 100, 50. Otherwise the record's anchor is used as it stands.
    if (record.relativeAnchor) {
        sprite->setAnchor(record.relativeAnchor->x * width, record.relativeAnchor->y * height);
    } else {
        sprite->setAnchor(record.anchorX, record.anchorY);
    }
    if (record.clip) {
        sprite->setClip(Rect{0, 0, width, height});
    }
    entity->addComponent(sprite);
    parent.addChild(entity);
    layout.registerObject(record, entity);

    if (!record.className.empty()) {
        auto object = _classes.create(record.className);
        if (!object) {
            report(parent, "The layout \"" + layout.name() + "\" places the unknown editor class \"" +
                               record.className + "\" on \"" + record.name + "\"");
        } else {
            object->_record = &record;
            // Shares ownership of the layout's document while pointing at the record, so the raw
            // `_record` stays valid as long as the object lives. This holds only for a record that
            // is part of that document, such as a layer's object, a child or a template.
            object->_recordOwner = std::shared_ptr<const void>(layout.sharedDocument(), &record);
            for (const auto& [key, value] : record.properties.members()) {
                // Properties are given before the component joins the entity, so it arrives
                // already configured. A refused one is reported, the rest are still tried and the
                // component is still added.
                if (!object->setProperty(key, value)) {
                    report(parent, "The editor class \"" + record.className + "\" of \"" + record.name +
                                       "\" cannot take the property \"" + key + "\" as given");
                }
            }
            entity->addComponent(object);
        }
    }
    // Runs even when the class was unknown, so a bad class name costs the component but not the
    // subtree. Children are added after the object's own component.
    for (const LayoutObject& child : record.children) {
        buildObject(child, layout, *entity);
    }
    return entity;
}

} // namespace brazemire::engine
