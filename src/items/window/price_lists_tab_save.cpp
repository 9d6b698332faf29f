// Saving the checked price lists: each row of a view becomes an insert, an
// update or a removal of the article's row of Tormiral. Runs inside the
// save's transaction on the main connection: it opens no transaction of its
// own and shows nothing; a failure ends the pass and is handed back.
#include <QTreeWidget>

#include "database/db_dll.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/save_statements.h"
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
    const std::string tipo = compras ? "C" : "V";
    auto& db = database::gDBPrincipal();

    // The changed row's update: the cost, the eight prices and the currency.
    auto actualiza = [&](const QTreeWidgetItem& fila, const std::string& lista) {
        std::array<ado::Currency, 8> precios;
        for (size_t n = 0; n < precios.size(); ++n)
            precios[n] = gUtilGeneral().ConvierteMoneda(fila.text(collista::kClase1 + static_cast<int>(n)).toStdString());
        db.EjecutaConsultaSQL(SentenciaActualizaListaPrecios(
            gUtilGeneral().AnchoFijo(CodigoActual, 25), tipo, lista,
            gUtilGeneral().ConvierteMoneda(fila.text(collista::kCosto).toStdString()), precios,
            CodigoMoneda(fila.text(collista::kMoneda).toStdString())));
        if (db.UltimaSentenciaFallo())
            throw vb::Error(db.gCnn.GetErrors().Count() > 0 ? db.gCnn.GetErrors()[0].number : 5,
                            db.gCnn.GetErrors().Count() > 0 ? db.gCnn.GetErrors()[0].description
                                                            : "No se pudo actualizar la lista " + lista,
                            "GrabarListasPrecios");
    };

    try {
        const int filas = Lvw->topLevelItemCount();
        for (int i = 0; i < filas; ++i) {
            const QTreeWidgetItem& fila = *Lvw->topLevelItem(i);
            const bool marcada = fila.checkState(0) == Qt::Checked;
            const std::string lista = fila.text(collista::kCodigo).toStdString();

            if (compras) {
                if (marcada) {
                    // Only what the user accepted in the row dialog reaches the supplier's list.
                    if (EditadaEnDialogo(fila)) actualiza(fila, lista);
                    continue;
                }
                const auto proveedor = CodigoProveedorDeNombre(fila.text(collista::kNombre));
                if (!proveedor) continue;
                BorraPrimeraFila(ConsultaFilaListaProveedor(*proveedor, tipo, lista, CodigoActual));
                continue;
            }

            if (!marcada) {
                BorraPrimeraFila(ConsultaFilaListaABorrar(CodigoActual, tipo, lista));
                continue;
            }
            PonCodigoActual(Trim(TextoCampo("IdArticulo")));
            if (FilaSinCambios(fila)) continue;  // as loaded: nothing to write
            ado::Recordset rs = AbreFilasLista(ConsultaFilaLista(CodigoActual, lista, tipo));
            if (!rs.Eof()) {
                rs.Close();
                actualiza(fila, lista);
                continue;
            }
            NuevaFilaLista(rs, lista, tipo, fila.text(collista::kNombre).toStdString(), CodigoActual,
                           fila.text(collista::kMoneda).toStdString());
            rs("Costo") = ado::Value(gUtilGeneral().ConvierteMoneda(fila.text(collista::kCosto).toStdString()));
            for (int n = 1; n <= 8; ++n)
                rs("precio" + std::to_string(n)) = ado::Value(gUtilGeneral().ConvierteMoneda(fila.text(collista::kClase1 + n - 1).toStdString()));
            rs("TipoLista") = ado::Value(tipo);
            rs("desdetrigger") = ado::Value(0);
            rs.Update();
            rs.Close();
        }
    } catch (...) {
        vb::RethrowIfUnwind();
        MarcaError();
        return false;
    }
    return true;
}

}  // namespace items::ventana
