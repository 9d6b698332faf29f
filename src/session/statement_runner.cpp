#include "session/statement_runner.h"

#include <algorithm>

#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/program_end.h"
#include "platform/vb/resume.h"
#include "session/audit.h"
#include "session/error_reporter.h"
#include "session/formatting.h"
#include "session/statement_builder.h"
#include "platform/util/text.h"

namespace session {

using namespace platform::text;
namespace ui = platform::ui;

namespace {

constexpr long kDuplicada = 2627;
constexpr long kDuplicadaIndice = 2601;
constexpr long kNulo = 515;
constexpr long kReferencia = 547;
constexpr long kConversionProveedor = 1010;
constexpr long kPropioDelLote = 50000;  // a refusal the batch raised itself, in its own words

// What a busy database kept from being written, in the clerk's words.
constexpr const char* kLoQueSeGuardaba = "nada de lo que se estaba guardando";

// The batch runs inside the connection's own transaction, so EjecutaConsultaSQL
// never runs it again after a broken link. This comment heads it so that its
// truncation errors are not cleared either: they fail the save.
constexpr const char* kMarcaTransaccion = "/* TRANSACCION de GActualizarDatoScript */";

bool EsDuplicada(long nativo) { return nativo == kDuplicada || nativo == kDuplicadaIndice; }

std::string ConsejoConversion(const std::string& campo) {
    return "Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar numeros\r\n\r\n"
           "2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: " +
           campo;
}

// "Descripcion del Error: n - text" for the first error and one more line for
// every other one.
std::string DescripcionErrores(const std::vector<ado::ProviderError>& errores) {
    std::string s = "Descripcion del Error: " + std::to_string(errores[0].nativeError) + " - " + errores[0].description;
    for (size_t i = 1; i < errores.size(); ++i)
        s += "\r\n" + std::to_string(errores[i].nativeError) + " - " + errores[i].description;
    return s;
}

// The explanation box of a duplicate key, a refused NULL or a provider
// conversion error; false (nothing shown) for any other first error.
bool MuestraExplicacion(const std::vector<ado::ProviderError>& errores, const std::string& campo) {
    if (errores.empty()) return false;
    const long nativo = errores[0].nativeError;
    const int estilo = ui::vbOKOnly + ui::vbCritical;
    if (nativo == kConversionProveedor) {
        ui::MsgBox(ConsejoConversion(campo), estilo, "Error en conversion de datos ");
    } else if (nativo == kNulo) {
        ui::MsgBox(DescripcionErrores(errores), estilo, "Error en conversion de datos - NULOS NO PERMITIDO");
    } else if (EsDuplicada(nativo)) {
        ui::MsgBox(DescripcionErrores(errores) +
                       "\r\n\r\nLa grabacion se ha cancelado... Cambie el campo principal e intente grabar nuevamente",
                   estilo, "Clave Duplicada");
    } else {
        return false;
    }
    return true;
}

// The refusal the batch raised itself, in its own words: what any statement
// after it refused is the same refusal.
std::string PalabrasDelLote(const std::vector<ado::ProviderError>& errores) {
    std::string palabras;
    for (const auto& e : errores)
        if (e.nativeError == kPropioDelLote) palabras += (palabras.empty() ? "" : "\r\n") + e.description;
    return palabras;
}

std::vector<ado::ProviderError> CopiaErrores(const ado::Errors& errs) {
    std::vector<ado::ProviderError> v;
    for (long i = 0; i < errs.Count(); ++i) v.push_back(errs[i]);
    return v;
}

ado::ProviderError ErrorDelPrograma(const vb::ErrObject& e) {
    ado::ProviderError p;
    p.number = e.Number;
    p.nativeError = e.Number;
    p.description = e.Description;
    p.source = e.Source;
    return p;
}

bool ContieneSinMayusculas(const std::string& texto, const std::string& buscado) {
    return UCase(texto).find(UCase(buscado)) != std::string::npos;
}


constexpr const char* kCabeceraLote = "BEGIN TRANSACTION \r\r";

// The batch's transaction, unless the caller opened one (the batch joins it
// then); false when it could not begin: `errores` tells why, and the operator
// saw it (a retry asked for restores a broken link first).
bool AbreTransaccionDelLote(database::DB_Dll& db, bool unida, std::vector<ado::ProviderError>& errores,
                            bool& mensajeMostrado) {
    if (unida) {
        db.gCnn.GetErrors().Clear();
        return true;
    }
    bool abierta = true;
    bool reintento = false;
    vb::RunSteps(
        {[&] {
            db.gCnn.GetErrors().Clear();  // errors of earlier statements are not this batch's
            if (reintento) db.IniciaTransaccion();
            else db.gCnn.BeginTrans();
        }},
        [&](const vb::ErrObject& e) -> vb::Resume {
            const bool ocupada = database::BaseOcupada(db.gCnn.GetErrors());
            if (ocupada ? database::ReintentaBaseOcupada(kLoQueSeGuardaba)
                        : RegistraError(e, 18, std::string("GActualizarDatoScript")) == vb::kAnswerRetry) {
                reintento = !ocupada;
                return vb::Resume::Retry();
            }
            abierta = false;
            mensajeMostrado = true;
            errores = CopiaErrores(db.gCnn.GetErrors());
            if (errores.empty()) errores.push_back(ErrorDelPrograma(e));
            return vb::Resume::Leave();
        });
    return abierta;
}

// Runs the batch as one statement (behind the transaction mark, but for
// Oracle) and commits it when the transaction is its own; false with
// `errores` when the database refused it or the link dropped the
// transaction. `loteRegistrado` gets the batch as it ran.
bool EjecutaLote(database::DB_Dll& db, const std::string& cuerpo, bool unida,
                 std::vector<ado::ProviderError>& errores, std::string& loteRegistrado) {
    const bool oracle = ContieneSinMayusculas(db.gCnn.ConnectionString(), "ORACLE");
    const std::string marca = oracle ? std::string() : std::string(kMarcaTransaccion);
    std::string ejecutar = marca + cuerpo;
    try {
        db.EjecutaConsultaSQL(ejecutar);
    } catch (const vb::Unwind&) {
        throw;
    } catch (...) {
        // EjecutaConsultaSQL reports nothing; what failed is read below.
    }
    if (!marca.empty() && ejecutar.rfind(marca, 0) == 0) ejecutar.erase(0, marca.size());
    loteRegistrado = kCabeceraLote + ejecutar + "\r";

    errores = CopiaErrores(db.gCnn.GetErrors());
    const bool fallo = !errores.empty() || db.UltimaSentenciaFallo() || !db.gCnn.InTransaction();
    if (fallo && errores.empty()) {
        ado::ProviderError e;
        e.description = db.gCnn.InTransaction() ? "La base de datos rechazo el lote sin informar el error"
                                                : "Se perdio la transaccion de la grabacion (conexion interrumpida)";
        errores.push_back(e);
    }
    if (fallo) return false;
    if (unida) return true;
    try {
        db.gCnn.CommitTrans();
    } catch (const vb::Unwind&) {
        throw;
    } catch (...) {
        errores = CopiaErrores(db.gCnn.GetErrors());
        if (errores.empty()) errores.push_back(ErrorDelPrograma(vb::CurrentError(std::current_exception())));
        return false;
    }
    return true;
}

}  // namespace

void GActualizarDatoScript(const std::vector<std::string>& Sentencias, bool& Fallo, long& NumeroError,
                           bool IgnoraDuplicado, bool IgnoraReferencia, std::string& LoteEjecutado,
                           std::string& TextoError, bool MostrarMensaje) {
    Fallo = false;

    std::string cuerpo;
    for (const auto& s : Sentencias)
        if (!Trim(s).empty()) cuerpo += "\r" + s;
    if (cuerpo.empty()) return;

    LoteEjecutado = kCabeceraLote + cuerpo + "\r";
    std::string loteRegistrado = LoteEjecutado;

    database::DB_Dll& db = database::gDBPrincipal();
    const bool unida = db.gCnn.InTransaction();
    // A list holding a condition that could not be built is not run at all.
    const bool rechazada = std::any_of(Sentencias.begin(), Sentencias.end(), [](const std::string& s) {
        return s.find(kCondicionNoValida) != std::string::npos;
    });

    // A batch of its own that a busy database held back may run again whole.
    for (;;) {
        std::vector<ado::ProviderError> errores;
        bool mensajeMostrado = false;  // the operator already saw the error
        if (rechazada) {
            errores.push_back(ErrorDelPrograma({vb::err::kInvalidProcedureCall,
                                                "La grabacion se ha cancelado: una sentencia lleva una condicion que "
                                                "no se pudo armar",
                                                "GActualizarDatoScript"}));
        } else if (AbreTransaccionDelLote(db, unida, errores, mensajeMostrado) &&
                   EjecutaLote(db, cuerpo, unida, errores, loteRegistrado)) {
            Fallo = false;
            NumeroError = 0;
            return;
        }

        // Failure: roll back, record, tell.
        Fallo = true;
        const long numero = errores[0].nativeError;
        std::string mensaje;
        for (const auto& e : errores) mensaje += std::to_string(e.nativeError) + " : " + e.description + "\r\n";
        TextoError = mensaje;
        const std::string lineas = mensaje;
        if ((IgnoraDuplicado && EsDuplicada(numero)) || (IgnoraReferencia && numero == kReferencia)) {
            TextoError = errores[0].description;
            mensaje.clear();
        }
        db.gCnn.GetErrors().Clear();

        // On a broken link the transaction is already gone; the connection is restored for what follows.
        db.DeshaceTransaccion();
        db.gCnn.GetErrors().Clear();

        std::string proceso = database::NombreEjecutable();
        RegistraAuxErr(loteRegistrado, proceso, numero, lineas);

        // Another station's work held the database past the time-out: told
        // in words, never in the back end's.
        if (MostrarMensaje && !mensajeMostrado && database::BaseOcupada(errores)) {
            if (!unida && database::ReintentaBaseOcupada(kLoQueSeGuardaba)) continue;
            if (unida)
                ui::MsgBox(database::AvisoBaseOcupada(kLoQueSeGuardaba), ui::vbOKOnly + ui::vbExclamation,
                           "Base de datos ocupada");
            mensajeMostrado = true;
        }

        if (!Trim(mensaje).empty() && MostrarMensaje && !mensajeMostrado) {
            if (numero == kPropioDelLote)
                ui::MsgBox(PalabrasDelLote(errores), ui::vbOKOnly + ui::vbCritical, "Aviso al Operador!");
            else if (!MuestraExplicacion(errores, {}))
                ui::MsgBox(mensaje, ui::vbOKOnly + ui::vbCritical, "Aviso al Operador!");
        }
        // A caller that joined and tells the failure itself finds the errors on
        // the connection, as after any other statement.
        if (unida && !MostrarMensaje) db.gCnn.GetErrors().Replace(errores);
        NumeroError = numero;
        return;
    }
}

void ValorSQLSegunCampo(const ado::Recordset& Rs, std::string& Columna, const std::string& Valor, bool Nueva) {
    Columna.erase(std::remove_if(Columna.begin(), Columna.end(), [](char c) { return c == '[' || c == ']'; }),
                  Columna.end());
    if (IEquals(database::NombreEjecutable(), "Halvorest") && IEquals(Columna, "RutaImagen")) Columna = "Fotografia";

    const ado::Field campo = Rs.GetFields()[Columna];
    const long tipo = campo.Type();
    const database::DB_Dll& db = database::gDBPrincipal();

    std::string texto = Valor;
    std::string clase = kTexto;
    if (!db.ADOText(tipo)) {
        if (db.ADONumeric(tipo) || db.ADOCurrency(tipo)) {
            clase = kImporte;
        } else if (db.ADOBoolean(tipo)) {
            texto = TextoABooleano(Valor, true) ? "1" : "0";
        } else if (db.adodate(tipo)) {
            if (Trim(Valor).empty()) {
                texto = "Null";
                clase = kLiteral;
            } else if (const auto fecha = TextoAFecha(Valor)) {
                const auto p = fecha->ToParts();
                texto = (p.hour || p.minute || p.second) ? fecha->ToSqlDateTime() : fecha->ToSqlDate();
            } else {
                throw vb::Error(kErrorConversion,
                                "La fecha '" + Valor + "' no es valida en el campo " + Columna +
                                    " (se espera dd/mm/aaaa)",
                                "ValorSQLSegunCampo");
            }
        }
    } else if (Trim(Valor).empty()) {
        texto = "Null";
        clase = kLiteral;
    } else if (campo.DefinedSize() < 30) {
        texto = platform::suite::gUtilGeneral().AnchoFijo(Valor, static_cast<int>(campo.DefinedSize()));
    } else {
        // A free text is stored as typed, its blanks included.
        texto = Valor;
    }
    AgregaCampoValor(Columna, texto, clase, Nueva);
}

int ExplicaErrorGrabacion(const vb::ErrObject& Err, const std::string& Campo) {
    if (Err.Number == kErrorConversion) {
        ui::MsgBox(ConsejoConversion(Campo), ui::vbOKOnly + ui::vbCritical, "Error en conversion de datos");
        return 0;
    }
    ado::Errors& errs = database::gDBPrincipal().gCnn.GetErrors();
    if (errs.Count() > 0 && MuestraExplicacion(CopiaErrores(errs), Campo)) {
        errs.Clear();
        return 0;
    }
    const int respuesta = RegistraError(Err, 18, std::string("Actualizar Datos"));
    return respuesta == 3 || respuesta == 4 || respuesta == 5 ? respuesta : 0;
}

}  // namespace session
