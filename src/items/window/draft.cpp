// Draft mode of the save: the window's prices compared with the stored
// article, and the article's draft base row of Tormiral_BORRADOR written
// inside the save's transaction and replicated after its commit.
#include "database/db_dll.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/price_list_view.h"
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
        ado::Recordset rs;
        rs.Open("SELECT * FROM Tormiral_BORRADOR WHERE IDARTICULO = " + gDBPrincipal().SQLTexto(codigo) + " AND TIPOLISTA = 'B'",
                database::gDBPrincipal().gCnn, ado::adOpenDynamic, ado::adLockOptimistic);
        if (rs.Eof()) rs.AddNew();
        rs("IDLISTA") = ado::Value(std::string());
        rs("NOMBRE") = ado::Value("Lista Base");
        rs("IDARTICULO") = ado::Value(codigo);
        rs("COSTO") = importe("costo");
        for (int n = 1; n <= 8; ++n) rs("PRECIO" + std::to_string(n)) = importe("precio" + std::to_string(n));
        for (int n = 1; n <= 5; ++n) rs("DTO" + std::to_string(n)) = importe("dto" + std::to_string(n));
        for (int n = 1; n <= 3; ++n) rs("REC" + std::to_string(n)) = importe("rec" + std::to_string(n));
        rs("IMPUESTOS") = importe("Impuestos");
        rs("TASAIVA") = importe("TasaIva");
        rs("POLITICAPRECIOS") = ado::Value(TextoCampo("politicaprecios"));
        rs("descripcionarticulo") = ado::Value(TextoCampo("descripcion"));
        rs("DESDETRIGGER") = ado::Value(0);
        rs("UTILIDAD") = importe("utilidad");
        rs("TIPOLISTA") = ado::Value("B");
        rs.Update();
        // The row as stored names it for the replication.
        const std::string condicion = " IDARTICULO = " + gDBPrincipal().SQLTexto(rs("IDARTICULO").GetValue().AsText()) +
                                      " AND TIPOLISTA = " + gDBPrincipal().SQLTexto(rs("TIPOLISTA").GetValue().AsText()) +
                                      " and idlista =" + gDBPrincipal().SQLTexto(rs("IDLISTA").GetValue().AsText());
        rs.Close();
        CondicionBorradorGrabado = condicion;
    } catch (...) {
        vb::RethrowIfUnwind();
        HayError = true;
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
