// The retail window's sale-price-lists grid MSFlexGrid6 (its load, column
// widths, the ungroup button, the recalculation of its mark-ups and prices)
// and the freight charge of the prices sub-tab.
#include <QFontMetrics>

#include <algorithm>
#include <QHBoxLayout>
#include <QLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/services/rounding.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/sale_grid_checks_logic.h"
#include "items/window/save_frame.h"
#include "platform/suite/util_general.h"
#include "platform/ui/cell_editor.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

// The stored amount of a column of the loaded price row with that ID.
std::optional<ado::Currency> PrecioDeFila(const database::FilasLeidas& filas, const std::string& id,
                                          const std::string& columna) {
    const database::FilaLeida* f = database::FilaConClave(filas, "ID", id);
    if (!f) return std::nullopt;
    const ado::Value v = database::ValorDe(*f, columna);
    // A missing row, an empty value and one that does not convert all give nullopt, so the caller
    // sees one case: no stored price.
    if (v.IsNull() || v.IsEmpty()) return std::nullopt;
    try {
        return v.ToCurrency();
    } catch (...) {
        vb::RethrowIfUnwind();
        return std::nullopt;
    }
}

}  // namespace

// Creates the ungroup button and the freight label and connects the grid. It has to run before
// MSFlexGrid6_RowColChange, cmdDesagrupar_Click and CalculaFlete, which use these widgets without
// a null test. The grid starts hidden; CargarListasDeVentas shows it once the price classes pass
// their check.
void FrmMA_ArticulosSuper::ConstruyeGrillaVentas() {
    cmdDesagrupar = new QPushButton("...", FrmPrecios);
    cmdDesagrupar->setObjectName("cmdDesagrupar");
    cmdDesagrupar->setToolTip("Desagrupar");
    cmdDesagrupar->resize(platform::ui::TwipsToPixels(360), platform::ui::TwipsToPixels(240));
    cmdDesagrupar->hide();
    connect(cmdDesagrupar, &QPushButton::clicked, this, [this] { cmdDesagrupar_Click(); });
    connect(MSFlexGrid6, &platform::ui::FlexGrid::EnterCell, this, [this] { MSFlexGrid6_RowColChange(); });

    // The description of the freight calculation beside the tariff code.
    LblDescFlete = new QLabel(this);
    LblDescFlete->setObjectName("LblDescFlete");
    if (QWidget* tarifa = Campo("IdTarifaFlete"); tarifa && tarifa->parentWidget() && tarifa->parentWidget()->layout()) {
        // A holder takes the tariff field's place in the layout and then receives both the field
        // and the label, so the two share one place.
        auto* fila = new QWidget(tarifa->parentWidget());
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(0, 0, 0, 0);
        // replaceWidget hands the old layout item over to the caller. The delete frees that item,
        // not the tariff field, which is added to the new row below.
        delete tarifa->parentWidget()->layout()->replaceWidget(tarifa, fila);
        tarifa->setMinimumWidth(tarifa->fontMetrics().horizontalAdvance(QString(6, 'W')));
        h->addWidget(tarifa);
        LblDescFlete->setParent(fila);
        h->addWidget(LblDescFlete, 1);
    } else {
        // Without a layout around the tariff field the label has no place of its own. It still
        // exists, because CalculaFlete writes to it.
        LblDescFlete->hide();
    }

    MSFlexGrid6->hide();
}

// Copies the whole grid, title row included. The calculations change such a copy and
// PonCeldasGrilla writes it back, so the grid itself is not touched halfway through.
TablaCeldas FrmMA_ArticulosSuper::CeldasGrilla() const {
    const auto& g = *MSFlexGrid6;
    TablaCeldas t(static_cast<size_t>(g.Rows()), std::vector<std::string>(static_cast<size_t>(g.Cols())));
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) t[static_cast<size_t>(r)][static_cast<size_t>(c)] = g.TextMatrix(r, c);
    return t;
}

