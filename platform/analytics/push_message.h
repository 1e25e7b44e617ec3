#pragma once
#include <map>
#include <string>

namespace analytics {

/// A push message as the messaging service delivers it.
struct PushMessage {
    std::string from;  ///< the sender
    std::map<std::string, std::string> data;
};

}  // namespace analytics
