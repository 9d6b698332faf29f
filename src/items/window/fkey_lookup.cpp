// ConsultaCampo, both item windows: the lookup of the input control the user
// was last in, chosen by the control's Tag; the chosen value is written back
// and the control's Enter runs, so the value is checked as if typed.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "controls/codesearch/code_search.h"
#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/fkey_lookup_logic.h"
#include "items/window/item_window_base.h"
#include "lookup/like_subquery.h"
#include "lookup/lookup_engine.h"
#include "lookup/query_definition.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::IStartsWith;
using platform::text::Trim;

namespace {

// Enter on a grid's cell editor: shown, focused, and the key sent to it as
// the user's would be.
void EnterEnEditor(QWidget* editor) {
    // Qt gives focus at once to a visible widget, whereas a hidden one gets it later, so the
    // editor is shown before it is focused.
    editor->setVisible(true);
    editor->setFocus();
    QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // sendEvent delivers the key before it returns and does not take ownership, so the event can
    // live on the stack. The editor's reaction has therefore run by the time ConsultaCampo ends.
    QApplication::sendEvent(editor, &pulsada);
}

}  // namespace

void FrmArticulosBase::OcultaBusquedasCodigo() { BusquedaCodigo1->setVisible(false); }

// Chooses the lookup by Tag and gathers its answer in elegido. Cases that break share the
// write-back at the end; retail families and categories return earlier because they write and run
// Enter themselves.
void FrmArticulosBase::ConsultaCampo() {
    OcultaBusquedasCodigo();
    QWidget* control = CampoActual;
    if (!control) return;
    // A control without the property gives an empty string, which ends the lookup on the next
    // line.
    const std::string tag = control->property("Tag").toString().toStdString();
    if (Trim(tag).empty()) return;

    auto& motor = lookup::gConsultas();
    const std::string texto = TextoControl(control);
    const std::string nombre = control->objectName().toStdString();
    const int indice = IndiceDeControl(*control);
    // Calls the KeyDown handler directly with 13, the code of Enter, instead of sending a Qt event
    // as the grid editors get.
    auto enterCampo = [&](int i) {
        int key = 13;
        txtFields_KeyDown(i, key, 0);
    };

    std::string elegido;
    bool esFecha = false;
    switch (ConsultaPorTag(tag, EsRetail())) {
        case TipoConsulta::ClasesPrecios: {
            // CampoDevuelto belongs to the shared engine and may still hold a column from an
            // earlier lookup, such as IDFAMILIA.
            motor.CampoDevuelto.clear();
            elegido = ValorDeClasePrecio(motor.MenuOpciones("Clases de Precios", OpcionesClasesPrecios()));
            break;
        }
        case TipoConsulta::Fecha: {
            // The call gets the member's present value, and elegido takes what the member holds
            // afterwards.
            platform::suite::gUtilGeneral().SeleccionarFecha(FechaElegida);
            elegido = FechaElegida;
            esFecha = true;
            break;
        }
        case TipoConsulta::Familias: {
            motor.CampoDevuelto = "IDFAMILIA";
            std::string campo, donde;
            motor.ConsultaSearch("SELECT IDFAMILIA,DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA", nullptr, "", campo,
                                 donde, "", true, "");
            elegido = motor.ValorDevuelto;
            if (elegido.empty()) return;
            if (EsRetail()) {
                // Written as returned, then the field's Enter.
                PonTextoControl(control, elegido);
                // The return skips the shared part, which would write the value again, trimmed,
                // and run Enter a second time.
                if (indice >= 0) enterCampo(indice);
                return;
            }
            // The field at IndiceCampo gets the value as returned; the shared part then writes the
            // trimmed value to control and runs its Enter.
            PonTextoControl(txtFields.at(static_cast<size_t>(IndiceCampo)), elegido);
            break;
        }
        case TipoConsulta::TarifasFlete: {
            motor.CampoDevuelto = "IDTARIFAFLETE";
            std::string campo, donde;
            motor.ConsultaSearch("V_TA_TARIFAFLETE", nullptr, "", campo, donde, "", false, "");
            elegido = motor.ValorDevuelto;
            break;
        }
        case TipoConsulta::Categorias: {
            motor.CampoDevuelto = "IDCATEGORIA";
            motor.Checks = true;
            std::string campo, donde;
            // The categories the article holds come ticked, so that accepting
            // the list unchanged keeps them.
            motor.ConsultaSearch("V_TA_CATEGORIAarticulo", nullptr, "", campo, donde, "", false,
                                 lookup::ValoresDefaultDe(Categorias));
            // With no list returned, Categorias and the field stay as they were, though the Enter
            // below still runs.
            if (motor.Valores) {
                const std::vector<std::string> valores = *motor.Valores;
                QWidget* destino = txtFields.at(static_cast<size_t>(IndiceCampo));
                std::string descripciones;
                // The keys sit from index 1 on, with an empty entry at each end: three chosen
                // categories give five entries, of which 0 and 4 are empty.
                Categorias.assign(valores.size() + 2, std::string());
                auto& db = database::gDBPrincipal();
                ado::Value tipo(8);
                for (size_t i = 0; i < valores.size(); ++i) {
                    const ado::Value d =
                        db.DatosTabla("v_ta_categoriaarticulo", valores[i], "descripcion", "idcategoria", &tipo);
                    // A separator follows each description, the last one too: Uno and Dos give
                    // "Uno, Dos, ". A missing description adds just the separator.
                    descripciones += Trim(d.IsNull() || d.IsEmpty() ? std::string() : d.AsText()) + ", ";
                    Categorias[i + 1] = valores[i];
                }
                PonTextoControl(destino, descripciones);
            }
            // elegido is still empty here, so the shared part would stop before the Enter.
            if (indice >= 0) enterCampo(indice);
            return;
        }
        case TipoConsulta::Articulos: {
            std::string tabla = "Quendaril", buscado = texto, d1, d2, d3;
            lookup::SubConsultaLike(tabla, buscado, elegido, false, UsaConsultaPorCodigo, "", d1, d2, d3);
            break;
        }
        case TipoConsulta::Cuentas: {
            std::string tabla = "ma_cuentas", buscado = texto, d1, d2, d3;
            lookup::SubConsultaLike(tabla, buscado, elegido, false, false, kCondicionCuentas, d1, d2, d3);
            break;
        }
        case TipoConsulta::Tabla: {
            // The Tag itself is the table name, so a control on another plain table needs no case
            // of its own.
            std::string tabla = tag, descripcion, extra, donde;
            lookup::DefinirConsulta(tabla, descripcion, elegido, extra, true, donde);
            break;
        }
    }

    // Write-back and Enter.
    if (Trim(elegido).empty()) return;
    // A date goes in as selected; the other values lose their outer blanks.
    PonTextoControl(control, esFecha ? elegido : Trim(elegido));
    // The name picks the kind of Enter: "txtFields(3)" calls the handler with index 3, the two
    // grid editors get a key event, and another control just keeps the value.
    if (IStartsWith(nombre, "txtfields")) {
        if (indice >= 0) enterCampo(indice);
    } else if (IEquals(nombre, "txtedit2") || IEquals(nombre, "txtEdit3")) {
        EnterEnEditor(control);
    }
}

}  // namespace items::ventana