void FrmMA_ArticulosSuper::PonCeldasGrilla(const TablaCeldas& celdasDadas) {
    // The amounts are formatted in a copy, so the caller's table keeps its own texts.
    TablaCeldas t = celdasDadas;
    const int decArticulo = static_cast<int>(AjustesVentas.cantidadDecimalesArticulos);
    // 0 stands for no separate setting: with 2 article decimals, a mark-up setting of 0 shows 2
    // decimals and one of 3 shows 3.
    const int decMarkup = CantidadDecimalesMarkup != 0 ? static_cast<int>(CantidadDecimalesMarkup) : decArticulo;
    // The real mark-up is worked out with the article decimals unless the
    // mark-up rules are on.
    MuestraImportesGrilla(t, decArticulo, decMarkup, RespetarMKUP ? decMarkup : decArticulo);
    auto& g = *MSFlexGrid6;
    const int filas = static_cast<int>(t.size());
    // The first row sets the width for all; a shorter row is filled up with blanks below.
    const int cols = t.empty() ? 1 : static_cast<int>(t[0].size());
    if (filas == g.Rows() && cols == g.Cols()) {
        // The same grid recomputed: only the cells that changed, their marks kept.
        for (int r = 0; r < filas; ++r)
            for (int c = 0; c < cols && c < static_cast<int>(t[static_cast<size_t>(r)].size()); ++c)
                if (g.TextMatrix(r, c) != t[static_cast<size_t>(r)][static_cast<size_t>(c)])
                    g.SetTextMatrix(r, c, t[static_cast<size_t>(r)][static_cast<size_t>(c)]);
        return;
    }
    std::vector<std::string> celdas;
    celdas.reserve(static_cast<size_t>(filas * cols));
    for (const auto& fila : t)
        for (int c = 0; c < cols; ++c) celdas.push_back(c < static_cast<int>(fila.size()) ? fila[static_cast<size_t>(c)] : "");
    // The current cell is noted before Fill replaces the contents, and put back if the new size
    // still has it.
    const int fila = g.Row(), col = g.Col();
    g.Fill(filas, cols, std::move(celdas));
    if (fila < g.Rows() && col < g.Cols()) {
        vb::ResumeNext([&] { g.SetRow(fila); });
        vb::ResumeNext([&] { g.SetCol(col); });
    }
}

namespace {

std::vector<std::string> Titulos(const platform::ui::FlexGrid& g) {
    std::vector<std::string> t(static_cast<size_t>(g.Cols()));
    for (int c = 0; c < g.Cols(); ++c) t[static_cast<size_t>(c)] = g.TextMatrix(0, c);
    return t;
}

}  // namespace

// The titles are read from the grid at each call, so the index stays right after a load with other
// columns.
int FrmMA_ArticulosSuper::IndiceGrid6(std::string& Titulo) const {
    return items::ventana::IndiceGrid6(Titulos(*MSFlexGrid6), Titulo);
}

int FrmMA_ArticulosSuper::ColGrid(const std::string& Titulo) const {
    return items::ventana::ColGrid(Titulos(*MSFlexGrid6), Titulo);
}

// Takes a snapshot of what the row calculation needs from the window: cost, tax, settings and the
// current cell. Later changes to the fields do not reach it. CargarListasDeVentas and
// ComoLoMuestraLaGrilla replace some of its flags before use.
CalculoGrilla FrmMA_ArticulosSuper::ContextoCalculo() const {
    CalculoGrilla k;
    k.costo = platform::suite::gUtilGeneral().ConvierteMoneda(TextoCampo("Costo"));
    k.campos.FijaTexto("TasaIVA", TextoCampo("TasaIVA"));
    // A partly checked box counts as exempt too. Without the box the default of CalculoGrilla
    // stands.
    if (QCheckBox* exento = Check("Exento")) k.campos.exento = exento->checkState() != Qt::Unchecked;
    k.ajustes = AjustesVentas;
    k.decimalesMarkup = static_cast<int>(CantidadDecimalesMarkup);
    k.respetarMKUP = RespetarMKUP;
    k.mkDesdePrecio = MkDesdePrecio;
    k.editandoMkReal = EditandoMkReal;
    k.grabando = Grabando;
    k.colActual = MSFlexGrid6->Col();
    k.filaActual = MSFlexGrid6->Row();
    k.tituloVenta = ClasesVentas.tituloVenta;
    return k;
}

