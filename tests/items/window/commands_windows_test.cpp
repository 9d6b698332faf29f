// The side-bar commands of both item windows, offscreen, with the operator
// scripted, over one table of how the windows differ: the flags each command
// leaves, whether the window is cleared, kept or closed, the boxes it shows and
// what reaches the database; a save with a new cost of item 3, a component of
// KIT-FIJ: the cost confirmation asked once before the save, and what it
// authorised (the dependents' new costs) committed with the article, as the
// propagation on the committed cost makes them, or undone with a save that
// fails after it; and a side-bar command that arrives while that save runs,
// which the save outlives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

#include "database/db_dll.h"
#include "items/costconfirm/frm_confirmar.h"
#include "items/services/cost_propagation.h"
#include "items/services/next_code.h"
#include "items/window/commands_fixture.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/retail/frm_ma_articulos_super.h"
#include "items/window/window_interior.h"
#include "platform/ado/sqlite_faults.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"

namespace {

using itemstest::InteriorBase;
using itemstest::InteriorEstandar;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

// Editada: shown as the user left it (the case's check says what it holds);
// Nueva: cleared, the demo's first free code in the code field, selected;
// Propuesta: the same with whatever code is free now.
enum class Queda { Limpia, Conserva, Cerrada, Nueva, Propuesta, Editada };

template <class T>
class TablaComandos;

template <class T>
struct Orden {
    const char* nombre;
    bool llamada;
    std::function<void(TablaComandos<T>&)> prepara;  // loads an item, edits it, scripts the prompts
    const char* clave;
    bool aceptar, cancelar, esNuevo, esBaja, cargado;
    int pasesConfirmar;
    Queda ventana;
    std::function<void(TablaComandos<T>&)> comprueba;  // what reached the database
};

// Where the two windows differ for their commands: the item loaded and edited,
// an item no other data uses, the boxes' texts, the cases only one window has.
struct DeEstandar {
    using Ventana = items::ventana::FrmMA_Articulos;
    static constexpr const char* kCodigo = "2";
    static constexpr const char* kDescripcion = "MAZA DE ACERO 1KG MANGO FIBRA";
    static constexpr const char* kEditada = "MAZA DE ACERO 1KG (REVISADA)";
    static constexpr const char* kLibre = "13";
    static constexpr const char* kTituloBaja = "Atención!";
    static constexpr const char* kCostoEnBorrador = "3150";  // a draft leaves the live cost alone
    static constexpr const char* kUsado =
        "El artículo 2 tiene movimientos de stock (2), reservas (1), existencias por depósito (1), "
        "líneas de comprobantes de venta (1); no se puede borrar. Márquelo \"De Baja / Bloqueado\".";
    static std::vector<Orden<DeEstandar>> Propios();
};
struct DeRetail {
    using Ventana = items::ventana::FrmMA_ArticulosSuper;
    static constexpr const char* kCodigo = "19";  // priced for the retail chain
    static constexpr const char* kDescripcion = "DULCE DE LECHE D'ELIA REPOSTERO 10KG";
    static constexpr const char* kEditada = "DULCE DE LECHE D'ELIA (REVISADO)";
    static constexpr const char* kLibre = "14";
    static constexpr const char* kTituloBaja = "ATENCION!";
    static constexpr const char* kCostoEnBorrador = "3500";  // a draft writes the article's cost
    static constexpr const char* kUsado =
        "El artículo 19 tiene movimientos de stock (1), reservas (1); no se puede borrar. Márquelo "
        "\"De Baja / Bloqueado\".";
    static std::vector<Orden<DeRetail>> Propios();
};

template <class T>
class TablaComandos : public itemstest::ComandosDe<typename T::Ventana>, public testing::WithParamInterface<Orden<T>> {
protected:
    void BanderasYVentana();
};

// The window's item loaded and its description changed.
template <class T>
void Cargado(TablaComandos<T>& t) {
    t.EnterCodigo(T::kCodigo);
    ASSERT_TRUE(InteriorBase::ArticuloCargado(t.Win()));
    t.Pon("descripcion", T::kEditada);
}
template <class T>
void SinCambio(TablaComandos<T>& t) {
    EXPECT_EQ(t.DeArticulo(t.K(T::kCodigo), "DESCRIPCION"), T::kDescripcion);
}
template <class T>
void Grabado(TablaComandos<T>& t) {
    EXPECT_EQ(t.DeArticulo(t.K(T::kCodigo), "DESCRIPCION"), T::kEditada);
}
template <class T>
void SiBorra(TablaComandos<T>& t) {
    t.Op().AnswerMsgBox(vbYes).Text("Confirma la baja de este registro?").Title(T::kTituloBaja).Style(
        platform::ui::vbYesNo + platform::ui::vbExclamation + platform::ui::vbDefaultButton2);
}
template <class T>
void Falla(TablaComandos<T>& t) {
    ado::sqlite_faults::FailStatement(t.Archivo(), 0, 547);
}
// Item 3, a component of other items, with a new cost in draft mode.
template <class T>
void Borrador(TablaComandos<T>& t) {
    t.EnterCodigo("3");
    t.Win().pBorrador = true;
    t.Pon("Costo", "3500");
}

// The cases both windows answer alike.
template <class T>
std::vector<Orden<T>> Ordenes() {
    std::vector<Orden<T>> casos = {
        {"Nuevo", false, Cargado<T>, "NUEVO", false, false, true, false, false, 0, Queda::Nueva, SinCambio<T>},
        {"NuevoLlamada", true, Cargado<T>, "NUEVO", false, false, true, false, false, 0, Queda::Nueva, nullptr},
        // An item used by no other data: gone.
        {"BorrarSi", false,
         [](TablaComandos<T>& t) {
             t.EnterCodigo(T::kLibre);
             ASSERT_TRUE(InteriorBase::ArticuloCargado(t.Win()));
             SiBorra(t);
         },
         "BORRAR", false, false, false, false, false, 0, Queda::Limpia,
         [](TablaComandos<T>& t) { EXPECT_EQ(t.DeArticulo(t.K(T::kLibre), "IDARTICULO"), "<sin fila>"); }},
        // The item has stock movements and a reservation: refused, nothing
        // written (no suspension either), the item kept on screen as it was.
        {"BorrarUsado", false,
         [](TablaComandos<T>& t) {
             Cargado(t);
             SiBorra(t);
             t.Op()
                 .AnswerMsgBox(vbOK)
                 .Text(T::kUsado)
                 .Title(T::kTituloBaja)
                 .Style(platform::ui::vbOKOnly + platform::ui::vbExclamation);
         },
         "BORRAR", false, false, false, false, true, 0, Queda::Conserva,
         [](TablaComandos<T>& t) {
             SinCambio(t);
             EXPECT_NE(t.DeArticulo(t.K(T::kCodigo), "SUSPENDIDO"), "True");
         }},
        {"BorrarNo", false,
         [](TablaComandos<T>& t) {
             Cargado(t);
             t.Op().AnswerMsgBox(vbNo).Text("Confirma la baja de este registro?").Title(T::kTituloBaja);
         },
         "BORRAR", false, false, false, false, true, 0, Queda::Conserva, SinCambio<T>},
        // A failed delete keeps the item on screen as an existing item.
        {"BorrarQueFalla", false,
         [](TablaComandos<T>& t) {
             Cargado(t);
             SiBorra(t);
             Falla(t);
             t.Op().AnswerMsgBox(vbOK);  // the database's refusal, told by the save
         },
         "BORRAR", false, false, false, false, true, 0, Queda::Conserva, SinCambio<T>},
        {"Grabar", false, Cargado<T>, "GRABAR", true, false, false, false, false, 0, Queda::Limpia, Grabado<T>},
        {"GrabarEnMinusculas", false, Cargado<T>, "grabar", true, false, false, false, false, 0, Queda::Limpia,
         Grabado<T>},
        {"GrabarLlamada", true, Cargado<T>, "GRABAR", true, false, false, false, true, 0, Queda::Cerrada,
         Grabado<T>},
        // A statement the database refuses: nothing written, the typed text
        // kept, neither cleared nor closed; the refusal explained.
        {"GrabarQueFalla", false,
         [](TablaComandos<T>& t) {
             Cargado(t);
             Falla(t);
             t.Op().AnswerMsgBox(platform::ui::vbAbort).TextContains("(547)");
         },
         "GRABAR", false, false, false, false, true, 0, Queda::Conserva, SinCambio<T>},
        // Draft mode: no confirmation at either pass though item 3 has
        // dependents.
        {"GrabarBorrador", false, Borrador<T>, "GRABAR", true, false, false, false, false, 0, Queda::Limpia,
         [](TablaComandos<T>& t) { EXPECT_EQ(t.DeArticulo(t.K("3"), "COSTO"), T::kCostoEnBorrador); }},
        {"CerrarLlamada", true, Cargado<T>, "CERRAR", false, true, false, false, true, 0, Queda::Cerrada,
         SinCambio<T>},
        {"CargaRapida", false,
         [](TablaComandos<T>& t) {
             Cargado(t);
             t.Op().OnModal("FrmArtAlta", [](QDialog& d) {
                 d.reject();
                 return d.result();
             });
         },
         "CARGARAPIDA", false, false, false, false, true, 0, Queda::Conserva, SinCambio<T>},
        {"Cliente", false, Cargado<T>, "CLIENTE", false, false, false, false, true, 0, Queda::Conserva,
         SinCambio<T>},
        {"ClienteLlamada", true, Cargado<T>, "cliente", false, false, false, false, true, 0, Queda::Conserva,
         SinCambio<T>},
    };
    for (auto& c : T::Propios()) casos.push_back(std::move(c));
    return casos;
}

void SiCancela(TablaComandos<DeEstandar>& t) {
    t.Op().AnswerMsgBox(vbYes).Text("¿Realmente desea abandonar la carga de datos?").Title("Aviso al Operador");
}

// An item loaded with a new cost; the cost confirmation (asking about
// `insumos`, the items that use it, or else its quotations) cancelled, and the
// save's questions after it answered.
void CancelaLaConfirmacion(TablaComandos<DeEstandar>& t, const char* codigo, const char* costo, bool insumos) {
    t.EnterCodigo(codigo);
    t.Pon("Costo", costo);
    t.Op().OnModal("FrmConfirmar", [insumos](QDialog& d) {
        auto& f = static_cast<items::FrmConfirmar&>(d);
        EXPECT_EQ(f.Insumos, insumos);
        f.cmdCancelar->click();
        return d.result();
    });
    t.Op().AnswerMsgBox(vbYes).Text("Si no autoriza, los cambios realizados no se aplicaran. ¿Continuar?");
    t.Op().AnswerMsgBox(vbOK).Text("Grabación Cancelada");
}

// The standard window asks before a cancel, and before carrying a new cost
// to the items and quotations that use it.
std::vector<Orden<DeEstandar>> DeEstandar::Propios() {
    using C = TablaComandos<DeEstandar>;
    return {
        {"GrabarRechazado", false,
         [](C& t) {
             Cargado(t);
             InteriorEstandar::TxtCondicionMayor(t.Win())->setText("10");  // a quantity without its price class
             t.Op().AnswerMsgBox(vbOK).Title("Aviso al operador...");
         },
         "GRABAR", false, false, false, false, true, 0, Queda::Conserva, SinCambio<DeEstandar>},
        {"CancelarSi", false, [](C& t) { Cargado(t); SiCancela(t); }, "CANCELAR", false, false, false, false, false,
         0, Queda::Limpia, SinCambio<DeEstandar>},
        {"CancelarSiLlamada", true, [](C& t) { Cargado(t); SiCancela(t); }, "CANCELAR", false, true, false, false,
         true, 0, Queda::Cerrada, SinCambio<DeEstandar>},
        {"CancelarNo", false,
         [](C& t) {
             Cargado(t);
             t.Op().AnswerMsgBox(vbNo).Text("¿Realmente desea abandonar la carga de datos?");
         },
         "CANCELAR", false, false, false, false, true, 0, Queda::Conserva, SinCambio<DeEstandar>},
        // Item 3 is a component of other items: a new cost asks to carry it to
        // them (the second pass; no quotation uses it). "&Cancelar" there stops
        // the save: nothing written, the window keeps the typed cost.
        {"GrabarConCambioDeCosto", false, [](C& t) { CancelaLaConfirmacion(t, "3", "3500", true); }, "GRABAR", false,
         false, false, false, true, 1, Queda::Editada,
         [](C& t) {
             EXPECT_EQ(t.DeArticulo(t.K("3"), "COSTO"), "3150");
             EXPECT_EQ(t.DeArticulo("KIT-FIJ", "COSTO"), "9170.4");
             EXPECT_EQ(t.T("IdArticulo"), "3");
             EXPECT_EQ(t.T("Costo"), "3500,00");  // as typed, in the window's form
         }},
        // The film is a material of a quotation: the first pass asks about the
        // quotations; "&Cancelar" there stops the save before the second pass.
        {"GrabarCancelaCotizaciones", false, [](C& t) { CancelaLaConfirmacion(t, "PEBD-FILM", "99999", false); },
         "GRABAR", false, false, false, false, true, 1, Queda::Editada,
         [](C& t) {
             EXPECT_NE(t.DeArticulo("PEBD-FILM", "COSTO"), "99999");
             EXPECT_EQ(t.T("Costo"), "99999,00");
         }},
    };
}

// A new item 15 typed after NUEVO, ready to save.
void NuevoRetail(TablaComandos<DeRetail>& t) {
    t.Win().UtilBriv1_click("NUEVO");
    ASSERT_EQ(t.T("IdArticulo"), "15");
    t.EnterCodigo("15");
    t.Pon("descripcion", "BOMBILLA ALPACA");
    t.Pon("IdUnidad", "UN");
}
void NuevoGrabado(TablaComandos<DeRetail>& t) {
    EXPECT_EQ(t.DeArticulo(t.K("15"), "DESCRIPCION"), "BOMBILLA ALPACA");
}
// A description left empty, which the whole-record check refuses.
void SinDescripcion(TablaComandos<DeRetail>& t) {
    Cargado(t);
    t.Pon("descripcion", "");
    t.Op().AnswerMsgBox(vbOK).Text(" Debe informar la Descripción! ");
}

// The retail window cancels without asking, proposes the next free code after
// saving a new item and has no report of the item.
std::vector<Orden<DeRetail>> DeRetail::Propios() {
    using C = TablaComandos<DeRetail>;
    return {
        {"GrabarNuevo", false, NuevoRetail, "GRABAR", true, false, false, false, false, 0, Queda::Propuesta,
         NuevoGrabado},
        {"GrabarNuevoLlamada", true, NuevoRetail, "GRABAR", true, false, true, false, false, 0, Queda::Cerrada,
         NuevoGrabado},
        // No success reported, nothing written.
        {"GrabarRechazado", false, SinDescripcion, "GRABAR", false, false, false, false, true, 0, Queda::Editada,
         SinCambio<DeRetail>},
        {"GrabarRechazadoLlamada", true, SinDescripcion, "GRABAR", false, false, false, false, true, 0,
         Queda::Editada, SinCambio<DeRetail>},
        {"GrabarQueFallaLlamada", true,
         [](C& t) {
             Cargado(t);
             Falla(t);
             t.Op().AnswerMsgBox(platform::ui::vbAbort).TextContains("(547)");
         },
         "GRABAR", false, false, false, false, true, 0, Queda::Editada, SinCambio<DeRetail>},
        {"Cancelar", false, Cargado<DeRetail>, "CANCELAR", false, false, false, false, false, 0, Queda::Limpia,
         SinCambio<DeRetail>},
        {"CancelarLlamada", true, Cargado<DeRetail>, "CANCELAR", false, true, false, false, true, 0, Queda::Cerrada,
         SinCambio<DeRetail>},
        {"Reporte", false,
         [](C& t) {
             Cargado(t);
             t.Op().AnswerMsgBox(vbOK).Text("Opcion no habilitada!!").Title("Atencion").Style(
                 platform::ui::vbInformation);
         },
         "REPORTE", false, false, false, false, true, 0, Queda::Conserva, SinCambio<DeRetail>},
    };
}

template <class T>
void TablaComandos<T>::BanderasYVentana() {
    const Orden<T>& c = this->GetParam();
    auto& w = this->AbreParaComandos(c.llamada);
    if (c.prepara) c.prepara(*this);
    w.SSTab1->setCurrentIndex(3);
    InteriorBase::Grabando(w) = true;  // a save or a carried-out cancel clears it; other commands leave it
    w.UtilBriv1_click(c.clave);
    EXPECT_THAT(this->op_.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(this->op_.Leftover(), testing::IsEmpty());
    EXPECT_EQ(w.pAceptar, c.aceptar);
    EXPECT_EQ(w.pCancelar, c.cancelar);
    EXPECT_EQ(InteriorBase::EsNuevo(w), c.esNuevo);
    EXPECT_EQ(InteriorBase::EsBaja(w), c.esBaja);
    EXPECT_EQ(InteriorBase::ArticuloCargado(w), c.cargado);
    EXPECT_EQ(this->PasesConfirmar(), c.pasesConfirmar);
    EXPECT_FALSE(InteriorBase::TrabajoAutorizado(w));
    const std::string clave = platform::text::UCase(c.clave);
    if (clave == "GRABAR" || (clave == "CANCELAR" && !c.llamada && c.ventana != Queda::Conserva)) {
        EXPECT_FALSE(InteriorBase::Grabando(w));
    } else if (clave != "NUEVO") {
        EXPECT_TRUE(InteriorBase::Grabando(w));
    }
    if (clave == "GRABAR") EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    auto* codigo = qobject_cast<QLineEdit*>(w.txtFields[0]);
    switch (c.ventana) {
        case Queda::Limpia:
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(this->T("IdArticulo"), "");
            EXPECT_EQ(this->T("descripcion"), "");
            EXPECT_TRUE(codigo->isEnabled());
            break;
        case Queda::Nueva:
        case Queda::Propuesta: {
            EXPECT_TRUE(w.isVisible());
            const std::string libre = platform::text::Trim(items::ProximoCodigoLibre());
            if (c.ventana == Queda::Nueva) EXPECT_EQ(libre, "15");  // the demo's first gap
            EXPECT_EQ(this->T("IdArticulo"), libre);
            EXPECT_EQ(codigo->selectedText().toStdString(), libre);
            EXPECT_EQ(this->T("descripcion"), "");
            break;
        }
        case Queda::Conserva:
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(this->T("IdArticulo"), T::kCodigo);
            EXPECT_EQ(this->T("descripcion"), T::kEditada);
            EXPECT_FALSE(codigo->isEnabled());
            break;
        case Queda::Cerrada:
            EXPECT_FALSE(w.isVisible());
            break;
        case Queda::Editada:
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(codigo->isEnabled());
            break;
    }
    if (c.comprueba) c.comprueba(*this);
}

template <class T>
std::string NombreDeCaso(const testing::TestParamInfo<Orden<T>>& i) {
    return i.param.nombre;
}

class TablaEstandar : public TablaComandos<DeEstandar> {};
TEST_P(TablaEstandar, BanderasYVentana) { BanderasYVentana(); }
INSTANTIATE_TEST_SUITE_P(Comandos, TablaEstandar, testing::ValuesIn(Ordenes<DeEstandar>()), NombreDeCaso<DeEstandar>);

class TablaRetail : public TablaComandos<DeRetail> {};
TEST_P(TablaRetail, BanderasYVentana) { BanderasYVentana(); }
INSTANTIATE_TEST_SUITE_P(Comandos, TablaRetail, testing::ValuesIn(Ordenes<DeRetail>()), NombreDeCaso<DeRetail>);

}  // namespace

namespace {

template <class Ventana>
class CostoAmbasVentanas : public itemstest::ComandosDe<Ventana> {};
using itemstest::InteriorBase;
using CostoAmbasTipos = testing::Types<items::ventana::FrmMA_Articulos, items::ventana::FrmMA_ArticulosSuper>;
TYPED_TEST_SUITE(CostoAmbasVentanas, CostoAmbasTipos);

TYPED_TEST(CostoAmbasVentanas, LoAutorizadoSeGrabaConElArticulo) {
    const std::string esperado = this->KitConCosto3500();
    auto& w = this->PreparaCosto3500();
    ASSERT_NE(esperado, this->kit_);
    auto& op = this->op_;
    op.AnswerMsgBox(platform::ui::vbOK).Text("Actualizanción Finalizada!!!").Title("Aviso al Usuario");
    w.UtilBriv1_click("GRABAR");
    EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op.Leftover(), testing::IsEmpty());
    EXPECT_EQ(this->PasesConfirmar(), 1);
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_TRUE(w.pAceptar);
    EXPECT_FALSE(InteriorBase::TrabajoAutorizado(w));
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    EXPECT_EQ(this->DeArticulo(this->k3, "COSTO"), "3500");
    // The dependent carries the new component cost, as the propagation on
    // the committed cost makes it.
    EXPECT_EQ(this->DeArticulo("KIT-FIJ", "COSTO"), esperado);
    EXPECT_TRUE(items::BorradoresPendientes().empty());
}

// A save that fails after the authorised work: the standard window's last
// statement on the item is refused once KIT-FIJ's cost has changed; the retail
// window writes the article's own statements first, then the work, which is
// refused when it writes KIT-FIJ's cost. What each then tells, after the
// rollback.
struct FallaTrasElTrabajo {
    std::string disparador;
    std::vector<const char*> avisos;
};
FallaTrasElTrabajo FallaDe(bool retail, const std::string& k3, const std::string& kit) {
    if (retail)
        return {"CREATE TRIGGER rechaza_retail BEFORE UPDATE ON Quendaril WHEN NEW.IDARTICULO = 'KIT-FIJ' "
                "BEGIN SELECT RAISE(ABORT, 'costo rechazado'); END",
                {"costo rechazado", "No se pudo actualizar el costo de los articulos dependientes"}};
    return {"CREATE TRIGGER rechaza_marca BEFORE UPDATE ON Quendaril WHEN NEW.IDARTICULO = '" + k3 +
                "' AND (SELECT COSTO FROM Quendaril WHERE IDARTICULO = 'KIT-FIJ') <> " + kit +
                " BEGIN SELECT RAISE(ABORT, 'marca rechazada'); END",
            {"marca rechazada"}};
}

TYPED_TEST(CostoAmbasVentanas, UnaGrabacionQueFallaDespuesDelTrabajoLoDeshace) {
    auto& w = this->PreparaCosto3500();
    const FallaTrasElTrabajo falla = FallaDe(TestFixture::kRetail, this->k3, this->kit_);
    this->Ejecuta(falla.disparador);
    auto& op = this->op_;
    for (const char* aviso : falla.avisos) op.AnswerMsgBox(platform::ui::vbAbort).TextContains(aviso);
    w.UtilBriv1_click("GRABAR");
    EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op.Leftover(), testing::IsEmpty());
    EXPECT_EQ(this->PasesConfirmar(), 1);  // no second pass
    EXPECT_TRUE(InteriorBase::HayError(w));
    EXPECT_FALSE(w.pAceptar);
    EXPECT_FALSE(InteriorBase::TrabajoAutorizado(w));
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    EXPECT_EQ(this->DeArticulo(this->k3, "COSTO"), "3150");
    EXPECT_EQ(this->DeArticulo("KIT-FIJ", "COSTO"), this->kit_);
    EXPECT_TRUE(items::BorradoresPendientes().empty());
    // The item stays on screen as typed (the amount in the window's form;
    // without a list price the retail chain works out no cost over it).
    EXPECT_EQ(this->T("IdArticulo"), "3");
    EXPECT_EQ(this->T("Costo"), "3500,00");
}

