#pragma once
#include "engine/scene/math.h"

namespace ui {

/// The game's look as one table: every colour, font size, gap, standard size and art name a
/// screen uses comes from here (`style().colors.ink`), so no builder repeats a literal. Sizes
/// are canvas units of the portrait 1080 × 1920 reference canvas.
struct Palette {
    engine::Color ink{0.20f, 0.13f, 0.45f, 1};            ///< dark text on light panels
    engine::Color inkSoft{0.42f, 0.36f, 0.62f, 1};        ///< captions on light panels
    engine::Color white{1, 1, 1, 1};
    engine::Color onDark{1, 1, 1, 0.86f};                 ///< captions on dark boxes
    engine::Color shadow{0, 0, 0, 0.25f};                 ///< text outlines on buttons
    engine::Color header{0.16f, 0.11f, 0.42f, 0.80f};     ///< the header bar
    engine::Color displayBox{1, 1, 1, 0.16f};             ///< a display box on the header
    engine::Color table{0.10f, 0.07f, 0.32f, 0.38f};      ///< backdrop behind the board
    engine::Color veil{0.05f, 0.03f, 0.18f, 0.66f};       ///< dim behind a modal panel
    engine::Color waiting{0.06f, 0.04f, 0.20f, 0.58f};    ///< veil over a side that waits
    engine::Color rule{0.48f, 0.36f, 0.84f, 0.35f};       ///< a thin line between figures
    engine::Color gold{1.0f, 0.80f, 0.22f, 1};
    engine::Color goldShadow{0.25f, 0.12f, 0.02f, 0.8f};
    engine::Color badge{0.90f, 0.18f, 0.22f, 1};          ///< a counter badge's disc
    engine::Color blue{0.20f, 0.47f, 0.95f, 1};           ///< versus side 0
    engine::Color blueDark{0.10f, 0.25f, 0.62f, 1};
    engine::Color red{0.94f, 0.26f, 0.31f, 1};            ///< versus side 1
    engine::Color redDark{0.62f, 0.11f, 0.17f, 1};
    engine::Color shine{1, 1, 1, 0.09f};                  ///< the light upper half of a card
    engine::Color cardPick{1.0f, 0.84f, 0.18f, 1};        ///< ring of the card waiting for its partner
    engine::Color cardMiss{0.93f, 0.20f, 0.24f, 1};       ///< ring and tint of a miss
    engine::Color cardFound{0.25f, 0.78f, 0.42f, 1};      ///< a found pair in the solo game
    engine::Color cardDone{0.06f, 0.04f, 0.20f, 0.45f};   ///< the dimming over a found card (mixed with its colour)
};

struct FontSizes {
    float title = 76;         ///< a panel's title
    float heading = 62;       ///< a banner or a big caption
    float body = 46;          ///< running text in a panel
    float caption = 38;       ///< captions under icons, names
    float small = 34;         ///< display captions on the header
    float figure = 50;        ///< a line of figures
    float total = 64;         ///< the total line
    float display = 70;       ///< a header display's value
    float score = 100;        ///< a side's score on the header
    float bigScore = 150;     ///< scores on a results panel
    float countdown = 210;    ///< the countdown's number
    float buttonRatio = 0.36f;  ///< a text button's caption, times its height
};

struct Spacing {
    float margin = 24;        ///< gap to the safe area's edges
    float gap = 14;           ///< between siblings in a row or column
    float wideGap = 28;       ///< between groups in a panel
    float panelPadding = 56;  ///< inside a panel's box
    float headerHeight = 210;
    float boardGap = 24;      ///< between the header and the board area
    float boardEdge = 10;     ///< between the board area and the screen's sides and bottom
    float boardPadding = 14;  ///< the tray's rim around the cards
};

struct Sizes {
    engine::Vec2 mainButton{600, 150};   ///< a wide text button
    engine::Vec2 smallButton{320, 130};  ///< two side by side
    float iconButton = 150;              ///< a round icon button
    float actionButton = 170;            ///< a round button with its caption under it
    float badge = 64;
    float closeButton = 96;
    float captionWidth = 280;            ///< a caption under or beside an icon
    float titleHeight = 110;
    float maxCard = 330;                 ///< a card is never drawn wider than this
};

/// Names of the packed pictures (`Arte(name)` loads them).
struct ArtNames {
    const char* button = "UI/button";          ///< green: the main action
    const char* buttonAlt = "UI/button_alt";   ///< orange: other actions
    const char* panel = "UI/panel";
    const char* background = "UI/background";
    const char* pause = "UI/pause";
    const char* home = "UI/home";
    const char* retry = "UI/retry";
    const char* play = "UI/play";
    const char* back = "UI/back";
    const char* close = "UI/close";
    const char* gear = "UI/gear";
    const char* share = "UI/share";
    const char* lock = "UI/lock";
    const char* magnifier = "UI/magnifier";
    const char* star = "UI/star";
    const char* starEmpty = "UI/star_empty";
    const char* musicOn = "UI/music_on";
    const char* musicOff = "UI/music_off";
    const char* soundOn = "UI/sound_on";
    const char* soundOff = "UI/sound_off";
    const char* download = "UI/download";  ///< a deck still to be downloaded
    const char* up = "UI/up";
    const char* down = "UI/down";
    const char* rotate = "UI/rotate";      ///< a board that turns
    const char* swap = "UI/swap";          ///< a board whose cards swap places
    const char* playerTurn = "UI/jugador_activo";     ///< a versus side's player, its turn
    const char* playerWaits = "UI/jugador_inactivo";  ///< the same player, faded: not its turn
    const char* coverPrefix = "Covers/";   ///< + deck key: the deck's first face, packed for every deck
};

/// How the art is cut for nine-slice drawing (texture pixels).
struct ArtMetrics {
    float buttonHeight = 150;  ///< button.png is 480 × 150
    float buttonBorder = 60;   ///< its rounded ends
    float panelBorder = 64;    ///< panel.png
};

struct Style {
    Palette colors;
    FontSizes fonts;
    Spacing spacing;
    Sizes sizes;
    ArtNames art;
    ArtMetrics metrics;
};

/// The one style table.
const Style& style();

}  // namespace ui
