// Saving the checked price lists: each row of a view becomes an insert, an
// update or a removal of the article's row of Tormiral. Runs in the save's
// transaction on the main connection (else in one of its own) and shows
// nothing; a failure ends the pass and is handed back.
#include <QTreeWidget>

#include "database/db_dll.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/save_frame.h"
#include "items/window/save_statements.h"
#include "items/window/window_variant.h"
#include "items/window/price_list_view.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/error.h"

namespace items::ventana {

namespace {

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;

using platform::text::IEquals;
using platform::text::Trim;

}  // namespace

bool FrmMA_Articulos::GrabarListasPrecios(QTreeWidget* Lvw) {
    const bool compras = IEquals(Lvw->objectName().toStdString(), "LvwCompras");
    const std::vector<FilaListaPrecios> filas = FilasDeVista(*Lvw, *Variante().listas);
    return grabacion::GrabaListas(*this, [&] { EscribeListasPrecios(filas, compras); });
}

void FrmMA_Articulos::EscribeListasPrecios(const std::vector<FilaListaPrecios>& filas, bool compras) {
    const std::string tipo = compras ? "C" : "V";
    auto& db = database::gDBPrincipal();

    // The changed row's update: the cost, the eight prices and the currency.
    auto actualiza = [&](const FilaListaPrecios& fila) {
        std::array<ado::Value, 8> precios;
        for (size_t n = 0; n < precios.size(); ++n) precios[n] = ImporteDeCelda(fila.clases[n]);
        db.EjecutaConsultaSQL(SentenciaActualizaListaPrecios(gUtilGeneral().AnchoFijo(CodigoActual, 25), tipo,
                                                             fila.codigo, ImporteDeCelda(fila.costo), precios,
                                                             CodigoMoneda(fila.moneda)));
        if (db.UltimaSentenciaFallo())
            throw vb::Error(db.gCnn.GetErrors().Count() > 0 ? db.gCnn.GetErrors()[0].number : 5,
                            db.gCnn.GetErrors().Count() > 0 ? db.gCnn.GetErrors()[0].description
                                                            : "No se pudo actualizar la lista " + fila.codigo,
                            "GrabarListasPrecios");
    };

    for (const FilaListaPrecios& fila : filas) {
        if (compras) {
            if (fila.marcada) {
                // Only what the user accepted in the row dialog reaches the supplier's list.
                if (fila.editadaEnDialogo) actualiza(fila);
                continue;
            }
            if (fila.proveedor)
                BorraPrimeraFila(ConsultaFilaListaProveedor(*fila.proveedor, tipo, fila.codigo, CodigoActual));
            continue;
        }

        if (!fila.marcada) {
            BorraPrimeraFila(ConsultaFilaListaABorrar(CodigoActual, tipo, fila.codigo));
            continue;
        }
        PonCodigoActual(Trim(TextoCampo("IdArticulo")));
        if (fila.sinCambios) continue;  // as loaded: nothing to write
        ado::Recordset rs = AbreFilasLista(ConsultaFilaLista(CodigoActual, fila.codigo, tipo));
        if (!rs.Eof()) {
            rs.Close();
            actualiza(fila);
            continue;
        }
        NuevaFilaLista(rs, fila.codigo, tipo, fila.nombre, CodigoActual, fila.moneda);
        // The row as it shows: an empty cell stores no amount.
        rs("Costo") = ImporteDeCelda(fila.costo);
        for (size_t n = 0; n < fila.clases.size(); ++n)
            rs("precio" + std::to_string(n + 1)) = ImporteDeCelda(fila.clases[n]);
        rs("TipoLista") = ado::Value(tipo);
        rs("desdetrigger") = ado::Value(0);
        rs.Update();
        rs.Close();
    }
}

}  // namespace items::ventana
