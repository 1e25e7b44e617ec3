/*
 * Turns board points and play time into a final score and a star count, using the limits in a
 * LevelItem. The functions hold no state, and sums are made in long long, then clamped to int.
 */
#include "session/score_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace session {
namespace {
int ClampToInt(long long value) {
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int BonusTiempo(const LevelItem& item, float segundos) {
    const double truncated = std::trunc(static_cast<double>(segundos));
    // NaN or infinite time counts as INT_MAX; the clamp keeps the cast to long long defined.
    const long long t = std::isfinite(truncated) ? static_cast<long long>(std::clamp(truncated, -1e15, 1e15))
                                                 : std::numeric_limits<int>::max();
    if (t <= item.MinTiempo) return item.puntosTiempo;
    if (t >= item.MaxTiempo) return 0;
    // Here MinTiempo < t < MaxTiempo, so the divisor is positive. With 100 points between 10 and
    // 40 s the step is 3: t = 20 gives 70, t = 39 gives 13.
    const long long step = item.puntosTiempo / (static_cast<long long>(item.MaxTiempo) - item.MinTiempo);
    return ClampToInt(item.puntosTiempo - (t - item.MinTiempo) * step);
}

int PuntajeFinal(int puntosTablero, int bonusTiempo) {
    return ClampToInt(static_cast<long long>(puntosTablero) + bonusTiempo);
}

int Estrellas(const LevelItem& item, int puntajeFinal) {
    if (puntajeFinal >= item.puntos3Estrella) return 3;
    if (puntajeFinal >= item.puntos2Estrella) return 2;
    if (puntajeFinal >= item.puntos1Estrella) return 1;
    return 0;
}

}  // namespace session
