/*
 * Lets code press a button, ignored while disabled or inactive.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
    if (interactable() && isActiveAndEnabled()) OnClicked();
}

}  // namespace engine
