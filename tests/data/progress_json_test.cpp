// The gamedata.dat document: exact text, member order, and reading damaged or odd documents.
#include "data/progress_json.h"
#include "tests/data/time_zone.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using data::DatosAGuardar;
using data::DatosNiveles;
using data::LocalDateTime;

// Unwraps a result that should hold a record. An error or a null document is recorded as a failure
// with its text, and a new record is returned so the calling test can go on without touching an
// empty value.
DatosAGuardar Decode(const std::string& json) {
    auto result = data::DecodeProgressJson(json);
    // The pointer is null when the result holds an error, which is why each use below tests it
    // first.
    const auto* document = std::get_if<data::ProgressDocument>(&result);
    EXPECT_TRUE(document) << json;
    EXPECT_TRUE(document && document->datos) << json;
    return document && document->datos ? *document->datos : DatosAGuardar{};
}

LocalDateTime At(int y, int mo, int d, int h, int mi, int s, std::int64_t fraction) {
    // A date that is not on the calendar throws here, which fails the calling test.
    return LocalDateTime::FromCivil({y, mo, d, h, mi, s, fraction}).value();
}

// The text is compared character by character, so it fixes the member order, the lack of spaces
// and the starting values of a new record, such as version 6 and a countdown of 20.
TEST(ProgressJson, NewRecordIsWrittenCompactInTheFileOrder) {
    EXPECT_EQ(data::EncodeProgressJson(DatosAGuardar{}),
              R"({"LogrosDesbloqueados":[],"segundosPropaganda":0,"jugadasPropaganda":0,"VERSION":6,)"
              R"("EventosEnviados":[],"partidasHastaRate":20,"muestraRate":true,"datosNiveles":{},)"
              R"("dontUpdateVersion":0.0,"dontUpdVerString":"0","cantInterstitials":0,"cantJugadasTot":0,)"
              R"("UltimoNivel":0})");
}

TEST(ProgressJson, LevelsNullsAndTheQueryAreWritten) {
    // Level dates are written with their local offset, so the expected -03:00 needs a fixed zone.
    data_test::ScopedTimeZone zone(data_test::BUENOS_AIRES);
    DatosAGuardar d;
    d.LogrosDesbloqueados.reset();
    d.EventosEnviados = {"jugadas_1", "level_\"5\"\n"};
    d.dontUpdVerString.reset();
    d.dontUpdateVersion = 3.1f;
    // The higher code is added first, yet level 7 must be written first. The order is by number,
    // since as text "10003" would come before "7".
    d.datosNiveles[10003] = {4200, 3100, 1, 40, At(2024, 12, 31, 23, 59, 59, 0), 2};
    d.datosNiveles[7] = {900, 700, 3, 25, At(2024, 3, 16, 9, 5, 30, 2'500'000), 2};
    // UltimoNivel comes out as 7 although 10003 is also present, so it is not simply the highest
    // code. The float 3.1f must appear as 3.1, without the extra digits it would show as a double.
    EXPECT_EQ(data::EncodeProgressJson(d),
              R"({"LogrosDesbloqueados":null,"segundosPropaganda":0,"jugadasPropaganda":0,"VERSION":6,)"
              R"("EventosEnviados":["jugadas_1","level_\"5\"\n"],"partidasHastaRate":20,"muestraRate":true,)"
              R"("datosNiveles":{"7":{"puntuacionMaxima":900,"puntuacionUltima":700,"estrellas":3,"movimientos":25,)"
              R"("ultimaJugada":"2024-03-16T09:05:30.25-03:00","cantJugadasHistoricas":2},)"
              R"("10003":{"puntuacionMaxima":4200,"puntuacionUltima":3100,"estrellas":1,"movimientos":40,)"
              R"("ultimaJugada":"2024-12-31T23:59:59-03:00","cantJugadasHistoricas":2}},)"
              R"("dontUpdateVersion":3.1,"dontUpdVerString":null,"cantInterstitials":0,"cantJugadasTot":0,)"
              R"("UltimoNivel":7})");
}

// Whole numbers get ".0", and with an exponent it goes before the e, as in 1.0e+20.
TEST(ProgressJson, FloatAlwaysCarriesADecimalPoint) {
    const std::pair<float, const char*> cases[] = {{0.0f, "0.0"}, {1.5f, "1.5"}, {-2.0f, "-2.0"},
                                                   {3.1f, "3.1"}, {1e20f, "1.0e+20"}, {1.25e-7f, "1.25e-07"}};
    for (const auto& [value, text] : cases) {
        DatosAGuardar d;
        d.dontUpdateVersion = value;
        const std::string json = data::EncodeProgressJson(d);
        // The comma in the searched text marks the end of the number, so 1.5 could not match a
        // longer 1.55.
        EXPECT_NE(json.find(std::string("\"dontUpdateVersion\":") + text + ","), std::string::npos) << json;
        EXPECT_EQ(Decode(json).dontUpdateVersion, value) << text;
    }
}

// The values sit at the edges: both 32-bit limits, an empty string beside a null list, text
// outside ASCII, a negative level code, and the first and last dates. Version 1 must come back as
// 1, so reading the document does not upgrade it.
TEST(ProgressJson, EveryMemberSurvivesARoundTrip) {
    DatosAGuardar d;
    d.LogrosDesbloqueados = {"primer_nivel", "ñandú ☃"};
    d.segundosPropaganda = -7;
    d.jugadasPropaganda = INT32_MAX;
    d.VERSION = 1;
    d.EventosEnviados.reset();
    d.partidasHastaRate = 0;
    d.muestraRate = false;
    d.dontUpdateVersion = 0.1f;
    d.dontUpdVerString = "";
    d.cantInterstitials = INT32_MIN;
    d.cantJugadasTot = 12;
    d.datosNiveles[1] = {1, 2, 3, 4, At(2024, 1, 1, 0, 0, 0, 1), 5};
    d.datosNiveles[80] = {0, 0, 0, 0, LocalDateTime(), 0};
    d.datosNiveles[-3] = {9, 9, 9, 9, LocalDateTime(LocalDateTime::MAX_TICKS), 9};
    d.datosNiveles[10000] = {1, 1, 1, 1, LocalDateTime::Now(), 1};
    EXPECT_EQ(Decode(data::EncodeProgressJson(d)), d);
}

