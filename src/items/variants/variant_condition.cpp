/*
 * Builds the condition that picks a parent's variants, either by the stored procedence or by a
 * code prefix whose wildcards are put in brackets first.
 */
#include "items/variants/variant_condition.h"

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::variantes {

std::string PatronLiteral(const std::string& Texto) {
    std::string patron;
    patron.reserve(Texto.size());
    for (char c : Texto) {
        if (c == '[' || c == '%' || c == '_')
            patron += std::string("[") + c + "]";
        else
            patron += c;
    }
    return patron;
}

std::string condicionVariantes(const std::string& CodigoPadre, bool Procedencia) {
    const std::string padre = platform::text::Trim(CodigoPadre);
    if (Procedencia) {
        const std::string ancho = platform::suite::gUtilGeneral().AnchoFijo(padre, 25);
        return "PROCEDENCIA = " + database::gDBPrincipal().SQLTexto(ancho);
    }
    // Parent "A_1" gives 'A[_]1|%', which leaves out "AB1|M|3|12"; the bar also leaves out the
    // longer parent "A_10".
    return "IDARTICULO LIKE '" + database::DB_Dll::DentroDeLiteral(PatronLiteral(padre)) + "|%'";
}

}  // namespace items::variantes
