#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <array>
#include <string>

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine
namespace i18n {
class LocalizedLabel;
}

namespace session {

struct GameScreenLayout;

/// The strip under the solo header that tells the player where they are: the level number,
/// or "quick game" and the board's size, and a bar that fills with the score, with a star
/// mark for each star labelled with the points it needs (lit once reached). The marks share
/// the bar evenly; the bar is full at three stars.
///
///     MainCanvas/SafeArea/InfoNivel                      this component
///     …/InfoNivel/Nombre/Titulo, …/Nombre/Valor          "Nivel" "12", or "Partida rápida" "4 × 4"
///     …/InfoNivel/Barra/Relleno                          the part of the bar the score fills
///     …/InfoNivel/Barra/Estrella1 … Estrella3            a mark: `Icono` (lit or not), `Puntos`
class InfoNivel : public engine::Component {
public:
    enum class Tipo { Nivel, JuegoRapido };

    Tipo tipo = Tipo::Nivel;
    int nivel = 0;                       ///< level or board number
    int columnas = 0, filas = 0;         ///< the board's size
    std::array<int, 3> umbrales{};       ///< points for one, two and three stars
    int puntos = 0;
    int estrellas = 0;                   ///< marks the score has reached

    // Set by the builder.
    engine::Ref<i18n::LocalizedLabel> titulo;
    engine::Ref<engine::Label> valor;
    engine::Ref<engine::Node> barra;
    engine::Ref<engine::Node> relleno;
    std::array<engine::Ref<engine::Node>, 3> marcas;

    /// A progressive level: "Nivel" and its number.
    void SetNivel(int numero);
    /// A quick game on a board of `columnas` × `filas`.
    void SetJuegoRapido(int numero, int columnas, int filas);
    /// The star thresholds; the marks move to them (the bar is hidden when they are not rising
    /// from above 0).
    void SetUmbrales(int una, int dos, int tres);
    void SetPuntos(int total);
    /// How full the bar is, 0 to 1: a third per star, straight between two thresholds.
    float Relleno() const;

    void ExposeState(nlohmann::json& state) const override;

private:
    void Pintar();
};

const char* Nombre(InfoNivel::Tipo tipo);

/// Builds the strip under the header of `layout` and moves the board's area down to make room
/// for it.
InfoNivel& BuildInfoNivel(const GameScreenLayout& layout);

}  // namespace session
