// The currency combo and the size, colour and sex combos, filled when the
// window opens.
#include "database/db_dll.h"
#include "items/window/frm_ma_articulos.h"
#include "platform/util/text.h"
#include "session/config_store.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

void FrmMA_Articulos::CargaMoneda() {
    CmbMoneda->clear();
    ado::Recordset rs;
    database::gDBPrincipal().AbrirRecordset("SELECT DESCRIPCION FROM TA_MONEDAS ORDER BY CODIGO", rs);
    if (rs.State() == ado::adStateOpen) {
        for (; !rs.Eof(); rs.MoveNext())
            CmbMoneda->addItem(QString::fromStdString(platform::text::UCase(Trim(rs("DESCRIPCION").GetValue().AsText()))));
        rs.Close();
    }
    if (CmbMoneda->count() > 0) CmbMoneda->setCurrentIndex(0);
    CmbMoneda->setVisible(IEquals(Trim(session::Cfg("UsaMultilesMonedas")), "SI"));
}

namespace {
// The text split at ",": one element more than there are commas.
std::vector<std::string> Separa(const std::string& texto) {
    std::vector<std::string> partes(1);
    for (char c : texto) {
        if (c == ',')
            partes.emplace_back();
        else
            partes.back() += c;
    }
    return partes;
}
}  // namespace

void FrmMA_Articulos::CargaCombosTalleColor() {
    ListaTalles = Separa(session::Cfg("TallesHabilitados"));
    ListaColores = Separa(session::Cfg("ColoresHabilitados"));
    dpdTalle->clear();
    dpdColor->clear();
    for (size_t i = 0; i + 1 < ListaTalles.size(); ++i) dpdTalle->addItem(QString::fromStdString(ListaTalles[i]));
    for (size_t i = 0; i + 1 < ListaColores.size(); ++i) dpdColor->addItem(QString::fromStdString(ListaColores[i]));
    dpdSexo->clear();
    if (IEquals(Trim(session::Cfg("SincronizaPrecios")), "SI"))
        dpdSexo->addItems({"D - DERECHA", "I - IZQUIERA", "U - UNICO / INDISTINTO"});
    else
        dpdSexo->addItems({"H - HOMBRE", "M - MUJER", "U - UNISEX", "J - JUNIOR", "O - OTROS"});
}

}  // namespace items::ventana
