/*
 * Writes the settings as a single root object: it registers the library, describes the class with
 * that id, then emits the values through a Writer.
 */
#include "platform/nrbf/settings_stream.h"

#include "platform/nrbf/writer.h"

namespace nrbf {

std::string write_settings_stream(const SettingsValues& values) {
    Writer out;
    const std::int32_t library = out.library(kGameLibrary);
    const ClassLayout layout{
        "DatosConfig",
        library,
        {"<sonido>k__BackingField", "<musica>k__BackingField", "<conectadoGoogle>k__BackingField",
         "<idioma>k__BackingField", "<ayudaDorso>k__BackingField"},
        {MemberType::of(PrimitiveType::Boolean), MemberType::of(PrimitiveType::Boolean),
         MemberType::of(PrimitiveType::Boolean), MemberType::string(), MemberType::of(PrimitiveType::Boolean)},
    };
    out.begin_object(Writer::kRootId, layout);
    // Values must follow the layout's member order. The first three share a type, so swapping two
    // would put them in the wrong fields without any type mismatch.
    out.boolean(values.sound);
    out.boolean(values.music);
    out.boolean(values.google_connected);
    out.string(values.language);
    out.boolean(values.card_back_help);
    return out.finish();
}

}  // namespace nrbf
