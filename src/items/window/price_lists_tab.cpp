// The price-lists tab: the purchase and sale views filled from the database,
// a row found by list name, check-all, a user's tick opening the row dialog,
// and sorting by a column.
#include <QComboBox>
#include <QTreeWidget>

#include "database/db_dll.h"
#include "items/pricelistrow/frm_precios_lp.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/price_list_view.h"
#include "items/window/util_controles.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/company.h"
#include "session/formatting.h"

namespace items::ventana {

namespace {

using database::TextoNoNulo;

using database::gDBPrincipal;
using platform::suite::gUtilGeneral;

using platform::text::IEquals;
using platform::text::Trim;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A row's list values emptied.
void VaciaFilaLista(QTreeWidgetItem* fila) {
    for (int c = collista::kCosto; c <= collista::kMoneda; ++c) fila->setText(c, {});
}

// A row ticked or not, as loaded.
void MarcaFilaLista(QTreeWidgetItem* fila, bool m) {
    fila->setCheckState(0, m ? Qt::Checked : Qt::Unchecked);
    RecuerdaMarca(*fila);
}

}  // namespace

void FrmArticulosBase::ColumnasListas(QTreeWidget* Lvw) {
    const bool marcando = MarcandoListas;
    MarcandoListas = true;
    Lvw->clear();
    MarcandoListas = marcando;
    ColumnasListaPrecios(*Lvw, *this);
}

bool FrmArticulosBase::ExisteEnList(QTreeWidget* Lvw, const std::string& Nombre, const std::string& Articulo,
                                   int& Posicion) {
    const int i = FilaPorNombre(*Lvw, Q(Nombre));
    if (i < 0) return false;
    if (Trim(Articulo) == Trim(CodigoActual)) {
        Posicion = i + 1;
        QTreeWidgetItem* fila = Lvw->topLevelItem(i);
        const bool marcando = MarcandoListas;
        MarcandoListas = true;
        fila->setCheckState(0, Qt::Checked);
        RecuerdaMarca(*fila);
        MarcandoListas = marcando;
    }
    return true;
}

void FrmArticulosBase::MarcarLista(QTreeWidget* Lvw, bool Marca) {
    const bool marcando = MarcandoListas;
    MarcandoListas = true;
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* fila = Lvw->topLevelItem(i);
        fila->setCheckState(0, Marca ? Qt::Checked : Qt::Unchecked);
        RecuerdaMarca(*fila);
        if (!Marca) continue;
        for (int n = 1; n <= 7; ++n)
            fila->setText(collista::kClase1 + n - 1, Q(TextoCampo("Precio" + std::to_string(n))));
        fila->setText(collista::kMoneda, CmbMoneda->currentText());
        // A list without a price takes the window's cost and class 8 as well.
        if (fila->text(collista::kCosto).isEmpty()) fila->setText(collista::kCosto, Q(TextoCampo("Costo")));
        if (fila->text(collista::kClase1 + 7).isEmpty()) fila->setText(collista::kClase1 + 7, Q(TextoCampo("Precio8")));
    }
    MarcandoListas = marcando;
}

// A list row's amount shown with the article's decimals; empty for Null.
QString FrmArticulosBase::ImporteDeLista(const ado::Recordset& rs, const char* columna) const {
    const ado::Value& v = rs(columna).GetValue();
    if (v.IsNull() || v.IsEmpty()) return {};
    return Q(session::FmtMoneda(v.ToCurrency(), static_cast<int>(CantidadDecimales), false));
}

// A row filled from its list record: the cost, the eight prices and the
// currency's description, the values remembered as loaded.
void FrmArticulosBase::LlenaFilaLista(QTreeWidgetItem* fila, const ado::Recordset& rs) {
    auto& db = database::gDBPrincipal();
    fila->setText(collista::kCosto, ImporteDeLista(rs, "Costo"));
    for (int n = 1; n <= 8; ++n)
        fila->setText(collista::kClase1 + n - 1, ImporteDeLista(rs, ("precio" + std::to_string(n)).c_str()));
    ado::Value texto = 8;
    const ado::Value moneda =
        db.DatosTabla("ta_monedas", TextoNoNulo(rs, "IdMoneda"), "Descripcion", "Codigo", &texto, {}, true, false);
    fila->setText(collista::kMoneda, Q(Trim(moneda.AsText())));
    RecuerdaValoresCargados(*fila);
}

