// FrmCargaLotesySeries: preparing one request. The grid's shape for the mode,
// the stock rows of the deposit or the previous entries, the other lines'
// takings, the restored or proposed quantities and the column widths.
#include <QFontMetrics>
#include <QLabel>

#include <cmath>

#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/statement_builder.h"
#include "vouchers/stock/dialogs/frm_carga_lotes_y_series.h"
#include "vouchers/stock/dialogs/lot_dialog_rules.h"
#include "vouchers/stock/lot_lists.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::suite::kCaracter255;
using platform::suite::LecturaNumerica;
using platform::text::Trim;

namespace {

// Lot, serial, stock and quantity, in that order. The flat cell list in VerificaAnteriores must
// hold a multiple of this count.
constexpr int kCols = 4;

}  // namespace

// Besides the title this settles the mode flags: EsSerieYLote is worked out again from EsSerie and
// EsLote, so a value set by the caller does not survive.
void FrmCargaLotesySeries::Titula(const std::string& dep) {
    EsSerieYLote = EsSerie && EsLote;
    if (EsTalle) {
        setWindowTitle(QString::fromUtf8("Talles, Colores, Sexo" + dep));
        // With both flags set, sizes keep only EsSerie, and PasosDeListas then hands the entries
        // back in Series.
        if (EsSerieYLote) EsSerieYLote = EsLote = false;
    } else if (EsSerieYLote) {
        setWindowTitle(QString::fromUtf8("Números de Lote y Serie" + dep));
    } else if (EsSerie) {
        setWindowTitle(QString::fromUtf8("Números de Serie" + dep));
    } else if (EsLote) {
        setWindowTitle(QString::fromUtf8("Números de Lote" + dep));
    }
}

// The first two steps swallow their own errors, so a failure in one does not keep the next from
// running. Widths are adjusted after the quantities are in the cells.
std::vector<vb::Step> FrmCargaLotesySeries::PasosFinalesDeCarga() {
    return {
        [&] { vb::ResumeNext([&] { VerificaExistenciasEnGrilla(); }); },
        [&] { vb::ResumeNext([&] { AjustaAnchoColumnas(); }); },
        [&] {
            // In stock consultation the operator starts on the first row's quantity.
            if (!EsConsultaDeSerieLote || MSFlexGrid1->Rows() < 2) return;
            // Row 0 is the heading, and column 3 is the only one MsflexGridEdt opens for typing in
            // this mode.
            MSFlexGrid1->SetRow(1);
            MSFlexGrid1->SetCol(3);
        },
    };
}

void FrmCargaLotesySeries::InicializaGrid() {
    ui::FlexGrid& g = *MSFlexGrid1;
    // Stock limits from an earlier request would otherwise be applied to the new rows by
    // RevisaValor.
    stockDeSerie_.clear();
    if (EsConsultaDeSerieLote) {
        g.Clear();
        g.SetRows(1);
        g.SetCols(kCols);
        g.SetFixedCols(2);
        g.SetFixedRows(1);
        g.SetTextMatrix(0, 0, EsTalle ? "TALLE-COLOR-SEXO" : "LOTE");
        g.SetTextMatrix(0, 1, "SERIE");
        g.SetTextMatrix(0, 2, "CANT. STOCK");
        g.SetTextMatrix(0, 3, "CANT. ");
        g.SetColWidth(0, lotes::AnchoDeLetras(g, 18));
        g.SetColWidth(1, lotes::AnchoDeLetras(g, 25));
        g.SetColWidth(2, lotes::AnchoDeLetras(g, 12));
        g.SetColWidth(3, lotes::AnchoDeLetras(g, 25));
        // Unused columns are hidden by zero width, not removed, so column numbers 0 to 3 mean the
        // same in each mode. This has to follow the general widths above, which would show them
        // again.
        if (!EsSerie) g.SetColWidth(1, 0);
        if (!EsLote) g.SetColWidth(0, 0);
        g.SetColAlignment(1, 3);
        g.SetColAlignment(0, 3);
    } else {
        // One heading row plus one per unit: a quantity of 3 gives 4 rows. Halves round to the
        // even number, so 2.5 gives 4 rows and 1.5 gives 2.
        g.SetRows(static_cast<int>(std::nearbyint(Cantidad + 1)));
        if (EsSerie) {
            g.SetTextMatrix(0, 1, "Número de Serie");
            g.SetColWidth(1, lotes::AnchoDeLetras(g, 25));
        }
        g.SetColWidth(0, 0);
    }
}

// Element k belongs to grid row k + 1. Rows loaded by serial have a blank lot, so their key is the
// mark alone.
std::vector<std::string> FrmCargaLotesySeries::ClavesDeFilas() const {
    std::vector<std::string> claves;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) claves.push_back(Trim(MSFlexGrid1->TextMatrix(r, 0)) + kCaracter255);
    return claves;
}

