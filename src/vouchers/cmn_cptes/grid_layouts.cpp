// The line grids' column layouts for a voucher type and the settings, and
// showing or hiding one column.
#include <QFontMetrics>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "session/session_config.h"
#include "vouchers/cmn_cptes.h"

namespace vouchers {

// Lays out the line grids of a voucher window. InicializaGrids first gathers what depends on the
// voucher type, its system and the settings into one Decision, and measures widths in the host
// window's font, then passes both to the layout of each grid it was given. Hidden columns keep
// their index and have width 0, so other code can address cells by fixed numbers. Optional columns
// mostly take their room from the description, which makes the order of the width steps matter.
// SetColVisible later shows or hides a single column.
PestanasLineas PestanasDe(const QTabWidget& SSTab1) {
    PestanasLineas p;
    for (int i = 0; i < 3; ++i) {
        // A tab the control lacks is a hidden one.
        p[static_cast<size_t>(i)] = {SSTab1.isTabVisible(i), SSTab1.tabText(i).toStdString()};
    }
    return p;
}

namespace grilla_lineas {

using platform::text::IEquals;
using platform::text::Trim;
using platform::ui::FlexGrid;

constexpr int kAlineaIzquierdaCentro = 1;

// Widths measured in the host window's font, in twips.
class Medida {
public:
    // The metrics belong to the font the window has at this moment; a later font change needs a
    // new Medida.
    explicit Medida(const QWidget& anfitrion) : metricas_(anfitrion.font()) {}
    long Texto(const std::string& t) const {
        return static_cast<long>(platform::ui::PixelsToTwips(metricas_.horizontalAdvance(QString::fromStdString(t))));
    }
    // The test keeps a negative count from becoming a huge size_t in the string's constructor.
    long X(int n) const { return n <= 0 ? 0 : Texto(std::string(static_cast<size_t>(n), 'X')); }

private:
    QFontMetrics metricas_;
};

// The voucher system of the type: V_TA_Cpte.Sistema, or without a row
// "STOCK" in the stock-movement program and "Ventas" elsewhere.
std::string SistemaDelTipo(const std::string& TC) {
    auto& db = database::gDBPrincipal();
    // The type is brought to a width of 4 before it is compared with CODIGO, as DeOrigen does for
    // TCORIGEN.
    const std::string tc4 = platform::suite::gUtilGeneral().AnchoFijo(Trim(TC), 4);
    ado::Recordset rs;
    db.AbrirRecordset("SELECT Sistema FROM V_TA_CPTE with(nolock) WHERE CODIGO = " + db.SQLTexto(tc4), rs);
    std::string sistema;
    // A recordset just opened stands on its first row if it has one, so either flag means that the
    // type has no row.
    if (rs.Bof() || rs.Eof())
        sistema = IEquals(database::NombreEjecutable(), "Drelkamor") ? "STOCK" : "Ventas";
    else
        sistema = Trim(database::TextoNoNulo(rs("Sistema")));
    db.CierraRecordset(rs);
    return sistema;
}

// What one call decides from the type, its system and the settings.
struct Decision {
    std::string tc;
    // All three come from one system name, so at most one is true, and another name leaves all
    // three false.
    bool stock = false, ventas = false, compras = false;
    bool importesOcultos = false;
    bool pideDeposito = false;
    bool preciosPorItem = false;
    bool descuentoPorArticulo = false;
    bool maderera = false;
    bool entregadoMostrador = false;  // the class's counter-delivery flag
};

// Starts from the system and the general settings, then lets the voucher type override them. OP
// hides the amounts whatever the settings say, OT hides them by its own setting, and both OT and
// PR drop the deposit column even when PideDepositoEnCptes is on.
Decision Decide(const std::string& TC, bool entregadoMostrador) {
    Decision d;
    d.entregadoMostrador = entregadoMostrador;
    d.tc = Trim(TC);
    const std::string sistema = SistemaDelTipo(TC);
    d.stock = IEquals(sistema, "STOCK");
    d.ventas = IEquals(sistema, "VENTAS");
    d.compras = IEquals(sistema, "Compras");
    d.pideDeposito = session::CfgSi("PideDepositoEnCptes");
    if (IEquals(d.tc, "OP")) {
        d.importesOcultos = true;
    } else if (IEquals(d.tc, "OT")) {
        d.importesOcultos = session::CfgSi("NoMostrarImportesEnOT");
        d.pideDeposito = false;
    } else if (IEquals(d.tc, "PR")) {
        d.pideDeposito = false;
    }
    d.preciosPorItem = session::CfgSi("V_ListaPreciosPorItemArticulos") && d.ventas;
    // Sales and purchases each have their own setting, and one has no effect on the other.
    d.descuentoPorArticulo =
        !d.stock && ((session::CfgSi("V_DescuentoPorArticulos") && d.ventas) ||
                     (session::CfgSi("ComprasDescuentoPorArticulo") && d.compras));
    d.maderera = session::gMaderera && d.ventas;
    return d;
}

// Width 0 hides the column without removing it, so the indexes of the columns after it do not
// shift.
void Columna(FlexGrid& g, int c, const std::string& titulo, long ancho) {
    g.SetTextArray(c, titulo);
    g.SetColWidth(c, ancho);
}

// The grid emptied to its rows and columns.
void Vacia(FlexGrid& g, int filas, int columnas) {
    g.Clear();
    g.SetRows(filas);
    g.SetCols(columnas);
}

// Adds the widths of `desde` to column `a` and hides them.
void MueveAnchos(FlexGrid& g, int a, std::initializer_list<int> desde) {
    // Each width is added before it is cleared, which keeps the grid's total width the same.
    // Column `a` must not be in `desde`, or it would end at width 0 itself.
    for (int c : desde) {
        g.SetColWidth(a, g.ColWidth(a) + g.ColWidth(c));
        g.SetColWidth(c, 0);
    }
}

// Columns 0 to 4 are the ones meant for the user and the titled ones from 5 on carry data at width
// 0. The edit box is hidden at the end, since the cell it stood on has been cleared.
void GrillaTareas(FlexGrid& g, QLineEdit& caja, const Decision& d, const Medida& m) {
    Vacia(g, 2, 24);
    Columna(g, 0, "Codigo", m.X(7));
    Columna(g, 1, "Descripcion", m.X(37));
    g.SetColAlignment(1, kAlineaIzquierdaCentro);
    Columna(g, 2, "Cantidad", m.X(7));
    Columna(g, 3, "Importe", m.X(11));
    Columna(g, 4, "Total", m.X(11));
    // The description starts at 37 characters and takes over the two amounts of 11 each. An OT
    // with hidden amounts also gives up its quantity of 7 on the next line, so the description
    // ends at about 66.
    if (d.importesOcultos) MueveAnchos(g, 1, {3, 4});
    if (IEquals(d.tc, "OT") && d.importesOcultos) MueveAnchos(g, 1, {2});
    static const char* const ocultas[] = {"AuxEsExento",       "ImporteSinIVA",   "AuxObservAdic",   "AuxFechaInicio",
                                          "AuxFechaFin",       "AuxIdTecnico",    "CodigoOriginal",  "AuxFechaREALInicio",
                                          "AuxFechaREALFin",   "AuxCuentaContable", "Prioridad",     "Usuario",
                                          "AuxFhPresentacion", "AuxFhEmision",    "AuxNroExp",       "AuxFhEntrega"};
    int c = 5;
    // A title's place in the list decides its column: AuxEsExento lands on 5 and AuxFhEntrega on
    // 20. A title inserted in the middle would shift all those after it.
    for (const char* titulo : ocultas) Columna(g, c++, titulo, 0);
    Columna(g, 23, "AuxTasaIVA", 0);
    g.Refresh();
    caja.setVisible(false);
}

// Builds a base layout first and then adjusts widths option by option. The later blocks read
// widths the earlier ones left, so they cannot be reordered freely. The edit box may be null here,
// unlike in the other two grids that have one.
void GrillaArticulos(FlexGrid& g, QLineEdit* caja, const Decision& d, const Medida& m) {
    std::string titulo = Trim(session::Cfg("NombreArticulos"));
    if (titulo.empty()) titulo = "Codigo";
    titulo = platform::text::PCase(titulo);

    g.Clear();
    g.SetFillStyle(1);
    g.SetCellAlignment(0);
    g.SetFillStyle(0);
    g.SetFontSize(10);
    g.SetRows(2);
    g.SetCols(120);
    // Columns that get no title below, such as 41 or 42, stay blank and hidden because of this
    // pass.
    for (int c = 0; c < 120; ++c) Columna(g, c, "", 0);

    const bool dvpe = IEquals(d.tc, "DVPE");
    // Column 9 needs both one of these three types and the flag the constructor read from
    // entregado_mostrador.
    const bool entregado =
        (IEquals(d.tc, "FC") || IEquals(d.tc, "FP") || IEquals(d.tc, "RM")) && d.entregadoMostrador;
    // One width for the five purchase columns, 107 to 109, 117 and 118; outside purchases it is 0
    // and they stay hidden.
    const long compras = d.compras ? m.X(10) : 0;
    Columna(g, 0, titulo, m.X(15));
    g.SetColAlignment(0, kAlineaIzquierdaCentro);
    Columna(g, 1, "Descripcion", d.stock ? m.X(39) : m.X(29));
    g.SetColAlignment(1, kAlineaIzquierdaCentro);
    Columna(g, 2, "Lista", 0);
    Columna(g, 5, "UD", m.X(4));
    Columna(g, 6, "Dep.", d.pideDeposito ? m.X(4) : 0);
    Columna(g, 7, "Imp. Lista", 0);
    Columna(g, 8, "Cant.", m.X(6));
    Columna(g, 9, "Entregado", entregado ? m.X(8) : 0);
    Columna(g, 10, "AuxCoeficiente", 0);
    Columna(g, 13, "% Dto.", 0);
    Columna(g, 14, d.stock ? "" : "% Dto.", 0);
    Columna(g, 17, "Importe", m.X(11));
    Columna(g, 18, "Total", 0);
    Columna(g, 19, "AuxEsExento", 0);
    Columna(g, 20, "AuxPrecioSinIVA", 0);
    Columna(g, 21, d.stock ? "" : "TOTAL", d.stock ? 0 : m.X(10));
    Columna(g, 22, "AuxPideSerie", 0);
    Columna(g, 23, "AuxPidelote", 0);
    // A DVPE shows lot and serial number. The widths are measured on a longer text than the title
    // shown, which leaves some room.
    Columna(g, 24, dvpe ? "Nro. Lote" : "AuxNroLote", dvpe ? m.Texto("Nro. de Lote") : 0);
    Columna(g, 25, dvpe ? "Nro. Serie" : "AuxNroSerie", dvpe ? m.Texto("Nro. de Serie") : 0);
    static const char* const auxiliares[] = {"AuxRestoPorAplicar", "AuxTipoArticulo",   "AuxRubroArticulo",
                                             "AuxListaConIVA",     "AuxPrecioConIVA",   "AuxCantidadInsumo",
                                             "AuxImporteDescuentoArticulo", "AuxTipoCoeficiente",
                                             "AuxStockDisponible", "AuxStockMinimo"};
    // The ten titles fill columns 26 to 35. AuxStockDisponible lands on 34, the column
    // StockDeLinea reads, so the order must hold.
    int c = 26;
    for (const char* t : auxiliares) Columna(g, c++, t, 0);
    Columna(g, 36, d.stock ? "" : "IVA", d.stock ? 0 : m.X(10));
    Columna(g, 37, "AuxCpteOrigen", 0);
    Columna(g, 38, "AuxIdCpteOrigen", 0);
    Columna(g, 39, "Lote_Origen", 0);
    Columna(g, 40, "Lote_Aduana", 0);
    Columna(g, 43, d.stock ? "" : "Impuestos", d.stock ? 0 : m.X(10));
    Columna(g, 66, "Bl/Pq", m.Texto("XXXXX"));
    Columna(g, 86, "PideMedidas", 0);
    Columna(g, 87, "LargoAnt", 0);
    Columna(g, 91, "EnComodato", 0);
    Columna(g, 92, "MKBaseFamilia", 0);
    Columna(g, 93, "CodError", 0);
    Columna(g, 94, "Moneda", 0);
    Columna(g, 95, "Cotizacion", 0);
    Columna(g, 96, d.stock ? "" : "ITC", session::CfgSi("TransporteCombustibles") && !d.stock ? m.X(10) : 0);
    Columna(g, 98, "AuxSecuenciaOrigen", 0);
    Columna(g, 99, "AuxRedondeoLinea", 0);
    Columna(g, 100, "Cod.Proveedor", m.Texto("XXXXXXXXXXX"));
    Columna(g, 101, "ColorDefault", 0);
    Columna(g, 102, "SexoDefault", 0);
    Columna(g, 107, "Descuentos", compras);
    Columna(g, 108, "Recargos", compras);
    Columna(g, 109, "Precio Proveedor", compras);
    Columna(g, 117, "Tot.Imp.Int", compras);
    Columna(g, 118, "Tot.Sin Imp.Int", compras);
    Columna(g, 119, "AuxCodigoPercepcion", 0);

    // The list column's 4 characters come from the code (1) and the description (3), so the total
    // hardly changes.
    if (d.preciosPorItem) {
        g.SetColWidth(0, g.ColWidth(0) - m.X(1));
        g.SetColWidth(1, g.ColWidth(1) - m.X(3));
        g.SetColWidth(2, m.X(4));
    }
    if (session::CfgSi("ConfirmaUDEquiv")) {
        Columna(g, 11, "UDEquiv", m.X(7));
        Columna(g, 12, "Cant. Equiv", m.X(9));
    }
    // The same balance as above: 1 + 1 + 3 characters pay for the 5 of the discount column.
    if (d.descuentoPorArticulo) {
        g.SetColWidth(17, g.ColWidth(17) - m.X(1));
        g.SetColWidth(0, g.ColWidth(0) - m.X(1));
        g.SetColWidth(1, g.ColWidth(1) - m.X(3));
        g.SetColWidth(14, m.X(5));
    }
    // Comes after the two blocks above because it adds up what they left in column 17. For an OP
    // in sales without those options, the description grows from 29 characters by 11, 0 and 10.
    if (d.importesOcultos) MueveAnchos(g, 1, {17, 18, 21});
    if (d.stock) {
        // Column 17 has to be read here, before the next line clears it. The description gets that
        // width less 480 twips, and the unit and quantity columns are widened further down.
        g.SetColWidth(1, g.ColWidth(1) + g.ColWidth(17) - 480);
        g.SetColWidth(17, 0);
        g.SetColWidth(36, 0);
        MueveAnchos(g, 1, {18});
        g.SetColWidth(5, g.ColWidth(5) + m.Texto("XXXX"));
        g.SetColWidth(8, g.ColWidth(8) + m.Texto("XXXXXXX"));
    }
    // Needs a sales voucher, so it never meets the stock block above. Column 10 changes from a
    // hidden auxiliary to the visible length, and column 16 takes over the Importe title while 17
    // is hidden.
    if (d.maderera) {
        Columna(g, 3, "Espesor", m.Texto("XXXXXXX"));
        Columna(g, 4, "Ancho", m.Texto("XXXXXXX"));
        Columna(g, 10, "Largo", m.Texto("XXXXXXX"));
        Columna(g, 15, "UDP", m.Texto("XXXX"));
        Columna(g, 16, "Importe", m.Texto("XXXXXXXXX"));
        g.SetColWidth(17, 0);
        Columna(g, 90, "ML/M2", m.X(10));
    }
    // Runs after all the merging, which can make the description wider than the grid. With a grid
    // 9000 twips wide, a column above 8600 is cut to 8600; column 0 is not checked.
    const long tope = g.Width() - 400;
    for (int col = 1; col < g.Cols(); ++col)
        if (g.ColWidth(col) > tope) g.SetColWidth(col, tope);
    g.Refresh();
    if (caja) caja->setVisible(false);
}

// Here the detail in column 0 is the one that grows: with hidden amounts its 52 characters take in
// 8 and 8 more. The edit box is emptied, not hidden.
void GrillaOtrosConceptos(FlexGrid& g, QLineEdit& caja, const Decision& d, const Medida& m) {
    caja.setText(QString());
    Vacia(g, 2, 7);
    Columna(g, 0, "Detalle", m.X(52));
    g.SetColAlignment(0, kAlineaIzquierdaCentro);
    Columna(g, 1, "Importe S/Iva", m.X(8));
    Columna(g, 2, "Importe", m.X(8));
    Columna(g, 3, "Cuenta", 0);
    if (d.importesOcultos) MueveAnchos(g, 0, {1, 2});
    Columna(g, 5, "", 0);
    Columna(g, 4, "", 0);
}

void GrillaControlTotales(FlexGrid& g, const Medida& m) {
    Vacia(g, 5, 3);
    Columna(g, 0, "Descripcion", m.X(50));
    g.SetColAlignment(0, kAlineaIzquierdaCentro);
    Columna(g, 1, "Cantidad ITEM'S", m.X(15));
    Columna(g, 2, "Cantidad", m.X(10));
}

}  // namespace grilla_lineas

// A null grid is skipped. The task and other-concept grids need their edit boxes and raise error
// 91 without them; grids handled before the error keep their new layout.
void ClsCmnCptes::InicializaGrids(platform::ui::FlexGrid* tareas, platform::ui::FlexGrid* articulos, platform::ui::FlexGrid* otrosConceptos,
                                  QLineEdit* txtTareas, QLineEdit* txtArticulos, QLineEdit* txtOtrosConceptos,
                                  const QWidget& anfitrion, const std::string& TC, platform::ui::FlexGrid* controlTotales) {
    using namespace grilla_lineas;
    // Reads the database and the settings once, so all the grids of one call follow the same
    // decision.
    const Decision d = Decide(TC, entregadoMostrador_);
    const Medida m(anfitrion);
    if (tareas) {
        if (!txtTareas) throw vb::Error(91, "Object variable or With block variable not set");
        GrillaTareas(*tareas, *txtTareas, d, m);
    }
    if (articulos) GrillaArticulos(*articulos, txtArticulos, d, m);
    if (otrosConceptos) {
        if (!txtOtrosConceptos) throw vb::Error(91, "Object variable or With block variable not set");
        GrillaOtrosConceptos(*otrosConceptos, *txtOtrosConceptos, d, m);
    }
    if (controlTotales) GrillaControlTotales(*controlTotales, m);
}

void ClsCmnCptes::SetColVisible(platform::ui::FlexGrid& grilla, int16_t columna, bool visible) const {
    // The steps are separate so that redrawing is switched on again even when the column number is
    // refused. Showing a column gives it 1000 twips, not the width it had before it was hidden.
    vb::RunStepsResumeNext({
        [&] { grilla.SetRedraw(false); },
        [&] { grilla.SetColWidth(columna, visible ? 1000 : 0); },
        [&] { grilla.SetRedraw(true); },
    });
}

}  // namespace vouchers
