#pragma once

namespace consent {
class ConsentFormPanel;
}
namespace engine {
class Node;
}

namespace services {

/// The look of the consent form on its overlay: "Formulario/Caja" with the first page
/// ("Pagina1": the message, accept all, reject all, manage options) and the choices page
/// ("Pagina2": a switch per purpose "Proposito_1" … "Proposito_11", confirm, back).
void BuildConsentFormView(engine::Node& overlay, consent::ConsentFormPanel& panel);

}  // namespace services
