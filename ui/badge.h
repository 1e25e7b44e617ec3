#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace ui {

/// A small round counter over a corner of a button (hints left, tickets): shows `valor`,
/// hidden while it is 0 unless `showZero`. `dump` shows `valor`.
class Badge : public engine::Component {
public:
    bool showZero = false;

    int valor() const { return valor_; }
    void SetValor(int valor);

    void ExposeState(nlohmann::json& state) const override;

private:
    friend Badge& AddBadge(engine::Node&, const std::string&);
    void Refresh();
    int valor_ = 0;
    engine::Ref<engine::Label> text_;
};

/// Adds a badge "<name>" (its number in "<name>/Numero") over the top-right corner of
/// `host`; a row or column that holds `host` leaves it there.
Badge& AddBadge(engine::Node& host, const std::string& name = "Badge");

}  // namespace ui
