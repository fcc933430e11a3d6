#pragma once

namespace brazemire::platform {

/// Tells, before the game tries a server, whether the machine could reach it at all, so that a player without
/// a network hears so at once instead of after a time-out. It says nothing of whether the server answers.
class Reachability {
public:
    /// A server inside the game or on this machine needs no network; any other needs one.
    enum class Where { ThisMachine, Elsewhere };

    virtual ~Reachability() = default;
    virtual bool canReach(Where server) const = 0;
};

/// The machine's own answer: this machine always, anywhere else while a network interface other than loopback is
/// up and running.
class MachineReachability final : public Reachability {
public:
    bool canReach(Where server) const override;
};

/// The answer of a device switched on or off, whatever the machine's interfaces, so that a driven play goes the
/// same on every machine: on, every server can be reached; off, none can, not even one on this machine, as on a
/// device without a network. For the driver and tests.
class SwitchedReachability final : public Reachability {
public:
    bool canReach(Where) const override { return _on; }
    void setOn(bool on) { _on = on; }

private:
    bool _on = true;
};

} // namespace brazemire::platform
