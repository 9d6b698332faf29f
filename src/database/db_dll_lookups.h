// Statements of the single-row lookups and code searches of DB_Dll, built from
// their arguments. Every value is written as a literal of its type: text
// through SQLValue (apostrophes doubled), numbers as their leading number,
// dates as 'YYYYMMDD' (or 'YYYY-MM-DDTHH:MM:SS' with a time); a value of any
// other type must already be one SQL literal. Table and column names must be
// plain identifiers (EsNombreSQL); a condition text is the caller's own SQL.
// A name or value that cannot be used raises vb::Error 5 and nothing is built.
#pragma once

#include <string>
#include <string_view>

#include "platform/ado/value.h"

namespace database {

class DB_Dll;

namespace lookups {

// The program's one identifier check, for table and column names that come
// from outside. A part is a plain name (a letter, "_" or "#" first — "#" and
// "##" begin temporary tables —, then letters, digits, "_", "@", "$", "#";
// letters beyond ASCII count) or a bracketed one (not blank, without brackets or
// line ends inside); up to three parts joined by "." (owner "dbo." or base and
// owner); the prefix "@Admin_" (any case) may stand in front of all.
bool EsNombreSQL(std::string_view nombre);

// A whole text (blanks around allowed) that is one SQL literal: a number, NULL,
// or a quoted text (optionally N'…') whose apostrophes inside are doubled.
bool EsLiteralSQL(std::string_view t);

// The type code of a Tipodato / Tipo argument: its number (8 text, 7 date,
// 3, 4, 5 numeric), -1 when it is no whole number.
long CodigoTipo(const ado::Value& tipo);

// The date of a text as a SQL literal: the text may be delimited by "'" or "#"
// and be written dd/mm/yyyy (Argentine form, with an optional time) or in one of
// the ISO forms.
std::string LiteralFecha(const std::string& texto);

// ExisteEnTabla (`st` false) and ExisteEnTablaST (`st` true).
std::string SentenciaExiste(const DB_Dll& db, bool st, const std::string& Tabla, const std::string& ValorBuscado,
                            const std::string& Campo, long tipo, const std::string& Condicion);
std::string SentenciaDatosTabla(const DB_Dll& db, const std::string& Tabla, const std::string& ValorBuscado,
                                const std::string& Campo, long tipo, const std::string& Condicion, bool UsaTrim);
// `condicion` as the caller gave it; an Empty value stands for an absent one.
std::string SentenciaMaximo(const std::string& QueTabla, const std::string& QueCampo, const ado::Value& condicion);
std::string SentenciaMinimo(const std::string& QueTabla, const std::string& QueCampo, const ado::Value& condicion);
std::string SentenciaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo,
                                  const std::string& condicion);

}  // namespace lookups
}  // namespace database
