/*
 * Shrinks a size proportionally until it fits its limits, then centres it in the box.
 */
#include "items/pictures/picture_fit.h"

namespace items::imagenes {

// The percentage is taken before Total changes: Total 200, Parte 100 and Reduccion 50 give 50 %,
// hence 150 and 75. A Total of 0 or less gives a Parte of 0.
void RedimensionProporcional(float& Total, float& Parte, float Reduccion) {
    const float porcentaje = Total > 0.0f ? Parte * 100.0f / Total : 0.0f;
    Total = Total - Reduccion;
    Parte = Total * porcentaje / 100.0f;
}

void AjustaImagen(float Ancho, float Alto, float MaxAncho, float MaxAlto, float& NuevoAncho, float& NuevoAlto) {
    // Two cuts settle any picture; the bound only guards against rounding that
    // would keep a side a hair above its limit.
    for (int vuelta = 0; vuelta < 16; ++vuelta) {
        const bool anchoExcede = Ancho > MaxAncho, altoExcede = Alto > MaxAlto;
        if (!anchoExcede && !altoExcede) break;
        // 400 x 300 into 200 x 100 exceeds on both sides, so the width is cut first, giving 200 x
        // 150; the next round cuts the height, giving about 133.3 x 100.
        const bool cortaAlto = anchoExcede && altoExcede ? Ancho < Alto : altoExcede;
        if (cortaAlto)
            RedimensionProporcional(Alto, Ancho, Alto - MaxAlto);
        else
            RedimensionProporcional(Ancho, Alto, Ancho - MaxAncho);
    }
    NuevoAncho = Ancho;
    NuevoAlto = Alto;
}

Encuadre EncuadreEnCaja(float Ancho, float Alto, float AnchoCaja, float AltoCaja) {
    Encuadre e{};
    AjustaImagen(Ancho, Alto, AnchoCaja, AltoCaja, e.ancho, e.alto);
    e.x = (AnchoCaja - e.ancho) / 2.0f;
    e.y = (AltoCaja - e.alto) / 2.0f;
    return e;
}

}  // namespace items::imagenes
