// A game opened on a deck that the download pass is still fetching (a first run) waits for
// it and starts when it lands; a download that fails shows the load error naming its cause.
// The decks come from a real HTTP server on loopback.
#include "tests/session/loopback_decks.h"
#include "tests/session/solo_fixture.h"

#include "session/ui_espera_tema.h"

namespace solo_test {
namespace {

using session::enmEstadoJuego;
using testing_support::HttpFault;

constexpr const char* kEspera = "MainCanvas/EsperaTema";
constexpr const char* kMensaje = "MainCanvas/MenuErrorCarga/Caja/Mensaje";
constexpr const char* kReintentar = "MainCanvas/MenuErrorCarga/Caja/BotonReintentar";

class DeckWaitTest : public SoloTest {
protected:
    void SetUp() override {
        SoloTest::SetUp();
        host.Configure(*engine);
    }
    void Fault(const std::string& key, HttpFault fault, int ms = 0) { host.Fault(key, fault, ms); }
    /// The start-up's pass begins, and the game opens on `tema` while it runs.
    void OpenDuringThePass(const std::string& tema) {
        decks::ContentManager::Instance().InitContent();
        auto params = std::make_shared<ui::SceneParam::Map>();
        (*params)["t_juego"] = "rapido";
        (*params)["nivel"] = "1";
        (*params)["tema"] = tema;
        ui::SceneParam::Load(session::kProgresivoScreen, params);
        engine->Frame();  // the screen opens
        engine->Frame();  // its controller sets up
        ASSERT_NE(Lm(), nullptr);
    }
    /// Frames until the board is in play or the load error shows; the waiting panel's
    /// progress as it was seen on the way.
    std::vector<float> UntilTheDeckIsThere() {
        std::vector<float> seen;
        for (int i = 0; i < 600 && Lm()->EstadoJuego == enmEstadoJuego::PreActivo && !Visible(kError); ++i) {
            if (Visible(kEspera)) seen.push_back(engine->FindNode(kEspera)->GetComponent<session::UIEsperaTema>()->progreso());
            engine->Frame();
        }
        return seen;
    }
    std::vector<nlohmann::json> Reports() const { return Lines("nonfatal.jsonl"); }

    testing_support::LoopbackDecks host;
};

TEST_F(DeckWaitTest, ADeckStillDownloadingIsWaitedForAndTheBoardStartsWhenItLands) {
    Fault("c_ropa", HttpFault::Drip, 1);  // slow, but it all arrives
    OpenDuringThePass("c_banderas");
    EXPECT_TRUE(Visible(kEspera));
    EXPECT_FALSE(Visible(kError));
    EXPECT_TRUE(Lm()->esperandoTema());
    const std::vector<float> seen = UntilTheDeckIsThere();

    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the progress went back";
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Activo);
    EXPECT_FALSE(Visible(kEspera));
    EXPECT_FALSE(Visible(kError));
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Lm()->cartasTema().size(), 36u);
    EXPECT_TRUE(Reports().empty());
    // The waiting took no time off the game.
    EXPECT_LT(Lm()->TiempoSegundos, 0.2f);
}

struct Fallo {
    const char* name;
    const char* tema;
    HttpFault fault;
    const char* reachable;
    const char* mensaje;  ///< the load error's text
    bool report;          ///< a crash report is due (a deck of the catalogue)
};

class DeckFailureTest : public DeckWaitTest, public ::testing::WithParamInterface<Fallo> {};

TEST_P(DeckFailureTest, AFailedDownloadShowsTheLoadErrorWithItsCauseAndOneReport) {
    const Fallo& c = GetParam();
    ASSERT_TRUE(engine->settings().Set("network.reachable", c.reachable));
    Fault("c_ropa", c.fault);
    Fault("c_banderas", c.fault);
    OpenDuringThePass(c.tema);
    UntilTheDeckIsThere();
    RunFrames(5);

    ASSERT_TRUE(Visible(kError));
    EXPECT_FALSE(Visible(kEspera));
    EXPECT_EQ(Text(kMensaje), c.mensaje);
    EXPECT_TRUE(Visible(kReintentar));
    EXPECT_EQ(Board(), nullptr);
    const auto reports = Reports();
    if (c.report) {
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0]["message"], std::string("No se pudo cargar el tema: ") + c.tema +
                                             ". El estado es: DescargaPendiente");
    } else {
        EXPECT_TRUE(reports.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DeckFailureTest,
    ::testing::Values(
        Fallo{"NoNetwork", "c_banderas", HttpFault::None, "no",
              "No hay conexión a internet y este mazo aún no está en el dispositivo. Conéctate y vuelve a intentarlo.", true},
        Fallo{"ConnectionCut", "c_banderas", HttpFault::DropMidBody, "yes",
              "No hay conexión a internet y este mazo aún no está en el dispositivo. Conéctate y vuelve a intentarlo.", true},
        Fallo{"Damaged", "c_banderas", HttpFault::WrongBytes, "yes",
              "La descarga de este mazo llegó dañada. Vuelve a intentarlo para descargarlo de nuevo.", true},
        Fallo{"HostError", "c_banderas", HttpFault::NotFound, "yes",
              "No se pudieron descargar las cartas de este mazo. Vuelve a intentarlo dentro de un rato.", true},
        Fallo{"UnknownDeck", "c_nada", HttpFault::None, "yes",
              "Este mazo no existe en el catálogo. Vuelve al menú y elige otro.", false}),
    [](const auto& caso) { return std::string(caso.param.name); });

TEST_F(DeckWaitTest, RetryAfterAFailedDownloadFetchesTheDeckAgainAndStartsTheBoard) {
    Fault("c_banderas", HttpFault::WrongBytes);
    OpenDuringThePass("c_banderas");
    UntilTheDeckIsThere();
    ASSERT_TRUE(Visible(kError));

    host.server.ClearFaults();
    TapNode(kReintentar);
    ASSERT_EQ(opened.size(), 2u);
    engine->Frame();
    UntilTheDeckIsThere();
    EXPECT_EQ(Lm()->EstadoJuego, enmEstadoJuego::Activo);
    EXPECT_FALSE(Visible(kError));
    EXPECT_EQ(Reports().size(), 1u) << "only the failed download was reported";
}

}  // namespace
}  // namespace solo_test
