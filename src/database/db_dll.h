// DB_Dll: the data-access class. One instance wraps one connection to one
// database with its settings, its statement and query operations, the lookup,
// literal and schema helpers and the error treatment with lost-connection
// recovery. Five shared instances serve the program (see the end of this file).
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/vb/error.h"

namespace platform::suite {
class UtilGeneral;
class DialogoArchivos;
}  // namespace platform::suite

namespace database {

class DB_Dll {
public:
    DB_Dll();
    ~DB_Dll();
    DB_Dll(const DB_Dll&) = delete;
    DB_Dll& operator=(const DB_Dll&) = delete;

    // ---- Public variables, in member order ----
    platform::suite::DialogoArchivos& CmdDlg();  // created on first use
    bool gOpenFlag = false;
    bool SinMensajes = false;
    ado::Value gIgnoraPassWord;                   // Empty
    ado::Connection gCnn;                         // a new, closed connection
    ado::Recordset glrcs = ado::Recordset::Nothing();
    ado::Value gCursorLocation;
    std::string gProveedor;
    std::string gDsn;
    std::string gServidor;
    std::string gDBName;
    std::string gUsuario;
    bool gEsAdmin = false;
    std::string gUserPassWord;
    std::string gConnString;
    std::string gExtended;
    std::string gLogErr;
    bool ParametrosSQL = false;

    // ---- Connection opening ----
    void OpenServerADODB(bool PideParametrosSQL = false, long lCursor = 3, const std::string& ConnString = {},
                         bool ValidaAdmin = true, bool MuestraError = true);
    void OpenLocalADODB(const std::string& ConnString = {}, const std::string& CadenaID = "User Id",
                        const std::string& CadenaPWD = "Password");
    std::string pJETOLEDB40() const { return "Microsoft.Jet.OLEDB.4.0"; }
    std::string pJETOLEDB35() const { return "Microsoft.Jet.OLEDB.3.51"; }
    std::string pSQLOLEDB() const { return "SQLOLEDB"; }
    // The connection string OpenServerADODB builds from the variables.
    std::string ArmaCadenaConexion() const;

    // ---- Statements and recordsets ----
    // SentenciaSQL receives the rewritten text (prefix removed, synonyms applied).
    void AbrirRecordset(std::string& SentenciaSQL, ado::Recordset& LRCS,
                        const std::optional<ado::Connection>& Conexionactiva = std::nullopt,
                        long CursorType = 0, long LockType = 1, long Options = -1, bool ConvOracle = true);
    void AbrirRecordset(const std::string& SentenciaSQL, ado::Recordset& LRCS,
                        const std::optional<ado::Connection>& Conexionactiva = std::nullopt,
                        long CursorType = 0, long LockType = 1, long Options = -1, bool ConvOracle = true);
    // AbrirRecordset's steps and error treatment with the rows read from the
    // statement as the caller moves (ado::Recordset::OpenStreaming): for a
    // caller that only walks forward, reads fields and closes.
    void AbrirRecordsetAdelante(std::string& SentenciaSQL, ado::Recordset& LRCS,
                                const std::optional<ado::Connection>& Conexionactiva = std::nullopt);
    void AbrirRecordsetAdelante(const std::string& SentenciaSQL, ado::Recordset& LRCS,
                                const std::optional<ado::Connection>& Conexionactiva = std::nullopt);
    // Never raises an error: a caller that must know whether the statement
    // failed asks UltimaSentenciaFallo() (or reads gCnn's Errors).
    void EjecutaConsultaSQL(std::string& SentenciaSQL, long* RecordsAffected = nullptr, ado::Recordset* LRCS = nullptr);
    void EjecutaConsultaSQL(const std::string& SentenciaSQL, long* RecordsAffected = nullptr, ado::Recordset* LRCS = nullptr);
    void EjecutaConsultaRSQL(std::string& SentenciaSQL, long* RecordsAffected = nullptr, ado::Recordset* LRCS = nullptr);
    void CierraRecordset(ado::Recordset& LrcsTemp);
    std::string SS_TSinonimos(const std::string& sql) const;
    // How a caller asks whether a statement failed: True when the last
    // EjecutaConsultaSQL / EjecutaConsultaRSQL of this instance failed, including
    // a truncation (native 8152) whose entries the statement rule cleared from
    // Errors, and a statement that could not run for want of a connection.
    // False when it ran, also when it ran again after a reconnection.
    bool UltimaSentenciaFallo() const { return ultimaFallo_; }
    // A statement that fails on a broken link while gCnn is in a transaction is
    // not run again: a fresh connection would commit it without the rest. The
    // caller ends such a transaction with DeshaceTransaccion.
    // Begins a transaction on gCnn; a link found broken is restored first, as
    // for a statement outside a transaction. Raises the provider's error when
    // the transaction cannot begin.
    void IniciaTransaccion();
    // Rolls gCnn's transaction back and never raises. When the link is broken
    // the server has already dropped the transaction: the dead connection is
    // closed and opened again so that later statements find a working one.
    // gCnn's Errors keep the entries the caller is about to report.
    void DeshaceTransaccion();