// Recomputes the grid in a copy: calculate, bring in the stored prices, write back the cells that
// changed. An error in the calculation goes to the operator, whose answer decides how it goes on.
void FrmMA_ArticulosSuper::CalculaUtilidadGrid() {
    // The cells must not change while the save is working with them.
    if (Grabando) return;
    TablaCeldas t = CeldasGrilla();
    items::ventana::CalculaUtilidadGrid(t, ContextoCalculo(), [](const vb::ErrObject& e) {
        return vb::Resume(platform::suite::gUtilGeneral().DialogoError(e));
    });
    // This comes after the calculation, because it works on the computed prices, and before the
    // writing, so that the grid gets the final texts.
    PreciosComoGuardados(t);
    PonCeldasGrilla(t);
}

void FrmMA_ArticulosSuper::PreciosComoGuardados(TablaCeldas& t) const {
    // Before the first load there are no stored rows to look up, and the table stays as computed.
    if (!PreciosCargados) return;
    // Sale class "3" gives PRECIO3, the column looked up for each row's ID.
    const std::string columna = "PRECIO" + Trim(ClasesVentas.venta);
    MuestraPreciosGuardados(t, ClasesVentas.tituloVenta,
                            [&](const std::string& id) { return PrecioDeFila(*PreciosCargados, id, columna); });
}

// Runs one list row through the grid's own calculation and hands the result back in the two
// reference parameters. The mark-up is replaced in every case, the price just when the grid would
// show a really different one.
void FrmMA_ArticulosSuper::ComoLoMuestraLaGrilla(std::string& utilidad, std::string& precioVenta, bool conIva) const {
    // The calculation gets a title row and one list row. Columns 2 and 3 are read back by position
    // below, so their places here must not move.
    TablaCeldas t = {{"LISTA O GRUPO", "MKTEORICO", "MK REAL", ClasesVentas.tituloVenta, "ConIVA", "", "ID"},
                     {"L", "", utilidad, precioVenta, conIva ? "1" : "0", "L", ""}};
    // As the grid's load recomputes a row: no cell being edited, the save
    // not in the way.
    CalculoGrilla k = ContextoCalculo();
    k.mkDesdePrecio = RespetarVentaSobreMKUP;
    k.editandoMkReal = false;
    k.grabando = false;
    k.colActual = 0;
    k.filaActual = -1;
    items::ventana::CalculaUtilidadGrid(t, k);
    utilidad = t[1][2];
    const ado::Currency dado = Importe(precioVenta), mostrado = Importe(t[1][3]);
    // A difference that comes from rounding alone leaves the caller's text: if 10.456 is shown as
    // 10.46 and RedondeaPrecio also gives 10.46, then 10.456 stays. If the grid shows 12, the
    // price becomes 12.
    if (mostrado != dado && mostrado != items::RedondeaPrecio(dado)) precioVenta = t[1][3];
}

// Rounds the sale class's prices in a copy and writes it back. Unlike CalculaUtilidadGrid it does
// not go through PreciosComoGuardados, so the stored prices play no part in the result.
void FrmMA_ArticulosSuper::RedondeaPreciosListas() {
    TablaCeldas t = CeldasGrilla();
    items::ventana::RedondeaPreciosListas(t, ClasesVentas.tituloVenta);
    PonCeldasGrilla(t);
}

void FrmMA_ArticulosSuper::AnchoColumnasListasVentas() {
    auto& g = *MSFlexGrid6;
    // A capital letter measured in the grid's font, bold as its titles may be,
    // as wide as the widest one, so that a title in capitals fits.
    QFont letra = g.font();
    letra.setBold(true);
    const QFontMetrics medida(letra);
    int mayuscula = 0;
    for (char c = 'A'; c <= 'Z'; ++c) mayuscula = std::max(mayuscula, medida.horizontalAdvance(QChar(c)));
    // Estimates a text's width from its length: with a widest capital of 10 pixels, 12 characters
    // take 120 pixels, which are then turned into twips, the unit of SetColWidth.
    const auto anchoX = [&](int largo) {
        return static_cast<long>(platform::ui::PixelsToTwips(mayuscula * largo));
    };
    const std::vector<int> largos = LargosColumnas(CeldasGrilla());
    for (int c = 1; c < g.Cols() && c < static_cast<int>(largos.size()); ++c)
        g.SetColWidth(c, AnchoColumna(largos[static_cast<size_t>(c)], anchoX));
    g.SetColWidth(0, 2000);
    if (g.Cols() >= 2) {
        // The last two columns hold the row's type and its ID. They are hidden by width and not
        // removed, because the code reads them from the grid.
        g.SetColWidth(g.Cols() - 1, 0);
        g.SetColWidth(g.Cols() - 2, 0);
    }
}


