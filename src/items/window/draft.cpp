// Draft mode of the save: the window's prices compared with the stored
// article, and the article's draft base row of Tormiral_BORRADOR written
// inside the save's transaction and replicated after its commit.
#include "database/db_dll.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/price_list_view.h"
#include "items/window/row_writer.h"
#include "items/window/util_controles.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"
#include "session/replication.h"

namespace items::ventana {

namespace {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;

}  // namespace

bool FrmMA_Articulos::HuboCambiosPrecios(ado::Recordset& rs) {
    return PrimeraDiferenciaPrecios([this](const std::string& campo) { return TextoCampo(campo); },
                                    [&rs](const std::string& columna) { return rs(columna).GetValue(); }) != 0;
}

bool FrmMA_Articulos::GrabarBorradorPrecios() {
    CondicionBorradorGrabado.clear();
    try {
        if (!HuboCambiosPrecios(rcsArticulo)) return true;
        const std::string codigo = gUtilGeneral().AnchoFijo(platform::text::Trim(TextoCampo("IDARTICULO")), 25);
        auto importe = [this](const std::string& campo) {
            return ado::Value(gUtilGeneral().ConvierteMoneda(TextoCampo(campo)));
        };
        ValoresFila v;
        v.emplace_back("IDLISTA", ado::Value(std::string()));
        v.emplace_back("NOMBRE", ado::Value("Lista Base"));
        v.emplace_back("IDARTICULO", ado::Value(codigo));
        v.emplace_back("COSTO", importe("costo"));
        for (int n = 1; n <= 8; ++n) v.emplace_back("PRECIO" + std::to_string(n), importe("precio" + std::to_string(n)));
        for (int n = 1; n <= 5; ++n) v.emplace_back("DTO" + std::to_string(n), importe("dto" + std::to_string(n)));
        for (int n = 1; n <= 3; ++n) v.emplace_back("REC" + std::to_string(n), importe("rec" + std::to_string(n)));
        v.emplace_back("IMPUESTOS", importe("Impuestos"));
        v.emplace_back("TASAIVA", importe("TasaIva"));
        v.emplace_back("POLITICAPRECIOS", ado::Value(TextoCampo("politicaprecios")));
        v.emplace_back("descripcionarticulo", ado::Value(TextoCampo("descripcion")));
        v.emplace_back("DESDETRIGGER", ado::Value(0));
        v.emplace_back("UTILIDAD", importe("utilidad"));
        v.emplace_back("TIPOLISTA", ado::Value("B"));
        auto& db = gDBPrincipal();
        EscribeFila("SELECT * FROM Tormiral_BORRADOR WHERE IDARTICULO = " + db.SQLTexto(codigo) + " AND TIPOLISTA = 'B'",
                    v);
        // The row's key names it for the replication.
        const std::string condicion = " IDARTICULO = " + db.SQLTexto(codigo) + " AND TIPOLISTA = 'B' and idlista =''";
        CondicionBorradorGrabado = condicion;
    } catch (...) {
        vb::RethrowIfUnwind();
        MarcaError();
        return false;
    }
    return true;
}

void FrmMA_Articulos::ReplicaBorradorPrecios() {
    if (CondicionBorradorGrabado.empty()) return;
    const std::string condicion = CondicionBorradorGrabado;
    CondicionBorradorGrabado.clear();
    session::ActualizaGEmpresas("Tormiral_BORRADOR", 1, "", "", "", "", "", "", condicion, "", false);
}

}  // namespace items::ventana
