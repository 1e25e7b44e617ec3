/*
 * Builds the style table from its member defaults on the first call and returns that same object
 * afterwards.
 */
#include "ui/style.h"

namespace ui {

const Style& style() {
    static const Style table;
    return table;
}

}  // namespace ui
