// The retail window on the retail station's own database (demoretail as
// `make run-retail` builds it), in the es_AR locale, driven by a clerk with
// real keys: the window opened and shown, articles typed into the code field,
// stored values read back past the window.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>

#include <memory>
#include <optional>
#include <string>

#include "items/forms/field_values.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "support/test_db.h"

namespace itemstest {

// The text of a sale list's (or group's) cell in the sale grid, under the
// titled column; "<sin celda>" when there is none.
inline std::string CeldaDeVentas(items::ventana::FrmMA_ArticulosSuper& w, const std::string& lista,
                                 const std::string& titulo) {
    platform::ui::FlexGrid& g = *InteriorRetail::MSFlexGrid6(w);
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols() && platform::text::Trim(g.TextMatrix(r, 0)) == lista; ++c)
            if (platform::text::Trim(g.TextMatrix(0, c)) == titulo) return g.TextMatrix(r, c);
    return "<sin celda>";
}

// The station's database in place of the fixture's, before it is opened.
struct BaseDeLaEstacion {
    BaseDeLaEstacion(const std::string& archivo, bool dispersa) {
        testsupport::CopiaPlantilla(archivo, testsupport::Estacion::Retail, dispersa);
    }
};

class EstacionRetail : public VentanaRetail {
protected:
    BaseDeLaEstacion estacion_{db_.path(), Dispersa()};
    const char* Locale() const override { return "es_AR.UTF-8"; }
    virtual bool Dispersa() const { return false; }

    // The window opened and shown as on a desk (leaving the bar-code box of an
    // article without picture asks for a code to download one; the clerk
    // cancels it).
    items::ventana::FrmMA_ArticulosSuper& AbreVentana() {
        op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
        auto& w = Abre();
        empleado_ = std::make_unique<clerk::Empleado>(w);
        empleado_->Muestra();
        return w;
    }
    clerk::Empleado& e() { return *empleado_; }
    // The article typed into the code field, Enter.
    void CargaArticulo(const std::string& codigo) {
        e().Entra(w_->txtFields[0]);
        if (auto* campo = qobject_cast<QLineEdit*>(w_->txtFields[0])) campo->selectAll();
        e().Escribe(QString::fromStdString(codigo));
        e().Tecla(Qt::Key_Return);
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_)) << codigo;
    }

    static std::string K(const std::string& codigo) {
        return codigo.size() < 25 && !codigo.empty() && std::isdigit(static_cast<unsigned char>(codigo[0]))
                   ? std::string(25 - codigo.size(), ' ') + codigo
                   : codigo;
    }
    // A column of the article as stored: its plain text, "<null>", or "<sin fila>".
    std::string Columna(const std::string& codigo, const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM Quendaril WHERE IDARTICULO = '" + K(codigo) + "'", directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : v.ToString();
    }
    // Whether the window's field shows the amount the article stores (NULL
    // shown empty or 0).
    bool CampoComoGuardado(const std::string& codigo, const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM Quendaril WHERE IDARTICULO = '" + K(codigo) + "'", directa_);
        if (rs.Eof()) return false;
        const ado::Value& v = rs("V").GetValue();
        const ado::Currency guardado = v.IsNull() ? ado::Currency() : v.ToCurrency();
        const std::optional<ado::Currency> mostrado = items::ventana::LeeImporte(w_->TextoCampo(columna));
        EXPECT_TRUE(mostrado) << columna << ": " << w_->TextoCampo(columna);
        return mostrado && *mostrado == guardado;
    }

    std::unique_ptr<clerk::Empleado> empleado_;
};

}  // namespace itemstest
