#pragma once

#include "bake/FolderSettings.h"

#include <map>
#include <string>
#include <string_view>

namespace brazemire::bake {

class Plan;

/// A kind of baking work (pictures from SVG, sounds from ABC, tables from JSON). At the start of each bake it
/// looks at the content and adds one step for each thing to make; the baker runs those steps.
class StepKind {
public:
    virtual ~StepKind() = default;

    /// A short word shown in diagnostics and stored with each step's stamp.
    virtual std::string_view name() const = 0;
    /// The folder settings (bake.json keys) this kind reads, with the type each must have.
    virtual std::map<std::string, SettingType> settingKeys() const { return {}; }
    /// Claims the sources this kind bakes and adds their steps.
    virtual void plan(Plan& plan) const = 0;
};

} // namespace brazemire::bake
