// gamedata.bin of older game versions: reading the record and bringing it up to date.
#include "data/legacy_progress.h"
#include "platform/nrbf/legacy_progress_stream.h"
#include "tests/data/record_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using data::DatosAGuardar;
using data_test::Fixture;

// Each parameter is the base name of a pair: the test reads name.bin and expected/name.txt, so a
// name added to the list below needs both files.
class LegacyFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(LegacyFixture, DecodesToWhatTheOldGameWrote) {
    const std::string name = GetParam();
    std::string error;
    const auto datos = data::DecodeLegacyProgress(Fixture(name + ".bin"), &error);
    ASSERT_TRUE(datos) << error;
    // The whole record is compared as text, so a change in any member that ProgressText prints
    // fails here with both versions shown.
    EXPECT_EQ(data_test::ProgressText(*datos), Fixture("expected/" + name + ".txt"));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LegacyFixture,
                         ::testing::Values("progress-v1-3levels", "progress-v6", "progress-nulls"));

// Refusing a stream takes two things: no record comes back, and the error text is filled in so a
// caller has something to report. The last name in the list holds settings, not progress, and must
// be refused just like a damaged stream.
TEST(LegacyProgress, DamagedOrForeignStreamsAreErrors) {
    for (const char* name : {"damaged-empty.bin", "damaged-truncated.bin", "damaged-rectype.bin", "settings-default.bin"}) {
        std::string error;
        EXPECT_FALSE(data::DecodeLegacyProgress(Fixture(name), &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string bytes = Fixture("progress-v6.bin");
    // This same fixture decodes whole in the test above, so the failure can only come from the
    // lost tail. The fixture has to stay longer than 40 bytes, since the unsigned subtraction
    // would otherwise wrap to a huge size.
    bytes.resize(bytes.size() - 40);
    EXPECT_FALSE(data::DecodeLegacyProgress(bytes));
}

TEST(LegacyProgress, MembersAnOlderVersionLackedReadAsZeroOrNull) {
    nrbf::LegacyProgressValues old;
    old.version = 3;
    old.games_until_rate = 4;
    old.show_rate = true;
    // The first value becomes the key in datosNiveles and the last becomes cantJugadasHistoricas,
    // here 5 and 3.
    old.levels = std::vector<nrbf::LegacyLevel>{{5, 100, 90, 2, 12, {638461242000000000, nrbf::DateTimeKind::Local}, 3}};
    // The writer leaves these members out of the stream altogether, which is different from
    // writing them as null or zero.
    old.omitted_members = {"EventosEnviados", "dontUpdateVersion", "dontUpdVerString", "cantInterstitials",
                           "cantJugadasTot", "LogrosDesbloqueados"};
    const auto datos = data::DecodeLegacyProgress(nrbf::write_legacy_progress_stream(old));
    ASSERT_TRUE(datos);
    EXPECT_FALSE(datos->LogrosDesbloqueados);
    EXPECT_FALSE(datos->EventosEnviados);
    EXPECT_FALSE(datos->dontUpdVerString);
    // Level 5 counts 3 games, yet the total stays 0: decoding does not add levels up.
    // UpgradeLegacyProgress does that for records below version 6.
    EXPECT_EQ(datos->cantJugadasTot, 0);
    EXPECT_EQ(datos->VERSION, 3);
    EXPECT_EQ(datos->partidasHastaRate, 4);
    ASSERT_EQ(datos->datosNiveles.count(5), 1u);
    EXPECT_EQ(datos->datosNiveles.at(5).ultimaJugada.ticks(), 638461242000000000);
    EXPECT_EQ(datos->datosNiveles.at(5).cantJugadasHistoricas, 3);
}

// The old writer stored any float; the progress file writes a non-finite one as 0.0.
TEST(LegacyProgress, NonFiniteDontUpdateVersionIsCarriedAsZero) {
    for (const float odd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        nrbf::LegacyProgressValues old;
        old.version = 6;
        old.total_games = 50;
        old.dont_update_version = odd;
        old.levels = std::vector<nrbf::LegacyLevel>{{30, 1500, 1500, 3, 20, {638461242000000000, nrbf::DateTimeKind::Local}, 50}};
        std::string error;
        const auto datos = data::DecodeLegacyProgress(nrbf::write_legacy_progress_stream(old), &error);
        ASSERT_TRUE(datos) << odd << ": " << error;
        // NaN compares unequal to everything, so this also proves that it was replaced. The checks
        // below show that the odd float costs the record none of its other values.
        EXPECT_EQ(datos->dontUpdateVersion, 0.0f);
        EXPECT_EQ(datos->cantJugadasTot, 50);
        EXPECT_EQ(datos->datosNiveles.at(30).puntuacionMaxima, 1500);
    }
}

// Only dates marked as UTC are shifted. Both levels carry the same ticks and differ just in their
// kind, and the unspecified one must keep its ticks as they are.
TEST(LegacyProgress, UtcDatesBecomeLocalTime) {
    nrbf::LegacyProgressValues old;
    old.version = 6;
    const std::int64_t utc = 638461242000000000;
    old.levels = std::vector<nrbf::LegacyLevel>{{1, 0, 0, 0, 0, {utc, nrbf::DateTimeKind::Utc}, 1},
                                                {2, 0, 0, 0, 0, {utc, nrbf::DateTimeKind::Unspecified}, 1}};
    const auto datos = data::DecodeLegacyProgress(nrbf::write_legacy_progress_stream(old));
    ASSERT_TRUE(datos);
    // No time zone is set in this test, so the expected date is computed for the machine's own
    // zone instead of being a fixed number.
    EXPECT_EQ(datos->datosNiveles.at(1).ultimaJugada, data::LocalDateTime::FromUtcTicks(utc));
    EXPECT_EQ(datos->datosNiveles.at(2).ultimaJugada.ticks(), utc);
}

// The steps add up, each applying to records below a certain version. Below 2 the countdown is
// fetched and the prompt turned on, below 3 the sent events are emptied, below 4 dontUpdateVersion
// is zeroed, below 5 the interstitials are zeroed, and below 6 the total is recounted from the
// levels. A version 4 record therefore keeps its 1.5 but loses its interstitial and gets 6 games.
TEST(LegacyProgress, UpgradeFollowsTheRecordsVersion) {
    struct Case {
        std::int32_t version;
        std::int32_t partidasHastaRate;
        bool muestraRate;
        bool eventosVaciados;
        float dontUpdateVersion;
        std::int32_t cantInterstitials;
        std::int32_t cantJugadasTot;
    };
    // The record before: countdown 3, prompt off, one event sent, 1.5, one interstitial, 99
    // games counted; its levels hold 6 games. The remote interval is 7.
    const Case cases[] = {
        {0, 7, true, true, 0.0f, 0, 6},   {1, 7, true, true, 0.0f, 0, 6},   {2, 3, false, true, 0.0f, 0, 6},
        {3, 3, false, false, 0.0f, 0, 6}, {4, 3, false, false, 1.5f, 0, 6}, {5, 3, false, false, 1.5f, 1, 6},
        {6, 3, false, false, 1.5f, 1, 99}, {7, 3, false, false, 1.5f, 1, 99},
    };
    for (const Case& c : cases) {
        DatosAGuardar d;
        d.VERSION = c.version;
        d.partidasHastaRate = 3;
        d.muestraRate = false;
        d.EventosEnviados = {"jugadas_1"};
        d.dontUpdateVersion = 1.5f;
        d.cantInterstitials = 1;
        d.cantJugadasTot = 99;
        // Three levels of 2 games make 6, well apart from the stored 99, so the result tells a
        // recount from a kept total. Code 10003 counts like the others.
        for (std::int32_t code : {1, 2, 10003}) d.datosNiveles[code].cantJugadasHistoricas = 2;
        int asked = 0;
        // The comma expression counts the call and then returns 7 as the interval.
        data::UpgradeLegacyProgress(d, [&] { return ++asked, 7; });
        SCOPED_TRACE(c.version);
        // The upgrade leaves the version number alone, even for old records.
        EXPECT_EQ(d.VERSION, c.version);
        EXPECT_EQ(d.partidasHastaRate, c.partidasHastaRate);
        EXPECT_EQ(d.muestraRate, c.muestraRate);
        // The list is dereferenced, so emptied means an empty list and not a null one.
        EXPECT_EQ(d.EventosEnviados->empty(), c.eventosVaciados);
        EXPECT_EQ(d.dontUpdateVersion, c.dontUpdateVersion);
        EXPECT_EQ(d.cantInterstitials, c.cantInterstitials);
        EXPECT_EQ(d.cantJugadasTot, c.cantJugadasTot);
        // The interval is asked for once when it is needed and not at all from version 2 on.
        EXPECT_EQ(asked, c.version < 2 ? 1 : 0);
    }
}

}  // namespace
