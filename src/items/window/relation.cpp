// The relation check of the code fields: every description label beside a
// code field shows the name of its code, read from the field's lookup table.
#include <QLabel>
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/util_controles.h"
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

}  // namespace

void FrmMA_Articulos::VerRelacion() {
    auto& db = database::gDBPrincipal();
    for (QLabel* etiqueta : lblDesc) {
        if (!etiqueta) continue;
        const std::string campoEtiqueta = Trim(DataFieldDe(etiqueta));
        for (QWidget* campo : txtFields) {
            if (!campo) continue;
            const std::string dataField = Trim(DataFieldDe(campo));
            const std::string tabla = Tag(campo);
            if (dataField.empty() || Trim(tabla).empty() || IEquals(Trim(tabla), "FECHA")) continue;
            if (!IEquals(campoEtiqueta, dataField)) continue;
            const std::string codigo = Trim(TextoControl(campo));
            if (codigo.empty()) {
                etiqueta->setText("...");
                continue;
            }
            const std::string clave = ColumnaClave(campoEtiqueta);
            ado::Value tipo(8);
            ado::Value hallado;
            if (IEquals(tabla, "VT_PROVEEDORES"))
                hallado = db.DatosTabla("MA_CUENTAS", codigo, "DESCRIPCION", "CODIGO", &tipo, {}, true, false);
            else
                hallado = db.DatosTabla(tabla, codigo, Tag(etiqueta), clave, &tipo, {}, true, false);
            const std::string texto = hallado.IsNull() || hallado.IsEmpty() ? std::string() : hallado.AsText();
            etiqueta->setText(QString::fromStdString(texto));
            etiqueta->setToolTip(QString::fromStdString(texto));
            if (IEquals(ValidaFamilia, "NO") && !IEquals(clave, "IDFAMILIA") && texto.empty()) {
                HayError = true;
                platform::ui::MsgBox("Codigo Inexistente, Tabla " + tabla, platform::ui::vbInformation,
                                     "Aviso al operador...");
                if (auto* e = qobject_cast<QLineEdit*>(txtFields.at(static_cast<size_t>(IndiceCampo))))
                    e->setSelection(0, static_cast<int>(Trim(e->text().toStdString()).size()));
            }
        }
    }
}

}  // namespace items::ventana
