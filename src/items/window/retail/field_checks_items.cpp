// The retail window's checks of the description, the VAT rate, the price
// policy and a component's article.
#include <QCheckBox>

#include "database/db_dll.h"
#include "items/components/components_tab.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/window/retail/field_rules.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/regional.h"
#include "platform/util/text.h"
#include "session/session_config.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

// Refused only while saving an article that has a code.
void FrmMA_ArticulosSuper::CampoValida_Descripcion(ValidacionCampo& v) {
    if (v.valor.empty() && Grabando && !Trim(TextoCampo("IdArticulo")).empty()) {
        Rechaza(v, " Debe informar la Descripción! ");
    }
}

void FrmMA_ArticulosSuper::CampoValida_TasaIVA(ValidacionCampo& v) {
    const std::string m = ReglaTasaIVA(v.valor, [](float tasa) { return session::EsAlicuotaIVA(tasa); });
    if (!m.empty()) {
        Rechaza(v, m);
        return;
    }
    CadenaPreciosCampo(v);
}

void FrmMA_ArticulosSuper::CampoValida_PoliticaPrecios(ValidacionCampo& v) {
    if (PoliticaDelCampo(v, [&] { CadenaPreciosCampo(v); })) PoliticaEnabled();
}

// Empty: the row cleared and the components cost recomputed. Otherwise an
// article found by its code (not the one that contains it) fills the row,
// which stays filled when the article is already on another row.
void FrmMA_ArticulosSuper::CampoValida_InsumoIDArticulo(ValidacionCampo& v) {
    const int fila = MSFlexGrid2->Row();
    if (v.valor.empty()) {
        // By percentage the grid has no amount column.
        for (int c : {1, 2, 3, 0, 5})
            if (c < MSFlexGrid2->Cols()) MSFlexGrid2->SetTextMatrix(fila, c, "");
        Insumos->CalculaCostoConInsumos(true);
        return;
    }
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    ado::Recordset rs = ado::Recordset::Nothing();
    if (!db.ExisteEnTabla("Quendaril", util.AnchoFijo(v.valor, 25), "IdArticulo", &rs)) {
        Rechaza(v, "Codigo Inexistente! ");
        return;
    }
    if (IEquals(v.valor, Trim(TextoControl(txtFields[0])))) {
        db.CierraRecordset(rs);
        Rechaza(v, "El codigo de Insumo no puede ser el mismo que lo contiene! ");
        return;
    }
    const ado::Value costo = util.ValorNoNulo(rs("Costo"));
    MSFlexGrid2->SetTextMatrix(fila, 1, util.ValorNoNulo(rs("Descripcion")).AsText());
    MSFlexGrid2->SetTextMatrix(fila, 2, Trim(util.ValorNoNulo(rs("IdUnidad")).AsText()));
    if (MSFlexGrid2->Cols() > 5)
        MSFlexGrid2->SetTextMatrix(fila, 5,
                               costo.IsNull() || costo.IsEmpty() || costo.AsText().empty()
                                   ? std::string()
                                   : costo.ToCurrency().ToString(platform::RegionalEstacion().separadorDecimal));
    db.CierraRecordset(rs);
    std::vector<std::string> codigos;
    for (int r = 0; r < MSFlexGrid2->Rows(); ++r) codigos.push_back(MSFlexGrid2->TextMatrix(r, 0));
    if (FilaConValor(codigos, fila, v.valor) > 0) {
        Rechaza(v, "El insumo ya ha sido informado!");
    }
}

}  // namespace items::ventana
