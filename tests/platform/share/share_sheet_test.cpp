// The desktop share sheet: the text lands on SDL's clipboard and a toast shows for a moment.
#include "platform/share/share_sheet.h"
#include "engine/ui/label.h"
#include "tests/support/engine_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class ShareSheetTest : public testing_support::EngineTest {};

TEST_F(ShareSheetTest, PutsTheTextOnTheClipboardAndShowsAToastThatGoesAway) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // what the window backend does
    share::ShareSheet& sheet = share::ShareSheet::Instance();
    sheet.Share("¡Juega conmigo! https://example.org/app?id=1", "Enlace copiado");
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "¡Juega conmigo! https://example.org/app?id=1");
    SDL_free(clip);
    EXPECT_TRUE(sheet.onClipboard());
    engine->Frame();
    engine::Node* toast = engine->overlayRoot().Find("ShareToast/Caja/Texto");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetComponent<engine::Label>()->text(), "Enlace copiado");

    // A second share replaces the toast; it goes after its time, also while the game is paused.
    engine->SetTimeScale(0);
    sheet.Share("otra vez", "Copiado");
    RunSeconds(share::ShareSheet::kToastSeconds - 0.3);
    EXPECT_NE(engine->overlayRoot().Find("ShareToast"), nullptr);
    RunSeconds(0.5);
    EXPECT_EQ(engine->overlayRoot().Find("ShareToast"), nullptr);
    EXPECT_EQ(sheet.shares(), 2);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(ShareSheetTest, WithoutADisplayTheTextIsKeptForTheDump) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    share::ShareSheet& sheet = share::ShareSheet::Instance();
    sheet.Share("texto", "");
    EXPECT_FALSE(sheet.onClipboard());
    EXPECT_EQ(sheet.lastText(), "texto");
    engine->Frame();
    EXPECT_EQ(engine->overlayRoot().Find("ShareToast"), nullptr) << "no toast was asked for";
}

}  // namespace
