#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// The named parameters that drive a node's animation: triggers, bools, floats and ints, and the
// state that is playing. A parameter exists from the first time it is written; reading one that
// was never written gives false or zero.
//
// A trigger stays pending until something consumes it (the state machine taking the transition
// it fires) or it is reset. Every trigger set is also written to a journal, newest last, so that
// code and tests can tell what was asked of the animation even after it was consumed.
class Animator : public Component {
public:
    // The journal keeps this many of the newest entries.
    static constexpr std::size_t kJournalCapacity = 64;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerPending(std::string_view name) const;
    // True when the trigger was pending; it is not pending afterwards.
    bool ConsumeTrigger(std::string_view name);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

    const std::vector<std::string>& triggerJournal() const { return _journal; }
    bool WasTriggerSet(std::string_view name) const;
    // Empty when no trigger was set since the journal was last cleared.
    std::string_view LastTrigger() const;
    void ClearJournal() { _journal.clear(); }

    const std::string& currentState() const { return _currentState; }
    void Play(std::string_view stateName) { _currentState = stateName; }

private:
    enum class ParameterKind { Trigger, Bool, Float, Int };
    struct Parameter {
        std::string name;
        ParameterKind kind = ParameterKind::Trigger;
        bool boolValue = false;  // also a trigger's pending flag
        float floatValue = 0.0f;
        int intValue = 0;
    };

    const Parameter* Find(std::string_view name) const;
    Parameter& Write(std::string_view name, ParameterKind kind);
    bool ReadBool(std::string_view name, ParameterKind kind) const;

    std::vector<Parameter> _parameters;
    std::vector<std::string> _journal;
    std::string _currentState;
};

}  // namespace engine
