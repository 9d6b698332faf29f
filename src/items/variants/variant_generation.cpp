/*
 * Composes the code and description of a variant and suspends the stored variants that share one
 * part of their code. The suspension reads the candidates first, filters them here by their parts,
 * and then sends a single update for the codes kept.
 */
#include "items/variants/variant_generation.h"

#include <vector>

#include "database/db_dll.h"
#include "items/variants/catalogs.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"

namespace items::variantes {

using platform::text::Trim;
using platform::text::UCase;

std::string CodigoVariante(const std::string& CodigoPadre, const std::string& Sexo, const std::string& CodigoTalle,
                           const std::string& CodigoColor) {
    return Trim(Trim(CodigoPadre) + "|" + Sexo + "|" + Trim(CodigoTalle) + "|" + Trim(CodigoColor));
}

std::size_t Caracteres(const std::string& Texto) { return platform::text::CharCount(Texto); }

std::string DescripcionVariante(const std::string& DescripcionPadre, const std::string& Sexo, const std::string& Talle,
                                const std::string& Color) {
    std::string d = Trim(DescripcionPadre) + " ";
    if (!platform::text::IEquals(Sexo, "U")) d += Sexo + " ";
    return d + Talle + " " + Color;
}

int SuspendeVariantes(const std::string& CondicionVariantes, ParteVariante Parte, const std::string& Objetivo,
                      const std::function<void(const std::string&)>& Avance) {
    auto& db = database::gDBPrincipal();
    auto& util = platform::suite::gUtilGeneral();
    const std::string objetivo = UCase(Trim(Objetivo));
    std::vector<std::string> codigos;
    ado::Recordset rs;
    db.AbrirRecordset(
        "select idarticulo,suspendido from quendaril where " + CondicionVariantes + " order by idarticulo", rs);
    if (rs.State() == ado::adStateOpen) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::string codigo = util.ValorNoNulo(rs("IdArticulo")).AsText();
            if (Avance) Avance(codigo);
            const std::vector<std::string> partes = PartesCodigo(codigo);
            // The enum value serves below as the index into the parts (0 is the parent), so a code
            // with fewer parts could be read past its end.
            if (partes.size() != 4) continue;
            const ado::Value& s = rs("suspendido").GetValue();
            // A NULL flag is passed over too: "SUSPENDIDO = 0" in the update would not match it,
            // and the returned count would be too high.
            if (s.IsNull() || s.IsEmpty() || s.ToDouble() != 0) continue;
            // With Parte Talle and Objetivo "3", "REM01|H|3|12" is kept and "REM01|H|13|12" is
            // not, because whole parts are compared.
            if (UCase(Trim(partes[static_cast<std::size_t>(Parte)])) == objetivo) codigos.push_back(codigo);
        }
    }
    db.CierraRecordset(rs);
    if (codigos.empty()) return 0;
    // One statement: the variants of the item are suspended together or not at all.
    std::string lista;
    for (const std::string& c : codigos) lista += (lista.empty() ? "" : ",") + db.SQLTexto(c);
    db.EjecutaConsultaSQL("UPDATE QUENDARIL SET SUSPENDIDO = 1 WHERE SUSPENDIDO = 0 AND IDARTICULO IN (" + lista + ")");
    // The result counts the codes listed, not rows reported by the database; 0 means either
    // nothing to suspend or a failed update.
    return db.UltimaSentenciaFallo() ? 0 : static_cast<int>(codigos.size());
}

}  // namespace items::variantes
