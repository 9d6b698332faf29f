// Fitting a picture into a box: the largest size with the picture's own
// proportions that fits, never larger than the picture itself, centred. The
// sizes are single-precision numbers in the caller's unit (twips for the
// windows, pixels for the thumbnails).
#pragma once

namespace items::imagenes {

// Cuts Total by Reduccion and scales Parte in the same proportion.
void RedimensionProporcional(float& Total, float& Parte, float Reduccion);

// The size of a picture of Ancho x Alto fitted into MaxAncho x MaxAlto: the
// picture's own size when it fits; otherwise the side that exceeds is cut to
// its limit (both exceeding: the height when the picture is taller than wide,
// else the width) and the other follows, until it fits.
void AjustaImagen(float Ancho, float Alto, float MaxAncho, float MaxAlto, float& NuevoAncho, float& NuevoAlto);

// Where a picture of Ancho x Alto is painted in a box: fitted, centred.
struct Encuadre {
    float x, y, ancho, alto;
};
Encuadre EncuadreEnCaja(float Ancho, float Alto, float AnchoCaja, float AltoCaja);

}  // namespace items::imagenes
