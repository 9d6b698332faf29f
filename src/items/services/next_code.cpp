/*
 * Proposes a free number for a new article. A query finds the first gap after the numeric codes in
 * use, the number is padded with zeros if the settings ask for it, and ExisteArticulo then checks
 * that nothing else answers to it. A number that is taken becomes the lower bound of the next
 * search, for at most 50 rounds. An empty result means that no code was found or that an error
 * occurred.
 */
#include "items/services/next_code.h"

#include <cmath>
#include <cstdio>

#include "database/db_dll.h"
#include "items/services/article_lookup.h"
#include "platform/suite/util_general.h"
#include "session/config_store.h"
#include "platform/vb/error.h"
#include "platform/util/text.h"

namespace items {

namespace {

using platform::text::Trim;


// Digits only, with no decimals or exponent, so the number can go straight into the SQL text and
// into a code.
std::string EnteroSinSeparadores(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

}  // namespace

std::string ProximoCodigoLibre() {
    try {
        auto& util = platform::suite::gUtilGeneral();
        auto& db = database::gDBPrincipal();
        double minimo = 0;
        for (int intento = 1; intento <= 50; ++intento) {
            // Counts only codes that start with a blank and are all digits; the limit of 18 digits
            // keeps the cast within BIGINT. With 1, 2, 3 and 7 in use it gives 4, and from a bound
            // of 4 it gives 8.
            const std::string sentencia =
                "WITH N AS (SELECT DISTINCT CAST(CASE WHEN LEFT(IDARTICULO,1)=' ' AND LTRIM(RTRIM(IDARTICULO))<>'' "
                "AND LTRIM(RTRIM(IDARTICULO)) NOT LIKE '%[^0-9]%' AND LEN(LTRIM(RTRIM(IDARTICULO)))<=18 "
                "THEN LTRIM(RTRIM(IDARTICULO)) END AS BIGINT) AS n FROM Quendaril WITH(NOLOCK)) "
                "SELECT TOP 1 a.n + 1 AS libre FROM N a WHERE a.n IS NOT NULL AND a.n >= " +
                EnteroSinSeparadores(minimo) +
                " AND NOT EXISTS (SELECT 1 FROM N b WHERE b.n = a.n + 1) ORDER BY a.n";
            ado::Recordset rs = db.gCnn.Execute(sentencia);
            std::string candidato;
            // No numeric code at or above the bound: the first number above it
            // is free as an article code (so the search never starts again at 1).
            if (rs.State() != ado::adStateOpen || rs.Eof())
                candidato = minimo > 0 ? EnteroSinSeparadores(minimo + 1) : "1";
            else
                candidato = Trim(util.ValorNoNulo(rs("libre")).ToString());
            if (rs.State() == ado::adStateOpen) rs.Close();

            if (session::CfgSi("ART_RellenarCodigo", "DATOS")) {
                // A width of 6 turns 42 into 000042; a longer number is not cut.
                const long ancho = std::lround(std::nearbyint(util.ConvierteDoble(session::Cfg("ART_AnchoCodigo", "DATOS"))));
                if (ancho > 0 && static_cast<long>(candidato.size()) < ancho)
                    candidato = std::string(static_cast<size_t>(ancho) - candidato.size(), '0') + candidato;
            }

            std::string codigo = util.AnchoFijo(candidato, 25);
            ado::Recordset encontrado = ado::Recordset::Nothing();
            bool buscaDirecto = false;
            std::string descripcion, unidad, lote;
            double cantidad = 0;
            ado::Currency importe;
            int aviso = 0;
            if (!ExisteArticulo(codigo, encontrado, true, buscaDirecto, descripcion, "", unidad, "", cantidad, importe,
                                lote, "", aviso))
                return Trim(candidato);

            // In use as some other kind of code: search on from there.
            minimo = util.ConvierteDoble(candidato);
        }
        return {};
    } catch (...) {
        // Lets an unwind in progress go on to its handler; other errors end as an empty code.
        vb::RethrowIfUnwind();
        return {};
    }
}

}  // namespace items
