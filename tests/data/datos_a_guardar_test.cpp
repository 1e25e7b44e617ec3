// The progress record's queries over its level records.
#include "data/datos_a_guardar.h"

#include <gtest/gtest.h>

namespace {

using data::DatosAGuardar;

// Builds a record from pairs of level code and play count. Indexing the map creates each level
// with its other fields at their defaults; a code given twice keeps the last count.
DatosAGuardar WithLevels(std::initializer_list<std::pair<std::int32_t, std::int32_t>> codesAndPlays) {
    DatosAGuardar d;
    for (const auto& [code, plays] : codesAndPlays) d.datosNiveles[code].cantJugadasHistoricas = plays;
    return d;
}

TEST(DatosAGuardar, NewRecordHasTheDocumentedValues) {
    const DatosAGuardar d;
    EXPECT_EQ(d.VERSION, 6);
    EXPECT_EQ(d.partidasHastaRate, 20);
    EXPECT_TRUE(d.muestraRate);
    EXPECT_EQ(d.dontUpdVerString, "0");
    EXPECT_EQ(d.LogrosDesbloqueados, std::vector<std::string>{});
    EXPECT_EQ(d.EventosEnviados, std::vector<std::string>{});
    EXPECT_TRUE(d.datosNiveles.empty());
    EXPECT_EQ(d.segundosPropaganda + d.jugadasPropaganda + d.cantInterstitials + d.cantJugadasTot, 0);
    EXPECT_EQ(d.dontUpdateVersion, 0.0f);
    EXPECT_EQ(d.UltimoNivel(), 0);
}

TEST(DatosAGuardar, UltimoNivelCountsProgressiveLevelsOnly) {
    struct Case {
        DatosAGuardar datos;
        std::int32_t ultimo;
        std::int32_t jugadas;
    };
    // Codes up to 9999 can be the last level, while 10000, 10017 and 20001 cannot, and a negative
    // code leaves it at 0. Plays are summed over every code: 3, 10000, 12 and 10002 give last
    // level 12 and 1 + 4 + 2 + 1 = 8 plays. The final row shows the sum stopping at INT32_MAX
    // instead of overflowing.
    const Case cases[] = {
        {WithLevels({}), 0, 0},
        {WithLevels({{10001, 2}, {10017, 3}}), 0, 5},
        {WithLevels({{10000, 4}}), 0, 4},
        {WithLevels({{3, 1}, {10000, 4}, {12, 2}, {10002, 1}}), 12, 8},
        {WithLevels({{9999, 1}, {20001, 1}}), 9999, 2},
        {WithLevels({{-4, 1}}), 0, 1},
        {WithLevels({{1, INT32_MAX}, {2, INT32_MAX}}), 2, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.datos.UltimoNivel(), c.ultimo);
        EXPECT_EQ(c.datos.GetJugadasHistoricasUpdate(), c.jugadas);
    }
}

TEST(DatosAGuardar, CountersStopAtTheLargestValue) {
    // Starts one below the limit: the first call reaches it and the second must leave it there.
    std::int32_t counter = INT32_MAX - 1;
    data::Incrementar(counter);
    data::Incrementar(counter);
    EXPECT_EQ(counter, INT32_MAX);
}

}  // namespace
