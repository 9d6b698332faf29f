// The transactional statement runner of every record save, the column literal
// chosen by the column's type, and the plain-words explanation of save errors.
#pragma once

#include <string>
#include <vector>

#include "platform/ado/ado.h"
#include "platform/vb/error.h"

namespace session {

// Runs the non-blank entries of Sentencias as one batch inside one transaction
// of the main connection (gDBPrincipal().gCnn.BeginTrans; the batch through
// EjecutaConsultaSQL; CommitTrans, or RollbackTrans on any failure).
//
// - Inside a transaction the caller already opened on that connection, the
//   batch joins it: no begin and no commit of its own (the caller commits);
//   a failure rolls the caller's whole transaction back, as below; without
//   MostrarMensaje the provider errors are left on the connection afterwards
//   for the caller's own explanation.
// - Nothing to run: returns with Fallo false and the other outputs untouched.
// - LoteEjecutado receives "BEGIN TRANSACTION " + CR CR + (CR + statement)… + CR,
//   the text the points of sale replay (it opens its own transaction there).
// - On failure: Fallo true; NumeroError the native number of the first
//   provider error; TextoError one line "<native> : <description>" + CR LF for
//   every provider error; everything rolled back; one AUX_ERR row (passwords
//   hidden); and, when MostrarMensaje, the explanation of the errors (the
//   boxes of ExplicaErrorGrabacion for a duplicate key, a NULL refused and a
//   conversion error, else "Aviso al Operador!") listing every provider error.
//   A refusal the batch raised itself (RAISERROR, 50000) is shown in its own
//   words alone. A database busy with another station's work past the
//   time-out is told in words (database::ReintentaBaseOcupada), never in the
//   back end's, and a batch of its own runs again whole when the operator
//   asks; a joined one is only told.
// - IgnoraDuplicado (2627, 2601) and IgnoraReferencia (547) only silence the box
//   and leave the bare description of the first error in TextoError.
// - A statement holding kCondicionNoValida (statement_builder.h) is refused:
//   nothing runs, the list fails with vb::Error 5.
// - On success NumeroError is 0.
// A transaction that cannot begin goes to RegistraError ("GActualizarDatoScript"):
// retry begins it again; any other answer fails the save without running a
// statement (error row written, no second box).
void GActualizarDatoScript(const std::vector<std::string>& Sentencias, bool& Fallo, long& NumeroError,
                           bool IgnoraDuplicado, bool IgnoraReferencia, std::string& LoteEjecutado,
                           std::string& TextoError, bool MostrarMensaje);

// Adds the column to gParesCampoValor with the literal its type in Rs asks for
// (brackets removed from Columna, in the caller's variable too; under the
// program "Halvorest" the column RutaImagen is written as Fotografia):
// - text: blank → Null; defined size below 30 → the value in the fixed width of
//   UtilGeneral.AnchoFijo; otherwise the trimmed value; quoted;
// - number, currency → "@"; yes/no → '1' unless TextoABooleano(value, true) is
//   false, then '0';
// - date: blank → Null; a valid date (dd/mm/yyyy, dd/mm/yy, ISO…, with or
//   without a time) → its ISO literal 'YYYYMMDD' or 'YYYY-MM-DDTHH:MM:SS';
//   any other text is refused with vb::Error 3421 naming the column and the
//   expected form (the caller's handler explains it, ExplicaErrorGrabacion);
// - any other type: quoted.
// A column missing from Rs fails with the data layer's error 3265.
void ValorSQLSegunCampo(const ado::Recordset& Rs, std::string& Columna, const std::string& Valor, bool Nueva);

// The error number of a value that does not fit its column (ADO's 3421).
inline constexpr long kErrorConversion = 3421;

// Explains a save error to the operator and answers what the save does next:
// - Err 3421: the conversion advice ending in "En el campo: " + Campo, titled
//   "Error en conversion de datos"; 0; the connection's errors stay.
// - Provider errors on the main connection, by the native number of the first:
//   1010 the same advice ("Error en conversion de datos " with a blank); 515
//   "Descripcion del Error: …" titled "Error en conversion de datos - NULOS NO
//   PERMITIDO"; 2627/2601 the same plus the advice to change the key, titled
//   "Clave Duplicada"; each box lists every provider error; the errors are
//   cleared; 0.
// - Anything else: RegistraError with the routine "Actualizar Datos"; its
//   answer when 3, 4 or 5, else 0.
int ExplicaErrorGrabacion(const vb::ErrObject& Err, const std::string& Campo);

}  // namespace session
