#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The named parameters that drive a node's animation: triggers, bools, floats and ints, and the
// state that is playing. A parameter exists from the first time it is written; reading one that
// was never written gives false or zero.
//
// A trigger stays pending until something consumes it (the state machine taking the transition
// it fires) or it is reset. Every trigger set is also written to a journal, newest last, so that
// code and tests can tell what was asked of the animation even after it was consumed.
//
// An animator may also hold a state machine: named states, each playing for a length of scaled
// time per pass, and transitions between them held by a trigger or a bool. The first state added
// is the default one, entered before the animator's first frame. Each frame the animator tries
// the transitions ("any state" ones first, then those of the current state, each in the order
// added), takes the first whose condition holds (consuming its trigger), and then updates the
// behaviours of the state it is in.
//
// A state may play a clip on the animator's node and the nodes below it; a transition may
// cross-fade from the pose shown to the new state's clip over a number of seconds. The clips
// are bound to the nodes at the animator's first update after a clip is set, and the nodes'
// poses at that moment are their rest poses. The clips are sampled after the state machine and
// its behaviours, so a frame shows the state it ends in.
class Animator : public Behaviour {
public:
    // What holds a transition: a pending trigger, or a bool at a value.
    struct Condition {
        static Condition Trigger(std::string_view name) { return {std::string(name), true, true}; }
        static Condition Bool(std::string_view name, bool value) {
            return {std::string(name), false, value};
        }

        std::string parameter;
        bool isTrigger = true;
        bool boolValue = true;
    };

    // The journal keeps this many of the newest entries.
    static constexpr std::size_t kJournalCapacity = 64;

    // The journal's room is taken once here, so that setting triggers never allocates.
    Animator() { _journal.reserve(kJournalCapacity); }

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
    // Switches to the state at once, from its start. Without a state of that name the animator
    // only records the name.
    void Play(std::string_view stateName);

    // A state that plays `length` seconds of scaled time per pass.
    void AddState(std::string_view name, float length = 1.0f);
    bool HasState(std::string_view name) const { return FindState(name) != nullptr; }
    void AddTransition(std::string_view from, Condition condition, std::string_view to,
                       float fadeSeconds = 0.0f);
    // Taken from whatever state plays. A trigger may restart the state it leads to; a bool never
    // does, or the state would start over every frame while the bool holds.
    void AddAnyStateTransition(Condition condition, std::string_view to, float fadeSeconds = 0.0f);
    // The state plays `clip` from its start each time it is entered; a pass of the state lasts
    // as long as the clip.
    void SetClip(std::string_view state, std::shared_ptr<const AnimationClip> clip);
    template <class B, class... Args>
    B& AddStateBehaviour(std::string_view state, Args&&... args);

    // Passes of the current state played so far: 0 at its start, 1 once the first pass ended.
    float normalizedTime() const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    enum class ParameterKind { Trigger, Bool, Float, Int };
    struct Parameter {
        std::string name;
        ParameterKind kind = ParameterKind::Trigger;
        bool boolValue = false;  // also a trigger's pending flag
        float floatValue = 0.0f;
        int intValue = 0;
        // A transition's condition makes room for its parameter before anything writes it, so
        // that the frame's checks go straight to it; until written it does not exist.
        bool written = false;
    };

    struct State {
        std::string name;
        float length = 1.0f;
        int clip = ClipPlayer::kNoClip;
        std::vector<std::unique_ptr<StateBehaviour>> behaviours;
    };
    struct Transition {
        const State* from = nullptr;  // null for "any state"
        Condition condition;
        std::size_t parameter = 0;  // the condition's, in _parameters
        State* to = nullptr;
        float fadeSeconds = 0.0f;
    };

    const Parameter* Find(std::string_view name) const;
    std::size_t SlotOf(std::string_view name);
    Parameter& Write(std::string_view name, ParameterKind kind);
    bool ReadBool(std::string_view name, ParameterKind kind) const;
    static bool IsSet(const Parameter& parameter, ParameterKind kind);
    void AddTransition(const State* from, Condition condition, State& to, float fadeSeconds);

    State* FindState(std::string_view name) const;
    State& RequireState(std::string_view name);
    const Transition* NextTransition() const;
    bool Holds(const Transition& transition) const;
    void Enter(State& state, float fadeSeconds = 0.0f);
    void PlayClips();

    std::vector<Parameter> _parameters;
    std::vector<std::string> _journal;
    std::string _currentState;
    std::vector<std::unique_ptr<State>> _states;
    std::vector<Transition> _transitions;
    State* _playing = nullptr;
    // No transition held when they were last tried, and neither the state nor a parameter has
    // changed since: trying them again would find none.
    bool _settled = false;
    float _stateTime = 0.0f;
    ClipPlayer _clips;
};

template <class B, class... Args>
B& Animator::AddStateBehaviour(std::string_view state, Args&&... args) {
    static_assert(std::is_base_of_v<StateBehaviour, B>);
    auto behaviour = std::make_unique<B>(std::forward<Args>(args)...);
    B& ref = *behaviour;
    RequireState(state).behaviours.push_back(std::move(behaviour));
    return ref;
}

}  // namespace engine
