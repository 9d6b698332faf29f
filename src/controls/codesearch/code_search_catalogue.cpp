// BusquedaCodigo: BusquedaDisponible and AltaDisponible.
#include "controls/codesearch/catalogue.h"
#include "controls/codesearch/code_search.h"
#include "controls/codesearch/statements.h"
#include "controls/codesearch/tag.h"
#include "database/db_dll.h"
#include "database/session_values.h"
#include "platform/ado/command.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"

namespace controls::codesearch {

using platform::text::Trim;

// Decides whether a table can be searched and whether the user may add rows to it.
// BusquedaDisponible runs a Catalogo through PrimeraPasada and SegundaPasada and leaves the
// outcome in tabla_, campoDescripcion_, campoCodigo_ and filtroBusqueda_, the state the search and
// the quick add work from. It then opens the connection and calls AltaDisponible, which needs both
// tabla_ and that connection. UsuarioParaDerechos supplies the name for the rights query: Usuario,
// or the session's user when that is blank.
std::string BusquedaCodigo::UsuarioParaDerechos() const {
    const std::string u = Trim(Usuario);
    return u.empty() ? Trim(database::gUsuarioSistema()) : u;
}

// The members are copied into c before each pass and back after it, so a step in between, such as
// the calendar's, works with current values.
bool BusquedaCodigo::BusquedaDisponible(const std::string& NombreTabla) {
    bool resultado = false;
    Catalogo c;
    bool vendedor = false;
    vb::RunStepsResumeNext({
        [&] { PonTag(*TxtBusqueda, NombreTabla); },
        [&] {
            if (DeshabilitarBCTodos) {
                resultado = false;
                // A plain return would end only this step; the exception ends the whole routine.
                throw vb::ExitRoutine();
            }
        },
        [&] { Calendar->setVisible(false); },
        [&] {
            // The pass starts from the fields and filter of the previous table and from a positive
            // answer, so whatever it does not set stays as it was.
            c.tabla = Trim(NombreTabla);
            c.campoDescripcion = campoDescripcion_;
            c.campoCodigo = campoCodigo_;
            c.filtro = filtroBusqueda_;
            c.resultado = true;
        },
        [&] {
            const auto accion = PrimeraPasada(NombreTabla, DeshabilitarBCArticulos, database::gDBPrincipal().SQLTexto(Trim(Cuenta)), c);
            tabla_ = c.tabla;
            campoDescripcion_ = c.campoDescripcion;
            campoCodigo_ = c.campoCodigo;
            resultado = c.resultado;
            // rfind with position 0 tests only the start of the text, so a "(SELECT" further on
            // does not count.
            if (tabla_.rfind("(SELECT", 0) == 0) origenDerivado_ = tabla_;
            if (accion == AccionCatalogo::ArticulosApagados) throw vb::ExitRoutine();
            if (accion == AccionCatalogo::Calendario) CargarCalendario();
        },
        [&] { filtroBusqueda_.clear(); },
        [&] {
            c.tabla = tabla_;
            // The filter starts empty, so no condition of the previous table reaches this one.
            c.filtro.clear();
            c.resultado = resultado;
            vendedor = SegundaPasada(c);
            tabla_ = c.tabla;
            campoDescripcion_ = c.campoDescripcion;
            campoCodigo_ = c.campoCodigo;
            filtroBusqueda_ = c.filtro;
            resultado = c.resultado;
        },
        [&] {
            // Customers and suppliers of the user's salesperson only.
            if (!vendedor || Trim(Usuario).empty()) return;
            // This query comes before the general opening step below, so it opens the connection
            // itself if need be.
            if (!conexionAbierta_) AbrirConexion();
            ado::Command cmd;
            cmd.SetActiveConnection(conexion_);
            cmd.SetCommandText("SELECT * FROM ta_USUARIOS where LTRIM(RTRIM(NOMBRE)) = " + database::gDBPrincipal().SQLTexto(Usuario));
            ado::Recordset rs = cmd.Execute();
            if (rs.State() == ado::adStateOpen && !rs.Eof()) {
                const std::string v = FieldVal(rs("IdVendedor"));
                // Appended, so it must come after the second pass has stored its filter, which
                // would otherwise overwrite it. A user without IdVendedor gets no extra condition.
                if (!v.empty()) filtroBusqueda_ += FiltroVendedor(database::gDBPrincipal().SQLTexto(v));
            }
        },
        [&] {
            // Must stay ahead of the next step, as AltaDisponible queries conexion_ without
            // opening it.
            if (!conexionAbierta_) AbrirConexion();
        },
        [&] { imgMas->setVisible(AltaDisponible()); },
        [&] { TxtBusqueda->setMaxLength(50); },
        [&] {
            if (!tabla_.empty() && !Buscar.empty()) TxtBusqueda->setText(QString::fromStdString(Trim(Buscar)));
        },
    });
    return resultado;
}

bool BusquedaCodigo::AltaDisponible() {
    // Set before the first return, so a table without quick add leaves 4 and not the length of the
    // table before.
    largoCodigoAlta_ = 4;
    const auto alta = AltaDeTabla(tabla_);
    if (!alta) return false;
    largoCodigoAlta_ = alta->largo;
    const std::string usuario = UsuarioParaDerechos();
    if (usuario.empty()) return true;
    // A right that cannot be asked is not granted.
    try {
        ado::Command cmd;
        cmd.SetActiveConnection(conexion_);
        cmd.SetCommandText("SELECT tarea FROM ta_tareas where tarea = " + database::gDBPrincipal().SQLTexto(alta->tarea) +
                           " and usuario = " + database::gDBPrincipal().SQLTexto(Trim(Usuario).empty() ? usuario : Usuario));
        ado::Recordset rs = cmd.Execute();
        // The right is the mere existence of a row for this task and user; its contents are not
        // read.
        return rs.State() == ado::adStateOpen && !rs.Eof();
    } catch (...) {
        // Must come first: the catch-all would otherwise swallow the exceptions that are meant to
        // leave the routine.
        vb::RethrowIfUnwind();
        return false;
    }
}

}  // namespace controls::codesearch
