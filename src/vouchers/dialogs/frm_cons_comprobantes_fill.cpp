// The voucher chooser's list: the query, the columns, the rows and the sort.
#include <QBrush>
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

#include <cmath>
#include <map>
#include <optional>

#include "database/db_dll.h"
#include "platform/suite/numbers.h"
#include "platform/ui/operator.h"
#include "platform/ui/pending_events.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/formatting.h"
#include "session/value_helpers.h"
#include "vouchers/dialogs/frm_cons_comprobantes.h"
#include "vouchers/dialogs/frm_cons_comprobantes_rows.h"

namespace vouchers {

namespace text = platform::text;
namespace cc = conscptes;

namespace {

// A row that sorts "FECHA" columns as dates and "IMPORTE" columns as amounts,
// every other column as text.
class FilaOrdenable : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Runs the chooser's search and shows its result, and gives rows an order that suits dates and
    // amounts. ConsultaCptes derives the kind of list, lays out its columns, builds the statement,
    // opens rs_ and has LlenaFilas turn each record into a row; each step uses what the earlier
    // ones left in tipo_, sql or rs_. Rows appear in the query's order until a header click sorts
    // them through this comparison. Screen events run during the fill, so llenando_ stays set
    // until it ends.
    bool operator<(const QTreeWidgetItem& otra) const override {
        const int col = treeWidget()->sortColumn();
        const std::string titulo = treeWidget()->headerItem()->text(col).toStdString();
        const std::string a = text(col).toStdString(), b = otra.text(col).toStdString();
        // After "::" the compiler looks only for namespaces and types, so text::IEquals is the
        // namespace's function although text(col) is the item's method.
        if (text::IEquals(titulo, "FECHA")) {
            auto fa = session::TextoAFecha(a), fb = session::TextoAFecha(b);
            if (fa && fb) return fa->Ole() < fb->Ole();
            if (fa || fb) return !fa;  // an empty or unreadable date first
        } else if (text::IEquals(titulo, "IMPORTE")) {
            const std::string na = platform::suite::NumeroNormalizado(a), nb = platform::suite::NumeroNormalizado(b);
            if (!na.empty() && !nb.empty())
                return platform::suite::LecturaNumerica(na) < platform::suite::LecturaNumerica(nb);
            // When only one cell holds a number, the other sorts first in ascending order; when
            // neither does, the comparison falls through to plain text.
            if (!na.empty() || !nb.empty()) return na.empty();
        }
        return QTreeWidgetItem::operator<(otra);
    }
};

// Errors with these numbers resume at the next step without a message. ConsultaCptes and
// LlenaFilas hand all others to TratamientoErrores.
bool Silencioso(const vb::ErrObject& e) { return e.Number == 3265 || e.Number == 380; }

}  // namespace

void FrmConsComprobantes::ConsultaCptes() {
    // A NUL typed in a search box is refused before any statement is built;
    // the list stays as it was.
    const std::string nulo = cc::NuloEnBusqueda(TxtNombre->text().toStdString(), TxtNumero->text().toStdString());
    if (!nulo.empty()) {
        platform::ui::MsgBox(nulo, platform::ui::vbCritical, "Aviso al operador");
        return;
    }
    auto& db = database::gDBPrincipal();
    std::string sql;
    // Set only after the NUL check, whose early return would otherwise leave the dialog refusing
    // to accept, cancel or close.
    llenando_ = true;
    vb::RunSteps(
        {
            [&] { ListView1->clear(); },
            [&] {
                ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
                // With automatic sorting off, rows stay in the order of the query's ORDER BY as
                // they are added; sortItems still works when called directly.
                ListView1->setSortingEnabled(false);
            },
            [&] {
                // The type as called is kept apart because TC loses its suffix two lines below. A
                // second search after "NP/PENDIENTES" would otherwise derive plain "NP" and list
                // more than the pending orders.
                if (tcLlamada_.empty()) tcLlamada_ = TC;
                tipo_ = cc::DerivaTipo(tcLlamada_);
                TC = tipo_.tc;
            },
            [&] { Encolumnar(); },
            [&] { ConfiguraIcono(); },
            [&] {
                cc::Configuracion cfg;
                cfg.usaRemitoContado = session::Cfg("UsaRemitoContado", "DATOS");
                cfg.entregaParcialRemito = session::Cfg("EntregaParcialRemito", "DATOS");
                cfg.facturaNPPreparadas = session::Cfg("FacturaNPPreparadas", "DATOS");
                cfg.npSinAprobar = session::Cfg("NPSinAprobar", "DATOS");
                std::string vigencia;
                // Only the pending PR list has a validity limit; for other kinds vigencia stays
                // empty and adds nothing to the statement.
                if (text::IEquals(tipo_.tc, "PR") && tipo_.soloPendientes)
                    vigencia = cc::Vigencia(session::Cfg("VigenciaPresupuestos", "DATOS"), session::FechaServidor());
                const std::string busqueda =
                    cc::Busqueda(TxtNombre->text().toStdString(), TxtNumero->text().toStdString());
                // Filtro goes in by reference: for some kinds Consulta removes the word "where"
                // from it, and later searches use the shortened text.
                sql = cc::Consulta(tipo_, Filtro, busqueda, cfg, vigencia);
            },
            [&] { db.AbrirRecordset(sql, rs_, std::nullopt, 0, 1, -1, true); },
            [&] { LlenaFilas(); },
        },
        [&db](const vb::ErrObject& e) -> vb::Resume {
            if (Silencioso(e)) return vb::Resume::Next();
            return db.TratamientoErrores(e, {}, "ConsultarCptes");
        });
    llenando_ = false;
}

