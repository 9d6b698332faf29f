// The relation check of the code fields: every description label beside a
// code field shows the name of its code, read from the field's lookup table;
// a code not found is reported where the window reports it.
#include <QLabel>
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/item_window_base.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

namespace {

std::string Tag(const QObject* o) { return o->property("Tag").toString().toStdString(); }

// The key column searched for a label's DataField.
std::string ColumnaClave(const std::string& dataField) {
    for (const char* u : {"UD_CPRA", "UD_STOCK", "UD_TTE", "UMCB1", "UMCB2", "UMCB3", "UMCB4"})
        if (IEquals(dataField, u)) return "IDUNIDAD";
    for (const char* c : {"CUENTAPROVEEDOR", "CUENTACONTABLE", "CUENTACONTABLEC", "politicaprecios"})
        if (IEquals(dataField, c)) return "CODIGO";
    return dataField;
}

// The code fields with a description label, in the order of each window's labels.
const std::vector<const char*>& ParesEnOrden(bool retail) {
    static const std::vector<const char*> estandar = {
        "IdTipo",   "IdRubro", "IdUnidad", "CuentaProveedor", "PoliticaPrecios", "CuentaContable", "CuentaContableC",
        "IdFamilia", "UD_CPRA", "UD_STOCK", "UD_Tte",          "UMCB4",           "UMCB2",          "UMCB3",
        "UMCB1"};
    static const std::vector<const char*> super = {
        "IdTipo",   "IdRubro", "IdUnidad", "CuentaProveedor", "UMCB4",  "CuentaContable", "CuentaContableC",
        "IdFamilia", "UD_CPRA", "UD_STOCK", "UD_Tte",          "UMCB1", "UMCB2",          "UMCB3"};
    return retail ? super : estandar;
}

}  // namespace

void FrmArticulosBase::VerRelacion() {
    auto& db = database::gDBPrincipal();
    for (const char* columna : ParesEnOrden(EsRetail())) {
        const int i = IndiceDeColumna(columna);
        if (i < 0) continue;
        QWidget* campo = txtFields[static_cast<size_t>(i)];
        QLabel* etiqueta = lblDesc[static_cast<size_t>(i)];
        const std::string dataField = Trim(ColumnaDe(campo));
        const std::string tabla = Tag(campo);
        if (!etiqueta || dataField.empty() || Trim(tabla).empty() || IEquals(Trim(tabla), "FECHA")) continue;
        const std::string campoEtiqueta = Trim(ColumnaDe(etiqueta));
        if (!IEquals(campoEtiqueta, dataField)) continue;
        const std::string clave = ColumnaClave(campoEtiqueta);
        const std::string codigo = Trim(TextoControl(campo));
        if (codigo.empty()) {
            etiqueta->setText("...");
            if (IEquals(clave, "IdFamilia")) DescripcionFamilia(tabla, codigo, Tag(etiqueta));
            continue;
        }
        std::string texto;
        if (IEquals(clave, "IdFamilia")) {
            texto = DescripcionFamilia(tabla, codigo, Tag(etiqueta));
        } else {
            ado::Value tipo(8);
            ado::Value hallado;
            // The standard window names the supplier by its account.
            if (!EsRetail() && IEquals(tabla, "VT_PROVEEDORES"))
                hallado = db.DatosTabla("MA_CUENTAS", codigo, "DESCRIPCION", "CODIGO", &tipo, {}, true, false);
            else
                hallado = db.DatosTabla(tabla, codigo, Tag(etiqueta), clave, &tipo, {}, true, false);
            texto = hallado.IsNull() || hallado.IsEmpty() ? std::string() : hallado.AsText();
        }
        etiqueta->setText(QString::fromStdString(texto));
        etiqueta->setToolTip(QString::fromStdString(texto));
        if (texto.empty() && ReportaInexistente(clave)) {
            MarcaError();
            platform::ui::MsgBox("Codigo Inexistente, Tabla " + tabla, platform::ui::vbInformation,
                                 "Aviso al operador...");
            if (auto* e = qobject_cast<QLineEdit*>(txtFields.at(static_cast<size_t>(IndiceCampo))))
                e->setSelection(0, static_cast<int>(Trim(e->text().toStdString()).size()));
        }
    }
}

// ---- The standard window's own rules ----

std::string FrmMA_Articulos::DescripcionFamilia(const std::string& tabla, const std::string& codigo,
                                                const std::string& columna) {
    if (codigo.empty()) return {};
    ado::Value tipo(8);
    const ado::Value hallado =
        database::gDBPrincipal().DatosTabla(tabla, codigo, columna, "IdFamilia", &tipo, {}, true, false);
    return hallado.IsNull() || hallado.IsEmpty() ? std::string() : hallado.AsText();
}

bool FrmMA_Articulos::ReportaInexistente(const std::string& clave) const {
    // With the default "SI" nothing is reported here; the family never is.
    return platform::text::ValorNo(ValidaFamilia) && !IEquals(clave, "IDFAMILIA");
}

}  // namespace items::ventana
