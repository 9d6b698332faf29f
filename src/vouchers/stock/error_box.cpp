/*
 * Forwards a routine's errors to TratamientoErrores; the handler keeps only the `rutina` pointer,
 * so that text must outlive it.
 */
#include "vouchers/stock/error_box.h"

#include <string>

#include "database/db_dll.h"

namespace vouchers {

vb::ErrorHandler AlCuadroDeErrores(const char* rutina) {
    return [rutina](const vb::ErrObject& e) -> vb::Resume {
        return database::gDBPrincipal().TratamientoErrores(e, {}, std::string(rutina));
    };
}

}  // namespace vouchers
