// The article search over the stock table by description: instead of
// STK_MA_ARTICULOS it reads the article view as A joined to the indexed stock
// view Stk_Stock_UDKG as S (NOEXPAND). A condition's one parenthesised deposit
// part "(DEPOSITO ...)" moves into the join; the rest stays in the WHERE.
// Comparisons and replacements ignore letter case.
#pragma once

#include <string>

namespace lookup {

// The text with every apostrophe doubled, as it stands inside a literal.
std::string ComillasSQL(const std::string& Texto);
// The SET options reading an indexed view with NOEXPAND needs.
std::string OpcionesVistaIndexada();
// True for the trimmed name STK_MA_ARTICULOS when the columns name none of
// DescFamilia, DescRubro, DescMarca, DescProveedor.
bool UsaVistaStock(const std::string& Tabla, const std::string& Columnas);
// "STK_MA_ARTICULOS." and then "Quendaril." become "A.".
std::string AliasArticulo(const std::string& Texto);
// The select list: DEPOSITO, STOCK and PUNTOPEDIDO from the stock view, other
// bare names prefixed "A.", names with "(" or "." as they are; empty pieces dropped.
std::string ColumnasVistaStock(const std::string& Columnas);
std::string CondicionSinDeposito(const std::string& Condicion);
// " AND " + the deposit part on S.IdDeposito; empty when there is none.
std::string CondicionDeposito(const std::string& Condicion);
std::string ArmaConsultaLikeStock(long n, const std::string& Columnas, const std::string& Join,
                                  const std::string& CampoBusqueda, const std::string& Texto,
                                  const std::string& Condicion, bool Contiene);

}  // namespace lookup
