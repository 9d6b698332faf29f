// An item window on a fresh demo database, for the window's tests: the
// station's INI in a private folder and section "PC|PRUEBA", the command line
// and the extra parameter cleared, the program's end observable, and
// optionally a station locale taken from the test's parameter. The window's
// type is the fixture's parameter; VentanaArticulos is the standard window's.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <type_traits>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_interior.h"
#include "platform/ado/ado.h"
#include "platform/util/program_end.h"
#include "platform/util/regional.h"
#include "session/config_fixture.h"
#include "session/startup.h"
#include "session/startup_values.h"
#include "support/env_guard.h"

namespace itemstest {

template <class Ventana>
class VentanaDeArticulos : public sessiontest::ConBaseDeDatos {
public:
    void SetUp() override {
        ConBaseDeDatos::SetUp();
        BaseAbierta();
        if (const char* locale = Locale())
            regional_ = std::make_unique<platform::RegionalGuard>(platform::Regional::DeLocale(locale));
        ini_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_INI", carpeta_.path());
        seccion_ = session::gSeccionIni;
        session::gSeccionIni = "PC|PRUEBA";
        session::LineaComando().clear();
        session::gParametroAdicional.clear();
        // The quick creation's state as a new run has it, whatever window ran before.
        items::altarapida::EstadoAlta() = items::altarapida::EstadoAltaRapida{};
        std::ofstream f(carpeta_.file("ZT471ko.INI"));
        f << "[PC|PRUEBALimpiarPantallaDeArticulos]\r\nValor=" << (LimpiaPantalla() ? 1 : 0) << "\r\n";
    }
    void TearDown() override {
        if (w_) w_->hide();
        w_.reset();
        session::gSeccionIni = seccion_;
        regional_.reset();
        ConBaseDeDatos::TearDown();
    }

    void Configura(const std::string& clave, const std::string& valor) {
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '" + clave + "', '" + valor +
                "')");
        session::ReiniciaConfiguracion();
    }
    // An UPDATE of an item as stored, article 101 unless told.
    void Articulo(const std::string& asignaciones, const std::string& codigo = "                      101") {
        Ejecuta("UPDATE Quendaril SET " + asignaciones + " WHERE IDARTICULO = '" + codigo + "'");
    }
    // The window built and, where it has its start-up, loaded.
    Ventana& Abre() {
        w_ = std::make_unique<Ventana>();
        if constexpr (requires(Ventana& v) { v.Form_Load(); }) w_->Form_Load();
        return *w_;
    }
    // Enter on the code field with the code typed in.
    void EnterCodigo(const std::string& codigo) {
        items::PonTextoControl(w_->txtFields[0], codigo);
        int key = 13;
        itemstest::InteriorBase::txtFields_KeyDown(*w_, 0, key, 0);
    }
    // A text put in the field bound to the column as it stands, no check run.
    void Pon(const std::string& columna, const std::string& texto) { items::PonTextoControl(w_->Campo(columna), texto); }
    std::string T(const std::string& columna) const { return w_->TextoCampo(columna); }
    // A column of an article's row in a price list of a type ("V" sale, "C"
    // purchase), as ValorEnBits reads it.
    std::string DeLista(const std::string& articulo, const std::string& lista, const std::string& tipo,
                        const std::string& columna) {
        return ValorEnBits("SELECT " + columna + " FROM Tormiral WHERE IDARTICULO = '" + articulo + "' AND IDLISTA = '" +
                           lista + "' AND TIPOLISTA = '" + tipo + "'");
    }
    // The station's decimal separator.
    std::string S() const { return std::string(1, platform::RegionalEstacion().separadorDecimal); }

    testsupport::TestFolder carpeta_;
    std::unique_ptr<testsupport::EnvGuard> ini_;
    std::unique_ptr<platform::RegionalGuard> regional_;
    std::unique_ptr<Ventana> w_;
    platform::EndProgramGuard fin_;
    std::string seccion_;

protected:
    // Runs once the demo database is open, before the station is set up.
    virtual void BaseAbierta() {}
    // The station locale the test runs in; none keeps the current one.
    virtual const char* Locale() const { return nullptr; }
    // The station's choice of clearing the window after a save.
    virtual bool LimpiaPantalla() const { return true; }
};

class VentanaArticulos : public VentanaDeArticulos<items::ventana::FrmMA_Articulos> {};
class VentanaRetail : public VentanaDeArticulos<items::ventana::FrmMA_ArticulosSuper> {};

// The retail window as its start-up leaves it for a user with the price
// right: two decimals, its detail open as after a code typed.
inline items::ventana::FrmMA_ArticulosSuper& ConDetalle(items::ventana::FrmMA_ArticulosSuper& w) {
    InteriorBase::CantidadDecimales(w) = 2;
    InteriorBase::ModificaPrecios(w) = true;
    w.DetalleOn(true);
    return w;
}
// The retail window's article loaded as the code check loads it: the row of
// the code as stored made current, the code as typed in the code field.
inline items::ventana::FrmMA_ArticulosSuper& CargaRetail(items::ventana::FrmMA_ArticulosSuper& w,
                                                         const std::string& almacenado, const std::string& tecleado) {
    auto& db = database::gDBPrincipal();
    db.AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = " + db.SQLTexto(almacenado),
                      InteriorBase::rcsArticulo(w), db.gCnn);
    items::PonTextoControl(w.txtFields[0], tecleado);
    InteriorRetail::CargarRegistro(w);
    return w;
}

// The same window in the locale the test's parameter names: the parameter
// itself, or its member `locale`.
template <class Parametro = const char*>
class VentanaArticulosEnLocale : public VentanaArticulos, public testing::WithParamInterface<Parametro> {
protected:
    const char* Locale() const override {
        if constexpr (std::is_convertible_v<Parametro, const char*>)
            return this->GetParam();
        else
            return this->GetParam().locale;
    }
};

// A window for the tests of its commands, browse tab, lookups and free-code
// search: the station keeps the values after a save, and the operator, the
// window and the database file are reachable from helpers outside the fixture.
// VentanaFixture is the standard window's.
template <class Ventana>
class VentanaDeComandos : public VentanaDeArticulos<Ventana> {
public:
    platform::ui::ScriptedOperator& Op() { return this->op_; }
    Ventana& Win() { return *this->w_; }
    const std::string& Archivo() const { return this->db_.path(); }
    // A code as stored: right-aligned in 25 characters.
    static std::string K(const std::string& numero) { return std::string(25 - numero.size(), ' ') + numero; }
    // One column of an item as stored; "<sin fila>" when there is none.
    std::string DeArticulo(const std::string& codigo25, const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM Quendaril WHERE IDARTICULO = '" + codigo25 + "'", this->directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : v.ToString();
    }

protected:
    bool LimpiaPantalla() const override { return false; }
};
class VentanaFixture : public VentanaDeComandos<items::ventana::FrmMA_Articulos> {};

}  // namespace itemstest