// Escape posted as the cascade is authorised: it arrives while the cascade
// runs inside the save (its progress lets posted events through). The side
// bar's cancel must not clear the window under the save: the save writes only
// for the code it began with, whole, and only then reports its success.
TYPED_TEST(CostoAmbasVentanas, EscapeDuranteLaGrabacionNoLimpiaLaVentana) {
    const std::string esperado = this->KitConCosto3500();
    auto& w = this->AbreParaComandos();
    this->EnterCodigo("3");
    this->Pon("Costo", "3500");
    if constexpr (!TestFixture::kRetail) w.SSTab1->setCurrentIndex(3);
    const auto enBlanco = [this](const std::string& tabla) {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) AS V FROM " + tabla + " WHERE TRIM(IDARTICULO) = ''", this->directa_);
        return rs("V").GetValue().ToString();
    };
    const std::string equivalencias = enBlanco("S_TA_EQUIV"), categorias = enBlanco("V_MA_ARTCATREL");
    auto& op = this->op_;
    op.OnModal("FrmConfirmar", [&w](QDialog& d) {
        QCoreApplication::postEvent(w.txtFields[0], new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        static_cast<items::FrmConfirmar&>(d).cmdAutorizar->click();
        return d.result();
    });
    op.AnswerMsgBox(platform::ui::vbOK).Text("Actualizanción Finalizada!!!").Title("Aviso al Usuario");
    w.UtilBriv1_click("GRABAR");
    QCoreApplication::processEvents();  // nothing of the key left for later either
    EXPECT_THAT(op.Unexpected(), testing::IsEmpty());
    EXPECT_THAT(op.Leftover(), testing::IsEmpty());
    EXPECT_FALSE(InteriorBase::HayError(w));
    EXPECT_TRUE(w.pAceptar);
    EXPECT_FALSE(database::gDBPrincipal().gCnn.InTransaction());
    EXPECT_EQ(this->DeArticulo(this->k3, "COSTO"), "3500");
    EXPECT_EQ(this->DeArticulo("KIT-FIJ", "COSTO"), esperado);
    EXPECT_EQ(enBlanco("S_TA_EQUIV"), equivalencias);
    EXPECT_EQ(enBlanco("V_MA_ARTCATREL"), categorias);
}

}  // namespace
