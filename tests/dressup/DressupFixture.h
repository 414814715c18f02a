#pragma once
// An engine on a virtual clock, the null renderer over the built art manifest, and the shipped
// catalogue loaded from the build's data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/DollCatalog.h"
#include "content/DollViewPrefab.h"
#include "core/DollItemType.h"
#include "dressup/DollImage.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "platform/headless/NullRenderer.h"
#include "platform/paths.h"

class DressupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { DollCatalog::Load(platform::DataDir()); }

    void SetUp() override {
        renderer_ = std::make_unique<platform::NullRenderer>();
        Graphics::SetRenderer(renderer_.get());
    }
    void TearDown() override {
        engine_.reset();
        Graphics::SetRenderer(nullptr);
    }

    const DollCatalog& catalog() const { return DollCatalog::Get(); }

    DollImage* NewDoll() {
        GameObject* root = DollViewPrefab::Build(nullptr);
        return DollViewPrefab::ViewOf(root);
    }

    // The children of the view from back to front, by name.
    static std::vector<std::string> Stack(const DollImage* doll) {
        std::vector<std::string> names;
        GameObject* root = doll->gameObject();
        for (int k = 0; k < root->childCount(); ++k) names.push_back(root->GetChild(k)->name);
        return names;
    }

    static std::string SpriteOf(const DollImage* doll, DollItemType t) {
        const Image* layer = doll->listDecoreObjects[static_cast<size_t>(t)].get();
        if (!layer || !layer->gameObject()->activeSelf() || !layer->sprite) return "";
        return layer->sprite->name();
    }

    // Ends the frame, so that destroyed arms are really gone.
    void EndFrame() { engine_->Step(1.0 / 60.0); }

    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
    std::unique_ptr<platform::NullRenderer> renderer_;
};

inline size_t At(DollItemType t) { return static_cast<size_t>(t); }