// The rows of one query's records: a list already in the view gets its values
// (or loses them) and its tick; another is added.
void FrmArticulosBase::AgregaFilasListas(QTreeWidget* Lvw, ado::Recordset& rs, bool conPrecios) {
    const bool compras = IEquals(Lvw->objectName().toStdString(), "LvwCompras");
    auto& db = database::gDBPrincipal();
    const vb::ErrorHandler manejador = [](const vb::ErrObject& e) -> vb::Resume { return gUtilGeneral().DialogoError(e); };
    if (rs.State() != ado::adStateOpen) return;
    for (; !rs.Eof(); rs.MoveNext()) {
        vb::RunStep(
            [&] {
                const std::string nombre = TextoNoNulo(rs, "Nombre");
                const std::string idLista = TextoNoNulo(rs, "idLista");
                const std::string articulo = TextoControl(Campo("idarticulo"));
                int posicion = 0;
                if (ExisteEnList(Lvw, nombre, articulo, posicion)) {
                    QTreeWidgetItem* fila = posicion > 0 ? Lvw->topLevelItem(posicion - 1) : nullptr;
                    if (!fila) fila = Lvw->topLevelItem(FilaPorNombre(*Lvw, Q(nombre)));
                    if (conPrecios) {
                        if (posicion > 0) LlenaFilaLista(fila, rs);
                    } else {
                        VaciaFilaLista(fila);
                    }
                    MarcaFilaLista(fila, conPrecios);
                    return;
                }
                std::string nombreFila = nombre;
                if (compras) {
                    ado::Recordset propia;
                    const std::string condicion = " idarticulo = " + gDBPrincipal().SQLTexto(gUtilGeneral().AnchoFijo(articulo, 25)) +
                                                  " and idlista = " + gDBPrincipal().SQLTexto(idLista) + " and tipolista = 'C' ";
                    if (!session::AbreRegistroPorCampo("Tormiral", articulo, "IdArticulo", &propia, 8, condicion,
                                                       true))
                        return;
                    nombreFila = Trim(nombre) + kSeparadorProveedor.toStdString() +
                                 Trim(TextoNoNulo(propia, "IDARTICULOPROVEEDOR"));
                    db.CierraRecordset(propia);
                }
                auto* fila = new QTreeWidgetItem(Lvw);
                fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
                fila->setText(collista::kNombre, Q(nombreFila));
                fila->setText(collista::kCodigo, Q(idLista));
                if (conPrecios) LlenaFilaLista(fila, rs);
                else VaciaFilaLista(fila);
                MarcaFilaLista(fila, compras || conPrecios);
            },
            manejador);
    }
}

void FrmArticulosBase::CargarListasPrecios(QTreeWidget* Lvw) {
    const std::string nombreVista = Lvw->objectName().toStdString();
    const bool compras = IEquals(nombreVista, "LvwCompras");
    if (!compras && !IEquals(nombreVista, "LvwVentas")) return;

    auto& db = database::gDBPrincipal();
    const vb::ErrorHandler manejador = [](const vb::ErrObject& e) -> vb::Resume { return gUtilGeneral().DialogoError(e); };
    const std::string codigo = gUtilGeneral().AnchoFijo(Trim(TextoControl(txtFields[0])), 25);
    const bool marcando = MarcandoListas;
    MarcandoListas = true;

    const std::string columnas =
        "IDARTICULO, TormiralCAB.NOMBRE AS NOMBRE, COSTO, PRECIO1,PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, "
        "PRECIO7, PRECIO8, IdMoneda from Tormiral INNER JOIN TormiralCAB ON Tormiral.IDLISTA = TormiralCAB.IDLISTA "
        "AND Tormiral.TIPOLISTA = TormiralCAB.TIPOLISTA where ";
    vb::Routine([&] {
        ado::Recordset rs;
        if (compras) {
            vb::RunStep(
                [&] {
                    db.AbrirRecordset("select  Tormiral.idlista as idlista, " + columnas +
                                          "Tormiral.tipolista='C' and Tormiral.idarticulo = " + gDBPrincipal().SQLTexto(codigo),
                                      rs, std::nullopt, 2, 3, -1, true);
                },
                manejador);
            AgregaFilasListas(Lvw, rs, true);
            db.CierraRecordset(rs);
            MarcarLista(LvwCompras, true);
        } else {
            vb::RunStep([&] { db.AbrirRecordset("select * from TormiralCAB where tipolista='V'", rs, std::nullopt, 2, 3, -1, true); },
                        manejador);
            AgregaFilasListas(Lvw, rs, false);
            db.CierraRecordset(rs);
            vb::RunStep(
                [&] {
                    db.AbrirRecordset("select  Tormiral.idlista as idlista," + columnas +
                                          "Tormiral.tipolista='V' and Tormiral.idarticulo = " + gDBPrincipal().SQLTexto(codigo),
                                      rs, std::nullopt, 2, 3, -1, true);
                },
                manejador);
            AgregaFilasListas(Lvw, rs, true);
            db.CierraRecordset(rs);
        }
    });
    MarcandoListas = marcando;
}

void FrmMA_Articulos::Lvw_ItemCheck(QTreeWidget* Lvw, QTreeWidgetItem* Item) {
    if (MarcandoListas || !Item) return;
    const bool marcada = Item->checkState(0) == Qt::Checked;
    if (marcada == MarcaConocida(*Item)) return;  // another value of the row changed
    RecuerdaMarca(*Item);
    if (!marcada) return;
    items::MostrarPreciosLP(*this, *Lvw, *Item);
    // Still checked: the dialog's values were accepted ("&Cancelar" unchecks the row).
    if (Item->checkState(0) == Qt::Checked) MarcaEditadaEnDialogo(*Item, true);
}

void FrmMA_Articulos::Lvw_ColumnClick(QTreeWidget* Lvw, int Columna) { OrdenaPorColumna(*Lvw, Columna); }

}  // namespace items::ventana
