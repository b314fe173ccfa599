#include "engine/anim/Animator.h"

#include <algorithm>

namespace engine {

void Animator::SetTrigger(std::string_view name) {
    Write(name, ParameterKind::Trigger).boolValue = true;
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
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

Animator::Parameter& Animator::Write(std::string_view name, ParameterKind kind) {
    Parameter* parameter = const_cast<Parameter*>(Find(name));
    if (!parameter) {
        parameter = &_parameters.emplace_back();
        parameter->name = name;
    }
    if (parameter->kind != kind) {
        // A parameter written as another kind starts over, so no stale value leaks across.
        *parameter = Parameter{parameter->name, kind};
    }
    return *parameter;
}

bool Animator::ReadBool(std::string_view name, ParameterKind kind) const {
    const Parameter* parameter = Find(name);
    return parameter && parameter->kind == kind && parameter->boolValue;
}

}  // namespace engine
