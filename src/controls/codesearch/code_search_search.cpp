// BusquedaCodigo: its own connection, the search and its list, handing back a
// code, the error dialog, the date key filter and sp_Cfg.
#include <QCoreApplication>
#include <QListWidget>

#include "controls/codesearch/code_search.h"
#include "controls/codesearch/code_search_fields.h"
#include "controls/codesearch/date_filter.h"
#include "controls/codesearch/statements.h"
#include "controls/codesearch/tag.h"
#include "platform/ado/command.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"

namespace controls::codesearch {
namespace {

using platform::text::IEquals;
using platform::text::Trim;

// Item data roles that keep code and description apart from the displayed text, so reading a line
// back needs no parsing.
constexpr int kRolCodigo = Qt::UserRole;
constexpr int kRolDescripcion = Qt::UserRole + 1;

// The database name of a connection string's "database" part; nullopt when
// the string has none (the Oracle form).
std::optional<std::string> NombreBase(const std::string& cadena) {
    const size_t i = platform::text::IFind(cadena, "database");
    if (i == std::string::npos) return std::nullopt;
    std::string resto = cadena.substr(i);
    const size_t pc = resto.find(';');
    // For "Server=x;Database=Ventas;Uid=y" the rest is cut to "Database=Ventas;", loses its
    // semicolon and yields "Ventas".
    if (pc != std::string::npos) resto = resto.substr(0, pc + 1);
    std::string sin;
    for (char c : resto)
        if (c != ';') sin += c;
    const size_t igual = sin.find('=');
    // A "database" without an equals sign gives an empty name, which is not the same as nullopt:
    // AbrirConexion skips the default database only for nullopt.
    if (igual == std::string::npos) return std::string();
    return sin.substr(igual + 1);
}

}  // namespace

// A field that cannot be read gives "", so one bad column does not stop the filling of a list or a
// template.
std::string BusquedaCodigo::FieldVal(const ado::Field& f) {
    try {
        return f.GetValue().AsText();
    } catch (...) {
        vb::RethrowIfUnwind();
        return {};
    }
}

std::string BusquedaCodigo::FmtLeerCodigo(const std::string& c, int Largo) { return codesearch::FmtLeerCodigo(c, Largo); }

// Returns the operator's answer, which AbrirConexion turns into the way its steps resume. Error
// number 0 returns 0 without a dialog.
int BusquedaCodigo::TratamientoErrores(const vb::ErrObject& CodErr, std::optional<int> Botones,
                                        const std::string& Rutina) {
    if (CodErr.Number == 0) return 0;
    const std::string texto = "Ha ocurrido el Siguiente Error (" + Trim(std::to_string(CodErr.Number)) + ") " +
                              Trim(CodErr.Description);
    std::string titulo = CodErr.Source;
    if (!Rutina.empty()) titulo += " - " + Rutina;
    titulo += " Aviso al operador!!! ";
    return platform::ui::MsgBox(texto, Botones.value_or(18), titulo);
}

// Runs its steps in order, and a failing one asks the operator how to go on. The configuration
// switches come last because sp_Cfg reads them over the connection opened here.
void BusquedaCodigo::AbrirConexion() {
    std::optional<std::string> base;
    vb::RunSteps(
        {
            [&] {
                // An empty connection string ends the whole routine, not just this step, and marks
                // the connection as not open.
                if (Trim(connString_).empty()) {
                    conexionAbierta_ = false;
                    throw vb::ExitRoutine();
                }
            },
            [&] { base = NombreBase(connString_); },
            [&] {
                // ADO accepts a new connection string only on a closed connection, so an open one
                // is closed first.
                if (conexion_.State() == ado::adStateOpen) conexion_.Close();
                conexion_.SetConnectionString(connString_);
                conexion_.Open();
            },
            [&] { conexionAbierta_ = true; },
            [&] {
                if (base) conexion_.SetDefaultDatabase(*base);
            },
            [&] { conexion_.SetCommandTimeout(60); },
            [&] {
                std::string aux;
                DeshabilitarBCArticulos = session::ValorSi(sp_Cfg("DeshabilitaBusquedaCodigoArt", aux));
                // sp_Cfg may have filled the auxiliary value, so it is emptied before the next key
                // is read.
                aux.clear();
                DeshabilitarBCTodos = session::ValorSi(sp_Cfg("DeshabilitaBusquedaCodigo", aux));
            },
        },
        [&](const vb::ErrObject& e) { return vb::Resume(TratamientoErrores(e)); });
}

// Reads over the box's own connection and reports errors in its own dialog, unlike the free
// function of the same signature. The listed keys are those whose empty value is replaced by
// ValorAux.
std::string BusquedaCodigo::sp_Cfg(const std::string& Campo, std::string& ValorAux) {
    return codesearch::sp_Cfg(conexion_, Campo, ValorAux,
                              {"Mensaje_Respuesta", "Mensaje_Recibido", "Mensaje_Bienvenida", "Mensaje_FueraHorario",
                               "Mensaje_ContactosIgnorados"},
                              [this](const vb::ErrObject& e) { return TratamientoErrores(e, std::nullopt, "sp_Cfg"); });
}

// The line shows the description, 50 blanks and the code. The trimmed copies in the item data are
// what the two readers below return, so blanks inside a description do no harm.
void BusquedaCodigo::AgregarLinea(const std::string& descripcion, const std::string& codigo) {
    auto* item = new QListWidgetItem(QString::fromStdString(descripcion + std::string(50, ' ') + codigo));
    item->setData(kRolCodigo, QString::fromStdString(Trim(codigo)));
    item->setData(kRolDescripcion, QString::fromStdString(Trim(descripcion)));
    LstBusqueda->addItem(item);
}

// QListWidget gives a null item for a row outside the list, which becomes an empty code.
std::string BusquedaCodigo::CodigoDeLinea(int fila) const {
    const auto* item = LstBusqueda->item(fila);
    return item ? item->data(kRolCodigo).toString().toStdString() : std::string();
}

std::string BusquedaCodigo::DescripcionDeLinea(int fila) const {
    const auto* item = LstBusqueda->item(fila);
    return item ? item->data(kRolDescripcion).toString().toStdString() : std::string();
}

// Takes one of three ways: an open calendar is reloaded, a pending skip is used up, or the list is
// filled from the database. The steps resume at the next one after an error, so each must cope
// with an earlier one having failed.
void BusquedaCodigo::Busqueda() {
    ado::Recordset rs;
    if (Calendar->isVisible()) {
        vb::RunStepsResumeNext({
            [&] {
                const std::string texto = TxtBusqueda->text().toStdString();
                // Typed text becomes the new search text; an empty box falls back on the previous
                // one, so the calendar still has something to load from.
                if (!Trim(texto).empty()) {
                    TextoIngresado = texto;
                    Buscar = texto;
                } else {
                    TextoIngresado = Buscar;
                }
            },
            [&] { CargarCalendario(); },
            [&] { TxtBusqueda->setFocus(); },
        });
        return;
    }
    // Works once: the flag is cleared by the very call it suppresses, and the next call searches
    // again.
    if (omitirBusqueda_) {
        omitirBusqueda_ = false;
        return;
    }
    // Declared outside the steps because the reading step needs the same search data to find the
    // display column.
    Busca b;
    vb::RunStepsResumeNext({
        [&] { LstBusqueda->clear(); },
        [&] { TextoIngresado = TxtBusqueda->text().toStdString(); },
        [&] {
            if (IEquals(tabla_, "FECHA")) throw vb::ExitRoutine();
        },
        [&] {
            // Without a search text or a table the list stays empty and no statement is sent.
            if (Buscar.empty() || tabla_.empty()) {
                LstBusqueda->clear();
                throw vb::ExitRoutine();
            }
        },
        [&] {
            b = Busca{tabla_, campoDescripcion_, campoCodigo_, filtroBusqueda_, Buscar, idLista};
            // Only the row source the catalogue built, or a table name, reaches the statement.
            if (tabla_ != origenDerivado_ && !NombreTablaValido(tabla_))
                throw vb::Error(vb::err::kInvalidProcedureCall, "Nombre de tabla no valido: " + tabla_);
            ado::Command cmd;
            cmd.SetActiveConnection(conexion_);
            cmd.SetCommandText(SentenciaBusqueda(b));
            rs = cmd.Execute();
        },
        [&] {
            // This return leaves only the current step, and the closing step still runs. The state
            // test also covers a query that failed and left the recordset closed.
            if (rs.State() != ado::adStateOpen || rs.Eof()) return;
            // Must agree with the column SentenciaBusqueda selects: for "NOMBRE,APELLIDO" the
            // lines are read from the alias DescripcionBusqueda.
            const std::string colDesc = ColumnaDescripcion(b);
            while (!rs.Eof()) {
                // Shown from within the loop, so a search with no match does not bring up the
                // list.
                LstBusqueda->setVisible(true);
                AgregarLinea(FieldVal(rs(colDesc)), FieldVal(rs(campoCodigo_)));
                rs.MoveNext();
            }
        },
        [&] { rs.Close(); },
    });
    Buscar.clear();
}

// The code comes from the text box when asked for or when the calendar is open, which is then
// hidden, and otherwise from the selected line. The signal is emitted in each of these cases, so
// listeners must expect an empty code.
void BusquedaCodigo::ObtieneCodigo(bool DesdeTxt) {
    vb::RunStepsResumeNext({[&] {
        if (DesdeTxt) {
            codigo = Trim(TxtBusqueda->text().toStdString());
        } else if (Calendar->isVisible()) {
            codigo = Trim(TxtBusqueda->text().toStdString());
            Calendar->setVisible(false);
        } else {
            const int fila = LstBusqueda->currentRow();
            // A list can have a current row that is not selected, and row -1 when there is none;
            // the row test comes first so that a null item is not used.
            codigo = fila >= 0 && LstBusqueda->item(fila)->isSelected() ? CodigoDeLinea(fila) : std::string();
        }
    }});
    emit CodigoSeleccionado();
}

// Copies the field into a CajaFecha, filters the key and writes the result back; fields with
// another tag are left alone. The caret is set after the text because setText moves it to the end.
void BusquedaCodigo::ClsDatosOk(QLineEdit& Textos, int& KeyAscii) {
    if (!IEquals(TagDe(Textos), "FECHA")) return;
    CajaFecha caja{Textos.text().toStdString(), Textos.cursorPosition(), Textos.maxLength()};
    FiltraTeclaFecha(caja, KeyAscii);
    Textos.setText(QString::fromStdString(caja.texto));
    Textos.setCursorPosition(caja.selStart);
}

}  // namespace controls::codesearch
