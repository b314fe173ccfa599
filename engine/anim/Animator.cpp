/*
 * Runs a state machine driven by named parameters and hands the playing state's clip to the clip
 * player. Setters go through Write, which wakes the transition checks; OnUpdate advances the
 * state's time, takes at most one transition, updates the behaviours and then shows the clips.
 * Every change of the playing state goes through Enter, which keeps the callbacks, the time and
 * the clip in step. States sit behind unique pointers, so the pointers held by transitions and by
 * `_playing` survive the list growing.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) {
    Write(name, ParameterKind::Trigger).boolValue = true;
    // Dropping the oldest entry first keeps the journal within its reserved room: after 65
    // triggers it holds the 2nd to the 65th.
    if (_journal.size() == kJournalCapacity) {
        _journal.erase(_journal.begin());
    }
    _journal.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    Write(name, ParameterKind::Trigger).boolValue = false;
}

bool Animator::IsTriggerPending(std::string_view name) const {
    return ReadBool(name, ParameterKind::Trigger);
}

bool Animator::ConsumeTrigger(std::string_view name) {
    if (!IsTriggerPending(name)) {
        return false;
    }
    ResetTrigger(name);
    return true;
}

void Animator::SetBool(std::string_view name, bool value) {
    Write(name, ParameterKind::Bool).boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    return ReadBool(name, ParameterKind::Bool);
}

void Animator::SetFloat(std::string_view name, float value) {
    Write(name, ParameterKind::Float).floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* parameter = Find(name);
    return parameter && parameter->kind == ParameterKind::Float ? parameter->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    Write(name, ParameterKind::Int).intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* parameter = Find(name);
    return parameter && parameter->kind == ParameterKind::Int ? parameter->intValue : 0;
}

bool Animator::WasTriggerSet(std::string_view name) const {
    return std::find(_journal.begin(), _journal.end(), name) != _journal.end();
}

std::string_view Animator::LastTrigger() const {
    return _journal.empty() ? std::string_view{} : std::string_view{_journal.back()};
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& parameter : _parameters) {
        // A slot that only a transition's condition has asked for is passed over, so the parameter
        // reads as absent.
        if (parameter.written && parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

// Gives an index rather than a pointer because adding a parameter may move the others. Parameters
// are not removed, so a transition can keep its index.
std::size_t Animator::SlotOf(std::string_view name) {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) {
            return i;
        }
    }
    _parameters.emplace_back().name = name;
    return _parameters.size() - 1;
}

Animator::Parameter& Animator::Write(std::string_view name, ParameterKind kind) {
    // Cleared on any write, even of an equal value, so the next update tries the transitions
    // again.
    _settled = false;
    Parameter& parameter = _parameters[SlotOf(name)];
    if (!parameter.written || parameter.kind != kind) {
        // A parameter written as another kind starts over, so no stale value leaks across.
        parameter = Parameter{parameter.name, kind};
        parameter.written = true;
    }
    return parameter;
}

bool Animator::ReadBool(std::string_view name, ParameterKind kind) const {
    const Parameter* parameter = Find(name);
    return parameter && IsSet(*parameter, kind);
}

bool Animator::IsSet(const Parameter& parameter, ParameterKind kind) {
    return parameter.written && parameter.kind == kind && parameter.boolValue;
}

void Animator::Play(std::string_view stateName) {
    // This also restarts a state that is already playing, exit and enter callbacks included, and
    // without a fade.
    if (State* state = FindState(stateName)) {
        Enter(*state);
    } else {
        _currentState = stateName;
    }
}

void Animator::AddState(std::string_view name, float length) {
    auto& state = *_states.emplace_back(std::make_unique<State>());
    state.name = name;
    state.length = length;
}

void Animator::AddTransition(std::string_view from, Condition condition, std::string_view to,
                             float fadeSeconds) {
    // A state not added yet is created here with the default length, `from` before `to`. If it is
    // the first in the list, it becomes the default state.
    const State& source = RequireState(from);
    AddTransition(&source, std::move(condition), RequireState(to), fadeSeconds);
}

void Animator::AddAnyStateTransition(Condition condition, std::string_view to, float fadeSeconds) {
    AddTransition(nullptr, std::move(condition), RequireState(to), fadeSeconds);
}

void Animator::AddTransition(const State* from, Condition condition, State& to, float fadeSeconds) {
    // The slot is looked up before the condition, and the name in it, is moved away.
    const std::size_t parameter = SlotOf(condition.parameter);
    _transitions.push_back({from, std::move(condition), parameter, &to, fadeSeconds});
    _settled = false;
}

// The clip must not be null. A clip of zero duration leaves the state's length as it was. If the
// state is already playing, the new clip takes over without a fade and picks up at the state's
// current time.
void Animator::SetClip(std::string_view stateName, std::shared_ptr<const AnimationClip> clip) {
    State& state = RequireState(stateName);
    if (clip->duration() > 0.0f) {
        state.length = clip->duration();
    }
    state.clip = _clips.Add(std::move(clip));
    if (_playing == &state) {
        _clips.Play(state.clip, 0.0f);
    }
}

float Animator::normalizedTime() const {
    if (!_playing || _playing->length <= 0.0f) {
        return 0.0f;
    }
    // Not wrapped at 1: 5 seconds into a state of length 2 gives 2.5.
    return _stateTime / _playing->length;
}

void Animator::OnStart() {
    // A state chosen by Play before the start is kept.
    if (!_playing && !_states.empty()) {
        Enter(*_states.front());
    }
}

void Animator::OnUpdate() {
    if (!_playing) {
        return;
    }
    // Time advances before the transitions are tried, so a state entered in this update is shown
    // at time 0.
    _stateTime += world().time().deltaTime();
    if (const Transition* transition = _settled ? nullptr : NextTransition()) {
        if (transition->condition.isTrigger) {
            // Consumed before Enter, so a callback that sets the same trigger again leaves it
            // pending for the next update.
            _parameters[transition->parameter].boolValue = false;
        }
        Enter(*transition->to, transition->fadeSeconds);
    } else {
        _settled = true;
    }
    // A behaviour may switch the state from inside its call: finish the pass over the state
    // that was playing when the update began only while it still plays.
    State* updated = _playing;
    for (std::size_t i = 0; i < updated->behaviours.size() && _playing == updated; ++i) {
        updated->behaviours[i]->OnStateUpdate(*this);
    }
    PlayClips();
}

// The clips move only the looks: the state machine above runs whether or not they are shown.
void Animator::PlayClips() {
    // Binding waits for the first presented update too, so the rest poses are those the nodes have
    // at that point.
    if (_clips.empty() || !world().isPresented()) {
        return;
    }
    // Missing tracks are logged once per binding rather than each frame. Setting another clip
    // unbinds the player and brings a new binding.
    if (!_clips.bound()) {
        std::vector<std::string> missing;
        _clips.Bind(node(), missing);
        for (const std::string& track : missing) {
            Log::Error("Animator on " + node().name() + ": no node for the track " + track);
        }
    }
    _clips.Update(_stateTime, world().time().deltaTime());
}

Animator::State* Animator::FindState(std::string_view name) const {
    for (const auto& state : _states) {
        if (state->name == name) {
            return state.get();
        }
    }
    return nullptr;
}

Animator::State& Animator::RequireState(std::string_view name) {
    if (State* state = FindState(name)) {
        return *state;
    }
    AddState(name);
    return *_states.back();
}

// An "any state" transition that holds wins at once, while the first match from the current state
// is only remembered until the list ends. If a walk transition from the current state is listed
// before an "any state" hit transition and both hold, the hit is taken.
const Animator::Transition* Animator::NextTransition() const {
    const Transition* fromCurrent = nullptr;
    for (const Transition& transition : _transitions) {
        const bool fromAny = transition.from == nullptr;
        if (!fromAny && transition.from != _playing) {
            continue;
        }
        if (fromAny && !transition.condition.isTrigger && transition.to == _playing) {
            continue;
        }
        if (!Holds(transition)) {
            continue;
        }
        if (fromAny) {
            return &transition;
        }
        if (!fromCurrent) {
            fromCurrent = &transition;
        }
    }
    return fromCurrent;
}

bool Animator::Holds(const Transition& transition) const {
    const Parameter& parameter = _parameters[transition.parameter];
    if (transition.condition.isTrigger) {
        return IsSet(parameter, ParameterKind::Trigger);
    }
    // A bool that was never written, or was last written as another kind, counts as false, so a
    // condition waiting for false holds from the beginning.
    return IsSet(parameter, ParameterKind::Bool) == transition.condition.boolValue;
}

// Exit callbacks run while the old state, its name and its time are still in place. All of these
// are replaced before the enter callbacks, which therefore see the new state at time 0.
void Animator::Enter(State& state, float fadeSeconds) {
    if (_playing) {
        for (const auto& behaviour : _playing->behaviours) {
            behaviour->OnStateExit(*this);
        }
    }
    _playing = &state;
    // The new state's own transitions have not been tried yet.
    _settled = false;
    _currentState = state.name;
    _stateTime = 0.0f;
    _clips.Play(state.clip, fadeSeconds);
    for (const auto& behaviour : state.behaviours) {
        behaviour->OnStateEnter(*this);
    }
}

}  // namespace engine
