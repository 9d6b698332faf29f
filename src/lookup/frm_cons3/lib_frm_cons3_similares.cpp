// Lib_FrmCons3: the similar-articles grid of an article lookup. A click on a
// result row shows, over the list, the articles related to the clicked one in
// b_articulos_equivalencias (either direction); a double click or Enter on one
// of them makes it the lookup's result.
#include <QHeaderView>
#include <QTreeWidget>

#include "database/db_dll.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/frm_cons3/list_logic.h"
#include "platform/suite/numbers.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/twips.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace lookup {

namespace ui = platform::ui;
using platform::text::Trim;

namespace {

constexpr long kRojo = 255;
const char* const kAvisoElegir = "* DOBLE CLIC PARA ELEGIR *";

int Px(double twips) { return ui::TwipsToPixels(twips); }
double Tw(int pixels) { return ui::PixelsToTwips(pixels); }

std::string Relleno(const std::string& codigo) { return platform::suite::gUtilGeneral().AnchoFijo(codigo, 25); }

// The stock as a plain number in the station's form: a null or unreadable value counts as 0.
std::string Numero(const ado::Value& v) {
    double n = 0;
    if (!v.IsNull() && !v.IsEmpty() && v.IsNumeric()) n = v.ToDouble();
    return platform::suite::TextoRegional(ado::Value(n), platform::RegionalEstacion().separadorDecimal);
}

}  // namespace

void Lib_FrmCons3::InicializaGridSimilares() {
    static const char* const kTitulos[] = {"", "IdArticulo", "Descripción ARTICULOS SIMILARES", "Stock", "Abreviada",
                                           "Marca", "Cod.Prov"};
    static const long kAnchos[] = {100, 1500, 5000, 1500, 2000, 3500, 3000};
    MSFlexGrid1->Clear();
    MSFlexGrid1->SetRows(2);
    MSFlexGrid1->SetCols(7);
    for (int c = 0; c < 7; ++c) {
        MSFlexGrid1->SetTextMatrix(0, c, kTitulos[c]);
        MSFlexGrid1->SetColWidth(c, kAnchos[c]);
    }
}

void Lib_FrmCons3::CargaArticulosSimilares(std::string& Codigo) {
    if (Trim(Codigo).empty()) return;
    auto& util = platform::suite::gUtilGeneral();
    auto& db = database::gDBPrincipal();
    const std::string relleno = Relleno(Codigo);
    ado::Recordset rs;
    vb::ResumeNext([&] { InicializaGridSimilares(); });
    vb::ResumeNext([&] { db.AbrirRecordset(SentenciaArticulosSimilares(relleno), rs); });
    if (rs.State() != ado::adStateOpen || rs.Eof()) {
        vb::ResumeNext([&] { db.CierraRecordset(rs); });
        return;  // header and one empty row, without the hint
    }
    bool fin = false;
    while (!fin) {
        vb::ResumeNext([&] {
            const int r = MSFlexGrid1->Rows() - 1;
            auto texto = [&](const char* campo) { return util.ValorNoNulo(rs(campo)).AsText(); };
            MSFlexGrid1->SetTextMatrix(r, 1, Trim(texto("IdArticulo")));
            MSFlexGrid1->SetTextMatrix(r, 2, texto("Descripcion"));
            MSFlexGrid1->SetTextMatrix(r, 3, Numero(rs("CantidadUd").GetValue()));
            MSFlexGrid1->SetTextMatrix(r, 4, texto("Descripabrev"));
            MSFlexGrid1->SetTextMatrix(r, 5, texto("Marca"));
            MSFlexGrid1->SetTextMatrix(r, 6, texto("CodigoArtProveedor"));
        });
        vb::ResumeNext([&] {
            MSFlexGrid1->SetRow(MSFlexGrid1->Rows() - 1);
            MSFlexGrid1->SetCol(3);
            MSFlexGrid1->SetCellAlignment(1);  // left, centred vertically
        });
        vb::ResumeNext([&] { MSFlexGrid1->SetRows(MSFlexGrid1->Rows() + 1); });
        vb::ResumeNext([&] { rs.MoveNext(); });
        fin = true;
        vb::ResumeNext([&] { fin = rs.Eof(); });
    }
    // The hint row: the current cell stays on it.
    vb::ResumeNext([&] {
        const int r = MSFlexGrid1->Rows() - 1;
        MSFlexGrid1->SetRow(r);
        MSFlexGrid1->SetTextMatrix(r, 1, "");
        MSFlexGrid1->SetCol(2);
        MSFlexGrid1->SetCellForeColor(kRojo);
        MSFlexGrid1->SetTextMatrix(r, 2, kAvisoElegir);
        for (int c = 3; c <= 6; ++c) MSFlexGrid1->SetTextMatrix(r, c, "");
        MSFlexGrid1->SetCol(2);
    });
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
}

void Lib_FrmCons3::TieneSimilares() {
    auto& db = database::gDBPrincipal();
    std::string codigo;
    ado::Recordset rs;
    QTreeWidgetItem* fila = ListView1->currentItem();
    vb::ResumeNext([&] {
        const int k = IndiceColumna("idarticulo");
        if (k > 0 && fila) codigo = TextoColumna(*fila, k);
    });
    // The code as the list shows it, padded as the statement of the partners pads it.
    vb::ResumeNext([&] { db.AbrirRecordset(SentenciaTieneSimilares(Relleno(codigo)), rs); });
    bool tiene = false;
    vb::ResumeNext([&] { tiene = rs.State() == ado::adStateOpen && !rs.Eof(); });
    if (!tiene) {
        vb::ResumeNext([&] { MSFlexGrid1->hide(); });
    } else {
        vb::ResumeNext([&] {
            // Places in twips inside the fields area; the row's top as the list gives it.
            const double listaX = Tw(ListView1->x()), listaY = Tw(ListView1->y());
            const double listaAncho = Tw(ListView1->width()), listaAlto = Tw(ListView1->height());
            const QRect celda = ListView1->visualItemRect(fila);
            const double filaTop = Tw(celda.top() + ListView1->viewport()->y());
            const double filaAlto = Tw(celda.height());
            const double alto = Tw(MSFlexGrid1->height());
            double top = filaTop + 3 * filaAlto;
            if ((listaY + listaAlto) / 2 < top) top -= alto + 400;
            MSFlexGrid1->setGeometry(Px(listaX + 600), Px(top), Px(listaAncho - 1800), Px(alto));
            MSFlexGrid1->show();
            MSFlexGrid1->raise();
        });
        vb::ResumeNext([&] { CargaArticulosSimilares(codigo); });
    }
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
}

void Lib_FrmCons3::ListView1_ItemClick() {
    if (ConsultaDeArticulos) TieneSimilares();
}

void Lib_FrmCons3::MSFlexGrid1_DblClick() {
    ValorDevuelto = Trim(MSFlexGrid1->TextMatrix(MSFlexGrid1->Row(), 1));
    if (!ValorDevuelto.empty()) Cierra(QDialog::Accepted);
}

void Lib_FrmCons3::MSFlexGrid1_KeyPress(int KeyAscii) {
    if (KeyAscii == ui::vbKey::Return) MSFlexGrid1_DblClick();
}

}  // namespace lookup
