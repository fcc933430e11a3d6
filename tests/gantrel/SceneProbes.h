#pragma once

#include "gantrel/scenes/LoadingScreen.h"
#include "gantrel/scenes/SceneComponent.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brazemire::gantrel::testing {

/// Which controllers started, in order, and when.
struct Journal {
    std::function<double()> clock;
    std::vector<std::string> started;
    std::map<std::string, double> startedAt;

    void note(const std::string& name) {
        started.push_back(name);
        startedAt[name] = clock ? clock() : 0;
    }
    int count(const std::string& name) const {
        int found = 0;
        for (const auto& each : started) {
            found += each == name ? 1 : 0;
        }
        return found;
    }
};

/// A controller shown in the layout of its name that writes its start into the journal.
class Probe : public SceneComponent {
public:
    Probe(std::string layoutName, Journal& journal) : _layoutName(std::move(layoutName)), _journal(journal) {}
    std::string className() const override { return _layoutName; }

    using SceneComponent::callWithDelay;
    using SceneComponent::layout;
    using SceneComponent::sceneManager;

    std::function<void(Probe&)> whenStarted;

protected:
    void onStart() override {
        _journal.note(_layoutName);
        if (whenStarted) {
            whenStarted(*this);
        }
    }

private:
    std::string _layoutName;
    Journal& _journal;
};

/// A loading screen that keeps the failures it was asked to show.
class ProbeLoading final : public LoadingScreen {
public:
    explicit ProbeLoading(Journal& journal) : _journal(journal) {}
    std::string className() const override { return "Loading"; }
    void showLoadFailure(const std::string& message) override { failures.push_back(message); }

    std::vector<std::string> failures;

protected:
    void onStart() override { _journal.note("Loading"); }

private:
    Journal& _journal;
};

} // namespace brazemire::gantrel::testing
