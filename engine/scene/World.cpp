/*
 * Runs the life of nodes and components: creation, start, per-frame calls, contact messages and
 * destruction. A component is created at once or at the end of the build around it, and a
 * behaviour then queues for its start when enabled. Callbacks may add or destroy objects at nearly
 * every point, so destruction empties slots in the shared lists instead of erasing them, and
 * Compact closes the gaps once the frame's loops are over. Stored slot numbers are valid only
 * between two compactions.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace engine {

namespace {
// A frame that took far too long would otherwise run a burst of catch-up physics steps.
constexpr int kMaxFixedStepsPerFrame = 5;

// A well-mixed value from the seed (the finaliser of SplitMix64), so the effects' stream shares
// nothing visible with the gameplay's even for neighbouring seeds.
std::uint32_t EffectsSeed(std::uint32_t seed) {
    // Without the added constant a seed of 0 would stay 0 through every shift and multiplication
    // below.
    std::uint64_t z = std::uint64_t{seed} + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

}  // namespace

// Matches the default of _seed, so the effects' stream starts from the value Seed(1) would give
// it.
World::World() : _effectsRandom(EffectsSeed(1)) {}

void World::Seed(std::uint32_t seed) {
    _seed = seed;
    SeedGenerators(seed);
}

void World::BeginPart(std::uint32_t part) {
    // Part 0 keeps the session's seed as it is. The multiplier is odd, so the wrapping product
    // differs for every part, and so does the resulting seed.
    SeedGenerators(_seed ^ (part * 0x9E3779B9u));
    _fixedAccumulator = 0.0f;
}

void World::SeedGenerators(std::uint32_t seed) {
    _random.Seed(seed);
    _effectsRandom.Seed(EffectsSeed(seed));
}

// Trees are taken down one by one so that OnDestroy runs while the World's members still exist.
// The search starts over each time because an OnDestroy may create or remove nodes.
World::~World() {
    while (!_nodes.empty()) {
        auto root = std::find_if(_nodes.begin(), _nodes.end(),
                                 [](const auto& node) { return node && !node->parent(); });
        if (root == _nodes.end()) {
            break;
        }
        DestroyTree(**root);
        Compact();
    }
}

Scenode& World::CreateNode(std::string name, Scenode* parent) {
    auto node = std::make_unique<Scenode>(*this, std::move(name));
    Scenode& ref = *node;
    // The size before the push is the new node's slot: with 3 entries it gets 3.
    ref._index = _nodes.size();
    _nodes.push_back(std::move(node));
    if (parent) {
        // False keeps the local pose untouched, so a new node sits at its parent's origin.
        // SetParent also makes it inactive when the parent is.
        ref.SetParent(parent, false);
    }
    return ref;
}

Scenode& World::Instantiate(const Template& recipe, Scenode* parent) {
    return Instantiate(recipe, recipe.position, recipe.rotation, parent);
}

// Position and rotation are relative to the parent, if there is one. The recipe runs inside a
// build, so no OnCreate of the tree runs before the recipe has finished filling it.
Scenode& World::Instantiate(const Template& recipe, const Vec3& position, const Quat& rotation,
                            Scenode* parent) {
    Scenode* root = nullptr;
    Build([&] {
        root = &CreateNode(CopyName(recipe.name), parent);
        root->transform().setLocalPosition(position);
        root->transform().setLocalRotation(rotation);
        root->transform().setLocalScale(recipe.scale);
        if (recipe.build) {
            recipe.build(*root);
        }
    });
    return *root;
}

std::size_t World::BeginBuild() {
    ++_buildDepth;
    return _pendingCreates.size();
}

void World::EndBuild(std::size_t from) {
    // A nested build leaves its components in the list for the outermost one to create.
    if (--_buildDepth > 0) {
        return;
    }
    // Components made by at-creation steps are created at once, since the depth is now 0. A
    // build that an at-creation step begins (a tree instantiated from OnCreate) creates only
    // its own components, which follow the ones of the build still being created around it:
    // starting over from the first would walk that list again for every such tree, and go one
    // call deeper for each.
    for (std::size_t i = from; i < _pendingCreates.size(); ++i) {
        // A node destroyed at once during the build took its components with it.
        if (Component* component = _pendingCreates[i]) {
            CreateComponent(*component);
        }
    }
    // Cuts the list back to where this build began. If the second of 3 pending components
    // instantiates a tree of 2, that build starts at 3, creates entries 3 and 4 and shrinks the
    // list to 3, and the outer loop goes on with entry 2.
    _pendingCreates.resize(from);
}

void World::ComponentAdded(Component& component) {
    // The cast is done once here and kept, so later code can test the pointer instead.
    component._behaviour = dynamic_cast<Behaviour*>(&component);
    if (Behaviour* behaviour = component._behaviour) {
        behaviour->_slot = _behaviours.size();
        _behaviours.push_back(behaviour);
        _hooks.MarkStale();
    }
    if (_buildDepth > 0) {
        _pendingCreates.push_back(&component);
    } else {
        CreateComponent(component);
    }
}

void World::CreateComponent(Component& component) {
    if (component._created) {
        return;
    }
    // Set before the call, so OnCreate cannot be entered twice, and DestroyTree knows that an
    // OnDestroy is owed. RefreshActivity follows, acting on a component already set up.
    component._created = true;
    component.OnCreate();
    component.RefreshActivity();
}

void World::ComponentEnabled(Component& component) {
    Behaviour* behaviour = component._behaviour;
    // A behaviour starts once in its life. The queued flag keeps it from being listed twice when
    // it is switched off and on again before its turn.
    if (behaviour && !behaviour->_started && !behaviour->_startQueued) {
        behaviour->_startQueued = true;
        _pendingStarts.push_back(behaviour);
    }
}

void World::ComponentDisabled(Component& component) {
    Behaviour* behaviour = component._behaviour;
    // Deactivating or destroying the owner ends its routines; switching the behaviour off
    // alone does not.
    if (behaviour && (!component.node().activeInHierarchy() || component.node().isDestroyed())) {
        _routines.StopAll(*behaviour);
    }
}

void World::Destroy(Scenode& node) {
    if (node._destroyPending) {
        return;
    }
    // Only the top of the tree is queued; its descendants are just marked, so a later Destroy on
    // one of them returns early. The nodes stay in the tree until the end of the frame, but the
    // tag searches skip them from now on.
    _pendingDestroys.push_back(&node);
    MarkDestroyPending(node);
}

void World::MarkDestroyPending(Scenode& node) {
    node._destroyPending = true;
    for (Scenode* child : node._children) {
        MarkDestroyPending(*child);
    }
}

void World::DestroyImmediate(Scenode& node) {
    DestroyTree(node);
    _needsCompaction = true;
}

void World::DestroyTree(Scenode& node) {
    // Each call removes its node from this list through the parent link below, which is what ends
    // the loop.
    while (!node._children.empty()) {
        DestroyTree(*node._children.front());
    }
    // Marked before the refresh, so that a behaviour switched off by it finds its node destroyed
    // in ComponentDisabled, which then ends its routines. All components are refreshed before the
    // first OnDestroy, while their siblings still exist.
    node._destroyPending = true;
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        node._components[i]->RefreshActivity();
    }
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        Component& component = *node._components[i];
        if (component._created) {
            component.OnDestroy();
        }
        if (Behaviour* behaviour = component._behaviour) {
            _routines.StopAll(*behaviour);
            _behaviours[behaviour->_slot] = nullptr;
            // The flag stays set until the behaviour's turn, so it may sit in either list. Entries
            // become null because RunPendingStarts may be walking one of them by index.
            if (behaviour->_startQueued) {
                std::replace(_pendingStarts.begin(), _pendingStarts.end(), behaviour,
                             static_cast<Behaviour*>(nullptr));
                std::replace(_startsNow.begin(), _startsNow.end(), behaviour,
                             static_cast<Behaviour*>(nullptr));
            }
        }
        // A node can go while a build is still collecting or creating components; EndBuild skips
        // the null.
        std::replace(_pendingCreates.begin(), _pendingCreates.end(), &component,
                     static_cast<Component*>(nullptr));
    }
    // Unlinked before the node is freed, or the parent would keep a dangling pointer.
    if (node._parent) {
        std::erase(node._parent->_children, &node);
        node._parent = nullptr;
    }
    // Frees the node and its components but keeps the slot, so the other nodes' _index values stay
    // right until Compact.
    _nodes[node._index].reset();
    _needsCompaction = true;
}

Scenode* World::FindWithTag(const std::string& tag) const {
    // Slots run in creation order, so the oldest match wins. A slot is null when its node was
    // destroyed earlier in the frame.
    for (const auto& node : _nodes) {
        if (node && node->activeInHierarchy() && !node->isDestroyed() && node->CompareTag(tag)) {
            return node.get();
        }
    }
    return nullptr;
}

void World::CollectRoots(std::vector<Scenode*>& out) const {
    out.clear();
    for (const auto& node : _nodes) {
        if (node && !node->parent() && !node->isDestroyed()) {
            out.push_back(node.get());
        }
    }
}

void World::FindAllWithTag(const std::string& tag, std::vector<Scenode*>& out) const {
    out.clear();
    for (const auto& node : _nodes) {
        if (node && node->activeInHierarchy() && !node->isDestroyed() && node->CompareTag(tag)) {
            out.push_back(node.get());
        }
    }
}

// Counts filled slots, since the list's size includes emptied ones until Compact. Nodes waiting
// for destruction still count.
std::size_t World::nodeCount() const {
    return static_cast<std::size_t>(
        std::count_if(_nodes.begin(), _nodes.end(), [](const auto& n) { return n != nullptr; }));
}

void World::Frame(float realSeconds) {
    _time.Advance(realSeconds);
    for (auto& system : _systems) {
        system->OnFrameBegin(*this);
    }
    // Starts run before the fixed steps, so a behaviour enabled since the last frame gets OnStart
    // before its first physics step. They run again afterwards for those enabled during the steps,
    // ahead of OnUpdate.
    RunPendingStarts();
    RunFixedSteps();
    RunPendingStarts();
    RunHook(BehaviourHooks::kUpdate, &Behaviour::OnUpdate);
    _routines.ResumeReady();
    for (auto& system : _systems) {
        system->OnAnimate(*this);
    }
    RunHook(BehaviourHooks::kAfterUpdate, &Behaviour::OnAfterUpdate);
    for (auto& system : _systems) {
        system->OnRender(*this);
    }
    // After rendering, so a node given to Destroy during the frame is still there for every
    // system. Compact comes last, when no loop depends on slot numbers any more.
    RunPendingDestroys();
    Compact();
}

void World::CollectGuides(DebugDraw& draw, const Scenode* selected) const {
    for (Behaviour* behaviour : _behaviours) {
        // Unlike RunHook, this also reaches behaviours that have not started yet.
        if (!behaviour || !behaviour->_active) {
            continue;
        }
        behaviour->OnDrawGuides(draw);
        const Scenode& node = behaviour->node();
        if (selected && (&node == selected || node.IsDescendantOf(*selected))) {
            behaviour->OnDrawGuidesSelected(draw);
        }
    }
}

void World::RunPendingStarts() {
    // Swapping leaves an empty queue for behaviours enabled by an OnStart; they wait for the next
    // call, and the list being walked does not grow.
    _startsNow.swap(_pendingStarts);
    for (std::size_t i = 0; i < _startsNow.size(); ++i) {
        Behaviour* behaviour = _startsNow[i];
        if (!behaviour) {
            continue;
        }
        // Cleared even if the behaviour is inactive and misses its start, so that ComponentEnabled
        // can queue it again later.
        behaviour->_startQueued = false;
        if (behaviour->_active && !behaviour->_started) {
            behaviour->_started = true;
            behaviour->OnStart();
        }
    }
    _startsNow.clear();
}

void World::RunFixedSteps() {
    // Unused time carries over to the next frame: with a step of 0.02, a frame of 0.05 runs two
    // steps and leaves about 0.01.
    _fixedAccumulator += _time.deltaTime();
    const float step = _time.fixedDeltaTime();
    int steps = 0;
    while (_fixedAccumulator >= step && steps < kMaxFixedStepsPerFrame) {
        _fixedAccumulator -= step;
        ++steps;
        _time.setInFixedStep(true);
        RunHook(BehaviourHooks::kPhysicsStep, &Behaviour::OnPhysicsStep);
        for (auto& system : _systems) {
            system->OnPhysicsStep(*this, step);
        }
        _time.setInFixedStep(false);
    }
    if (steps == kMaxFixedStepsPerFrame) {
        // Drops the backlog beyond one step. After a frame of 0.5 with a step of 0.02, five steps
        // leave 0.4, which is cut to 0.02, so the game slows down instead of falling further
        // behind.
        _fixedAccumulator = std::min(_fixedAccumulator, step);
    }
}

// A behaviour added during the loop waits for the next one; one destroyed reads null.
void World::RunHook(BehaviourHooks::Hook hook, void (Behaviour::*call)()) {
    for (std::size_t slot : _hooks.Users(hook, _behaviours)) {
        // Looked up and tested at its turn, because an earlier call in this loop may have
        // destroyed it or switched it off.
        Behaviour* behaviour = _behaviours[slot];
        if (behaviour && behaviour->_active && behaviour->_started) {
            (behaviour->*call)();
        }
    }
}

void World::RunPendingDestroys() {
    // Destroying can ask for more destruction (an OnDestroy that ends another object).
    while (!_pendingDestroys.empty()) {
        // New requests go into the emptied list and are handled by another pass, within the same
        // frame.
        _destroysNow.swap(_pendingDestroys);
        for (const Ref<Scenode>& node : _destroysNow) {
            // A node that went with an ancestor earlier in this list reads as missing.
            if (node) {
                DestroyTree(*node);
            }
        }
        _destroysNow.clear();
    }
}

void World::Compact() {
    if (!_needsCompaction) {
        return;
    }
    _needsCompaction = false;
    // Erasing keeps the order, so searches still run in creation order. Later entries move down
    // and need new numbers: in A, null, C, the slot of C changes from 2 to 1.
    std::erase(_nodes, nullptr);
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        _nodes[i]->_index = i;
    }
    std::erase(_behaviours, nullptr);
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        _behaviours[i]->_slot = i;
    }
    // The hook lists hold slot numbers, which have just changed.
    _hooks.MarkStale();
}

void World::DispatchTrigger(Scenode& node, Collider& other, ContactPhase phase) {
    // Walked by index with the size read each time, as a handler may add a component to this node.
    // Only activity is tested, so a message can arrive before OnStart.
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        Behaviour* behaviour = node._components[i]->_behaviour;
        if (!behaviour || !behaviour->_active) {
            continue;
        }
        switch (phase) {
            case ContactPhase::Begin:
                behaviour->OnTriggerBegin(other);
                break;
            case ContactPhase::Stay:
                behaviour->OnTriggerStay(other);
                break;
            case ContactPhase::End:
                behaviour->OnTriggerEnd(other);
                break;
        }
    }
}

// Follows the same rules as DispatchTrigger; each behaviour receives the same collision object.
void World::DispatchCollision(Scenode& node, const Collision& collision, ContactPhase phase) {
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        Behaviour* behaviour = node._components[i]->_behaviour;
        if (!behaviour || !behaviour->_active) {
            continue;
        }
        switch (phase) {
            case ContactPhase::Begin:
                behaviour->OnCollisionBegin(collision);
                break;
            case ContactPhase::Stay:
                behaviour->OnCollisionStay(collision);
                break;
            case ContactPhase::End:
                behaviour->OnCollisionEnd(collision);
                break;
        }
    }
}

}  // namespace engine
