#pragma once
#include <string>

namespace nrbf {

/// The library the game's record classes were compiled into.
inline constexpr const char* kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// The values of the settings record, in stream order.
struct SettingsValues {
    bool sound = false;             ///< <sonido>k__BackingField
    bool music = false;             ///< <musica>k__BackingField
    bool google_connected = false;  ///< <conectadoGoogle>k__BackingField
    std::string language;           ///< <idioma>k__BackingField
    bool card_back_help = false;    ///< <ayudaDorso>k__BackingField
};

/// The settings record as a BinaryFormatter writes it: class DatosConfig in kGameLibrary with
/// the five auto-property backing fields (four Booleans and a String).
std::string write_settings_stream(const SettingsValues& values);

}  // namespace nrbf
