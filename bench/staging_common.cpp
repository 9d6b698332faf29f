#include "staging_common.h"

#include <tuple>
#include <vector>

#include "database/db_dll.h"
#include "printing/staging/voucher_staging.h"

namespace bench {

MedidaPreparacion MidePreparacion(const std::string& nombre, const std::function<void(const std::string&)>& prepara,
                                  const std::function<std::function<bool()>(SesionDelBanco&)>& arma,
                                  const std::string& condicion, long esperadas,
                                  const std::function<void()>& ademas, bool hogar) {
    std::string base;
    BaseDemoCopiada(
        nombre,
        [&](const std::string& b) {
            base = b;
            prepara(b);
        },
        hogar);
    std::string capa, cruda;
    const auto restaura = [&] { std::tie(capa, cruda) = CopiasDeLaBase(base); };

    MedidaPreparacion m;
    std::vector<std::string> trazadas;
    const auto corre = [&] {
        return EnSesion(capa, /*trazada=*/true, [&](SesionDelBanco& sesion) {
            const std::function<bool()> llamada = arma(sesion);
            bool preparado = false;
            const double t = SegundosTrazados(trazadas, [&] { preparado = llamada(); });
            ado::Recordset rs;
            sesion.principal.AbrirRecordset("SELECT COUNT(*) AS N FROM AUX_MV_CPTE WHERE Usuario = " +
                                                sesion.principal.SQLTexto(printing::ClaveEstacion()) + " AND " +
                                                condicion,
                                            rs);
            m.limpio = m.limpio && preparado && rs.State() == ado::adStateOpen &&
                       rs("N").GetValue().AsText() == std::to_string(esperadas);
            sesion.principal.CierraRecordset(rs);
            m.limpio = m.limpio && sesion.OperadorLimpio();
            return t;
        });
    };
    std::size_t sentencias = 0;
    const auto repite = [&] {
        return SegundosDeLotes(cruda, {trazadas}, sentencias) + (ademas ? Segundos(ademas) : 0.0);
    };
    m.corridas = EnPares(corre, repite, kCorridas, restaura);
    m.sentencias = trazadas.size();
    return m;
}

}  // namespace bench