// Reads the sale lists anew, grouped when Grupo is blank or as the detail of that group. Rows are
// gathered in a table pass by pass and reach the grid in one go at the end. Typed cells are lost
// here; ReleeListasDeVentas is the way to reload and keep them.
void FrmMA_ArticulosSuper::CargarListasDeVentas(std::string& Grupo) {
    auto& g = *MSFlexGrid6;
    auto& util = platform::suite::gUtilGeneral();
    const auto dialogo = [&](const vb::ErrObject& e) { return vb::Resume(util.DialogoError(e, {}, "CargarListasDeVentas")); };

    vb::RunStep([&] {
        // An editor left open belongs to no cell of the grid read again.
        if (txtEditV) txtEditV->hide();
        // Emptied before the classes are checked, so that a failed check leaves no rows of the
        // article shown before.
        g.Clear();
        g.Fill(2, 10, {});
    }, dialogo);
    if (const ChequeoClases chequeo = ChequeaClases(ClasesVentas); !chequeo.Valido()) {
        if (!chequeo.error.empty()) util.DialogoError(vb::ErrObject{5, chequeo.error, ""}, {}, "CargarListasDeVentas");
        // An empty CeldasCargadas tells ReleeListasDeVentas that there is nothing typed to carry
        // over.
        CeldasCargadas.clear();
        g.hide();
        return;
    }
    g.show();

    auto& db = database::gDBPrincipal();
    const bool detalle = !Trim(Grupo).empty();
    const std::string codigo = db.SQLTexto(util.AnchoFijo(Trim(TextoCampo("IdArticulo")), 25));
    const TitulosClases titulos = TitulosClases::Lee(ClasesVentas);
    const bool porDescuento = session::CfgSi("OfertaPorDescuento");
    const std::vector<std::string> titulosGrilla = TitulosGrilla(ClasesVentas, titulos, detalle, porDescuento);
    const std::vector<PasadaGrilla> pasadas =
        SentenciasGrilla(ClasesVentas, codigo, detalle ? db.SQLTexto(Grupo) : std::string(), detalle);

    CargaGrilla carga;
    // The place of "ConIVA" among the titles is compared with the recordset's field number below,
    // so the statement's columns must come in the order of the titles.
    const int conIva = items::ventana::ColGrid(titulosGrilla, "ConIVA");
    // Each written row is recomputed as the rows so far stand.
    CalculoGrilla k = ContextoCalculo();
    k.mkDesdePrecio = RespetarVentaSobreMKUP;
    const auto recalcula = [&](TablaCeldas& t) {
        items::ventana::CalculaUtilidadGrid(t, k, [&](const vb::ErrObject& e) { return vb::Resume(util.DialogoError(e)); });
    };
    for (const PasadaGrilla& pasada : pasadas) {
        ado::Recordset rs;
        // Each pass is a routine of its own: leaving it from the error dialog ends that pass, and
        // its recordset is still closed below.
        vb::Routine([&] {
            vb::RunStep([&] { db.AbrirRecordset(pasada.sql, rs, std::nullopt, 0, 1, -1, true); }, dialogo);
            vb::RunStep([&] { carga.IniciaPasada(); }, dialogo);
            const bool abierto = rs.State() == ado::adStateOpen;
            while (abierto && !rs.Eof()) {
                vb::RunStep([&] {
                    const ado::Fields campos = rs.GetFields();
                    std::vector<std::string> celdas(static_cast<size_t>(campos.Count()));
                    for (long i = 0; i < campos.Count(); ++i)
                        celdas[static_cast<size_t>(i)] = TextoCelda(campos[i].GetValue(), i == conIva);
                    carga.Fila(celdas, pasada.grupos, titulosGrilla, recalcula);
                }, dialogo);
                // Kept outside the step, so a row whose error was ignored is passed as well;
                // inside it, the loop would stay on that row.
                rs.MoveNext();
            }
            carga.FinPasada();
        });
        vb::ResumeNext([&] { db.CierraRecordset(rs); });
    }
    // The price rows as the grid shows them: the save compares the ones it rewrites.
    vb::RunStep([&] { PreciosCargados = grabacion::LeeFilasGrabadas("Tormiral", util.AnchoFijo(Trim(TextoCampo("IdArticulo")), 25)); },
                dialogo);
    // PreciosCargados has to be read before this, or the prices of the previous load would be
    // used.
    PreciosComoGuardados(carga.tabla);
    // CeldasCargadas is then taken from the grid and not from carga.tabla: the formatting done
    // here would otherwise make untouched cells look typed.
    PonCeldasGrilla(carga.tabla);
    // The rows as read: the save writes back only the cells that differ.
    CeldasCargadas = CeldasGrilla();
    if (carga.titulosEscritos) vb::RunStep([&] { AnchoColumnasListasVentas(); }, dialogo);
}

