#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/TrackBuilder/ProfileShape.h"
#include "game/TrackBuilder/Track.h"
#include "game/TrackBuilder/TrackBuilder.h"
#include "game/TrackBuilder/TrackInfo.h"

// A track object with a builder on it, and the outlines and templates the builder tests use.
class TrackBuilderFixture : public ::testing::Test {
protected:
    using Track = Brevane::TrackBuilder::Track;
    using ProfileShape = Brevane::TrackBuilder::ProfileShape;
    using TrackBuilder = Brevane::TrackBuilder::TrackBuilder;
    using TrackInfo = Brevane::TrackBuilder::TrackInfo;

    engine::World world;
    engine::Scenode& trackNode = world.CreateNode("Track");
    TrackBuilder& builder = trackNode.AddComponent<TrackBuilder>();

    void UseTrack(Track track) {
        trackNode.GetComponent<TrackInfo>()->Track = std::make_shared<Track>(std::move(track));
        builder.Info = trackNode.GetComponent<TrackInfo>();
    }
    Track& track() { return *trackNode.GetComponent<TrackInfo>()->Track; }
    engine::Mesh& mesh() { return *builder.GetMesh(); }
    const std::vector<std::shared_ptr<engine::Material>>& materials() {
        return trackNode.GetComponent<engine::MeshRenderer>()->sharedMaterials();
    }

    // A flat outline of `count` points from x = -1 to x = 1, with a point at x = 0 when the
    // count is odd so that its vertex sits on the track itself.
    static std::shared_ptr<ProfileShape> Flat(int count) {
        auto profile = std::make_shared<ProfileShape>();
        for (int j = 0; j < count; ++j) {
            const float u = count > 1 ? static_cast<float>(j) / static_cast<float>(count - 1) : 0;
            profile->Points.emplace_back(-1.0f + 2.0f * u, 0.0f);
            profile->UV.push_back(u);
        }
        return profile;
    }

    static engine::Template Piece(const std::string& name) {
        engine::Template piece;
        piece.name = name;
        return piece;
    }

    // Children of the track object made from the template `name`.
    std::vector<engine::Scenode*> CopiesOf(const engine::Scenode& parent,
                                           const std::string& name) const {
        std::vector<engine::Scenode*> copies;
        for (engine::Scenode* child : parent.children()) {
            if (child->name() == name + "(Clone)") {
                copies.push_back(child);
            }
        }
        return copies;
    }
};
