// Lib_ClsCons3: the lookup engine behind every search window. A caller names
// the column it wants back (CampoDevuelto, and Checks for several rows), hands
// ConsultaSearch a table name or a whole SELECT statement, and reads
// ValorDevuelto and Valores once the modal list dialog has closed. A bare
// table name is expanded through its record of consultas.bvo or, without one,
// from the table's own columns. One shared instance, gConsultas(), lives until
// the program ends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ado/value.h"

namespace lookup {

// A collection of texts handed between caller, engine and dialog by reference;
// null stands for "none".
using Coleccion = std::vector<std::string>;
using RefColeccion = std::shared_ptr<Coleccion>;

class Lib_ClsCons3 {
public:
    // Reads the stock colours, "MostrarStockenConsultas" and "UsaConsultaLike"
    // (group DATOS); a failing read is skipped.
    Lib_ClsCons3();

    // ---- Public members ----
    ado::Value StkNivel1, StkNivel2, StkNivel3, StkNivel4;  // the Cfg text, or 0 when empty
    std::string MuestraStock;
    RefColeccion CmpsDevueltos = std::make_shared<Coleccion>();
    RefColeccion Valores = std::make_shared<Coleccion>();
    RefColeccion Cantidades;  // none until the first list lookup
    bool Checks = false;
    std::string ValorDevuelto;
    std::string gConnString;
    std::string gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    std::string CampoDevuelto;

    // ---- Operations ----
    // The ticked options (each text's first character "1" pre-ticks it, the
    // rest is the label) come back in Valores; the result is always empty.
    std::string CheckOpciones(const std::string& Titulo, const RefColeccion& CmpsDevueltos,
                              const std::vector<std::string>& Opc);
    // The chosen option; empty when cancelled.
    std::string MenuOpciones(const std::string& Titulo, const std::vector<std::string>& Opc);
    // Looks up a statement or table (see the file's top). Where and
    // CampoBusqueda are rewritten as the statement is built; the caller's list
    // of further columns is emptied.
    void ConsultaSearch(std::string sql, const RefColeccion& CmpsDevueltos, const std::string& Clave,
                        std::string& CampoBusqueda, std::string& Where, const std::string& SentenciaOpcional = {},
                        bool TreeView = false, const std::string& ValoresDefault = {});
    void GrabaConsultaDefault() {}
    // The chosen line of a text file, one row per line; empty when cancelled
    // or when the file is missing (which is said to the operator).
    std::string ConsultaDesdeArchivo(const std::string& Titulo, const std::string& QueArchivo,
                                     const std::string& Separador = {});

    // The statement ConsultaSearch hands its dialog; nullopt when the lookup
    // ends with a message instead (no definition to search by, or a name that
    // is no plain identifier).
    std::optional<std::string> ArmaSentencia(const std::string& sql, std::string& CampoBusqueda, std::string& Where,
                                             const std::string& SentenciaOpcional);

private:
    std::string Fallback(const std::string& nombre, std::string& CampoBusqueda, const std::string& Where,
                         const std::string& SentenciaOpcional, long n);
    bool gUsaConsultaLike = false;
};

// The shared engine, created on first use.
Lib_ClsCons3& gConsultas();

// ValoresDefault that starts the rows of `valores` ticked in a multi-select
// lookup: "|v1|v2|", blank values left out; "" for none.
std::string ValoresDefaultDe(const std::vector<std::string>& valores);

// The row limit of the built statements: the leading number of "TopConsArt",
// rounded half to even; 1000 when that is 0.
long LimiteFilasConsulta();

}  // namespace lookup
