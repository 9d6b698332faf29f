// BvDbGrid's loading engine: the count and the page list, the page load, the
// page controls and the sort clause every page load starts with.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>

#include <algorithm>

#include "controls/pagedgrid/bar_rules.h"
#include "controls/pagedgrid/bv_db_grid.h"
#include "database/db_dll.h"
#include "platform/ui/pending_events.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"

namespace controls::pagedgrid {

using platform::text::IContains;
using platform::text::IReplace;
using platform::text::Trim;

namespace {

// Marks a load as running for its scope.
class EnCarga {
public:
    // The flag is set without a look at its old value, and the destructor clears it. Callers must
    // test cargando_ first: a second guard inside a running load would clear the flag before the
    // outer load ends.
    explicit EnCarga(bool& f) : f_(f) { f_ = true; }
    ~EnCarga() { f_ = false; }

private:
    bool& f_;
};

// Qt keeps override cursors on a stack, so each one set needs its restore; the destructor gives it
// on an exception too.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// Swaps each "." for the station's decimal separator: with "," the text "12.50" shows as "12,50".
std::string ConSeparador(std::string s) {
    const char sep = platform::RegionalEstacion().separadorDecimal;
    if (sep != '.') std::replace(s.begin(), s.end(), '.', sep);
    return s;
}

// A value as the grid shows it.
std::string TextoCelda(const ado::Value& v) {
    using T = ado::Value::Type;
    // Nulls and binary values show as an empty cell; only doubles and currency get the station's
    // separator.
    switch (v.type()) {
        case T::Empty:
        case T::Null:
        case T::Bytes: return {};
        case T::Bool: return v.ToBool() ? "Verdadero" : "Falso";
        case T::Date: return v.ToDate().ToDisplay();
        case T::Double:
        case T::Currency: return ConSeparador(v.ToString());
        default: return v.ToString();
    }
}

}  // namespace

// ---- Public entry points: a load asked during a load is ignored ----

void BvDbGrid::CargarPaginas() {
    // The load lets pending events run, so a click can arrive in the middle of it; this test drops
    // that second request.
    if (cargando_) return;
    EnCarga guarda(cargando_);
    CargarPaginasInterna();
}

// Reloads the page selected in the combo without counting the rows again.
void BvDbGrid::CargarGrid() {
    if (cargando_) return;
    EnCarga guarda(cargando_);
    CargarGridInterna(true);
}

// Pages outside 1 to ultimaPagina_ are ignored. The load happens in MostrarPagina, and only if the
// combo's selection changes: asking for the page already selected loads nothing.
void BvDbGrid::CargarPagina(long Cual) {
    if (cargando_ || ultimaPagina_ < Cual || Cual < 1) return;
    paginaActual_ = Cual;
    lblPaginas->setText(QString::fromUtf8(" Página %1 de %2").arg(paginaActual_).arg(ultimaPagina_));
    MostrarPagina(true);
}

// ---- Page controls ----

void BvDbGrid::cmdPrimero_Click() {
    // The four buttons test cargando_ but do not set it, as MostrarPagina takes the guard itself.
    // At the first or last page the matching buttons do nothing.
    if (cargando_ || paginaActual_ <= 1) return;
    paginaActual_ = 1;
    MostrarPagina(true);
}

void BvDbGrid::cmdAnterior_Click() {
    if (cargando_ || paginaActual_ <= 1) return;
    --paginaActual_;
    MostrarPagina(true);
}

void BvDbGrid::cmdSiguiente_Click() {
    if (cargando_ || paginaActual_ >= ultimaPagina_) return;
    ++paginaActual_;
    MostrarPagina(true);
}

void BvDbGrid::cmdUltimo_Click() {
    if (cargando_ || paginaActual_ >= ultimaPagina_) return;
    paginaActual_ = ultimaPagina_;
    MostrarPagina(true);
}

// The operator chose a page in the combo.
void BvDbGrid::cboPagSelect_Click() {
    if (cargando_ || cboPagSelect->currentIndex() < 0) return;
    const ado::Value v(cboPagSelect->currentText().toStdString());
    if (v.IsNumeric()) paginaActual_ = static_cast<long>(v.ToInt());
    // The combo already stands on this page, so this call only renews the label. The load below is
    // unconditional: choosing the same page again reloads it.
    MostrarPagina(false);
    if (suspenderCarga_) return;
    EnCarga guarda(cargando_);
    CargarGridInterna(true);
}

// Shows the current page in the label and selects it in the page combo; a
// change of the selection loads the page when `cargar` says so.
void BvDbGrid::MostrarPagina(bool cargar) {
    // A page number or page count of 0, as left by an empty result, is shown as page 1 of 1.
    if (paginaActual_ == 0) paginaActual_ = 1;
    if (ultimaPagina_ == 0) ultimaPagina_ = 1;
    lblPaginas->setText(QString::fromUtf8(" Página %1 de %2").arg(paginaActual_).arg(ultimaPagina_));
    const int indice = static_cast<int>(paginaActual_ - 1);
    // No load follows when the page is not in the combo or is already selected. Callers use this:
    // selecting the page beforehand suppresses the load.
    if (indice < 0 || indice >= cboPagSelect->count() || indice == cboPagSelect->currentIndex()) return;
    {
        // With its signals blocked, the combo does not pass this change on as a choice by the
        // operator.
        QSignalBlocker bloqueo(cboPagSelect);
        cboPagSelect->setCurrentIndex(indice);
    }
    if (!cargar || suspenderCarga_) return;
    // Reached from CargarPaginasInterna, whose caller already holds the guard. Another EnCarga
    // here would clear the flag while that load is still running.
    if (cargando_) {
        CargarGridInterna(true);
        return;
    }
    EnCarga guarda(cargando_);
    CargarGridInterna(true);
}

// The page combo holds "1" to the last page ("1" alone when there is none);
// nothing is selected.
void BvDbGrid::LlenaPaginas(long paginas) {
    QSignalBlocker bloqueo(cboPagSelect);
    cboPagSelect->clear();
    QStringList lista;
    lista.reserve(static_cast<int>(std::max(paginas, 1L)));
    for (long p = 1; p <= paginas; ++p) lista << QString::number(p);
    if (lista.isEmpty()) lista << QStringLiteral("1");
    cboPagSelect->addItems(lista);
    // Qt selects the first entry when items are added to an empty combo. Going back to -1 lets
    // MostrarPagina see a change of page and load it.
    cboPagSelect->setCurrentIndex(-1);
}

// The page to load is read from the combo's text, not from paginaActual_, so the combo must be set
// before CargarGridInterna runs. Text that is not a number gives 0.
long BvDbGrid::PaginaElegida() const {
    const ado::Value v(cboPagSelect->currentText().toStdString());
    return v.IsNumeric() ? static_cast<long>(v.ToInt()) : 0;
}

// ---- The count and the page list ----

void BvDbGrid::CargarPaginasInterna() {
    auto& db = database::gDBPrincipal();
    bool cargada = false;
    const auto fin = vb::RunSteps(
        {
            [&] {
                Pbar->setRange(0, 100);
                platform::ui::DejaCorrerEventos();
                Pbar->setValue(30);
                Pbar->show();
                CmdCancel->show();
                PicMsg->hide();
            },
            [&] {
                if (cancelarCarga_) throw vb::ExitRoutine();
            },
            [&] {
                // A total already known is kept, and only the page list is built again. It must be
                // 0 for a new count.
                if (totalRegistros_ != 0) return;
                // MuestraResultado clears filtroGrilla_ on an empty page, so the search is copied
                // here to tell afterwards whether one was active.
                const std::string filtroAntes = filtroGrilla_;
                bool contar = true;
                // Page 1 skips nothing: it is shown before the rows are counted.
                if (paginaActual_ <= 1) {
                    paginaActual_ = 1;
                    // A list of just "1", selected below, because CargarGridInterna takes its page
                    // from the combo and the real number of pages is not known yet.
                    LlenaPaginas(1);
                    {
                        QSignalBlocker bloqueo(cboPagSelect);
                        cboPagSelect->setCurrentIndex(0);
                    }
                    // No signal from this load: PaginaCargada goes out at the end of the method,
                    // once the total and the pages are set.
                    cargada = CargarGridInterna(false);
                    if (cargada && paginaVacia_) {
                        // Nothing matched the search: the first page without it.
                        if (!filtroAntes.empty()) cargada = CargarGridInterna(false);
                        totalRegistros_ = 0;
                        sqlCompleto_ = filtroAntes.empty() ? sql_ : sqlCompleto_;
                        contar = false;
                    }
                }
                if (!contar) return;
                std::string c;
                if (filtroGrilla_.empty()) {
                    sql_ = db.SS_TSinonimos(sql_);
                    c = sql_;
                } else {
                    // The count is built on the same columns and search as the page, so that the
                    // two speak of the same rows.
                    const std::string lista = Trim(camposSel_).empty() ? campos_ : camposSel_;
                    c = SentenciaFiltrada(sql_, pagedgrid::ExpandirAlias(equivalencias_, lista), filtroGrilla_);
                }
                sqlCompleto_ = c;
                ado::Recordset rs;
                {
                    CursorEspera espera;
                    platform::ui::DejaCorrerEventos();
                    // A procedure call is run as it stands and its rows are counted from the
                    // recordset; other statements are turned into a count whose single value is
                    // read from the first field. A recordset that did not open gives 0.
                    if (BuscaPalabrasExternas(c).exec != std::string::npos) {
                        db.AbrirRecordset(c, rs);  // a procedure's rows are counted as read
                        totalRegistros_ = rs.State() == ado::adStateOpen ? rs.RecordCount() : 0;
                    } else {
                        std::string conteo = SentenciaConteo(c);
                        db.AbrirRecordset(conteo, rs);
                        totalRegistros_ = rs.State() == ado::adStateOpen && !rs.Eof()
                                              ? static_cast<long>(rs.GetFields()[0L].GetValue().ToInt())
                                              : 0;
                    }
                    if (rs.State() == ado::adStateOpen) filasLeidas_ += rs.RecordCount();
                    platform::ui::DejaCorrerEventos();
                }
                // With no rows the search is dropped, so the next page load runs without it.
                if (totalRegistros_ == 0) filtroGrilla_.clear();
                db.CierraRecordset(rs);
            },
            [&] {
                Pbar->setValue(70);
                const long p = static_cast<long>(CantidadPaginas(totalRegistros_, pageSize_));
                LlenaPaginas(p);
                // Pulls the page back when the list got shorter: on page 5 with 3 pages left, it
                // becomes 3. With no pages it becomes 0, which MostrarPagina raises to 1.
                if (p < paginaActual_) paginaActual_ = p;
                ultimaPagina_ = p;
                // LlenaPaginas left nothing selected. Selecting the page already loaded makes
                // MostrarPagina stop at its index test; otherwise the index is still -1 and it
                // loads the page.
                if (cargada) {
                    QSignalBlocker bloqueo(cboPagSelect);
                    cboPagSelect->setCurrentIndex(static_cast<int>(std::max(paginaActual_, 1L) - 1));
                }
                Pbar->setValue(100);
                MostrarPagina(!cargada);
            },
            [&] {
                platform::ui::DejaCorrerEventos();
                CmdCancel->hide();
                Pbar->hide();
            },
        },
        [](const vb::ErrObject& e) -> vb::Resume { return session::RegistraError(e, 18, "CargarPaginas"); });
    (void)fin;
    // Only for the load made without notice above; a load made through MostrarPagina has already
    // sent its own signal.
    if (cargada) emit PaginaCargada(paginaActual_);
}

// ---- A page ----

std::string BvDbGrid::ListaDeColumnas() {
    // Changes the members in place: from here on the separator between columns is "|".
    if (!camposSel_.empty()) {
        std::replace(camposSel_.begin(), camposSel_.end(), ',', '|');
    } else {
        // The marker keeps the comma of a decimal type out of the replacement:
        // "CONVERT(Decimal(14â2),[X])" becomes "CONVERT(Decimal(14â2)|[X])" and then
        // "CONVERT(Decimal(14,2)|[X])". An amount given as Decimal(10,2) is widened to 14 digits
        // on the way.
        campos_ = IReplace(campos_, "Decimal(10,2)", "Decimal(14\xC3\xA2" "2)");
        std::replace(campos_.begin(), campos_.end(), ',', '|');
        campos_ = IReplace(campos_, "\xC3\xA2", ",");
    }
    return pagedgrid::ExpandirAlias(equivalencias_, camposSel_.empty() ? campos_ : camposSel_);
}

void BvDbGrid::MuestraResultado(ado::Recordset& rs) {
    ado::Fields campos = rs.GetFields();
    const int n = static_cast<int>(campos.Count());
    paginaVacia_ = rs.Bof() && rs.Eof();
    if (paginaVacia_) {
        // Clearing the search here is what makes the second load in CargarPaginasInterna run
        // without it.
        filtroGrilla_.clear();
        totalRegistros_ = 0;
        for (int i = 0; i < n; ++i)
            if (i + 1 < MSFlexGrid1->Cols()) MSFlexGrid1->SetTextMatrix(0, i + 1, campos[i].Name());
        // The header and one blank row, cleared cell by cell so that nothing of the previous page
        // stays.
        MSFlexGrid1->SetRows(2);
        for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->SetTextMatrix(1, c, {});
        return;
    }
    // Read as the rows come (the page is read forward once): the header row,
    // then a row of cells per record.
    const size_t cols = static_cast<size_t>(n) + 1;
    // One flat list, row after row, with column 0 left blank as the fixed column. With 3 fields
    // cols is 4, and field i of record r (from 1) lies at r * 4 + i + 1; the header is row 0.
    std::vector<std::string> celdas(cols);
    // Only a reservation: 50 rows of 4 columns ask for 204 cells. The clamp keeps a negative or
    // huge page size from asking for absurd memory, and the list still grows if more rows come.
    celdas.reserve(cols * static_cast<size_t>(std::clamp(pageSize_, 0L, 100000L) + 1));
    for (int i = 0; i < n; ++i) celdas[static_cast<size_t>(i + 1)] = campos[i].Name();
    std::vector<ado::Field> columnas;
    columnas.reserve(static_cast<size_t>(n));
    // The field objects are taken once and give the current record's value after each MoveNext,
    // which spares a lookup per cell.
    for (int i = 0; i < n; ++i) columnas.push_back(campos[i]);
    long filas = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++filas) {
        celdas.emplace_back();  // the row's fixed column
        for (int i = 0; i < n; ++i) celdas.push_back(TextoCelda(columnas[static_cast<size_t>(i)].GetValue()));
    }
    filasLeidas_ += filas;
    // One row more than the records, for the header; the cells are handed over, not copied.
    MSFlexGrid1->Fill(static_cast<int>(filas + 1), static_cast<int>(cols), std::move(celdas));
}

