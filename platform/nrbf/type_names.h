#pragma once
#include <string>
#include <string_view>

namespace nrbf {

// Type names in a stream carry the full library names of generic arguments, including
// version numbers, which differ between runtimes and builds. Match on these forms instead.

/// The name before any generic arguments, array brackets or assembly:
/// "System.Collections.Generic.List`1[[System.String, mscorlib, ...]]" gives
/// "System.Collections.Generic.List`1".
std::string_view base_type_name(std::string_view type_name);

/// The name with every assembly qualifier removed, generic arguments kept:
/// "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, ...],[DatosNiveles,
/// Assembly-CSharp, ...]]" gives "System.Collections.Generic.Dictionary`2[[System.Int32],[DatosNiveles]]".
std::string strip_assembly_names(std::string_view type_name);

}  // namespace nrbf
