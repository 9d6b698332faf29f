// FrmLoteyPosicion: preparing one request. The grid's shape for the mode, the
// balances by position and lot converted to the line's unit, the row of the
// deposit's stock without position, the previous entries or a proposal, the
// column widths.
#include <QLabel>

#include <cmath>

#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "vouchers/numbering/stock_helpers.h"
#include "vouchers/stock/dialogs/frm_lote_y_posicion.h"
#include "vouchers/stock/dialogs/lot_dialog_rules.h"
#include "vouchers/stock/lot_lists.h"

namespace vouchers {

namespace ui = platform::ui;
using platform::text::IEquals;
using platform::text::Trim;

namespace {

// Has to match the Columna values: CargaFilas pushes the cells of each row in that order and
// counts the rows by this number.
constexpr int kColsPosiciones = 5;

// Four decimals, as totals are compared.
long long DiezmilesimosDe(double v) { return std::llround(v * 10000.0); }

std::string ArticuloDePosicion(const std::string& articulo) { return platform::suite::AnchoFijo(articulo, 25); }
std::string DepositoDePosicion(const std::string& deposito) { return platform::suite::AnchoFijo(deposito, 4); }

// The deposit's balance that lies in no position, with its unit, above zero.
std::string ConsultaSinPosicion(const std::string& articulo, const std::string& deposito) {
    const auto& db = database::gDBPrincipal();
    return "SELECT (ISNULL(SALDO,0)) AS SALDO, IDUNIDADBASE FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO=" +
           db.SQLTexto(DepositoDePosicion(deposito)) + " AND IDARTICULO=" + db.SQLTexto(ArticuloDePosicion(articulo)) +
           " and idposicion is null and saldo > 0";
}

// A balance in its base unit as the line's unit counts it.
double EnUnidadDeLinea(const std::string& articulo, std::string unidadLinea, const ado::Value& base,
                       const ado::Value& saldo) {
    const auto& util = platform::suite::gUtilGeneral();
    return numeracion::ConvierteCantidadUnidadInversa(articulo, unidadLinea,
                                                      util.ConvierteDoble(util.ValorNoNulo(saldo).AsText()),
                                                      platform::suite::AnchoFijo(util.ValorNoNulo(base).AsText(), 4));
}

}  // namespace

// The join drops balances whose position is null, since null equals nothing; those come from
// ConsultaSinPosicion, so no balance is listed twice. The lot sorts the rows even when it is not
// selected, and this order is the one in which ProponerAutomaticamente uses up the balances.
std::string FrmLoteyPosicion::ConsultaPosiciones(const std::string& articulo, const std::string& deposito,
                                                 bool conLote) {
    const auto& db = database::gDBPrincipal();
    return std::string("SELECT AC_SALDOSLAYOUT.idposicion,") + (conLote ? "AC_SALDOSLAYOUT.nrolote," : "") +
           "AC_SALDOSLAYOUT.idunidadbase, isnull(AC_SALDOSLAYOUT.saldo,0) as disponible FROM AC_SALDOSLAYOUT, "
           "ma_posiciones WHERE  ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and "
           "ac_saldoslayout.idposicion=ma_posiciones.idposicion and  ac_saldoslayout.IDDEPOSITO=" +
           db.SQLTexto(DepositoDePosicion(deposito)) +
           " and ac_saldoslayout.idarticulo=" + db.SQLTexto(ArticuloDePosicion(articulo)) +
           " and ac_saldoslayout.saldo > 0 order by ac_saldoslayout.nrolote,ma_posiciones.ordeningreso,"
           "ac_saldoslayout.idposicion  ";
}

// EsPosicionYLote is derived here, so a value set by the caller is overwritten. When neither flag
// is set the title stays as it was.
void FrmLoteyPosicion::Titula(const std::string& dep) {
    EsPosicionYLote = EsPosicion && EsLote;
    if (EsPosicionYLote)
        setWindowTitle(QString::fromStdString("Posiciones y Lotes" + dep));
    else if (EsPosicion)
        setWindowTitle(QString::fromStdString("Posiciones" + dep));
    else if (EsLote)
        setWindowTitle(QString::fromStdString("Números de Lote" + dep));
}

// CargaDatos runs these steps after this method has returned, so they may use the object's members
// but must not capture a local of this method.
std::vector<vb::Step> FrmLoteyPosicion::PasosFinalesDeCarga() {
    return {
        [&] {
            ui::FlexGrid& g = *MSFlexGrid1;
            // With only the heading row, or without the quantity column, there is no cell to
            // select.
            if (g.Rows() <= g.FixedRows() || g.Cols() <= kCantidad) return;
            g.SetRow(g.Rows() - 1);
            g.SetCol(kCantidad);
        },
        [&] { vb::ResumeNext([&] { AjustaAnchoColumnas(); }); },
    };
}

// Sets up headings and columns only; the rows come afterwards from VerificaAnteriores. The five
// columns exist in every mode with rows, so the Columna indexes hold with and without lots.
void FrmLoteyPosicion::InicializaGrid() {
    ui::FlexGrid& g = *MSFlexGrid1;
    g.Clear();
    // The index belongs to the previous request's rows; left in place, it would make Lista and
    // VerificaAnteriores treat an ordinary row as the one without position.
    filaSinPosicion_ = 0;
    if (!ConFilas()) return;  // the design rows, without headings
    g.SetCols(kColsPosiciones);
    g.SetRows(1);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    g.SetTextMatrix(0, kPosicion, "POSICION");
    g.SetTextMatrix(0, kLote, ConLotes() ? "LOTE" : "");
    g.SetTextMatrix(0, kUnidad, "UNIDAD");
    g.SetTextMatrix(0, kDisponible, "DISPONIBLE");
    g.SetTextMatrix(0, kCantidad, "CANT.");
    g.SetColAlignment(kPosicion, 3);
    g.SetColAlignment(kLote, 3);
    // Hidden by width, not removed, because the columns after it are addressed by fixed index.
    if (!ConLotes()) g.SetColWidth(kLote, 0);
}

void FrmLoteyPosicion::EscribeNumero(int fila, int col, double valor) {
    MSFlexGrid1->SetTextMatrix(fila, col, lotes::NumeroEnCelda(valor));
}

// The grid text is where the quantities live; sums and checks read them back through this
// conversion.
double FrmLoteyPosicion::Celda(int fila, int col) const {
    return platform::suite::gUtilGeneral().ConvierteDoble(MSFlexGrid1->TextMatrix(fila, col));
}

// Collects the whole grid, heading included, as one flat list in row order and hands it over in a
// single Fill. Two balances make 5 + 10 = 15 cells, hence 3 rows.
void FrmLoteyPosicion::CargaFilas() {
    ui::FlexGrid& g = *MSFlexGrid1;
    auto& util = platform::suite::gUtilGeneral();
    auto& db = database::gDBPrincipal();
    std::vector<std::string> celdas;
    // The headings go in first because the list describes the grid from row 0 on.
    for (int c = 0; c < kColsPosiciones; ++c) celdas.push_back(g.TextMatrix(0, c));
    ado::Recordset rs;
    db.AbrirRecordset(ConsultaPosiciones(Articulo, Deposito, ConLotes()), rs);
    // A recordset that did not open gives no rows, and the grid keeps just its heading.
    while (rs.State() == ado::adStateOpen && !rs.Eof()) {
        celdas.push_back(Trim(util.ValorNoNulo(rs("idposicion")).AsText()));
        celdas.push_back(ConLotes() ? Trim(util.ValorNoNulo(rs("nrolote")).AsText()) : std::string());
        celdas.push_back(IUNIDAD);
        const double disponible = EnUnidadDeLinea(Articulo, IUNIDAD, rs("idunidadbase"), rs("disponible"));
        celdas.push_back(lotes::NumeroEnCelda(disponible));
        celdas.push_back("0");
        rs.MoveNext();
    }
    // A failure while closing must not lose the rows already read.
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
    // Read before Fill and set again after it, so the zero width that hides the lot column holds
    // whatever Fill does to the columns.
    std::vector<long> anchos;
    for (int c = 0; c < kColsPosiciones; ++c) anchos.push_back(g.ColWidth(c));
    // The count is taken before the cells move into the call.
    const int filas = static_cast<int>(celdas.size()) / kColsPosiciones;
    g.Fill(filas, kColsPosiciones, std::move(celdas));
    for (int c = 0; c < kColsPosiciones; ++c) g.SetColWidth(c, anchos[static_cast<size_t>(c)]);
}

// Reads one record at most. The row is known afterwards by its index and not by its text, so rows
// must not be reordered or inserted above it once it is added.
void FrmLoteyPosicion::AgregaFilaSinPosicion() {
    ui::FlexGrid& g = *MSFlexGrid1;
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(ConsultaSinPosicion(Articulo, Deposito), rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        const double disponible = EnUnidadDeLinea(Articulo, IUNIDAD, rs("IDUNIDADBASE"), rs("SALDO"));
        // The tabs leave lot and unit empty, so the balance lands in kDisponible and the 0 in
        // kCantidad.
        g.AddItem("DEPOSITO " + Deposito + "\t\t\t" + lotes::NumeroEnCelda(disponible) + "\t0");
        filaSinPosicion_ = g.Rows() - 1;
    }
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
}

// The first step fills P, C and L, the second only checks the text. An error in the check
// therefore reaches the handler with the three lists already filled. "|R1*2|R3|" fails on "R3",
// while "|R1*2|*3|" passes, since an empty position is allowed.
void FrmLoteyPosicion::Cuenta_Series_Y_Lotes(std::string& posiciones, std::string& lotes,
                                             std::vector<std::string>& P, std::vector<std::string>& C,
                                             std::vector<std::string>& L) {
    vb::RunSteps(
        {
            [&] { stock::DescomponePosicionCantidadLote(posiciones, lotes, P, C, L); },
            [&] {
                // Every element a position "*" its quantity, the last one closed.
                const std::string lista = Trim(posiciones);
                // No previous positions is a valid case, not an error.
                if (lista.empty()) return;
                if (lista.back() != '|')
                    throw vb::Error(vb::err::kInvalidProcedureCall, "La lista de posiciones no termina en |");
                // Without dropping the leading bar the first element would be the empty text
                // before it, which has no "*" and would be refused.
                std::string cuerpo = lista.front() == '|' ? lista.substr(1) : lista;
                size_t desde = 0;
                for (size_t barra = cuerpo.find('|'); barra != std::string::npos; barra = cuerpo.find('|', desde)) {
                    const std::string e = cuerpo.substr(desde, barra - desde);
                    if (e.find('*') == std::string::npos)
                        throw vb::Error(vb::err::kInvalidProcedureCall, "Posicion sin cantidad: " + Trim(e));
                    desde = barra + 1;
                }
            },
        },
        [](const vb::ErrObject& e) -> vb::Resume {
            return database::gDBPrincipal().TratamientoErrores(e, {}, std::string("Cuenta_Series_Y_Lotes%"));
        });
}

// CargaFilas has to come first: it fills the grid as a whole, and the row without position is then
// appended and its index noted. After that the quantities come either from a proposal or from the
// previous lists, matched by position and, with lots, by lot too.
void FrmLoteyPosicion::VerificaAnteriores() {
    if (!ConFilas()) return;
    CargaFilas();
    AgregaFilaSinPosicion();
    if (!EsConsultaDePosicionLote) {
        ProponerAutomaticamente();
        return;
    }
    ui::FlexGrid& g = *MSFlexGrid1;
    std::vector<std::string> P, C, L;
    Cuenta_Series_Y_Lotes(PosicionesAnteriores, LotesAnteriores, P, C, L);
    // Stops one short because the split lists end in an extra empty element, which would otherwise
    // be taken for the entry without position. Written as i + 1 so that an empty P does not wrap
    // around.
    for (size_t i = 0; i + 1 < P.size(); ++i) {
        const std::string cantidad = i < C.size() ? Trim(C[i]) : std::string();
        if (Trim(P[i]).empty()) {
            // If the deposit no longer has stock outside positions there is no such row, and the
            // entry is left out.
            if (filaSinPosicion_ > 0) g.SetTextMatrix(filaSinPosicion_, kCantidad, cantidad);
            continue;
        }
        const std::string lote = i < L.size() ? Trim(L[i]) : std::string();
        for (int r = 1; r < g.Rows(); ++r) {
            if (r == filaSinPosicion_) continue;
            if (!IEquals(g.TextMatrix(r, kPosicion), Trim(P[i]))) continue;
            // One position can hold several lots, so the position alone does not identify the row.
            if (ConLotes() && !IEquals(g.TextMatrix(r, kLote), lote)) continue;
            g.SetTextMatrix(r, kCantidad, cantidad);
            break;
        }
    }
}

// Fills rows from the top until the requested quantity is used up. With Cantidad1 = 5 and 3 and 4
// available, row 1 takes its full 3, leaving 5 - 3 = 2, and row 2 takes 2. The remainder starts at
// the whole Cantidad1, which fits because both callers come with every quantity at 0. If the stock
// is too small, the rest stays unassigned and Aceptar meets it as a difference in the total.
void FrmLoteyPosicion::ProponerAutomaticamente() {
    ui::FlexGrid& g = *MSFlexGrid1;
    // The grid's total kept as rows change, in place of adding the grid up again.
    double total = SumaFilas(-1);
    double resto = Cantidad1;
    // Rounding to four decimals ends the loop on a leftover such as 0.00004, which would otherwise
    // put a meaningless quantity in the next row.
    for (int r = 1; r < g.Rows() && DiezmilesimosDe(resto) > 0; ++r) {
        const double q = Celda(r, kCantidad);
        const double a = Celda(r, kDisponible);
        if (DiezmilesimosDe(resto + q) <= DiezmilesimosDe(a)) {
            EscribeNumero(r, kCantidad, resto + q);
            total += resto;
            resto = 0;
        } else {
            EscribeNumero(r, kCantidad, a);
            // Only the change counts, since q is already part of the total.
            total += a - q;
            resto = Cantidad1 - total;
        }
    }
}

void FrmLoteyPosicion::AjustaAnchoColumnas() { lotes::AjustaAnchoColumnas(*MSFlexGrid1); }

}  // namespace vouchers
