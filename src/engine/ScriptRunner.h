#pragma once

#include "engine/Component.h"
#include "engine/ScriptAction.h"
#include "engine/ScriptHandle.h"

#include <memory>
#include <vector>

namespace brazemire::engine {

/// Advances scripts with the frame time of its entity; one runner an entity.
///
/// Scripts run side by side, each from the runner's next update on, or within the current one when started
/// from a step of this runner. Every callback a script holds ends with the runner.
class ScriptRunner : public Component {
public:
    static constexpr ComponentKind kKind = kind::scriptRunner;
    ComponentKind kind() const final { return kKind; }

    /// Starts a script; its handle stops it. A disposed runner hands back a disposed handle and runs nothing.
    std::shared_ptr<ScriptHandle> run(std::unique_ptr<ScriptAction> script);
    /// Stops every script; none of their steps runs again.
    void stopAll();
    /// How many scripts are still running.
    std::size_t runningCount() const;

protected:
    void onUpdate(double elapsedSeconds) override;
    void onDispose() override;

private:
    struct Running {
        std::unique_ptr<ScriptAction> script;
        std::shared_ptr<ScriptHandle> handle;
    };
    void dropFinished();

    std::vector<Running> _running;
    bool _updating = false;
};

} // namespace brazemire::engine
