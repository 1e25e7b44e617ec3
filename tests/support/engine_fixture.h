#pragma once
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace testing_support {

/// A headless engine on a fresh data folder, with a fixed step (1/30 s unless changed).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { engine.reset(); }

    void StartEngine(float step = 1.0f / 30.0f) {
        engine.reset();
        std::string error;
        engine::EngineOptions options;
        options.dataDir = dir.path();
        options.seed = 12345;
        options.writeLogFile = false;
        engine = engine::Engine::Create(options, std::make_unique<engine::HeadlessBackend>(step, screenSize.w, screenSize.h), &error);
        ASSERT_TRUE(engine) << error;
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }
    /// Runs frames until `seconds` of real time have passed.
    void RunSeconds(double seconds) {
        const double until = engine->time().realTime + seconds;
        while (engine->time().realTime + 1e-9 < until) engine->Frame();
    }
    /// Registers a screen built by `builder` and opens it (one frame).
    void OpenScreen(const std::string& name, engine::ScreenManager::Builder builder) {
        engine->screens().Register(name, std::move(builder));
        engine->screens().Load(name);
        engine->Frame();
    }

    /// A screenshot for a person to look at, written to the artifacts folder as `name`; a
    /// picture of no more than `moreThanBytes` is almost empty and fails.
    void Shot(const std::string& name, std::uintmax_t moreThanBytes = 10000) {
        const auto file = ArtifactsDir() / name;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine->backend().Screenshot(*engine, file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), moreThanBytes) << "an almost empty picture: " << file;
    }

    TempDir dir;
    struct {
        int w = 1080, h = 1920;
    } screenSize;  // the headless picture's size, set before SetUp
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