void FrmConsComprobantes::Encolumnar() {
    const auto& columnas = cc::Columnas(tipo_.Disposicion());
    QStringList titulos;
    for (const auto& c : columnas) titulos << QString::fromUtf8(c.titulo);
    // setHeaderLabels adds columns but does not remove any, so without this reset a shorter layout
    // would keep columns of a longer one shown before.
    ListView1->setColumnCount(0);
    ListView1->setHeaderLabels(titulos);
    const QFontMetrics metricas(font());
    // Each column's width is that of a run of X letters in the dialog's font, as many as its
    // layout entry says.
    for (int i = 0; i < static_cast<int>(columnas.size()); ++i)
        AnchoColumna(i, metricas.horizontalAdvance(QString(columnas[i].equis, 'X')));
}

void FrmConsComprobantes::AnchoColumna(int columna, int pixeles) {
    // Never narrower than its header ("COMPLEMENTO" is wider than its six X).
    const QFontMetrics encabezado(ListView1->header()->font());
    // The header text is read back from the list, so the labels must be set before any width. The
    // header margin counts once for each side.
    const int titulo = encabezado.horizontalAdvance(ListView1->headerItem()->text(columna)) +
                       2 * ListView1->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
    ListView1->setColumnWidth(columna, std::max(pixeles, titulo));
}

void FrmConsComprobantes::LlenaFilas() {
    auto& db = database::gDBPrincipal();
    const bool tildes = text::IEquals(tipo_.tc, "OC");
    // Field positions of the open result, read by name with case ignored.
    const ado::Fields campos = rs_.GetFields();
    // Positions looked up once per fill.
    std::map<std::string, std::optional<long>> posiciones;
    // Gives the current record's value for a column, or nothing when the result lacks that column,
    // since the queries do not all select the same ones. A missing name is remembered too, so it
    // is looked up only once.
    cc::Campo campo = [&campos, &posiciones](const std::string& nombre) -> std::optional<ado::Value> {
        auto p = posiciones.find(nombre);
        if (p == posiciones.end()) p = posiciones.emplace(nombre, campos.IndexOf(nombre)).first;
        if (!p->second) return std::nullopt;
        return campos[*p->second].GetValue();
    };
    // Lookups that ArmaFila can call for data outside the result: the supplier's name for an
    // account, and the IR voucher whose origin is a given purchase order.
    cc::Busquedas busquedas{
        [&db](const std::string& cuenta) {
            return db.DatosTabla("VT_PROVEEDORES", cuenta, "RAZON_SOCIAL", "Codigo").AsText();
        },
        [&db](const std::string& orden) {
            return db
                .DatosTabla("Drelkamor", "OC", "idcomprobante", "TC_origen", nullptr,
                            " TC = 'IR' AND TC_ORIGEN = 'OC' AND IDCOMPROBANTE_ORIGEN =" + db.SQLTexto(orden))
                .AsText();
        }};
    QFont negrita = ListView1->font();
    negrita.setBold(true);
    const QColor naranja(cc::kColorReferenciaRojo, cc::kColorReferenciaVerde, cc::kColorReferenciaAzul);
    constexpr int kMsPorCuadro = 16;
    QElapsedTimer pintado;
    // Repaints as rows come (at most once a screen frame: a paint per row
    // shows nothing more), but a click or a key waits for the end of the fill.
    const platform::ui::RetieneEntrada sinEntrada;
    while (!rs_.Eof()) {
        // Each record has its own error scope, and MoveNext stands outside it. A silenced error
        // therefore costs at most that one row, or the rest of its cells, and the loop still
        // advances.
        vb::RunSteps(
            {[&] {
                cc::Fila f = cc::ArmaFila(tipo_, campo, busquedas);
                // This return leaves only the step for this record; the loop goes on with the
                // next.
                if (!f.listada) return;
                if (!f.estado.empty()) ObtieneIndiceImagen(f.estado);
                // The list owns the row from construction on and appends it at the end;
                // ListView1->clear() deletes it.
                auto* item = new FilaOrdenable(ListView1);
                for (int i = 0; i < static_cast<int>(f.celdas.size()); ++i)
                    item->setText(i, QString::fromStdString(f.celdas[i]));
                // Setting a state is what makes the box appear. CmdAceptar_Click later collects
                // the ticked rows.
                if (tildes) item->setCheckState(0, Qt::Unchecked);
                if (f.referenciaDestacada) {
                    item->setFont(4, negrita);
                    item->setForeground(4, QBrush(naranja));
                }
            }},
            [&db](const vb::ErrObject& e) -> vb::Resume {
                if (Silencioso(e)) return vb::Resume::Next();
                return db.TratamientoErrores(e, {}, "ConsultarCptes");
            });
        rs_.MoveNext();
        // The timer is not valid before the first record, so events run right after it and the
        // list starts to show at once. After that, with records taking 1 ms each, they run about
        // every 16 records.
        if (!pintado.isValid() || pintado.elapsed() >= kMsPorCuadro) {
            platform::ui::DejaCorrerEventos();
            pintado.start();
        }
    }
    db.CierraRecordset(rs_);
}

void FrmConsComprobantes::ListView1_ColumnClick(int columna) {
    if (columna <= 0) return;
    // The flip comes before the sort and the order is shared by all columns: the first click, say
    // on column 1, sorts descending, and a following click on column 3 sorts ascending. A new
    // search does not reset it.
    orden_ = orden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ListView1->sortItems(columna, orden_);
}

}  // namespace vouchers
