#include "database/transaction_scope.h"

#include <exception>

#include "database/db_dll.h"

namespace database {

TransaccionAcotada::TransaccionAcotada(DB_Dll& db) : db_(db), excepcionesAlEmpezar_(std::uncaught_exceptions()) {
    db_.IniciaTransaccion();
}

TransaccionAcotada::~TransaccionAcotada() noexcept(false) {
    if (confirmada_ || !db_.gCnn.InTransaction()) return;
    if (std::uncaught_exceptions() > excepcionesAlEmpezar_) {
        // The exception in flight is the one the caller must see; a second one
        // leaving a destructor now would end the process.
        try {
            db_.DeshaceTransaccion();
        } catch (...) {
        }
        return;
    }
    db_.DeshaceTransaccion();
}

void TransaccionAcotada::Confirma() {
    db_.gCnn.CommitTrans();
    confirmada_ = true;
}

SinCajasAcotado::SinCajasAcotado(DB_Dll& db) : db_(db), antes_(db.SinMensajes) { db_.SinMensajes = true; }

SinCajasAcotado::~SinCajasAcotado() { db_.SinMensajes = antes_; }

}  // namespace database
