// The save frame of both item windows: what runs before the transaction (the
// code, the reads, every question), the transaction on the main connection
// with no box while it is open, the rollback and then the explanation of a
// failure, and what follows the commit (files, replication). Each window
// hands its own steps; a retry answered to the explanation runs the whole
// save again.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/loaded_row.h"
#include "items/window/save_statements.h"
#include "platform/vb/error.h"

namespace items::ventana {

class FrmArticulosBase;

namespace grabacion {

// A step inside the transaction that failed; the error stays in the main
// connection's error list when the database reported it. `campo` names the
// field the explanation points at.
struct PasoFallido {
    vb::ErrObject error;
    std::string campo;
};

// The statement runner failed and rolled back; its errors stay on the connection.
struct ListaFallida {
    long numero = 0;
};

enum class Resultado { Hecho, Fallo, Reintentar };

// The stored row no longer holds what the window loaded: another station
// changed the article (or deleted it) since.
struct FilaCambiada {
    bool existe = true;
};

// Inside the transaction, before anything is written: the stored row of the
// article still holds every column the window loaded, read with an update
// lock so that no other station changes it before the transaction ends;
// throws FilaCambiada when not.
void VerificaFilaCargada(const std::string& Tabla, const std::string& Codigo, const database::FilaLeida& Cargada);

// Inside the transaction, before anything is written: every stored row of
// the table that the WHERE clause `Condicion` selects (read with an update
// lock) is one of the rows loaded, matched by the column `Clave`, and still
// holds what was loaded in the `Columnas` the save rewrites. `AlMenosUna`:
// the clause names a row that must still be there. Throws FilaCambiada when
// not. With `Claves`, the `Clave` of every row checked is added to it.
void VerificaFilasCargadas(const std::string& Tabla, const std::string& Condicion, const std::string& Clave,
                           const database::FilasLeidas& Cargadas, bool AlMenosUna,
                           const std::vector<std::string>& Columnas, std::vector<std::string>* Claves = nullptr);

// The article's stored row as the save leaves it (read inside the
// transaction); empty when there is none.
database::FilaLeida LeeFilaGrabada(const std::string& Tabla, const std::string& Codigo);
// Every stored row of the article in a table (its price rows...).
database::FilasLeidas LeeFilasGrabadas(const std::string& Tabla, const std::string& Codigo);

// After the rollback: the operator told that another station changed (or
// deleted) the article, nothing written; for a change, asked whether to load
// it again (`Recarga`, which loses the changes made here).
Resultado ExplicaFilaCambiada(FrmArticulosBase& w, const FilaCambiada& f, bool Borrado, const std::string& Codigo,
                              const std::function<void()>& Recarga);

// Before the transaction of a new article: whether the table already holds
// its code (another station stored it after this window began the article).
bool CodigoYaGrabado(const std::string& Tabla, const std::string& Codigo);
// The message for that code, and the window's box: nothing written, the
// operator asked whether to load that article (`Carga`), which loses what was
// typed here. HayError stays set.
std::string MensajeCodigoTomado(const std::string& Codigo);
extern const char* const kTituloCodigoTomado;
void ExplicaCodigoTomado(FrmArticulosBase& w, const std::string& Codigo, const std::function<void()>& Carga);

// The first provider error of the main connection as a program error (the
// statement failed without one: a plain description naming it).
vb::ErrObject ErrorDeLaConexion(const std::string& sentencia);

// An error that an earlier step left on the connection (a step that passes
// its errors over) fails the save.
void VerificaConexion(const std::string& paso);

// Runs one statement of the save inside its transaction; a refusal fails the save.
void Ejecuta(const std::string& sentencia, const std::string& campo = {});

// Runs the statement list inside the open transaction (it joins it); a
// failure throws ListaFallida. The text it ran goes to `lote`.
void EjecutaLista(const std::vector<std::string>& sentencias, std::string& lote);

// Inside the transaction: the work a confirmation authorised before the save
// (the window's TrabajoAutorizado), when any; its failure fails the save.
void EjecutaTrabajoAutorizado(const FrmArticulosBase& w);

// One window's steps of a save.
struct Pasos {
    // Before the transaction: the code, the reads, the questions. Returns
    // false to end the save with nothing written (told already).
    std::function<bool()> antes;
    // Inside the transaction, in order. Throws PasoFallido, ListaFallida or
    // any program error to roll everything back.
    std::function<void()> enTransaccion;
    // After the rollback, before the explanation: files prepared for the
    // save thrown away, the window's flags.
    std::function<void()> descartado;
    // The runner failed with this native number (a duplicate key...).
    std::function<void(long)> listaFallida;
    // The explanation of a failed step (after the rollback, the connection's
    // errors kept for it); the default explains it with ExplicaErrorGrabacion.
    std::function<Resultado(const PasoFallido&)> explica;
    // The stored row changed since the load (FilaCambiada, after the
    // rollback): the window tells it (ExplicaFilaCambiada) and answers the
    // result; without it the frame tells it as a program error.
    std::function<Resultado(const FilaCambiada&)> filaCambiada;
    // After the commit: files, replication of what committed, the window.
    std::function<void()> confirmado;
};

// The default explanation: ExplicaErrorGrabacion, its retry answered as a
// retry; the focus back on the named field for an explanation box.
Resultado ExplicaPaso(FrmArticulosBase& w, const PasoFallido& f);

// One run of the save: HayError cleared first and set by any failure.
Resultado Ejecuta(FrmArticulosBase& w, const Pasos& p);

// The frame of a price-list writer: `Pasada` joins the main connection's
// open transaction, else runs in one of its own; a failure rolls its own
// back, sets HayError and gives false.
bool GrabaListas(FrmArticulosBase& w, const std::function<void()>& Pasada);

// Runs the save again while the operator answers retry.
void RepiteMientrasReintente(const std::function<Resultado()>& unaVez);

// What a window's save reads and writes of the fields, by DataField.
class CamposDeGrabacion {
protected:
    explicit CamposDeGrabacion(FrmArticulosBase& w) : ventana_(w) {}
    std::string T(const std::string& col) const;
    void Pon(const std::string& col, const std::string& texto);
    bool Marcado(const std::string& col) const;

private:
    FrmArticulosBase& ventana_;
};

// ---- What both windows read of themselves for the statements ----

// A check box of the field map that is not unchecked.
bool Marcado(const FrmArticulosBase& w, const std::string& Columna);

// The article's values a new price-list row copies, as the window shows
// them, with the discounts its lists take; `Codigo` the code the row takes.
ArticuloEnListas ArticuloParaListas(const FrmArticulosBase& w, const std::string& Codigo);

// The item row's input as the window shows it: the table, code and modes,
// every text field, check box and custom field, the default accounts, the
// shelf life, user, the components' boxes, the size defaults (with "Usa
// Talle"), the currency, the new cost against `CostoAnterior`, the server's
// date. The window adds what is its own.
EntradaFilaArticulo EntradaFila(const FrmArticulosBase& w, const std::string& Codigo, bool Alta, bool Modificacion,
                                const ado::Currency& CostoAnterior);
// A loaded article's row: the text fields and check boxes that still show
// what the load (or the last save) left in them are taken out, so that the
// stored values stay as they are (a text with its blanks, a path the load
// only found, a box the settings hide); the code stays, it opens the row.
void SoloLoCambiado(EntradaFilaArticulo& Entrada, const FrmArticulosBase& w);
// The purchase, stock and transport units with their coefficients; the four
// bar-code units with theirs.
std::array<UnidadCoeficiente, 3> UnidadesDeTrabajo(const FrmArticulosBase& w);
std::array<UnidadCoeficiente, 4> UnidadesCodigosBarra(const FrmArticulosBase& w);
// The components and tasks grids' rows from 1.
std::vector<LineaInsumo> LineasInsumos(const FrmArticulosBase& w);
std::vector<LineaTarea> LineasTareas(const FrmArticulosBase& w);
// The article's component and task rows as stored (inside the save's
// transaction); with `SoloArticulos`, only the components that are articles
// of the item view (a window that keeps the others never shows them).
InsumosGuardados LeeInsumosGuardados(const std::string& Codigo, bool SoloArticulos);
// The other articles' shared equivalences of the base unit (read at once).
std::vector<EquivalenciaCompartida> LeeEquivalenciasCompartidas(const std::string& Codigo, const std::string& Unidad);
// "IDARTICULO = '<code>'", the code quoted as it stands (blanks kept).
std::string CondicionArticulo(const std::string& codigo);

}  // namespace grabacion
}  // namespace items::ventana
