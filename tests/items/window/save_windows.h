// The save fixtures of both item windows on the demo database: the station's
// locale and back end (the main connection through the SQLite ODBC driver
// where told), every table the window's save writes, and the changed article
// each window's tests share.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>

#include <span>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/retail/save_logic.h"
#include "items/window/save_fixture.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "platform/suite/util_general.h"
#include "platform/ui/flex_grid.h"
#include "support/env_guard.h"

namespace itemstest {

// The station's locale, and the main connection through the SQLite ODBC driver.
struct Entorno {
    const char* locale;
    bool odbc;
};
inline constexpr Entorno kEntornos[] = {{"C", false}, {"es_AR.UTF-8", false}, {"es_AR.UTF-8", true}};
inline std::string NombreDeEntorno(const Entorno& e) {
    return std::string(e.locale[0] == 'C' ? "C" : "esAR") + (e.odbc ? "_odbc" : "");
}

// A code as stored, right-aligned in `n` characters.
inline std::string Codigo(const std::string& c, int n = 25) { return platform::suite::gUtilGeneral().AnchoFijo(c, n); }

// A window's save on the station the test's `Est` names.
template <class Ventana>
class GrabacionDe : public ConGrabacion<VentanaDeArticulos<Ventana>> {
protected:
    virtual Entorno Est() const = 0;
    const char* Locale() const override { return Est().locale; }
    void BaseAbierta() override {
        if (Est().odbc) {
            database::LiberaInstancias();
            this->AbrirPrincipal("Driver=SQLite3;Database=" + this->db_.path() + ";");
        }
    }
};

// The standard window: pictures go to a folder of the test's own.
class GrabaEstandar : public GrabacionDe<items::ventana::FrmMA_Articulos> {
protected:
    void SetUp() override {
        GrabacionDe::SetUp();
        Configura("RutaImagenes", imagenes_.path());
    }
    std::span<const char* const> TablasGrabadas() const override {
        static const char* const kTablas[] = {
            "Quendaril", "S_TA_EQUIV", "V_MA_ARTCATREL",   "V_MA_INSUMOS",   "V_MA_INSUMOSTAREAS",
            "Drelkamor", "Tormiral",   "TormiralCAB",      "Tormiral_BORRADOR", "Quendaril_REL",
            "TA_CONFIGURACION",        "V_TA_FAMILIAS",    "v_ta_politicaprecios"};
        return kTablas;
    }

    // The article loaded as Enter on its code loads it.
    items::ventana::FrmMA_Articulos& Carga(const std::string& codigo) {
        if (!w_) Abre();
        EnterCodigo(codigo);
        return *w_;
    }
    // Article 8 loaded and changed: a new description, cost, categories,
    // components, a task, a unit and a document.
    void CambiaArticulo() {
        Carga("8");
        ASSERT_TRUE(InteriorBase::ArticuloCargado(*w_));
        ASSERT_FALSE(InteriorBase::HayError(*w_));
        Pon("descripcion", "LAMPARA LED 9W D'ANGELO");
        Pon("Costo", "1900,5");
        Pon("UD_CPRA", "DOC");
        InteriorBase::TxtCoeficiente(*w_)[0]->setText("12");
        InteriorBase::Categorias(*w_) = {"", "1", "10"};
        InteriorBase::MSFlexGrid2(*w_)->SetRows(3);
        const char* comp[][5] = {{"3", "TORNILLO", "UN", "2", "1"}, {"*", "ZOCALO E27", "UN", "1", "0"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 5; ++c) InteriorBase::MSFlexGrid2(*w_)->SetTextMatrix(r + 1, c, comp[r][c]);
        InteriorBase::MSFlexGrid4(*w_)->SetRows(2);
        InteriorBase::MSFlexGrid4(*w_)->SetTextMatrix(1, 0, "ETIQ");
        InteriorBase::MSFlexGrid4(*w_)->SetTextMatrix(1, 1, "ETIQUETADO");
        InteriorBase::MSFlexGrid4(*w_)->SetTextMatrix(1, 2, "12");
        InteriorBase::MSFlexGrid4(*w_)->SetTextMatrix(1, 3, "30");
        InteriorEstandar::Documentos(*w_)->DocumentosRelacionados = {
            {"  ", ""}, {"/srv/docs/led9.pdf", "Ficha tecnica"}, {"  ", ""}};
    }
    // A new article typed in: unit, cost, a purchase unit of six, two
    // categories, a component and a task.
    void NuevoArticulo(const std::string& codigo, const std::string& descripcion) {
        if (!w_) Abre();
        InteriorBase::EsNuevo(*w_) = true;
        Pon("IdArticulo", codigo);
        Pon("descripcion", descripcion);
        Pon("IdUnidad", "UN");
        Pon("Costo", "2500" + S() + "75");
        Pon("UD_CPRA", "CJ");
        InteriorBase::TxtCoeficiente(*w_)[0]->setText("6");
        InteriorBase::Categorias(*w_) = {"", "10", "11"};
        InteriorBase::MSFlexGrid2(*w_)->SetRows(2);
        const char* comp[5] = {"3", "TORNILLO", "UN", "2", "1"};
        for (int c = 0; c < 5; ++c) InteriorBase::MSFlexGrid2(*w_)->SetTextMatrix(1, c, comp[c]);
        InteriorBase::MSFlexGrid4(*w_)->SetRows(2);
        InteriorBase::MSFlexGrid4(*w_)->SetTextMatrix(1, 0, "ETIQ");
        InteriorBase::MSFlexGrid4(*w_)->SetTextMatrix(1, 2, "3");
        op_.AnswerMsgBox(platform::ui::vbYes).Title("ATENCIÓN");  // into every sale list
    }

    testsupport::TestFolder imagenes_;
};

// The retail window as the code check leaves it: two decimals, prices
// editable, its detail open.
class GrabaRetailBase : public GrabacionDe<items::ventana::FrmMA_ArticulosSuper> {
protected:
    std::span<const char* const> TablasGrabadas() const override {
        static const char* const kTablas[] = {"Quendaril",          "S_TA_EQUIV", "V_MA_ARTCATREL",   "V_MA_INSUMOS",
                                              "V_MA_INSUMOSTAREAS", "Tormiral",   "Tormiral_BORRADOR", "Drelkamor"};
        return kTablas;
    }

