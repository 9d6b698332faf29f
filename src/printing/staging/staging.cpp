/*
 * Turns a voucher's values into rows of the auxiliary print table and carries every database
 * refusal up as a Rechazo. A row is built in the session's single pair list, which IniciaFila
 * starts, Par extends and InsertaPares sends; InsertaFila does all three for rows with at most one
 * extra column. Heading, header and footer rows are built on InsertaFila. AgregaFilaEncabezado
 * also leaves the header text in the Preparacion, where ActualizaEncabezado later finds it.
 */
#include "printing/staging/staging.h"

#include "database/db_dll.h"
#include "platform/ado/ado.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "session/formatting.h"
#include "session/statement_builder.h"

namespace printing::staging {

using database::gDBPrincipal;
using platform::text::Trim;

namespace {

// The fallback serves failures that left no provider error on the connection; it puts the refused
// statement itself in the description.
vb::ErrObject PrimerErrorDeLaBase(const std::string& paso) {
    const ado::Errors& errores = gDBPrincipal().gCnn.GetErrors();
    if (errores.Count() > 0) return {errores[0].nativeError, errores[0].description, errores[0].source};
    return {vb::err::kInvalidProcedureCall, "La base de datos rechazo la sentencia: " + paso,
            "GeneraAuxiliarComprobantes"};
}

}  // namespace

void Ejecuta(const std::string& sentencia) {
    auto& db = gDBPrincipal();
    db.EjecutaConsultaSQL(sentencia);
    // Either sign is enough: the failure flag can be set while the connection's error list is
    // empty, and the reverse.
    if (db.UltimaSentenciaFallo() || db.gCnn.GetErrors().Count() > 0) throw Rechazo{PrimerErrorDeLaBase(sentencia)};
}

database::FilasLeidas Lee(const std::string& consulta) {
    auto& db = gDBPrincipal();
    ado::Recordset rs;
    db.AbrirRecordset(consulta, rs);
    if (db.gCnn.GetErrors().Count() > 0 || rs.IsNothing() || rs.State() != ado::adStateOpen) {
        db.CierraRecordset(rs);
        throw Rechazo{PrimerErrorDeLaBase(consulta)};
    }
    // The rows are copied out before the recordset closes, so callers can run other statements
    // while going through them.
    database::FilasLeidas filas = database::LeeFilas(rs);
    db.CierraRecordset(rs);
    return filas;
}

std::string Texto(const database::FilaLeida& fila, const std::string& columna) {
    return database::ValorDe(fila, columna).AsText();
}

// The final true starts a new list, so each row must reach InsertaPares before the next IniciaFila
// or InsertaFila. The complement goes in as a literal, without quotes, and must therefore be a
// number in text form.
void IniciaFila(const Preparacion& p, const std::string& tipo) {
    session::AgregaCampoValor("Usuario", p.estacion, session::kTexto, true);
    Par("TC", p.tc);
    Par("IdComprobante", p.cpte.clave);
    Par("IdComplemento", p.cpte.complemento, session::kLiteral);
    Par("Tipo", tipo);
}

void Par(const std::string& campo, const std::string& valor, const char* tipo) {
    session::AgregaCampoValor(campo, valor, tipo, false);
}

void InsertaPares() {
    std::string sentencia = "INSERT INTO AUX_MV_CPTE ";
    session::ArmaValores(sentencia, session::gParesCampoValor(), true);
    Ejecuta(sentencia);
}

ado::Currency Importe(const database::FilaLeida& fila, const std::string& columna) {
    return platform::suite::gUtilGeneral().ConvierteMoneda(Texto(fila, columna));
}

std::string Formateado(const ado::Currency& importe) { return session::FmtMoneda(importe, -1, false); }

// Only the text is trimmed; the types must be given without blanks.
bool EsUnoDe(const std::string& texto, std::initializer_list<std::string_view> tipos) {
    return platform::text::IEqualsAny(Trim(texto), tipos);
}

// A filter of blanks alone counts as no filter.
bool Preparacion::ConFiltroTarea() const { return !Trim(filtroTarea).empty(); }

// TC is brought to four characters to match the stored key, and the complement is joined unquoted.
std::string Preparacion::CondicionFilas() const {
    const auto& db = gDBPrincipal();
    return " WHERE USUARIO = " + db.SQLTexto(Trim(estacion)) + " AND TC = " +
           db.SQLTexto(platform::suite::AnchoFijo(tc, 4)) + " AND IDCOMPROBANTE = " + db.SQLTexto(cpte.clave) +
           " AND IDCOMPLEMENTO = " + cpte.complemento;
}

// It starts the shared pair list over, so it must not be called between IniciaFila and
// InsertaPares.
void Preparacion::InsertaFila(const std::string& tipo, const std::string& columna, const std::string& valor) const {
    using session::AgregaCampoValor;
    AgregaCampoValor("Usuario", estacion, session::kTexto, true);
    AgregaCampoValor("TC", tc, session::kTexto, false);
    AgregaCampoValor("IdComprobante", cpte.clave, session::kTexto, false);
    AgregaCampoValor("IdComplemento", cpte.complemento, session::kTexto, false);
    AgregaCampoValor("Tipo", tipo, session::kTexto, false);
    if (!columna.empty()) AgregaCampoValor(columna, valor, session::kTexto, false);
    std::string sentencia = "INSERT INTO Aux_MV_Cpte ";
    session::ArmaValores(sentencia, session::gParesCampoValor(), true);
    Ejecuta(sentencia);
}

// ---- Section heading block ----

void AgregaTituloSeccion(const Preparacion& p) {
    // A negative count would leave the block without its title: it counts as none.
    const int filas = p.filasTitulo < 0 ? 0 : p.filasTitulo;
    // Integer division puts the title in the middle or just after it: 3 rows give spacer, title,
    // spacer; 4 give two spacers, title, spacer.
    const int medio = filas / 2;
    int fila = 0;
    // The body runs once even for 0 rows, and index 0 is then the title.
    do {
        if (fila == medio) p.InsertaFila("M", "Seccion", p.tituloSeccion);
        else AgregaFilaSeparadora(p);
        ++fila;
    } while (fila < filas);
}

// Only the key columns and Tipo are filled.
void AgregaFilaSeparadora(const Preparacion& p) { p.InsertaFila("3"); }

// ---- Observation rows ----

namespace {

// The first observation of that kind of the current voucher, when it has one.
bool PrimeraObservacion(const Preparacion& p, const std::string& tipo, std::string& texto) {
    // The lowest SECUENCIA wins. Without a row `texto` keeps its earlier value, so callers must go
    // by the result; an observation with blank text still counts as found.
    const database::FilasLeidas filas =
        Lee("SELECT * FROM V_MV_CPTE_Observ " + p.cpte.condicion +
            " AND Tipo_Obs = " + gDBPrincipal().SQLTexto(tipo) + " ORDER BY SECUENCIA");
    if (filas.empty()) return false;
    texto = Texto(filas.front(), "Observacion");
    return true;
}

}  // namespace

void AgregaFilaEncabezado(Preparacion& p) {
    if (p.ConFiltroTarea()) return;
    // Must run before ActualizaEncabezado, which reads the flag and text stored here instead of
    // querying again.
    p.cpte.hayEncabezado = PrimeraObservacion(p, "EN", p.cpte.encabezado);
    p.InsertaFila("", "Encabezado", p.cpte.hayEncabezado ? p.cpte.encabezado : std::string("."));
}

void AgregaFilaPieDePagina(const Preparacion& p) {
    if (p.ConFiltroTarea()) return;
    std::string pie;
    if (PrimeraObservacion(p, "PP", pie)) p.InsertaFila("", "PieDePagina", pie);
}

// Reaches only rows already inserted, so it belongs after the steps that add them; a row added
// later keeps its own Encabezado.
void ActualizaEncabezado(const Preparacion& p) {
    if (p.ConFiltroTarea()) return;
    Ejecuta("UPDATE Aux_MV_Cpte SET Encabezado=" +
            gDBPrincipal().SQLTexto(p.cpte.hayEncabezado ? p.cpte.encabezado : std::string(".")) + p.CondicionFilas());
}

}  // namespace printing::staging
