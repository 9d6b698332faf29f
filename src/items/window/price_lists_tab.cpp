// The price-lists tab in the layout of the window's variant: the purchase and
// sale views filled from the database, a row found by the layout's key,
// check-all, the program-tick guard and sorting by a column; the standard
// window's statements and its reaction to a user's tick (the row dialog).
#include <QComboBox>
#include <QTreeWidget>

#include <optional>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/price_fields.h"
#include "items/pricelistrow/frm_precios_lp.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/price_list_view.h"
#include "items/forms/control_utility.h"
#include "items/window/window_variant.h"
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
void VaciaFilaLista(QTreeWidgetItem* fila, const DisenoListas& d) {
    for (int c = d.costo >= 0 ? d.costo : d.clase1; c <= d.moneda; ++c) fila->setText(c, {});
}

// A row ticked or not, as loaded.
void MarcaFilaLista(QTreeWidgetItem* fila, bool m) {
    fila->setCheckState(0, m ? Qt::Checked : Qt::Unchecked);
    RecuerdaMarca(*fila);
}

// Checks set while alive are the program's.
class MarcandoPorPrograma {
public:
    explicit MarcandoPorPrograma(bool& marcando) : marcando_(marcando), antes_(marcando) { marcando_ = true; }
    ~MarcandoPorPrograma() { marcando_ = antes_; }
    MarcandoPorPrograma(const MarcandoPorPrograma&) = delete;
    MarcandoPorPrograma& operator=(const MarcandoPorPrograma&) = delete;

private:
    bool& marcando_;
    bool antes_;
};

}  // namespace

void FrmArticulosBase::ColumnasListas(QTreeWidget* Lvw) {
    {
        MarcandoPorPrograma guarda(MarcandoListas);
        Lvw->clear();
    }
    ColumnasListaPrecios(*Lvw, *this, *Variante().listas);
}

bool FrmArticulosBase::ExisteEnList(QTreeWidget* Lvw, const std::string& Clave, const std::string& Articulo,
                                    int& Posicion) {
    return ExisteEnFila(Lvw, FilaDeLista(*Lvw, *Variante().listas, Q(Clave)), Articulo, Posicion);
}

// ExisteEnList once its row `i` is found (-1: none).
bool FrmArticulosBase::ExisteEnFila(QTreeWidget* Lvw, int i, const std::string& Articulo, int& Posicion) {
    if (i < 0) return false;
    const DisenoListas& d = *Variante().listas;
    const bool propio = IEquals(Trim(Articulo), Trim(CodigoActual()));
    if (propio || !d.posicionSoloDelArticulo) Posicion = i + 1;
    if (propio) {
        QTreeWidgetItem* fila = Lvw->topLevelItem(i);
        MarcandoPorPrograma guarda(MarcandoListas);
        fila->setCheckState(0, Qt::Checked);
        RecuerdaMarca(*fila);
    }
    return true;
}

void FrmArticulosBase::MarcarLista(QTreeWidget* Lvw, bool Marca) { MarcaFilas(Lvw, Marca, Marca); }

// Every row ticked or not by the program; a ticked one shows the window's
// values when `llena`.
void FrmArticulosBase::MarcaFilas(QTreeWidget* Lvw, bool Marca, bool llena) {
    MarcandoPorPrograma guarda(MarcandoListas);
    for (int i = 0; i < Lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* fila = Lvw->topLevelItem(i);
        fila->setCheckState(0, Marca ? Qt::Checked : Qt::Unchecked);
        RecuerdaMarca(*fila);
        ConservaFilaSinTilde(*fila, false);
        if (Marca && llena) LlenaFilaMarcada(fila);
    }
}

