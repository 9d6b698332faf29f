// Field checks of the codes that point into the chart of accounts and the
// master tables: the supplier, the accounting accounts, the supplier's own
// code of the article and the rubro (weighed articles), both windows'; the new
// purchase list's supplier, the family (its price policy), and the discounts
// and surcharges that feed the price policy, the standard window's.
#include <QCheckBox>
#include <QLabel>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/window/frm_ma_articulos.h"
#include "lookup/account_exists.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/formatting.h"

namespace items::ventana {

using platform::text::Trim;

namespace {

using database::TextoNoNulo;

using database::gDBPrincipal;

// The field's account looked up (read-only, an optional code accepted) into
// `rs`; a missing one refused with its message.
bool CuentaExistente(FrmArticulosBase::ValidacionCampo& v, ado::Recordset& rs) {
    bool opcional = false;
    if (lookup::ExisteCuenta(v.valor, rs, true, opcional)) return true;
    v.mensaje = "El Codigo Ingresado es inexistente!!!";
    return false;
}

}  // namespace

void FrmArticulosBase::CampoValida_CuentaProveedor(ValidacionCampo& v) {
    if (v.valor.empty()) return;
    ado::Recordset rs = ado::Recordset::Nothing();
    if (!CuentaExistente(v, rs)) return MarcaError();
    PonTextoControl(v.control, v.valor);
    if (!EsCuentaDeProveedor(TextoNoNulo(rs, "TipoVista"), Reglas().clienteComoProveedor)) {
        Rechaza(v, "El Codigo Ingresado no Corresponde a un Proveedor ");
        return;
    }
    PonTextoControl(v.control, v.valor);
    EnfocaProveedor();
}

void FrmArticulosBase::CampoValida_CuentaContable(ValidacionCampo& v) {
    if (v.valor.empty()) return;
    ado::Recordset rs = ado::Recordset::Nothing();
    if (!CuentaExistente(v, rs)) return MarcaError();
    if (EsCuentaTitulo(platform::suite::gUtilGeneral().ValorNoNulo(rs("Titulo")))) {
        Rechaza(v, "El Codigo Ingresado no es imputable");
        return;
    }
    PonTextoControl(v.control, v.valor);
}

void FrmMA_Articulos::CampoValida_NLCCuentaProveedor(ValidacionCampo& v) {
    if (v.valor.empty()) return;
    const int i = IndiceDeColumna("NLCCuentaProveedor");
    QLabel* leyenda = i >= 0 && static_cast<size_t>(i) < lblDesc.size() ? lblDesc[static_cast<size_t>(i)] : nullptr;
    auto leyendaTexto = [&](const std::string& t) {
        if (leyenda) leyenda->setText(QString::fromStdString(t));
    };
    ado::Recordset rs = ado::Recordset::Nothing();
    bool opcional = false;
    if (!lookup::ExisteCuenta(v.valor, rs, true, opcional)) {
        leyendaTexto("...");
        Rechaza(v, "El Codigo Ingresado es inexistente!!!");
        return;
    }
    PonTextoControl(v.control, TextoNoNulo(rs, "codigo"));
    leyendaTexto(TextoNoNulo(rs, "Descripcion"));
    if (!EsCuentaDeProveedor(TextoNoNulo(rs, "TipoVista"))) {
        leyendaTexto("...");
        Rechaza(v, "El Codigo Ingresado no Corresponde a un Proveedor ");
    }
}

// The family's policy goes into the policy field, which checks and applies it;
// the article row receives it with the save. A family without a policy, or an
// unknown family, changes nothing.
void FrmMA_Articulos::CampoValida_IDFamilia(ValidacionCampo& v) {
    if (v.valor.empty() || Grabando) return;
    auto& db = database::gDBPrincipal();
    ado::Recordset rs = ado::Recordset::Nothing();
    db.AbrirRecordset("SELECT * FROM @admin_V_TA_FAMILIAS WHERE IDFAMILIA=" + gDBPrincipal().SQLTexto(v.valor), rs);
    if (rs.IsNothing() || rs.State() != ado::adStateOpen || rs.Eof()) return;
    const std::string politica = Trim(TextoNoNulo(rs, "idpolitica"));
    db.CierraRecordset(rs);
    if (politica.empty()) return;
    QWidget* campoPolitica = Campo("PoliticaPrecios");
    if (!campoPolitica) return;
    PonTextoControl(campoPolitica, politica);
    CampoValida(campoPolitica);
}

void FrmArticulosBase::CampoValida_CodigoArtProveedor(ValidacionCampo& v) {
    if (v.valor.empty()) return;
    auto& db = database::gDBPrincipal();
    const std::string propio = platform::suite::gUtilGeneral().AnchoFijo(Trim(TextoControl(txtFields[0])), 25);
    ado::Recordset rs = ado::Recordset::Nothing();
    db.AbrirRecordset("select idarticulo from Quendaril where cuentaproveedor= " + gDBPrincipal().SQLTexto(TextoCampo("CuentaProveedor")) +
                          " and codigoartproveedor=" + gDBPrincipal().SQLTexto(v.valor) + " and idarticulo <> " + gDBPrincipal().SQLTexto(propio),
                      rs);
    const bool otro = !rs.IsNothing() && rs.State() == ado::adStateOpen && !rs.Eof();
    db.CierraRecordset(rs);
    if (otro) {
        PonTextoControl(v.control, "");
        Rechaza(v, "El Codigo Ingresado para ese proveedor ya existe!!!");
    }
}

void FrmArticulosBase::CampoValida_IdRubro(ValidacionCampo& v) {
    if (v.valor.empty() || !EsNuevo) return;
    auto& db = database::gDBPrincipal();
    const std::string rubro = platform::suite::gUtilGeneral().AnchoFijo(v.valor, 4);
    ado::Recordset rs = ado::Recordset::Nothing();
    db.AbrirRecordset("select * from v_ta_rubros where idrubro = " + gDBPrincipal().SQLTexto(rubro), rs);
    if (rs.IsNothing() || rs.State() != ado::adStateOpen || rs.Eof()) return;
    const bool pesable = session::TextoABooleano(TextoNoNulo(rs, "pesable"), ado::Value(false));
    db.CierraRecordset(rs);
    if (QCheckBox* c = Check("Pesable")) c->setChecked(pesable);
}

}  // namespace items::ventana
