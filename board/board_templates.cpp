/*
 * Builds the node trees for cards, boards and combo popups, and registers a factory for each under
 * its template name. The card and board factories share one `BoardArt`, which reads images and
 * sounds when the first of them runs and is then reused, so it must be loaded before `MakeCard`
 * takes textures from it. The popup is put together from boxes, a label and an animation clip,
 * without that art.
 */
#include "board/board_templates.h"

#include "board/card_look_art.h"
#include "board/memory_card.h"
#include "board/popup_combo.h"
#include "board/tablero_fichas.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/shapes.h"
#include "engine/scene/collider.h"
#include "engine/ui/animator.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_renderer.h"
#include "ui/build.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace board {
namespace {

constexpr float kCardSize = 1.0f;  // board units; the board stretches it to its container
constexpr float kMarkerSize = 0.28f;
constexpr float kSealSize = 0.36f;  // the found check's disc, with its white rim
constexpr unsigned kFallbackBacks[] = {0x3f7fe8ff, 0xe8584aff, 0x3fb86aff};
constexpr unsigned kFallbackMarker = 0xffd23fff;

// The bonus popup: white chunky text with a dark rim on a bright banner with a white edge,
// so it reads over any background and any deck.
constexpr float kPopupAncho = 520, kPopupAlto = 156, kPopupLetra = 88, kPopupContorno = 7;
constexpr float kPopupSombraPaso = PopupCombo::kSombra;  // the shadow's offset, down and right
constexpr engine::Color kPopupFondo{0.91f, 0.22f, 0.50f, 1};
constexpr engine::Color kPopupBorde{1, 1, 1, 1};
constexpr engine::Color kPopupBrillo{1, 1, 1, 0.16f};
constexpr engine::Color kPopupSombra{0.08f, 0.02f, 0.16f, 0.45f};
constexpr engine::Color kPopupTinta{0.33f, 0.04f, 0.22f, 1};

// Images and sounds shared by every board made from the template; read on first use.
struct BoardArt {
    bool loaded = false;
    std::vector<engine::TexturePtr> backs;
    engine::TexturePtr marker;
    engine::TexturePtr marco, velo, disco, check;  // the card states' overlays
    engine::AudioClipPtr carta, pareja, combo, combo2, lucky, fallo;

