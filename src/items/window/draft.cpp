// Draft mode of the save: the window's prices compared with the stored
// article, and the article's draft base row of Tormiral_BORRADOR written
// inside the save's transaction and replicated after its commit.
#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/price_list_view.h"
#include "items/window/row_writer.h"
#include "items/window/window_variant.h"
#include "items/window/save_statements.h"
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
        // The base row: the list of no code, then the article's draft prices.
        ValoresFila v{{"IDLISTA", ado::Value(std::string())}, {"NOMBRE", ado::Value("Lista Base")}};
        for (auto& par : ValoresPreciosArticulo(codigo, [this](const std::string& c) { return TextoCampo(c); },
                                                static_cast<int>(Variante().listas->fila->descuentos)))
            v.push_back(std::move(par));
        v.emplace_back("descripcionarticulo", ado::Value(TextoCampo("descripcion")));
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
