// BvDbGrid's page finishing: column widths, the bars brought in line with the
// page, row numbers, shading, the page totals row and the row count.
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "controls/pagedgrid/bv_db_grid.h"
#include "platform/suite/util_general.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/formatting.h"

namespace controls::pagedgrid {

using platform::suite::gUtilGeneral;
using platform::text::IEquals;
using platform::ui::ColorRGB;

namespace {

std::string Equis(size_t n) { return std::string(n, 'X'); }

// An amount of a page total: two decimals, thousands separators, 15 wide.
std::string ImporteDeTotal(const std::string& texto) {
    return gUtilGeneral().AlineaDerecha(session::FmtMoneda(texto, 2, true), 15);
}

}  // namespace

// Sizes each data column from its longest text, heading included, measured as that many X letters.
// Column 0 is left to AsignarOrdinal. Every column has its own vb::ResumeNext, so an error in one
// does not keep the others from being sized.
void BvDbGrid::AjustarColumnas() {
    auto& g = *MSFlexGrid1;
    for (int c = 1; c < g.Cols(); ++c) {
        vb::ResumeNext([&] {
            size_t n = g.TextMatrix(0, c).size();
            for (int r = 0; r < g.Rows(); ++r) n = std::max(n, g.TextMatrix(r, c).size());
            const long w = AnchoTexto(Equis(n));
            // The correction changes sign at 20: a text of 19 gets its X width plus 500, one of 20
            // gets its X width less 600.
            g.SetColWidth(c, n < 20 ? w + 500 : w - 600);
        });
    }
}

void BvDbGrid::SincronizarControles() {
    auto& g = *MSFlexGrid1;
    if (CboRegistros->currentText().isEmpty() && pageSize_ == 0) {
        // Raised only around the index change, which can fire the combo's signals as if the user
        // had chosen a size.
        suspenderCarga_ = true;
        CboRegistros->setCurrentIndex(0);
        suspenderCarga_ = false;
    } else {
        CboRegistros->setEditText(QString::number(pageSize_));
    }
    if (cboPagSelect->currentText().isEmpty() && cboPagSelect->count() > 0) {
        QSignalBlocker bloqueo(cboPagSelect);
        // Pages count from 1 and entries from 0: page 3 is entry 2, and page 9 when the last is 5
        // falls back to entry 4. Page 0 gives -1, which the next test discards.
        const long entrada = paginaActual_ > ultimaPagina_ ? ultimaPagina_ - 1 : paginaActual_ - 1;
        if (entrada >= 0 && entrada < cboPagSelect->count()) cboPagSelect->setCurrentIndex(static_cast<int>(entrada));
    }
    if (CboFiltroCampo->currentText().isEmpty() && CboFiltroCampo->count() > 0) CboFiltroCampo->setCurrentIndex(0);
    if (colOrden_ < g.Cols()) {
        // Colouring works on the current cell, so this leaves the heading row current;
        // AsignarOrdinal later moves a current row 0 to 1.
        g.SetRow(0);
        g.SetCol(colOrden_);
        if (ordenSent_ == 1) g.SetCellBackColor(ColorRGB(217, 246, 210));
        else if (ordenSent_ == 2) g.SetCellBackColor(ColorRGB(238, 214, 238));
    }
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) == 0) g.SetColWidth(c, AnchoTexto(Equis(2 * g.TextMatrix(0, c).size())));
}

// Finishes the page in one pass over its rows, formatting and adding the totalled columns,
// numbering and shading, then appends the totals row. The steps are wrapped separately, so an
// error in one cell does not stop the rest.
void BvDbGrid::AsignarOrdinal() {
    auto& g = *MSFlexGrid1;
    auto& util = gUtilGeneral();
    const bool conTotales = !platform::text::Trim(pCamposTotalizar).empty();
    std::vector<std::string> titulos;
    std::vector<int> columna;
    std::vector<ado::Currency> suma;
    if (conTotales) {
        titulos = platform::text::Partes(pCamposTotalizar);
        // A title that names no column gets no total.
        columna.assign(titulos.size(), -1);
        suma.assign(titulos.size(), ado::Currency());
        // Headings are compared without regard to case; if two columns carry the same title, the
        // last one gets the total.
        for (int c = 1; c < g.Cols(); ++c)
            for (size_t j = 0; j < titulos.size(); ++j)
                vb::ResumeNext([&] {
                    if (IEquals(util.ValorNoNulo(ado::Value(titulos[j])).ToString(),
                                util.ValorNoNulo(ado::Value(g.TextMatrix(0, c))).ToString()))
                        columna[j] = c;
                });
    }
    // Rows before this page: page 3 with 50 per page gives 150 - 50 = 100, so its first row is
    // number 101. The cast comes first so that the product is worked out in 64 bits.
    const int64_t desplazamiento = static_cast<int64_t>(paginaActual_) * pageSize_ - pageSize_;
    bool sombrear = false;
    // Taken before the totals row is added, so that row gets no number and no shading. The heading
    // row is counted in it.
    const int filas = g.Rows();
    for (int r = 1; r < filas; ++r) {
        for (size_t j = 0; j < columna.size(); ++j) {
            if (columna[j] < 0) continue;
            vb::ResumeNext([&] {
                std::string texto = ImporteDeTotal(g.TextMatrix(r, columna[j]));
                g.SetTextMatrix(r, columna[j], texto);
                // Adds the amount as just formatted, so the total matches the two-decimal figures
                // on show rather than the raw values.
                suma[j] += util.ConvierteMoneda(texto);
            });
        }
        vb::ResumeNext([&] { g.SetTextMatrix(r, 0, std::to_string(r + desplazamiento)); });
        if (pColorIntercalado) {
            if (sombrear) {
                vb::ResumeNext([&] {
                    g.SetRow(r);
                    for (int c = 1; c < g.Cols(); ++c) {
                        g.SetCol(c);
                        g.SetCellBackColor(platform::ui::vbButtonFace);
                    }
                });
                // Switched outside the wrapped block, so a shading error does not upset the
                // alternation. Row 1 stays plain and row 2 is shaded.
                sombrear = false;
            } else {
                sombrear = true;
            }
        }
    }
    if (conTotales) {
        vb::ResumeNext([&] {
            g.SetRows(g.Rows() + 1);
            // The new last row must be current before its cells can be coloured below.
            g.SetRow(g.Rows() - 1);
            for (size_t j = 0; j < columna.size(); ++j) {
                if (columna[j] < 0) continue;
                g.SetTextMatrix(g.Rows() - 1, columna[j],
                                ImporteDeTotal(suma[j].ToString(platform::RegionalEstacion().separadorDecimal)));
                g.SetCol(columna[j]);
                g.SetCellBackColor(0x0000FFFF);
            }
        });
    }
    if (gTotalFinal) vb::ResumeNext([&] { TotalizadorFinal(); });
    vb::ResumeNext([&] {
        // One past the last number: 51 rows with the heading on page 3 of 50 give 151, while the
        // last row shows 150. With the extra X, the column is four letters wide.
        const int64_t ultimo = filas + desplazamiento;
        g.SetColWidth(0, AnchoTexto(Equis(std::to_string(ultimo).size() + 1)));
    });
    vb::ResumeNext([&] {
        if (g.Row() == 0) g.SetRow(1);
    });
    vb::ResumeNext([&] {
        if (isVisible()) g.setFocus();
    });
    vb::ResumeNext([&] {
        LblTotalReg->setText(QString::fromUtf8("Total Reg: %1").arg(g.Rows() - 1));
        AcomodaLeyendas();
    });
}

}  // namespace controls::pagedgrid