// A ticked row shows the window's prices of classes 1 to 7 and its currency; a
// list without a price takes the window's cost and class 8 as well.
void FrmMA_Articulos::LlenaFilaMarcada(QTreeWidgetItem* fila) {
    for (int n = 1; n <= 7; ++n)
        fila->setText(collista::kClase1 + n - 1, Q(TextoCampo("Precio" + std::to_string(n))));
    fila->setText(collista::kMoneda, CmbMoneda->currentText());
    if (fila->text(collista::kCosto).isEmpty()) fila->setText(collista::kCosto, Q(TextoCampo("Costo")));
    if (fila->text(collista::kClase1 + 7).isEmpty()) fila->setText(collista::kClase1 + 7, Q(TextoCampo("Precio8")));
}

// A list row's amount shown with the article's decimals; empty for Null.
QString FrmArticulosBase::ImporteDeLista(const ado::Recordset& rs, const char* columna) const {
    const ado::Value& v = rs(columna).GetValue();
    if (v.IsNull() || v.IsEmpty()) return {};
    return Q(TextoArticuloExacto(v.ToCurrency(), static_cast<int>(CantidadDecimales)));
}

// A row filled from its list record: the cost where the layout shows it, the
// eight prices and the currency's description, the values remembered as loaded.
void FrmArticulosBase::LlenaFilaLista(QTreeWidgetItem* fila, const ado::Recordset& rs) {
    const DisenoListas& d = *Variante().listas;
    auto& db = database::gDBPrincipal();
    if (d.costo >= 0) fila->setText(d.costo, ImporteDeLista(rs, "Costo"));
    for (int n = 1; n <= 8; ++n) fila->setText(d.clase1 + n - 1, ImporteDeLista(rs, ("precio" + std::to_string(n)).c_str()));
    ado::Value texto = 8;
    const ado::Value moneda =
        db.DatosTabla("ta_monedas", TextoNoNulo(rs, "IdMoneda"), "Descripcion", "Codigo", &texto, {}, true, false);
    fila->setText(d.moneda, Q(Trim(moneda.AsText())));
    RecuerdaValoresCargados(*fila);
}

