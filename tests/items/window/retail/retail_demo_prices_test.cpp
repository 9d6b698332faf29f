// The retail station's demo articles priced as the station prices them: for
// every article with a supplier list price, the window's price chain run over
// what the article stores gives back its stored cost, insurance and class
// prices, and its sale margin; every row of its sale lists carries that cost
// and the real mark-up the grid works out from the row's sale price. So a
// clerk's first edit of the chain moves only what the edit moves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "items/forms/price_fields.h"
#include "items/window/retail/price_chain_logic.h"
#include "items/window/retail/retail_station_fixture.h"
#include "items/window/retail/sale_grid_logic.h"
#include "items/services/rounding.h"
#include "session/config_store.h"
#include "session/session_config.h"

namespace {

using ado::Currency;
using CamposArticulo = class items::ventana::MapaCampos;
using items::ventana::TablaCeldas;

// The fields the chain reads and writes, as the article stores them.
const char* const kCampos[] = {"COSTO", "PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4", "PRECIO5", "PRECIO6", "PRECIO7",
                               "PRECIO8", "DTO1",    "DTO2",    "DTO3",    "DTO4",    "DTO5",    "DTO6",    "DTO7",
                               "DTO8",  "DTO9",    "REC1",    "REC2",    "REC3",    "IMPUESTOS", "PORCSEGURO",
                               "TASAIVA", "UTILIDAD", "POLITICAPRECIOS"};

class PreciosDeLaEstacion : public itemstest::EstacionRetail {
protected:
    const char* Locale() const override { return "C"; }