    // ---- Oracle dialect ----
    std::string ORACLE_Dicc(const std::string& Valor) const;

    // ---- Lookups and code searches ----
    bool ExisteEnTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo = "Codigo",
                       ado::Recordset* LRCS = nullptr, ado::Value Tipodato = 8, const std::string& Condicion = {},
                       bool SoloLectura = true);
    bool ExisteEnTablaST(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo = "Codigo",
                         ado::Recordset* LRCS = nullptr, ado::Value Tipodato = 8, const std::string& Condicion = {},
                         bool SoloLectura = false);
    ado::Value DatosTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& CampoDevuelto,
                          const std::string& Campo = "Codigo", ado::Value* Tipodato = nullptr,
                          const std::string& Condicion = {}, bool UsaTrim = true, bool IgnoraError = false);
    ado::Value BuscaMaximo(const std::string& QueTabla, const std::string& QueCampo, const ado::Value& Tipo = {},
                           ado::Value* Condicion = nullptr);
    ado::Value BuscaMinimo(const std::string& QueTabla, const std::string& QueCampo, const ado::Value& Tipo = {},
                           ado::Value* Condicion = nullptr);
    ado::Value BuscaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo, const ado::Value& Tipo = 8,
                                 const std::string& Condicion = {});
    void QConsulta(const std::string& TB, double Rsp, const std::string& Cl1, const std::string& Cl2,
                   const std::string& CmpDisplay = "Codigo", const ado::Value& SQLWHERE = {}) {}
    void QGridConsulta(const std::string& Sentencia, const std::string& CampoDevuelto1, const std::string& gCnnString,
                       const ado::Value& CampoDevuelto2 = {}, const ado::Value& CampoDevuelto3 = {}) {}

    // ---- Literals, field-type tests, name helpers ----
    // The value as an SQL literal. Tipo "'": between apostrophes, apostrophes
    // inside doubled; "@": an amount with "." and four decimals at most (Null
    // gives 0); other: the value as it is. Null gives NULL but for "@". Dates go
    // as 'YYYYMMDD' or 'YYYY-MM-DDTHH:MM:SS'; other fractions with the station's
    // decimal separator.
    ado::Value SQLValue(const ado::Value& Valor, const std::string& Tipo = "'") const;
    ado::Value SQLValue2(const ado::Value& Valor, const std::string& Tipo = "'") const { return SQLValue(Valor, Tipo); }
    // SQLValue's two literals as statement text: a text between apostrophes
    // (apostrophes inside doubled; Null gives NULL) and an amount ("@").
    std::string SQLTexto(const ado::Value& Valor) const { return SQLValue(Valor, "'").AsText(); }
    std::string SQLImporte(const ado::Value& Valor) const { return SQLValue(Valor, "@").AsText(); }
    // The text as it stands between the apostrophes of SQLValue's literal (a
    // LIKE pattern, a formula): apostrophes doubled.
    static std::string DentroDeLiteral(const std::string& Texto);
    // A name (a column title, a caller's column) as one bracketed identifier:
    // "[" + the name with every "]" doubled + "]" ("Precio [US$]" gives
    // "[Precio [US$]]]"), whatever it holds.
    static std::string NombreEntreCorchetes(const std::string& Nombre);
    bool adodate(long Qtype) const;
    bool ADOText(long Qtype) const;
    bool ADONumeric(long Qtype) const;
    bool ADOCurrency(long Qtype) const;
    bool ADOBoolean(long Qtype) const;
    std::string ADOComilla(long Qtype) const;
    std::string stSTF(std::string& rsName, int rnPart) const;
    std::string AddBrackets(const std::string& rObjName) const;
    std::string StripConnect(const std::string& rsTblName) const;
    std::string StripBrackets(const std::string& rsObjName) const;
    std::string StripOwner(std::string& rsTblName) const;
    std::string StripFileName(const std::string& rsFileName) const;

    // ---- Schema helpers ----
    // Errors go to gDBPrincipal's TratamientoErrores ("VerificaCampos", "errAddField").
    bool ExisteTablaDB(const std::string& Tabla);
    // Looks in the catalog gDBName names (the connection's own database when it
    // is blank); always True while gDBPrincipal's provider is Oracle.
    bool ExisteCampoDB(const std::string& Tabla, const std::string& Campo);
    // Sends "ALTER TABLE dbo.<Tabla> ADD …" through EjecutaConsultaSQL; a blank
    // Tipo is refused through TratamientoErrores and nothing is sent.
    void AddField(const std::string& Tabla, const std::string& Campo, const std::string& Tipo, bool PermiteNulos,
                  const ado::Value& ValorDefault = {});
    // True when the column is there: found, or added (Agregar) and found afterwards.
    bool VerCampoDB(const std::string& Tabla, const std::string& Campo, bool Agregar = true,
                    const std::string& Tipo = {}, bool PermiteNulos = false, const ado::Value& ValorDefault = {});

    // ---- Errors and recovery ----
    ado::Value ArchivoErrores() const { return ado::Value(gLogErr); }
    void ArchivoErrores(const ado::Value& v) { gLogErr = v.ToString(); }
    // Shows the error box and appends a line to the error log; answer 3/4/5…, 0 when nothing was shown.
    int TratamientoErrores(const vb::ErrObject& CodErr, const ado::Value& Botones = {}, const ado::Value& Rutina = {});
    bool AsegurarConexion();
    bool ReintentaConectar();

    // The station's decimal separator (platform::RegionalEstacion()), used for
    // values read back as text. Numbers written into SQL text always use ".".
    static char SeparadorDecimalRegional();

