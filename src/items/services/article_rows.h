// The rows that name an article, in two tables: the article's own rows, which
// go with it when it is deleted, and the rows of other data that use it (stock,
// vouchers, other articles), which keep it from being deleted.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace items {

// A table whose rows use an article: a row whose column in `columnas` holds
// one of the codes. A row whose column `salvo` holds one of the codes is the
// articles' own (an article's component row naming another article deleted
// with it). `leyenda` names the rows in the refusal.
struct TablaQueUsa {
    const char* tabla;
    std::vector<const char*> columnas;
    const char* leyenda;
    const char* salvo = nullptr;
    // Only where the origin column ties variants to their parent
    // ("PROCEDENCIACOMOID" SI).
    bool soloConProcedencia = false;
};
const std::vector<TablaQueUsa>& TablasQueUsanArticulo();

// How the points of sale learn that an article's own rows went: not at all
// (they do not hold them), by the table's own replication, or in a script of
// the item table's family, as the save sends them the rows.
enum class ReplicaDeBaja { Ninguna, PorTabla, ConElArticulo };

// A table of an article's own rows: removed with it, selected by any of
// `columnas`. The item row comes last.
struct TablaPropia {
    const char* tabla;
    std::vector<const char*> columnas;
    ReplicaDeBaja replica;
};
const std::vector<TablaPropia>& TablasPropiasDeArticulo();

// What uses an article: the rows of one table that use it.
struct UsoDeArticulo {
    std::string leyenda;
    long filas = 0;
    bool operator==(const UsoDeArticulo&) const = default;
};

// "('<code as stored>', '<code trimmed>', ...)": each code in the two forms
// other data may hold it in (a numeric code right-aligned in 25 characters, or
// without its blanks), apostrophes doubled.
std::string ListaDeCodigos(const std::vector<std::string>& Codigos);

// The count of a table's rows that use one of the codes, as column "N"; with
// `Bloquea` the rows read stay locked until the transaction ends, so that no
// station adds one meanwhile.
std::string ConsultaDeUso(const TablaQueUsa& Tabla, const std::vector<std::string>& Codigos, bool Bloquea);

// Every table that uses the codes (an article and the variants deleted with
// it), in the order of TablasQueUsanArticulo, with its rows; the origin column
// counts only with `Procedencia`. Run on the main connection, inside the
// caller's transaction when one is open. nullopt when the database refused a
// query (its errors stay on the connection).
std::optional<std::vector<UsoDeArticulo>> UsosDeArticulo(const std::vector<std::string>& Codigos, bool Procedencia,
                                                        bool Bloquea);

// The statement that deletes one code's rows of one of its own tables.
std::string SentenciaBorraFilas(const TablaPropia& Tabla, const std::string& Codigo);
// The statements that delete one code's own rows, table by table in the order
// of TablasPropiasDeArticulo, the item row last.
std::vector<std::string> SentenciasBorraArticulo(const std::string& Codigo);

// The refusal of the deletion: "El artículo 4 tiene movimientos de stock (5),
// reservas (2); no se puede borrar. Márquelo "<Suspendido>"." ("El artículo 4
// y sus variantes tienen ..." when variants go with it; "otros datos que lo
// usan" when no use is known). `Suspendido` is the caption of the window's
// suspended check box.
std::string MensajeArticuloEnUso(const std::string& Codigo, const std::vector<UsoDeArticulo>& Usos, bool ConVariantes,
                                 const std::string& Suspendido);

}  // namespace items