    // A stored value as the window shows an amount or a code: plain text,
    // NULL empty, dates in the station's form.
    static std::string Texto(const ado::Value& v) {
        if (v.IsNull() || v.IsEmpty()) return "";
        if (v.type() == ado::Value::Type::Date) return v.ToDate().ToDisplay();
        return platform::text::Trim(v.ToString());
    }
    struct Articulo {
        std::string codigo;
        CamposArticulo campos;
        std::map<std::string, std::string> guardado;
    };
    std::vector<Articulo> ConListaDeProveedor() {
        std::vector<Articulo> v;
        ado::Recordset rs;
        rs.Open("SELECT * FROM Quendaril WHERE PRECIO1 IS NOT NULL ORDER BY IDARTICULO", directa_);
        for (; !rs.Eof(); rs.MoveNext()) {
            Articulo a;
            a.codigo = rs("IDARTICULO").GetValue().ToString();
            for (const char* c : kCampos) {
                a.guardado[c] = Texto(rs(c).GetValue());
                a.campos.FijaTexto(c, a.guardado[c]);
            }
            for (const char* c : {"FhDtoDesde", "FhDtoHasta"}) a.campos.FijaTexto(c, Texto(rs(c).GetValue()));
            a.campos.exento = rs("Exento").GetValue().ToBool();
            v.push_back(std::move(a));
        }
        return v;
    }
    items::ventana::AjustesPrecios Ajustes() const {
        items::ventana::AjustesPrecios a;
        a.clasePrecioListaProv = "1";  // none configured: the retail window's list class
        a.clasePrecioVenta = platform::text::Trim(session::Cfg("ClasePrecioVenta"));
        a.cantidadDecimalesArticulos = 2;
        a.piva = Currency::FromInt(21);
        return a;
    }
    static bool MismoImporte(const std::string& a, const std::string& b) {
        const auto la = items::ventana::LeeImporte(a), lb = items::ventana::LeeImporte(b);
        return la && lb && *la == *lb;
    }
    // The day the demo's prices stand for: inside every discount window.
    const ado::DateTime hoy_ = ado::DateTime::FromParts(2026, 12, 15);
};

TEST_F(PreciosDeLaEstacion, EveryListPricedArticleIsWhatTheChainMakesOfIt) {
    const std::vector<Articulo> articulos = ConListaDeProveedor();
    ASSERT_GE(articulos.size(), 50u);
    for (const Articulo& a : articulos) {
        SCOPED_TRACE(a.codigo);
        CamposArticulo campos = a.campos;
        const auto r = items::ventana::RecalculaPrecios(campos, Ajustes(), hoy_);
        ASSERT_FALSE(r.hayError) << r.mensaje;
        for (const char* c : {"COSTO", "PRECIO1", "PRECIO2", "PRECIO3", "PRECIO4", "PRECIO5", "PRECIO6", "PRECIO7",
                              "PRECIO8", "PORCSEGURO"})
            EXPECT_TRUE(MismoImporte(campos.Texto(c), a.guardado.at(c).empty() ? "0" : a.guardado.at(c)) ||
                        (a.guardado.at(c).empty() && campos.Texto(c).empty()))
                << c << ": the chain gives " << campos.Texto(c) << ", stored " << a.guardado.at(c);
        // The freight is no more than a share of the cost.
        const Currency costo = *items::ventana::LeeImporte(a.guardado.at("COSTO"));
        const Currency flete = items::ventana::LeeImporte(a.guardado.at("PRECIO2")).value_or(Currency());
        EXPECT_LE(flete.ToDouble(), costo.ToDouble() * 0.2);
        // The sale margin is the one the sale price gives over the cost.
        if (const auto margen = items::ventana::MargenVenta(campos, Ajustes()))
            EXPECT_TRUE(MismoImporte(*margen, a.guardado.at("UTILIDAD")))
                << "margin " << *margen << ", stored " << a.guardado.at("UTILIDAD");
    }
}

TEST_F(PreciosDeLaEstacion, EverySaleRowCarriesItsArticlesCostAndTheMarkUpItsPriceGives) {
    items::LeeRedondeoArticulos();
    int filas = 0;
    for (const Articulo& a : ConListaDeProveedor()) {
        ado::Recordset rs;
        rs.Open("SELECT P.IDLISTA, P.NOMBRE, P.COSTO, P.PRECIO4, P.Utilidad, P.CONIVA FROM Tormiral P INNER JOIN "
                "TormiralCAB C ON C.IDLISTA = P.IDLISTA AND C.TIPOLISTA = P.TIPOLISTA WHERE P.TIPOLISTA = 'V' AND "
                "C.ACTUALIZABASE <> 1 AND P.IDARTICULO = '" + a.codigo + "'",
                directa_);
        for (; !rs.Eof(); rs.MoveNext()) {
            SCOPED_TRACE(platform::text::Trim(a.codigo) + " " + Texto(rs("NOMBRE").GetValue()));
            ++filas;
            EXPECT_TRUE(MismoImporte(Texto(rs("COSTO").GetValue()), a.guardado.at("COSTO")));
            const std::string precio = Texto(rs("PRECIO4").GetValue());
            if (precio.empty()) continue;
            // The grid's own recalculation of the row, as a load makes it.
            TablaCeldas t = {{"LISTA O GRUPO", "MKTEORICO", "MK REAL", "VENTA", "ConIVA", "", "ID"},
                             {"L", "0", Texto(rs("Utilidad").GetValue()), precio,
                              rs("CONIVA").GetValue().ToBool() ? "1" : "0", "L", "1"}};
            items::ventana::CalculoGrilla k;
            k.costo = *items::ventana::LeeImporte(a.guardado.at("COSTO"));
            k.campos.FijaTexto("TasaIVA", a.guardado.at("TASAIVA"));
            k.ajustes = Ajustes();
            k.tituloVenta = "VENTA";
            items::ventana::CalculaUtilidadGrid(t, k);
            EXPECT_TRUE(MismoImporte(t[1][2], Texto(rs("Utilidad").GetValue())))
                << "the grid shows " << t[1][2] << ", stored " << Texto(rs("Utilidad").GetValue());
        }
    }
    EXPECT_GE(filas, 15);
}

}  // namespace
