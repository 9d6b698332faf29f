// frmArtTalles: the stock matrix of tab 4 (sizes across, colours down) and
// its export to Excel.
#include <algorithm>
#include <cmath>
#include <map>

#include "controls/pagedgrid/excel_export.h"
#include "database/db_dll.h"
#include "items/variants/catalogs.h"
#include "items/variants/frm_art_talles_shared.h"
#include "session/progress_notice.h"

namespace items::variantes {

namespace {

// Colours that leave the matrix's own back colour: none and the button face.
constexpr long kSinColor = 0;
constexpr long kColorBoton = 986895;

// Black or white, whichever contrasts more with a colour number (0x00BBGGRR),
// by the colour's relative luminance.
long TextoSobre(long fondo) {
    const auto lineal = [](long c) {
        const double v = static_cast<double>(c & 0xFF) / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * lineal(fondo) + 0.7152 * lineal(fondo >> 8) + 0.0722 * lineal(fondo >> 16);
    // Contrast with black (l + 0.05) / 0.05 against that with white 1.05 / (l + 0.05).
    return (l + 0.05) * (l + 0.05) >= 0.05 * 1.05 ? 0 : 0xFFFFFF;
}

}  // namespace

int FrmArtTalles::queFila(const std::string& Color) const {
    const std::string c = Trim(Color);
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
        if (IEquals(Trim(MSFlexGrid2->TextMatrix(r, 0)), c)) return r;
    return 0;
}

int FrmArtTalles::queColumna(const std::string& Talle) const {
    const std::string t = Trim(Talle);
    for (int c = 1; c < MSFlexGrid2->Cols(); ++c)
        if (IEquals(Trim(MSFlexGrid2->TextMatrix(0, c)), t)) return c;
    return 0;
}

double FrmArtTalles::obtnerStock(const std::string& codigo) const {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT sum(STOCK) as stock FROM STK_MA_ARTICULOS WHERE IDARTICULO =" +
                          db.SQLTexto(ado::Value(platform::suite::gUtilGeneral().AnchoFijo(codigo, 25))) +
                          " group by idarticulo",
                      rs);
    double stock = 0;
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        const ado::Value& v = rs("stock").GetValue();
        if (!v.IsNull() && !v.IsEmpty()) stock = v.ToDouble();
    }
    db.CierraRecordset(rs);
    return stock;
}

void FrmArtTalles::MostrarStock() {
    auto& db = database::gDBPrincipal();
    auto& cartel = session::gCartel();
    cartel.CartelInicio("Cargando Stock", false);
    ui::FlexGrid& g = *MSFlexGrid2;
    const SinRedibujo pausa(g);
    {
        ado::Recordset rs;
        db.AbrirRecordset("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'TALLE_ART_%' ORDER BY valor", rs);
        std::vector<std::string> talles;
        if (rs.State() == ado::adStateOpen)
            for (; !rs.Eof(); rs.MoveNext()) talles.push_back(Trim(rs("Valor").GetValue().AsText()));
        db.CierraRecordset(rs);
        if (!talles.empty()) {
            g.SetCols(static_cast<int>(talles.size()) + 1);
            g.SetRows(2);
            for (std::size_t i = 0; i < talles.size(); ++i) g.SetTextMatrix(0, static_cast<int>(i) + 1, talles[i]);
        }
    }
    {
        ado::Recordset rs;
        db.AbrirRecordset("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%'", rs);
        std::vector<std::pair<std::string, std::string>> colores;
        if (rs.State() == ado::adStateOpen)
            for (; !rs.Eof(); rs.MoveNext())
                colores.emplace_back(rs("Valor").GetValue().AsText(), rs("ValorAux").GetValue().AsText());
        db.CierraRecordset(rs);
        if (!colores.empty()) {
            g.SetRows(static_cast<int>(colores.size()) + 3);
            for (std::size_t i = 0; i < colores.size(); ++i) {
                const int fila = static_cast<int>(i) + 1;
                g.SetTextMatrix(fila, 0, colores[i].first);
                g.SetRow(fila);
                g.SetCol(0);
                const ado::Currency valor = platform::suite::gUtilGeneral().ConvierteMoneda(colores[i].second);
                const long color = static_cast<long>(valor.ToDouble());
                const bool pinta = color != kSinColor && color != kColorBoton;
                g.SetCellBackColor(pinta ? color : -1);
                // The name legible on its colour.
                g.SetCellForeColor(pinta ? TextoSobre(color) : -1);
            }
        }
    }
    g.SetColWidth(0, 1500);
    g.SetRowHeightMin(250);
    g.setWordWrap(true);
    // Data cells emptied: nothing of an earlier parent or catalogue stays.
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 1; c < g.Cols(); ++c) g.SetTextMatrix(r, c, {});
    // The two spare rows keep no colour name of an earlier, longer catalogue.
    for (int r = std::max(1, g.Rows() - 2); r < g.Rows(); ++r) {
        g.SetTextMatrix(r, 0, {});
        g.SetRow(r);
        g.SetCol(0);
        g.SetCellBackColor(-1);
        g.SetCellForeColor(-1);
    }

    ado::Recordset rs;
    // Every variant, its size and colour read from its code: a variant whose
    // default size is not stored falls on its cell all the same, so a cell
    // shows the same sum before and after a save.
    db.AbrirRecordset("SELECT * FROM QUENDARIL WHERE " + condicionVariantes(pCodArtPadre, usaProcedencia()), rs);
    // Variants that differ only in sex or side fall on one cell: their stocks add up.
    std::map<std::pair<int, int>, double> celdas;
    bool cancelado = false;
    if (rs.State() == ado::adStateOpen) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::string codigo = rs("IdArticulo").GetValue().AsText();
            cartel.CartelMostrar(cancelado, ado::Value("Cargando Stock"), ado::Value(Trim(codigo)),
                                 ado::Value(Trim(rs("Descripcion").GetValue().AsText())));
            const int fila = queFila(obtenerColor(codigo));
            const int columna = queColumna(obtenerTalle(codigo));
            // A size or colour with no place in the matrix is not written.
            if (fila == 0 || columna == 0) continue;
            celdas[{fila, columna}] += obtnerStock(codigo);
        }
    }
    db.CierraRecordset(rs);
    for (const auto& [celda, stock] : celdas)
        g.SetTextMatrix(celda.first, celda.second, ado::Value(stock).ToString());
    cartel.CartelCerrar();
}

void FrmArtTalles::cmdExcel_Click() { controls::pagedgrid::ExportarGrillaExcel(*MSFlexGrid2, true, "", "", -1, -1, -1); }

}  // namespace items::variantes
