// FrmSimilares: the opening (headings, both lists) and the grids' set-up.
#include <QLabel>
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/components/frm_similares.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/theme.h"

namespace items {

namespace ui = platform::ui;
using platform::text::Trim;

namespace {

// The article's description in the item view; empty when no article has the code.
std::string Descripcion(const std::string& codigo) {
    return database::gDBPrincipal().DatosTabla("Quendaril", codigo, "Descripcion", "Idarticulo").AsText();
}

// The rows of the relations whose `columna` is the padded code, into the grid
// from row 1, the other column's code trimmed with its description.
void Llena(ui::FlexGrid& grid, const std::string& columna, const std::string& otra, const std::string& codigo) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM b_articulos_equivalencias WHERE " + columna + "=" +
                          db.SQLTexto(util.AnchoFijo(codigo, 25)),
                      rs);
    if (rs.State() != ado::adStateOpen) return;
    int n = 1;
    while (!rs.Eof()) {
        const std::string similar = Trim(util.ValorNoNulo(rs(otra)).AsText());
        grid.SetTextMatrix(n, 1, similar);
        grid.SetTextMatrix(n, 2, Descripcion(similar));
        grid.SetRows(grid.Rows() + 1);
        ++n;
        rs.MoveNext();
    }
    db.CierraRecordset(rs);
}

}  // namespace

void FrmSimilares::InicializaGrids() {
    for (ui::FlexGrid* g : {MSFlexGrid5, MSFlexGrid1}) {
        g->Clear();
        g->SetRows(2);
        g->SetCols(3);
        g->SetTextMatrix(0, 1, "IdArticulo");
        g->SetTextMatrix(0, 2, "Descripción");
        g->SetColWidth(0, 100);
        g->SetColWidth(1, 1500);
        g->SetColWidth(2, 3500);
        g->SetRow(1);
        g->SetCol(1);
    }
}

void FrmSimilares::CargaArticulos(const std::string& Codigo) {
    Llena(*MSFlexGrid5, "IDARTICULO1", "IDARTICULO2", Codigo);
    Llena(*MSFlexGrid1, "IDARTICULO2", "IDARTICULO1", Codigo);
}

void FrmSimilares::Form_Load() {
    // Whatever was being edited belongs to the article shown before.
    txtEdit->hide();
    txtEdit->clear();
    errorCampo_ = false;
    codigoCargado_ = Trim(iIdarticulo);
    vb::ResumeNext([&] {
        LblDescripcion->setText(QString::fromStdString("Articulos Similares a " + codigoCargado_ + " | " +
                                                       Descripcion(codigoCargado_)));
    });
    vb::ResumeNext([&] {
        LblDesc->setText(QString::fromStdString("Otros Articulos que tienen informado como similar al articulo " +
                                                codigoCargado_ + " | " + Descripcion(codigoCargado_)));
    });
    vb::ResumeNext([&] {
        InicializaGrids();
        CargaArticulos(codigoCargado_);
    });
    vb::ResumeNext([&] { TextPropiedades(txtEdit, MSFlexGrid5->Col()); });
    vb::ResumeNext([&] { session::AplicarSkin(*this, true, -1); });
}

}  // namespace items
