// The demo database with the item tables and the size and colour catalogues
// emptied, the station's folders private to the test, and helpers to put
// catalogue entries and variant articles into it, read them back, open the
// variants window on a parent and answer its timed message boxes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "items/variants/frm_art_talles.h"
#include "lookup/definition_file.h"
#include "lookup/frm_cons3/lib_frm_cons3.h"
#include "lookup/lookup_engine.h"
#include "platform/ui/flex_grid.h"
#include "platform/util/text.h"
#include "session/timed_message.h"
#include "support/env_guard.h"
#include "support/test_db.h"

namespace variantstest {

class ConCatalogos : public itemstest::ConArticulos {
protected:
    void SetUp() override {
        ConArticulos::SetUp();
        hogar_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_HOME", carpeta_.path());
        ini_ = std::make_unique<testsupport::EnvGuard>("QUENDARIL_INI", carpeta_.path());
        session::gTablaConfiguracion = "TA_CONFIGURACION";  // as the start-up leaves it
        Ejecuta(
            "DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' OR CLAVE LIKE 'TALLE_ART_%' OR CLAVE = "
            "'TIPO_LISTA_COLORES'");
    }
    void TearDown() override {
        ConArticulos::TearDown();
        ini_.reset();
        hogar_.reset();
    }

    static std::string Codigo(int n) { return n > 0 ? K(std::to_string(n)) : std::string(); }

    // A catalogue entry; code 0 leaves DESCRIPCION null.
    void Talle(const std::string& nombre, int codigo) {
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', " +
                Lit("TALLE_ART_" + nombre) + ", " + Lit(nombre) + ", " + LitONull(Codigo(codigo)) + ", 0)");
    }
    void Color(const std::string& nombre, int codigo, long color = 0) {
        Ejecuta(
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES "
            "('DATOS', " +
            Lit("COLOR_ART_" + nombre) + ", " + Lit(nombre) + ", " + Lit(std::to_string(color)) + ", " +
            LitONull(Codigo(codigo)) + ", 0)");
    }
    // The demo's catalogues: sizes S M L XL (1-4), colours BLANCO NEGRO ROJO AZUL (1-4).
    void CatalogosDemo() {
        Talle("S", 1);
        Talle("M", 2);
        Talle("L", 3);
        Talle("XL", 4);
        Color("BLANCO", 1, 16777215);
        Color("NEGRO", 2, 0);
        Color("ROJO", 3, 255);
        Color("AZUL", 4, 16711680);
    }

    // What a case leaves out is empty (NULL) or false.
    struct Var {
        std::string codigo;
        std::string sexo = {}, talle = {}, color = {};  // the defaults; empty stores NULL
        bool suspendido = false;
        std::string web = {};  // URL1; empty stores NULL
        std::string barra = {};
        std::string descripcion = {};
    };
    void Variante(const Var& v) {
        Ejecuta(
            "INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, CODIGOBARRA, Suspendido, URL1, "
            "SexoDefault, TalleDefault, ColorDefault) VALUES (" +
            Lit(v.codigo) + ", " + Lit(v.descripcion.empty() ? "VARIANTE " + v.codigo : v.descripcion) +
            ", 'UN', '   1', " + (v.barra.empty() ? std::string("NULL") : Lit(K(v.barra))) + ", " +
            (v.suspendido ? "1" : "0") + ", " + LitONull(v.web) + ", " + LitONull(v.sexo) + ", " + LitONull(v.talle) +
            ", " + LitONull(v.color) + ")");
    }