TEST(ProgressJson, ReadsOntoANewRecord) {
    DatosAGuardar expected;
    expected.cantJugadasTot = 0;
    expected.partidasHastaRate = 3;
    // cantJugadasTot missing, an unknown member, and UltimoNivel which is only ever computed.
    EXPECT_EQ(Decode(R"({"partidasHastaRate":3,"otroCampo":{"a":[1,2]},"UltimoNivel":55})"), expected);
    // An empty object is a valid document and gives a new record, unlike the null document further
    // down.
    EXPECT_EQ(Decode("{}"), DatosAGuardar{});
}

// A null that is present differs from a missing member. Missing ones keep the new record's empty
// lists and "0", while null clears them.
TEST(ProgressJson, NullMembersBecomeNull) {
    const DatosAGuardar d = Decode(R"({"LogrosDesbloqueados":null,"EventosEnviados":null,"dontUpdVerString":null})");
    EXPECT_FALSE(d.LogrosDesbloqueados);
    EXPECT_FALSE(d.EventosEnviados);
    EXPECT_FALSE(d.dontUpdVerString);
}

// One unusable member never spoils the document: it is ignored and the rest is still read. Numbers
// must fit their type, so -2147483649, one below the 32-bit minimum, and 1e300, too large for a
// float, are ignored. A list with one wrong element is dropped whole, so ["a",{}] does not leave
// "a" behind.
TEST(ProgressJson, MembersOfTheWrongTypeKeepTheirNewRecordValues) {
    const char* documents[] = {
        R"({"VERSION":"6","partidasHastaRate":true,"muestraRate":1,"cantJugadasTot":1.5})",
        R"({"segundosPropaganda":4294967296,"jugadasPropaganda":-2147483649,"cantInterstitials":[]})",
        R"({"datosNiveles":null,"LogrosDesbloqueados":"a","EventosEnviados":[1,2],"dontUpdVerString":5})",
        R"({"datosNiveles":[1,2],"dontUpdateVersion":"0.5","LogrosDesbloqueados":{"a":1}})",
        R"({"dontUpdateVersion":1e300,"EventosEnviados":["a",{}]})",
    };
    for (const char* json : documents) EXPECT_EQ(Decode(json), DatosAGuardar{}) << json;
}

// A level needs a key that is entirely a 32-bit number and an object as its value. That rules out
// "x", "12a", the empty key, 99999999999 and the null under "4", leaving levels 2 and 3.
TEST(ProgressJson, DamagedLevelEntriesAreSkippedOrKeepTheirDefaults) {
    const DatosAGuardar d = Decode(
        R"({"datosNiveles":{"x":{"estrellas":1},"12a":{},"":{},"99999999999":{},"4":null,)"
        R"("2":{"estrellas":"3","puntuacionMaxima":500,"ultimaJugada":"ayer"},)"
        R"("3":{"ultimaJugada":"2024-03-15T18:30:00","cantJugadasHistoricas":2.0}}})");
    ASSERT_EQ(d.datosNiveles.size(), 2u);
    const DatosNiveles& two = d.datosNiveles.at(2);
    // The quoted "3" is not turned into a number, and the score beside it is still read.
    EXPECT_EQ(two.estrellas, 0);
    EXPECT_EQ(two.puntuacionMaxima, 500);
    EXPECT_LE(two.ultimaJugada, LocalDateTime::Now());  // an unreadable date: made now
    // The current time cannot be matched exactly, so a date within the last minute is accepted.
    EXPECT_GT(two.ultimaJugada, LocalDateTime(LocalDateTime::Now().ticks() - 60 * LocalDateTime::TICKS_PER_SECOND));
    EXPECT_EQ(d.datosNiveles.at(3).ultimaJugada, At(2024, 3, 15, 18, 30, 0, 0));
    // A number written as 2.0 is accepted because it is whole, whereas 1.5 is refused in the test
    // above.
    EXPECT_EQ(d.datosNiveles.at(3).cantJugadasHistoricas, 2);
}

// A null document is a successful read without a record, not an error, so callers have to check
// datos before using it. The Decode helper does not fit here because it treats a missing record as
// a failure.
TEST(ProgressJson, NullDocumentGivesNoRecord) {
    auto result = data::DecodeProgressJson(" null ");
    ASSERT_TRUE(std::holds_alternative<data::ProgressDocument>(result));
    EXPECT_FALSE(std::get<data::ProgressDocument>(result).datos);
}

// The whole text must be a single object. Characters after its end, bytes that are not valid UTF-8
// and a byte order mark cut short after two bytes are all errors.
TEST(ProgressJson, TextThatIsNotAnObjectIsAnError) {
    for (const char* json : {"", "{", "[]", "5", "\"datos\"", "{\"VERSION\":6}x", "{\"a\":\"\xff\"}", "\xef\xbb"})
        EXPECT_TRUE(std::holds_alternative<data::ProgressError>(data::DecodeProgressJson(json))) << json;
}

}  // namespace
