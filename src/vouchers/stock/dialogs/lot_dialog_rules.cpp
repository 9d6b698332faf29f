#include "vouchers/stock/dialogs/lot_dialog_rules.h"

#include <cmath>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace vouchers::lotes {

std::string ListaDeValores(const std::vector<std::string>& valores) {
    if (valores.empty()) return {};
    std::string lista = "|";
    for (const auto& v : valores) {
        const std::string t = platform::text::Trim(v);
        lista += (t.empty() ? std::string("-") : t) + "|";
    }
    return lista;
}

bool EsCantidadEntera(double cantidad) { return std::isfinite(cantidad) && cantidad == std::nearbyint(cantidad); }

bool IgualesACuatroDecimales(double a, double b) { return std::llround(a * 10000.0) == std::llround(b * 10000.0); }

std::string ConsultaStockPorLoteYSerie(const std::string& articulo, const std::string& deposito) {
    const auto& db = database::gDBPrincipal();
    return "SELECT * FROM STK_SERIES_Y_LOTES WHERE IdArticulo = " +
           db.SQLTexto(platform::suite::AnchoFijo(articulo, 25)) +
           " AND CANTIDAD > 0  AND IDDEPOSITO = " + db.SQLTexto(deposito) + " ORDER BY NROLOTE, NROSERIE ";
}

std::string NumeroEnCelda(double valor) {
    return platform::suite::TextoRegional(ado::Value(valor), database::DB_Dll::SeparadorDecimalRegional());
}

}  // namespace vouchers::lotes
