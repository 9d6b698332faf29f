#include "items/variants/variant_removal.h"

#include <algorithm>
#include <vector>

#include "database/db_dll.h"
#include "items/variants/variant_condition.h"
#include "platform/util/text.h"

namespace items::variantes {

using platform::text::Trim;

bool BorraVariantesArticulo(const std::string& Codigo) {
    auto& db = database::gDBPrincipal();
    const std::string consulta =
        "SELECT * FROM Quendaril WHERE " + condicionVariantes(Codigo, false) + " and not TalleDefault is null ";
    std::vector<std::string> variantes;
    ado::Recordset rs;
    db.gCnn.GetErrors().Clear();
    db.AbrirRecordset(consulta, rs);
    if (db.gCnn.GetErrors().Count() > 0) {
        db.CierraRecordset(rs);
        return false;
    }
    if (rs.State() == ado::adStateOpen) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::string v = rs("IDARTICULO").GetValue().AsText();
            if (std::count(v.begin(), v.end(), '|') == 3 && v.rfind(Trim(Codigo) + "|", 0) == 0) variantes.push_back(v);
        }
    }
    db.CierraRecordset(rs);
    for (const std::string& v : variantes) {
        const std::string c = database::DB_Dll::DentroDeLiteral(v);
        for (const std::string& s : {"DELETE FROM S_TA_EQUIV WHERE IDARTICULO = '" + c + "'",
                                     "DELETE FROM Tormiral_BORRADOR WHERE IDARTICULO = '" + c + "'",
                                     "DELETE FROM Quendaril WHERE IDARTICULO = '" + c + "'"}) {
            db.EjecutaConsultaSQL(s);
            if (db.UltimaSentenciaFallo() || db.gCnn.GetErrors().Count() > 0) return false;
        }
    }
    return true;
}

}  // namespace items::variantes
