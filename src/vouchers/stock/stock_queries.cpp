// How much of an article is in stock: in a unit and an equivalent unit, in
// one lot of a deposit, and by any mix of deposit, lot, series and position.
// Read only; every key goes into the statements through the data layer's
// quoting, in the fixed widths the stock tables keep.
#include "database/db_dll.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"
#include "vouchers/cmn_cptes.h"
#include "vouchers/numbering/stock_helpers.h"

namespace vouchers {
namespace consulta_stock {
namespace {

using platform::suite::AnchoFijo;
using platform::text::IEquals;
using platform::text::Trim;

bool Ignorar(const std::string& valor) { return IEquals(valor, "Ignorar"); }

// A filter applies when it is neither blank nor "Ignorar".
bool Filtra(const std::string& valor) { return !Trim(valor).empty() && !Ignorar(valor); }

vb::ErrorHandler Manejador(const char* rutina) {
    return [rutina](const vb::ErrObject& e) { return database::gDBPrincipal().TratamientoErrores(e, {}, rutina); };
}

// The column as a Boolean; a Null is no answer.
std::optional<bool> Bandera(const ado::Recordset& rs, const char* columna) {
    const ado::Value& v = rs(columna).GetValue();
    if (v.IsNull() || v.IsEmpty()) return std::nullopt;
    return v.ToBool();
}

// The stock of one lot of a deposit; a blank lot: the stock held without lot.
std::string SaldoDeLote(const std::string& IdArticulo, const std::string& IdDeposito, const std::string& NroLote) {
    const auto& db = database::gDBPrincipal();
    std::string s = " SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES  WHERE IDARTICULO = " +
                    db.SQLTexto(AnchoFijo(Trim(IdArticulo), 25)) +
                    " AND IdDeposito = " + db.SQLTexto(AnchoFijo(IdDeposito, 4)) + " ";
    if (NroLote.empty())
        s += " AND (NroLote = '' OR NROLOTE IS NULL)";
    else
        s += " AND NroLote = " + db.SQLTexto(AnchoFijo(Trim(NroLote), 25)) + " ";
    return s;
}

// Whether the article is managed by series numbers and by lots.
std::string MarcasDeSerieYLote(const std::string& IdArticulo) {
    return "SELECT USASERIE, USALOTE FROM Quendaril WHERE IDARTICULO = " +
           database::gDBPrincipal().SQLTexto(AnchoFijo(Trim(IdArticulo), 25)) + " ";
}

// The rows of the article under the filters that apply; a series-only article
// counts only rows without lot, a lot-only article only rows without series.
std::string CondicionDeStock(const std::string& IdArticulo, const std::string& IdDeposito, const std::string& NroLote,
                             const std::string& NroSerie, const std::string& IdPosicion, std::optional<bool> UsaSerie,
                             std::optional<bool> UsaLote) {
    const auto& db = database::gDBPrincipal();
    std::string c = " WHERE IDARTICULO = " + db.SQLTexto(AnchoFijo(Trim(IdArticulo), 25));
    if (Filtra(IdDeposito)) c += " AND IdDeposito = " + db.SQLTexto(AnchoFijo(IdDeposito, 4)) + " ";
    if (Filtra(NroLote)) c += " AND NroLote = " + db.SQLTexto(AnchoFijo(Trim(NroLote), 25)) + " ";
    if (Filtra(NroSerie)) c += " AND NroSerie = " + db.SQLTexto(AnchoFijo(Trim(NroSerie), 25)) + " ";
    if (Filtra(IdPosicion)) c += " AND IdPosicion = " + db.SQLTexto(AnchoFijo(Trim(IdPosicion), 15)) + " ";
    if (UsaSerie && UsaLote) {
        if (*UsaSerie && !*UsaLote) c += " AND NroLote is NULL ";
        if (*UsaLote && !*UsaSerie) c += " AND NroSerie is NULL ";
    }
    return c;
}

}  // namespace
}  // namespace consulta_stock


void ClsCmnCptes::ObtieneStockxEquiv(std::string& IdDeposito, std::string& IdArticulo, std::string& UdBase,
                                     std::string& udEquivBuscada, double& StockUdBase, double& StockEquiv) {
    double stock = 0;
    numeracion::ControlStock(IdDeposito, IdArticulo, UdBase, stock);
    StockUdBase = stock;
    if (udEquivBuscada.empty()) {
        StockEquiv = 0;
        return;
    }
    std::string unidad = UdBase;
    StockEquiv = numeracion::ConvierteCantidadUnidad(IdArticulo, unidad, StockUdBase, udEquivBuscada);
}

double ClsCmnCptes::ObtieneStockLOTE(std::string& IdArticulo, std::string& IdDeposito, std::string& NroLote) {
    auto& db = database::gDBPrincipal();
    ado::Recordset rs;
    double saldo = 0;
    vb::RunSteps(
        {
            [&] { db.AbrirRecordset(consulta_stock::SaldoDeLote(IdArticulo, IdDeposito, NroLote), rs); },
            [&] { saldo = rs.Eof() ? 0 : numeracion::CantidadDe(rs("SaldoStock")); },
        },
        consulta_stock::Manejador("ObtieneStockLOTE"));
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
    return saldo;
}

double ClsCmnCptes::ObtieneStock(std::string& IdArticulo, std::string& IdDeposito, std::string& NroLote,
                                 std::string& NroSerie, std::string& IdPosicion, std::string& IdUnidad) {
    auto& db = database::gDBPrincipal();
    double saldo = 0;
    if (consulta_stock::Ignorar(NroLote) && consulta_stock::Ignorar(NroSerie)) {
        vb::RunSteps(
            {
                [&] {
                    if (consulta_stock::Ignorar(IdDeposito))
                        IdDeposito =
                            platform::suite::AnchoFijo(platform::text::Trim(session::Cfg("DepositoDefault")), 4);
                },
                [&] {
                    if (!consulta_stock::Ignorar(IdUnidad)) return;
                    const ado::Value u =
                        db.DatosTabla("Quendaril", platform::text::Trim(IdArticulo), "IdUnidad", "IdArticulo");
                    const std::string unidad = u.IsNull() ? std::string() : u.AsText();
                    IdUnidad = platform::suite::AnchoFijo(platform::text::Trim(unidad), 4);
                },
                [&] { numeracion::ControlStock(IdDeposito, IdArticulo, IdUnidad, saldo); },
            },
            consulta_stock::Manejador("ObtieneStock"));
        return saldo;
    }
    ado::Recordset rs;
    std::optional<bool> usaSerie;
    std::optional<bool> usaLote;
    std::string condicion;
    vb::RunSteps(
        {
            [&] { db.AbrirRecordset(consulta_stock::MarcasDeSerieYLote(IdArticulo), rs); },
            [&] {
                // An article missing from the item view fails here.
                usaSerie = consulta_stock::Bandera(rs, "USASERIE");
                usaLote = consulta_stock::Bandera(rs, "USALOTE");
            },
            [&] {
                db.CierraRecordset(rs);
                condicion = consulta_stock::CondicionDeStock(IdArticulo, IdDeposito, NroLote, NroSerie, IdPosicion,
                                                        usaSerie, usaLote);
            },
            [&] {
                db.AbrirRecordset(" SELECT SUM(CANTIDAD) AS SaldoStock FROM STK_SERIES_Y_LOTES " + condicion, rs);
            },
            [&] { saldo = rs.Eof() ? 0 : numeracion::CantidadDe(rs("SaldoStock")); },
        },
        consulta_stock::Manejador("ObtieneStock"));
    vb::ResumeNext([&] { db.CierraRecordset(rs); });
    return saldo;
}

}  // namespace vouchers
