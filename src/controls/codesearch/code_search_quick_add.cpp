// BusquedaCodigo: the quick add of a row to a small catalogue table, from the
// text typed in the box. The row and a new motive's eight set-up rows are
// written in one transaction: all of them or none.
#include <QDate>

#include "controls/codesearch/code_search.h"
#include "controls/codesearch/statements.h"
#include "platform/ado/command.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"

namespace controls::codesearch {
namespace {

using platform::text::IEquals;
using platform::text::Trim;

const char* const kErrorAlta = "ERROR EN EL ALTA DIRECTA, UTILICE LA OPCION DEL MENU CORRESPONDIENTE.";

// Both the reads and the template lookup go through the connection the caller passes, so a query
// made after BeginTrans on it runs inside that transaction.
ado::Recordset Consulta(ado::Connection& c, const std::string& sql) {
    ado::Command cmd;
    cmd.SetActiveConnection(c);
    cmd.SetCommandText(sql);
    return cmd.Execute();
}

}  // namespace

// Refuses a duplicate description, derives the next code from the highest one, writes the row and,
// for a motive table, its set-up rows. Then it puts the new code in the box and hands it back
// through ObtieneCodigo. Each early return and each handled error leaves without handing back a
// code.
void BusquedaCodigo::AltaDirecta() {
    const std::string tabla = Trim(tabla_);
    const std::string typed = Trim(TxtBusqueda->text().toStdString());
    if (tabla.empty() || typed.empty()) return;

    std::string sentencia;
    // Tells the handler below whether a rollback is due; it must change together with each begin,
    // commit and rollback.
    bool enTransaccion = false;
    try {
        // The name is joined into the SQL unquoted, so it is checked before the first statement is
        // built.
        if (!NombreTablaValido(tabla_))
            throw vb::Error(vb::err::kInvalidProcedureCall, "Nombre de tabla no valido: " + tabla_);
        ado::Recordset rs = Consulta(conexion_, SentenciaDuplicado(tabla_, campoDescripcion_, typed));
        if (rs.State() == ado::adStateOpen && !rs.Eof()) {
            platform::ui::MsgBox("El detalle ingresado ya existe, seleccionelo de la lista", platform::ui::vbOKOnly);
            return;
        }
        // MAX gives one row even when no code matches, with Null in it; that Null stays nullopt
        // and the numbering starts at 1.
        rs = Consulta(conexion_, SentenciaMaximo(tabla_, campoCodigo_));
        std::optional<std::string> maximo;
        if (rs.State() == ado::adStateOpen && !rs.Eof() && !rs(0).GetValue().IsNull())
            maximo = rs(0).GetValue().AsText();
        // With a highest code of "   9" and a width of 4, ProximoNumero gives 10 and CodigoNuevo
        // gives "  10".
        const std::string nuevo = CodigoNuevo(ProximoNumero(maximo), largoCodigoAlta_);
        const std::string descripcion = DescripcionAlta(TxtBusqueda->text().toStdString());
        const std::string hoy = QDate::currentDate().toString("yyyyMMdd").toStdString();
        sentencia = SentenciaAlta(tabla_, campoCodigo_, campoDescripcion_, nuevo, descripcion, Cuenta, hoy);

        // Opened after the reads and the building of the insert, so the returns above have nothing
        // to undo.
        conexion_.BeginTrans();
        enTransaccion = true;
        long escritas = 0;
        ado::Command alta;
        alta.SetActiveConnection(conexion_);
        alta.SetCommandText(sentencia);
        alta.Execute(&escritas);
        if (escritas < 1) {
            // Undone before the message, so that no transaction stays open while the dialog waits
            // for the operator.
            conexion_.RollbackTrans();
            enTransaccion = false;
            platform::ui::MsgBox(std::string(kErrorAlta) + "\r\n" + tabla_ + "\r\n" + sentencia, platform::ui::vbOKOnly);
            return;
        }
        const bool venta = IEquals(tabla, "V_TA_MotivoVta");
        if (venta || IEquals(tabla, "V_TA_MotivoCpra")) {
            // The set-up row with the lowest motive id serves as template; with no such row the
            // motive is saved without set-up rows.
            rs = Consulta(conexion_, venta ? "SELECT top 1 * FROM V_TA_Input_Ventas order by idMotivoVta asc"
                                           : "SELECT top 1 * FROM V_TA_Input_compras order by idMotivoCpra asc");
            if (rs.State() == ado::adStateOpen && !rs.Eof()) {
                std::vector<ValorPlantilla> plantilla;
                auto campos = rs.GetFields();
                for (long i = 0; i < campos.Count(); ++i)
                    plantilla.push_back({campos[i].Name(), ado::Value(FieldVal(campos[i]))});
                ado::Command lote;
                lote.SetActiveConnection(conexion_);
                // A column the template lacks makes this throw, and the handler then undoes the
                // motive row too.
                lote.SetCommandText(SentenciasMotivo(venta, nuevo, plantilla));
                lote.Execute();
            }
        }
        conexion_.CommitTrans();
        enTransaccion = false;
        // ObtieneCodigo(true) takes the code from the box's text, so it must be there before the
        // call at the end.
        TxtBusqueda->setText(QString::fromStdString(nuevo));
    } catch (...) {
        vb::RethrowIfUnwind();
        if (enTransaccion) {
            try {
                // A second failure here must not keep the operator from seeing the message below.
                conexion_.RollbackTrans();
            } catch (...) {
                vb::RethrowIfUnwind();
            }
        }
        platform::ui::MsgBox(std::string(kErrorAlta) + "\r\n" + tabla_ + sentencia, platform::ui::vbOKOnly);
        return;
    }
    ObtieneCodigo(true);
}

}  // namespace controls::codesearch
