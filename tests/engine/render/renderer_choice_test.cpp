/*
 * Checks two pure text lookups: a setting's word becomes a renderer choice, and a GL renderer's
 * name is judged to be a software rasteriser or not.
 */
#include "engine/render/renderer_choice.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RendererChoice, SettingValues) {
    EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Auto);
    EXPECT_EQ(ParseRendererChoice("software"), RendererChoice::Software);
    EXPECT_EQ(ParseRendererChoice("hardware"), RendererChoice::Hardware);
    // Matching is exact: an empty word, a capital or a trailing space gives no choice instead of
    // falling back to automatic.
    for (const char* bad : {"", "Auto", "gpu", "opengl", "software "}) EXPECT_FALSE(ParseRendererChoice(bad)) << bad;
}

TEST(RendererChoice, TellsSoftwareRasterisersFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The maker's name settles nothing, as both answers occur among the Mesa Intel names; an empty
    // name counts as not software.
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Mesa DRI Intel(R) Software Rasterizer", true}, Case{"swrast", true},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, Case{"AMD Radeon RX 580 (radeonsi)", false},
                          Case{"", false}})
        EXPECT_EQ(IsSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
}  // namespace engine
