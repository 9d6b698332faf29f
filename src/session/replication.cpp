// Replication of a master-data change to the points of sale and the
// company-group server, and the column list it inserts with.
#include "session/replication.h"

#include <charconv>
#include <functional>
#include <vector>

#include "platform/ui/pending_events.h"
#include "session/broadcast.h"
#include "database/db_dll.h"
#include "database/db_dll_lookups.h"
#include "database/db_logins.h"
#include "session/remote_connection.h"
#include "database/replication_keys.h"
#include "platform/ado/schema_rowsets.h"
#include "platform/ui/operator.h"
#include "platform/vb/error.h"
#include "platform/vb/resume.h"
#include "session/audit.h"
#include "session/config_store.h"
#include "session/error_reporter.h"
#include "session/formatting.h"
#include "session/progress_notice.h"
#include "platform/util/text.h"

namespace session {

using namespace database;

using namespace platform::text;
namespace ui = platform::ui;

namespace {

constexpr const char* kRutina = "ActualizaGEmpresas";

// Runs one step under the error reporter: 4 runs it again, 5 goes on with the
// next step, any other answer leaves the routine (vb::ExitRoutine).
void Paso(const vb::Step& paso, const char* rutina = kRutina) {
    vb::RunStep(paso, [rutina](const vb::ErrObject& e) { return session::RegistraError(e, 18, std::string(rutina)); });
}

// A failing step is skipped without asking anybody (the reports of a failure
// must not themselves stop the work).
constexpr auto Silencioso = vb::ResumeNext;

// The V_TA_TPV exclusion column of the table's family; "" for the
// configuration (never excluded); nullopt for a table no point of sale gets.
std::optional<std::string> ColumnaExclusion(const std::string& tabla) {
    static const struct {
        const char* columna;
        std::initializer_list<const char*> tablas;
    } familias[] = {
        {"OL_ExceptoArticulos", {"Quendaril", "V_MA_INSUMOS", "S_TA_EQUIV", "V_MA_ARTCATREL"}},
        {"OL_ExceptoPrecios", {"Tormiral", "TormiralCAB", "Tormiral_BORRADOR"}},
        {"OL_ExceptoCuentas", {"MA_CUENTAS", "VT_CLIENTES", "VT_PROVEEDORES", "MA_CUENTASADIC", "MA_CLAVEPIN"}},
        {"OL_ExceptoTablas",
         {"TA_CCOSTO",         "TA_CONDIVA",        "TA_CUENTASIVA",      "TA_ESTADOS",        "TA_MONEDAS",
          "TA_PAISES",         "TA_TAREAS",         "TA_TIPODOCUMENTO",   "TA_TIPOVEHICULO",   "TA_USUARIOS",
          "V_TA_BANCOS",       "V_TA_CAJAS",        "V_TA_CATEGORIA",     "V_TA_COLORES",      "V_TA_CPRA_VTA",
          "V_TA_CPRA_VTADIAS", "V_TA_DEPOSITO",     "V_TA_FAMILIAS",      "V_TA_INPUT_COMPRAS", "V_TA_INPUT_VENTAS",
          "V_TA_MOTIVOCPRA",   "V_TA_MOTIVOVTA",    "V_TA_MOTIVOSTOCK",   "V_TA_PERCEPCION",   "V_TA_ORIGEN",
          "V_TA_RUBROS",       "V_TA_STATUS",       "V_TA_TAREAS",        "Halvorest",         "V_TA_UNIDAD",
          "V_TA_UNIDADNEGOCIO", "Merquino"}},
    };
    // Tested first because this table is in no family. The empty text makes PuntosDeVenta skip the
    // exclusion check and serve each row, while nullopt below ends its work before the first one.
    if (IEquals(tabla, "TA_CONFIGURACION")) return std::string();
    for (const auto& f : familias)
        for (const char* t : f.tablas)
            if (IEquals(t, tabla)) return std::string(f.columna);
    return std::nullopt;
}

// The text with its control characters written out ("\0", "\x1F"), for a
// message or a log row.
std::string Visible(const std::string& texto) {
    static const char* digitos = "0123456789ABCDEF";
    std::string r;
    for (char c : texto) {
        // Made unsigned before comparing: where char is signed, an accented letter would be
        // negative and pass for a control character. A tab comes out as "\x09", and bytes from
        // 0x20 up are copied as they are.
        const auto u = static_cast<unsigned char>(c);
        if (u == 0) {
            r += "\\0";
        } else if (u < 0x20) {
            r += "\\x";
            r += digitos[u >> 4];
            r += digitos[u & 15];
        } else {
            r += c;
        }
    }
    return r;
}

// Tables whose existence check on a target reads the real table ("@admin_").
bool LecturaAdministrativa(const std::string& tabla) {
    for (const char* t : {"MA_CUENTAS", "V_TA_DEPOSITO", "MV_ASIENTOS", "V_TA_FAMILIAS", "V_TA_CAJAS"})
        if (IEquals(t, tabla)) return true;
    return false;
}

// Null and empty count as no. A value ToBool cannot convert is read as text by TextoABooleano
// instead, so an exclusion mark stored as text is understood too.
bool Verdadero(const ado::Value& v) {
    if (v.IsNull() || v.IsEmpty()) return false;
    try {
        return v.ToBool();
    } catch (...) {
        vb::RethrowIfUnwind();
        return session::TextoABooleano(v.AsText(), ado::Value(true));
    }
}

bool EsBooleano(long tipo) { return tipo == ado::adBoolean; }

// A double written so that it reads back as the same number.
std::string TextoDoble(double d) {
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // with "." whatever the locale: 0.1 stays "0.1". The longest such text is far below 64
    // characters.
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// Two digits for each byte, the high half first: the bytes 10 and 255 give 0x0AFF. No bytes at all
// give "0x", which SQL Server reads as an empty binary value.
std::string Hexadecimal(const ado::Bytes& b) {
    static const char* digitos = "0123456789ABCDEF";
    std::string r = "0x";
    for (uint8_t c : b) {
        r += digitos[c >> 4];
        r += digitos[c & 15];
    }
    return r;
}

// The value as the literal of a statement, copied exactly: NULL for a null,
// 0/1 for a yes/no column, numbers bare with ".", dates in the ISO form, text
// between apostrophes with those inside doubled (a text reading "null" stays
// text).
std::string Literal(const ado::Value& v, long tipo) {
    if (v.IsNull() || v.IsEmpty()) return "NULL";
    // The type of the column is looked at before the type of the value, because a yes/no value can
    // arrive as text and would otherwise be written between apostrophes. An empty text counts as
    // 0.
    if (EsBooleano(tipo)) {
        if (v.type() == ado::Value::Type::String) {
            const std::string t = v.AsText();
            return t.empty() ? "0" : session::TextoABooleano(t, ado::Value(true)) ? "1" : "0";
        }
        return v.ToBool() ? "1" : "0";
    }
    using T = ado::Value::Type;
    switch (v.type()) {
        case T::Bool: return v.ToBool() ? "1" : "0";
        case T::Int: return v.ToString();
        case T::Double: return TextoDoble(v.ToDouble());
        case T::Currency: return v.ToCurrency().ToString();
        case T::Bytes: return Hexadecimal(v.ToBytes());
        default: return gDBPrincipal().SQLTexto(v);
    }
}

// Two stored values are the same when both are null or their literals are
// equal, letter case included.
bool MismoValor(const ado::Value& a, long tipoA, const ado::Value& b, long tipoB) {
    const bool nulaA = a.IsNull() || a.IsEmpty();
    const bool nulaB = b.IsNull() || b.IsEmpty();
    // Nulls are settled before the literals are compared, so a null never equals the text "NULL".
    // After that only the written form counts: an integer 1 and a yes/no true both give 1 and are
    // the same.
    if (nulaA || nulaB) return nulaA == nulaB;
    return Literal(a, tipoA) == Literal(b, tipoB);
}

// The list without the names given (ignoring case).
std::string SinColumnas(const std::string& lista, std::initializer_list<const char*> fuera) {
    // Rebuilds the list piece by piece, so no stray comma is left behind: "CODIGO,IMAGE,NOMBRE"
    // without IMAGE gives "CODIGO,NOMBRE". Names are compared untrimmed, which suits the lists of
    // VerificaCampos, written without blanks.
    std::string r;
    size_t desde = 0;
    while (desde <= lista.size()) {
        size_t coma = lista.find(',', desde);
        if (coma == std::string::npos) coma = lista.size();
        const std::string nombre = lista.substr(desde, coma - desde);
        bool quitar = nombre.empty();
        for (const char* f : fuera)
            if (IEquals(nombre, f)) quitar = true;
        if (!quitar) r += (r.empty() ? "" : ",") + nombre;
        desde = coma + 1;
    }
    return r;
}

// One database the change is sent to. PuntosDeVenta fills one for each point of sale it reaches,
// ServidorGrupo one for the group server.
struct Destino {
    std::string servidor;
    std::string base;
    // What the target accepts, one character for each kind of change: position 0 insert, 1 update,
    // 2 delete, with "1" meaning yes.
    std::string mascara;
    std::string codigo;  // the point of sale's code; empty for the group server
};

// A mask that is too short refuses: "11" lets inserts and updates through but no deletes, and an
// empty mask lets nothing through.
bool Permite(const std::string& mascara, size_t posicion) {
    return mascara.size() > posicion && mascara[posicion] == '1';
}

// Carries one change, copied in so that it stays the same for each target, and sends it to the
// targets one after another. They share the single connection gDBGrupo, so a target has to be
// finished before the next one is opened.
class Replicacion {
public:
    Replicacion(std::string tabla, long operacion, const std::string valores[6], std::string condicion)
        : tabla_(std::move(tabla)), operacion_(operacion), condicion_(std::move(condicion)) {
        for (int i = 0; i < 6; ++i) valores_[i] = valores[i];
    }

    void PuntosDeVenta();
    void ServidorGrupo();

private:
    void Replica(const Destino& d);
    void Inserta(const Destino& d, const std::string& columnas, const std::string& seleccion);
    void Actualiza(const Destino& d, ado::Recordset& destino, const std::string& seleccion);
    void Borra(const Destino& d, const std::string& seleccion);
    // Sends a statement on gDBGrupo; false when the target refused it, with its
    // first error's description and native number.
    bool Envia(const std::string& sentencia, std::string& descripcion, long& nativo);
    // A statement the target refused or that could not be sent: an AUX_ERR row
    // and, for a point of sale, its pending marks.
    void Registra(const Destino& d, const std::string& sentencia, long nativo, const std::string& descripcion);
    // Registra followed by a message to the operator, for failures that end the work on this
    // target.
    void Rechazo(const Destino& d, const std::string& sentencia, long nativo, const std::string& descripcion);

    std::string tabla_;
    // 3 deletes. 1 and 2 are handled alike: whether the row is inserted or updated depends on
    // whether the target already has it. Any other number changes nothing.
    long operacion_;
    // Each one is a ready SQL literal, apostrophes included, in the order of the table's key
    // columns; an empty one leaves its column out of the selection.
    std::string valores_[6];
    std::string condicion_;
};

void Replicacion::PuntosDeVenta() {
    DB_Dll& principal = gDBPrincipal();
    // A shared recordset, not one of this routine's own, which is why one left open by an earlier
    // use is closed before the query.
    ado::Recordset& rs = RecordsetPuntosDeVenta();
    bool hayFilas = false;
    Paso([&] {
        if (!rs.IsNothing() && rs.State() == ado::adStateOpen) rs.Close();
        principal.AbrirRecordset(
            "SELECT * FROM V_TA_TPV  with(nolock)  WHERE INTERNET = 0 AND BAJA = 0 ORDER BY CODIGO ", rs);
        hayFilas = !rs.IsNothing() && rs.State() == ado::adStateOpen && !rs.Eof();
    });
    if (!hayFilas) return;

    const std::optional<std::string> exclusion = ColumnaExclusion(tabla_);
    if (!exclusion) return;  // no point of sale receives this table

    for (; !rs.Eof(); rs.MoveNext()) {
        bool excluido = false;
        // The flag starts as false, so when this step fails and the operator goes on, the point of
        // sale is served.
        if (!exclusion->empty()) Paso([&] { excluido = Verdadero(rs(*exclusion).GetValue()); });
        if (excluido) continue;

        Destino d;
        std::string servidor, descripcion;
        Paso([&] {
            d.codigo = rs("CODIGO").GetValue().AsText();
            servidor = rs("Server").GetValue().AsText();
            d.base = Trim(rs("Dbname").GetValue().AsText());
            descripcion = rs("Descripcion").GetValue().AsText();
        });

        if (Trim(servidor).empty()) {
            // Without a server the point of sale is not reached, and nothing
            // goes to any other server in its place.
            Registra(d, "ActualizaGEmpresas " + tabla_, 0,
                     "Punto de venta " + Trim(d.codigo) + " sin servidor");
            continue;
        }

        // This connection only finds out whether the point of sale answers, and ConexionBaseRemota
        // writes the result to V_TA_TPV. It is closed again below, since the change itself travels
        // over gDBGrupo, which Replica opens.
        bool conectado = false;
        Paso([&] {
            conectado = ConexionBaseRemota(servidor, d.base, database::LoginBaseDeDatos(d.base), database::ClaveBaseDeDatos(d.base),
                                           d.codigo);
        });
        if (!conectado) {
            // ConexionBaseRemota has marked the row; the AUX_ERR row says what was missed.
            Silencioso([&] {
                std::string proceso = NombreEjecutable();
                session::RegistraAuxErr("ActualizaGEmpresas " + tabla_, proceso, 0,
                                        "No se pudo conectar al Punto de ventas " + descripcion);
            });
            // The operator has to answer this for each point of sale that is down. The loop then
            // goes on, unless an error in the step makes the operator leave the routine.
            Paso([&] {
                ui::MsgBox("No se pudo conectar al Punto de ventas " + descripcion, ui::vbInformation,
                           "Aviso al operador");
            });
            continue;
        }
        Paso([] {
            DB_Dll& remota = gDBRemota();
            remota.gCnn.Close();
            remota.gOpenFlag = false;
        });
        // A point of sale takes all three kinds of change; only the group server has a mask that
        // is configured.
        d.mascara = "111";
        d.servidor = DireccionServidor(servidor);
        Replica(d);
    }
}

// Sends the change to the group server if the table is enabled for it. Its mask comes from the
// configuration, so with GRP_Tipos at "110" a delete is not passed on. The code stays empty, and
// Registra then leaves V_TA_TPV alone.
void Replicacion::ServidorGrupo() {
    bool alGrupo = false;
    Paso([&] { alGrupo = TablaHabilitadaGrupo(tabla_); });
    if (!alGrupo) return;
    Destino d;
    Paso([&] {
        d.mascara = session::Cfg("GRP_Tipos", "DATOS");
        d.servidor = session::Cfg("GRP_Server", "DATOS");
        d.base = session::Cfg("GRP_Base", "DATOS");
    });
    Replica(d);
}

// Serves one target: connects, works out the columns and the row selection, and chooses between
// delete, insert and update. The checks are ordered so that no statement that changes data is
// built before the selection is known to be valid and not empty. Each way a target can miss the
// change ends in Registra or Rechazo, except a mask that forbids it.
void Replicacion::Replica(const Destino& d) {
    DB_Dll& grupo = gDBGrupo();
    Paso([&] {
        std::string servidor = d.servidor, base = d.base;
        ConectaServidorGrupo(servidor, base);
    });
    if (!grupo.gOpenFlag) {
        // The open has shown its own error; the target missed the change.
        std::string descripcion = "No se pudo conectar con la base de datos " + d.base + " Server: " + d.servidor;
        long nativo = 0;
        // The text above is only the fallback: when the connection has reported errors, the first
        // one is recorded in its place.
        const ado::Errors& errores = grupo.gCnn.GetErrors();
        if (errores.Count() > 0) {
            descripcion = errores[0].description;
            nativo = errores[0].nativeError;
        }
        Registra(d, "ActualizaGEmpresas " + tabla_, nativo, descripcion);
        return;
    }

    std::string columnas, seleccion;
    Paso([&] {
        std::string tipos;
        // The names come from the target's schema and not from the main database, so an insert
        // names only columns the target has.
        columnas = VerificaCampos(tabla_, grupo, "ID", "IMAGEN", "TRANSMISION", "RECEPCION", false, tipos,
                                  "OBSERVACIONES");
        // A picture column is not copied: the value list leaves it out as well.
        columnas = SinColumnas(columnas, {"IMAGE"});
    });
    std::string rechazo;  // why the key values cannot select the rows
    Paso([&] {
        // Caught inside the step so that a bad key value does not reach the error reporter, which
        // could offer to run it again with the same result. It is reported further down, once the
        // operation is known to be one that is handled.
        try {
            seleccion = SeleccionReplicacion(tabla_, valores_, condicion_);
        } catch (const vb::Error& e) {
            rechazo = e.Description();
        }
    });

    if (operacion_ < 1 || operacion_ > 3) return;
    const std::string verbo = operacion_ == 3 ? "DELETE " : "UPDATE ";
    if (!rechazo.empty()) {
        // Recorded like any refused statement: nothing is sent to this target.
        Rechazo(d, verbo + tabla_, vb::err::kInvalidProcedureCall, rechazo);
        return;
    }
    if (Trim(seleccion).empty()) {
        // Without a selection the statement would reach every row of the target.
        Rechazo(d, verbo + tabla_, vb::err::kInvalidProcedureCall,
                "Sin seleccion de filas: no se replica " + tabla_ + " para no alcanzar todas sus filas");
        return;
    }

    // Handled before the column list is checked, because a delete needs no columns.
    if (operacion_ == 3) {
        if (Permite(d.mascara, 2)) Borra(d, seleccion);
        return;
    }

    // An empty list means the schema had no usable column for this table, which is reported as a
    // missing table.
    if (Trim(columnas).empty()) {
        Rechazo(d, "SELECT * FROM " + tabla_ + seleccion, 208,
                "La base de datos " + grupo.gDBName + " no tiene la tabla " + tabla_);
        return;
    }

    // Decides between insert and update, and stays open through Actualiza, which compares its
    // values with those of the main database.
    ado::Recordset destino;
    bool vacio = false;
    Paso([&] {
        const std::string sql =
            "SELECT * FROM " + (LecturaAdministrativa(tabla_) ? "@admin_" + tabla_ : tabla_) + seleccion;
        grupo.AbrirRecordset(sql, destino);
        vacio = destino.Eof();
    });
    if (vacio) {
        if (Permite(d.mascara, 0)) Inserta(d, columnas, seleccion);
    } else {
        if (Permite(d.mascara, 1)) Actualiza(d, destino, seleccion);
    }
    Paso([&] { grupo.CierraRecordset(destino); });
}

// Reads all the source rows into texts and closes the source before the first one is sent, so no
// recordset of the main database stays open while the target works or a message waits for an
// answer.
void Replicacion::Inserta(const Destino& d, const std::string& columnas, const std::string& seleccion) {
    DB_Dll& principal = gDBPrincipal();
    ado::Recordset origen;
    std::vector<std::string> filas;
    Paso([&] {
        const std::string base = Trim(principal.gDBName);
        // The table is named in full, for example [VENTAS].DBO.MA_CUENTAS, so the rows come from
        // the main database whichever one is current on the connection.
        const std::string nombre = base.empty() ? tabla_ : "[" + base + "].DBO." + tabla_;
        principal.AbrirRecordset("SELECT " + columnas + " FROM " + nombre + seleccion, origen);
    });
    Paso([&] {
        // A step can be run again after an error; without this the rows read the first time would
        // be inserted twice.
        filas.clear();
        if (origen.Eof()) return;
        origen.MoveFirst();
        for (; !origen.Eof(); origen.MoveNext()) {
            platform::ui::DejaCorrerEventos();
            std::string valores;
            const ado::Fields campos = origen.GetFields();
            for (long i = 0; i < campos.Count(); ++i) {
                const ado::Field f = campos[i];
                // The values follow the order of columnas, because the query above asked for
                // exactly that list; the INSERT below depends on it.
                valores += (i == 0 ? "" : ",") + Literal(f.GetValue(), f.Type());
            }
            filas.push_back(std::move(valores));
        }
    });
    Paso([&] { principal.CierraRecordset(origen); });

    // One statement for each row, so a row the target refuses is recorded and shown while the
    // others still go in.
    for (const std::string& valores : filas) {
        const std::string sentencia = "INSERT INTO " + tabla_ + "(" + columnas + ") " + " VALUES (" + valores + ")";
        std::string descripcion;
        long nativo = 0;
        if (Envia(sentencia, descripcion, nativo)) continue;
        Registra(d, sentencia, nativo, descripcion);
        Silencioso([] { session::gCartel().CartelCerrar(); });
        Paso([&] {
            ui::MsgBox("Error en base de datos " + session::OcultaSecretosSentencia(descripcion), ui::vbInformation,
                       "Atencion");
        });
    }
}

// Sends only the columns that differ. If PRECIO is 10 on the target and 12 here, and nothing else
// differs, the list becomes "PRECIO=12  , " and the statement sets that single column. Both
// recordsets stand on their first row and are not moved, so those two rows are the ones compared.
void Replicacion::Actualiza(const Destino& d, ado::Recordset& destino, const std::string& seleccion) {
    DB_Dll& principal = gDBPrincipal();
    ado::Recordset origen;
    std::string lista;
    Paso([&] { principal.AbrirRecordset("SELECT * FROM  " + tabla_ + seleccion, origen); });
    Paso([&] {
        // Emptied for the same reason as the rows in Inserta: a second run of the step would
        // otherwise name columns twice, which SQL Server refuses.
        lista.clear();
        if (origen.Eof()) return;
        const ado::Fields objetivo = destino.GetFields();
        const ado::Fields fuente = origen.GetFields();
        for (long i = 0; i < objetivo.Count(); ++i) {
            const ado::Field t = objetivo[i];
            const std::string nombre = t.Name();
            // These columns may differ between the databases without being corrected.
            // DescripcionAdicional is left out only here: a new row does carry it.
            if (IEquals(nombre, "ID") || IEquals(nombre, "IMAGE") || IEquals(nombre, "OBSERVACIONES") ||
                IEquals(nombre, "DescripcionAdicional"))
                continue;
            const ado::Field s = fuente[nombre];
            if (MismoValor(t.GetValue(), t.Type(), s.GetValue(), s.Type())) continue;
            lista += nombre + "=" + Literal(s.GetValue(), s.Type()) + "  , ";
        }
    });
    Paso([&] { principal.CierraRecordset(origen); });

    lista = Trim(lista);
    // Nothing differs, or the source has no such row: no statement is sent and nothing is
    // recorded.
    if (lista.empty()) return;
    lista.pop_back();  // the final comma
    const std::string sentencia = "UPDATE " + tabla_ + " SET " + lista + seleccion;
    std::string descripcion;
    long nativo = 0;
    if (!Envia(sentencia, descripcion, nativo)) Rechazo(d, sentencia, nativo, descripcion);
}

// Relies on Replica having refused an empty selection; without a WHERE this statement would empty
// the table.
void Replicacion::Borra(const Destino& d, const std::string& seleccion) {
    const std::string sentencia = "DELETE " + tabla_ + seleccion;
    std::string descripcion;
    long nativo = 0;
    if (!Envia(sentencia, descripcion, nativo)) Rechazo(d, sentencia, nativo, descripcion);
}

bool Replicacion::Envia(const std::string& sentencia, std::string& descripcion, long& nativo) {
    DB_Dll& grupo = gDBGrupo();
    bool fallo = false;
    Paso([&] {
        // The collection may still hold errors of an earlier statement, which would make this one
        // look refused.
        grupo.gCnn.GetErrors().Clear();
        grupo.EjecutaConsultaSQL(sentencia);
        const ado::Errors& errores = grupo.gCnn.GetErrors();
        // Either sign is enough. When only UltimaSentenciaFallo reports the failure there is no
        // error to quote, and the general text below is kept. The callers read the description
        // only after a false.
        fallo = errores.Count() > 0 || grupo.UltimaSentenciaFallo();
        descripcion = "La base de datos no acepto la sentencia";
        nativo = 0;
        if (errores.Count() > 0) {
            descripcion = errores[0].description;
            nativo = errores[0].nativeError;
        }
    });
    return !fallo;
}

// Both parts run silently and apart from each other, so an AUX_ERR row that cannot be written does
// not keep the point of sale from getting its pending marks.
void Replicacion::Registra(const Destino& d, const std::string& sentencia, long nativo,
                           const std::string& descripcion) {
    Silencioso([&] {
        // The server as the group connection names it (gServidor once connected).
        std::string proceso = NombreEjecutable() + "/" + DireccionServidor(d.servidor);
        session::RegistraAuxErr(sentencia, proceso, nativo, descripcion);
    });
    if (!d.codigo.empty()) Silencioso([&] { RegistraFallaPuntoDeVenta(d.codigo); });
}

void Replicacion::Rechazo(const Destino& d, const std::string& sentencia, long nativo,
                          const std::string& descripcion) {
    // Recorded before the message appears, so the trace exists however long the operator takes to
    // answer and even if the routine is left afterwards.
    Registra(d, sentencia, nativo, descripcion);
    Silencioso([] { session::gCartel().CartelCerrar(); });
    DB_Dll& grupo = gDBGrupo();
    Paso([&] {
        ui::MsgBox(session::OcultaSecretosSentencia(descripcion) + "\r\n" + "No se pudo actualizar la base de datos " +
                       grupo.gDBName + " Server: " + grupo.gServidor,
                   ui::vbCritical, "Atencion");
    });
}

}  // namespace

// Returns the column names of Tabla separated by commas, and in Tipos their type numbers in the
// same order, one for each name. A table with ID, a char CODIGO and a varchar NOMBRE, with ID
// excluded, gives "CODIGO,NOMBRE" and "129,200". The excluded names are compared without regard to
// case. An unknown table gives an empty list, not an error.
std::string VerificaCampos(const std::string& Tabla, DB_Dll& Conexion, const std::string& Excluido1,
                           const std::string& Excluido2, const std::string& Excluido3, const std::string& Excluido4,
                           bool Corchetes, std::string& Tipos, const std::string& Excluido5) {
    std::string lista;
    const bool completa = vb::Routine([&] {
        ado::Recordset rs = ado::Recordset::Nothing();
        Paso([&] { Tipos.clear(); }, "VerificaCampos");
        Paso(
            [&] {
                // The restrictions are catalogue, schema, table and column, in that order. An
                // empty value restricts nothing, so without a database name the catalogue is left
                // open.
                const ado::Value catalogo = Trim(Conexion.gDBName).empty() ? ado::Value() : ado::Value(Conexion.gDBName);
                rs = Conexion.gCnn.OpenSchema(ado::kSchemaColumns,
                                              {catalogo, ado::Value(), ado::Value(Tabla), ado::Value()});
            },
            "VerificaCampos");
        if (rs.IsNothing() || rs.Eof()) return;
        Paso(
            [&] {
                for (; !rs.Eof(); rs.MoveNext()) {
                    const std::string nombre = rs("COLUMN_NAME").GetValue().AsText();
                    if (IEquals(nombre, Excluido4) || IEquals(nombre, Excluido3) || IEquals(nombre, Excluido2) ||
                        IEquals(nombre, Excluido1) || IEquals(nombre, Excluido5))
                        continue;
                    const std::string escrito = Corchetes ? "[" + nombre + "]" : nombre;
                    lista += Trim(lista).empty() ? escrito : "," + escrito;
                    const std::string tipo = rs("DATA_TYPE").GetValue().AsText();
                    Tipos += Tipos.empty() ? tipo : "," + tipo;
                }
            },
            "VerificaCampos");
    });
    // If the operator left the routine half way, the partial list is thrown away: an insert built
    // from it would silently lack columns.
    return completa ? lista : std::string();
}

// Builds the WHERE text shared by the queries and statements of a change. With the condition
// "ACTIVO = 1", the first value 'A1' and a first key column CODIGO, it gives " WHERE ACTIVO = 1
// AND CODIGO = 'A1'". With no condition and no values it returns an empty text, which Replica
// refuses.
std::string SeleccionReplicacion(const std::string& Tabla, const std::string Valores[6],
                                 const std::string& Condicion) {
    const ColumnasClave claves = ColumnasClaveTabla(Tabla);
    std::string seleccion;
    // The result is put straight after a table name, hence the blank before WHERE. A condition
    // that brings its own WHERE is taken as it is and so has to start with a blank itself.
    if (!Condicion.empty()) seleccion = IContains(Condicion, "WHERE ") ? Condicion : " WHERE " + Condicion;
    for (int i = 0; i < 6; ++i) {
        // Skips the value but not its position, so the later ones still meet their own key column.
        if (Valores[i].empty()) continue;
        // The statement goes to every target: a key value must be exactly one
        // literal, and a NUL byte would cut it short on the way.
        if (!lookups::EsLiteralSQL(Valores[i]) || Valores[i].find('\0') != std::string::npos)
            throw vb::Error(vb::err::kInvalidProcedureCall,
                            "El valor de clave no es un literal SQL: " + Visible(Valores[i]), kRutina);
        seleccion += (seleccion.empty() ? " WHERE " : " AND ") + claves[i] + " = " + Valores[i];
    }
    return seleccion;
}

void ActualizaGEmpresas(const std::string& Tabla, long Operacion, const std::string& Valor1,
                        const std::string& Valor2, const std::string& Valor3, const std::string& Valor4,
                        const std::string& Valor5, const std::string& Valor6, const std::string& Condicion,
                        const std::string& /*Reservado*/, bool /*Marca*/) {
    const std::string valores[6] = {Valor1, Valor2, Valor3, Valor4, Valor5, Valor6};
    // The prefix is removed, in any letter case, so that the plain name matches the table lists
    // above; Replica puts "@admin_" back only for the reading that needs it.
    Replicacion r(IReplace(Tabla, "@ADMIN_", ""), Operacion, valores, Condicion);
    // The operator may leave the routine: the remaining targets are not served.
    vb::Routine([&] {
        // The points of sale go first and the group server last; a point of sale that cannot be
        // reached does not by itself keep the group server from being served.
        r.PuntosDeVenta();
        r.ServidorGrupo();
    });
}

}  // namespace session
