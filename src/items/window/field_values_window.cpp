// The item windows' fields against the columns of the item table: the name a
// message gives a field, the length limits and the value check that runs
// before every branch of the field check (both windows); the standard
// window's price fields as it accepted them, and the stored row as the load
// read it.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/forms/field_values.h"
#include "items/forms/price_fields.h"
#include "items/services/data_field.h"
#include "items/window/field_map.h"
#include "items/window/frm_ma_articulos.h"
#include "platform/util/text.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::IStartsWith;
using platform::text::Trim;

namespace {

const char* const kAceptado = "TextoAceptado";

// A class price or the internal taxes: "25%" is a price by percentage over cost.
bool AdmitePorcentaje(const std::string& columna) {
    if (IEquals(columna, "Impuestos")) return true;
    return columna.size() == 7 && IStartsWith(columna, "precio") && columna[6] >= '1' && columna[6] <= '8';
}

// The caption without the colon or dot that ends it.
std::string SinFinal(std::string t) {
    t = Trim(t);
    while (!t.empty() && (t.back() == ':' || t.back() == '.' || t.back() == ' ')) t.pop_back();
    return t;
}

}  // namespace

std::string FrmArticulosBase::LeyendaDeCampo(const std::string& columna) const {
    const QLabel* l = nullptr;
    if (const int i = IndiceDeColumna(columna); i >= 0 && static_cast<size_t>(i) < lblLabels.size())
        l = lblLabels[static_cast<size_t>(i)];
    // A unit coefficient's caption is named after its box, beside it.
    const auto coeficiente = [&](const QLineEdit* e) {
        if (!l && e && e->parentWidget() && IEquals(DataFieldDe(e), columna))
            l = e->parentWidget()->findChild<QLabel*>("lbl" + e->objectName(), Qt::FindDirectChildrenOnly);
    };
    for (const QLineEdit* e : TxtCoeficiente) coeficiente(e);
    for (const QLineEdit* e : txtCoefEAN) coeficiente(e);
    if (!l) return {};
    const std::string t = SinFinal(l->text().toStdString());
    // A bare number heads a column of boxes; it names none of them.
    if (t.find_first_not_of("0123456789") == std::string::npos) return {};
    return t;
}

std::string FrmArticulosBase::NombreCampo(const std::string& columna) const {
    auto numero = [&](const char* prefijo) -> int {
        const std::string p = prefijo;
        if (columna.size() != p.size() + 1 || !IStartsWith(columna, p)) return 0;
        const char d = columna.back();
        return d >= '1' && d <= '9' ? d - '0' : 0;
    };
    // Discounts and surcharges stand under their numbers in a row headed by
    // their kind; every other field is named by the caption beside it.
    if (int n = numero("Dto")) return "Descuento " + std::to_string(n);
    if (int n = numero("Rec")) return "Recargo " + std::to_string(n);
    if (std::string l = LeyendaDeCampo(columna); !l.empty()) return l;
    if (int n = numero("precio"); n >= 1 && n <= 8) return "Precio " + NOM_PCLASE(n);
    if (int n = numero("Utl_P"); n >= 1 && n <= 8) return "Utilidad " + NOM_PCLASE(n);
    if (std::string n = NombreCoeficiente(columna); !n.empty()) return n;
    if (const CampoMapa* c = CampoDeColumna(columna); c && !SinFinal(c->leyenda).empty()) return SinFinal(c->leyenda);
    return columna;
}

void FrmArticulosBase::LimitaLargosDeCampos() {
    if (rcsArticulo.IsNothing() || rcsArticulo.State() != ado::adStateOpen) return;
    const ado::Fields campos = rcsArticulo.GetFields();
    for (QWidget* c : txtFields) {
        auto* e = qobject_cast<QLineEdit*>(c);
        if (!e) continue;
        const std::optional<long> i = campos.IndexOf(ColumnaDe(e));
        if (!i) continue;
        const ado::Field f = campos[*i];
        const long ancho = LargoDeColumnaTexto(f.Type(), f.DefinedSize());
        if (ancho > 0 && ancho < e->maxLength()) e->setMaxLength(static_cast<int>(ancho));
    }
}

