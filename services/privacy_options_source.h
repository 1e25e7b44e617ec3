#pragma once

namespace services {

/// What the ads controller asks of the consent step that shares its object: whether the
/// consent form found that privacy options must be offered (children's ads are then tagged).
class PrivacyOptionsSource {
public:
    virtual ~PrivacyOptionsSource() = default;
    virtual bool PrivacyOptionsRequirement() const = 0;
};

}  // namespace services
