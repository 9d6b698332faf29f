// frmArtTalles: the variant grid MSFlexGrid1, its eleven columns, the loading
// of the parent's stored variants, one row filled from an article, and the
// painting of rows and of the web-flag cell.
//
// Columns: 0 the code (hidden key), 1 "Mostrar en web" (procedence mode only),
// 2 "Codigo", 3 "Descripcion", 4 sex or side, 5 size or measure, 6 "Color",
// 7 "Codigo Barra", 8 "Codigo Art. Proveedor", 9 "Procedencia" (procedence
// mode only), 10 "SUSPENDIDO" (hidden: "1" suspended, "0" not).
#include <unordered_set>

#include "database/db_dll.h"
#include "items/variants/frm_art_talles_shared.h"
#include "items/variants/variant_records.h"

namespace items::variantes {

namespace {

// Each colour is one number with red in the lowest byte, then green, then blue. So 255 is full
// red, 65280 (255 times 256) is full green, and their sum 65535 is yellow.
constexpr long kRojo = 255;
constexpr long kVerde = 65280;
constexpr long kAmarillo = 65535;
constexpr long kBlanco = 16777215;

// One grid column: its heading, the heading used instead when pLados is set, and its width, where
// 0 hides the column.
struct Columna {
    const char* encabezado;
    const char* encabezadoLados;
    long ancho;
};
constexpr Columna kColumnas[] = {
    {"", "", 0},
    {"Mostrar en web", "Mostrar en web", 1300},
    {"Codigo", "Codigo", 2000},
    {"Descripcion", "Descripcion", 2500},
    {"Sexo", "Lado", 900},
    {"Talle", "Medida", 900},
    {"Color", "Color", 900},
    {"Codigo Barra", "Codigo Barra", 2000},
    {"Codigo Art. Proveedor", "Codigo Art. Proveedor", 2000},
    {"Procedencia", "Procedencia", 2200},
    {"SUSPENDIDO", "SUSPENDIDO", 0},
};
// Must equal the number of entries in kColumnas and the number of cells in a FilaGrilla, because
// InicializaGrid and PonFila loop up to it over those arrays.
constexpr int kColumnasGrilla = 11;

std::string Valor(ado::Recordset& rs, const char* columna) {
    return Trim(platform::suite::gUtilGeneral().ValorNoNulo(rs(columna)).AsText());
}

}  // namespace

// The grid's drawing held back while many cells change, as it was afterwards.
FrmArtTalles::SinRedibujo::SinRedibujo(ui::FlexGrid& g) : g_(g), antes_(g.Redraw()) { g_.SetRedraw(false); }
// Puts back the state found at construction instead of simply turning drawing on. When
// LlenaGenerados holds a pause and cargarArticulos makes another inside it, the inner one restores
// "off" and only the outer one lets the grid draw again.
FrmArtTalles::SinRedibujo::~SinRedibujo() { g_.SetRedraw(antes_); }

namespace {

// Paints the cells of a row from a column to the last one.
void PintaFila(ui::FlexGrid& g, int fila, int desde, long color) {
    // The colour is applied to the current cell, so the row and column have to be moved first. The
    // current cell is left on the last column of the painted row, and a caller that cares about
    // the selection must set it afterwards.
    g.SetRow(fila);
    for (int c = desde; c < g.Cols(); ++c) {
        g.SetCol(c);
        g.SetCellBackColor(color);
    }
}

}  // namespace

void FrmArtTalles::InicializaGrid() {
    ui::FlexGrid& g = *MSFlexGrid1;
    g.Clear();
    g.SetCols(kColumnasGrilla);
    // Row 0 is for the headings and row 1 is the blank row that AgregaFilas expects to find last
    // and fills first.
    g.SetRows(2);
    const bool procedencia = usaProcedencia();
    for (int c = 0; c < kColumnasGrilla; ++c) {
        // SetTextArray takes a single cell index that runs along the rows, so 0 to 10 are the
        // heading cells of row 0. This relies on the column count having been set above.
        g.SetTextArray(c, pLados ? kColumnas[c].encabezadoLados : kColumnas[c].encabezado);
        g.SetColWidth(c, kColumnas[c].ancho);
    }
    if (!procedencia) g.SetColWidth(1, 0);
    g.SetColWidth(9, procedencia ? 2200 : 0);
}

std::string FrmArtTalles::textoProcedencia(const std::string& Sexo, const std::string& Talle) const {
    return usaProcedencia() ? ProcedenciaDe(pCodArtPadre, Sexo, Talle) : std::string();
}

void FrmArtTalles::actualizarProcedencia(int Fila) {
    ui::FlexGrid& g = *MSFlexGrid1;
    if (Fila < 1 || Fila > g.Rows() - 1) return;
    g.SetTextMatrix(Fila, 9, textoProcedencia(Trim(g.TextMatrix(Fila, 4)), Trim(g.TextMatrix(Fila, 5))));
}

// The code goes into both the hidden key column and the visible one. In procedence mode column 9
// is worked out from the sex and size given; otherwise it shows what the record holds. Column 10
// is not filled here, so a caller that needs the suspended mark sets it itself.
FrmArtTalles::FilaGrilla FrmArtTalles::FilaDeRegistro(ado::Recordset& rs, const std::string& sexo,
                                                      const std::string& talle, const std::string& color) const {
    FilaGrilla f;
    const std::string codigo = Valor(rs, "IdArticulo");
    f[0] = codigo;
    f[1] = mostrarWebRegistro(rs);
    f[2] = codigo;
    f[3] = Valor(rs, "Descripcion");
    f[4] = sexo;
    f[5] = talle;
    f[6] = color;
    f[7] = Valor(rs, "CodigoBarra");
    f[8] = Valor(rs, "CodigoArtProveedor");
    f[9] = usaProcedencia() ? textoProcedencia(sexo, talle) : procedenciaRegistro(rs);
    return f;
}

void FrmArtTalles::PonFila(int fila, const FilaGrilla& celdas) {
    for (int c = 0; c < kColumnasGrilla; ++c) MSFlexGrid1->SetTextMatrix(fila, c, celdas[static_cast<size_t>(c)]);
}

int FrmArtTalles::AgregaFilas(const std::vector<FilaGrilla>& filas) {
    ui::FlexGrid& g = *MSFlexGrid1;
    // The last row is the blank one, so it takes the first new row and a blank row is left at the
    // end. With 2 rows and 3 to add, the grid grows to 5, rows 1 to 3 are filled and row 4 stays
    // blank.
    const int primera = g.Rows() - 1;
    g.SetRows(g.Rows() + static_cast<int>(filas.size()));
    for (std::size_t i = 0; i < filas.size(); ++i) PonFila(primera + static_cast<int>(i), filas[i]);
    return primera;
}

void FrmArtTalles::cargarArticulos() {
    // Adds the stored variants below what the grid already lists and clears nothing, so a caller
    // that wants a fresh list has to call InicializaGrid first.
    ui::FlexGrid& g = *MSFlexGrid1;
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    // Walked forward once: the rows are read as the walk moves.
    db.AbrirRecordsetAdelante(
        "SELECT * FROM QUENDARIL WHERE " + condicionVariantes(pCodArtPadre, usaProcedencia()) + " order by idarticulo",
        rs);
    // Seeded with the codes in the grid, trimmed and in capitals, so a generated code padded to 25
    // still matches the stored one. A code read from the table joins the set as well, so a
    // repeated one is listed once.
    std::unordered_set<std::string> listados;
    for (int r = 1; r < g.Rows(); ++r) listados.insert(UCase(Trim(g.TextMatrix(r, 2))));
    std::vector<FilaGrilla> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string codigo = Valor(rs, "IdArticulo");
        mensaje(codigo, false);
        // Already listed: a generated row, read as it was generated.
        if (!listados.insert(UCase(codigo)).second) continue;
        FilaGrilla f = RecuerdaLeida(rs);
        f[10] = Suspendido(rs) ? "1" : "0";
        filas.push_back(std::move(f));
    }
    db.CierraRecordset(rs);
    {
        const SinRedibujo pausa(g);
        const int primera = AgregaFilas(filas);
        for (std::size_t i = 0; i < filas.size(); ++i) {
            const int fila = primera + static_cast<int>(i);
            // Paints from column 1, so the web cell has to be coloured after it or it would lose
            // its own green or red.
            if (filas[i][10] == "1") PintaFila(g, fila, 1, kRojo);
            colorearCeldaWeb(fila);
        }
        mensaje({}, true);
        colorearGrilla();
    }
}