// Builds the page's statement from the sort, the search and the columns, opens it and fills the
// grid. False means the statement could not be built or opened, or a step failed after the
// fallback; on the first two the grid still shows the previous page. `avisar` sends PaginaCargada.
bool BvDbGrid::CargarGridInterna(bool avisar) {
    auto& db = database::gDBPrincipal();
    std::string S;
    std::string lista;
    const auto armado = vb::RunSteps(
        {
            [&] {
                Pbar->setRange(0, 100);
                Pbar->setValue(10);
                // Comes first because it may read the sort column's header from the grid, which
                // still shows the previous page, and because the page statement needs orderBy_.
                ArmarOrderBy();
                Pbar->setValue(20);
            },
            [&] {
                condicionWhere_ = pagedgrid::ArmarWhere(sql_, filtroGrilla_);
                Pbar->setValue(30);
            },
            [&] {
                lista = ListaDeColumnas();
                Pbar->setValue(40);
            },
            [&] {
                if (primaryKey_.empty()) primaryKey_ = "ID";
                PaginaPedida p;
                p.sql = sql_;
                p.primaryKey = primaryKey_;
                p.pageSize = pageSize_;
                p.pagina = PaginaElegida();
                p.condicionWhere = condicionWhere_;
                p.orderBy = orderBy_;
                p.filtroGrilla = filtroGrilla_;
                p.oracle = IContains(db.gProveedor, "ORACLE");
                S = SentenciaPagina(p, lista);
            },
        },
        [](const vb::ErrObject& e) -> vb::Resume { return session::RegistraError(e, 18, "CargarGrid"); });
    if (!armado.completed) return false;

    Pbar->setValue(50);
    ado::Recordset rs;
    bool enteraTrasError = false;
    db.AbrirRecordsetAdelante(S, rs);
    ultimaSentencia_ = S;
    Pbar->setValue(60);
    if (rs.State() != ado::adStateOpen) {
        // A column the table lacks (207): the host's own statement, whole.
        auto& errores = db.gCnn.GetErrors();
        if (errores.Count() == 0 || errores[0].nativeError != 207) return false;  // the previous page stays
        // The old errors are removed before the second attempt, so they are not taken for its own.
        errores.Clear();
        S = sql_;
        db.AbrirRecordsetAdelante(S, rs);
        ultimaSentencia_ = S;
        if (rs.State() != ado::adStateOpen) return false;
        enteraTrasError = true;
    }
    const std::vector<vb::Step> pasos = {
        [&] { MuestraResultado(rs); },
        [&] {
            // The cells are already copied, so the recordset is closed before the slower work on
            // the grid.
            db.CierraRecordset(rs);
            Pbar->setValue(70);
            // Drawing stays off while widths and controls are adjusted; both branches below turn
            // it on again, also after a failed step.
            MSFlexGrid1->SetRedraw(false);
        },
        [&] {
            if (!anchoColFijo_) AjustarColumnas();
            Pbar->setValue(80);
        },
        [&] {
            SincronizarControles();
            Pbar->setValue(90);
        },
        [&] {
            AsignarOrdinal();
            Pbar->setValue(100);
        },
    };
    // After the fallback the first failing step ends the load with false. In the normal case a
    // failing step is skipped and the remaining ones still run.
    if (enteraTrasError) {
        const auto r = vb::RunSteps(pasos, [](const vb::ErrObject&) -> vb::Resume { return vb::Resume::Leave(); });
        MSFlexGrid1->SetRedraw(true);
        if (!r.completed) return false;
    } else {
        vb::RunStepsResumeNext(pasos);
        MSFlexGrid1->SetRedraw(true);
    }
    // A pending cancel is cleared only once a page has been shown; the early returns above leave
    // it set.
    cancelarCarga_ = false;
    if (avisar) emit PaginaCargada(paginaActual_);
    Pbar->setValue(0);
    return true;
}

