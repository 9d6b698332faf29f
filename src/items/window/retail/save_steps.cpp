// The retail save command's checks and save without what the command does
// around them: the whole-record check, the cost-change confirmation when
// the cost changed, the save.
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/suite/util_general.h"

namespace items::ventana {

bool FrmMA_ArticulosSuper::PasosDeGrabacion() {
    struct Grabacion {
        bool& grabando;
        explicit Grabacion(bool& g) : grabando(g) { grabando = true; }
        ~Grabacion() { grabando = false; }
    } grabacion(Grabando);
    HayError = false;
    if (!DatosValidos() || HayError) return false;
    GrabarRegistro();
    return !HayError;
}

}  // namespace items::ventana