void FrmCargaLotesySeries::EscribeNumero(int fila, int col, double valor) {
    MSFlexGrid1->SetTextMatrix(fila, col, lotes::NumeroEnCelda(valor));
}

// In entry mode the earlier values are laid down column 1. In consultation the grid is rebuilt
// from the stock records, earlier lots without a row are added with no stock, and the quantities
// are restored from Lotes and Series or, with Lotes empty, filled by CompletaCantidades.
void FrmCargaLotesySeries::VerificaAnteriores() {
    ui::FlexGrid& g = *MSFlexGrid1;
    auto& util = platform::suite::gUtilGeneral();
    if (!EsConsultaDeSerieLote) {
        // Serial numbers, lots, or both: the previous entries go back into column 1.
        if (!EsSerie && !EsLote) return;
        std::string texto = SeriesAnteriores + LotesAnteriores;
        if (Trim(util.QuitaCaracteres(texto, "|")).empty()) return;
        texto = Trim(texto);
        // At most two leading bars are dropped. "||A1|A2|" puts A1 in row 1 and A2 in row 2; an
        // empty entry further in, as in "A1||A2|", keeps its own blank row.
        for (int i = 0; i < 2 && !texto.empty() && texto[0] == '|'; ++i) texto.erase(0, 1);
        int fila = 1;
        for (;;) {
            const size_t bar = texto.find('|');
            // An entry counts only when a bar closes it.
            if (bar == std::string::npos) break;
            g.SetTextMatrix(fila++, 1, texto.substr(0, bar));  // past the last row: the laying ends
            texto.erase(0, bar + 1);
            if (Trim(texto).empty()) break;
        }
        return;
    }

    // The deposit's stock, one row per record, in lot and serial order.
    ado::Recordset rs;
    database::gDBPrincipal().AbrirRecordset(lotes::ConsultaStockPorLoteYSerie(Articulo, Deposito), rs);
    std::vector<std::string> celdas;
    // Fill lays the heading row as well, so its texts are carried over as the first four cells.
    for (int c = 0; c < kCols; ++c) celdas.push_back(g.TextMatrix(0, c));
    // The first element stands for the heading, which makes the index equal to the grid row. Each
    // row added below therefore needs its own element.
    stockDeSerie_.assign(1, std::nullopt);
    bool hayRegistros = false;
    while (rs.State() == ado::adStateOpen && !rs.Eof()) {
        hayRegistros = true;
        if (EsSerie) {
            // The lot and stock cells stay blank for a serial row; its stock is kept in
            // stockDeSerie_, where RevisaValor checks the typed quantity against it.
            celdas.insert(celdas.end(), {"", Trim(util.ValorNoNulo(rs("NroSerie")).AsText()), "", ""});
            stockDeSerie_.push_back(LecturaNumerica(util.ValorNoNulo(rs("Cantidad")).AsText()));
        } else {
            celdas.insert(celdas.end(), {Trim(util.ValorNoNulo(rs("NroLote")).AsText()),
                                         Trim(util.ValorNoNulo(rs("NroSerie")).AsText()),
                                         util.ValorNoNulo(rs("Cantidad")).AsText(), ""});
            stockDeSerie_.push_back(std::nullopt);
        }
        rs.MoveNext();
    }
    // Saved so that the widths, including the zero ones that hide columns, can be put back after
    // the fill.
    const std::vector<long> anchos = {g.ColWidth(0), g.ColWidth(1), g.ColWidth(2), g.ColWidth(3)};
    // The count is taken before the cells move into the call.
    const int filas = static_cast<int>(celdas.size()) / kCols;
    g.Fill(filas, kCols, std::move(celdas));
    for (int c = 0; c < kCols; ++c) g.SetColWidth(c, anchos[static_cast<size_t>(c)]);

    // Previous elements whose lot has no row any more.
    std::vector<std::string> previos;
    stock::DescomponeSerieLote(Lotes, previos);
    const std::vector<std::string> claves = ClavesDeFilas();
    // The last element is not visited. Writing the test as i + 1 keeps an empty list from wrapping
    // size() - 1 to a huge number.
    for (size_t i = 0; i + 1 < previos.size(); ++i) {
        if (session::BuscaEnArreglo(claves, previos[i], 0) >= 0 || previos[i] == kCaracter255) continue;
        g.AddItem(util.QuitaCaracteres(previos[i], kCaracter255) + "\t\t0\t0");
        stockDeSerie_.push_back(std::nullopt);
    }

    // Without stock records no quantity is restored or proposed, though the rows added for earlier
    // lots remain.
    if (!hayRegistros) return;
    // A blank last row has no stock, so CompletaCantidades can put there what the other rows could
    // not cover.
    g.AddItem("");
    stockDeSerie_.push_back(std::nullopt);
    if (Lotes.empty()) {
        CompletaCantidades();
        return;
    }
    for (int r = 1; r < g.Rows(); ++r) {
        std::string elemento = Trim(g.TextMatrix(r, 0)) + kCaracter255 + Trim(g.TextMatrix(r, 1));
        // Positions count from 1, with 0 for not found, and the same position in Series holds the
        // quantity.
        const int32_t p = stock::Busca_Lotes_Series(Lotes, elemento);
        if (p == 0) continue;
        EscribeNumero(r, 3, LecturaNumerica(stock::ExtraeSerieLote(Series, static_cast<int16_t>(p))));
    }
}