// ---- The sort clause ----

void BvDbGrid::ArmarOrderBy() {
    // Only a sort request takes the current column: a page, a page size or a
    // search reloads in the order shown, wherever the cursor stands.
    const bool pedido = ordenPedido_ || Trim(orderBy_).empty();
    // A request counts once; the next page load keeps the order unless it is set again.
    ordenPedido_ = false;
    // Only an ascending (1) or descending (2) order can be kept as it is; 0 and 3 go on to the
    // switch.
    if (!pedido && (ordenSent_ == 1 || ordenSent_ == 2)) {
        MuestraOrden();
        return;
    }
    vb::RunStepsResumeNext({
        [&] {
            colOrden_ = MSFlexGrid1->Col();
        },
        [&] {
            // The header text is turned into the term the statement sorts by, since a shown column
            // may be an alias of an expression.
            const std::string T =
                EquiCampo(database::DB_Dll::NombreEntreCorchetes(MSFlexGrid1->TextMatrix(0, colOrden_)), false);
            const std::string D = ordenSent_ == 1 ? " Asc " : " Desc ";
            switch (ordenSent_) {
                // 3 leaves orderBy_ as it is.
                case 3: break;
                case 0: orderBy_ = pagedgrid::OrderByExterno(sql_); break;
                case 1:
                case 2:
                    // With order_ at 1 the new column replaces the whole order; otherwise it joins
                    // the columns already there as the last one.
                    if (order_ == 1 || Trim(orderBy_).empty()) {
                        orderBy_ = " Order by " + T + D;
                    } else {
                        // Takes the column's old entry out first, so it is not sorted twice. The
                        // forms with a comma come before the bare ones, so no comma is left over:
                        // in " Order by [A] Asc , [B] Desc " the text "[A] Asc ," goes and [B]
                        // stays first.
                        for (const std::string& quita :
                             {T + " Asc ,", ", " + T + " Asc ", ", " + T + " Asc", " " + T + " Asc ", " " + T + " Asc",
                              T + " Desc ,", ", " + T + " Desc ", ", " + T + " Desc", " " + T + " Desc ",
                              " " + T + " Desc"})
                            orderBy_ = IReplace(orderBy_, quita, "");
                        // When the removed column was the only one, just "Order by" is left and no
                        // comma may follow: " Order by [A] Asc " turned to descending gives "
                        // Order by [A] Desc ".
                        orderBy_ += (platform::text::IEquals(Trim(orderBy_), "Order by") ? " " : ", ") + T + D;
                    }
                    break;
                default: break;
            }
        },
        [&] { MuestraOrden(); },
    });
}

// Only writes the status bar; the terms of orderBy_ are put through EquiCampo with the opposite
// flag to the one ArmarOrderBy uses.
void BvDbGrid::MuestraOrden() {
    const auto titulo = [&](const std::string& termino) {
        return pagedgrid::EquiCampo(equivalencias_, termino, true);
    };
    StatusBar1->showMessage(QString::fromStdString(" Orden: " + LeyendaOrden(orderBy_, titulo)));
}

}  // namespace controls::pagedgrid
