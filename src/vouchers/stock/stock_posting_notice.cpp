// The window's side of the stock posting: its progress notice is the suite's
// notice window.
#include <string>

#include "platform/ado/value.h"
#include "session/progress_notice.h"
#include "vouchers/cmn_cptes.h"

namespace vouchers {

namespace {

class CartelDeLaSesion final : public ClsCmnCptes::AvisoDeAvance {
public:
    void Inicio(const std::string& titulo) override { session::gCartel().CartelInicio(titulo, false); }
    void Muestra(const std::string& titulo, const std::string& linea, const std::string& avance) override {
        bool cancelado = false;
        session::gCartel().CartelMostrar(cancelado, ado::Value(titulo), ado::Value(linea), ado::Value(avance));
    }
    void Cierra() override { session::gCartel().CartelCerrar(); }
};

}  // namespace

ClsCmnCptes::AvisoDeAvance& ClsCmnCptes::AvisoDeLaSesion() {
    static CartelDeLaSesion aviso;
    return aviso;
}

}  // namespace vouchers
