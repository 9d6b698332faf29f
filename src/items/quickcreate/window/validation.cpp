// The quick-creation window's field check, its [F5] lookup and the captions
// of the descriptions.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "database/db_dll.h"
#include "items/forms/control_utility.h"
#include "items/forms/field_checks_logic.h"
#include "items/forms/field_values.h"
#include "items/pictures/picture_box.h"
#include "items/quickcreate/quick_rules.h"
#include "items/quickcreate/window/frm_art_alta.h"
#include "lookup/account_exists.h"
#include "lookup/like_subquery.h"
#include "lookup/query_definition.h"
#include "platform/suite/util_general.h"
#include "platform/ui/operator.h"
#include "platform/util/text.h"
#include "platform/vb/resume.h"
#include "session/error_reporter.h"
#include "session/formatting.h"
#include "session/session_config.h"

namespace items::altarapida {

using platform::suite::AnchoFijo;

using database::gDBPrincipal;
using database::TextoNoNulo;
using platform::text::IEquals;
using platform::text::Trim;
namespace ui = platform::ui;

namespace {

// Callers test this before Eof, so a recordset that never opened is not asked for its position.
bool Abierto(const ado::Recordset& rs) { return !rs.IsNothing() && rs.State() == ado::adStateOpen; }

}  // namespace

// Maps a column to its check. Names are compared without regard to case, and several columns may
// share one branch. A column missing here is accepted unchecked.
const std::vector<FrmArtAlta::FilaRamaValidacion>& FrmArtAlta::RamasCampoValida() {
    using F = FrmArtAlta;
    static const std::vector<FilaRamaValidacion> tabla = {
        {{"Codigo"}, &F::CampoValida_Codigo},
        {{"Utl_P1"}, &F::CampoValida_Utilidad},
        {{"TasaIVA"}, &F::CampoValida_TasaIVA},
        {{"Costo", "Precio"}, &F::CampoValida_CostoPrecio},
        {{"IdUnidad", "idTipo", "idRubro"}, &F::CampoValida_Clasificacion},
        {{"CuentaProveedor"}, &F::CampoValida_CuentaProveedor},
        {{"CodigoArtProveedor"}, &F::CampoValida_CodigoArtProveedor},
    };
    return tabla;
}

void FrmArtAlta::CampoValida(QWidget* campo) {
    // A branch may move the focus or open a box, which can validate the same field again from
    // inside; that second call is dropped. Another field may still be validated within this one.
    if (campo == enValidacion_) return;
    // Puts the outer field back on every way out, so a nested validation does not lift the guard
    // of the one around it.
    struct Marca {
        QWidget*& en;
        QWidget* antes;
        ~Marca() { en = antes; }
    } marca{enValidacion_, enValidacion_};
    enValidacion_ = campo;
    e_.HayError = false;
    // Errors inside a step go to the database's error treatment, whose answer decides how the
    // routine resumes.
    const vb::ErrorHandler manejador = [](const vb::ErrObject& err) {
        return vb::Resume(gDBPrincipal().TratamientoErrores(err, {}, ado::Value(std::string("CAMPO_VALIDA"))));
    };
    // The text is read once, on entry. A branch that rewrites the control must not expect v.texto
    // to follow.
    ValidacionRapida v{campo, TextoControl(campo), DataFieldDe(campo), {}, false,
                       [&](const std::function<void()>& s) { vb::RunStep(s, manejador); }};
    // The first match wins; with no match rama stays null and the field passes.
    RamaValidacion rama = nullptr;
    for (const FilaRamaValidacion& f : RamasCampoValida())
        for (const std::string& c : f.columnas)
            if (!rama && IEquals(v.dataField, c)) rama = f.rama;
    const bool completo = vb::Routine([&] {
        if (rama) (this->*rama)(v);
    });
    if (v.hayError) e_.HayError = true;
    // Shown only when the branch ran to its end. The guard is still set while the box is open, so
    // a focus loss it causes in this field does not validate it again.
    if (completo && e_.HayError) ui::MsgBox(v.mensaje, ui::vbCritical, "Aviso al operador...");
}

// Decides whether the window holds a new article or an existing one; ArticuloNuevo and
// ArticuloExiste are set as opposites on each path. A blank code counts as new, a known one is
// loaded through rsArticulo and shown, and an unknown one is checked as a bar code before a
// description is sought for it.
void FrmArtAlta::CampoValida_Codigo(ValidacionRapida& v) {
    const std::string& texto = v.texto;
    if (Trim(texto).empty()) {
        e_.ArticuloNuevo = true;
        e_.ArticuloExiste = false;
    } else {
        bool existe = false;
        v.paso([&] { existe = quickcreate::AbreArticuloPorCodigoBarras(rsArticulo, texto); });
        if (existe) {
            v.paso([&] { MuestraArticulo(); });
            e_.ArticuloNuevo = false;
            e_.ArticuloExiste = true;
        } else if (const std::string rechazo = RechazoDeCodigoBarra(texto); !rechazo.empty()) {
            // A new article's code the item window would refuse: told on the
            // status line, without a box that would take the keys typed after
            // Enter; nothing is looked up or fetched for it (a lookup stores
            // classifications), and [F2] refuses it.
            Proceso(rechazo, "rgb(255,160,160)");
            // Still a new article, but the return skips the description and picture fetches below.
            e_.ArticuloNuevo = true;
            e_.ArticuloExiste = false;
            if (!validandoAlSalir_) v.paso([&] { Campo("Descripcion")->setFocus(); });
            return;
        } else {
            bool pError = false;
            std::string aviso;
            std::string d;
            v.paso([&] { d = ObtenerDescMaestra(texto, pError, aviso); });
            // A description found wins. Otherwise ChkLimpiar decides: clear, the field is blanked
            // silently; checked, the kept description stays, so the operator is told to complete
            // it.
            if (!d.empty()) PonCampo("Descripcion", d);
            else if (!ChkLimpiar->isChecked()) PonCampo("Descripcion", "");
            else {
                PonCampo("IdArticulo", "");
                ui::MsgBox("El producto no existe, complete la descripcion para darlo de alta!", ui::vbInformation,
                           "Atenciòn");
            }
            e_.ArticuloNuevo = true;
            e_.ArticuloExiste = false;
        }
    }
    v.paso([&] {
        // Runs for blank, known and new codes alike, but a picture already held or painted, such
        // as one just shown with the article, is not replaced.
        if (imglogo.isNull() && !PicLogo->Pintada() && ChkBuscarImagen->isChecked()) DescargarImagen();
    });
    // The description follows the bar code; left by the mouse or Tab, the
    // focus stays where the user put it.
    if (!validandoAlSalir_) v.paso([&] { Campo("Descripcion")->setFocus(); });
}

// Returns true when the text was refused, so callers stop on true. They then leave the remembered
// amount as it was, and a corrected value is compared against the last accepted one.
bool FrmArtAlta::CampoValida_Numero(ValidacionRapida& v) {
    const std::string rechazo = RechazoDeCampo(v.dataField, v.texto);
    if (!rechazo.empty()) v.Falla(rechazo);
    return !rechazo.empty();
}

// The margin drives the price, but only when it changed: passing through an untouched margin must
// not overwrite a price typed by hand. During a save nothing is recomputed, though the margin is
// still remembered.
void FrmArtAlta::CampoValida_Utilidad(ValidacionRapida& v) {
    if (CampoValida_Numero(v)) return;
    const ado::Currency margen = ventana::Importe(v.texto);
    if (!e_.Grabando && margen != e_.UtilidadAnterior) v.paso([&] { RecalcularPrecio(v.dataField, v.texto, true); });
    e_.UtilidadAnterior = margen;
}

// Checks the rate without recomputing; a new rate takes effect at the next change of cost, margin
// or price.
void FrmArtAlta::CampoValida_TasaIVA(ValidacionRapida& v) { CampoValida_Numero(v); }

// A changed cost recomputes the price, and a changed price recomputes the margin. A cost going
// from 100 to 120 differs from the remembered 100, so it recalculates once and stores 120; leaving
// the field again does nothing.
void FrmArtAlta::CampoValida_CostoPrecio(ValidacionRapida& v) {
    if (CampoValida_Numero(v) || e_.Grabando) return;
    const ado::Currency valor = ventana::Importe(v.texto);
    // A reference, so the assignment at the end updates the remembered amount of the column being
    // validated.
    ado::Currency& anterior = IEquals(v.dataField, "Costo") ? e_.CostoAnterior : e_.PrecioAnterior;
    if (valor != anterior) v.paso([&] { RecalcularPrecio(v.dataField, v.texto, false); });
    anterior = valor;
}

// One check for unit, type and rubro, which differ in view and key. A known code fills its label
// and description box; an unknown one is no error, since the operator may name a new
// classification.
void FrmArtAlta::CampoValida_Clasificacion(ValidacionRapida& v) {
    const std::string& dataField = v.dataField;
    const std::string& texto = v.texto;
    const bool unidad = IEquals(dataField, "IdUnidad");
    const bool tipo = IEquals(dataField, "idTipo");
    const bool rubro = IEquals(dataField, "idRubro");
    // The last case needs no test: RamasCampoValida sends just these three columns here.
    const char* tabla = unidad ? "v_ta_unidad" : tipo ? "v_ta_tipoarticulo" : "v_ta_rubros";
    const char* clave = unidad ? "idunidad" : tipo ? "idTipo" : "idRubro";
    ado::Recordset rs;
    bool hallado = false;
    v.paso([&] { hallado = gDBPrincipal().ExisteEnTabla(tabla, texto, clave, &rs); });
    if (hallado) {
        v.paso([&] {
            const std::string d = TextoNoNulo(rs, "Descripcion");
            if (QLabel* l = EtiquetaDe(dataField)) l->setText(QString::fromStdString(d));
            if (QLineEdit* b = DescDe(dataField)) b->setText(QString::fromStdString(d));
        });
    } else if (!validandoAlSalir_) {
        // Not after a click elsewhere: the click decides where the caret goes.
        v.paso([&] {
            // The caret goes to the description box, where the name for the unknown code is typed.
            if (QLineEdit* b = DescDe(dataField)) b->setFocus();
        });
    }
    // The rubro's scale flag, for a rubro given here: Enter on the rubro
    // shown changes nothing.
    if (!rubro || Trim(texto).empty() || !Cambiado(dataField)) return;
    v.paso([&] {
        ado::Recordset r;
        // The code is trimmed and brought to the key's width of 4 before it is quoted.
        gDBPrincipal().AbrirRecordset(
            "select * from v_ta_rubros where idrubro = " + gDBPrincipal().SQLTexto(AnchoFijo(Trim(texto), 4)), r);
        if (Abierto(r) && !r.Eof())
            if (QCheckBox* c = CheckDe("pesable")) {
                const ado::Value val = r("pesable").GetValue();
                // A null flag clears the box, so a mark left by the previous rubro does not carry
                // over. RechazoDeCodigoBarra reads this box too, which makes the rubro affect how
                // a bar code is judged.
                c->setChecked(!val.IsNull() && session::TextoABooleano(val.AsText(), false));
            }
    });
}

// A blank account is accepted. Otherwise it must exist and be of type PR or CL; both refusals go
// through v.Falla, which CampoValida turns into the error box.
void FrmArtAlta::CampoValida_CuentaProveedor(ValidacionRapida& v) {
    if (Trim(v.texto).empty()) return;
    std::string codigo = v.texto;
    ado::Recordset rs;
    bool opcional = false;
    bool hay = false;
    v.paso([&] { hay = lookup::ExisteCuenta(codigo, rs, true, opcional); });
    if (!hay) return v.Falla("El Codigo Ingresado es inexistente!!!");
    std::string cuenta, tipoVista;
    v.paso([&] { cuenta = TextoNoNulo(rs, "codigo"); });
    // The stored code replaces what was typed before VerRelacion runs, because that method looks
    // the name up by the text in the field.
    PonTextoControl(v.campo, cuenta);
    v.paso([&] { tipoVista = Trim(TextoNoNulo(rs, "TipoVista")); });
    if (!IEquals(tipoVista, "PR") && !IEquals(tipoVista, "CL"))
        return v.Falla("El Codigo Ingresado no Corresponde a un Proveedor ");
    v.paso([&] { VerRelacion(); });
    PonTextoControl(v.campo, cuenta);
    if (!validandoAlSalir_) EnfocaProveedor();
}

// A warning, never a refusal: v.Falla is not called, so the operator can go on with a repeated
// supplier code.
void FrmArtAlta::CampoValida_CodigoArtProveedor(ValidacionRapida& v) {
    if (Trim(v.texto).empty()) return;
    bool usado = false;
    v.paso([&] {
        ado::Recordset rs;
        gDBPrincipal().AbrirRecordset("select idarticulo from quendaril where cuentaproveedor= " +
                                          gDBPrincipal().SQLTexto(TextoCampo("CuentaProveedor")) +
                                          " and codigoartproveedor=" + gDBPrincipal().SQLTexto(AnchoFijo(Trim(v.texto), 25)),
                                      rs);
        usado = Abierto(rs) && !rs.Eof();
    });
    // For an existing article the row found may be its own, so no notice is given.
    if (usado && !e_.ArticuloExiste)
        ui::MsgBox("El Codigo Ingresado para ese proveedor ya existe!!!\r\nEs solo un aviso, puede continuar",
                   ui::vbInformation, "Atencion");
}

// Returns the reason a text is refused, or an empty string when it passes. It shows nothing and
// changes nothing, so the field check and CamposAceptados can share it. The checks run from
// general to specific: number, length, column limits, then the VAT rule.
std::string FrmArtAlta::RechazoDeCampo(const std::string& dataField, const std::string& texto) const {
    struct Numero {
        const char* columna;
        const char* nombre;
    };
    static const Numero kNumeros[] = {
        {"Utl_P1", "Utilidad"}, {"TasaIVA", "Alicuota de IVA"}, {"Costo", "Costo"}, {"Precio", "Precio de venta"}};
    const Numero* n = nullptr;
    for (const Numero& x : kNumeros)
        if (IEquals(dataField, x.columna)) n = &x;
    // Columns outside the table and blank fields pass here.
    if (!n || Trim(texto).empty()) return {};
    if (!ventana::EsNumeroTexto(texto)) return std::string("Debe ingresar un valor numérico en ") + n->nombre;
    // The cost and the price: at most 10 characters.
    if (IEquals(dataField, "Costo") && texto.size() > 10) return "Verifique el campo COSTO, limite 10 caracteres";
    if (IEquals(dataField, "Precio") && texto.size() > 10) return "Verifique el campo precio, limite 10 caracteres";
    // What the column cannot hold is refused, never stored as 0; the sale
    // price is a class price.
    const std::string columna = IEquals(dataField, "Precio") ? "Precio" + e_.ClaseVenta : std::string(n->columna);
    // No value means the column cannot hold the number, and the reader's own message is returned.
    if (const ventana::LecturaNumero l = ventana::LeeNumeroDeCampo(texto, n->nombre, ventana::ColumnaDeImporte(columna));
        !l.valor)
        return l.mensaje;
    if (IEquals(dataField, "TasaIVA")) return ventana::ReglaTasaIVA(texto, session::EsAlicuotaIVA);
    return {};
}

std::string FrmArtAlta::RechazoDeCodigoBarra(const std::string& texto) const {
    // Refused where the item window refuses it; where that window would only
    // ask (the setting off), the code passes, as in the retail window.
    const QCheckBox* pesable = CheckDe("Pesable");
    // Only the result Rechazado yields a message. A window without the Pesable box is treated as
    // if it were unchecked.
    if (ventana::ReglaDigitoCodigoBarra(Trim(texto), pesable && pesable->isChecked(), session::gValidaCodigoBarra,
                                        false) == ventana::DigitoCodigoBarra::Rechazado)
        return ventana::MensajeCodigoBarraInvalido(e_.EsRetail);
    return {};
}

// Stops at the first refusal, so the operator gets one box and the caret lands in that field.
// Fields are tested afresh here, whether or not each was validated on leaving it.
bool FrmArtAlta::CamposAceptados() {
    for (const char* columna : {"Costo", "Utl_P1", "TasaIVA", "Precio"})
        if (!RechazaCampo(columna, RechazoDeCampo(columna, TextoCampo(columna)))) return false;
    return true;
}

// Despite its name it returns true when there is nothing to refuse, and false after telling the
// operator.
bool FrmArtAlta::RechazaCampo(const std::string& columna, const std::string& rechazo) {
    if (rechazo.empty()) return true;
    e_.HayError = true;
    ui::MsgBox(rechazo, ui::vbCritical, "Aviso al operador...");
    // The price can be hidden or disabled outside retail, so the focus moves only to a field that
    // can take it.
    if (QLineEdit* c = Campo(columna); c && c->isVisible() && c->isEnabled()) c->setFocus();
    return false;
}

// The current field's Tag names the table to search, and a field without one has no lookup. An
// article chosen is loaded at once; a choice from another table is written into the field and
// handled as if typed.
void FrmArtAlta::ConsultarArticulo() {
    const vb::ErrorHandler manejador = [](const vb::ErrObject& err) {
        return vb::Resume(session::RegistraError(err, 18, std::string("Consultar")));
    };
    auto paso = [&](const vb::Step& s) { vb::RunStep(s, manejador); };
    vb::Routine([&] {
        const int indice = e_.IndiceCampoActual;
        QWidget* campo = txtFields.at(static_cast<size_t>(indice));
        const std::string tag = campo->property("Tag").toString().toStdString();
        if (tag.empty()) return;
        std::string elegido;
        if (IEquals(tag, "QUENDARIL")) {
            paso([&] {
                std::string tabla = "Quendaril", buscado, d1, d2, d3;
                lookup::SubConsultaLike(tabla, buscado, elegido, false, true, "", d1, d2, d3);
            });
            bool hay = false;
            if (!Trim(elegido).empty())
                paso([&] {
                    // Opened into the shared rsArticulo, the same recordset CampoValida_Codigo
                    // fills before it calls MuestraArticulo.
                    gDBPrincipal().AbrirRecordset("SELECT * FROM Quendaril WHERE IDARTICULO = " +
                                                      gDBPrincipal().SQLTexto(AnchoFijo(Trim(elegido), 25)),
                                                  rsArticulo);
                    hay = Abierto(rsArticulo) && !rsArticulo.Eof();
                });
            if (hay) {
                std::string barra;
                paso([&] { barra = TextoNoNulo(rsArticulo, "codigobarra"); });
                PonTextoControl(txtFields[8], Trim(barra));
                paso([&] { MuestraArticulo(); });
                e_.ArticuloNuevo = false;
                e_.ArticuloExiste = true;
                // The article-code field gets its code; the bar code stays in its own field.
                if (indice != 8)
                    PonTextoControl(campo, Trim(TextoNoNulo(rsArticulo, "IdArticulo")));
                else PonTextoControl(campo, Trim(barra));
                // The article is already on screen, so no Enter follows.
                return;
            }
        } else {
            paso([&] {
                std::string tabla = tag, descripcion, extra, donde;
                lookup::DefinirConsulta(tabla, descripcion, elegido, extra, true, donde);
            });
        }
        if (Trim(elegido).empty()) return;
        PonTextoControl(campo, Trim(elegido));
        // 13 is the code of Enter: the chosen value goes through the same key handler as a typed
        // one.
        int key = 13;
        txtFields_KeyDown(indice, key, 0);
    });
}

// Pairs each label with the field of the same DataField and shows the description of its code. The
// field's Tag gives the table, the label's Tag the column to read.
void FrmArtAlta::VerRelacion() {
    for (QLabel* l : lblDesc) {
        const std::string columnaLabel = Trim(DataFieldDe(l));
        for (QWidget* c : txtFields) {
            const std::string df = Trim(DataFieldDe(c));
            const std::string tag = Trim(c->property("Tag").toString().toStdString());
            if (df.empty() || tag.empty() || !IEquals(df, columnaLabel)) continue;
            const std::string texto = Trim(TextoControl(c));
            if (texto.empty()) {
                // Marks a blank code; CopiaDescripciones recognises exactly this text.
                l->setText("...");
                continue;
            }
            // The accounts table keys this value as CODIGO, not by the field's column name.
            const std::string clave = IEquals(columnaLabel, "CuentaProveedor") ? "CODIGO" : columnaLabel;
            std::string valor;
            // Supplier names are read from MA_CUENTAS in place of the view named in the Tag.
            if (IEquals(tag, "vt_proveedores"))
                valor = gDBPrincipal().DatosTabla("MA_CUENTAS", texto, "DESCRIPCION", clave).AsText();
            else
                valor =
                    gDBPrincipal().DatosTabla(tag, texto, l->property("Tag").toString().toStdString(), clave).AsText();
            l->setText(QString::fromStdString(valor));
            l->setToolTip(QString::fromStdString(valor));
        }
    }
}

// Labels and boxes are paired by index, 0 to 2. It copies what the labels show at that moment, so
// they must be up to date before the call.
void FrmArtAlta::CopiaDescripciones() {
    // The "..." of a blank code is no description: the save would make a
    // classification of that name.
    for (size_t i = 0; i < 3; ++i) {
        const QString texto = lblDesc[i]->text();
        TxtDesc[i]->setText(texto == "..." ? QString() : texto);
    }
}

void FrmArtAlta::EnfocaProveedor() {
    // A focus that cannot be set is ignored, as the account has been accepted by then.
    vb::ResumeNext([&] { Campo("cuentaproveedor")->setFocus(); });
}

}  // namespace items::altarapida