// Reloads the lists without losing what was typed, by comparing the grid before the reload with
// the cells last read.
void FrmMA_ArticulosSuper::ReleeListasDeVentas() {
    // An open editor's text goes into its own cell first, as when the cell is
    // left, so that it is kept with the typed cells of its list and not
    // written into whatever row the grid read again puts there.
    if (txtEditV && !reteniendoV_) platform::ui::GuardaEditorEnCelda(*MSFlexGrid6, *txtEditV);
    // Both tables are copied now because the load replaces the grid and CeldasCargadas.
    const TablaCeldas antes = CeldasCargadas.empty() ? TablaCeldas{} : CeldasGrilla();
    const TablaCeldas leidas = CeldasCargadas;
    std::string grupo;
    CargarListasDeVentas(grupo);
    // CeldasCargadas keeps the values as read, so the cells put back still differ from it and the
    // save finds them.
    if (TablaCeldas t = CeldasGrilla(); ConservaCeldasTecleadas(antes, leidas, t)) PonCeldasGrilla(t);
}

void FrmMA_ArticulosSuper::MSFlexGrid6_RowColChange() {
    vb::ResumeNext([&] {
        auto& g = *MSFlexGrid6;
        // The ungroup button belongs to column 0 of a row whose type is "G"; any other cell hides
        // it.
        const bool grupo = g.Col() == 0 && g.Cols() >= 2 && IEquals(g.TextMatrix(g.Row(), g.Cols() - 2), "G");
        if (!grupo) {
            cmdDesagrupar->hide();
            return;
        }
        using platform::ui::TwipsToPixels;
        const int ancho = cmdDesagrupar->width();
        const QRect celda(TwipsToPixels(g.CellLeft()), TwipsToPixels(g.CellTop()), TwipsToPixels(g.CellWidth()),
                          TwipsToPixels(g.CellHeight()));
        // The cell's place is relative to the grid, so the grid's own position is added. The
        // button sits at the cell's right edge: grid at 10, cell at 0 and 130 wide, button 24 wide
        // give x = 116.
        cmdDesagrupar->setGeometry(g.x() + celda.left() + celda.width() - ancho, g.y() + celda.top(), ancho,
                                   celda.height());
        cmdDesagrupar->raise();
        cmdDesagrupar->show();
    });
}

void FrmMA_ArticulosSuper::cmdDesagrupar_Click() {
    cmdDesagrupar->hide();
    // The group's name is read before the load, which replaces the row it stands in.
    std::string grupo = MSFlexGrid6->TextMatrix(MSFlexGrid6->Row(), 0);
    CargarListasDeVentas(grupo);
}

void FrmMA_ArticulosSuper::CalculaFlete() {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    const std::string codigo = util.AnchoFijo(TextoCampo("IDTARIFAFLETE"), 4);
    // The lookup also puts the tariff row into RsConsulta, which is read below; no other lookup
    // may come in between. With no such tariff the description is cleared and precio2 keeps its
    // value.
    if (!db.ExisteEnTabla("V_TA_TARIFAFLETE", codigo, "IdTARIFAFLETE", &RsConsulta, 8, {}, true)) {
        LblDescFlete->setText("");
        return;
    }
    const Flete f = items::ventana::CalculaFlete(RsConsulta("Descripcion").GetValue(), RsConsulta("Tipo").GetValue(),
                                                 RsConsulta("Importe").GetValue(), TextoCampo("kilos"),
                                                 TextoCampo("m3"));
    // The freight result goes into the article's precio2 field, in the form that field is shown
    // in.
    PonTextoControl(Campo("precio2"), TextoMostrado("precio2", f.precio2));
    LblDescFlete->setText(QString::fromStdString(f.leyenda));
}

}  // namespace items::ventana
