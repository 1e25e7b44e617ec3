#pragma once
#include "engine/core/event.h"
#include "engine/scene/handle.h"
#include "platform/analytics/push_message.h"

#include <filesystem>
#include <string>

namespace engine {
class MainLoopQueue;
}

namespace analytics {

/// Push messaging. The registration token is made once and kept in `tokenFile`; both
/// notifications are raised on the main loop.
class Messaging {
public:
    Messaging(engine::MainLoopQueue& mainLoop, std::filesystem::path tokenFile);

    engine::Event<const PushMessage&> messageReceived;
    engine::Event<const std::string&> tokenReceived;

    void SetTokenRegistrationOnInitEnabled(bool enabled) { registerOnInit_ = enabled; }
    /// With registration on, loads or makes the token and hands it to `tokenReceived`.
    void Start();
    /// The registration token; empty before `Start`.
    const std::string& token() const { return token_; }
    /// A message arrives (from any thread); `messageReceived` is raised on the main loop.
    void Deliver(PushMessage message);

private:
    engine::MainLoopQueue& mainLoop_;
    std::filesystem::path tokenFile_;
    bool registerOnInit_ = false;
    std::string token_;
    engine::Liveness liveness_;
};

}  // namespace analytics
