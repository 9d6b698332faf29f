// The price block inside the window: its fields as CamposPrecios, the
// price-block branches of the field check, the margins, the policy locks and
// the general-margin box, over the window-free price routines.
#include "items/window/price_fields_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/window/frm_ma_articulos.h"
#include "items/window/margins.h"
#include "items/window/price_policy.h"
#include "platform/suite/util_general.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/config_store.h"

namespace items::ventana {

using platform::text::IEquals;
using platform::text::Trim;

CamposVentana::CamposVentana(FrmMA_Articulos& ventana) : ventana_(ventana) {
    // Both hooks reach back into the window, so this object must not outlive it. The first marks a
    // control as accepted, the second gives the stored article's amount for a column.
    acepta_ = [](QWidget* c) { FrmMA_Articulos::AceptaCampo(c); };
    guardado_ = [&ventana](const std::string& c) { return ventana.ImporteCargado(c); };
}

std::string CamposVentana::Texto(const std::string& columna) const { return ventana_.TextoCampo(columna); }

// Writes a derived value: the text takes the form the window displays for that column, and the
// control is marked as accepted so that its own check later finds it unchanged and derives nothing
// from it. A column without a control is ignored.
void CamposVentana::FijaTexto(const std::string& columna, const std::string& texto) {
    if (QWidget* c = ventana_.Campo(columna)) {
        PonTextoControl(c, ventana_.TextoMostrado(columna, texto));
        if (acepta_) acepta_(c);
    }
}

// Writes the text as given, with neither display formatting nor acceptance, because it puts back
// what was there before a refused check.
void CamposVentana::RestauraTexto(const std::string& columna, const std::string& texto) {
    if (QWidget* c = ventana_.Campo(columna)) PonTextoControl(c, texto);
}

std::optional<ado::Currency> CamposVentana::ImporteGuardado(const std::string& columna) const {
    return guardado_ ? guardado_(columna) : std::nullopt;
}

bool CamposVentana::Exento() const {
    QCheckBox* c = ventana_.Check("Exento");
    // A window without the box counts as not exempt. A partly checked box counts as exempt, since
    // only the unchecked state is ruled out.
    return c && c->checkState() != Qt::Unchecked;
}

// Adds the settings common to the item windows to those already in `a`. The classes are trimmed
// because they are tested for emptiness and joined into column names, where "3 " would not form
// "PRECIO3".
AjustesPrecios AjustesVentana(const FrmArticulosBase& w, AjustesPrecios a) {
    a.clasePrecioVenta = Trim(w.ClasePrecioVenta);
    a.clasePrecioListaProv = Trim(w.ClasePrecioListaProv);
    a.clase2ConIva = w.Clase2ConIVA;
    a.cantidadDecimalesArticulos = static_cast<float>(w.CantidadDecimales);
    return a;
}

AjustesPrecios AjustesVentana(const FrmMA_Articulos& w) {
    AjustesPrecios a;
    a.clasePrecioCigarrillo = static_cast<int16_t>(w.ClasePrecioCigarrillo);
    a.maestroArticuloConIva = w.MaestroConIva;
    a.maestroArticuloCostoConIva = w.MaestroArticuloCostoConIVA;
    // The configured rate is the default for the calculations; the rate field itself is read
    // through CamposPrecios.
    a.piva = platform::suite::gUtilGeneral().ConvierteMoneda(session::Cfg("PIVA"));
    return AjustesVentana(static_cast<const FrmArticulosBase&>(w), a);
}

// The window's state the price checks share, taken before a check and given
// back after it.
class EstadoVentana {
public:
    // The checks work on this copy, so until the destructor runs the window's own members still
    // hold the values from before the check.
    explicit EstadoVentana(FrmMA_Articulos& w) : w_(w) {
        e.costoAnterior = w.CostoAnterior;
        e.politica.pasadasPolitica = w.PasadasPolitica;
        e.politica.costoDesdeFormula = w.CostoDesdeFormula;
        e.grabando = w.Grabando;
        e.respetaPorcentaje = w.ChkRespetaPorcentaje->isChecked();
        e.precioVentaAnterior = w.PrecioVentaAnterior;
    }
    // Only the three values a check may change go back; the save flag, the box and the previous
    // sale price are input. Being a destructor, it also runs when the check throws.
    ~EstadoVentana() {
        w_.CostoAnterior = e.costoAnterior;
        w_.PasadasPolitica = e.politica.pasadasPolitica;
        w_.CostoDesdeFormula = e.politica.costoDesdeFormula;
    }
    // A second copy would write its own values into the window when destroyed, possibly over newer
    // ones.
    EstadoVentana(const EstadoVentana&) = delete;
    EstadoVentana& operator=(const EstadoVentana&) = delete;

