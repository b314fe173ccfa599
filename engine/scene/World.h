#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Vec3.h"
#include "engine/input/Input.h"
#include "engine/scene/ActiveLists.h"
#include "engine/scene/ContactPhase.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scenode.h"
#include "engine/scene/Template.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Behaviour;
class Collider;
struct Collision;
class DebugDraw;
class SettingsStore;

// Owns the scene and runs its frame: input, fixed physics steps, starts, updates, routines,
// animation, after-updates, rendering, then the destruction asked for during the frame.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    Input& input() { return _input; }
    // The gameplay's generator: every random choice that can change what happens.
    Random& random() { return _random; }
    // A second stream for looks only (particles), so effects never shift the gameplay's.
    Random& effectsRandom() { return _effectsRandom; }
    // Seeds both generators: the gameplay's with `seed`, the effects' with a value made from it.
    void Seed(std::uint32_t seed);
    // Starts a stretch of play (a level) that must play the same wherever it comes in the
    // session: both generators restart from the session's seed and `part`, and the fixed steps
    // start afresh, with no leftover time from the frames before.
    void BeginPart(std::uint32_t part);
    Layers& layers() { return _layers; }
    // The active components of the kinds that keep a list, this world's only.
    ActiveLists& activeLists() { return _activeLists; }
    const ActiveLists& activeLists() const { return _activeLists; }
    RoutineScheduler& routines() { return _routines; }
    // The persistent settings the game reads and writes; owned by whoever runs the game.
    SettingsStore& settings() const { return *_settings; }
    bool hasSettings() const { return _settings != nullptr; }
    void setSettings(SettingsStore* settings) { _settings = settings; }

    // A development build keeps development-only objects (the GAMBIT_DEVELOPMENT_BUILD
    // option); tests may pretend to be the other kind.
    bool isDevelopmentBuild() const { return _developmentBuild; }
    void setDevelopmentBuild(bool development) { _developmentBuild = development; }
    // The game never runs inside an authoring tool; aids that only make sense there check this.
    bool isAuthoringTool() const { return _authoringTool; }
    void setAuthoringTool(bool authoring) { _authoringTool = authoring; }
    // False where nothing shows or plays what the world makes (a headless run that writes no
    // picture): work done only for the eye or the ear may then be left out, and the game plays
    // the same either way. Set before the first frame.
    bool isPresented() const { return _presented; }
    void setPresented(bool presented) { _presented = presented; }

    Scenode& CreateNode(std::string name, Scenode* parent = nullptr);
    // Builds a fresh tree from the recipe, named "<name>(Clone)", with the template's pose.
    // The at-creation steps of everything in it run before this returns.
    Scenode& Instantiate(const Template& recipe, Scenode* parent = nullptr);
    // The name a copy of a template called `templateName` gets.
    static std::string CopyName(const std::string& templateName) {
        return templateName + "(Clone)";
    }
    Scenode& Instantiate(const Template& recipe, const Vec3& position, const Quat& rotation,
                         Scenode* parent = nullptr);
    // Groups the creation of a tree made by hand so that at-creation steps see it whole.
    template <class Fn>
    void Build(Fn&& fn) {
        const std::size_t from = BeginBuild();
        fn();
        EndBuild(from);
    }

    // Destruction at the end of the frame (children first).
    void Destroy(Scenode& node);
    // Destruction now; safe while the frame loop runs.
    void DestroyImmediate(Scenode& node);

    template <class T>
    T* FindFirst() const;
    Scenode* FindWithTag(const std::string& tag) const;
    // The top of every tree in the scene, inactive ones included, in creation order.
    void CollectRoots(std::vector<Scenode*>& out) const;
    void FindAllWithTag(const std::string& tag, std::vector<Scenode*>& out) const;
    std::size_t nodeCount() const;

    void Frame(float realSeconds);

    // Asks every active behaviour for its editor guides, and those on `selected` or below it
    // for their selected-only ones too.
    void CollectGuides(DebugDraw& draw, const Scenode* selected) const;

    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;

    // Contact messages, sent by the physics to every active behaviour of a node.
    void DispatchTrigger(Scenode& node, Collider& other, ContactPhase phase);
    void DispatchCollision(Scenode& node, const Collision& collision, ContactPhase phase);

private:
    friend class Component;
    friend class Scenode;

    void ComponentAdded(Component& component);
    void ComponentEnabled(Component& component);
    void ComponentDisabled(Component& component);
    void CreateComponent(Component& component);
    // Where the components of the build that begins now start in the pending list.
    std::size_t BeginBuild();
    void EndBuild(std::size_t from);

    void SeedGenerators(std::uint32_t seed);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunAfterUpdates();
    void RunPendingDestroys();
    void DestroyTree(Scenode& node);
    void MarkDestroyPending(Scenode& node);
    void Compact();

    Time _time;
    Input _input;
    Random _random;
    Random _effectsRandom;
    Layers _layers;
    RoutineScheduler _routines{_time};
    std::vector<std::unique_ptr<WorldSystem>> _systems;
    SettingsStore* _settings = nullptr;
    bool _developmentBuild = GAMBIT_DEVELOPMENT_BUILD != 0;
    bool _authoringTool = false;
    bool _presented = true;

    // Before the nodes, so it outlives them: their components leave it as they go.
    ActiveLists _activeLists;
    std::vector<std::unique_ptr<Scenode>> _nodes;
    std::vector<Behaviour*> _behaviours;
    std::vector<Behaviour*> _pendingStarts;
    std::vector<Behaviour*> _startsNow;
    std::vector<Ref<Scenode>> _pendingDestroys;
    std::vector<Ref<Scenode>> _destroysNow;
    std::vector<Component*> _pendingCreates;
    int _buildDepth = 0;
    float _fixedAccumulator = 0.0f;
    // The session's seed, which every part's generators are made from.
    std::uint32_t _seed = 1;
    bool _needsCompaction = false;
};

template <class T>
T* World::FindFirst() const {
    for (const auto& node : _nodes) {
        if (node && node->activeInHierarchy() && !node->isDestroyed()) {
            if (T* found = node->GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
    static_assert(std::is_base_of_v<WorldSystem, T>);
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    _systems.push_back(std::move(system));
    return ref;
}

template <class T>
T* World::GetSystem() const {
    for (const auto& system : _systems) {
        if (auto* typed = dynamic_cast<T*>(system.get())) {
            return typed;
        }
    }
    return nullptr;
}

}  // namespace engine