    // One column of an article as stored, trimmed; "<sin fila>" when none, "<null>" for NULL.
    std::string DeArticulo(const std::string& codigo, const std::string& columna) {
        ado::Recordset rs;
        rs.Open("SELECT " + columna + " AS V FROM Quendaril WHERE IDARTICULO = " + Lit(codigo), directa_);
        if (rs.Eof()) return "<sin fila>";
        const ado::Value& v = rs("V").GetValue();
        return v.IsNull() ? "<null>" : platform::text::Trim(v.AsText());
    }
    // The codes of the suspended articles, in code order.
    std::vector<std::string> Suspendidos() {
        std::vector<std::string> r;
        ado::Recordset rs;
        rs.Open("SELECT IDARTICULO FROM Quendaril WHERE Suspendido = 1 ORDER BY IDARTICULO", directa_);
        for (; !rs.Eof(); rs.MoveNext()) r.push_back(platform::text::Trim(rs("IDARTICULO").GetValue().AsText()));
        return r;
    }
    // The catalogue rows as "CLAVE|VALOR|code|VALORAUX" (code and colour trimmed), by key.
    std::vector<std::string> Catalogo() {
        std::vector<std::string> r;
        ado::Recordset rs;
        rs.Open(
            "SELECT CLAVE, VALOR, DESCRIPCION, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' OR "
            "CLAVE LIKE 'TALLE_ART_%' ORDER BY CLAVE",
            directa_);
        for (; !rs.Eof(); rs.MoveNext()) {
            auto t = [&](const char* c) {
                const ado::Value& v = rs(c).GetValue();
                return v.IsNull() ? std::string("<null>") : platform::text::Trim(v.AsText());
            };
            r.push_back(t("CLAVE") + "|" + t("VALOR") + "|" + t("DESCRIPCION") + "|" + t("VALORAUX"));
        }
        return r;
    }
    // Every row of the table as one text, for before-and-after comparisons.
    std::vector<std::string> Tabla(const std::string& tabla) {
        std::vector<std::string> r;
        ado::Recordset rs;
        rs.Open("SELECT * FROM " + tabla, directa_);
        for (; !rs.Eof(); rs.MoveNext()) {
            std::string fila;
            for (long i = 0; i < rs.GetFields().Count(); ++i) fila += rs.GetFields()[i].GetValue().AsText() + "|";
            r.push_back(fila);
        }
        std::sort(r.begin(), r.end());
        return r;
    }

    // The next timed message box: its text, title and picture (1 information,
    // 0 critical, 4 the general one) are checked, and it is closed.
    void Aviso(const std::string& texto, const std::string& titulo = "Aviso", int imagen = 1) {
        op_.OnModal("FrmMsgBox", [texto, titulo, imagen](QDialog& d) {
            auto& f = static_cast<session::FrmMsgBox&>(d);
            EXPECT_EQ(f.LblMensaje->text().toStdString(), texto);
            EXPECT_EQ(f.windowTitle().toStdString(), titulo);
            int vista = -1;
            for (int i = 0; i < 5; ++i)
                if (!f.Image1[static_cast<std::size_t>(i)]->isHidden()) vista = i;
            EXPECT_EQ(vista, imagen) << texto;
            return 1;
        });
    }

    testsupport::TestFolder carpeta_;

private:
    std::unique_ptr<testsupport::EnvGuard> hogar_, ini_;
};

// The variants window on a parent.
class VentanaVariantes : public ConCatalogos {
protected:
    void TearDown() override {
        if (w_) {
            w_->hide();
            w_.reset();
        }
        ConCatalogos::TearDown();
    }

    items::variantes::FrmArtTalles& Abre(const std::string& padre, const std::string& descripcion, bool lados = false,
                                         bool procedencia = false, const std::string& seleccionado = {}) {
        w_ = std::make_unique<items::variantes::FrmArtTalles>();
        w_->pCodArtPadre = padre;
        w_->pDescPadre = descripcion;
        w_->pLados = lados;
        w_->pCodArtSeleccionado = seleccionado;
        procedencia_ = procedencia;
        w_->UsaProcedenciaComoId = [this] { return procedencia_; };
        w_->Form_Load();
        w_->show();
        QCoreApplication::processEvents();
        return *w_;
    }

    static void Espera() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // The window open, active, on its grid, the grid holding the focus.
    items::variantes::FrmArtTalles& Muestra(const std::string& padre, const std::string& descripcion,
                                            bool procedencia = false) {
        items::variantes::FrmArtTalles& w = Abre(padre, descripcion, false, procedencia);
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(w.SSTab1->currentIndex(), 3);
        w.MSFlexGrid1->setFocus();
        Espera();
        return w;
    }

    // The demo's T-shirt: five variants and a suspended one.
    void Remera() {
        CatalogosDemo();
        Articulo("REM01", "REMERA LISA", "UN");
        Variante({"REM01|H|2|1", "H", "M", "BLANCO", false, "SI", "7792005120014"});
        Variante({"REM01|H|2|2", "H", "M", "NEGRO", false, "SI"});
        Variante({"REM01|H|3|1", "H", "L", "BLANCO"});
        Variante({"REM01|M|1|3", "M", "S", "ROJO"});
        Variante({"REM01|M|2|3"});  // defaults from the code
        Variante({"REM01|H|4|4", "H", "XL", "AZUL", true});
    }