    items::ventana::FrmMA_ArticulosSuper& Ventana() { return w_ ? *w_ : ConDetalle(Abre()); }
    // The article's row made current and loaded, as the code check does.
    items::ventana::FrmMA_ArticulosSuper& Carga(const std::string& codigo) {
        return CargaRetail(Ventana(), Codigo(codigo), codigo);
    }

    // A list view as the lists tab fills it: blank, name, code; its ticks.
    static void Listas(QTreeWidget* v, const std::vector<items::ventana::ListaDeVista>& listas) {
        v->clear();
        v->setColumnCount(3);
        for (const auto& l : listas) {
            auto* item = new QTreeWidgetItem(v);
            item->setText(1, QString::fromStdString(l.nombre));
            item->setText(2, QString::fromStdString(l.codigo));
            item->setCheckState(0, l.marcada ? Qt::Checked : Qt::Unchecked);
        }
    }

    // Article 19 changed in every part the save writes: description,
    // categories, seven units, components, tasks, lists ticked and unticked,
    // the supplier's code.
    void CambiaArticulo() {
        auto& w = Carga("19");
        ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
        Pon("descripcion", "DULCE DE LECHE D'ELIA CLASICO 10KG");
        Pon("CodigoArtProveedor", "DDL-10B");
        InteriorBase::Categorias(w) = {"", "3", "5", "6"};
        const char* unidades[3][2] = {{"UD_CPRA", "CJ"}, {"UD_STOCK", "BL"}, {"UD_Tte", "BU"}};
        const char* coef[3] = {"12", "5", "20"};
        for (int i = 0; i < 3; ++i) {
            Pon(unidades[i][0], unidades[i][1]);
            InteriorBase::TxtCoeficiente(w)[static_cast<size_t>(i)]->setText(coef[i]);
        }
        const char* barras[4] = {"PQ", "DOC", "LT", "M3"};
        for (int i = 0; i < 4; ++i) {
            Pon("UMCB" + std::to_string(i + 1), barras[i]);
            InteriorBase::txtCoefEAN(w)[static_cast<size_t>(i)]->setText(
                QString::fromStdString(i == 2 ? "0" + S() + "5" : std::to_string(i + 2)));
        }
        InteriorBase::MSFlexGrid2(w)->SetRows(4);
        const std::string comp[3][4] = {{"3", "DESTORNILLADOR", "UN", "2"}, {"4", "TORNILLO", "CJ", "1" + S() + "5"},
                                        {"5", "CLAVO", "KG", "0"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) InteriorBase::MSFlexGrid2(w)->SetTextMatrix(r + 1, c, comp[r][c]);
        InteriorBase::MSFlexGrid4(w)->SetRows(3);
        const char* tareas[2][4] = {{"ETIQ", "ETIQUETADO D'ORO", "12", "30"}, {"CORT", "CORTE", "", ""}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) InteriorBase::MSFlexGrid4(w)->SetTextMatrix(r + 1, c, tareas[r][c]);
        InteriorRetail::ListasCargadas(w) = true;
        Listas(InteriorBase::LvwCompras(w), {{"MOLINOS SANTA ROSA S.A.", "0002", true},
                                             {"FERRETERA DEL LITORAL S.A.", "0001", true},
                                             {"YERBATERA MISIONERA S.R.L.", "LC17", false}});
        Listas(InteriorBase::LvwVentas(w), {{"LISTA MAYORISTA", "1", true}, {"LISTA MINORISTA", "2", false},
                                            {"LISTA DELIVERY", "20", true}});
    }
    // A new article typed in: unit, cost, a purchase unit of six, two
    // categories, a component, a task and two sale lists.
    void NuevoArticulo(const std::string& codigo, const std::string& descripcion) {
        auto& w = Ventana();
        InteriorBase::EsNuevo(w) = true;
        InteriorBase::ArticuloCargado(w) = false;
        Pon("IdArticulo", codigo);
        Pon("descripcion", descripcion);
        Pon("IdUnidad", "UN");
        Pon("Costo", "2500" + S() + "75");
        Pon("UD_CPRA", "CJ");
        InteriorBase::TxtCoeficiente(w)[0]->setText("6");
        InteriorBase::Categorias(w) = {"", "3", "4"};
        InteriorBase::MSFlexGrid2(w)->SetRows(2);
        const char* comp[4] = {"3", "DESTORNILLADOR", "UN", "2"};
        for (int c = 0; c < 4; ++c) InteriorBase::MSFlexGrid2(w)->SetTextMatrix(1, c, comp[c]);
        InteriorBase::MSFlexGrid4(w)->SetRows(2);
        InteriorBase::MSFlexGrid4(w)->SetTextMatrix(1, 0, "ETIQ");
        InteriorBase::MSFlexGrid4(w)->SetTextMatrix(1, 2, "3");
        InteriorRetail::ListasCargadas(w) = true;
        Listas(InteriorBase::LvwCompras(w), {});
        Listas(InteriorBase::LvwVentas(w), {{"LISTA MAYORISTA", "1", true}, {"LISTA MINORISTA", "2", true}});
    }
};

}  // namespace itemstest
