/*
 * Gets a registration token from disk or the kernel's random generator, and hands it and incoming
 * messages to listeners through the main loop. Start does nothing unless registration was enabled
 * first. It keeps a stored token only if it has the form MakeToken produces, and otherwise makes
 * and saves a new one. The closures posted by Start and Deliver check liveness_ first, since the
 * loop may run them after this object is gone.
 */
#include "platform/analytics/messaging.h"

#include "engine/core/log.h"
#include "engine/core/main_loop_queue.h"
#include "engine/store/atomic_file.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace analytics {
namespace {

bool LooksLikeToken(const std::string& text) {
    return text.size() == 64 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::string MakeToken() {
    std::array<unsigned char, 32> bytes{};
    // The kernel's generator, as a crypto library would use; 32 bytes never come short.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    // Each byte gives two digits, high half first: 175 becomes "af". The 32 bytes thus give the 64
    // characters LooksLikeToken asks for.
    for (unsigned char b : bytes) {
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    return token;
}

}  // namespace

Messaging::Messaging(engine::MainLoopQueue& mainLoop, std::filesystem::path tokenFile)
    : mainLoop_(mainLoop), tokenFile_(std::move(tokenFile)) {}

void Messaging::Start() {
    if (!registerOnInit_ || !token_.empty()) return;
    std::string kept = engine::ReadWholeFile(tokenFile_).value_or("");
    // The file is saved with a closing newline, which would otherwise make 65 characters and fail
    // the check.
    if (!kept.empty() && kept.back() == '\n') kept.pop_back();
    if (LooksLikeToken(kept)) {
        token_ = kept;
    } else {
        token_ = MakeToken();
        if (token_.empty()) {
            engine::Log::Error("push messaging: cannot make a registration token");
            return;
        }
        // A failed save is only logged; the token still serves this run.
        if (tokenFile_.empty()) {
            // read-only: the token lives for this run only
        } else if (auto error = engine::WriteFileAtomically(tokenFile_, token_ + "\n"))
            engine::Log::Error("push messaging: cannot keep the registration token: " + *error);
    }
    mainLoop_.Post([this, alive = liveness_.Watch()] {
        if (!alive.expired()) tokenReceived.Raise(token_);
    });
}

void Messaging::Deliver(PushMessage message) {
    mainLoop_.Post([this, alive = liveness_.Watch(), message = std::move(message)] {
        if (!alive.expired()) messageReceived.Raise(message);
    });
}

}  // namespace analytics
