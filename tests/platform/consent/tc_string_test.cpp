/*
 * Checks the consent string from two sides. The fixture takes the consent SDK through update,
 * load, show and answer, then compares the stored preferences with the expected bits and has the
 * IAB's JavaScript decoder read the string back. That test needs node and an npm package,
 * installed into the build folder on first use, and is skipped when they cannot be had. A second
 * test needs neither: it encodes fixed values and compares the result with a known string.
 */
#include "engine/core/engine.h"
#include "platform/consent/application_preferences.h"
#include "platform/consent/consent_form.h"
#include "platform/consent/consent_information.h"
#include "platform/consent/tc_string.h"
#include "platform/consent/tcf_keys.h"
#include "tests/support/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = fs::path(GEMELAS_SOURCE_ASSETS).parent_path();
const fs::path kDecoderSource = kSourceDir / "tests" / "platform" / "consent" / "tcf";
// The decoder is installed from npm into the build folder on first use.
const fs::path kDecoderDir = fs::path(GEMELAS_GENERATED_DIR).parent_path() / "tcf-decoder";

// Returns what the shell command printed. The status is the raw value from pclose, or -1 if the
// command could not be started; 0 means it ran and succeeded.
std::string Run(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        *status = -1;
        return out;
    }
    char buffer[4096];
    // Output is appended by byte count, chunk by chunk, until fread returns 0 at the end of the
    // stream.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    *status = pclose(pipe);
    return out;
}

/// Empty when the decoder is ready, else why it is not.
std::string EnsureDecoder() {
    // This file marks a finished install, so later runs need neither npm nor the network.
    if (fs::exists(kDecoderDir / "node_modules" / "@iabtcf" / "core" / "package.json")) return {};
    int status = 0;
    Run("node --version >/dev/null 2>&1", &status);
    if (status != 0) return "node is not installed";
    fs::create_directories(kDecoderDir);
    // npm ci needs both files and installs exactly the versions in the lock file. They are copied
    // so that node_modules ends up in the build folder and not among the sources.
    for (const char* file : {"package.json", "package-lock.json"})
        fs::copy_file(kDecoderSource / file, kDecoderDir / file, fs::copy_options::overwrite_existing);
    const std::string log = Run("npm ci --no-audit --no-fund --loglevel=error --prefix '" + kDecoderDir.string() +
                                    "' 2>&1",
                                &status);
    if (status != 0) return "npm could not install @iabtcf/core (is the registry reachable?): " + log;
    return {};
}

// The script lies in the source tree and its package in the build folder, so NODE_PATH joins the
// two. Error output is merged in to explain a failure, which gives a null value for the caller to
// check.
nlohmann::json Decode(const std::string& tcString) {
    int status = 0;
    const std::string out = Run("NODE_PATH='" + (kDecoderDir / "node_modules").string() + "' node '" +
                                    (kDecoderSource / "decode.js").string() + "' '" + tcString + "' 2>&1",
                                &status);
    EXPECT_EQ(status, 0) << out;
    return status == 0 ? nlohmann::json::parse(out) : nlohmann::json();
}

// Turns a bit string into the list of ids the decoder returns. Ids start at 1, so "10100010001"
// becomes 1, 3, 7, 11.
std::vector<int> Ones(const std::string& bits) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i] == '1') ids.push_back(static_cast<int>(i) + 1);
    return ids;
}

class TcStringTest : public testing_support::EngineTest {
protected:
    /// Runs the SDK up to a shown form, lets `answer` dismiss it, and returns the preferences.
    consent::ApplicationPreferences Answer(const std::function<void(consent::ConsentFormPanel&)>& answer) {
        consent::ConsentInformation sdk(*engine);
        std::unique_ptr<consent::ConsentForm> form;
        bool dismissed = false;
        EXPECT_FALSE(sdk.Update({}, [](auto) {}));
        // The update must have finished before a form can be loaded, so each step of the sequence
        // is followed by a frame.
        RunFrames(1);
        EXPECT_FALSE(sdk.LoadForm([&](std::unique_ptr<consent::ConsentForm> f, auto) { form = std::move(f); }));
        RunFrames(1);
        EXPECT_TRUE(form);
        // EXPECT does not stop the function, so a missing form has to be guarded against here, as
        // the missing overlay is below.
        if (form) {
            EXPECT_FALSE(form->Show([&](auto error) { dismissed = !error; }));
        }
        RunFrames(1);
        engine::Node* overlay = engine->FindNode("ConsentForm");
        EXPECT_NE(overlay, nullptr);
        if (overlay) answer(*overlay->GetComponent<consent::ConsentFormPanel>());
        RunFrames(2);
        EXPECT_TRUE(dismissed);
        // The answer is read through a new object, so it comes from what was stored in the engine
        // and not from the form.
        return consent::ApplicationPreferences(*engine);
    }
};