    // The texts of a list, "[x]" before a ticked one.
    static std::vector<std::string> Lista(const QListWidget* l) {
        std::vector<std::string> r;
        for (int i = 0; i < l->count(); ++i)
            r.push_back((l->item(i)->checkState() == Qt::Checked ? "[x]" : "") + l->item(i)->text().toStdString());
        return r;
    }
    static void Tilda(QListWidget* l, const std::string& texto, bool tilde = true) {
        for (int i = 0; i < l->count(); ++i)
            if (platform::text::Trim(l->item(i)->text().toStdString()) == texto)
                l->item(i)->setCheckState(tilde ? Qt::Checked : Qt::Unchecked);
    }
    static void Destilda(QListWidget* l) {
        for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(Qt::Unchecked);
    }
    // Selects the entry and clicks it as the user does.
    static void Elige(QListWidget* l, const std::string& texto) {
        for (int i = 0; i < l->count(); ++i) {
            if (platform::text::Trim(l->item(i)->text().toStdString()) == texto) {
                l->setCurrentRow(i);
                emit l->itemClicked(l->item(i));
                return;
            }
        }
        ADD_FAILURE() << "no entry " << texto;
    }
    // The grid's rows below the header, "code|desc|sex|size|colour|web|susp", trimmed.
    std::vector<std::string> Filas() const {
        std::vector<std::string> r;
        const platform::ui::FlexGrid& g = *w_->MSFlexGrid1;
        for (int i = 1; i < g.Rows(); ++i) {
            auto t = [&](int c) { return platform::text::Trim(g.TextMatrix(i, c)); };
            r.push_back(t(2) + "|" + t(3) + "|" + t(4) + "|" + t(5) + "|" + t(6) + "|" + t(1) + "|" + t(10));
        }
        return r;
    }

    std::unique_ptr<items::variantes::FrmArtTalles> w_;
    bool procedencia_ = false;
};

// The window with the article lookup of F5 and "Buscar Articulo" defined,
// its dialog answered by the test, and articles to find beside the T-shirt.
class ConConsultaArticulos : public VentanaVariantes {
protected:
    void SetUp() override {
        VentanaVariantes::SetUp();
        auto& motor = lookup::gConsultas();
        rutaAnterior_ = motor.gRutaMascaraConsultas;
        usaAnterior_ = motor.gUsarMascarasConsultas;
        motor.gRutaMascaraConsultas = carpeta_.file("consultas.bvo");
        motor.gUsarMascarasConsultas = true;
        lookup::AgregaMascaras(carpeta_.file("consultas.bvo"),
                               {{"ARTICULOS", "Quendaril", "|DESCRIPCION|IDARTICULO|", ""}});
    }
    void TearDown() override {
        VentanaVariantes::TearDown();
        auto& motor = lookup::gConsultas();
        motor.gRutaMascaraConsultas = rutaAnterior_;
        motor.gUsarMascarasConsultas = usaAnterior_;
    }
    // The article lookup's dialog: the row of the code chosen, or cancelled.
    void EligeEnConsulta(const std::string& codigo) {
        op_.OnModal("Lib_FrmCons3", [codigo](QDialog& dlg) {
            auto& d = static_cast<lookup::Lib_FrmCons3&>(dlg);
            if (codigo.empty()) {
                d.CmdCancelar_Click();
                return d.result();
            }
            for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
                for (int c = 0; c < d.ListView1->columnCount(); ++c)
                    if (d.ListView1->topLevelItem(i)->text(c).trimmed().toStdString() == codigo)
                        d.ListView1->setCurrentItem(d.ListView1->topLevelItem(i));
            std::string vistos;
            for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
                for (int c = 0; c < d.ListView1->columnCount(); ++c)
                    vistos += "[" + d.ListView1->topLevelItem(i)->text(c).toStdString() + "]";
            EXPECT_NE(d.ListView1->currentItem(), nullptr) << codigo << " among " << vistos;
            d.CmdAceptar_Click();
            return d.result();
        });
    }
    // Articles to find beside the demo T-shirt.
    void Articulos() {
        Remera();
        Articulo("R2", "REMERA LISA ESTAMPADA", "UN", "7790000000101");
        Articulo("R3", "REMERA MANGA LISA", "UN");
        Articulo("Z1", "ZAPATILLA LONA", "UN", "7790000000200");
        Articulo("R4", "REMERA RAYADA", "UN");
    }

private:
    std::string rutaAnterior_;
    bool usaAnterior_ = false;
};

}  // namespace variantstest