    EstadoBloquePrecios e;

private:
    FrmMA_Articulos& w_;
};

namespace {

void PonEtiqueta(QLabel* l, const std::string& texto) {
    if (l) l->setText(QString::fromStdString(texto));
}

}  // namespace

// One price check run over the window, its result shown. `delCampo`: the
// check of the field itself, which derives nothing when the field still holds
// what the window accepted, and is accepted when it passes.
template <typename Paso>
void FrmMA_Articulos::ChequeoPrecios(ValidacionCampo* v, bool alSalir, Paso paso, bool delCampo) {
    CamposVentana campos(*this);
    const AjustesPrecios ajustes = AjustesVentana(*this);
    // Taken before the check because writing derived prices accepts their controls. After a
    // refusal the old marks must return together with the old texts, or a field still to be
    // checked would pass as accepted.
    const std::vector<QVariant> marcas = MarcasCamposPrecios();
    ResultadoBloque r;
    {
        // The inner block ends before the result is shown, so the window's members are already up
        // to date when the labels, the focus and the peso amount are handled.
        EstadoVentana estado(*this);
        // Must be asked before the check runs, as the check may rewrite the control and accept it.
        // A policy run passes delCampo false and so derives even when the field did not change.
        estado.e.sinCambios = delCampo && v && CampoSinCambios(v->control);
        BloquePrecios bloque(campos, ajustes, estado.e);
        r = paso(bloque);
    }
    // A refused field is not accepted, so its next check runs in full. A passed one is accepted
    // with its present text, which may be a price computed from a percentage.
    if (r.hayError)
        RestauraMarcasCamposPrecios(marcas);
    else if (delCampo && v)
        AceptaCampo(v->control);
    // An empty element means nothing was computed for that class, and its label keeps its text.
    for (int n = 1; n <= 8; ++n)
        if (r.sinIva[static_cast<size_t>(n)])
            PonEtiqueta(lblPrecioSinIVA[static_cast<size_t>(n)], *r.sinIva[static_cast<size_t>(n)]);
    if (r.hayError) {
        MarcaError();
        // An empty message leaves v->mensaje alone, since the operator was already told during the
        // check.
        if (v && !r.mensaje.empty()) v->mensaje = r.mensaje;
        return;
    }
    // When the check runs because the user is leaving, focus is not pulled back to the field. A
    // disabled or hidden control does not take it either.
    if (r.enfocaCampo && v && !alSalir)
        vb::ResumeNext([&] {
            if (v->control->isEnabled() && v->control->isVisible()) v->control->setFocus();
        });
    if (r.refrescaPesos) vb::ResumeNext([&] { ValorEnPesos(); });
}

void FrmMA_Articulos::CampoValida_Costo(ValidacionCampo& v) {
    ChequeoPrecios(&v, validandoAlSalir_, [&](BloquePrecios& b) { return b.Costo(v.valor); });
}

void FrmMA_Articulos::CampoValida_Precio(ValidacionCampo& v) {
    ChequeoPrecios(&v, validandoAlSalir_, [&](BloquePrecios& b) { return b.Precio(v.columna, v.valor); });
}

void FrmMA_Articulos::CampoValida_UtlP(ValidacionCampo& v) {
    ChequeoPrecios(&v, validandoAlSalir_, [&](BloquePrecios& b) { return b.UtilidadClase(v.columna, v.valor); });
}

void FrmMA_Articulos::CampoValida_TasaIVA(ValidacionCampo& v) {
    ChequeoPrecios(&v, validandoAlSalir_, [&](BloquePrecios& b) { return b.TasaIVA(v.valor); });
}

// Takes no text from the check: the general margin is read from its field through CamposVentana.
void FrmMA_Articulos::CampoValida_Utilidad(ValidacionCampo& v) {
    ChequeoPrecios(&v, validandoAlSalir_, [&](BloquePrecios& b) { return b.Utilidad(); });
}

void FrmMA_Articulos::AplicaPolitica(ValidacionCampo& v) {
    // A missing cost is not a cost of 0, so no policy price is computed from it.
    if (CostoAusente()) return;
    // The value true keeps the focus where it is, and false makes this a run of the policy instead
    // of a check of the field: the field is neither skipped as unchanged nor accepted afterwards.
    ChequeoPrecios(
        &v, true, [&](BloquePrecios& b) { return b.Politica(); }, false);
}

// Tells a cost that was never stored from one that is 0. Without a loaded article, after an edit
// of the field, or when the loaded row has no such column, the cost counts as present.
bool FrmMA_Articulos::CostoAusente() {
    // The article's stored cost is NULL and the field was not typed into since.
    if (!ArticuloCargado || !CampoSinCambios(Campo("Costo"))) return false;
    for (const auto& [columna, valor] : FilaCargada)
        if (IEquals(columna, "Costo")) return valor.IsNull();
    return false;
}

void FrmMA_Articulos::CadenaPreciosCampo(ValidacionCampo& v) {
    // The policy goes first because it may rewrite the cost. The previous cost is then taken from
    // the field as the policy left it, so the next cost check does not see that rewrite as a
    // change. A refusal stops the chain before either step.
    AplicaPolitica(v);
    if (HayError) return;
    CostoAnterior = Importe(TextoCampo("Costo"));
    CalculaUtilidades(v.columna);
}

void FrmMA_Articulos::CalculaUtilidades(const std::string& columna) {
    CamposVentana campos(*this);
    // Qualified to reach the free routine, which changes the fields; this method adds the focus
    // and the peso amount that need the window.
    items::ventana::CalculaUtilidades(campos, AjustesVentana(*this), columna, PrecioVentaAnterior);
    if (!validandoAlSalir_)
        vb::ResumeNext([&] {
            QWidget* c = Campo(columna);
            if (c && c->isEnabled() && c->isVisible()) c->setFocus();
        });
    vb::ResumeNext([&] { ValorEnPesos(); });
}

void FrmMA_Articulos::CalculaUtilidadClase(const std::string& columna, const std::string& valor, bool desdeMargen) {
    CamposVentana campos(*this);
    const std::optional<std::string> s =
        items::ventana::CalculaUtilidadClase(campos, AjustesVentana(*this), columna, valor, desdeMargen);
    // The class digit sits at index 5 in a margin column and 6 in a price column: "Utl_P3" and
    // "Precio3" both lead to label 3.
    const size_t lugar = desdeMargen ? 5 : 6;
    if (s && columna.size() > lugar && columna[lugar] >= '1' && columna[lugar] <= '8')
        PonEtiqueta(lblPrecioSinIVA[static_cast<size_t>(columna[lugar] - '0')], *s);
}

void FrmMA_Articulos::RecalculaUtilidades() {
    CamposVentana campos(*this);
    const auto etiquetas = items::ventana::RecalculaUtilidades(campos, AjustesVentana(*this));
    // Starts at 1 because element 0 matches no class; a class without a result keeps its label.
    for (size_t n = 1; n <= 8; ++n)
        if (etiquetas[n]) PonEtiqueta(lblPrecioSinIVA[n], *etiquetas[n]);
}

void FrmMA_Articulos::RedondeaPrecios() {
    CamposVentana campos(*this);
    items::ventana::RedondeaPrecios(campos, AjustesVentana(*this));
}

void FrmMA_Articulos::PoliticaEnabled() {
    // The policy is read from the field's present text, so the locks follow what is on screen,
    // saved or not. The same reading decides which fields are locked and is passed on with each
    // lock.
    const std::optional<PoliticaPrecios> politica = LeePoliticaPrecios(TextoCampo("PoliticaPrecios"));
    const HabilitacionPrecios h = items::ventana::PoliticaEnabled(politica, AjustesVentana(*this));
    for (int n = 1; n <= 8; ++n) {
        BloqueaPorPolitica("Precio" + std::to_string(n), h.precio[static_cast<size_t>(n)], politica);
        BloqueaPorPolitica("UTL_P" + std::to_string(n), h.utilidad[static_cast<size_t>(n)], politica);
        const auto& s = h.sinIva[static_cast<size_t>(n)];
        // No value means the policy says nothing about this label, and its visibility stays as it
        // is.
        if (s && lblPrecioSinIVA[static_cast<size_t>(n)]) lblPrecioSinIVA[static_cast<size_t>(n)]->setVisible(*s);
    }
    // The cost follows the supplier's list price when a class holds it.
    if (h.tipPrecioProv && lblTipPrecioProv)
        BloqueaCampo("Costo", lblTipPrecioProv->text().toStdString());
    else
        BloqueaPorPolitica("Costo", h.costo, politica);
    if (lblTipPrecioProv) lblTipPrecioProv->setVisible(h.tipPrecioProv);
}

void FrmMA_Articulos::UtilidadEnabled() {
    // Visibility depends on both the sale class and the box, so this has to run again when either
    // changes.
    const bool visible = UtilidadVisible(AjustesVentana(*this), ChkRespetaPorcentaje->isChecked());
    // The field and its label are separate steps, so trouble with one need not keep the other from
    // being set. A column without an index would be negative, and at() rejects the huge number it
    // turns into.
    vb::RunStepsResumeNext({
        [&] { Campo("UTILIDAD")->setVisible(visible); },
        [&] { lblLabels.at(static_cast<size_t>(IndiceDeColumna("UTILIDAD")))->setVisible(visible); },
    });
}

void FrmMA_Articulos::ChkRespetaPorcentaje_Click() {
    // Checking the box only hides the general margin and its label; the policy field stays as it
    // is.
    if (ChkRespetaPorcentaje->isChecked()) {
        vb::RunStepsResumeNext({
            [&] { Campo("UTILIDAD")->setVisible(false); },
            [&] { lblLabels.at(static_cast<size_t>(IndiceDeColumna("UTILIDAD")))->setVisible(false); },
        });
        return;
    }
    // The order matters: the policy field is emptied before its check runs, so the check works on
    // no policy and not on the one just removed.
    vb::RunStepsResumeNext({
        [&] { UtilidadEnabled(); },
        [&] { PonTextoControl(Campo("PoliticaPrecios"), ""); },
        [&] { CampoValida(Campo("PoliticaPrecios")); },
    });
}

void FrmMA_Articulos::ConstruyePanelPrecios() {
    auto* grilla = qobject_cast<QGridLayout*>(FrmPrecios->layout());
    auto* fila = new QHBoxLayout;
    auto* leyenda = new QLabel("Precio s/iva", FrmPrecios);
    leyenda->setObjectName("lblPrecioSinIVALeyenda");
    fila->addWidget(leyenda);
    // Labels are stored at their class number, 1 to 8, which lets the checks index them directly
    // with the digit of the column name. FrmPrecios is their parent and deletes them.
    for (size_t n = 1; n <= 8; ++n) {
        auto* l = new QLabel(FrmPrecios);
        l->setObjectName(QString("lblPrecioSinIVA(%1)").arg(n));
        l->setMinimumWidth(50);
        lblPrecioSinIVA[n] = l;
        fila->addWidget(l);
    }
    // This text is also used by PoliticaEnabled as the reason shown for locking the cost, so a
    // change here changes both.
    lblTipPrecioProv =
        new QLabel("Costo en Base al Precio Proveedor, para modificar el Costo cargar el Precio Prov.", FrmPrecios);
    lblTipPrecioProv->setObjectName("lblTipPrecioProv");
    // Stays hidden until PoliticaEnabled finds that the cost depends on the supplier's price.
    lblTipPrecioProv->hide();
    if (grilla) {
        // The row count is read once, before anything is added. In a grid with 10 rows, numbered 0
        // to 9, the labels go into row 10 and the notice into row 11.
        const int r = grilla->rowCount();
        grilla->addLayout(fila, r, 0, 1, 12);
        grilla->addWidget(lblTipPrecioProv, r + 1, 0, 1, 12);
    }
    // A change of the box, by the user or when the window is cleared, runs its reaction.
    connect(ChkRespetaPorcentaje, &QCheckBox::toggled, this, [this] { ChkRespetaPorcentaje_Click(); });
}

}  // namespace items::ventana