void FrmArtTalles::cargarFila(int Fila, const std::string& Codigo) {
    std::string codigo = Codigo;
    ado::Recordset rs = ado::Recordset::Nothing();
    // If no article has the code, the row keeps what it had.
    if (!BuscaArticuloPorCodigo(codigo, rs)) return;
    const bool suspendido = Suspendido(rs);
    PonFila(Fila, RecuerdaLeida(rs));
    PintaFila(*MSFlexGrid1, Fila, 1, suspendido ? kRojo : kBlanco);
    colorearCeldaWeb(Fila);
}

void FrmArtTalles::colorearCeldaWeb(int Fila) {
    ui::FlexGrid& g = *MSFlexGrid1;
    if (Fila < 1 || Fila > g.Rows() - 1) return;
    // The text is first reduced to what textoSiNo gives and written back, so the cell's colour and
    // its text agree. Anything but "SI" gets the red background.
    const std::string si = textoSiNo(g.TextMatrix(Fila, 1));
    g.SetTextMatrix(Fila, 1, si);
    g.SetRow(Fila);
    g.SetCol(1);
    g.SetCellBackColor(si == "SI" ? kVerde : kRojo);
    g.SetCellForeColor(kBlanco);
}

void FrmArtTalles::colorearFila(int Fila) {
    ui::FlexGrid& g = *MSFlexGrid1;
    if (Fila < 1 || Fila > g.Rows() - 1) return;
    long color = kBlanco;
    // The suspended mark is tested before the selected article, so a selected article that is
    // suspended shows red, not yellow.
    if (platform::suite::gUtilGeneral().ConvierteDoble(g.TextMatrix(Fila, 10)) == 1)
        color = kRojo;
    else if (!Trim(pCodArtSeleccionado).empty() && IEquals(Trim(pCodArtSeleccionado), Trim(g.TextMatrix(Fila, 2))))
        color = kAmarillo;
    // Starts at column 2 because column 1 has colours of its own, set by the next call.
    PintaFila(g, Fila, 2, color);
    colorearCeldaWeb(Fila);
}

void FrmArtTalles::colorearGrilla() {
    ui::FlexGrid& g = *MSFlexGrid1;
    // Row 0 holds the headings, so 0 can stand for "no row matches the selected article".
    int elegida = 0;
    for (int r = 1; r < g.Rows(); ++r) {
        const std::string codigo = Trim(g.TextMatrix(r, 2));
        if (codigo.empty()) continue;
        colorearFila(r);
        if (!Trim(pCodArtSeleccionado).empty() && IEquals(codigo, Trim(pCodArtSeleccionado))) elegida = r;
    }
    if (elegida > 0) {
        // The painting above has moved the current cell from row to row, so the selected article's
        // code cell is chosen only now, as a selection of one cell.
        g.SetRow(elegida);
        g.SetCol(2);
        g.SetRowSel(elegida);
        g.SetColSel(2);
    }
}

}  // namespace items::variantes