TEST_F(TcStringTest, TheIabDecoderReadsTheSameAnswerTheFormWrote) {
    // A machine without node or a reachable registry skips the test instead of failing it.
    if (const std::string why = EnsureDecoder(); !why.empty())
        GTEST_SKIP() << "the TC string is not checked with the IAB reference decoder: " << why;
    struct Case {
        const char* name;
        std::function<void(consent::ConsentFormPanel&)> answer;
        const char* purposes;
        const char* legitimateInterests;
        const char* specialFeatures;
    };
    // Even "accept all" sets legitimate interest only for 2 and 7 to 11, since the framework does
    // not allow it for purposes 1 and 3 to 6. So choosing 1, 3, 7 and 11 leaves just 7 and 11 in
    // that column.
    const std::vector<Case> cases{
        {"accept all", [](auto& p) { p.AcceptAll(); }, "11111111111", "01000011111", "11"},
        {"reject all", [](auto& p) { p.RejectAll(); }, "00000000000", "00000000000", "00"},
        {"purposes 1, 3, 7 and 11",
         [](auto& p) {
             p.ShowChoices();
             for (int purpose : {1, 3, 7, 11}) p.SetPurpose(purpose, true);
             p.Confirm();
         },
         "10100010001", "00000010001", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartEngine();
        // Taken before the form is answered, as the lower bound for the creation time checked
        // below.
        const auto before = std::chrono::system_clock::now();
        auto prefs = Answer(c.answer);
        EXPECT_EQ(prefs.GetString(consent::tcf::PURPOSE_CONSENTS), c.purposes);
        EXPECT_EQ(prefs.GetString(consent::tcf::PURPOSE_LEGITIMATE_INTERESTS), c.legitimateInterests);
        EXPECT_EQ(prefs.GetString(consent::tcf::SPECIAL_FEATURES_OPT_INS), c.specialFeatures);
        EXPECT_EQ(prefs.GetInt(consent::tcf::CMP_SDK_ID), 4000);
        EXPECT_EQ(prefs.GetInt(consent::tcf::CMP_SDK_VERSION), 1);
        EXPECT_EQ(prefs.GetInt(consent::tcf::POLICY_VERSION), 4);
        EXPECT_EQ(prefs.GetInt(consent::tcf::GDPR_APPLIES, -1), 1);
        EXPECT_EQ(prefs.GetString(consent::tcf::PUBLISHER_CC), "ES");
        // The fallback of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(prefs.GetInt(consent::tcf::PURPOSE_ONE_TREATMENT, -1), 0);
        EXPECT_EQ(prefs.GetInt(consent::tcf::USE_NON_STANDARD_TEXTS, -1), 0);
        // Only the presence of the vendor keys is checked, not their contents.
        EXPECT_TRUE(prefs.store().HasKey(consent::tcf::VENDOR_CONSENTS));
        EXPECT_TRUE(prefs.store().HasKey(consent::tcf::VENDOR_LEGITIMATE_INTERESTS));

        const nlohmann::json tc = Decode(prefs.GetString(consent::tcf::TC_STRING));
        // Stops here when decoding failed, before the null value is indexed.
        ASSERT_TRUE(tc.is_object());
        EXPECT_EQ(tc["version"], 2);
        EXPECT_EQ(tc["cmpId"], 4000);
        EXPECT_EQ(tc["policyVersion"], 4);
        EXPECT_EQ(tc["publisherCountryCode"], "ES");
        EXPECT_EQ(tc["purposeConsents"].get<std::vector<int>>(), Ones(c.purposes));
        EXPECT_EQ(tc["purposeLegitimateInterests"].get<std::vector<int>>(), Ones(c.legitimateInterests));
        EXPECT_EQ(tc["specialFeatureOptins"].get<std::vector<int>>(), Ones(c.specialFeatures));
        const auto created = std::chrono::milliseconds(tc["created"].get<std::int64_t>());
        const auto since = created - std::chrono::duration_cast<std::chrono::milliseconds>(before.time_since_epoch());
        // The string keeps tenths of a second, so cutting off the rest can place the creation up
        // to 99 ms before the start; -200 leaves room for that.
        EXPECT_GT(since.count(), -200) << "created at the time of the answer (to the decisecond)";
        EXPECT_LT(since.count(), 60'000);
        EXPECT_EQ(tc["lastUpdated"], tc["created"]);
    }
}

TEST(TcStringEncodingTest, KnownCoreSegment) {
    // A string the IAB decoder reads as purposes 1, 7 and 11, LI 2, special feature 2, CMP 4000.
    consent::TcCore core;
    // A fixed time in tenths of a second, 1766998800 s since the epoch, keeps the encoded text the
    // same on every run.
    core.createdDeciseconds = core.lastUpdatedDeciseconds = 17669988000;
    core.cmpId = 4000;
    core.cmpVersion = 1;
    core.consentLanguage = "ES";
    core.publisherCC = "ES";
    core.vendorListVersion = 80;
    // The arrays count from 0 and the ids from 1, so indexes 0, 6 and 10 are purposes 1, 7 and 11.
    core.purposeConsents[0] = core.purposeConsents[6] = core.purposeConsents[10] = true;
    core.specialFeatureOptIns[1] = true;
    core.purposeLegitimateInterests[1] = true;
    EXPECT_EQ(consent::EncodeTcString(core), "CQdNp6gQdNp6g-gABAESBQEkAIIgAEAAAAiQAAAAAAAA");
}

}  // namespace
