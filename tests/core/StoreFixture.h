/*
 * Shields tests from each other's global state: setup remembers the current store before replacing
 * it, hooks and targets are cleared on both sides of a test, and teardown puts the remembered
 * store back.
 */
#pragma once
// A fresh in-memory preference store for each test, installed as the current store.
#include <gtest/gtest.h>

#include <memory>

#include "core/UserData.h"
#include "platform/preferences.h"
#include "core/RemoteConfigTargets.h"

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = platform::MakeMemoryPreferences();
        previous_ = platform::CurrentPreferences();
        platform::SetCurrentPreferences(store_.get());
        UserDataHooks::Clear();
        RemoteConfigTargets::ResetToStartup();
    }
    void TearDown() override {
        UserDataHooks::Clear();
        RemoteConfigTargets::ResetToStartup();
        // Runs while store_ is still alive; otherwise the global pointer would dangle once the
        // fixture is destroyed.
        platform::SetCurrentPreferences(previous_);
    }
    platform::PreferenceStore& store() { return *store_; }

private:
    std::unique_ptr<platform::PreferenceStore> store_;
    platform::PreferenceStore* previous_ = nullptr;
};