    void Load(engine::Engine& eng) {
        if (loaded) return;
        // Set before the work, so the assets are read and their warnings logged once, even when
        // some of them fail to open.
        loaded = true;
        std::vector<std::pair<int, std::filesystem::path>> files;
        for (const auto& file : eng.resources().List("Cards")) {
            const std::string stem = file.stem().string();
            // `rfind` with position 0 can match only at the start, which makes this a starts-with
            // test.
            if (file.extension() != ".png" || stem.rfind("back_", 0) != 0) continue;
            try {
                // Skips the five characters of "back_", so "back_12" gives 12. `stoi` throws when
                // no number follows or it overflows an int, and the handler then skips that file.
                files.emplace_back(std::stoi(stem.substr(5)), file);
            } catch (const std::exception&) {
                engine::Log::Warning("card back '" + file.string() + "' has no design number; skipped");
            }
        }
        // Sorts by number, so design 2 comes before design 10, which a sort by name would reverse.
        // Unreadable files are dropped afterwards, so a position in `backs` need not match the
        // number in the file name.
        std::sort(files.begin(), files.end());
        for (const auto& [number, file] : files) {
            std::string error;
            if (auto texture = engine::Texture::Open(file, &error))
                backs.push_back(std::move(texture));
            else
                engine::Log::Warning("card back '" + file.string() + "' cannot be read: " + error);
        }
        // Also reached when files were found but none could be opened, so `backs` is never left
        // empty.
        if (backs.empty()) {
            engine::Log::Warning("no card backs \"Cards/back_N.png\" in the assets; plain colours stand in");
            for (unsigned rgba : kFallbackBacks)
                backs.push_back(engine::Texture::Solid("back_" + std::to_string(backs.size()), 64, rgba));
        }
        std::string error;
        if (auto file = eng.resources().Find("Cards/marker.png", false)) marker = engine::Texture::Open(*file, &error);
        // Covers both a marker file that was not found and one that did not open.
        if (!marker) {
            engine::Log::Warning("no card marker \"Cards/marker.png\" in the assets; a plain colour stands in");
            marker = engine::Texture::Solid("marker", 32, kFallbackMarker);
        }
        marco = MarcoCartaTexture(128);
        velo = engine::RoundedRectTexture(64, 9);
        disco = engine::CircleTexture(64);
        check = CheckTexture(64);
        auto& audio = eng.audio();
        carta = audio.LoadClip("Sounds/CartaGira");
        pareja = audio.LoadClip("Sounds/Pareja");
        combo = audio.LoadClip("Sounds/Combo");
        combo2 = audio.LoadClip("Sounds/Combo2");
        lucky = audio.LoadClip("Sounds/Lucky");
        fallo = audio.LoadClip("Sounds/Error");
    }
};

// Builds a new tree on each call, while the textures come from `art`. `MemoryCard` looks up
// "Imagen", "Marcador", "Velo", "Marco", "Sello" and "Sello/Disco" by these names, so a rename
// here must be made there too.
std::unique_ptr<engine::Node> MakeCard(const BoardArt& art) {
    auto card = std::make_unique<engine::Node>("Carta");
    card->SetTag("Carta");
    card->AddComponent<engine::BoxCollider2D>(engine::Vec2{kCardSize, kCardSize});
    card->AddComponent<MemoryCard>();
    auto& imagen = card->CreateChild("Imagen");
    // Starts without a texture; `MemoryCard::Show` sets the back or the face later.
    imagen.AddComponent<engine::SpriteRenderer>(nullptr, engine::Vec2{kCardSize, kCardSize});
    // The card states' overlays ride on the face, so they turn, pop and shake with it.
    auto overlay = [&imagen](const char* name, const engine::TexturePtr& texture, float size) -> engine::Node& {
        auto& n = imagen.CreateChild(name);
        n.AddComponent<engine::SpriteRenderer>(texture, engine::Vec2{size, size});
        // Hidden until `MemoryCard::ApplyLook` turns it on.
        n.SetActive(false);
        return n;
    };
    overlay("Velo", art.velo, kCardSize * 0.96f);
    overlay("Marco", art.marco, kCardSize);
    auto& sello = overlay("Sello", art.disco, kSealSize);
    // Puts the centre at 0.5 - 0.36 × 0.62 ≈ 0.277 on both axes, so the seal reaches about 0.457
    // and stays inside the card's edge at 0.5.
    sello.SetLocalPosition({kCardSize / 2 - kSealSize * 0.62f, kCardSize / 2 - kSealSize * 0.62f, 0});
    // Smaller than its parent disc, which leaves a rim of about 0.03 showing. Only this inner disc
    // is tinted by `MemoryCard`, so the rim keeps its colour.
    sello.CreateChild("Disco").AddComponent<engine::SpriteRenderer>(art.disco, engine::Vec2{kSealSize * 0.82f, kSealSize * 0.82f});
    sello.CreateChild("Check").AddComponent<engine::SpriteRenderer>(art.check, engine::Vec2{kSealSize * 0.7f, kSealSize * 0.7f});
    // Hangs from the card and not from "Imagen", so a flip or shake of the face leaves it alone;
    // `MemoryCard` moves it separately during a deal.
    auto& marker = card->CreateChild("Marcador");
    marker.SetLocalPosition({kCardSize / 2 - kMarkerSize * 0.6f, kCardSize / 2 - kMarkerSize * 0.6f, 0});
    marker.AddComponent<engine::SpriteRenderer>(art.marker, engine::Vec2{kMarkerSize, kMarkerSize});
    marker.SetActive(false);
    return card;
}

// The `Animator` and `PopupCombo` sit on the root, while everything drawn is below "Pop". Keeping
// the two nodes apart stops the clip's scale keys from overwriting the scale given to the root.
std::unique_ptr<engine::Node> MakePopup() {
    auto popup = std::make_unique<engine::Node>("PopUpCombo");
    // The placement scales the popup's root; the animation scales "Pop" below it.
    engine::Node& pop = popup->CreateChild("Pop");
    engine::Node& cinta = ui::Box(pop, "Cinta", {kPopupAncho, kPopupAlto});
    // Half the height makes the banner's ends full half circles, with a radius of 78.
    const float radio = kPopupAlto / 2;
    // Opposite signs on facing sides move the shadow without changing its size.
    ui::Rounded(ui::Fill(cinta, "Sombra", {kPopupSombraPaso, -kPopupSombraPaso, -kPopupSombraPaso, kPopupSombraPaso}),
                kPopupSombra, radio);
    ui::Rounded(ui::Fill(cinta, "Borde"), kPopupBorde, radio);
    // The radius shrinks by the same 9 as the inset, to 69, so the white edge is equally wide
    // around the curves.
    ui::Rounded(ui::Fill(cinta, "Fondo", {9, 9, 9, 9}), kPopupFondo, radio - 9);
    ui::Rounded(ui::Fill(cinta, "Brillo", {24, kPopupAlto * 0.52f, 24, 16}), kPopupBrillo, radio - 16);
    auto& text = cinta.CreateChild("Texto");
    auto& label = text.AddComponent<engine::Label>("", kPopupLetra);
    label.SetBold(true);
    label.SetColor({1, 1, 1, 1});
    label.SetOutline(kPopupContorno, kPopupTinta);
    label.SetWrap(false);
    // Together with no wrapping, this keeps a long text on one line inside the box set below,
    // clear of the banner's round ends.
    label.SetShrinkToFit(true);
    label.SetBoxSize({kPopupAncho - 56, kPopupAlto - 24});
    // Pops in past its size, settles, holds, then rises a little as it fades.
    engine::AnimationClip clip("PopUpCombo", PopupCombo::kClipSeconds);
    clip.Scale("Pop", {{0.0f, {0.35f, 0.35f}},
                       {0.12f, {PopupCombo::kEscalaPop, PopupCombo::kEscalaPop}},
                       {0.22f, {1, 1}}});
    clip.Offset("Pop", {{0.0f, {0, 0}}, {0.7f, {0, 0}}, {1.0f, {0, 26}}});
    clip.Alpha("", {{0.0f, 0.6f}, {0.08f, 1}, {0.72f, 1}, {1.0f, 0}});
    auto& player = popup->AddComponent<engine::Animator>();
    player.AddClip(std::move(clip));
    auto& combo = popup->AddComponent<PopupCombo>();
    // These point into the tree being returned. Returning the `unique_ptr` passes on ownership
    // without moving the nodes, so the addresses stay valid.
    combo.anim = &player;
    combo.popupText = &label;
    combo.cinta = &cinta;
    return popup;
}

}  // namespace

