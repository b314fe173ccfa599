/*
 * Tests the shared pieces that let separate parts of a game talk: event channels, observable
 * variables, references to either, lists, callback lists and the registry that hands out assets by
 * type and name. Listeners are lambdas that write into local variables, so a test can see who was
 * called, in what order and with which value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"
#include "engine/shared/AssetRegistry.h"
#include "engine/shared/CallbackList.h"
#include "engine/shared/EventChannel.h"
#include "engine/shared/EventRef.h"
#include "engine/shared/SharedList.h"
#include "engine/shared/SharedVar.h"
#include "engine/shared/ValueRef.h"

namespace {

using engine::EventChannel;
using engine::SharedVar;

TEST(EventChannel, CallsInOrderAndSurvivesListenersLeavingMidRaise) {
    EventChannel<int> channel("c");
    std::vector<int> calls;
    // Declared ahead of the first listener because its lambda captures both ids by reference. They
    // are read only during a raise, when both have been assigned.
    engine::ListenerId second = 0;
    engine::ListenerId first = channel.Register([&](int v) {
        calls.push_back(v * 10 + 1);
        // The body goes on to read its captures after this, so the channel may not destroy a
        // callable while it is running.
        channel.Unregister(first);   // itself
        channel.Unregister(second);  // and a later one: that one must be skipped
    });
    second = channel.Register([&](int v) { calls.push_back(v * 10 + 2); });
    channel.Register([&](int v) {
        calls.push_back(v * 10 + 3);
        channel.Register([&](int w) { calls.push_back(w * 10 + 4); });  // waits for next raise
    });
    channel.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 13}));
    calls.clear();
    channel.Raise(2);
    // The third listener gives 23 and the one it added in the first raise gives 24. The one it
    // adds now stays silent until a further raise.
    EXPECT_EQ(calls, (std::vector<int>{23, 24}));
}

TEST(EventChannel, ListenerBoundToADestroyedBehaviourIsNeverCalled) {
    engine::World world;
    EventChannel<> channel;
    auto& node = world.CreateNode("n");
    auto& owner = node.AddComponent<engine::Behaviour>();
    int calls = 0;
    channel.Register(owner, [&] { ++calls; });
    channel.Raise();
    world.DestroyImmediate(node);
    channel.Raise();
    EXPECT_EQ(calls, 1);
    // By the end of the second raise the dead listener has also been dropped from the count.
    EXPECT_EQ(channel.ListenerCount(), 0u);
}

TEST(SharedVar, WritingStoresThenNotifiesWithTheNewValue) {
    SharedVar<int> level("level", 3);
    int seenInside = -1;
    int payload = -1;
    level.Register([&](int v) {
        payload = v;
        // Reads the variable from inside the notification. If listeners were told before the
        // store, this would see the old 3.
        seenInside = level.Value();
    });
    level.SetValue(5);
    EXPECT_EQ(payload, 5);
    EXPECT_EQ(seenInside, 5);
}

TEST(ValueRef, ReadsAndWritesThroughTheChosenSource) {
    SharedVar<int> shared("s", 4);
    engine::ValueRef<int> constant(9);
    engine::ValueRef<int> linked(shared);
    linked.SetValue(6);
    constant.SetValue(1);
    EXPECT_EQ(shared.Value(), 6);
    EXPECT_EQ(linked.Value(), 6);
    // The constant holds its own value, so writing it leaves the shared variable at 6.
    EXPECT_EQ(constant.Value(), 1);
}

TEST(EventRef, RaisesTheNamedChannelOrVariableAndNothingWhenUnset) {
    EventChannel<int> channel;
    SharedVar<int> variable("v", 0);
    int fromChannel = 0, fromVariable = 0;
    channel.Register([&](int v) { fromChannel = v; });
    variable.Register([&](int v) { fromVariable = v; });
    engine::EventRef<int> toChannel(channel), toVariable(variable), unset;
    toChannel.Raise(7);
    toVariable.Raise(8);
    unset.Raise(9);
    // Still 7 after the raises of 8 and 9, so neither the variable's reference nor the unset one
    // reached this channel.
    EXPECT_EQ(fromChannel, 7);
    EXPECT_EQ(fromVariable, 8);
    EXPECT_FALSE(unset.IsSet());
}

TEST(SharedList, AddRemoveCountIndex) {
    engine::SharedList<int> list("skip");
    list.Add(2);
    list.Add(0);
    list.Add(2);
    // Takes out the first match only: 2, 0, 2 becomes 0, 2.
    EXPECT_TRUE(list.Remove(2));
    EXPECT_FALSE(list.Remove(5));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(list[1], 2);
}

TEST(CallbackList, EmptyDoesNothingAndCallsRunInOrder) {
    engine::CallbackList<int> calls;
    calls.Invoke(1);
    std::vector<int> seen;
    calls.Add([&](int v) { seen.push_back(v); });
    calls.Add([&](int v) { seen.push_back(-v); });
    calls.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{3, -3}));
}

TEST(AssetRegistry, SameTypeAndNameGiveTheSameAsset) {
    engine::AssetRegistry assets;
    auto& a = assets.Get<SharedVar<int>>("LevelIndex");
    auto& b = assets.Get<SharedVar<int>>("LevelIndex");
    auto& other = assets.Get<SharedVar<float>>("LevelIndex");
    EXPECT_EQ(&a, &b);
    // The types differ, so the addresses can be compared only as void pointers.
    EXPECT_NE(static_cast<void*>(&a), static_cast<void*>(&other));
    // Find does not create what it fails to find, unlike Get.
    EXPECT_EQ(assets.Find<EventChannel<>>("none"), nullptr);
}

}  // namespace
