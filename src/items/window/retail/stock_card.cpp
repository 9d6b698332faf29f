// The retail window's stock card on the page "Datos": the caption row with
// the first date and its three buttons, the grid filled from the plain
// functions of stock_card_logic.h, the voucher of a movement and the Excel
// export. The card writes nothing.
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/pagedgrid/excel_export.h"
#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/form_layout.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/stock_card_logic.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/twips.h"
#include "platform/util/regional.h"
#include "printing/receipts/print_dispatch.h"
#include "session/value_helpers.h"

namespace items::ventana {

using platform::ui::PixelsToTwips;
using platform::ui::TwipsToPixels;

// Must run before the button handlers can, since they use TxtDesde and MSFlexGrid3 without a null
// check. The widgets are children of pagina, which deletes them.
void FrmMA_ArticulosSuper::ConstruyeFichaStock(QVBoxLayout& v, QWidget* pagina) {
    // The caption in bold on the button-shadow colour, as wide as the grid.
    LblInsumos2 = new QLabel("Ficha de Movimientos", pagina);
    LblInsumos2->setObjectName(Indexado("LblInsumos", 2));
    QFont negrita = LblInsumos2->font();
    negrita.setBold(true);
    LblInsumos2->setFont(negrita);
    // A label does not paint its palette's Window colour unless this is on; without it the colour
    // set below would not show.
    LblInsumos2->setAutoFillBackground(true);
    QPalette fondo = LblInsumos2->palette();
    fondo.setColor(QPalette::Window, palette().color(QPalette::Dark));
    LblInsumos2->setPalette(fondo);
    LblInsumos2->setMinimumHeight(TwipsToPixels(255));
    TxtDesde = new QLineEdit("Fecha Desde", pagina);
    TxtDesde->setObjectName("TxtDesde");
    TxtDesde->setFixedWidth(TwipsToPixels(1335));
    CmdFicha = Boton("CmdFicha", "Cargar >>>", pagina);
    cmdVerComprobante = Boton("cmdVerComprobante", "Ver comprobante", pagina);
    cmdExcelfh = Boton("cmdExcelfh", "Excel", pagina);
    CmdFicha->setMinimumWidth(TwipsToPixels(1335));
    cmdVerComprobante->setMinimumWidth(TwipsToPixels(1575));
    cmdExcelfh->setMinimumWidth(TwipsToPixels(975));
    auto* fila = new QHBoxLayout;
    // The stretch of 1 gives the caption the width the date box and buttons leave over.
    fila->addWidget(LblInsumos2, 1);
    fila->addWidget(TxtDesde);
    fila->addWidget(CmdFicha);
    fila->addWidget(cmdVerComprobante);
    fila->addWidget(cmdExcelfh);
    MSFlexGrid3 = new platform::ui::FlexGrid(pagina);
    MSFlexGrid3->setObjectName("MSFlexGrid3");
    // Adding the row to v also hands over its ownership, so it needs no delete.
    v.addLayout(fila);
    v.addWidget(MSFlexGrid3, 1);
    connect(CmdFicha, &QPushButton::clicked, this, [this] { CmdFicha_Click(); });
    connect(cmdVerComprobante, &QPushButton::clicked, this, [this] { cmdVerComprobante_Click(); });
    connect(cmdExcelfh, &QPushButton::clicked, this, [this] { cmdExcelfh_Click(); });
}

void FrmMA_ArticulosSuper::CmdFicha_Click() {
    // The server's date is read at each load, so a date box without a valid date falls back to 30
    // days before today and not before the day the window was opened.
    const ado::DateTime desde = DesdeFicha(TxtDesde->text().toStdString(), session::FechaServidor());
    auto& g = *MSFlexGrid3;
    // The titles and widths first, shown while the statements run.
    g.Clear();
    g.SetRows(2);
    g.SetCols(kColumnasFicha);
    const QFontMetrics medida(font());
    const auto& columnas = ColumnasFicha();
    for (int c = 0; c < kColumnasFicha; ++c) {
        const auto& col = columnas[static_cast<size_t>(c)];
        // Each width is that of col.letras letters X in the window's font, turned from pixels into
        // twips; "Fecha" takes the width of twelve.
        g.SetColWidth(c, static_cast<long>(PixelsToTwips(medida.horizontalAdvance(QString(col.letras, 'X')))));
        g.SetTextMatrix(0, c, col.titulo);
    }
    g.update();
    const auto filas = LeeFicha(database::gDBPrincipal(), items::TextoControl(txtFields[0]), desde,
                                platform::RegionalEstacion().separadorDecimal);
    // The extra row is for the titles, which CeldasFicha puts first. Rows and cells must agree: 5
    // card rows make 6 grid rows and 54 cells.
    g.Fill(static_cast<int>(filas.size()) + 1, kColumnasFicha, CeldasFicha(filas));
    g.AnchosAlContenido();
    // Balances and reservations: every cell yellow.
    for (size_t i = 0; i < filas.size(); ++i) {
        if (!filas[i].amarilla) continue;
        // Entry i of filas stands in grid row i + 1, below the titles. The colour goes to the
        // current cell, so row and column are set before it.
        g.SetRow(static_cast<int>(i) + 1);
        for (int c = 0; c < kColumnasFicha; ++c) {
            g.SetCol(c);
            g.SetCellBackColor(kAmarilloFicha);
        }
    }
}

void FrmMA_ArticulosSuper::cmdVerComprobante_Click() {
    auto& g = *MSFlexGrid3;
    // Row 0 holds the titles, and before the first load the grid may have too few columns for the
    // cells read below.
    if (g.Row() < 1 || g.Cols() <= kColComprobanteFicha) return;
    const int f = g.Row();
    const auto cpte =
        ComprobanteDeFila(g.TextMatrix(f, 0), g.TextMatrix(f, kColTipoFicha), g.TextMatrix(f, kColComprobanteFicha));
    // Blank, heading, balance and reservation rows name no voucher, so the click does nothing on
    // them.
    if (!cpte) return;
    // Comes back empty for types other than FCC and FPC, and the print call receives it that way.
    const std::string cuenta = CuentaComprobanteFicha(database::gDBPrincipal(), *cpte);
    std::string tc = cpte->tc;
    printing::ImprimirComprobanteGenerico(tc, cpte->clave, cuenta, "");
}

void FrmMA_ArticulosSuper::cmdExcelfh_Click() {
    // Takes the grid as last loaded; it does not run CmdFicha_Click first, so a date typed since
    // then has no effect on the export.
    controls::pagedgrid::ExportarGrillaExcel(*MSFlexGrid3, true, "", "", -1, -1, -1);
}

}  // namespace items::ventana