// The rows of one query's records: a list already in the view gets its values
// (or loses them) and its tick; another is added.
void FrmArticulosBase::AgregaFilasListas(QTreeWidget* Lvw, ado::Recordset& rs, bool conPrecios) {
    const DisenoListas& d = *Variante().listas;
    const bool compras = IEquals(Lvw->objectName().toStdString(), "LvwCompras");
    auto& db = database::gDBPrincipal();
    const vb::ErrorHandler manejador = [](const vb::ErrObject& e) -> vb::Resume { return gUtilGeneral().DialogoError(e); };
    if (rs.State() != ado::adStateOpen) return;
    const bool busca = conPrecios || d.buscaCabeceras;
    std::optional<FilasPorClave> filas;
    if (busca) filas.emplace(*Lvw, d);
    for (; !rs.Eof(); rs.MoveNext()) {
        vb::RunStep(
            [&] {
                const std::string nombre = TextoNoNulo(rs, "Nombre");
                const std::string idLista = TextoNoNulo(rs, "idLista");
                const std::string articulo = TextoControl(Campo("idarticulo"));
                const std::string clave = d.clave == collista::kNombre ? nombre : idLista;
                int posicion = 0;
                const int i = busca ? filas->Busca(Q(clave)) : -1;
                if (ExisteEnFila(Lvw, i, articulo, posicion)) {
                    QTreeWidgetItem* fila = Lvw->topLevelItem(i);
                    if (conPrecios) {
                        if (posicion > 0) LlenaFilaLista(fila, rs);
                    } else {
                        VaciaFilaLista(fila, d);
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
                    nombreFila = Trim(nombre) + d.Separador().toStdString() +
                                 Trim(TextoNoNulo(propia, "IDARTICULOPROVEEDOR"));
                    db.CierraRecordset(propia);
                }
                // Filled before it joins the view: one change for the view, not one per cell.
                auto* fila = new QTreeWidgetItem;
                fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
                fila->setText(collista::kNombre, Q(nombreFila));
                fila->setText(collista::kCodigo, Q(idLista));
                if (conPrecios) LlenaFilaLista(fila, rs);
                else VaciaFilaLista(fila, d);
                MarcaFilaLista(fila, conPrecios && d.marcaFilaNueva);
                if (conPrecios && !d.marcaFilaNueva) ConservaFilaSinTilde(*fila, true);
                Lvw->addTopLevelItem(fila);
                if (filas) filas->Agregada();
            },
            manejador);
    }
}

FrmArticulosBase::ConsultasListas FrmMA_Articulos::ConsultasListasPrecios(const std::string& codigo) const {
    const std::string columnas =
        "IDARTICULO, TormiralCAB.NOMBRE AS NOMBRE, COSTO, PRECIO1,PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, "
        "PRECIO7, PRECIO8, IdMoneda from Tormiral INNER JOIN TormiralCAB ON Tormiral.IDLISTA = TormiralCAB.IDLISTA "
        "AND Tormiral.TIPOLISTA = TormiralCAB.TIPOLISTA where ";
    return {"select  Tormiral.idlista as idlista, " + columnas +
                "Tormiral.tipolista='C' and Tormiral.idarticulo = " + gDBPrincipal().SQLTexto(codigo),
            "select * from TormiralCAB where tipolista='V'",
            "select  Tormiral.idlista as idlista," + columnas +
                "Tormiral.tipolista='V' and Tormiral.idarticulo = " + gDBPrincipal().SQLTexto(codigo)};
}

void FrmArticulosBase::CargarListasPrecios(QTreeWidget* Lvw) {
    const std::string nombreVista = Lvw->objectName().toStdString();
    const bool compras = IEquals(nombreVista, "LvwCompras");
    if (!compras && !IEquals(nombreVista, "LvwVentas")) return;

    auto& db = database::gDBPrincipal();
    const vb::ErrorHandler manejador = [](const vb::ErrObject& e) -> vb::Resume { return gUtilGeneral().DialogoError(e); };
    const ConsultasListas consultas = ConsultasListasPrecios(gUtilGeneral().AnchoFijo(Trim(TextoControl(txtFields[0])), 25));
    MarcandoPorPrograma guarda(MarcandoListas);

    vb::Routine([&] {
        ado::Recordset rs;
        auto pasada = [&](const std::string& sql, bool conPrecios) {
            vb::RunStep([&] { db.AbrirRecordset(sql, rs, std::nullopt, 2, 3, -1, true); }, manejador);
            AgregaFilasListas(Lvw, rs, conPrecios);
            db.CierraRecordset(rs);
        };
        if (compras) {
            pasada(consultas.compras, true);
            MarcaFilas(LvwCompras, true, Variante().listas->compraMuestraVentana);
        } else {
            pasada(consultas.cabecerasVenta, false);
            pasada(consultas.ventas, true);
        }
    });
}

void FrmArticulosBase::Lvw_ItemCheck(QTreeWidget* Lvw, QTreeWidgetItem* Item) {
    if (MarcandoListas || !Item) return;
    // A row whose check the program never recorded is being built, not ticked.
    if (!MarcaRegistrada(*Item)) {
        RecuerdaMarca(*Item);
        return;
    }
    const bool marcada = Item->checkState(0) == Qt::Checked;
    if (marcada == MarcaConocida(*Item)) return;  // another value of the row changed
    RecuerdaMarca(*Item);
    ConservaFilaSinTilde(*Item, false);
    TildeDelUsuario(Lvw, Item);
}

void FrmMA_Articulos::TildeDelUsuario(QTreeWidget* Lvw, QTreeWidgetItem* Item) {
    if (Item->checkState(0) != Qt::Checked) return;
    items::MostrarPreciosLP(*this, *Lvw, *Item);
    // Still checked: the dialog's values were accepted ("&Cancelar" unchecks the row).
    if (Item->checkState(0) == Qt::Checked) MarcaEditadaEnDialogo(*Item, true);
}

void FrmArticulosBase::Lvw_ColumnClick(QTreeWidget* Lvw, int Columna) { OrdenaPorColumna(*Lvw, Columna); }

}  // namespace items::ventana