bool FrmArticulosBase::ValorAdmitido(ValidacionCampo& v) {
    if (v.columna.empty() || rcsArticulo.IsNothing() || rcsArticulo.State() != ado::adStateOpen) return true;
    const ado::Fields campos = rcsArticulo.GetFields();
    const std::optional<long> i = campos.IndexOf(v.columna);
    if (!i) return true;
    const ado::Field f = campos[*i];
    if (std::optional<ColumnaNumerica> numero = ColumnaNumericaDeTipo(f.Type(), f.Precision(), f.NumericScale())) {
        if (AdmitePorcentaje(v.columna) && v.valor.find('%') != std::string::npos) return true;
        numero->negativos = !ColumnaSinNegativos(v.columna);
        const LecturaNumero l = LeeNumeroDeCampo(v.valor, NombreCampo(v.columna), *numero);
        if (!l.valor) {
            v.mensaje = l.mensaje;
            return false;
        }
        // Only what was typed is shown again: a text the window put there reads as it was stored.
        const auto* editor = qobject_cast<const QLineEdit*>(v.control);
        const std::string mostrado = TextoDelNumero(v.valor, *l.valor);
        if (!v.valor.empty() && mostrado != v.valor && (!editor || editor->isModified())) {
            const bool aceptado = CampoSinCambios(v.control);
            PonTextoControl(v.control, mostrado);
            if (aceptado) AceptaCampo(v.control);
            v.valor = mostrado;
        }
        return true;
    }
    const std::string mensaje =
        ChequeaTexto(TextoControl(v.control), NombreCampo(v.columna), LargoDeColumnaTexto(f.Type(), f.DefinedSize()));
    if (!mensaje.empty()) {
        v.mensaje = mensaje;
        return false;
    }
    return true;
}

bool FrmArticulosBase::CampoSinCambios(const QWidget* campo) {
    if (!campo) return false;
    // Typed into since: the user's value, even when it reads as before.
    if (const auto* e = qobject_cast<const QLineEdit*>(campo); e && e->isModified()) return false;
    const QVariant aceptado = campo->property(kAceptado);
    if (!aceptado.isValid()) return false;
    return Trim(aceptado.toString().toStdString()) == Trim(TextoControl(campo));
}

void FrmArticulosBase::AceptaCampo(QWidget* campo) {
    if (!campo) return;
    campo->setProperty(kAceptado, QString::fromStdString(TextoControl(campo)));
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->setModified(false);
}

void FrmMA_Articulos::AceptaCamposPrecios() {
    for (const std::string& c : ColumnasBloquePrecios()) AceptaCampo(Campo(c));
}

std::vector<QVariant> FrmMA_Articulos::MarcasCamposPrecios() const {
    std::vector<QVariant> marcas;
    for (const std::string& c : ColumnasBloquePrecios()) {
        const QWidget* w = Campo(c);
        marcas.push_back(w ? w->property(kAceptado) : QVariant());
    }
    return marcas;
}

void FrmMA_Articulos::RestauraMarcasCamposPrecios(const std::vector<QVariant>& marcas) {
    const std::vector<std::string> columnas = ColumnasBloquePrecios();
    for (size_t i = 0; i < columnas.size() && i < marcas.size(); ++i)
        if (QWidget* w = Campo(columnas[i])) w->setProperty(kAceptado, marcas[i]);
}

void FrmMA_Articulos::OlvidaCamposPrecios() {
    for (const std::string& c : ColumnasBloquePrecios())
        if (QWidget* w = Campo(c)) w->setProperty(kAceptado, QVariant());
}

void FrmMA_Articulos::TomaFilaCargada(const ado::Recordset& rs) {
    FilaCargada = database::LeeFila(rs);
}

std::optional<ado::Currency> FrmMA_Articulos::ImporteCargado(const std::string& columna) const {
    if (!ArticuloCargado || EsNuevo) return std::nullopt;
    for (const auto& [nombre, valor] : FilaCargada) {
        if (!IEquals(nombre, columna)) continue;
        if (valor.IsNull() || valor.IsEmpty()) return ado::Currency();
        try {
            return valor.ToCurrency();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void FrmArticulosBase::RecargaArticulo() {
    const bool grabando = Grabando;
    Grabando = false;
    EsBaja = false;
    CampoValida(txtFields[0]);
    Grabando = grabando;
}

}  // namespace items::ventana