void RegisterBoardTemplates(engine::Engine& engine) {
    // Held by both lambdas below, so it lives as long as either of them does.
    auto art = std::make_shared<BoardArt>();
    auto& templates = engine.templates();
    templates.Register(kCardTemplate, [art] {
        // Loading waits until a template is first built, so registering reads no assets. Whichever
        // of the card and board factories runs first does the reading, and the other finds it
        // done.
        art->Load(engine::Engine::Current());
        return MakeCard(*art);
    });
    templates.Register(kBoardTemplate, [art] {
        auto& eng = engine::Engine::Current();
        art->Load(eng);
        auto node = std::make_unique<engine::Node>("Tablero");
        auto& tablero = node->AddComponent<TableroFichas>();
        // The board receives a whole card tree of its own, made directly and not through the card
        // template.
        tablero.fichaPlantilla = MakeCard(*art);
        tablero.BackImage = art->backs;
        tablero.AudioCarta = art->carta;
        tablero.AudioEncuentraPareja = art->pareja;
        tablero.AudioCombo = art->combo;
        tablero.AudioCombo2 = art->combo2;
        tablero.AudioLucky = art->lucky;
        tablero.AudioError = art->fallo;
        return node;
    });
    templates.Register(kPopupComboTemplate, [] { return MakePopup(); });
}

}  // namespace board