private:
    friend struct DB_DllAccess;  // tests reach the private members through it
    std::string LimpiarSentencia(std::string& sentencia) const;
    void EjecutarLoteOracle(std::string& sentencia, long& afectados);
    long ConexionPerdida(long numeroError, int& contador, const std::string& rutina);
    bool ReconectarConProgreso(int intentosPorCiclo, const std::string& rutina);
    void PasoDialogoAcceso();
    void EjecutaSentencia(std::string& SentenciaSQL, long* RecordsAffected, ado::Recordset* LRCS, bool remota);
    // AbrirRecordset's steps, the rows streamed when `adelante`.
    void AbreRecordset(std::string& SentenciaSQL, ado::Recordset& LRCS,
                       const std::optional<ado::Connection>& Conexionactiva, long CursorType, long LockType,
                       long Options, bool ConvOracle, bool adelante);
    // Restores a broken link before a failed step runs again; false when the
    // step is given up. `intentos` counts the reconnections of the call.
    bool ReconectaParaRepetir(int& intentos);
    // The instance's own utility library, created on first use.
    platform::suite::UtilGeneral& Util() const;
    // Statements and error treatment (db_dll_statements.cpp, db_dll_errors.cpp):
    std::string PreparaSentencia(const std::string& sentencia) const;  // "@Admin_" and synonyms of a statement
    int DialogoErrorUtil(const vb::ErrObject& e, const std::string& rutina);  // the utility library's error dialog
    std::string ArchivoLog() const;  // the file TratamientoErrores writes to
    // Schema helpers (db_dll_schema.cpp): the ALTER TABLE statement AddField sends.
    std::string SentenciaAddField(const std::string& Tabla, const std::string& Campo, const std::string& Tipo,
                                  bool PermiteNulos, const ado::Value& ValorDefault) const;

    mutable std::unique_ptr<platform::suite::UtilGeneral> util_;
    std::unique_ptr<platform::suite::DialogoArchivos> cmdDlg_;
    int contadorAbrirRecordset_ = 0;
    int contadorAsegurarConexion_ = 0;
    bool preguntaEnPantalla_ = false;
    bool ultimaFallo_ = false;
};

// The shared instances, created on first use and released together by
// LiberaInstancias (the program's end).
DB_Dll& gDBPrincipal();
DB_Dll& gDBConsultas();
DB_Dll& gDBRemota();
DB_Dll& gDBAuxiliar();
DB_Dll& gDBGrupo();
void LiberaInstancias();

// A field's value as text, Null and Empty giving "". A field that cannot be
// read (no current row) gives "" too, unless `Estricto`: then the read fails
// as the recordset does. A column the recordset does not have is an error.
std::string TextoNoNulo(const ado::Field& Campo);
std::string TextoNoNulo(const ado::Recordset& rs, std::string_view Columna, bool Estricto = false);

// ---- A database busy with another station's work ----
// True when one of the errors is a busy or timed-out database
// (ado::BaseOcupada): another station held what the statement needed.
bool BaseOcupada(const ado::Errors& Errores);
bool BaseOcupada(const std::vector<ado::ProviderError>& Errores);
// The error in hand, or the connection's errors beside it, say so.
bool BaseOcupada(const ado::Errors& Errores, const vb::ErrObject& Error);
// The clerk's words for it, naming what was not written ("el stock del
// comprobante IR 0001-00000012 X").
std::string AvisoBaseOcupada(const std::string& QueNoSeGrabo);
// Tells them through the operator seam and offers to try again: true when the
// operator asks to.
bool ReintentaBaseOcupada(const std::string& QueNoSeGrabo);

// The name of the running program (the suite keys behaviour to it); "quendaril"
// unless set at start-up or by a test.
std::string& NombreEjecutable();

}  // namespace database
