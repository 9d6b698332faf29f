// A number refused in either item window names the field the clerk typed in,
// by the caption the window shows beside it: every numeric field of both
// windows (the standard one on the demo database, the retail one on its
// station's), "12ab" and "1.2.3" typed with real keys, then Enter, in the C
// and es_AR locales. Whatever refuses them (the key filter's word under the
// field, the field's check in a box) speaks of that caption.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolTip>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "items/forms/control_utility.h"
#include "items/forms/field_values.h"
#include "items/window/clerk_harness.h"
#include "items/window/retail/retail_station_fixture.h"
#include "items/window/window_fixture.h"
#include "items/window/window_interior.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "support/forwarding_operator.h"
#include "support/locales.h"

namespace {

using itemstest::InteriorBase;
using items::ventana::FrmArticulosBase;
using platform::text::Trim;

// Every box is noted and answered OK; the rest goes to the script.
class OperadorQueAnota : public testsupport::OperadorDelGuion {
public:
    using OperadorDelGuion::OperadorDelGuion;
    int MsgBox(const std::string& text, int, const std::string&) override {
        textos.push_back(text);
        return platform::ui::vbOK;
    }
    std::vector<std::string> textos;
};

// A caption as a message names it: without the colon or dot that ends it.
std::string SinFinal(std::string t) {
    t = Trim(t);
    while (!t.empty() && (t.back() == ':' || t.back() == '.' || t.back() == ' ')) t.pop_back();
    return t;
}

bool SoloCifras(const std::string& t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
}

// The caption the clerk reads for a field: the label bound to its column, or
// the label named after the field; a discount or surcharge box stands under
// its number in a row headed by its kind.
std::string Leyenda(QWidget& ventana, QLineEdit& campo, const std::string& columna) {
    for (const char* tipo : {"Dto", "Rec"}) {
        const std::string p = tipo;
        if (columna.size() == p.size() + 1 && platform::text::IStartsWith(columna, p) && std::isdigit(columna.back()))
            return (p == "Dto" ? "Descuento " : "Recargo ") + columna.substr(p.size());
    }
    if (auto* l = ventana.findChild<QLabel*>("lbl" + campo.objectName())) return SinFinal(l->text().toStdString());
    for (QLabel* l : ventana.findChildren<QLabel*>()) {
        const std::string deLaLeyenda = l->property("DataField").toString().toStdString();
        if (l->objectName().startsWith("lblDesc") || !platform::text::IEquals(deLaLeyenda, columna)) continue;
        const std::string t = SinFinal(l->text().toStdString());
        if (!t.empty() && !SoloCifras(t)) return t;
    }
    return {};
}

// The page of every tab widget above the field made current, so that the
// clerk can click into it.
void MuestraPagina(QWidget& campo) {
    QWidget* hijo = &campo;
    for (QWidget* p = campo.parentWidget(); p; hijo = p, p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            const int i = tabs->indexOf(hijo);
            if (i >= 0) tabs->setCurrentIndex(i);
        }
}

// Shown by design: nothing above the field is hidden but the pages of tab
// widgets that another page covers.
bool AlAlcance(QWidget& campo, QWidget& ventana) {
    for (QWidget* w = &campo; w && w != &ventana; w = w->parentWidget()) {
        if (!w->isHidden()) continue;
        QWidget* pila = w->parentWidget();
        if (!pila || !qobject_cast<QTabWidget*>(pila->parentWidget())) return false;
    }
    return true;
}

struct Refusal {
    std::string columna, texto, leyenda;
    std::vector<std::string> dichos;  // the key filter's word and the boxes
};

// Every numeric field a clerk can type into: the fields bound to a numeric
// column of the item table, and the unit coefficients.
std::vector<QLineEdit*> CamposNumericos(FrmArticulosBase& w) {
    std::vector<QLineEdit*> r;
    const ado::Fields campos = InteriorBase::rcsArticulo(w).GetFields();
    auto escribible = [&](QLineEdit* e) { return e && AlAlcance(*e, w) && e->isEnabled() && !e->isReadOnly(); };
    for (QWidget* c : w.txtFields) {
        auto* e = qobject_cast<QLineEdit*>(c);
        if (!escribible(e)) continue;
        const std::optional<long> i = campos.IndexOf(e->property("DataField").toString().toStdString());
        if (!i) continue;
        const ado::Field f = campos[*i];
        if (items::ventana::ColumnaNumericaDeTipo(f.Type(), f.Precision(), f.NumericScale())) r.push_back(e);
    }
    for (QLineEdit* e : InteriorBase::TxtCoeficiente(w))
        if (escribible(e)) r.push_back(e);
    for (QLineEdit* e : InteriorBase::txtCoefEAN(w))
        if (escribible(e)) r.push_back(e);
    return r;
}

// Each numeric field typed "12ab" and "1.2.3", Enter; what refused it, with
// the caption it should name. The field gets its text back after each case.
std::vector<Refusal> TecleaNoNumeros(FrmArticulosBase& w, itemstest::clerk::Empleado& e,
                                     platform::ui::ScriptedOperator& guion) {
    std::vector<Refusal> r;
    OperadorQueAnota op(guion);
    platform::ui::OperatorGuard guardia(op);
    for (QLineEdit* campo : CamposNumericos(w)) {
        const std::string columna = campo->property("DataField").toString().toStdString();
        const QString antes = campo->text();
        for (const char* texto : {"12ab", "1.2.3"}) {
            Refusal caso{columna, texto, Leyenda(w, *campo, columna), {}};
            op.textos.clear();
            QToolTip::hideText();
            MuestraPagina(*campo);
            itemstest::clerk::Empleado::Procesa();
            e.Entra(campo);
            campo->selectAll();
            e.Tecla(Qt::Key_Delete);
            for (const QChar c : QString(texto)) {
                e.Escribe(QString(c));
                if (QToolTip::isVisible()) caso.dichos.push_back(QToolTip::text().toStdString());
                QToolTip::hideText();
            }
            e.Tecla(Qt::Key_Return);
            for (const std::string& t : op.textos) caso.dichos.push_back(t);
            r.push_back(caso);
            items::PonTextoControl(campo, antes.toStdString());
            InteriorBase::AceptaCampo(w, campo);
        }
    }
    return r;
}

// The columns a window's cases covered.
std::set<std::string> Cubiertas(const std::vector<Refusal>& casos) {
    std::set<std::string> r;
    for (const Refusal& c : casos) r.insert(platform::text::UCase(c.columna));
    return r;
}
std::set<std::string> Mayusculas(std::initializer_list<const char*> columnas) {
    std::set<std::string> r;
    for (const char* c : columnas) r.insert(platform::text::UCase(c));
    return r;
}

// What names another field, or nothing: "COLUMN "text": what was said".
std::vector<std::string> MalNombrados(const std::vector<Refusal>& casos) {
    std::vector<std::string> r;
    for (const Refusal& c : casos) {
        if (c.leyenda.empty()) {
            r.push_back(c.columna + ": no caption beside the field");
            continue;
        }
        if (c.dichos.empty()) r.push_back(c.columna + " \"" + c.texto + "\": taken without a word");
        for (const std::string& d : c.dichos)
            if (d.rfind(c.leyenda + ":", 0) != 0) r.push_back(c.columna + " \"" + c.texto + "\": " + d);
    }
    return r;
}

class NombreEstandar : public itemstest::VentanaArticulosEnLocale<> {};

TEST_P(NombreEstandar, EachRefusalNamesTheFieldsCaption) {
    op_.AnswerEveryInputBox("Ingrese el codigo de barras", std::nullopt);
    auto& w = Abre();
    itemstest::clerk::Empleado e(w);
    e.Muestra();
    e.CargaCodigo("101");
    ASSERT_TRUE(InteriorBase::ArticuloCargado(w));
    const std::vector<Refusal> casos = TecleaNoNumeros(w, e, op_);
    EXPECT_THAT(Cubiertas(casos),
                testing::IsSupersetOf(Mayusculas({"Costo", "precio1", "precio8", "Utl_P1", "Utl_P8", "Utilidad", "TasaIVA",
                                                   "Impuestos", "PuntoPedido", "Kilos", "CoefCpra",
                                                   "CoefEAN4"})));
    EXPECT_THAT(MalNombrados(casos), testing::IsEmpty());
}

class NombreRetail : public itemstest::EstacionRetail, public testing::WithParamInterface<const char*> {
protected:
    const char* Locale() const override { return GetParam(); }
};

TEST_P(NombreRetail, EachRefusalNamesTheFieldsCaption) {
    AbreVentana();
    CargaArticulo("171");
    const std::vector<Refusal> casos = TecleaNoNumeros(*w_, e(), op_);
    EXPECT_THAT(Cubiertas(casos),
                testing::IsSupersetOf(Mayusculas({"precio1", "precio2", "PorcSeguro", "TasaIVA", "Impuestos", "Dto1",
                                                   "Dto9", "Rec3", "PuntoPedido", "Kilos", "CoefCpra", "CoefEAN4"})));
    EXPECT_THAT(MalNombrados(casos), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Locales, NombreEstandar, ::testing::Values("C", "es_AR.UTF-8"),
                         testsupport::NombreLocale);
INSTANTIATE_TEST_SUITE_P(Locales, NombreRetail, ::testing::Values("C", "es_AR.UTF-8"), testsupport::NombreLocale);

}  // namespace
