// Hiding passwords in a text before it is logged (BVERR.LOG, AUX_ERR) or shown
// in a message. One scan over the text, linear in its length.
#pragma once

#include <string>

namespace platform::suite {

// The text with every password it carries replaced by "***":
// - values of connection-string and launch keys (Pwd, Passwd, Password,
//   UserPassword, any case, blanks allowed around "=", after the text's start,
//   ";", "@", a blank, a quote, "(", "," or "{"): up to the next ";", line end or
//   closing quote; a value in {}, "" or '' is hidden inside its delimiters;
// - in SQL, every literal (text, N'text' or number) of the value given to a
//   column whose name speaks of a password (Password, Pwd, Passwd, Contrasena,
//   ClaveAcceso... but not the configuration key column CLAVE itself): by "=",
//   "<>", LIKE, IN..., in SET lists, and at its position in an INSERT's VALUES
//   rows or SELECT list. An INSERT into TA_USUARIOS without a column list uses
//   that table's column order; a row whose length does not match it has all
//   its literals hidden.
// Each hidden literal becomes '***'.
std::string OcultaSecretos(const std::string& texto);

// Whether a column name speaks of a password (brackets, quotes, a leading "@"
// and a qualifying prefix "t." are ignored).
bool EsColumnaSecreta(std::string_view nombre);

}  // namespace platform::suite