// The order of the two steps matters: other lines' takings lower the stock first, and the proposal
// then works from what is left. With stock 10, 4 taken elsewhere and 8 requested, the row shows 6
// and is offered 6, leaving 2 for later rows.
void FrmCargaLotesySeries::VerificaExistenciasEnGrilla() {
    if (!EsConsultaDeSerieLote) return;
    ui::FlexGrid& g = *MSFlexGrid1;
    vb::RunStepsResumeNext({
        [&] {
            if (LotesExistentes.empty()) return;
            std::vector<std::string> elementos, cantidades;
            stock::DescomponeSerieLote(LotesExistentes, elementos);
            stock::DescomponeSerieLote(SeriesExistentes, cantidades);
            const std::vector<std::string> claves = ClavesDeFilas();
            for (size_t i = 0; i + 1 < elementos.size(); ++i) {
                // Guarded one by one, so an element that fails is skipped and the rest are still
                // subtracted.
                vb::ResumeNext([&] {
                    const int k = session::BuscaEnArreglo(claves, elementos[i], 0);
                    if (k < 0) return;
                    // A quantity list shorter than the element list counts as 0 for the missing
                    // ones.
                    const double tomado = i < cantidades.size() ? LecturaNumerica(cantidades[i]) : 0;
                    // The cell is read again each time, so a lot taken by several lines is lowered
                    // by each of them.
                    EscribeNumero(k + 1, 2, LecturaNumerica(g.TextMatrix(k + 1, 2)) - tomado);
                });
            }
        },
        [&] {
            if (!Lotes.empty()) return;
            // Clears what CompletaCantidades wrote from the stock before it was lowered.
            for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 3, "0");
            ProponerAutomaticamente();
        },
    });
}

// Each row takes what is still needed, up to its stock. For 8 units over stocks of 5 and 6, the
// first row gets 5, the second 3, and the loop ends. If the stock runs out, the rest stays
// unassigned and no message is given.
void FrmCargaLotesySeries::ProponerAutomaticamente() {
    ui::FlexGrid& g = *MSFlexGrid1;
    // The grid's total kept as rows change, in place of adding the grid up again.
    double total = SumaFilas(-1);
    double resto = Cantidad;
    for (int r = 1; r < g.Rows(); ++r) {
        const double q = LecturaNumerica(g.TextMatrix(r, 3));
        const double a = LecturaNumerica(g.TextMatrix(r, 2));
        // Read with the same conversion as SumaFilas, so that total stays equal to what adding up
        // the column would give.
        const double antes = platform::suite::gUtilGeneral().ConvierteDoble(g.TextMatrix(r, 3));
        if (resto + q <= a) {
            EscribeNumero(r, 3, resto + q);
            total += resto + q - antes;
            resto = 0;
        } else {
            EscribeNumero(r, 3, a);
            total += a - antes;
            resto = Cantidad - total;
        }
        // The exact comparison works because a row that covers the rest sets resto to 0 itself.
        if (resto == 0) break;
    }
}

// Hands out Cantidad from the top, each row up to its stock. Rows after the one that completes it
// are left untouched, not set to 0.
void FrmCargaLotesySeries::CompletaCantidades() {
    ui::FlexGrid& g = *MSFlexGrid1;
    double resto = Cantidad;
    for (int r = 1; r < g.Rows(); ++r) {
        double t = platform::suite::gUtilGeneral().ConvierteDoble(g.TextMatrix(r, 2));
        if (t > resto) t = resto;
        // A row without stock takes the whole remainder. For 10 units over stocks of 4 and 3, the
        // rows get 4 and 3 and the blank last row gets 3.
        if (t == 0 && resto > 0) t = resto;
        resto -= t;
        EscribeNumero(r, 3, t);
        if (resto <= 0) break;
    }
}

void FrmCargaLotesySeries::AjustaAnchoColumnas() { lotes::AjustaAnchoColumnas(*MSFlexGrid1); }

}  // namespace vouchers
