#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldLabel.h"
#include "game/Gameplay/EnemyPieceHandler.h"
#include "support/SessionRig.h"
#include "tools/AutoPilot.h"

namespace {

bool Within(const engine::Scenode& node, const engine::Scenode& ancestor) {
    for (const engine::Scenode* at = &node; at; at = at->parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

// The built-in player on the first shipped level until its crowd has `members`.
struct CrowdOnTheRun {
    explicit CrowdOnTheRun(int members) {
        rig.session.world().AddSystem<AutoPilot>(rig.session.assets(), rig.session.player());
        grown = rig.FramesUntil([&] { return followers().childCount() >= members; }, 1200) > 0;
    }
    engine::Scenode& followers() { return *rig.session.player().followers; }
    std::vector<engine::WorldLabel*> Labels() {
        std::vector<engine::WorldLabel*> labels;
        engine::WorldLabel::CollectActive(rig.session.world(), labels);
        return labels;
    }
    const engine::WorldLabel* PlayerNumber() {
        for (const engine::WorldLabel* label : Labels()) {
            if (label->source.Get() == rig.session.player().label->text.Get()) {
                return label;
            }
        }
        return nullptr;
    }

    SessionRig rig;
    bool grown = false;
};

// In a crowd of white pieces the player's own is found by its ring and its larger number, and
// the crowd shows one number, what it adds to the strength, instead of one per member.
TEST(PlayerMarks, TheCrowdShowsOneCountAndThePlayersPieceStandsOut) {
    CrowdOnTheRun run(3);
    ASSERT_TRUE(run.rig.started);
    ASSERT_TRUE(run.grown);
    PlayerComposition& player = run.rig.session.player();
    for (int frame = 0; frame < 60; ++frame) {
        run.rig.Frames(1);
        const int adds = player.manager->Strength() - player.manager->myLevel.Value();
        int counts = 0;
        for (const engine::WorldLabel* label : run.Labels()) {
            EXPECT_FALSE(Within(label->node(), run.followers()))
                << "a member shows its own number " << label->shownText();
            counts += label->shownText() == "+" + std::to_string(adds) ? 1 : 0;
        }
        EXPECT_EQ(counts, 1) << "one count of +" << adds << " for the crowd";
    }

    const engine::WorldLabel* mine = run.PlayerNumber();
    ASSERT_NE(mine, nullptr);
    for (const engine::WorldLabel* label : run.Labels()) {
        // Beside the numbers of the friends and the crowd (the enemies and the boss stand far off).
        if (label != mine && !label->node().GetComponentInParent<EnemyPieceHandler>()) {
            EXPECT_GT(mine->size, label->size * 1.2f)
                << "the player's number is larger than " << label->shownText();
        }
    }

    // Something drawn on the road under the piece wherever it steers, which is not the piece.
    std::vector<engine::MeshRenderer*> drawn;
    player.root->GetComponentsInChildren(drawn);
    std::vector<const engine::MeshRenderer*> marks;
    for (const engine::MeshRenderer* renderer : drawn) {
        if (!Within(renderer->node(), *player.piece) &&
            !Within(renderer->node(), run.followers())) {
            marks.push_back(renderer);
        }
    }
    ASSERT_EQ(marks.size(), 1u) << "one mark beside the piece's own looks";
    for (int frame = 0; frame < 120; frame += 10) {
        run.rig.Frames(10);
        const engine::Vec3 feet = player.piece->transform().position();
        const engine::Vec3 mark = marks.front()->transform().position();
        EXPECT_NEAR(mark.x, feet.x, 0.05f);
        EXPECT_NEAR(mark.z, feet.z, 0.05f);
        EXPECT_NEAR(mark.y, player.root->transform().position().y, 0.05f) << "on the road";
    }
}

// The player's number is the one that reads wherever pieces crowd together on the screen.
TEST(PlayerMarks, ThePlayersNumberIsDrawnOverEveryOtherLabel) {
    CrowdOnTheRun run(1);
    ASSERT_TRUE(run.grown);
    const engine::WorldLabel* mine = run.PlayerNumber();
    ASSERT_NE(mine, nullptr);
    for (const engine::WorldLabel* label : run.Labels()) {
        if (label != mine) {
            EXPECT_GT(mine->priority, label->priority) << label->shownText();
        }
    }
}

}  // namespace
